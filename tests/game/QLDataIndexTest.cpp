// The data index over small stores built in code: the load-time indexes, the
// cached lookups and the equipment rules; and the index over the sample content.

#include <filesystem>

#include "QLDataTestSupport.h"
#include "Script/Common/GlobalFunction.h"

namespace {

using namespace qldatatest;
using namespace qlData;
using CommDefine::EquipClass;
using CommDefine::EquipGrade;
using CommDefine::EquipType;

// Checks the data index against small tables filled row by row, then once against the sample
// content. A test adds rows first and then either calls InitDataSetting, which builds the
// load-time indexes from them, or goes straight to a lookup that groups its table on first use.
// Results are compared mainly by row Index, so a test can tell which of several matching rows was
// chosen. The equipment tests share one set of rows built in their fixture, with expected values
// worked out from those numbers. The index is static state, so it is cleared around the tests and
// rows do not carry over from one to the next.
class QLDataIndexTest : public QLDataFixture {};

// Passing 0 asks for the start of the walk, and a real Index asks for the row after it. The normal
// table walks through every row of a level before crossing to the next, while the special table
// holds one row per level.
TEST_F(QLDataIndexTest, UpgradeWalksCrossLevelsAndTheFirstSpecialRowOfALevelWins) {
    // The init-capture copies the structured binding into an ordinary variable, because a C++17
    // lambda cannot capture a binding by name.
    for (auto [index, level] : {std::pair{1, 1}, {2, 1}, {3, 2}})
        Add<rtDataUpgradeNormal>(TABLE::UpgradeNormal, index, [level = level](auto& r) { r.m_nLevel = level; });
    for (auto [index, level] : {std::pair{101, 1}, {102, 1}, {103, 2}})
        Add<rtDataUpgradeSpecial>(TABLE::UpgradeSpecial, index, [level = level](auto& r) { r.m_nLevel = level; });
    // Has to follow the Add calls: the indexes are filled from the rows present at this moment.
    QLDataManager::InitDataSetting();

    // Turns a null result into -1, so that the end of a walk compares as a plain number and a
    // failure prints the Index that came back.
    auto normal = [](int32_t idx) {
        const auto* row = QLDataManager::GetDataUpgradeNoramlNext(idx);
        return row ? row->Index : -1;
    };
    auto special = [](int32_t idx) {
        const auto* row = QLDataManager::GetDataUpgradeSpecialNext(idx);
        return row ? row->Index : -1;
    };
    EXPECT_EQ(QLDataManager::m_dicUpgradeNormalList.Find(1)->size(), 2u);
    EXPECT_EQ(normal(0), 1);
    EXPECT_EQ(normal(1), 2);
    // Row 2 is the last of level 1, so the walk crosses to row 3, the first of level 2.
    EXPECT_EQ(normal(2), 3);
    EXPECT_EQ(normal(3), -1);
    // An Index that is in no row ends the walk like the last row does; it does not restart at the
    // first.
    EXPECT_EQ(normal(77), -1);
    EXPECT_EQ(special(0), 101);
    // 102 shares level 1 with 101 and came second, so it is skipped and the next step is 103 on
    // level 2.
    EXPECT_EQ(special(101), 103);
    // 102 has a row in the table but no place in the walk, so nothing follows it, although level 2
    // exists.
    EXPECT_EQ(special(102), -1);
    EXPECT_EQ(special(103), -1);
}

TEST_F(QLDataIndexTest, EmptyTablesGiveEmptyIndexesAndTheLowestAccountLevel) {
    // A single row of level 0 shows that the maximum account level has a floor of 1: it is not
    // simply the highest level found.
    Add<rtDataAccountLevel>(TABLE::AccountLevel, 1, [](auto& r) { r.m_nLevel = 0; });
    QLDataManager::InitDataSetting();
    EXPECT_EQ(QLDataManager::GetDataUpgradeNoramlNext(0), nullptr);
    EXPECT_EQ(QLDataManager::GetDataUpgradeSpecialNext(0), nullptr);
    EXPECT_EQ(QLDataManager::m_nUserMaxAccountLevel, 1);
    EXPECT_EQ(QLDataManager::GetGameBonusZone(CommDefine::BonusZoneGroupType::BZGT_Gold), nullptr);
    EXPECT_EQ(QLDataManager::GetDataTrialsMainStages(0), nullptr);
    EXPECT_EQ(QLDataManager::GetDataStageSkillGroup(1), nullptr);
    // This lookup reports a missing key with an empty list, whereas the group lookups above it
    // return null. Callers must test each in its own way.
    EXPECT_TRUE(QLDataManager::GetDataSetItemSkillList(1).empty());
    EXPECT_EQ(QLDataManager::GetDataItemCurrency(CommDefine::CurrencyType::CT_Gold), nullptr);
}

TEST_F(QLDataIndexTest, DailyBonusAccountLevelAndBonusZoneIndexes) {
    using CommDefine::DailyBonusRewardType;
    int32_t index = 1;
    // The rows get Index 1 to 5 in this order. Type 1 goes to the day list (rows 1 and 5), type 2
    // to the accrue list (row 2), and types 0 and 3 to neither.
    for (int type : {1, 2, 0, 3, 1})
        Add<rtDataDailyBonus>(TABLE::DailyBonus, index++,
                              [&](auto& r) { r.m_eDailyBonusRewardType = static_cast<DailyBonusRewardType>(type); });
    for (int level : {3, 7, 5})
        Add<rtDataAccountLevel>(TABLE::AccountLevel, level, [&](auto& r) { r.m_nLevel = level; });
    using CommDefine::BonusZoneGroupType;
    for (auto [idx, type] : {std::pair{1, BonusZoneGroupType::BZGT_Gold},
                             {2, BonusZoneGroupType::BZGT_Item},
                             {3, BonusZoneGroupType::BZGT_Gold}})
        Add<rtDataBonusZone>(TABLE::BonusZone, idx, [type = type](auto& r) { r.m_eGroupType = type; });
    QLDataManager::InitDataSetting();

    // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it
    // is too short.
    ASSERT_EQ(QLDataManager::m_listDailyBonusDayReward.size(), 2u);
    EXPECT_EQ(QLDataManager::m_listDailyBonusDayReward[1]->Index, 5);
    ASSERT_EQ(QLDataManager::m_listDailyBonusAccrueReward.size(), 1u);
    EXPECT_EQ(QLDataManager::m_listDailyBonusAccrueReward[0]->Index, 2);
    EXPECT_EQ(QLDataManager::m_nUserMaxAccountLevel, 7);
    const auto* gold = QLDataManager::GetGameBonusZone(BonusZoneGroupType::BZGT_Gold);
    ASSERT_NE(gold, nullptr);
    ASSERT_EQ(gold->size(), 2u);
    EXPECT_EQ((*gold)[1]->Index, 3);
    // Zones exist for Gold and Item only; a type without rows gives null, not an empty group.
    EXPECT_EQ(QLDataManager::GetGameBonusZone(BonusZoneGroupType::BZGT_HP), nullptr);
}

// No InitDataSetting here: the first lookup of a group scans the table and stores the result, and
// an empty result is stored too. The test proves it by removing the tables and asking again.
TEST_F(QLDataIndexTest, SkillAndBulletGroupsAreCachedOnFirstUseEmptyOnesToo) {
    // Group 1 is given in the level order 3, 1, 2, so the sorted order checked below cannot come
    // from the table order.
    for (auto [idx, group, level] : {std::tuple{1, 1, 3}, {2, 1, 1}, {3, 2, 1}, {4, 1, 2}})
        Add<rtDataSkillPlayer>(TABLE::SkillPlayer, 50000 + idx, [group = group, level = level](auto& r) {
            r.m_nGroupId = group;
            r.m_nLevel = level;
        });
    for (auto [idx, group, level] : {std::tuple{1, 7, 1}, {2, 7, 2}, {3, 8, 1}})
        Add<rtDataBulletPlayer>(TABLE::BulletPlayer, 10000 + idx, [group = group, level = level](auto& r) {
            r.m_nGroup = group;
            r.m_nLevel = level;
        });

    ASSERT_NE(QLDataManager::GetDataSkillPlayerLevel(1, 2), nullptr);
    // Group 1, level 2 is the fourth tuple, hence 50000 + 4.
    EXPECT_EQ(QLDataManager::GetDataSkillPlayerLevel(1, 2)->Index, 50004);
    std::vector<int32_t> levels;
    for (const auto* row : QLDataManager::m_dicSkillPlayerDataByLevelSort.at(1)) levels.push_back(row->m_nLevel);
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(QLDataManager::GetDataSkillPlayerLevel(9, 1), nullptr);
    // at() throws when the key is missing, so this shows that the failed lookup of group 9 left an
    // empty entry behind and not merely that it found nothing.
    EXPECT_TRUE(QLDataManager::m_dicSkillPlayerDataByLevelSort.at(9).empty());
    EXPECT_EQ(QLDataManager::GetDataBulletPlayer(7, 2)->Index, 10002);
    // A known group without the level asked for gives null, the same answer as the unknown group
    // 9.
    EXPECT_EQ(QLDataManager::GetDataBulletPlayer(7, 5), nullptr);
    EXPECT_EQ(QLDataManager::GetDataBulletPlayer(9, 1), nullptr);
    EXPECT_TRUE(QLDataManager::m_dicBulletPlayerInfo.at(9).empty());

    // Later lookups answer from the caches without the tables.
    QLDataManager::GetMethod()->RemoveTable(TABLE::SkillPlayer);
    // From here on a lookup can succeed only from what the calls above stored.
    QLDataManager::GetMethod()->RemoveTable(TABLE::BulletPlayer);
    EXPECT_EQ(QLDataManager::GetDataSkillPlayerLevel(1, 3)->Index, 50001);
    EXPECT_EQ(QLDataManager::GetDataSkillPlayerLevel(9, 1), nullptr);
    EXPECT_EQ(QLDataManager::GetDataBulletPlayer(7, 1)->Index, 10001);
    // Row 50003 belongs to group 2, but its group was not cached before the table went away, so
    // the lookup finds nothing.
    EXPECT_EQ(QLDataManager::GetDataSkillPlayerLevel(2, 1), nullptr) << "group 2 was never looked up";
}

// These groupings are also built by the lookups themselves, so the rows are added and queried
// without InitDataSetting.
TEST_F(QLDataIndexTest, TableGroupingsSetSkillsAndCurrencies) {
    auto* stage = Add<rtDataStage>(TABLE::ModeStage, 101);
    auto* linked = Add<rtDataTrialsMainStage>(TABLE::TrialsMainStage, 1);
    // The grouping key is the Index of the linked stage, here 101. Row 2 below gets no link and is
    // filed under key 0.
    linked->linkStage.AppendLinkData(0, stage);
    Add<rtDataTrialsMainStage>(TABLE::TrialsMainStage, 2);
    for (auto [idx, group] : {std::pair{1, 4}, {2, 5}, {3, 4}})
        Add<rtDataStageSkillGroup>(TABLE::StageSkillGroup, idx, [group = group](auto& r) { r.m_nGroupId = group; });
    for (auto [idx, set] : {std::pair{1, 1}, {2, 2}, {3, 1}})
        Add<rtDataSetItemSkill>(TABLE::SetItemSkill, idx, [set = set](auto& r) { r.m_nSetId = set; });
    using CommDefine::CurrencyType;
    for (auto [idx, type] :
         {std::pair{1, CurrencyType::CT_Ruby}, {2, CurrencyType::CT_Gold}, {3, CurrencyType::CT_Gold}})
        Add<rtDataItemCurrency>(TABLE::ItemCurrency, idx, [type = type](auto& r) { r.m_eCurrencyType = type; });

    ASSERT_NE(QLDataManager::GetDataTrialsMainStages(101), nullptr);
    EXPECT_EQ(QLDataManager::GetDataTrialsMainStages(101)->front()->Index, 1);
    ASSERT_NE(QLDataManager::GetDataTrialsMainStages(0), nullptr) << "a difficulty without a stage";
    EXPECT_EQ(QLDataManager::GetDataTrialsMainStages(0)->front()->Index, 2);
    EXPECT_EQ(QLDataManager::GetDataStageSkillGroup(4)->size(), 2u);
    EXPECT_EQ(QLDataManager::GetDataStageSkillGroup(6), nullptr);
    // Rows 2 and 3 are both Gold; the first one answers for the currency.
    EXPECT_EQ(QLDataManager::GetDataItemCurrency(CurrencyType::CT_Gold)->Index, 2);

    // Kept while set 2 is looked up. If the lookup refilled one shared list, this would end up
    // with the single row of set 2 instead of rows 1 and 3.
    const auto& held = QLDataManager::GetDataSetItemSkillList(1);
    EXPECT_EQ(held.size(), 2u);
    EXPECT_EQ(QLDataManager::GetDataSetItemSkillList(2).size(), 1u);
    ASSERT_EQ(held.size(), 2u) << "a list kept across calls keeps its rows";
    EXPECT_EQ(held[0]->Index, 1);
    EXPECT_EQ(held[1]->Index, 3);
}

// Rows 60002 and 60003 share group 3 and level 2. The call that builds the cache and the calls
// that read it must agree on 60002, so the lookup is repeated three times.
TEST_F(QLDataIndexTest, ASkillLevelGivenTwiceAnswersItsFirstRowOnEveryCall) {
    for (auto [idx, level] : {std::pair{1, 1}, {2, 2}, {3, 2}})
        Add<rtDataSkillPlayer>(TABLE::SkillPlayer, 60000 + idx, [level = level](auto& r) {
            r.m_nGroupId = 3;
            r.m_nLevel = level;
        });
    for (int call = 0; call < 3; ++call) {
        const auto* row = QLDataManager::GetDataSkillPlayerLevel(3, 2);  // the first call builds the cache
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Index, 60002) << "call " << call;
    }
}

