/*
 * Shows one item change in a list entry by switching on the tile of its kind. SetInfo sends
 * experience to SetExp and looks up the item row for other kinds.
 */
#include "Script/Common/UIResultListItem.h"

#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using namespace tamrelData::CommDefine;

// Until this has run, SetAnchoredPosition has no rect and does nothing.
void UIResultListItem::Awake() { m_rectTran = eng::UIRect::Of(sceneObject()); }

UIItemKindTiles UIResultListItem::Tiles() const {
    // The null stands in the material place: this entry has no such tile.
    return {m_UIItemCurrency.Get(), m_UIItemChip.Get(), m_UIItemEquip.Get(), m_UIItemExp.Get(), nullptr};
}

void UIResultListItem::SetInfo(const ChangeItemInfo* item) {
    if (!item) return;
    // Experience is shown from its amount alone, so no item row is looked up.
    if (item->eItemType == ItemType::IT_Exp) {
        SetExp(static_cast<uint64_t>(item->lCount));
        return;
    }
    SetInfo(FindItemRow(item->nIndex), item->lCount);
}

void UIResultListItem::SetExp(uint64_t exp) {
    Tiles().HideAll();
    IUITools::SetActive(m_UIItemExp, true);
    if (UIItemExp* tile = m_UIItemExp.Get()) tile->SetInfo(exp);
}

void UIResultListItem::SetInfo(const qlData::rtDataItem* item, int64_t count) {
    m_dataItem = item;
    m_lCount = count;
    Tiles().ShowKind(item, count);
}

void UIResultListItem::OnChangeItemCount(int64_t count) {
    m_lCount = count;
    // Only the currency tile follows a later count change.
    if (UIItemCurrency* tile = m_UIItemCurrency.Get()) tile->OnChangeItemCount(count);
}

void UIResultListItem::SetAnchoredPosition(const eng::Vector3& position) {
    if (eng::UIRect* rect = m_rectTran.Get()) rect->SetAnchoredPosition({position.x, position.y});
}
