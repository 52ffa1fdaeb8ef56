/*
 * Shows a crate's odds on a fixed set of line widgets. The list keeps its own sorted copy of the
 * entries and gives line i the entry i, or null past the end, which makes the line hide its
 * labels.
 */
#include "Script/Lobby/Shop/UIShopProbabilityList.h"

#include <string>

#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

void UIShopProbabilityListItem::SetInfo(const qlData::rtDataRandomBoxProbabilityInfo* info) {
    const bool shown = info != nullptr;
    // The two labels are switched, not the line itself, and they are switched back on when a
    // reused line gets an entry again.
    if (eng::TextLabel* n = m_textName.Get()) n->sceneObject()->SetActive(shown);
    if (eng::TextLabel* c = m_textProbability.Get()) c->sceneObject()->SetActive(shown);
    if (!shown) return;
    const qlData::rtDataItem* item = FindItemRow(info->m_nItemIndex);
    // An index without an item row is shown as its number, so the chance still has something
    // beside it.
    IUITools::SetLabelText(
        m_textName, item ? TamrelDataManager::ToLocalize(item->m_strViewName) : std::to_string(info->m_nItemIndex));
    if (eng::TextLabel* n = m_textName.Get()) {
        const auto* equip = dynamic_cast<const qlData::rtDataItemEquip*>(item);
        // The plain colour is set explicitly, because a reused line could still carry the grade
        // colour of its former entry.
        n->SetColor(equip ? UIFunction::GetEquipGradeColor(static_cast<int>(equip->m_eEquipGrade))
                          : eng::Color(0.95f, 0.95f, 0.97f));
    }
    IUITools::SetLabelText(m_textProbability, info->m_strProbability + "%");
}

void UIShopProbabilityList::SetInfo(const QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo>& list) {
    // Sorting works on this copy, so the caller's list keeps its order.
    m_list = list;
    SortProbability(m_list);
    for (size_t i = 0; i < m_listUIShopProbabilityListItem.size(); ++i)
        if (UIShopProbabilityListItem* line = m_listUIShopProbabilityListItem[i].Get())
            line->SetInfo(i < m_list.size() ? m_list[i].get() : nullptr);
}
