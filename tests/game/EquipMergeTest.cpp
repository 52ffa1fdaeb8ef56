// The merge popup's rules: which items a merge rule takes as subs, the
// list's locks and its order with and without a main item, the request
// built from the sub slots, what merge-all's result shows, and the order the
// merge-all result list reveals its items in.

#include <gtest/gtest.h>

#include "QLDataTestSupport.h"
#include "Script/Data/EquipMergeRule.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Equip/UIEquipMerge.h"
#include "Script/Equip/UIEquipMergeList.h"
#include "Script/Equip/UIEquipMergeSuccess.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/ItemInfo.h"
#include "platform/Engine.h"

namespace {

namespace CD = tamrelData::CommDefine;
using EG = CD::EquipGrade;
using ET = CD::EquipType;
using MU = CD::MergeUseSetIdType;
using qldatatest::TABLE;

// Wraps a table row in an item of class T with a record of its own, so two calls with one row give
// two separate items that differ by id, count and level. A null row gives item index 0 and leaves
// the record's item type at its default.
template <class T>
std::shared_ptr<T> Owned(const qlData::rtDataItem* row, uint64_t id, int64_t count = 1, int32_t level = 1) {
    auto info = std::make_shared<GDItemInfo>();
    info->m_ulId = id;
    info->m_nItemIndex = row ? row->Index : 0;
    info->m_lCount = count;
    info->m_nLevel = level;
    if (row) info->m_eItemType = row->m_eItemType;
    auto item = std::make_shared<T>();
    item->SetData(row, info);
    return item;
}

// The row helpers below put rows in the fixture's tables. Tests that then call
// QLDataManager::InitDataSetting do so after their last row is added; the others hand rows, rules
// or items straight to the function under test and do without it.
class EquipMergeTest : public qldatatest::QLDataFixture {
protected:
    // The group is what set rules compare, while rules without a set go by type and grade. Two
    // rows therefore need different groups to show which kind of rule is at work.
    const qlData::rtDataItemEquip* Equip(int32_t index, ET type, EG grade, int32_t group,
                                         CD::EquipClass cls = CD::EquipClass::EC_Common) {
        return Add<qlData::rtDataItemEquip>(TABLE::ItemEquip, index, [&](auto& r) {
            r.m_eItemType = CD::ItemType::IT_Equip;
            r.m_eEquipType = type;
            r.m_eEquipGrade = grade;
            r.m_eEquipClass = cls;
            r.m_nGradeGroupId = group;
        });
    }
    // Sets no grade group, as materials are matched by type and grade alone and a set rule refuses
    // them whatever their values.
    const qlData::rtDataItemMaterial* Material(int32_t index, ET type, EG grade) {
        return Add<qlData::rtDataItemMaterial>(TABLE::ItemMaterial, index, [&](auto& r) {
            r.m_eItemType = CD::ItemType::IT_Material;
            r.m_eEquipType = type;
            r.m_eEquipGrade = grade;
        });
    }
    // Returns a non-const pointer, unlike the item helpers, so that a test can alter the rule once
    // it has been added.
    qlData::rtDataEquipMerge* Rule(int32_t index, ET type, EG grade, EG sub, MU set, int32_t count) {
        return Add<qlData::rtDataEquipMerge>(TABLE::EquipMerge, index, [&](auto& r) {
            r.m_eEquipType = type;
            r.m_eEquipGrade = grade;
            r.m_eSubEquipGrade = sub;
            r.m_eUseSetId = set;
            r.m_nSubEquipCount = count;
        });
    }
    UIEquipMergeList* List() { return (*m_engine)->CreateObject("MergeList")->AddComponent<UIEquipMergeList>(); }
};

// The main item is rareWeapon in every case: a weapon, rare, group 1. Each candidate differs from
// it in one or two of type, grade, group and kind, which ties a refusal to what the case names.
TEST_F(EquipMergeTest, TheSetRuleComparesGradeGroupsTheOtherTypeAndGrade) {
    const auto* rareWeapon = Equip(1, ET::ET_Weapon, EG::EG_Rare, 1);
    const auto* rareWeapon2 = Equip(2, ET::ET_Weapon, EG::EG_Rare, 2);
    const auto* rareShieldSameGroup = Equip(3, ET::ET_Shield, EG::EG_Rare, 1);
    const auto* normalWeapon = Equip(4, ET::ET_Weapon, EG::EG_Normal, 1);
    const auto* rareMaterial = Material(3001, ET::ET_Weapon, EG::EG_Rare);
    const auto* eliteMaterial = Material(3002, ET::ET_Weapon, EG::EG_Elite);
    const auto* shieldMaterial = Material(3003, ET::ET_Shield, EG::EG_Rare);
    auto* noSet = Rule(1, ET::ET_Weapon, EG::EG_Rare, EG::EG_Rare, MU::MUST_NoUse, 2);
    auto* set = Rule(2, ET::ET_Weapon, EG::EG_Rare, EG::EG_Rare, MU::MUST_Use, 1);
    struct Case {
        const char* what;
        const qlData::rtDataEquipMerge* rule;
        const qlData::rtDataItem* candidate;
        bool takes;
    };
    const Case cases[] = {
        {"no set: same type and grade, any group", noSet, rareWeapon2, true},
        {"no set: another type", noSet, rareShieldSameGroup, false},
        {"no set: another grade", noSet, normalWeapon, false},
        {"no set: a material of the type and grade", noSet, rareMaterial, true},
        {"no set: a material of another grade", noSet, eliteMaterial, false},
        {"no set: a material of another type", noSet, shieldMaterial, false},
        {"set: same group, type not compared", set, rareShieldSameGroup, true},
        {"set: another group", set, rareWeapon2, false},
        {"set: a material is never a set sub", set, rareMaterial, false},
        {"set: another grade", set, normalWeapon, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qlData::IsMergeSubCandidate(*c.rule, *rareWeapon, *c.candidate), c.takes);
    }
    // A rule value neither kind names takes nothing; more sub items than the two slots is not served.
    noSet->m_eUseSetId = static_cast<MU>(5);
    // The first case above accepted this same pair of items, so the refusal here can only come
    // from the changed set value.
    EXPECT_FALSE(qlData::IsMergeSubCandidate(*noSet, *rareWeapon, *rareWeapon2));
    // Three is the first count above the two slots. The rule is changed only after the case table
    // has run, because those cases read the same row.
    set->m_nSubEquipCount = 3;
    EXPECT_FALSE(qlData::IsMergeRuleUsable(*set));
    // The lower bound: a rule that asks for no sub items is as unusable as one that asks for
    // three.
    set->m_nSubEquipCount = 0;
    EXPECT_FALSE(qlData::IsMergeRuleUsable(*set));
}

// Four equal items would cover one main and three subs, so a shortage of items can't explain the
// false answer; the count of 3 in the rule does. The log check matters as well, because a rule
// that was never read would also give false.
TEST_F(EquipMergeTest, ARuleAboveTwoSubSlotsIsNeverMergeableAndIsLogged) {
    const auto* basic = Equip(1, ET::ET_Weapon, EG::EG_Basic, 1);
    Rule(1, ET::ET_Weapon, EG::EG_Basic, EG::EG_Basic, MU::MUST_NoUse, 3);
    QLDataManager::InitDataSetting();
    PlayerGameInfo::List<ItemEquipInfo> four;
    for (uint64_t id = 1; id <= 4; ++id) four.push_back(Owned<ItemEquipInfo>(basic, id));
    EXPECT_FALSE(UIEquip::BuildMergePossibilityIndex(four, nullptr)[1]);
    EXPECT_TRUE(Log().Contains("asks for 3 sub items"));
}

// Each entry is checked in three states: no main item, a main item with a free slot, and all slots
// filled. The one rule covers basic weapons, yet the normal weapon and the shield are open while
// there is no main, so having no rule doesn't lock an item at that stage.
TEST_F(EquipMergeTest, LocksFollowTheMainItemAndTheFilledSlots) {
    const auto* basic = Equip(1, ET::ET_Weapon, EG::EG_Basic, 1);
    const auto* normal = Equip(2, ET::ET_Weapon, EG::EG_Normal, 1);
    const auto* legend = Equip(3, ET::ET_Weapon, EG::EG_Legend, 1);
    const auto* shield = Equip(4, ET::ET_Shield, EG::EG_Basic, 2);
    const auto* basicMaterial = Material(3001, ET::ET_Weapon, EG::EG_Basic);
    const auto* shieldMaterial = Material(3002, ET::ET_Shield, EG::EG_Basic);
    Rule(1, ET::ET_Weapon, EG::EG_Basic, EG::EG_Basic, MU::MUST_NoUse, 2);
    QLDataManager::InitDataSetting();
    UIEquipMergeList* list = List();
    auto main = Owned<ItemEquipInfo>(basic, 1);
    auto sub = Owned<ItemEquipInfo>(basic, 2);
    auto other = Owned<ItemEquipInfo>(normal, 3);
    auto top = Owned<ItemEquipInfo>(legend, 4);
    auto shieldItem = Owned<ItemEquipInfo>(shield, 5);
    auto units = Owned<ItemMaterialInfo>(basicMaterial, 6, 2);
    auto shieldUnits = Owned<ItemMaterialInfo>(shieldMaterial, 7, 1);
    // The slot panel's answer: the main item and unit 1 of the weapon material are chosen.
    list->EventCheckSelectedMergeItem = [&](int order, const ItemInfo& item) {
        // Reads the list's fields at each call, so the loop below changes the answer just by
        // setting them. Item 1 counts as chosen once there is a main, and unit 1 of stack 6 once
        // all slots are filled.
        return (order == 0 && item.GetItemUID() == 1 && list->m_itemEquipInfoMainMerge) ||
               (order == 1 && item.GetItemUID() == 6 && list->m_bAllItemSelected);
    };
    list->m_listItemEquipInfo = {main, sub, other, top, shieldItem};
    list->m_listItemMaterialInfo = {units, shieldUnits};
    list->m_eSortType = MergeListShowType::MLST_ALL;
    list->SortList();

    using Entry = UIEquipMergeList::Entry;
    // An entry is an item, its unit number within the stack, and a flag that is true for
    // materials. The three bools are the lock expected in each state, in the order the loop sets
    // them up.
    struct Case {
        const char* what;
        Entry entry;
        bool noMain, withMain, allFilled;
    };
    // With all slots filled, only the chosen entries stay open. Units 0 and 1 of the same stack
    // then differ, which shows that the lock belongs to the unit and not to the stack. Material
    // units are locked without a main, and the legend item is locked in all three states.
    const Case cases[] = {
        {"the main item", {main, 0, false}, false, false, false},
        {"a sub candidate", {sub, 0, false}, false, false, true},
        {"another grade", {other, 0, false}, false, true, true},
        {"a legend item", {top, 0, false}, true, true, true},
        {"another type", {shieldItem, 0, false}, false, true, true},
        {"a fitting material unit", {units, 0, true}, true, false, true},
        {"the chosen material unit", {units, 1, true}, true, false, false},
        {"a material of another type", {shieldUnits, 0, true}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields are put back first, since the previous case left a main item set and the
        // slots marked as filled.
        list->m_itemEquipInfoMainMerge = nullptr;
        list->m_bAllItemSelected = false;
        EXPECT_EQ(list->IsLocked(c.entry), c.noMain) << "no main";
        list->m_itemEquipInfoMainMerge = main;
        EXPECT_EQ(list->IsLocked(c.entry), c.withMain) << "with a main";
        list->m_bAllItemSelected = true;
        EXPECT_EQ(list->IsLocked(c.entry), c.allFilled) << "all filled";
    }
}

TEST_F(EquipMergeTest, WithAMainSubCandidatesLeadThenMaterialUnitsThenTheRest) {
    const auto* basic = Equip(1, ET::ET_Weapon, EG::EG_Basic, 1);
    const auto* normal = Equip(2, ET::ET_Weapon, EG::EG_Normal, 1);
    Equip(6, ET::ET_Weapon, EG::EG_Rare, 1);  // so the normal one has a next grade
    const auto* sBasic = Equip(5, ET::ET_Weapon, EG::EG_Basic, 3, CD::EquipClass::EC_SClass);
    const auto* material = Material(3001, ET::ET_Weapon, EG::EG_Basic);
    const auto* shield = Equip(4, ET::ET_Shield, EG::EG_Basic, 2);
    Rule(1, ET::ET_Weapon, EG::EG_Basic, EG::EG_Basic, MU::MUST_NoUse, 2);
    Rule(2, ET::ET_Weapon, EG::EG_Normal, EG::EG_Normal, MU::MUST_NoUse, 2);
    QLDataManager::InitDataSetting();
    UIEquipMergeList* list = List();
    auto main = Owned<ItemEquipInfo>(basic, 1, 1, 1);
    auto high = Owned<ItemEquipInfo>(basic, 2, 1, 4);
    auto sclass = Owned<ItemEquipInfo>(sBasic, 3);
    auto normalItem = Owned<ItemEquipInfo>(normal, 4);
    auto shieldItem = Owned<ItemEquipInfo>(shield, 5);
    // Given out of order, so that the expected sequences can only come from the sort.
    list->m_listItemEquipInfo = {normalItem, main, shieldItem, sclass, high};
    list->m_listItemMaterialInfo = {Owned<ItemMaterialInfo>(material, 6, 3)};
    // Names item 2 alone, though item 1 comes from the same row. That puts 2 at the head of the
    // list without a main, ahead of item 4 with its higher grade.
    list->EventIsEquipMergeable = [](const ItemEquipInfo& item) { return item.GetItemUID() == 2; };
    list->m_eSortType = MergeListShowType::MLST_ALL;
    list->SortList();
    // Reads the list afresh at each call, so it serves both before and after the main is chosen.
    // It gives pairs of item id and unit number: the stack of three shows as 6 with units 0, 1 and
    // 2, and equipment has unit 0.
    auto ids = [&] {
        std::vector<std::pair<uint64_t, int>> shown;
        for (int i = 0; i < list->GetDataCount(); ++i) {
            auto e = list->EntryAt(i);
            shown.emplace_back(e.item->GetItemUID(), e.order);
        }
        return shown;
    };
    // Without a main: the index's mergeable first, then those with a next grade, grade down, class
    // down (the S-class and the shield have no next grade), type up; the material's three units last.
    using Shown = std::vector<std::pair<uint64_t, int>>;
    // Traced: 2 is mergeable; 4 and 1 have a next grade, normal before basic; 3 and 5 have none
    // and are both basic, so the S-class leads.
    EXPECT_EQ(ids(), (Shown{{2, 0}, {4, 0}, {1, 0}, {3, 0}, {5, 0}, {6, 0}, {6, 1}, {6, 2}}));
    // With the basic main: its candidates (itself included; level down), the three units, then the
    // rest of its type; the shield is filtered out.
    list->OnSelectedMainMergeEquipItem(main);
    // Choosing the main moves the list from all types to the main's type and sorts it again, with
    // no call to SortList here.
    EXPECT_EQ(list->m_eSortType, MergeListShowType::MLST_Weapon);
    EXPECT_EQ(ids(), (Shown{{2, 0}, {1, 0}, {3, 0}, {6, 0}, {6, 1}, {6, 2}, {4, 0}}));
    // The seven entries take positions 0 to 6, so 7 is the first one past the end. EntryAt answers
    // it with an entry that holds no item.
    EXPECT_FALSE(list->EntryAt(7).item);
}

TEST_F(EquipMergeTest, TheRequestCarriesSubIdsInSlotOrderAndTheLastMaterialsUnits) {
    const auto* basic = Equip(1, ET::ET_Weapon, EG::EG_Basic, 1);
    const auto* first = Material(3001, ET::ET_Weapon, EG::EG_Basic);
    const auto* second = Material(3002, ET::ET_Weapon, EG::EG_Basic);
    auto units = Owned<ItemMaterialInfo>(first, 10, 5);
    // Two units of one stack fill both slots.
    auto both = UIEquipMerge::BuildMergeRequest({units, units});
    EXPECT_TRUE(both.subIds.empty());
    // Counts the slots that hold a material, here 2, and not the 5 units in the stack. Materials
    // add nothing to subIds; only their row index and count are carried.
    EXPECT_EQ(both.materialCount, 2);
    EXPECT_EQ(both.materialIndex, 3001);
    // An item and a unit; and the last of two materials names the index.
    auto mixed = UIEquipMerge::BuildMergeRequest({Owned<ItemEquipInfo>(basic, 7), units});
    EXPECT_EQ(mixed.subIds, std::vector<uint64_t>{7});
    EXPECT_EQ(mixed.materialCount, 1);
    auto last = UIEquipMerge::BuildMergeRequest({units, Owned<ItemMaterialInfo>(second, 11, 1)});
    EXPECT_EQ(last.materialIndex, 3002);
    EXPECT_EQ(last.materialCount, 2);
}

TEST_F(EquipMergeTest, MergeAllShowsTheFirstMergeableUpToRareAndAtMostSixSubs) {
    const auto* rare = Equip(1, ET::ET_Weapon, EG::EG_Rare, 1);
    const auto* elite = Equip(2, ET::ET_Weapon, EG::EG_Elite, 1);
    const auto* basic = Equip(3, ET::ET_Shield, EG::EG_Basic, 2);
    // The elite stands first and the test below calls it mergeable, so passing it over must be due
    // to its grade.
    UIEquipMergeList::EquipList list = {Owned<ItemEquipInfo>(elite, 1), Owned<ItemEquipInfo>(rare, 2)};
    for (uint64_t id = 3; id <= 10; ++id) list.push_back(Owned<ItemEquipInfo>(basic, id));
    // The list now runs 1, 2, 3, 4, null, 5 and so on. The empty entry sits among the subs and
    // must be skipped without ending the search.
    list.insert(list.begin() + 4, nullptr);
    auto mergeable = [](const ItemEquipInfo& item) { return item.GetItemUID() != 5; };
    auto [main, subs] = UIEquipMerge::GetMergeAllItemInfo(list, mergeable);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetItemUID(), 2U);  // the elite is above rare
    std::vector<uint64_t> ids;
    for (const auto& s : subs) ids.push_back(s->GetItemUID());
    // After the main item, seven mergeable ones remain: 3, 4 and 6 to 10. The limit of six drops
    // 10. The main isn't repeated, and the subs are basic shields beside a rare weapon, so they
    // needn't match it in type or grade.
    EXPECT_EQ(ids, (std::vector<uint64_t>{3, 4, 6, 7, 8, 9}));  // 5 is not mergeable
    // With nothing at rare or below, both the main and the subs come back empty.
    auto none = UIEquipMerge::GetMergeAllItemInfo({Owned<ItemEquipInfo>(elite, 1)}, mergeable);
    EXPECT_FALSE(none.first);
    EXPECT_TRUE(none.second.empty());
}

// SortResult orders the list in place. The input is the exact reverse of the expected order, and
// the item with the highest level, 9, has the lowest grade, so it must end last: grade decides
// before type, and type before level.
TEST_F(EquipMergeTest, TheMergeAllResultRevealsGradeDownTypeUpLevelDown) {
    const auto* epicWeapon = Equip(1, ET::ET_Weapon, EG::EG_Epic, 1);
    const auto* epicShield = Equip(2, ET::ET_Shield, EG::EG_Epic, 2);
    const auto* elite2 = Equip(3, ET::ET_Weapon, EG::EG_Elite2, 1);
    std::vector<std::shared_ptr<ItemEquipInfo>> list = {
        Owned<ItemEquipInfo>(elite2, 1, 1, 9), Owned<ItemEquipInfo>(epicShield, 2),
        Owned<ItemEquipInfo>(epicWeapon, 3, 1, 1), Owned<ItemEquipInfo>(epicWeapon, 4, 1, 5)};
    UIEquipMergeSucessAllList::SortResult(list);
    std::vector<uint64_t> ids;
    for (const auto& item : list) ids.push_back(item->GetItemUID());
    EXPECT_EQ(ids, (std::vector<uint64_t>{4, 3, 2, 1}));
}

TEST_F(EquipMergeTest, AMergedRecordTakesTheOptionsOfItsNewGrade) {
    const auto* basic = Equip(1, ET::ET_Weapon, EG::EG_Basic, 1);
    // Added directly because Equip sets no option fields. The basic row keeps none, which is why
    // its Hp reads 0 before the change.
    auto* normal = Add<qlData::rtDataItemEquip>(TABLE::ItemEquip, 2, [](auto& r) {
        r.m_eItemType = CD::ItemType::IT_Equip;
        r.m_eEquipType = ET::ET_Weapon;
        r.m_eEquipGrade = EG::EG_Normal;
        r.m_nGradeGroupId = 1;
        r.m_eActiveOptionType = CD::ActiveOption::AO_AddActive;
        r.m_eAbilityType = CD::AbilityType::AT_Hp;
        r.m_nValue1 = 50;
    });
    QLDataManager::InitDataSetting();
    auto item = Owned<ItemEquipInfo>(basic, 1);
    EXPECT_EQ(item->GetAbilityInfo().Hp(), 0);
    // Changes only the index in the item's record, as item and record stay the same objects
    // through a merge. OnUpdateItem has to follow, so that grade and options are taken from row 2:
    // normal, with Hp going from 0 to 50.
    item->GetItemInfo()->m_nItemIndex = normal->Index;  // the merge reply's new "idx"
    item->OnUpdateItem();
    EXPECT_EQ(item->GetEquipGrade(), EG::EG_Normal);
    EXPECT_EQ(item->GetAbilityInfo().Hp(), 50);
}

}  // namespace
