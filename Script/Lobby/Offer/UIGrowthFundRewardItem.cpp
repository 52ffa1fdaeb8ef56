/*
 * Turns a reward row and three flags into the look of a tile and the effect of a tap. SetInfo
 * stores the row and flags, and OnClick passes them through offer::FundTapOf to pick at most one
 * event to raise. OnPlayAniClaim changes the stored state itself, so a tile counts as claimed
 * without waiting for another SetInfo.
 */
#include "Script/Lobby/Offer/UIGrowthFundRewardItem.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Lobby/Offer/OfferRules.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

void UIGrowthFundRewardItem::SetInfo(const qlData::rtDataGrowthFundReward* row, bool open, bool purchase,
                                     bool rewarded) {
    m_dataReward = row;
    m_bOpen = open;
    m_bPurchase = purchase;
    m_bRewarded = rewarded;
    IUITools::SetActive(m_objIdelLightEffect, false);
    IUITools::SetActive(m_textClaim, true);
    IUITools::SetLabelText(m_textClaim, TamrelDataManager::ToLocalize("$strKey_UI_Claimed"));
    IUITools::SetAlpha(m_imgClaimeBack, 0.5f);
    IUITools::SetAlpha(m_textClaim, 1);
    IUITools::SetAlpha(m_imgLockBlock, 0.37f);
    // A null row is already stored at this point, so OnClick will ignore the tile.
    if (!row) return;
    UISimpleItem::SetInfo(row->linkRewardItem.GetData(), row->m_nItemCount);
    // The cover stays while either condition fails, but the icon marks only a paid track not yet
    // bought. A premium tile bought ahead of its level shows the cover without the icon.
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
    // Set at once so that OnClick sees a claimed tile and a second call does not replay the clip.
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
