/*
 * Fills one reward tile, raising the shown count of gold and experience by the membership bonus
 * while the stored entry keeps its plain count.
 */
#include "Script/Lobby/Patrol/UIPatrolEarningListItem.h"

#include "Script/Common/UIItem.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Lobby/Patrol/PatrolRules.h"

namespace {
using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;

// True for experience and both kinds of gold; an unknown item gets no bonus.
bool IsBoosted(const qlData::rtDataItem* item) {
    if (!item) return false;
    if (item->m_eItemType == ItemType::IT_Exp) return true;
    const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(item);
    return currency && (currency->m_eCurrencyType == CurrencyType::CT_Gold ||
                        currency->m_eCurrencyType == CurrencyType::CT_GoldFree);
}
}  // namespace

// With no bonus the item lookup is skipped. Other items, ruby for one, return their count
// unchanged.
int64_t UIPatrolEarningListItem::ShownCount(const GDPatrolRewardItemInfo& entry, int64_t bonus) {
    if (bonus <= 0 || !IsBoosted(FindItemRow(entry.m_nIndex))) return entry.m_nCount;
    return entry.m_nCount + patrol::BonusOf(entry.m_nCount, bonus);
}

void UIPatrolEarningListItem::SetInfo(const GDPatrolRewardItemInfo& entry, int64_t bonus) {
    m_InfoRewardItem = entry;
    // The tile takes 32 bits, so the 64-bit count is narrowed here.
    if (UISimpleItem* tile = m_UISimpleItem.Get())
        tile->SetInfo(entry.m_nIndex, static_cast<int32_t>(ShownCount(entry, bonus)));
}
