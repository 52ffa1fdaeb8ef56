#pragma once
// The twelve kinds of home-window icon: when each is shown and when its red
// dot is lit. The screens they open decide the finer rules; these read the
// player model only.

#include <memory>

#include "Script/Lobby/UILobbyIcon.h"
#include "platform/DateTime.h"

class UIDailyBonusLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_DailyBonus; }
    bool IsNoti() override;
};

class UIMissionLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_Mission; }
    bool IsNoti() override;
};

class UIPatrolLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_Patrol; }
    bool IsNoti() override;
};

class UIMembershipLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_Membership; }
    bool IsNoti() override;
};

// Always shown.
class UIStagePrizeLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_StagePrize; }
    bool IsNoti() override;
    void OnUpdateOpen() override { Show(true); }
};

// Unlocked and before the welcome period's end, whatever the red dot shows.
// Counts down to the welcome period's end and hides itself there.
class UIWelcomeBonusLobbyIcon : public UILobbyIcon {
public:
    eng::Ref<eng::TextLabel> m_textRemainTime;

    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_WelcomBonus; }
    bool IsNoti() override;
    void OnUpdateOpen() override;
    void SetInfo() override;
    void Update() override;

private:
    void UpdateEndTime();
};

// Unlocked and before the challenge's end.
class UISevenDayChallengeLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_SevenDayChallenge; }
    bool IsNoti() override;
    void OnUpdateOpen() override;
};

// The base rule, but hidden once the first purchase is used or before the start tutorial is done.
class UIFirstPurchaseLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_FirstPurchase; }
    bool IsNoti() override { return false; }
    void OnUpdateOpen() override;
};

// A pack's icon: shown while the pack is open, not used and before its end
// time, with the time left; at the end it hides and refreshes the lobby once.
class UIPackLobbyIcon : public UILobbyIcon {
public:
    eng::Ref<eng::TextLabel> m_textEndTime;
    bool m_bOpen = true;

    bool IsNoti() override { return false; }
    void OnUpdateOpen() override;
    void SetInfo() override;
    void Update() override;

protected:
    virtual tamrelData::CommDefine::BMType GetBMType() const = 0;
    virtual eng::DateTime GetEndTime() const = 0;
};

class UIStarterPackLobbyIcon : public UIPackLobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_StarterPack; }

protected:
    tamrelData::CommDefine::BMType GetBMType() const override {
        return tamrelData::CommDefine::BMType::BMT_StarterPack;
    }
    eng::DateTime GetEndTime() const override;
};

class UIPremiumPackLobbyIcon : public UIPackLobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_PremiumPack; }

protected:
    tamrelData::CommDefine::BMType GetBMType() const override {
        return tamrelData::CommDefine::BMType::BMT_PremiumPack;
    }
    eng::DateTime GetEndTime() const override;
};

// Shown while its content is unlocked and a fund reward is left; the red dot
// while a reward can be claimed now.
class UIGrowthFundLobbyIcon : public UILobbyIcon {
public:
    bool m_bAllRewarded = false;
    bool m_bRemainRewardable = false;
    bool m_bActive = false;

    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_GrowthFund; }
    bool IsNoti() override { return m_bRemainRewardable; }
    void SetInfo() override;
    void OnUpdateOpen() override;
};

class UIChallengeLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_Challenge; }
    bool IsNoti() override;
};

// Adds the icon component of a kind to an object; none (logged) for a kind outside the twelve.
UILobbyIcon* AddLobbyIcon(eng::SceneObject& object, LobbyIconType type);