// ---- equipment rules ----

struct FakeEquip : IItemEquipInfo {
    // Not owned, and must not be null: the index, type and grade getters read through it.
    const rtDataItemEquip* row = nullptr;
    // Kept apart from the row, so one template row can be tested at several levels.
    int32_t level = 1;
    FakeEquip(const rtDataItemEquip* r, int32_t l) : row(r), level(l) {}
    int32_t GetItemIndex() const override { return row->Index; }
    int32_t GetItemLevel() const override { return level; }
    EquipType GetEquipType() const override { return row->m_eEquipType; }
    EquipGrade GetEquipGrade() const override { return row->m_eEquipGrade; }
    const rtDataItemEquip* GetDataItemEquip() const override { return row; }
};

// Row indexes, which are also the keys of the refund maps.
constexpr int32_t kGold = 4;
constexpr int32_t kMaterial = 3001;
constexpr int32_t kWeaponChip = 2001;

// One weapon line in grade group 1 with a gap after Rare, a shield in group 2 and an SClass weapon
// in group 3. The cost, gain, merge and downgrade rows leave some grades out on purpose of the
// missing-key checks.
class QLEquipRuleTest : public QLDataFixture {
protected:
    void SetUp() override {
        // Creates the empty store, so it must run before the first Add.
        QLDataFixture::SetUp();
        gold = Add<rtDataItemCurrency>(TABLE::ItemCurrency, kGold);
        material = Add<rtDataItemMaterial>(TABLE::ItemMaterial, kMaterial);
        Add<rtDataItemChip>(TABLE::ItemChip, kWeaponChip, [](auto& r) { r.m_eEquipType = EquipType::ET_Weapon; });
        // A second weapon chip, so that the choice of 2001 shows that the first in the table wins.
        Add<rtDataItemChip>(TABLE::ItemChip, 2009, [](auto& r) { r.m_eEquipType = EquipType::ET_Weapon; });

        basic = Equip(101, EquipType::ET_Weapon, EquipGrade::EG_Basic, 1, 120, 0);
        normal = Equip(102, EquipType::ET_Weapon, EquipGrade::EG_Normal, 1, 150, 0);
        rare = Equip(103, EquipType::ET_Weapon, EquipGrade::EG_Rare, 1, 0, 0);
        elite1 = Equip(105, EquipType::ET_Weapon, EquipGrade::EG_Elite1, 1, 0, 0);
        legend = Equip(111, EquipType::ET_Weapon, EquipGrade::EG_Legend, 1, 0, 0);
        // The row above Legend exists, so a null next grade for Legend comes from the top-grade
        // limit and not from a missing row.
        Equip(112, EquipType::ET_Weapon, EquipGrade::EG_Max, 1, 0, 0);
        shieldNormal = Equip(202, EquipType::ET_Shield, EquipGrade::EG_Normal, 2, 0, 80);
        sclass = Equip(301, EquipType::ET_Weapon, EquipGrade::EG_Basic, 3, 10, 0, EquipClass::EC_SClass);

        // Common: levels 1 and 2 of Basic, 3 of Normal (paid in material); one SClass row.
        Cost(1, EquipClass::EC_Common, EquipGrade::EG_Basic, 1, gold, 100, 1);
        Cost(2, EquipClass::EC_Common, EquipGrade::EG_Basic, 2, gold, 200, 2);
        // Cost rows give the maximum level as well: the highest level listed for a class and
        // grade, so 2 for a Common Basic item and 3 for a Common Normal one.
        Cost(3, EquipClass::EC_Common, EquipGrade::EG_Normal, 3, material, 300, 0);
        Cost(4, EquipClass::EC_SClass, EquipGrade::EG_Basic, 1, gold, 999, 9);

        LevelUp(1, EquipType::ET_Weapon, EquipGrade::EG_Basic, 15);
        // Repeats the weapon and Basic key with another value. The first row, 15, must win; the
        // second Merge row below serves the same purpose.
        LevelUp(2, EquipType::ET_Weapon, EquipGrade::EG_Basic, 99);
        Merge(1, EquipType::ET_Weapon, EquipGrade::EG_Basic, 2);
        Merge(2, EquipType::ET_Weapon, EquipGrade::EG_Basic, 7);
        DownGrade(1, EquipType::ET_Weapon, EquipGrade::EG_Normal, EquipGrade::EG_Basic, 2);
        // A rule whose limit grade is EG_None: the rule can be found, yet it yields no refund.
        DownGrade(2, EquipType::ET_Weapon, EquipGrade::EG_Basic, EquipGrade::EG_None, 1);
        DownGrade(3, EquipType::ET_Shield, EquipGrade::EG_Normal, EquipGrade::EG_Basic, 4);
        QLDataManager::InitDataSetting();
    }

