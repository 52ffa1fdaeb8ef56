#pragma once
// The revive popup: a countdown during which the fallen craft may be revived
// by a rewarded ad or by rubies, each kind once a stage run as the game
// server's revive set says. The server confirms every revive; the countdown
// is held while an ad shows or a request is out. The end of the countdown, or
// the exit button, ends the run; the close clip's end tells the game flow
// which of the two happened.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/ui/AnimationEvent.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class GamePlayInfo;
class SkillRebirth;
class UnitPlayer;

class UIGameContinue : public UIPopup {
public:
    // Set by the template.
    eng::Ref<eng::Animation> m_aniCountDown;
    eng::Ref<AnimationEvent> m_aniEvent;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextPayRubyCount;
    eng::Ref<eng::Image> m_imgAdsIcon;
    eng::Ref<eng::UIRect> m_rectTranBtnAds;
    eng::Ref<eng::UIRect> m_rectTranBtnRuby;
    eng::Ref<eng::SceneObject> m_objBtnRubyActive;
    eng::Ref<eng::SceneObject> m_objBtnRubyInactive;

    std::function<void(SkillRebirth*)> EventRebirth;
    std::function<void()> EventGameOver;

    static constexpr const char* kCountDownClip = "Continue_CountDown";

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_CONTINUE); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(std::function<void(SkillRebirth*)> rebirth, std::function<void()> gameOver);
    // `skills` are the player's skills the revive request reports.
    void SetInfo(tamrelData::CommDefine::GameModeType mode, int32_t zoneIndex,
                 tamrelData::CommDefine::ZoneType zoneType, GamePlayInfo* record, UnitPlayer* player,
                 SkillRebirth* rebirth, ActiveSkillList skills = {});

    void OnClickAd();
    void OnClickContinue();
    void OnClickExit();
    void CloseAnimationComplete() override;

    bool IsCountDownHeld() const;
    bool IsRebirth() const { return m_bRebirth; }

private:
    void SetCountDown(bool run);
    void SendRebirth(tamrelData::CommDefine::IngamePayItemType pay, const std::string& contextId);
    void OnRebirth();
    void OnRebirthFail(int code);

    UnitPlayer* m_UnitPlayer = nullptr;
    SkillRebirth* m_SkillRebirth = nullptr;
    GamePlayInfo* m_GamePlayInfo = nullptr;
    tamrelData::CommDefine::GameModeType m_eGameModeType{};
    tamrelData::CommDefine::ZoneType m_eZoneType{};
    int32_t m_nZoneIndex = 0;
    ActiveSkillList m_listSkill;
    bool m_bShowAds = false;
    bool m_bRebirth = false;
    // A revive request is out: the buttons wait for its answer.
    bool m_bRequesting = false;
};
