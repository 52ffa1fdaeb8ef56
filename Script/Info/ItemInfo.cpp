/*
 * Pairs a template row with a server record and answers questions about the owned item from
 * whichever of the two holds the answer. SetData stores both, and the typed wrappers also keep the
 * row cast to their own kind, which is null when the row is of another kind. Counts, levels and
 * the equipped state are read from the record at each call, so a change to it shows without
 * another SetData. The merged currency wrapper answers from a list of records instead.
 */
#include "Script/Info/ItemInfo.h"

#include <string>

#include "Script/Data/rtDataItem.h"
#include "Script/Info/GDUserInfo.h"
#include "framework/core/EnumNames.h"
#include "platform/Log.h"

void ItemInfo::SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) {
    m_dataItem = data;
    m_info = std::move(info);
}

// Without a record this is false even for id 0, although GetItemUID returns 0 in that case.
bool ItemInfo::CheckItemUID(uint64_t id) const { return m_info && m_info->m_ulId == id; }
int64_t ItemInfo::GetItemCount() const { return m_info ? m_info->m_lCount : 0; }
bool ItemInfo::IsEquiped() const { return m_info && m_info->m_bEquiped; }
bool ItemInfo::CompareItemIndex(int32_t index) const { return m_dataItem && m_dataItem->Index == index; }
uint64_t ItemInfo::GetItemUID() const { return m_info ? m_info->m_ulId : 0; }
int32_t ItemInfo::GetItemIndex() const { return m_dataItem ? m_dataItem->Index : 0; }
ItemInfo::ItemType ItemInfo::GetItemType() const { return m_dataItem ? m_dataItem->m_eItemType : ItemType{}; }
int32_t ItemInfo::GetItemLevel() const { return m_info ? m_info->m_nLevel : 0; }

void ItemCurrencyInfo::SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) {
    ItemInfo::SetData(data, std::move(info));
    m_dataItemCurrency = dynamic_cast<const qlData::rtDataItemCurrency*>(data);
}

ItemInfo::CurrencyType ItemCurrencyInfo::GetCurrencyType() const {
    return m_dataItemCurrency ? m_dataItemCurrency->m_eCurrencyType : CurrencyType::CT_None;
}

void ItemCurrencyMergedInfo::SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) {
    const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(data);
    const CurrencyType type = currency ? currency->m_eCurrencyType : CurrencyType::CT_None;
    // If a free record comes first it becomes the main one, the paid record then takes its place,
    // and a later free record only joins the list. The uid and level come from the main record
    // alone. The pointer is copied here because it is still needed below.
    if (!m_dataItem || type == PaidType()) ItemCurrencyInfo::SetData(data, info);
    eng::Log::Info(std::string(LogName()) + " SET DATA : ========== >  " + std::to_string(info ? info->m_lCount : 0) +
                   ", TYPE : " + std::string(EnumToName(type)));
    if (!info) return;
    // An id already in the list is not added again, otherwise its amount would count twice in the
    // sum.
    for (const auto& held : m_listItemInfo) {
        if (held->m_ulId == info->m_ulId) return;
    }
    m_listItemInfo.push_back(std::move(info));
}

bool ItemCurrencyMergedInfo::CheckItemUID(uint64_t id) const {
    for (const auto& record : m_listItemInfo) {
        if (record->m_ulId == id) return true;
    }
    return false;
}

// Free 30 and paid 12 give 42. The sum is unsigned so that an overflow wraps instead of being
// undefined.
int64_t ItemCurrencyMergedInfo::GetItemCount() const {
    uint64_t sum = 0;
    for (const auto& record : m_listItemInfo) sum += static_cast<uint64_t>(record->m_lCount);
    return static_cast<int64_t>(sum);
}

// Compares the index in each record, not the main row's, so the free and the paid index both find
// this wrapper.
bool ItemCurrencyMergedInfo::CompareItemIndex(int32_t index) const {
    for (const auto& record : m_listItemInfo) {
        if (record->m_nItemIndex == index) return true;
    }
    return false;
}

void ItemCurrencyEnergyInfo::OnUpdateItem() {
    // MinValue stands for no charge time here: such a record leaves the time in the user record as
    // it was. Nothing is copied until SetMyInfo has supplied that record.
    if (m_info && m_infoMy && m_info->m_dateEnergyChargeTime != eng::DateTime::MinValue()) {
        m_infoMy->m_dateEnergyChargeTime = m_info->m_dateEnergyChargeTime;
    }
}

void ItemChipInfo::SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) {
    ItemInfo::SetData(data, std::move(info));
    m_dataItemChip = dynamic_cast<const qlData::rtDataItemChip*>(data);
}

tamrelData::CommDefine::EquipType ItemChipInfo::GetEquipType() const {
    return m_dataItemChip ? m_dataItemChip->m_eEquipType : tamrelData::CommDefine::EquipType::ET_None;
}

void ItemMaterialInfo::SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) {
    ItemInfo::SetData(data, std::move(info));
    m_dataItemMaterial = dynamic_cast<const qlData::rtDataItemMaterial*>(data);
}

// A row of another kind leaves the cast pointer null, so slot and grade read as none.
tamrelData::CommDefine::EquipType ItemMaterialInfo::GetEquipType() const {
    return m_dataItemMaterial ? m_dataItemMaterial->m_eEquipType : tamrelData::CommDefine::EquipType::ET_None;
}

tamrelData::CommDefine::EquipGrade ItemMaterialInfo::GetEquipGrade() const {
    return m_dataItemMaterial ? m_dataItemMaterial->m_eEquipGrade : tamrelData::CommDefine::EquipGrade::EG_None;
}

void ItemFlightInfo::SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) {
    ItemInfo::SetData(data, std::move(info));
    m_dataItemFlight = dynamic_cast<const qlData::rtDataItemFlight*>(data);
}

void ItemCharacterInfo::SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) {
    ItemInfo::SetData(data, std::move(info));
    m_dataItemCharacter = dynamic_cast<const qlData::rtDataItemCharacter*>(data);
}

std::string ItemCharacterInfo::GetProfilePhotoName() const {
    return m_dataItemCharacter ? m_dataItemCharacter->m_strIconName : std::string();
}