    const rtDataItemEquip* Equip(int32_t idx, EquipType type, EquipGrade grade, int32_t group, int32_t atk, int32_t hp,
                                 EquipClass cls = EquipClass::EC_Common) {
        // Capturing by reference is fine because Add calls the function before it returns.
        return Add<rtDataItemEquip>(TABLE::ItemEquip, idx, [&](auto& r) {
            r.m_eEquipType = type;
            r.m_eEquipGrade = grade;
            r.m_eEquipClass = cls;
            r.m_nGradeGroupId = group;
            r.m_nAtk = atk;
            r.m_nHp = hp;
        });
    }
    void Cost(int32_t idx, EquipClass cls, EquipGrade grade, int32_t level, const rtDataItem* pay, int32_t count,
              int32_t chips) {
        auto* row = Add<rtDataEquipLevelUpCost>(TABLE::EquipLevelUpCost, idx, [&](auto& r) {
            r.m_eClass = cls;
            r.m_eGrade = grade;
            r.m_nLevel = level;
            r.m_nPayItemCount_1 = count;
            r.m_nPayChipItemCount = chips;
        });
        // The link is appended to the row after Add has returned it; the refund tests read the pay
        // item's Index as the key.
        row->linkPayItem1.AppendLinkData(0, pay);
    }
    void LevelUp(int32_t idx, EquipType type, EquipGrade grade, int32_t increase) {
        Add<rtDataEquipLevelUp>(TABLE::EquipLevelUp, idx, [&](auto& r) {
            r.m_eEquipType = type;
            r.m_eGrade = grade;
            r.m_nIncreaseValue = increase;
        });
    }
    void Merge(int32_t idx, EquipType type, EquipGrade grade, int32_t subCount) {
        Add<rtDataEquipMerge>(TABLE::EquipMerge, idx, [&](auto& r) {
            r.m_eEquipType = type;
            r.m_eEquipGrade = grade;
            r.m_nSubEquipCount = subCount;
        });
    }
    void DownGrade(int32_t idx, EquipType type, EquipGrade grade, EquipGrade limit, int32_t materialCount) {
        Add<rtDataEquipDownGrade>(TABLE::EquipDownGrade, idx, [&](auto& r) {
            r.m_eEquipType = type;
            r.m_eEquipGrade = grade;
            r.m_eLimitDownGrade = limit;
            r.m_nIndexMaterial = kMaterial;
            r.m_nMaterialCount = materialCount;
        });
    }

