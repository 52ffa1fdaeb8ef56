// The Equip tab's rules: the grids' show-full count, block height and refill
// threshold, the sort cycle, chips without a count, the merge-possibility
// index and the merge mark, the totals' change labels, the detail popup's
// buttons, cost check and option texts, and the tooltip's frame clamp and
// reward-icon layout.

#include <gtest/gtest.h>

#include "QLDataTestSupport.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Equip/UIEquipInfo.h"
#include "Script/Equip/UIEquipItemInfo.h"
#include "Script/Equip/UIEquipLists.h"
#include "Script/Equip/UIEquipStatus.h"
#include "Script/Equip/UIItemDescriptions.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/TamrelMath.h"
#include "platform/Engine.h"
#include "platform/UIRect.h"
#include "tests/game/SampleContentOptions.h"

namespace {

namespace CD = tamrelData::CommDefine;
using EG = CD::EquipGrade;
using ET = CD::EquipType;
using qldatatest::TABLE;

// Builds an owned item by filling a GDItemInfo by hand and joining it to its data row through
// SetData. A null row gives item index 0 and leaves the item type at its default. The id is the
// owned copy's own id, while the row's Index names the template that copies share.
template <class T>
std::shared_ptr<T> Owned(const qlData::rtDataItem* row, uint64_t id, int64_t count, int32_t level = 1) {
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

// ---- grids ----

TEST(EquipGrid, ShowFullCountAndBlockHeight) {
    // The expected counts fit whole rows plus twice offsetRow, times the columns, capped at the
    // item count. A viewport of 169 holds no whole row of 170, so only the 2 spare rows remain: 2
    // * 4 = 8. An item height of 0 gives the same 8 instead of a division by zero. With offsetRow
    // 0 there are no spare rows: 1000 / 100 = 10 rows, times 3 columns = 30.
    struct Case {
        int32_t count, columns;
        float viewport;
        int32_t itemHeight, offsetRow, shown;
    };
    // Viewport 1060 of 170-high rows: 6 rows, plus 2 spare rows, times 4 columns = 32.
    for (const Case& c :
         {Case{100, 4, 1060.9f, 170, 1, 32}, Case{10, 4, 1060, 170, 1, 10}, Case{100, 4, 169, 170, 1, 8},
          Case{100, 4, 1060, 0, 1, 8}, Case{0, 4, 1060, 170, 1, 0}, Case{100, 3, 1000, 100, 0, 30}}) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.viewport << " " << c.itemHeight);
        EXPECT_EQ(UIEquipListBase::ShowFullCount(c.count, c.columns, c.viewport, c.itemHeight, c.offsetRow), c.shown);
    }
    // Margin 165, rows of 170: one row ends at 250, two at 420; an empty grid at 165 - 85.
    EXPECT_FLOAT_EQ(UIEquipListBase::BlockHeight(-165, 4, 4, 170), 250);
    // Five items in 4 columns round up to two rows: 2 * 170 on top of the empty grid's 80 is 420.
    EXPECT_FLOAT_EQ(UIEquipListBase::BlockHeight(-165, 5, 4, 170), 420);
    EXPECT_FLOAT_EQ(UIEquipListBase::BlockHeight(-165, 0, 4, 170), 80);
}

// DragStart turns the scroll position into the first list index to show, and NeedsRefill compares
// that index with the one currently shown. The two are checked in sequence, as the second takes
// the first's result.
TEST(EquipGrid, RefillOnlyPastTheSpareRowsOrBackAtTheTop) {
    struct Case {
        const char* what;
        bool force;
        float scrollY, blockY;
        int32_t current, start;
        bool refill;
    };
    // 4 columns, 1 spare row of 170: a refill needs the start to move by 4.
    for (const Case& c : {
             // The starts fit scrollY + blockY in whole rows, less the spare row, and not below 0.
             // For "one row down", 520 - 100 = 420 is two whole rows of 170, less one is row 1, so
             // the start is 4. At 600 the sum 500 is still two whole rows, so the start stays 4
             // and nothing is refilled. The forced case refills although its start has not moved.
             Case{"forced", true, 0, 0, 0, 0, true},
             Case{"small move", false, 200, -100, 0, 0, false},
             Case{"one row down", false, 520, -100, 0, 4, true},
             Case{"less than a row later", false, 600, -100, 4, 4, false},
             Case{"back at the top", false, 0, -600, 8, 0, true},
             Case{"one row back from the third", false, 520, -100, 8, 4, true},
         }) {
        SCOPED_TRACE(c.what);
        int32_t row = 0;
        const int32_t start = UIEquipListBase::DragStart(c.scrollY, c.blockY, 1, 170, 4, row);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(UIEquipListBase::NeedsRefill(c.force, start, c.current, 4, 1), c.refill);
    }
}

