#pragma once
// The wrappers that join an owned item's template row with its server
// record. The player model makes one per record (PlayerGameInfo::CreateItemInfo)
// and keeps them in one list per item kind. Ruby and gold are one wrapper each
// over their free and paid records, counting the sum.

#include <cstdint>
#include <memory>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Info/GDItemInfo.h"

namespace qlData {
class rtDataItem;
class rtDataItemCurrency;
class rtDataItemChip;
class rtDataItemMaterial;
class rtDataItemFlight;
class rtDataItemCharacter;
}  // namespace qlData
class GDMyInfo;

class ItemInfo {
public:
    using ItemType = tamrelData::CommDefine::ItemType;
    using CurrencyType = tamrelData::CommDefine::CurrencyType;

    virtual ~ItemInfo() = default;

    virtual void SetData(const qlData::rtDataItem* data, GDItemInfoPtr info);
    // Called after the record changed.
    virtual void OnUpdateItem() {}
    virtual bool CheckItemUID(uint64_t id) const;
    virtual void SetNew(bool isNew) { m_bNew = isNew; }
    virtual int64_t GetItemCount() const;
    virtual bool IsNew() const { return m_bNew; }
    virtual bool IsEquiped() const;
    virtual bool CompareItemIndex(int32_t index) const;
    // Currency wrappers only; CT_None for the others.
    virtual CurrencyType GetCurrencyType() const { return CurrencyType::CT_None; }

    uint64_t GetItemUID() const;
    const GDItemInfoPtr& GetItemInfo() const { return m_info; }
    const qlData::rtDataItem* GetItemData() const { return m_dataItem; }
    // 0 without row.
    int32_t GetItemIndex() const;
    ItemType GetItemType() const;
    int32_t GetItemLevel() const;

protected:
    const qlData::rtDataItem* m_dataItem = nullptr;
    GDItemInfoPtr m_info;
    bool m_bNew = false;
};

class ItemCurrencyInfo : public ItemInfo {
public:
    void SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) override;
    CurrencyType GetCurrencyType() const override;
    const qlData::rtDataItemCurrency* GetItemDataCurrency() const { return m_dataItemCurrency; }

protected:
    const qlData::rtDataItemCurrency* m_dataItemCurrency = nullptr;
};

// One wrapper over every record of a free and a paid currency. The paid
// record becomes the main one once it arrives; until then the first record
// received is. The count is the sum over the records.
class ItemCurrencyMergedInfo : public ItemCurrencyInfo {
public:
    void SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) override;
    bool CheckItemUID(uint64_t id) const override;
    int64_t GetItemCount() const override;
    bool CompareItemIndex(int32_t index) const override;
    CurrencyType GetCurrencyType() const override { return PaidType(); }
    const std::vector<GDItemInfoPtr>& GetItemInfoList() const { return m_listItemInfo; }

protected:
    virtual CurrencyType PaidType() const = 0;
    virtual const char* LogName() const = 0;

    std::vector<GDItemInfoPtr> m_listItemInfo;
};

class ItemCurrencyRubyInfo : public ItemCurrencyMergedInfo {
protected:
    CurrencyType PaidType() const override { return CurrencyType::CT_Ruby; }
    const char* LogName() const override { return "Ruby"; }
};

class ItemCurrencyGoldInfo : public ItemCurrencyMergedInfo {
protected:
    CurrencyType PaidType() const override { return CurrencyType::CT_Gold; }
    const char* LogName() const override { return "Gold"; }
};

// Energy: copies its next charge time into the user record, which the energy counter shows.
class ItemCurrencyEnergyInfo : public ItemCurrencyInfo {
public:
    void SetMyInfo(GDMyInfo* info) { m_infoMy = info; }
    void OnUpdateItem() override;

private:
    GDMyInfo* m_infoMy = nullptr;
};

class ItemChipInfo : public ItemInfo {
public:
    void SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) override;
    const qlData::rtDataItemChip* GetItemDataChip() const { return m_dataItemChip; }
    // The slot whose level-ups it pays.
    tamrelData::CommDefine::EquipType GetEquipType() const;

private:
    const qlData::rtDataItemChip* m_dataItemChip = nullptr;
};

class ItemMaterialInfo : public ItemInfo {
public:
    void SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) override;
    const qlData::rtDataItemMaterial* GetDataItemMaterial() const { return m_dataItemMaterial; }
    // The slot and grade it stands in for in merges.
    tamrelData::CommDefine::EquipType GetEquipType() const;
    tamrelData::CommDefine::EquipGrade GetEquipGrade() const;

private:
    const qlData::rtDataItemMaterial* m_dataItemMaterial = nullptr;
};

class ItemFlightInfo : public ItemInfo {
public:
    void SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) override;
    const qlData::rtDataItemFlight* GetItemFlightData() const { return m_dataItemFlight; }

private:
    const qlData::rtDataItemFlight* m_dataItemFlight = nullptr;
};

class ItemCharacterInfo : public ItemInfo {
public:
    void SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) override;
    const qlData::rtDataItemCharacter* GetItemDataCharacter() const { return m_dataItemCharacter; }
    // The row's icon; "" without row.
    std::string GetProfilePhotoName() const;

private:
    const qlData::rtDataItemCharacter* m_dataItemCharacter = nullptr;
};
