/*
 * Drives one fund page: it learns each track's grade from the ladder rows, asks the player which
 * grades are bought, and uses the answers for both the buy buttons and the list. SetInfo does this
 * in full. OnUpdateUI only rereads the purchase flags and refreshes, so it relies on the grades
 * and shop rows that SetInfo stored. A buy request from the list ends in the same event as the
 * page's own buttons.
 */
#include "Script/Lobby/Offer/UIGrowthFundPage.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

namespace {
// False without a player or for GFGT_None; the player is asked only about a real grade.
bool Bought(tamrelData::CommDefine::GrowthFundGradeType grade) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && grade != tamrelData::CommDefine::GrowthFundGradeType::GFGT_None &&
           player->IsPurchaseGrowthFund(grade);
}
}  // namespace

void UIGrowthFundPage::SetEvent(FundTooltipEvent tooltip, FundRowEvent claim, BuyEvent buy) {
    EventBuyShopItem = std::move(buy);
    // The list keeps the callback below, so it captures a Ref and checks it at each call instead
    // of using a raw this pointer.
    eng::Ref<UIGrowthFundPage> self(this);
    if (UIGrowthFundList* list = m_UIGrowthFundList.Get())
        list->SetEvent(std::move(tooltip), std::move(claim), [self](const qlData::rtDataGrowthFundReward* row) {
            if (UIGrowthFundPage* p = self.Get()) p->OnBuyGrowthFund(row);
        });
}

void UIGrowthFundPage::SetInfo(const FundLevels* levels) {
    if (!levels || levels->empty()) return;
    // Only the lowest level is read: the map is ordered by key, so begin() is the smallest level,
    // and its rows stand for the grades of the whole page.
    for (const auto* row : levels->begin()->second) {
        if (!row) continue;
        if (row->IsFree()) m_eFreeGrade = row->m_eGrowthFundGradeType;
        if (row->IsPremium()) m_ePremiumGrade = row->m_eGrowthFundGradeType;
        if (row->IsSpecial()) m_eSpecialGrade = row->m_eGrowthFundGradeType;
    }
    // The flags and both shop rows must be in place before ShowButtons, which reads them; the list
    // is then given the same flags.
    ReadFlags();
    m_dataShopPremium = QLDataManager::GetDataShopGrowthFund(m_ePremiumGrade);
    m_dataShopSpecial = QLDataManager::GetDataShopGrowthFund(m_eSpecialGrade);
    ShowButtons();
    if (m_dataShopPremium) UIFunction::SetShopPayInfo(nullptr, m_textPayPremium.Get(), m_dataShopPremium.get(), 0);
    if (m_dataShopSpecial) UIFunction::SetShopPayInfo(nullptr, m_textPaySpecial.Get(), m_dataShopSpecial.get(), 0);
    if (UIGrowthFundList* list = m_UIGrowthFundList.Get())
        list->SetInfo(levels, m_bOpenFree, m_bBuyPremium, m_bBuySpecial);
}

// The free track goes through the same purchase check as the paid ones, so it is open only when
// the player holds its grade.
void UIGrowthFundPage::ReadFlags() {
    m_bOpenFree = Bought(m_eFreeGrade);
    m_bBuyPremium = Bought(m_ePremiumGrade);
    m_bBuySpecial = Bought(m_eSpecialGrade);
}

void UIGrowthFundPage::ShowButtons() {
    // A track without its shop row has nothing to sell: its button stays hidden.
    IUITools::SetActive(m_objBtnBuyPremium, !m_bBuyPremium && m_dataShopPremium != nullptr);
    IUITools::SetActive(m_objBtnBuySpecial, !m_bBuySpecial && m_dataShopSpecial != nullptr);
}

void UIGrowthFundPage::OnUpdateUI() {
    ReadFlags();
    ShowButtons();
    if (UIGrowthFundList* list = m_UIGrowthFundList.Get()) {
        // Only the flags are handed over here; the list keeps the levels it got from SetInfo.
        list->m_bFree = m_bOpenFree;
        list->m_bPremium = m_bBuyPremium;
        list->m_bSpecial = m_bBuySpecial;
        list->OnRefreshList();
    }
}

void UIGrowthFundPage::OnBuyPremiumGrowthFund() {
    if (EventBuyShopItem) EventBuyShopItem(m_dataShopPremium);
}

void UIGrowthFundPage::OnBuySpecialGrowthFuhd() {
    if (EventBuyShopItem) EventBuyShopItem(m_dataShopSpecial);
}

void UIGrowthFundPage::OnBuyGrowthFund(const qlData::rtDataGrowthFundReward* row) {
    if (!row) return;
    // A row of the free track matches neither test and buys nothing.
    if (row->IsPremium())
        OnBuyPremiumGrowthFund();
    else if (row->IsSpecial())
        OnBuySpecialGrowthFuhd();
}

void UIGrowthFundPage::OnRewardUnlockEffect(int32_t grade) {
    if (grade == static_cast<int32_t>(m_ePremiumGrade))
        if (eng::Animation* ani = m_aniBtnBuyPremium.Get()) ani->Play("GrowthFund_BtnClose");
    if (grade == static_cast<int32_t>(m_eSpecialGrade))
        if (eng::Animation* ani = m_aniBtnBuySpecial.Get()) ani->Play("GrowthFund_BtnClose");
    if (UIGrowthFundList* list = m_UIGrowthFundList.Get()) list->OnRewardUnlockEffect(grade);
}