    // Copies the map in its own iteration order, so the tests check the order too. Gold (4) is
    // expected after equipment 101, which means entries stand in the order they were added, not by
    // key.
    static std::vector<std::pair<int32_t, int64_t>> Entries(const QLDataManager::RefundItemMap& map) {
        return {map.begin(), map.end()};
    }

    // Rows of the store, not owned here; SetUp fills them anew for each test.
    const rtDataItem* gold = nullptr;
    const rtDataItem* material = nullptr;
    const rtDataItemEquip *basic = nullptr, *normal = nullptr, *rare = nullptr, *elite1 = nullptr, *legend = nullptr,
                          *shieldNormal = nullptr, *sclass = nullptr;
};

TEST_F(QLEquipRuleTest, NextGradeIsExactlyOneGradeUpAndNeverPastTheTop) {
    EXPECT_EQ(QLDataManager::GetDataNextGradeItemEquip(basic), normal);
    EXPECT_EQ(QLDataManager::GetDataNextGradeItemEquip(normal), rare);
    // Elite1 is in the same group, but it lies two grades above Rare, so it is not taken as a
    // substitute.
    EXPECT_EQ(QLDataManager::GetDataNextGradeItemEquip(rare), nullptr) << "grade 4 is missing; 5 is not next";
    EXPECT_EQ(QLDataManager::GetDataNextGradeItemEquip(legend), nullptr) << "even with a grade-12 row";
    // Basic, Normal, Rare, Elite1, Legend and Max: the Max row is counted in the group although
    // the next-grade lookup does not offer it.
    EXPECT_EQ(QLDataManager::GetDataItmEquipGradeGroup(1).size(), 6u);
    EXPECT_TRUE(QLDataManager::GetDataItmEquipGradeGroup(42).empty());
    // The empty answer for group 42 is cached as well.
    EXPECT_TRUE(QLDataManager::m_dicItemEquipGradeGroup.count(42));
}

