#pragma once
// The root of the lobby's screens: the top bar, the five tab windows and the
// tab bar. It hands every window, and through them every lobby popup, the
// three shared callbacks (refresh everything, re-localise, go somewhere),
// routes the go-to shortcuts, runs the per-frame patrol poll, the home
// window's bonus polls and the back key, and starts the first-visit sequence
// once the screens are filled.
//
// Shortcuts: a tab other than UMT_None wins (the popup id is ignored); else a
// popup id other than 0 opens that popup; else nothing at all happens. Going
// to a tab first closes every open popup at once; the trials tab while
// trials are locked stops there with a toast, another locked tab is ignored
// by the tab bar while its shop category is still passed on.

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Data/UnderMenuType.h"
#include "Script/Lobby/LobbyPollBackoff.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eng {
class Camera;
class TextLabel;
class UIRect;
}  // namespace eng
class Tutorial;
class UILobbyTopInfo;
class UIShop;
class UIEquip;
class UILobby;
class UITrials;
class UIUpgrade;
class UIUnderMenu;
class UIPopup;
class UIMessageBox;
namespace qlData {
class rtDataStage;
class rtDataUnlockContents;
}  // namespace qlData

class UILobbyManager : public eng::Component {
public:
    eng::Ref<eng::Camera> m_UICamera;
    eng::Ref<UILobbyTopInfo> m_UILobbyTopInfo;
    eng::Ref<UIShop> m_UIShop;
    eng::Ref<UIEquip> m_UIEquip;
    eng::Ref<UILobby> m_UILobby;
    eng::Ref<UITrials> m_UITrials;
    eng::Ref<UIUpgrade> m_UIUpgrade;
    eng::Ref<UIUnderMenu> m_UIUnderMenu;
    std::array<eng::Ref<eng::TextLabel>, 5> m_textLocalize;
    eng::Ref<eng::SceneObject> m_objLobbyManagerBlock;
    LobbyPollBackoff m_PatrolPoll;

    void Awake() override;
    void Update() override;

    // Wires the screens; the home window's play button calls evtStageGameStart.
    void SetEvent(std::function<void()> evtStageGameStart);
    // Fills the screens and starts the first-visit sequence.
    void SetInfo();
    // Refreshes the top bar, the windows but the trials window, every popup built so far and the tab bar.
    void UpdateUI();
    // Re-localises the tab names and the five windows (hidden ones too).
    void OnLanguageChange();
    void OnShortCut(UnderMenuType eUnderMenuType, tamrelData::CommDefine::ShopCategoryType eCategory,
                    tamrelData::CommDefine::UpgradeType eUpgradeType, int32_t nUIId);
    void OnGotoUnderMenu(UnderMenuType eUnderMenuType, tamrelData::CommDefine::ShopCategoryType eCategory,
                         tamrelData::CommDefine::UpgradeType eUpgradeType);
    void OnOpenPopup(int32_t nUIId);
    bool CheckUnderMenuUnlock(UnderMenuType eUnderMenuType);
    void CheckUpdatePatrolInfo();
    void UpdatePatrolInfo();
    void OnGrowthFundUnlock();
    void OnPopupFirstOpen(UIPopup*) {}
    void OnPopupAllClose(UIPopup*);
    void UpdateAndroidBackKey();
    UnderMenuType GetCurrentTab() const;
    // Where a content lives on screen: its home icon's image, else its tab's icon, else none.
    eng::UIRect* GetUnlcokContentsTransform(tamrelData::CommDefine::UnlockContentsType eType) const;

    // The first-visit sequence (LobbyFirstProcess.cpp): saved runs (from the
    // title only), the return from a battle, the maintenance re-check after a
    // battle, level-ups, the new stage, portraits, growth funds, then passes of
    // one tutorial and one unlock each while either happened; then the home
    // window's own first process. A failed request is shown by the error box
    // and its step is skipped, so the lobby block never stays up; a content
    // tried once in this sequence is not tried again.
    eng::Routine coFirstProcess();
    eng::Routine coCheckGameStageSave();
    eng::Routine coCheckTrialsMainStageSave();
    eng::Routine coFirstProcessEventGameResult();
    eng::Routine coStageUnlock();
    eng::Routine coProfileUnlock();
    eng::Routine coGrowthFundUnlock();
    eng::Routine coUnlockContentsAndTutorial();
    // Runs one tutorial in the overlay (LobbyTutorial.cpp) until the overlay closes, then records it
    // once more; a tutorial whose own request was refused is not recorded.
    eng::Routine coStartTutorial(tamrelData::CommDefine::TutorialType eType);
    void OnStageGameContinue(UIMessageBox* msgBox);
    void OnTrialsMainGameContinue(UIMessageBox* msgBox);
    eng::Routine coUpdatePatrolInfo();
    // One account level-up check (1150 when the shown experience is behind the latest).
    eng::Routine coAccountLevelUp();
    bool IsFirstProcessRunning() const { return m_bFirstProcessRunning; }
    // The sequence has run to its end in this scene.
    bool IsFirstProcessDone() const { return m_bFirstProcessDone; }
    // The tutorials the sequence started, in order.
    const std::vector<tamrelData::CommDefine::TutorialType>& GetTutorialRuns() const { return m_listTutorialRun; }

private:
    void SetLocalize();
    std::function<void()> UpdateUICallback();
    // The tutorial of that type with its screens; none for a type without a guided tutorial.
    std::shared_ptr<Tutorial> MakeTutorial(tamrelData::CommDefine::TutorialType eType);
    std::function<void()> LanguageCallback();
    ShortCutCallback ShortCutCallbackOf();
    // Opens popup 107 for a content and waits for its flight and its close.
    eng::Routine coShowUnlockCard(const qlData::rtDataUnlockContents* row, const eng::UIRect* target, bool withSort);
    // A content's condition on the player model, with the stage taken at the pass's start.
    bool IsUnlockConditionHeld(const qlData::rtDataUnlockContents& row, const qlData::rtDataStage* stage) const;
    std::function<void()> m_evtStageGameStart;
    bool m_bPatrolFetching = false;
    bool m_bFirstProcessRunning = false;
    bool m_bFirstProcessDone = false;
    // Contents whose unlock was asked for in this sequence (a refusal is not asked again).
    std::set<int> m_setTriedUnlock;
    std::vector<tamrelData::CommDefine::TutorialType> m_listTutorialRun;
};
