#pragma once
// One slot of an Equip tab grid: shows an equipment item, a chip or a
// material with the common item tiles; a tap opens the equipment detail
// popup, or the tooltip of a chip or material just above the slot.

#include <functional>
#include <memory>

#include "Script/Info/ItemEquipInfo.h"
#include "platform/Math.h"
#include "platform/Object.h"

class ItemInfo;
class UIItemEquip;
class UIItemChip;
class UIItemMaterial;
namespace qlData {
class rtDataItem;
}

class UIEquipListItem : public eng::Component {
public:
    using EquipEvent = std::function<void(std::shared_ptr<ItemEquipInfo>)>;
    using DescriptionEvent = std::function<void(const qlData::rtDataItem*, const eng::Vector3&)>;

    int32_t m_nIndex = 0;
    std::shared_ptr<ItemInfo> m_ItemInfo;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<UIItemChip> m_UIItemChip;
    eng::Ref<UIItemMaterial> m_UIItemMaterial;
    std::function<void()> EventUpdateUI;
    EquipEvent EventEquipItem;
    DescriptionEvent EventOpenItemDescription;

    // A tooltip opens this far above the slot, in world units.
    static constexpr float kDescriptionRise = 0.45f;

    void SetInfo(std::shared_ptr<ItemInfo> item);
    void SetEvent(std::function<void()> evtUpdateUI, EquipEvent evtEquipItem, DescriptionEvent evtOpenItemDescription);
    void OnClick();
    void OpenEquipItemInfo();
    void OnEquipNoti(const EquipSlotMap* equiped);
    eng::Vector3 GetPosition() const;
};