TEST_F(QLEquipRuleTest, RuleTablesFirstRowWinsAndMissingKeysGiveNothing) {
    EXPECT_EQ(QLDataManager::GetDataEquipMerge(basic)->m_nSubEquipCount, 2);
    EXPECT_EQ(QLDataManager::GetDataEquipMerge(normal), nullptr);
    EXPECT_EQ(QLDataManager::GetDataEquipMerge(nullptr), nullptr);
    EXPECT_EQ(QLDataManager::GetEquipLevelUpInCreaseValue(basic), 15);
    // No gain row exists for Normal, and that reads as a gain of 0.
    EXPECT_EQ(QLDataManager::GetEquipLevelUpInCreaseValue(normal), 0);
    EXPECT_EQ(QLDataManager::GetEquipMaxLevel(basic), 2);
    EXPECT_EQ(QLDataManager::GetEquipMaxLevel(normal), 3);
    EXPECT_EQ(QLDataManager::GetEquipMaxLevel(rare), 0) << "the class has cost rows, the grade none";
    EXPECT_EQ(QLDataManager::GetEquipMaxLevel(sclass), 1);

    FakeEquip level2{basic, 2}, sclassLevel1{sclass, 1}, level9{basic, 9};
    EXPECT_EQ(QLDataManager::GetDataEquipLevelUpCost(&level2)->Index, 2);
    // Cost rows 1 and 4 are both Basic at level 1; only the class tells them apart.
    EXPECT_EQ(QLDataManager::GetDataEquipLevelUpCost(&sclassLevel1)->Index, 4) << "by the item's class";
    EXPECT_EQ(QLDataManager::GetDataEquipLevelUpCost(&level9), nullptr);
}

