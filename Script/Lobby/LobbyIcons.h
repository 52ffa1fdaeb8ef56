#pragma once
// The twelve kinds of home-window icon: when each is shown and when its red
// dot is lit. The screens they open decide the finer rules; these read the
// player model only.

#include <memory>

#include "Script/Lobby/UILobbyIcon.h"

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

// Shown while the pack is open, not used and before its end time.
class UIStarterPackLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_StarterPack; }
    bool IsNoti() override { return false; }
    void OnUpdateOpen() override;
};

class UIPremiumPackLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_PremiumPack; }
    bool IsNoti() override { return false; }
    void OnUpdateOpen() override;
};

class UIGrowthFundLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_GrowthFund; }
    bool IsNoti() override { return false; }
};

class UIChallengeLobbyIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_Challenge; }
    bool IsNoti() override;
};

// Adds the icon component of a kind to an object; none (logged) for a kind outside the twelve.
UILobbyIcon* AddLobbyIcon(eng::SceneObject& object, LobbyIconType type);
