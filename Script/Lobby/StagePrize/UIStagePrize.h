#pragma once
// Stage prizes (popup 149): three milestone boxes (the previous, the current
// and the next milestone), the current milestone's rewards and its claim. A
// claim opens the centre box, shows the rewards, may show an interstitial,
// then slides the boxes one place to the left and fills the popup again.

#include <array>
#include <functional>
#include <vector>

#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "platform/Routine.h"

namespace eng {
class TextLabel;
}
namespace qlData {
class rtDataStagePrize;
}
class GDUserGameStageInfo;
class UISimpleItem;
class UIStagePrizeBoxItem;

class UIStagePrize : public UIPopup {
public:
    static constexpr float BOX_SIZE_MAX = 0.8f;
    static constexpr float BOX_SIZE_MIN = 0.55f;
    static constexpr float BOX_GAP_LENGTH = 350;
    static constexpr float REWARD_GAP = 150;

    const GDUserGameStageInfo* m_info = nullptr;
    const qlData::rtDataStagePrize* m_dataStagePrize = nullptr;
    std::vector<const qlData::rtDataStagePrize*> m_listDataStagePrize;
    std::vector<eng::Ref<UISimpleItem>> m_listRewardItem;
    std::array<eng::Ref<UIStagePrizeBoxItem>, 3> m_arrUIStagePrizeBoxItem;
    eng::Ref<eng::SceneObject> m_tranRewardGrid;
    // Makes one reward cell under the grid (set by the template).
    std::function<UISimpleItem*(eng::SceneObject& parent)> m_makeReward;
    eng::Ref<eng::SceneObject> m_objClaim;
    eng::Ref<eng::TextLabel> m_textRewardCondition;
    std::function<void()> EventUpdateUI;
    // Whether the last claim's presentation slid the boxes (none after the last shown milestone).
    bool m_bSlid = false;

    int GetPopupID() override;
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetInfo(const GDUserGameStageInfo* info);
    void OnClickReward();
    void OnShowItemDescription(UISimpleItem* cell);

private:
    void FillRewards();
    eng::Routine coRewardEffect(std::vector<ChangeItemInfo> items, const qlData::rtDataStagePrize* claimed);
};
