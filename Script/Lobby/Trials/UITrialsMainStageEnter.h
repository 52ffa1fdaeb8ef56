#pragma once
// Popup 150: a trials difficulty's conditions (its penalty skills) and
// rewards, and the start button that enters the trials battle.

#include <vector>

#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/UI.h"

namespace eng {
class UIRect;
}
namespace qlData {
class rtDataItem;
class rtDataTrialsMainStage;
}  // namespace qlData
class GDTrialsMainStageInfo;
class UITrialsMainStageRewardItem;

class UITrialsMainStageEnter : public UIPopup {
public:
    static constexpr float kFrameBase = 525;
    static constexpr float kFramePerCondition = 105;
    static constexpr float kRewardGap = 120;

    eng::Ref<eng::UIRect> m_rectTranFrameSize;
    eng::Ref<eng::TextLabel> m_textStageName;
    std::vector<eng::Ref<eng::TextLabel>> m_listConditionItem;
    std::vector<eng::Ref<UITrialsMainStageRewardItem>> m_listRewardItem;
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;

    void Awake() override;
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_TRIALS_MAIN_STAGE_ENTER); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetInfo(const qlData::rtDataTrialsMainStage* row, const GDTrialsMainStageInfo* record);
    void OnGamePlayStart();
    // A reward cell was tapped: the item's tooltip just above it, unless the reward is claimed.
    void OnShowItemDescription(UITrialsMainStageRewardItem* cell);
    // Whether the last start's reply arrived (the scene change follows in its done step).
    bool IsEntered() const { return m_bEntered; }

private:
    const qlData::rtDataTrialsMainStage* m_data = nullptr;
    bool m_bEntered = false;
};
