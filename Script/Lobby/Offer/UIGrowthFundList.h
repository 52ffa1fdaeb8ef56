#pragma once
// The level ladder of one growth-fund page: a scroll list of level rows and,
// beside it, a gauge column that follows the list's content every frame.
// It opens at the first level not reached yet.

#include <map>
#include <vector>

#include "Script/Lobby/Offer/UIGrowthFundListGaugeItem.h"
#include "Script/Lobby/Offer/UIGrowthFundListItem.h"
#include "framework/ui/UIListBase.h"

namespace eng {
class Template;
class UIRect;
}  // namespace eng

using FundLevels = std::map<int32_t, std::vector<const qlData::rtDataGrowthFundReward*>>;

class UIGrowthFundList : public UIListBase {
public:
    const FundLevels* m_dicReward = nullptr;
    std::vector<eng::Ref<UIGrowthFundListGaugeItem>> m_listUIGrowthFundGauge;
    eng::Ref<const eng::Template> m_objGaugeTemplate;
    eng::Ref<eng::UIRect> m_rectTranRectGauge;
    eng::Ref<eng::UIRect> m_rectTranGridGauge;
    eng::Ref<eng::SceneObject> m_objBottomBackGround;
    bool m_bFree = false;
    bool m_bPremium = false;
    bool m_bSpecial = false;
    FundTooltipEvent EventOpenItemDescription;
    FundRowEvent EventClaimReward;
    FundRowEvent EventBuyGrowthFund;

    void SetEvent(FundTooltipEvent tooltip, FundRowEvent claim, FundRowEvent buy);
    int GetDataCount() override { return m_dicReward ? static_cast<int>(m_dicReward->size()) : 0; }
    void SetInfo(const FundLevels* levels, bool free, bool premium, bool special);
    void Update() override;
    void UpdateDragList(int& counter, int startIndex, float& x, float& y) override;
    void OnClaimEffect(int32_t grade, int32_t index);
    void OnRewardUnlockEffect(int32_t grade);

private:
    std::vector<std::pair<int32_t, const std::vector<const qlData::rtDataGrowthFundReward*>*>> Levels() const;
    void ShowInsideView();
};
