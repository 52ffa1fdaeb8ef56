/*
 * Spreads the reward rows of one level over three optional tiles, one per track, and passes
 * callbacks and animations on to them. SetEvent copies the callbacks into each tile that exists,
 * and UpdateUIRewardItem decides which tiles are visible and what they hold. The effect methods
 * find their tile by the grade of the row it holds, so a tile that was never filled is passed
 * over.
 */
#include "Script/Lobby/Offer/UIGrowthFundListItem.h"

#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"

void UIGrowthFundListItem::SetEvent(const FundTooltipEvent& tooltip, const FundRowEvent& claim,
                                    const FundRowEvent& buy) {
    for (UIGrowthFundRewardItem* item : {m_UIRewardFree.Get(), m_UIRewardPremium.Get(), m_UIRewardSpecial.Get()}) {
        if (!item) continue;
        item->EventOpenItemDescription = tooltip;
        item->EventClaimReward = claim;
        item->EventBuyGrowthFund = buy;
    }
}

void UIGrowthFundListItem::UpdateUIRewardItem(const std::vector<const qlData::rtDataGrowthFundReward*>& rows,
                                              bool reached, bool free, bool premium, bool special) {
    // A track without a row in this call must stay hidden, so all three tiles are hidden before
    // the rows are read.
    IUITools::SetActive(m_UIRewardFree, false);
    IUITools::SetActive(m_UIRewardPremium, false);
    IUITools::SetActive(m_UIRewardSpecial, false);
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    for (const auto* row : rows) {
        if (!row) continue;
        UIGrowthFundRewardItem* item = nullptr;
        bool open = false;
        if (row->IsFree()) {
            item = m_UIRewardFree.Get();
            open = free;
        } else if (row->IsPremium()) {
            item = m_UIRewardPremium.Get();
            open = premium;
        } else if (row->IsSpecial()) {
            item = m_UIRewardSpecial.Get();
            open = special;
        }
        if (!item) continue;
        IUITools::SetActive(item, true);
        // Without a player the reward counts as unclaimed. Two rows of one track share a tile, and
        // the later one wins.
        item->SetInfo(row, reached, open, player && player->IsGrowthFundRewarded(row));
    }
}

UIGrowthFundRewardItem* UIGrowthFundListItem::GetRewardItem(int32_t grade) const {
    for (UIGrowthFundRewardItem* item : {m_UIRewardFree.Get(), m_UIRewardPremium.Get(), m_UIRewardSpecial.Get()})
        if (item && item->m_dataReward && static_cast<int32_t>(item->m_dataReward->m_eGrowthFundGradeType) == grade)
            return item;
    return nullptr;
}

void UIGrowthFundListItem::OnClaimEffect(int32_t grade, int32_t index) {
    UIGrowthFundRewardItem* item = GetRewardItem(grade);
    // The index is an upper bound, not a match: with index 5, unclaimed tiles whose rows have
    // Index 3 or 5 play the clip, and one with 7 does not.
    if (item && !item->m_bRewarded && index >= item->m_dataReward->Index) item->OnPlayAniClaim();
}

void UIGrowthFundListItem::OnRewardUnlockEffect(int32_t grade) {
    if (UIGrowthFundRewardItem* item = GetRewardItem(grade)) item->OnPlayAniUnlock();
}