// ---- the sample content ----

class EquipContentTest : public ::testing::Test {
protected:
    // The data managers are static and outlive a test, so they are emptied before loading as well
    // as afterwards. The language is set before the load, since the option test compares English
    // texts. The assertion stops the set-up before the player is touched if the content can't be
    // loaded.
    void SetUp() override {
        eng::test::TestEngineOptions options = tamrel_test::SampleContentOptions("tamrel_equip_", folder);
        engine = std::make_unique<eng::test::TestEngine>(std::move(options));
        (*engine)->device().systemLanguage = "English";
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        ASSERT_TRUE(QLDataManager::LoadLocalData()) << "build the content target first";
        player = PlayerGameInfo::Instance();
        player->Init(true);
        player->SetTitleLoaded(true);
    }
    // The engine goes first, while the data rows are still loaded, and the folder is removed last,
    // once no engine is left that could use it.
    void TearDown() override {
        engine.reset();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        std::filesystem::remove_all(folder);
    }
    // Takes the inside of the items array: JSON objects separated by commas, without the brackets.
    // Init(true) runs before each SetMyInfo, so one test can log in several times with the same
    // item ids and different counts.
    void Login(const std::string& items) {
        player->Init(true);
        player->SetMyInfo(SerializerJson::ParseJson(
            R"({"user":{"loginId":"L1","level":2},"accessToken":"t","items":[)" + items + "]}"));
    }
    static const qlData::rtDataItem* Row(int32_t index) { return FindItemRow(index); }
    // The cast is unchecked and relies on the lookup being made under IT_Equip. The cost test
    // dereferences the result at once, so the id must belong to an equip item in the latest Login.
    std::shared_ptr<ItemEquipInfo> Equip(uint64_t id) {
        return std::static_pointer_cast<ItemEquipInfo>(player->GetItemInfo(CD::ItemType::IT_Equip, id));
    }

    std::filesystem::path folder;
    std::unique_ptr<eng::test::TestEngine> engine;
    PlayerGameInfo* player = nullptr;
};