TEST_F(QLEquipRuleTest, TotalAbilityValue) {
    // Added after InitDataSetting. Its gain still comes from the existing weapon and Basic row,
    // since gains are keyed by type and grade, not by item.
    const auto* strong = Equip(150, EquipType::ET_Weapon, EquipGrade::EG_Basic, 9, 120, 0);
    struct Case {
        const rtDataItemEquip* row;
        int32_t level;
        int32_t expected;
    };
    // Base value plus the gain for each level above the first: 120 + 3 * 15 = 165 at level 4, and
    // 120 at level 1. Rare and the shield have no gain row, so they stay at their base of 0 and
    // 80, the shield's taken from its hp.
    for (const Case& c : {Case{strong, 4, 165}, Case{strong, 1, 120}, Case{rare, 5, 0}, Case{shieldNormal, 3, 80}}) {
        FakeEquip item{c.row, c.level};
        EXPECT_EQ(QLDataManager::GetEquipTotalAbilityValue(&item), c.expected) << c.row->Index << " at " << c.level;
    }
}

// An item at level N gets back the cost rows of levels 1 to N - 1, plus itself. Basic at level 3
// returns 100 + 200 gold and 1 + 2 chips. Normal at level 4 counts those same Basic rows and adds
// level 3's 300 material, so rows are matched by class and level, not by the item's own grade. At
// level 1 the chip entry is still present, with 0.
TEST_F(QLEquipRuleTest, LevelDownRefundsWhatTheLevelsBelowCost) {
    using Map = std::vector<std::pair<int32_t, int64_t>>;
    struct Case {
        const rtDataItemEquip* row;
        int32_t level;
        Map expected;
    };
    const Case cases[] = {
        {basic, 1, {{101, 1}, {kWeaponChip, 0}}},
        {basic, 3, {{101, 1}, {kGold, 300}, {kWeaponChip, 3}}},
        {normal, 4, {{102, 1}, {kGold, 300}, {kMaterial, 300}, {kWeaponChip, 3}}},
        // Another class pays by its own rows only; a type without a chip row gets no chip entry.
        {sclass, 2, {{301, 1}, {kGold, 999}, {kWeaponChip, 9}}},
        {shieldNormal, 2, {{202, 1}, {kGold, 100}}},
    };
    for (const Case& c : cases) {
        FakeEquip item{c.row, c.level};
        EXPECT_EQ(Entries(QLDataManager::GetEquipLevelDownRefundItem(&item)), c.expected)
            << c.row->Index << " at " << c.level;
    }
}

