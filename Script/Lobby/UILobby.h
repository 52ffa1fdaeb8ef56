#pragma once
// The home tab window: the selected stage's background with the player's
// craft drifting over it, the stage selector, the play button with its
// energy cost, and the shortcut icons. Once the lobby's first-visit sequence
// has ended it runs its own start-of-lobby popups (rate-us, daily bonus,
// welcome bonus, notices) on each activation, offers the premium pack
// whenever every popup has closed, and re-fetches the daily and welcome
// bonuses when their reward time has passed (waiting longer after a failed
// or unchanged fetch, LobbyPollBackoff).

#include <functional>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Lobby/LobbyPollBackoff.h"
#include "Script/Lobby/UILobbyIcon.h"
#include "Script/Lobby/UIMenuWindow.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataStage;
}
class UIContentsSort;
class UIUnderContentsSort;
class UIStageProfile;
class UIPopup;

class UILobby : public UIMenuWindow {
public:
    static constexpr eng::Color kEnergyShortColor{224 / 255.0f, 28 / 255.0f, 60 / 255.0f, 1.0f};

    eng::Ref<eng::TextLabel> m_textGameStageEnergyPayCount;
    // The plate under the cost (scene art): kept legible under both colours of the cost.
    eng::Ref<eng::Image> m_imgEnergyPayBG;
    eng::Ref<UIStageProfile> m_UIStageProfile;
    // The selected stage's background picture.
    eng::Ref<eng::Image> m_StageBackground;
    eng::Ref<eng::Transform> m_tranPlayerFlight;
    eng::Ref<eng::Transform> m_tranPlayButton;
    std::vector<eng::Ref<UILobbyIcon>> m_arrLobbyIcon;
    std::vector<eng::Ref<UIContentsSort>> m_arrUIContentsSort;
    eng::Ref<UIUnderContentsSort> m_UIUnderContentsSort;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjLock;
    eng::Ref<eng::SceneObject> m_objLobbyBlock;
    bool m_bFirstProcessEnable = false;
    std::function<void()> EventStageGameStart;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventChangeLanguage;
    ShortCutCallback EventShortCut;
    std::function<void()> EventGrowthFundUnlock;
    bool m_bDailyBonusOpend = false;
    bool m_bWelcomBonusOpend = false;
    LobbyPollBackoff m_DailyBonusPoll;
    LobbyPollBackoff m_WelcomeBonusPoll;

    UILobby() { m_eUnderMenuType = UnderMenuType::UMT_Lobby; }
    void Awake() override;
    void SetEvent(std::function<void()> evtStageGameStart, std::function<void()> evtUpdateUI,
                  std::function<void()> evtChangeLanguage, ShortCutCallback evtShortCut,
                  std::function<void()> evtGrowthFundUnlock);
    void SetInfo();
    void OnUpdateUI();
    void OnUpdate() override;
    void SetLocalize() override;
    void OnLanguageChange() override;
    bool IsNotiNormal() override { return false; }
    bool IsNotiLevelup() override { return false; }
    void SetActive(bool bActive) override;
    void SetFirstProcessEnable() { m_bFirstProcessEnable = true; }
    eng::Routine coFirstProcess();

    void OnUpdateOpenContents();
    void OnUnlockContentsSort(tamrelData::CommDefine::UnlockContentsType eType);
    void SortUnlockContentsOpen(tamrelData::CommDefine::UnlockContentsType eType);
    // The first icon of a kind or of an unlock content, or none (a kind outside the twelve is logged).
    UILobbyIcon* GetUILobbyIcon(LobbyIconType eType) const;
    UILobbyIcon* GetUnlockContentsItem(tamrelData::CommDefine::UnlockContentsType eType) const;
    eng::Transform* GetPatrolIconTransform() const;
    eng::Transform* GetPlayButtonTransform() const { return m_tranPlayButton.Get(); }

    void OnClickStage(const qlData::rtDataStage* dataStage);
    // Popup 149, filled from the stage record.
    void OnClickStagePrize();
    void OnChangeStage(const qlData::rtDataStage* dataStage, bool bFadeChange);
    void OnClickStageGameStart();
    // Opens popup 111 with the first qualifying rate-us row; none when no row qualifies.
    UIPopup* OnOpenRateUs();
    void OnOpenStarterPack();
    void OnOpenPremiumPack();
    eng::Routine coOpenStarterPack();
    eng::Routine coClickPatrol(bool bTutorialOpen);
    eng::Routine coClickChallenge();

    // The icons' handlers, one per icon; OnClickLobbyIcon picks one by kind.
    void OnClickLobbyIcon(LobbyIconType eType);
    void OnClickDailyBonus();
    void OnClickMission();
    void OnClickMembership();
    void OnClickWelcomeBonus();
    void OnClickSevenDayChallenge();
    void OnClickFirstPurchase();
    void OnClickStarterPack();
    void OnClickPremiumPack();
    void OnClickGrowthFund();
    void OnClickPatrol(bool bTutorialOpen) { StartRoutine(coClickPatrol(bTutorialOpen)); }
    void OnClickChallenge();

private:
    void SetEnergyPayCount();
    // Opens a lobby popup and hands it the lobby's callbacks it takes; null when it does not open.
    UIPopup* OpenLobbyPopup(int id);
    void PollDailyBonus();
    void PollWelcomeBonus();
    bool m_bFirstProcessRunning = false;
    // A refused premium-pack opening is not asked again in this scene.
    bool m_bPremiumPackRefused = false;
};
