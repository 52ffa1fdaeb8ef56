/*
 * Shows one inventory item in a reusable grid slot by turning on the tile that fits its type.
 * SetInfo can be called again and again with different items, while the callbacks from SetEvent
 * stay until replaced. A click either opens the equipment popup, passing those callbacks on, or
 * raises the description event for other items.
 */
#include "Script/Equip/UIEquipListItem.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Equip/UIEquipItemInfo.h"
#include "Script/Info/ItemInfo.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::ItemType;

void UIEquipListItem::SetInfo(std::shared_ptr<ItemInfo> item) {
    // All tiles are hidden first because a reused slot may have shown another type.
    for (eng::Component* tile :
         {static_cast<eng::Component*>(m_UIItemEquip.Get()), static_cast<eng::Component*>(m_UIItemChip.Get()),
          static_cast<eng::Component*>(m_UIItemMaterial.Get())})
        if (tile) tile->sceneObject()->SetActive(false);
    m_ItemInfo = std::move(item);
    // A null item leaves the slot blank, and OnClick then does nothing.
    if (!m_ItemInfo) return;
    UIItem* shown = nullptr;
    switch (m_ItemInfo->GetItemType()) {
        case ItemType::IT_Equip: shown = m_UIItemEquip.Get(); break;
        case ItemType::IT_Chip: shown = m_UIItemChip.Get(); break;
        case ItemType::IT_Material: shown = m_UIItemMaterial.Get(); break;
        default: break;
    }
    if (!shown) return;
    shown->sceneObject()->SetActive(true);
    shown->SetInfo(m_ItemInfo);
}

void UIEquipListItem::SetEvent(std::function<void()> evtUpdateUI, EquipEvent evtEquipItem,
                               DescriptionEvent evtOpenItemDescription) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventEquipItem = std::move(evtEquipItem);
    EventOpenItemDescription = std::move(evtOpenItemDescription);
}

void UIEquipListItem::OnClick() {
    if (!m_ItemInfo) return;
    if (m_ItemInfo->GetItemType() == ItemType::IT_Equip) {
        OpenEquipItemInfo();
        return;
    }
    // Equipment has already returned above, so a grid of equipment can leave this callback empty.
    if (!EventOpenItemDescription) return;
    const eng::Vector3 at = GetPosition();
    // The position is raised by kDescriptionRise, so a slot at y = 2 reports 2.45.
    EventOpenItemDescription(m_ItemInfo->GetItemData(), {at.x, at.y + kDescriptionRise, at.z});
}

void UIEquipListItem::OpenEquipItemInfo() {
    UIItemEquip* tile = m_UIItemEquip.Get();
    GamePopupManager* popups = GamePopupManager::Instance();
    if (!tile || !popups) return;
    // The cast gives null when no popup opens or it is of another class, and the click then ends
    // without effect.
    auto* info = dynamic_cast<UIEquipItemInfo*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_EQUIP_ITEM_INFO)));
    if (!info) return;
    info->SetEvent(EventUpdateUI, EventEquipItem, nullptr);
    info->SetInfo(tile->GetItemEquipInfo());
}

void UIEquipListItem::OnEquipNoti(const EquipSlotMap* equiped) {
    // Skips a hidden equipment tile, so SetInfo has to run before this for the mark to reach a
    // newly filled slot.
    if (UIItemEquip* tile = m_UIItemEquip.Get(); tile && tile->sceneObject()->activeSelf()) tile->OnEquipNoti(equiped);
}

eng::Vector3 UIEquipListItem::GetPosition() const { return sceneObject()->transform()->position(); }
