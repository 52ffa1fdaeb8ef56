#pragma once
// Item tiles: a component on a UI template holding its child widgets, filled
// from a template item row or an owned item. Widgets the template leaves out
// are skipped (the setters are null-safe). A tile given a row always starts
// from ShowEmpty, so a reused tile never keeps the widgets of its last kind.
//
// Each kind's SetInfo and SetData run the base first, then keep the argument
// in their typed field only when it is of their kind (else the field is
// cleared); the kind's own widgets are filled only with the typed field set.
// Counts read "x" + UIFunction::GetNumberUnitString (x5, x1,250, x120K).

#include <cstdint>
#include <memory>
#include <string>

#include "Script/Data/CommDefine.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class Animation;
class Image;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItem;
class rtDataItemChip;
class rtDataItemCurrency;
class rtDataItemEquip;
class rtDataItemMaterial;
}  // namespace qlData
class ItemInfo;
class ItemChipInfo;
class ItemCurrencyInfo;
class ItemEquipInfo;
class ItemMaterialInfo;
namespace tamrelData {
template <class K, class V>
class rtDataOrderedMap;
}
using EquipSlotMap = tamrelData::rtDataOrderedMap<tamrelData::CommDefine::EquipType, std::shared_ptr<ItemEquipInfo>>;

// The kind of a row of a result list (items, or weekly and daily mission points).
enum class ResultItemType : int32_t { RIT_Item = 0, RIT_WeeklyMission = 1, RIT_DailyMission = 2 };

class UIItem : public eng::Component {
public:
    std::shared_ptr<ItemInfo> m_ItemInfo;
    const qlData::rtDataItem* m_dataItem = nullptr;
    eng::Ref<eng::Image> m_imgItemIcon;
    eng::Ref<eng::Image> m_imgBackFrame;

    // Stores the owned item, then SetData with its row (or none).
    virtual void SetInfo(std::shared_ptr<ItemInfo> item);
    // ShowEmpty, store the row, and with a row the icon and the back frame.
    virtual void SetData(const qlData::rtDataItem* item);
    virtual void ShowEmpty();
    virtual void SetData(const qlData::rtDataItem* item, int64_t count) {}

    // "x" + the short number form, built in the shared text builder.
    static std::string CountText(double count);
};

class UIItemChip : public UIItem {
public:
    std::shared_ptr<ItemChipInfo> m_ItemChipInfo;
    const qlData::rtDataItemChip* m_dataItemChip = nullptr;
    eng::Ref<eng::Image> m_imgChipTypeIcon;
    eng::Ref<eng::TextLabel> m_textCount;

    void SetInfo(std::shared_ptr<ItemInfo> item) override;
    void SetData(const qlData::rtDataItem* item) override;
    void ShowEmpty() override;
    void SetData(const qlData::rtDataItem* item, int64_t count) override;
};

class UIItemCurrency : public UIItem {
public:
    std::shared_ptr<ItemCurrencyInfo> m_ItemCurrencyInfo;
    const qlData::rtDataItemCurrency* m_dataItemCurrency = nullptr;
    // Played on a count change; optional.
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::TextLabel> m_textCount;
    int64_t m_lChangeCount = 0;

    using UIItem::SetData;
    void SetInfo(std::shared_ptr<ItemInfo> item) override;
    void SetData(const qlData::rtDataItem* item) override;
    void SetData(const qlData::rtDataItemCurrency* item, int64_t count);
    // A result screen counting a currency up: the count animation plays (when
    // the tile has one) and the new count is shown at once.
    void OnChangeItemCount(int64_t count);
    // An event key of the count animation: the pending count again.
    void OnChangeItemCountEvent();
};

class UIItemEquip : public UIItem {
public:
    std::shared_ptr<ItemEquipInfo> m_ItemEquipInfo;
    const qlData::rtDataItemEquip* m_dataItemEquip = nullptr;
    eng::Ref<eng::Image> m_imgEquipTypeIcon;
    eng::Ref<eng::TextLabel> m_textEquipLevel;
    eng::Ref<eng::Image> m_imgGradeLine;
    eng::Ref<eng::TextLabel> m_textGradeNumber;
    eng::Ref<eng::SceneObject> m_objEquipNoti;
    eng::Ref<eng::SceneObject> m_objSClass;
    bool m_bEquipNoti = false;

    void SetInfo(std::shared_ptr<ItemInfo> item) override;
    void SetData(const qlData::rtDataItem* item) override;
    void ShowEmpty() override;
    // The count stands for the level (the merge result shows a level this way).
    void SetData(const qlData::rtDataItem* item, int64_t count) override;
    // The upgrade hint: shown with a map; the flag set when the equipped item
    // of the tile's slot is of a lower grade.
    void OnEquipNoti(const EquipSlotMap* equiped);

    const std::shared_ptr<ItemEquipInfo>& GetItemEquipInfo() const { return m_ItemEquipInfo; }
    const qlData::rtDataItemEquip* GetDataItemEquip() const { return m_dataItemEquip; }
    int32_t GetItemIndex() const;
    uint64_t GetItemUID() const;
    int32_t GetItemLevel() const;
    bool IsMergingAble() const;
    bool IsEquipNoti() const { return m_bEquipNoti; }

private:
    void ShowLevel(int64_t level);
};

class UIItemMaterial : public UIItem {
public:
    std::shared_ptr<ItemMaterialInfo> m_ItemMaterialInfo;
    const qlData::rtDataItemMaterial* m_dataItemMaterial = nullptr;
    eng::Ref<eng::Image> m_imgGlowIcon;
    eng::Ref<eng::TextLabel> m_textCount;

    void SetInfo(std::shared_ptr<ItemInfo> item) override;
    void SetData(const qlData::rtDataItem* item) override;
    void ShowEmpty() override;
    void SetData(const qlData::rtDataItem* item, int64_t count) override;

    // Materials exist for Elite and Epic.
    static std::string GetBackFrameName(tamrelData::CommDefine::EquipGrade grade);
    static eng::Color GetGlowColor(tamrelData::CommDefine::EquipGrade grade);
};

class UIItemExp : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textCount;
    void SetInfo(uint64_t count);
};

// The item row of an index in the item table; null for none.
const qlData::rtDataItem* FindItemRow(int32_t index);

// The kind tiles of a list cell (any may be missing): ShowKind hides them
// all, then shows and fills the one of the item's kind (currency and chip
// with the count, equipment without a level, experience with the count);
// a kind without a tile shows nothing.
struct UIItemKindTiles {
    UIItemCurrency* currency = nullptr;
    UIItemChip* chip = nullptr;
    UIItemEquip* equip = nullptr;
    UIItemExp* exp = nullptr;
    UIItemMaterial* material = nullptr;

    void HideAll() const;
    void ShowKind(const qlData::rtDataItem* item, int64_t count) const;
};

class UIItemMissionPoint : public eng::Component {
public:
    eng::Ref<eng::Image> m_imgIcon;
    eng::Ref<eng::TextLabel> m_textCount;
    // The plain count, no unit form (x1200).
    void SetInfo(ResultItemType type, int32_t count);
};