TEST_F(EquipContentTest, SortTapsCycleAndAStoredCountKindKeepsOrderAndLabel) {
    // The cycle is Grade, Type, Level and back to Grade. Count is not part of it, but a tap still
    // leads out of it, to Type, just as from Grade.
    EXPECT_EQ(UIEquipListEquip::NextSortType(EquipSortType::EST_Grade), EquipSortType::EST_Type);
    EXPECT_EQ(UIEquipListEquip::NextSortType(EquipSortType::EST_Type), EquipSortType::EST_Level);
    EXPECT_EQ(UIEquipListEquip::NextSortType(EquipSortType::EST_Level), EquipSortType::EST_Grade);
    EXPECT_EQ(UIEquipListEquip::NextSortType(EquipSortType::EST_Count), EquipSortType::EST_Type);

    // Ids 1, 2 and 3 have levels 5, 1 and 2, and the rows differ in type and grade so that each
    // sort kind gives its own order, none of them the starting one.
    PlayerGameInfo::List<ItemEquipInfo> list = {Owned<ItemEquipInfo>(Row(101001), 1, 1, 5),
                                                Owned<ItemEquipInfo>(Row(102004), 2, 1, 1),
                                                Owned<ItemEquipInfo>(Row(101004), 3, 1, 2)};
    auto ids = [&] {
        std::vector<uint64_t> out;
        for (const auto& item : list) out.push_back(item->GetItemUID());
        return out;
    };
    // The Count kind returns a null label and leaves the list alone, so a caller has to check the
    // label before showing it.
    EXPECT_EQ(UIEquipListEquip::SortList(list, EquipSortType::EST_Count), nullptr);
    EXPECT_EQ(ids(), (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_STREQ(UIEquipListEquip::SortList(list, EquipSortType::EST_Grade), "$strKey_Equip_GradeSort");
    EXPECT_EQ(ids(), (std::vector<uint64_t>{3, 2, 1}));  // two Elites, the weapon (type 1) first; then Basic
    // The list is sorted in place, so this sort starts from the grade order. Both weapons come
    // before id 2, with the Elite weapon ahead of the Basic one.
    UIEquipListEquip::SortList(list, EquipSortType::EST_Type);
    EXPECT_EQ(ids(), (std::vector<uint64_t>{3, 1, 2}));
    // Levels run from high to low: 5, 2, 1 gives the ids 1, 3, 2.
    UIEquipListEquip::SortList(list, EquipSortType::EST_Level);
    EXPECT_EQ(ids(), (std::vector<uint64_t>{1, 3, 2}));
}

TEST_F(EquipContentTest, AChipWithNoCountIsHiddenButKeepsItsListPosition) {
    // The middle chip has count 0, so leaving it out shows up as a gap between two visible ones.
    PlayerGameInfo::List<ItemChipInfo> chips = {Owned<ItemChipInfo>(Row(2001), 1, 5),
                                                Owned<ItemChipInfo>(Row(2002), 2, 0),
                                                Owned<ItemChipInfo>(Row(2003), 3, 2)};
    eng::SceneObject* o = (*engine)->CreateObject("Chips");
    auto* grid = o->AddComponent<UIEquipLIstChip>();
    grid->m_Grid = eng::UIRect::Of((*engine)->CreateObject("Grid", o->transform()));
    // The grid gets its slots from this function, which creates each one under the parent it is
    // handed. It has to be set before UpdateDragList asks for slots.
    grid->m_slotTemplate = [](eng::SceneObject& parent) {
        return parent.engine().CreateObject("Slot", parent.transform())->AddComponent<UIEquipListItem>();
    };
    // The grid is given the list's address, so the list must stay alive for as long as the grid
    // reads it.
    grid->m_listItemChipInfo = &chips;
    EXPECT_EQ(grid->GetDataCount(), 2);
    // Eight slots are more than the list has chips, so the slot limit never shortens the results
    // below.
    grid->m_nShowFullCount = 8;
    // UpdateDragList advances slot once for each chip it places, so afterwards slot is the number
    // of filled slots and only those are read back. Slots beyond it may still hold chips from an
    // earlier call.
    auto shownIds = [&](int32_t start) {
        int32_t slot = 0;
        float x = 0, y = 0;
        grid->UpdateDragList(slot, start, x, y);
        std::vector<uint64_t> ids;
        for (int32_t i = 0; i < slot; ++i) ids.push_back(grid->GetUIItem(i)->m_ItemInfo->GetItemUID());
        return ids;
    };
    EXPECT_EQ(shownIds(0), (std::vector<uint64_t>{1, 3}));
    // A start of 1 is the empty chip's own position: the walk goes on from it.
    EXPECT_EQ(shownIds(1), (std::vector<uint64_t>{3}));
    // Start values are positions in the full list, not among the visible chips. Position 3 is past
    // the end of three entries, so nothing is placed.
    EXPECT_EQ(shownIds(3), (std::vector<uint64_t>{}));
}

TEST_F(EquipContentTest, TheCostCheckTakesOneLevelAtLeastAndPricesShowTheMergedCount) {
    // Level 1 of the common class costs 100 gold (idx 4) and 1 weapon chip.
    struct Case {
        // An empty toast means that the level-up is allowed; otherwise the text is the key of the
        // message to show.
        const char* what;
        int64_t gold, chips;
        int32_t level;
        const char* toast;
    };
    // The last case owns far more gold and chips than needed, so only the level can be the reason
    // for its refusal.
    for (const Case& c :
         {Case{"exactly enough", 100, 1, 1, ""},
          Case{"one gold short", 99, 1, 1, "$strKey_Equip_Item_Info_Not_Enough_Level_Up_Item"},
          Case{"no chip", 100, 0, 1, "$strKey_Equip_Item_Info_Not_Enough_Level_Up_Item"},
          Case{"at the grade's most", 100000, 100, 5, "$strKey_Equip_Item_Info_Equip_Arready_Max_Level"}}) {
        SCOPED_TRACE(c.what);
        // The "no chip" case still lists the chip, with a count of 0, so the check has to read the
        // count and not just find the item.
        Login(R"({"id":1,"idx":4,"itemType":3,"count":)" + std::to_string(c.gold) +
              R"(},{"id":2,"idx":2001,"itemType":5,"count":)" + std::to_string(c.chips) +
              R"(},{"id":3,"idx":101001,"itemType":6,"count":1,"level":)" + std::to_string(c.level) + "}");
        EXPECT_EQ(UIEquipItemInfo::CheckEquipLevelUpAble(*Equip(3), *player), c.toast);
    }
    // Free and paid rubies count together for a ruby price; gold for every other currency.
    Login(R"({"id":1,"idx":1,"itemType":3,"count":50},{"id":2,"idx":2,"itemType":3,"count":7},
             {"id":3,"idx":3,"itemType":3,"count":100},{"id":4,"idx":4,"itemType":3,"count":5})");
    using CT = CD::CurrencyType;
    // 50 + 7 = 57, whichever of the two ruby kinds the price names.
    EXPECT_EQ(UIEquipItemInfo::OwnedCurrencyFor(CT::CT_RubyFree, *player), 57);
    EXPECT_EQ(UIEquipItemInfo::OwnedCurrencyFor(CT::CT_Ruby, *player), 57);
    // Gold is also the sum of two items, idx 3 and idx 4: 100 + 5 = 105. Mithril has no case of
    // its own and gets the same total.
    EXPECT_EQ(UIEquipItemInfo::OwnedCurrencyFor(CT::CT_Gold, *player), 105);
    EXPECT_EQ(UIEquipItemInfo::OwnedCurrencyFor(CT::CT_Mithril, *player), 105);
}

TEST_F(EquipContentTest, OptionTextsFollowTheirKind) {
    // The cast gives null for a row that is not an equip row, and the text function answers null
    // with "-".
    auto equip = [](int32_t index) { return dynamic_cast<const qlData::rtDataItemEquip*>(FindItemRow(index)); };
    struct Case {
        int32_t index;
        const char* text;
    };
    // The first case shows the scale of stored rates: 5000 reads as 5%, so 1000 is one percent.
    for (const Case& c : {Case{101003, "Attack +5%"},  // an added option: per(5000)
                          Case{101001, "-"},           // no option
                          Case{104007, "Heals 5% HP per skill level-up"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(UIEquipInfo::GetEquipActiveOptionDescription(equip(c.index)), c.text);
    }
    EXPECT_EQ(UIEquipInfo::GetEquipActiveOptionDescription(nullptr), "-");
}

// ---- merge index (rows built in code) ----

class EquipMergeIndexTest : public qldatatest::QLDataFixture {
protected:
    // Adds one equip template. The group is what a MUST_Use rule compares, so templates of equal
    // type and grade but different groups are no partners under such a rule.
    const qlData::rtDataItemEquip* Equip(int32_t index, ET type, EG grade, int32_t group) {
        return Add<qlData::rtDataItemEquip>(TABLE::ItemEquip, index, [&](auto& r) {
            r.m_eItemType = CD::ItemType::IT_Equip;
            r.m_eEquipType = type;
            r.m_eEquipGrade = grade;
            r.m_nGradeGroupId = group;
        });
    }
    // A rule is found by the type and grade of the item to be merged. The sub grade is the grade
    // its candidates must have, and count is how many are needed. Each rule names material 3001,
    // the one index the tests' counter knows.
    void Rule(int32_t index, ET type, EG grade, EG sub, CD::MergeUseSetIdType set, int32_t count) {
        Add<qlData::rtDataEquipMerge>(TABLE::EquipMerge, index, [&](auto& r) {
            r.m_eEquipType = type;
            r.m_eEquipGrade = grade;
            r.m_eSubEquipGrade = sub;
            r.m_eUseSetId = set;
            r.m_nSubEquipCount = count;
            r.m_IndexItemMaterial = 3001;
        });
    }
};

TEST_F(EquipMergeIndexTest, TheFirstCopyDecidesAndEachRuleCountsItsCandidates) {
    using MU = CD::MergeUseSetIdType;
    const auto* basic = Equip(1, ET::ET_Weapon, EG::EG_Basic, 1);
    const auto* elite = Equip(2, ET::ET_Weapon, EG::EG_Elite, 1);
    const auto* eliteOther = Equip(3, ET::ET_Weapon, EG::EG_Elite, 2);
    const auto* shield = Equip(4, ET::ET_Shield, EG::EG_Basic, 3);
    const auto* legend = Equip(5, ET::ET_Shield, EG::EG_Legend, 3);
    Rule(1, ET::ET_Weapon, EG::EG_Basic, EG::EG_Basic, MU::MUST_NoUse, 2);
    Rule(2, ET::ET_Weapon, EG::EG_Elite, EG::EG_Elite, MU::MUST_Use, 1);
    Rule(3, ET::ET_Shield, EG::EG_Basic, EG::EG_Basic, MU::MUST_NoUse, 0);
    Rule(4, ET::ET_Shield, EG::EG_Legend, EG::EG_Basic, MU::MUST_NoUse, 1);
    // Runs after the last row has been added and before the first index is built, so that whatever
    // it prepares covers all the rows.
    QLDataManager::InitDataSetting();

    int64_t materials = 0;
    // Captures materials by reference, so changing that variable alters what the next index build
    // sees. Other item indexes count as 0.
    auto count = [&](int32_t index) { return index == 3001 ? materials : 0; };
    using List = PlayerGameInfo::List<ItemEquipInfo>;
    // One other basic weapon and one material make a sub count of 2.
    List two = {Owned<ItemEquipInfo>(basic, 1, 1), Owned<ItemEquipInfo>(basic, 2, 1)};
    // The index is keyed by template index, not by the copy's id. The item itself is no candidate,
    // so without material there is 1 of the 2 needed.
    EXPECT_FALSE(UIEquip::BuildMergePossibilityIndex(two, count)[1]);
    materials = 1;
    EXPECT_TRUE(UIEquip::BuildMergePossibilityIndex(two, count)[1]);
    // The set rule needs the same grade group, and no material counts for it.
    materials = 5;
    // Same type and grade but groups 1 and 2, so neither elite has a partner, and the 5 materials
    // make no difference.
    List elites = {Owned<ItemEquipInfo>(elite, 1, 1), Owned<ItemEquipInfo>(eliteOther, 2, 1)};
    auto index = UIEquip::BuildMergePossibilityIndex(elites, count);
    EXPECT_FALSE(index[2]);
    EXPECT_FALSE(index[3]);
    // An equipped copy counts like any other candidate.
    auto worn = Owned<ItemEquipInfo>(elite, 3, 1);
    // The flag is set on the record inside the item, before the index is built. This copy shares
    // template 2 with the first elite, so the two are partners.
    worn->GetItemInfo()->m_bEquiped = true;
    elites.push_back(worn);
    index = UIEquip::BuildMergePossibilityIndex(elites, count);
    EXPECT_TRUE(index[2]);
    EXPECT_FALSE(index[3]);  // the other group's elite finds no partner of its own group
    // A sub count of 0 never merges, whatever is owned.
    List shields = {Owned<ItemEquipInfo>(shield, 1, 1), Owned<ItemEquipInfo>(shield, 2, 1)};
    // There is a second Basic shield and there are 5 materials, so only the rule's count of 0 can
    // be what blocks the merge.
    EXPECT_FALSE(UIEquip::BuildMergePossibilityIndex(shields, count)[4]);

    // Only Legend items mergeable: the mark (up to Epic3) stays off; a lower grade turns it on.
    List legends = {Owned<ItemEquipInfo>(legend, 1, 1), Owned<ItemEquipInfo>(shield, 2, 1)};
    // The Legend shield's rule takes one Basic shield, which the list has. The Basic shield itself
    // stays unmergeable because of its count of 0, so the Legend is the one mergeable entry.
    index = UIEquip::BuildMergePossibilityIndex(legends, count);
    EXPECT_TRUE(index[5]);
    // The grade passed in is an inclusive upper limit: the same index gives false up to Epic3 and
    // true up to Legend.
    EXPECT_FALSE(UIEquip::ExistMergeable(legends, index, EG::EG_Epic3));
    EXPECT_TRUE(UIEquip::ExistMergeable(legends, index, EG::EG_Legend));
    index = UIEquip::BuildMergePossibilityIndex(two, count);
    EXPECT_TRUE(UIEquip::ExistMergeable(two, index, EG::EG_Epic3));
}

TEST_F(EquipMergeIndexTest, EveryCopyOfATemplateSharesTheFirstCopysAnswer) {
    using MU = CD::MergeUseSetIdType;
    const auto* elite = Equip(2, ET::ET_Weapon, EG::EG_Elite, 1);
    Rule(2, ET::ET_Weapon, EG::EG_Elite, EG::EG_Elite, MU::MUST_Use, 1);
    // This type and grade get no rule, so the template tests what the index holds when the lookup
    // finds nothing.
    const auto* rowless = Equip(7, ET::ET_Booster, EG::EG_Rare, 9);
    QLDataManager::InitDataSetting();
    // The first copy finds the second as its partner; the answer is kept for the template.
    PlayerGameInfo::List<ItemEquipInfo> list = {Owned<ItemEquipInfo>(elite, 1, 1), Owned<ItemEquipInfo>(elite, 2, 1),
                                                Owned<ItemEquipInfo>(rowless, 3, 1)};
    // The material counter is passed empty. That works here because the set rule counts no
    // material and the other template has no rule, so no count is needed.
    const auto index = UIEquip::BuildMergePossibilityIndex(list, {});
    // Three copies of two templates give two entries. The template without a rule is stored as
    // false and not left out, which is why at() finds it below.
    EXPECT_EQ(index.size(), 2u);
    EXPECT_TRUE(index.at(2));
    EXPECT_FALSE(index.at(7));  // no rule row
}

// ---- labels and tables ----

TEST(EquipStatus, ChangeLabelsSayTheDifferenceInItsColour) {
    // The plus sign is added for a gain, while a loss brings its own minus sign. No difference
    // gives an empty text, so the label disappears instead of showing "(+0)".
    EXPECT_EQ(UIEquipStatus::ChangeText(5), "(+5)");
    EXPECT_STREQ(UIEquipStatus::ChangeColor(5), "0091ff");
    EXPECT_EQ(UIEquipStatus::ChangeText(-5), "(-5)");
    EXPECT_STREQ(UIEquipStatus::ChangeColor(-5), "ff373a");
    EXPECT_EQ(UIEquipStatus::ChangeText(0), "");
}

TEST(EquipItemInfo, ButtonTable) {
    using B = UIEquipItemInfo::Buttons;
    // In the rows below, max swaps equip and unequip for their max versions and hides level-up.
    // Level-down shows above level 1, or at level 1 when rule is true, as the first two rows show.
    // With neither equip nor unequip at the maximum, no button is left.
    struct Case {
        int32_t level;
        bool max, equip, unequip, rule;
        B shown;
    };
    //                         levelDown equip  unequip equipMax unequipMax levelUp
    for (const Case& c : {Case{1, false, true, false, false, B{false, true, false, false, false, true}},
                          Case{1, false, true, false, true, B{true, true, false, false, false, true}},
                          Case{3, false, false, true, false, B{true, false, true, false, false, true}},
                          Case{5, true, true, false, false, B{true, false, false, true, false, false}},
                          Case{5, true, false, true, true, B{true, false, false, false, true, false}},
                          Case{1, true, false, false, false, B{false, false, false, false, false, false}}}) {
        SCOPED_TRACE(testing::Message() << c.level << c.max << c.equip << c.unequip << c.rule);
        EXPECT_EQ(UIEquipItemInfo::ButtonsFor(c.level, c.max, c.equip, c.unequip, c.rule), c.shown);
    }
}

TEST(ItemDescription, TheFrameStaysInsideMovingAtMost85) {
    // The shift is the overhang past the half width, turned inward and capped at 85. At x 200 the
    // right edge is 200 + 200 = 400, which is 40 too far, so the shift is -40. At 300 the overhang
    // is 140 and is cut to 85, so part of the frame stays outside. At 160 the edge is exactly 360
    // and nothing moves.
    struct Case {
        float x, width, shift;
    };
    // Half width 360.
    for (const Case& c : {Case{300, 400, -85}, Case{200, 400, -40}, Case{0, 400, 0}, Case{-200, 400, 40},
                          Case{-340, 400, 85}, Case{160, 400, 0}}) {
        SCOPED_TRACE(c.x);
        EXPECT_FLOAT_EQ(UIDescription::FrameShift(c.x, c.width, 360), c.shift);
    }
    // Reward icons: 30 + 100 per icon, centred 100 apart.
    const std::vector<std::vector<float>> at = {{0}, {-50, 50}, {-100, 0, 100}, {-150, -50, 50, 150}};
    // Positions are symmetric around 0: icon i of n sits at (i - (n - 1) / 2) * 100. For n = 4 the
    // first is at -1.5 * 100 = -150, and the frame is 30 + 400 = 430 wide.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FLOAT_EQ(UIItemIconDescription::FrameWidth(n), 30.0f + 100.0f * static_cast<float>(n));
        for (int i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(TamrelMath::GetPosForCenterSort(n, i, UIItemIconDescription::kIconGap),
                            at[static_cast<size_t>(n - 1)][static_cast<size_t>(i)]);
    }
}

}  // namespace
