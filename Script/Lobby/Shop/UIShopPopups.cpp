/*
 * Fills the Shop tab's popups and passes a confirmed purchase on. The two offer popups store the
 * row and price in SetInfo, and the shared OnClickBuyItem later hands exactly those to
 * EventBuyItem, so SetInfo has to run before a tap can buy. The equipment texts share one set of
 * helpers, and the odds popup leaves ordering to its list, which calls SortProbability.
 */
#include "Script/Lobby/Shop/UIShopPopups.h"

#include <algorithm>

#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShopProbabilityList.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

namespace {

std::string L(const std::string& key) { return TamrelDataManager::ToLocalize(key); }

// Null for an unknown index as well as for an item of another kind, since dynamic_cast passes null
// through.
const qlData::rtDataItemEquip* EquipOf(int32_t idx) {
    return dynamic_cast<const qlData::rtDataItemEquip*>(FindItemRow(idx));
}

std::string PayText(const ShopRowRef& row, double price) {
    const qlData::rtDataItem* pay = row ? row->linkPaymentItem : nullptr;
    // Without a payment item the text is just "x" and the price.
    return (pay ? L(pay->m_strViewName) + " " : std::string()) + "x" + UIFunction::GetNumberUnitString(price);
}

std::string EquipText(const qlData::rtDataItemEquip* equip) {
    if (!equip) return {};
    return L(UIFunction::GetEquipGradeStringKey(static_cast<int>(equip->m_eEquipGrade))) + "\n" +
           L(equip->m_strDescription);
}

}  // namespace

void UIShopItemInfo::SetInfo(const ShopRowRef& row, int32_t nBuyCount, double dOffPayCount) {
    // Stored ahead of the null test, so that a call without a row also clears the former one and
    // the button can no longer buy it.
    m_dataShop = row;
    m_dPayCount = dOffPayCount;
    if (!row) return;
    const qlData::rtDataItem* item = row->linkBuyItem;
    // A positive nBuyCount replaces the row's count: for a row of 50, passing 0 shows 50 and
    // passing 3 shows 3.
    const int32_t count = nBuyCount > 0 ? nBuyCount : row->m_nBuyItemCount;
    IUITools::SetLabelText(m_textCount, "X" + UIFunction::GetNumberUnitString(count));
    IUITools::SetLabelText(m_textTitle, item ? L(item->m_strViewName) : std::string());
    IUITools::SetLabelText(m_textDescription, item ? L(item->m_strDescription) : std::string());
    IUITools::SetLabelText(m_textPayCount, PayText(row, dOffPayCount));
}

void UIShopItemInfo::OnClickBuyItem() {
    // The price passed on is the one given to SetInfo and shown on the label, not the row's own.
    // Without a row or a handler the tap only closes the popup.
    if (EventBuyItem && m_dataShop) EventBuyItem(m_dataShop, m_dataShop->linkPaymentItem, m_dPayCount);
    Close();
}

void UIShopEquipItemInfo::SetInfo(const ShopRowRef& row, double dOffPayCount) {
    m_dataShop = row;
    if (!row) return;
    m_dPayCount = dOffPayCount;
    // Null when the row sells something other than equipment; title and description are then blank
    // and the title keeps its last colour.
    const auto* equip = dynamic_cast<const qlData::rtDataItemEquip*>(row->linkBuyItem);
    IUITools::SetLabelText(m_textTitle, equip ? L(equip->m_strViewName) : std::string());
    if (eng::TextLabel* title = m_textTitle.Get(); title && equip)
        title->SetColor(UIFunction::GetEquipGradeColor(static_cast<int>(equip->m_eEquipGrade)));
    IUITools::SetLabelText(m_textDescription, EquipText(equip));
    // This popup shows no count, so the label inherited from the item offer is emptied.
    IUITools::SetLabelText(m_textCount, "");
    IUITools::SetLabelText(m_textPayCount, PayText(row, dOffPayCount));
}

void UIShopEventEquipItemInfo::SetInfo(const qlData::rtDataItemEquip* equip) {
    IUITools::SetLabelText(m_textTitle, equip ? L(equip->m_strViewName) : std::string());
    if (eng::TextLabel* title = m_textTitle.Get(); title && equip)
        title->SetColor(UIFunction::GetEquipGradeColor(static_cast<int>(equip->m_eEquipGrade)));
    IUITools::SetLabelText(m_textDescription, EquipText(equip));
}

// For ticket, low-grade sword, gem, high-grade helmet the equipment holds places 1 and 3; after
// sorting, the helmet is at 1 and the sword at 3, while ticket and gem have not moved. Sorting the
// whole list with a comparison that calls ticket equal to both would break the strict weak
// ordering std::stable_sort requires.
void SortProbability(QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo>& list) {
    // An entry that is not equipment compares equal to every other, so it keeps its
    // place; the equipment entries are sorted among the places they hold.
    std::vector<size_t> places;
    QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo> equips;
    for (size_t i = 0; i < list.size(); ++i)
        if (EquipOf(list[i]->m_nItemIndex)) {
            places.push_back(i);
            equips.push_back(list[i]);
        }
    auto key = [](const auto& info) {
        // Used without a null test: only entries for which EquipOf found equipment were put into
        // equips.
        const auto* equip = EquipOf(info->m_nItemIndex);
        return shoprules::OddsKey{true, static_cast<int32_t>(equip->m_eEquipGrade),
                                  static_cast<int32_t>(equip->m_eEquipType), info->m_nItemIndex};
    };
    std::stable_sort(equips.begin(), equips.end(),
                     [&](const auto& a, const auto& b) { return shoprules::OddsBefore(key(a), key(b)); });
    // places is in rising order and as long as equips, so the k-th sorted entry goes to the k-th
    // equipment place.
    for (size_t k = 0; k < places.size(); ++k) list[places[k]] = equips[k];
}

void UIShopProbability::SetInfo(const std::string& strTitleName,
                                const QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo>& list) {
    IUITools::SetLabelText(m_textTitle, strTitleName);
    if (UIShopProbabilityList* lines = m_UIShopProbabilityList.Get()) lines->SetInfo(list);
}
