#pragma once
// The double level-up offer after a pick: the picked skill two levels up
// instead of one, for a rewarded ad (at once with an ad-free membership), or
// the single level-up. No game-server request: the ad alone pays. Its close
// moves the run on through the callback its opener handed over.

#include <functional>

#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace qlData {
class rtDataSkillPlayer;
}
class StageGamePlayInfo;
class UIGameSkillSelectItem;

class UIGameStageSkillDoubleLevelUp : public UIPopup {
public:
    using SkillEvent = std::function<void(const qlData::rtDataSkillPlayer*)>;

    const qlData::rtDataSkillPlayer* m_dataSkillSelected = nullptr;
    const qlData::rtDataSkillPlayer* m_dataSkillDoubleLevelUp = nullptr;
    StageGamePlayInfo* m_StageGamePlayInfo = nullptr;
    eng::Ref<UIGameSkillSelectItem> m_UIGameSkillSelectItem;
    eng::Ref<eng::Image> m_imgAdsIcon;
    bool m_bShowAds = false;
    SkillEvent EventPlayerSkillLevelUp;
    std::function<void()> EventNextZone;
    SkillEvent EventAE;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP); }
    void SetLocalize() override;
    void OnUpdateUI() override {}

    // Opens popup 113 through the popup manager; tests may put their own opener in s_Open.
    static UIGameStageSkillDoubleLevelUp* OpenPopup();
    static inline std::function<UIGameStageSkillDoubleLevelUp*()> s_Open;

    void SetEvent(SkillEvent levelUp, std::function<void()> nextZone, SkillEvent analytics);
    void SetInfo(const qlData::rtDataSkillPlayer* picked, StageGamePlayInfo* record);
    void OnClickDoubleLevelUp();
    void OnClickContinue();
    void OnAppearSelectSkillItemEffect();

protected:
    void OpenAnimation() override;
    void OpenAnimationComplete() override { OnAppearSelectSkillItemEffect(); }
    void CloseAnimationComplete() override;

private:
    void StartSkillDoubleLevelUp();
    // One answer per opening: a second tap while the close runs does nothing.
    bool TakeAnswer();
    bool m_bAnswered = false;
};
