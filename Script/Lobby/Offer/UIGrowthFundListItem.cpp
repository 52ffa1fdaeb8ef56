#include "Script/Lobby/Offer/UIGrowthFundListItem.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Offer/OfferRules.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

namespace {
void SetGraphicAlpha(eng::Graphic* graphic, float alpha) {
    if (!graphic) return;
    eng::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}
}  // namespace

// ---- reward tile ----

void UIGrowthFundRewardItem::SetInfo(const qlData::rtDataGrowthFundReward* row, bool open, bool purchase,
                                     bool rewarded) {
    m_dataReward = row;
    m_bOpen = open;
    m_bPurchase = purchase;
    m_bRewarded = rewarded;
    IUITools::SetActive(m_objIdelLightEffect, false);
    IUITools::SetActive(m_textClaim, true);
    IUITools::SetLabelText(m_textClaim, TamrelDataManager::ToLocalize("$strKey_UI_Claimed"));
    SetGraphicAlpha(m_imgClaimeBack.Get(), 0.5f);
    SetGraphicAlpha(m_textClaim.Get(), 1);
    SetGraphicAlpha(m_imgLockBlock.Get(), 0.37f);
    if (!row) return;
    UISimpleItem::SetInfo(row->linkRewardItem.GetData(), row->m_nItemCount);
    IUITools::SetActive(m_objLock, !open || !purchase);
    IUITools::SetActive(m_objLockIcon, !row->IsFree() && !purchase);
    IUITools::SetActive(m_objCalimed, rewarded);
    const bool claimable = open && purchase && !rewarded;
    IUITools::SetActive(m_objIdelLightEffect, claimable);
    IUITools::SetActive(m_objNoti, claimable);
}

void UIGrowthFundRewardItem::OnClick() {
    const qlData::rtDataGrowthFundReward* row = m_dataReward;
    if (!row) return;
    switch (offer::FundTapOf(m_bRewarded, m_bOpen, m_bPurchase, row->IsFree())) {
        case offer::FundTap::Nothing: return;
        case offer::FundTap::BuyTrack:
            if (EventBuyGrowthFund) EventBuyGrowthFund(row);
            return;
        case offer::FundTap::Claim:
            if (EventClaimReward) EventClaimReward(row);
            return;
        case offer::FundTap::Tooltip:
            if (EventOpenItemDescription)
                EventOpenItemDescription(GetDataItem(), GetItemCount(), transform()->position());
            return;
    }
}

void UIGrowthFundRewardItem::OnPlayAniClaim() {
    if (m_bRewarded) return;
    m_bRewarded = true;
    eng::Animation* ani = m_aniClaim.Get();
    if (!ani) return;
    IUITools::SetActive(m_objCalimed, true);
    IUITools::SetActive(m_objIdelLightEffect, false);
    IUITools::SetActive(m_objNoti, false);
    ani->Play("Growth_ListItem_Claimed");
}

void UIGrowthFundRewardItem::OnPlayAniUnlock() {
    if (eng::Animation* ani = m_aniLock.Get())
        ani->Play(m_bOpen ? "Growth_ListItem_Unlock" : "Growth_ListItem_UnlockBlack");
}

// ---- gauge piece ----

void UIGrowthFundListGaugeItem::SetInfo(int32_t level, bool reached, bool first, bool last) {
    IUITools::SetLabelText(m_textLevel, std::to_string(level));
    IUITools::SetActive(m_objGaugeUP, !first);
    IUITools::SetActive(m_objGaugeDown, !last);
    SetGraphicAlpha(m_imageGaugeUp.Get(), reached ? 1.0f : 0.0f);
    SetGraphicAlpha(m_imageGaugeDown.Get(), reached ? 1.0f : 0.0f);
}

// ---- row ----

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
    if (item && !item->m_bRewarded && index >= item->m_dataReward->Index) item->OnPlayAniClaim();
}

void UIGrowthFundListItem::OnRewardUnlockEffect(int32_t grade) {
    if (UIGrowthFundRewardItem* item = GetRewardItem(grade)) item->OnPlayAniUnlock();
}