// Returns the item of the rule's limit grade instead of the item itself, then the rule's material,
// then the level costs. An empty result means that no downgrade is possible.
TEST_F(QLEquipRuleTest, DowngradeRefunds) {
    using Map = std::vector<std::pair<int32_t, int64_t>>;
    FakeEquip normal1{normal, 1}, normal3{normal, 3}, normal4{normal, 4}, shield2{shieldNormal, 2};
    EXPECT_EQ(Entries(*QLDataManager::GetEquipDowngradeRefundItem(&normal1)), (Map{{101, 1}, {kMaterial, 2}}))
        << "no chip entry for a total of 0";
    // Levels 1 and 2 are refunded: 100 + 200 gold and 1 + 2 chips, next to the rule's 2 material.
    EXPECT_EQ(Entries(*QLDataManager::GetEquipDowngradeRefundItem(&normal3)),
              (Map{{101, 1}, {kMaterial, 2}, {kGold, 300}, {kWeaponChip, 3}}));
    // Level 3 was paid in material, so its 300 joins the rule's 2 in the entry already there,
    // which keeps its place ahead of gold.
    EXPECT_EQ(Entries(*QLDataManager::GetEquipDowngradeRefundItem(&normal4)),
              (Map{{101, 1}, {kMaterial, 302}, {kGold, 300}, {kWeaponChip, 3}}))
        << "the cost's pay item is the rule's material: one entry";
    // Group 2 has no Basic shield, so the item entry is left out while material and gold are still
    // refunded. There is no chip entry, as no chip row is of the shield type.
    EXPECT_EQ(Entries(*QLDataManager::GetEquipDowngradeRefundItem(&shield2)), (Map{{kMaterial, 4}, {kGold, 100}}))
        << "no row of the limit grade in the group";

    FakeEquip basic1{basic, 1}, rare1{rare, 1};
    EXPECT_NE(QLDataManager::GetDataEquipDownGrade(&basic1), nullptr);
    // The rule was found just above, so a caller cannot take its presence to mean that a refund
    // exists.
    EXPECT_FALSE(QLDataManager::GetEquipDowngradeRefundItem(&basic1)) << "limit grade EG_None";
    EXPECT_EQ(QLDataManager::GetDataEquipDownGrade(&rare1), nullptr);
    EXPECT_FALSE(QLDataManager::GetEquipDowngradeRefundItem(&rare1));
    EXPECT_FALSE(QLDataManager::GetEquipDowngradeRefundItem(nullptr));
}

