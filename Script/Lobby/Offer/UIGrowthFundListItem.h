#pragma once
// One level of a growth-fund page: its background and up to three reward
// tiles (free, premium and special track).

#include <vector>

#include "Script/Lobby/Offer/UIGrowthFundRewardItem.h"
#include "framework/ui/UIListItemBase.h"

class UIGrowthFundListItem : public UIListItemBase {
public:
    std::vector<eng::Ref<eng::Image>> m_arrImageBG;
    eng::Ref<UIGrowthFundRewardItem> m_UIRewardFree;
    eng::Ref<UIGrowthFundRewardItem> m_UIRewardPremium;
    eng::Ref<UIGrowthFundRewardItem> m_UIRewardSpecial;

    void SetEvent(const FundTooltipEvent& tooltip, const FundRowEvent& claim, const FundRowEvent& buy);
    void UpdateUIRewardItem(const std::vector<const qlData::rtDataGrowthFundReward*>& rows, bool reached, bool free,
                            bool premium, bool special);
    UIGrowthFundRewardItem* GetRewardItem(int32_t grade) const;
    void OnClaimEffect(int32_t grade, int32_t index);
    void OnRewardUnlockEffect(int32_t grade);
};
