#pragma once
// Patrol earnings (popup 140): how long the patrol has run, the hourly gold
// and experience at the current stage (with the membership's bonus in green),
// what has accrued, the claim (open from ten minutes with something accrued)
// and the way to the quick patrol. The reward of a claim or of a quick patrol
// is shown here: the reward popup, then icons flying to the top bar.

#include <functional>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/UIPopup.h"
#include "platform/Routine.h"

namespace eng {
class RichTextLabel;
class TextLabel;
}  // namespace eng
class UIPatrolEarningList;

class UIPatrolEarning : public UIPopup {
public:
    eng::Ref<eng::RichTextLabel> m_textGoldCount;
    eng::Ref<eng::RichTextLabel> m_textExpCount;
    eng::Ref<eng::TextLabel> m_textAccrueTime;
    eng::Ref<UIPatrolEarningList> m_UIPatrolEarningList;
    eng::Ref<eng::SceneObject> m_objBtnQuickEarningOff;
    eng::Ref<eng::SceneObject> m_objBtnQuickEarningOn;
    eng::Ref<eng::SceneObject> m_rectTranClameOff;
    eng::Ref<eng::SceneObject> m_rectTranClameOn;
    eng::Ref<eng::TextLabel> m_textRemaingNextEarningTime;
    bool m_bTutorialComplete = false;
    bool m_bRefreshPatrolQuick = false;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;
    std::function<void()> EventGrowthFundUnlock;

    int GetPopupID() override;
    void SetLocalize() override;
    void OnUpdateUI() override { SetInfo(); }
    void Update() override;
    void CloseAnimationComplete() override;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                  std::function<void()> evtGrowthFundUnlock);
    void SetInfo();
    void OnClickClaimOn();
    void OnClickClaimOff();
    void OnClickPatrolQuickOn();
    void OnClickPatrolQuickOff();
    // The reward of a claim or a quick patrol (the reply), shown and flown to the top bar.
    void RewardEffect(const JsonPtr& data);
    // The patrol tutorial's fixed content, with the claim shown.
    void SetTutorialPatrolItem();
    eng::Transform* GetPatrolClameOnTransform() const;

    // Where both claim looks sit: beside the quick button when quick patrol is open.
    static constexpr float kClaimY = -465, kClaimXWithQuick = 150;

private:
    void UpdateTime();
    void UpdatePatrolQuickButton();
    void CheckQuickRefresh();
    eng::Routine coRewardEffect(std::vector<ChangeItemInfo> items);
};