TEST_F(QLEquipRuleTest, ChipOfAnEquipmentTypeIsTheFirstInTableOrder) {
    ASSERT_NE(GlobalFunction::GetDataItemChipByEquipType(EquipType::ET_Weapon), nullptr);
    EXPECT_EQ(GlobalFunction::GetDataItemChipByEquipType(EquipType::ET_Weapon)->Index, kWeaponChip);
    EXPECT_EQ(GlobalFunction::GetDataItemChipByEquipType(EquipType::ET_Shield), nullptr);
}

// ---- the sample content ----

TEST(QLDataSampleContentTest, LoadBuildsEveryIndexWithoutAWarning) {
    eng::test::TestEngineOptions options;
    auto settings = eng::Settings::LoadFile(TAMREL_SETTINGS_FILE);
    ASSERT_TRUE(settings);
    options.settings = std::move(*settings);
    // Set after the file is loaded, so that this folder replaces whatever the settings file gives.
    options.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
    eng::test::TestEngine engine(std::move(options));
    engine->device().systemLanguage = "English";
    // Loading happens only once until the index is cleared, so leftovers from an earlier test
    // would make LoadLocalData return false.
    QLDataManager::Clear();
    TamrelDataManager::Unload();

    ASSERT_TRUE(QLDataManager::LoadLocalData()) << "build the content target first";
    // The log is checked after the load because problems in the content may be reported there
    // while the load still returns true.
    EXPECT_TRUE(engine.log().Texts(eng::LogLevel::Warning).empty());
    EXPECT_TRUE(engine.log().Texts(eng::LogLevel::Error).empty());
    EXPECT_GT(QLDataManager::m_nUserMaxAccountLevel, 1);
    EXPECT_FALSE(QLDataManager::m_dicUpgradeNormalList.empty());
    EXPECT_FALSE(QLDataManager::m_dicUpgradeSpecial.empty());
    EXPECT_FALSE(QLDataManager::m_listDailyBonusDayReward.empty());
    EXPECT_FALSE(QLDataManager::m_listDailyBonusAccrueReward.empty());
    EXPECT_EQ(QLDataManager::m_dicEquipMaxLevel.at(EquipClass::EC_Common).size(), 11u) << "every grade";
    EXPECT_FALSE(QLDataManager::m_dicEquipMerge.empty());
    for (auto type : {CommDefine::BonusZoneGroupType::BZGT_Gold, CommDefine::BonusZoneGroupType::BZGT_HP,
                      CommDefine::BonusZoneGroupType::BZGT_Item})
        EXPECT_NE(QLDataManager::GetGameBonusZone(type), nullptr);

    // Every equipment row has its level-up gain, maximum level and type's chip.
    for (const auto& [index, data] : *QLDataManager::GetMethod()->GetTable(TABLE::ItemEquip)) {
        // The table hands out its rows by their base type; the cast also checks that each one is
        // an equipment row.
        const auto* row = dynamic_cast<const rtDataItemEquip*>(data);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(QLDataManager::GetDataEquipLevelUp(row), nullptr) << index;
        EXPECT_GT(QLDataManager::GetEquipMaxLevel(row), 0) << index;
        EXPECT_NE(GlobalFunction::GetDataItemChipByEquipType(row->m_eEquipType), nullptr) << index;
    }
    // Fetched by Index straight from the table, then looked up by group and level. Both must give
    // the same row object, so no other row may answer for the default bullet's group and level.
    const auto* bullet = dynamic_cast<const rtDataBulletPlayer*>(
        QLDataManager::GetMethod()->GetData(TABLE::BulletPlayer, QLDataManager::m_GameSetting.m_nDefaultBulletIdx));
    ASSERT_NE(bullet, nullptr) << "the default bullet";
    EXPECT_EQ(QLDataManager::GetDataBulletPlayer(bullet->m_nGroup, bullet->m_nLevel), bullet);

    // Loaded once: a second call changes nothing.
    const size_t levels = QLDataManager::m_dicUpgradeNormalList.size();
    // False here means that nothing was loaded because the data is already in place, not that the
    // load failed.
    EXPECT_FALSE(QLDataManager::LoadLocalData());
    EXPECT_EQ(QLDataManager::m_dicUpgradeNormalList.size(), levels);
    QLDataManager::Clear();
    TamrelDataManager::Unload();
}

}  // namespace
