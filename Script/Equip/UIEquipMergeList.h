#pragma once
// The merge popup's scroll list: every owned equipment item and every owned
// unit of each material (a stack of n gives n entries, numbered 0 to n - 1),
// from the list's own copies of the player's lists, refilled at each reset.
// It decides which entries are locked: with no main item Legend items are
// locked, with a main item only its sub candidates are open, and once every
// sub slot is filled every entry not chosen is locked.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/UIListBase.h"

class ItemInfo;
class ItemMaterialInfo;
class UIItemEquip;
class UIItemMaterial;

// The list filter; 1 to 6 are the equipment types of the same number.
enum class MergeListShowType : int32_t {
    MLST_None = 0,
    MLST_Weapon = 1,
    MLST_Shield = 2,
    MLST_Rader = 3,
    MLST_Dispenser = 4,
    MLST_Ecu = 5,
    MLST_Booster = 6,
    MLST_ALL = 7
};

class UIEquipMergeListItem : public UIListItemBase {
public:
    using SelectEvent = std::function<void(const eng::Vector3&, int, std::shared_ptr<ItemInfo>)>;

    std::shared_ptr<ItemInfo> m_ItemInfo;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<UIItemMaterial> m_UIItemMaterial;
    eng::Ref<eng::SceneObject> m_objEquipedLabel;
    eng::Ref<eng::SceneObject> m_objNoti;
    eng::Ref<eng::SceneObject> m_objChcek;
    eng::Ref<eng::SceneObject> m_objLock;
    std::vector<eng::Ref<eng::SceneObject>> m_arrBlockImage;  // [0] plain dim, [1] dim over a grade line
    int m_nItemOrderNum = 0;
    bool m_bLock = false;
    SelectEvent EventSelectMergeItem;

    void SetLocalize() override;
    void SetInfo(int order, std::shared_ptr<ItemInfo> item, bool mergeable, bool locked, bool selected);
    // A locked or chosen entry ignores the tap.
    void OnClick() override;
};

class UIEquipMergeList : public UIListBase {
public:
    using EquipList = PlayerGameInfo::List<ItemEquipInfo>;
    using MaterialList = PlayerGameInfo::List<ItemMaterialInfo>;

    // One entry in display order: the item and, for a material, the unit's number.
    struct Entry {
        std::shared_ptr<ItemInfo> item;
        int order = 0;
        bool material = false;
    };

    std::shared_ptr<ItemEquipInfo> m_itemEquipInfoMainMerge;
    EquipList m_listItemEquipInfo;
    MaterialList m_listItemMaterialInfo;
    MergeListShowType m_eSortType = MergeListShowType::MLST_ALL;
    bool m_bAllItemSelected = false;
    UIEquipMergeListItem::SelectEvent EventSelectMergeItem;
    std::function<bool(int, const ItemInfo&)> EventCheckSelectedMergeItem;
    std::function<bool(const ItemEquipInfo&)> EventIsEquipMergeable;

    int GetDataCount() override;
    void CalRectScroll() override;
    void UpdateDragList(int& counter, int startIndex, float& x, float& y) override;
    UIListItemBase* CreateItem(int index, float& x, float& y) override;

    // Reset: no main item, nothing all-selected; copies and sorts the player's lists.
    void SetInfo(MergeListShowType filter);
    // Takes the main item: sub candidates first, narrowed to its type.
    void OnSelectedMainMergeEquipItem(std::shared_ptr<ItemEquipInfo> main);
    void OnAllMergeItemSelected(bool all);
    // Sets the filter, the content size and goes back to the first row.
    void OnChangeShowMergeList(MergeListShowType filter);

    // Whether the item may fill a sub slot of the main item under its merge rule.
    bool IsMergeableWithMainMergeEquip(const ItemInfo* candidate) const;
    void SortList();
    Entry EntryAt(int displayIndex) const;
    // The entry's lock as shown (see the header comment).
    bool IsLocked(const Entry& entry) const;
    bool IsSelected(const Entry& entry) const;

    static bool PassesFilter(MergeListShowType filter, tamrelData::CommDefine::EquipType type);
    static MergeListShowType FilterOf(tamrelData::CommDefine::EquipType type);

private:
    // The display order's parts, rebuilt when the filter, the main item or the order changes.
    void Rebuild();
    void Refill();

    std::vector<size_t> m_leadEquip;  // sub candidates with a main item; every shown item without one
    std::vector<size_t> m_restEquip;  // the other items, after the materials, with a main item
    std::vector<std::pair<size_t, int64_t>> m_materialUnits;  // (material, units before it and it)
    int64_t m_nMaterialUnitCount = 0;
};
