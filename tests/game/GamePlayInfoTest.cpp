// The per-run records over small stores built in code: the level walk, the
// experience and gold counts, the kills and the account experience they
// earn, the double level-up chance under scripted draws, the league score
// and the zone's start by the server clock.

#include <optional>

#include "QLDataTestSupport.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"
#include "framework/core/TimeManager.h"
#include "platform/testing/ScriptedRandom.h"

namespace {

using namespace qldatatest;
using namespace qlData;
using MT = CommDefine::MonsterType;

// Supplies the rows the records read: three gauge rows, one stage row and three skill-group rows.
// No double level-up rule is added here, so a test has one only if it calls AddRule itself, and
// the test without a rule depends on that.
class GamePlayInfoTest : public QLDataFixture {
protected:
    void SetUp() override {
        QLDataFixture::SetUp();
        // Levels 1 to 3: 20, 30, 40 experience, accrued 20, 50, 90.
        for (int32_t level = 1; level <= 3; ++level)
            Add<rtDataSkillLevelGauge>(TABLE::SkillLevelGauge, level, [level](auto& r) {
                r.m_nLevel = level;
                // The accrued value is the running sum of the per-level values, so the two
                // formulas have to change together. Level 3 needs 10 + 30 = 40, and its accrued
                // value is 3 * 4 * 5 + 30 = 90, which is 20 + 30 + 40.
                r.m_nExp = 10 + 10 * level;
                r.m_nAccrueExp = level * (level + 1) * 5 + 10 * level;
            });
        stage = Add<rtDataStage>(TABLE::ModeStage, 1, [](auto& r) {
            r.m_strBGM = "bgm_stage_01";
            r.m_nStageNum = 4;
            r.m_nFTUESkillGroupId = 7;
        });
        // Rows 1 and 3 share player group 30, so a lookup by that group has two candidates. The
        // group id 7 set on these rows is what ties them to the stage's m_nFTUESkillGroupId.
        for (auto [index, playerGroup] : {std::pair{1, 30}, {2, 31}, {3, 30}})
            Add<rtDataStageSkillGroup>(TABLE::StageSkillGroup, index, [playerGroup = playerGroup](auto& r) {
                r.m_nGroupId = 7;
                r.m_nSkillPlayerGroupId = playerGroup;
            });
    }
    void TearDown() override {
        // The kill values live in a static setting, so a list assigned by one test would still be
        // there for the next one if it were not cleared here.
        QLDataManager::m_GameSetting.m_arrGameAddUserExpMonsterTypeValue.clear();
        QLDataFixture::TearDown();
    }
    // Adds the one rule row, at index 1. The four probability steps and the two bounds are in
    // units of 1/100,000, the range the record draws from, so 10000 means a 10% chance.
    void AddRule(int32_t start, int32_t base, int32_t min, int32_t max, int32_t sub1, int32_t sub2, int32_t add) {
        Add<rtDataSkillDoubleLevelUp>(TABLE::SkillDoubleLevelUp, 1, [=](auto& r) {
            r.m_nStartZoneNumber = start;
            r.m_nBaseProbability = base;
            r.m_nMinProbability = min;
            r.m_nMaxProbability = max;
            r.m_nSubProbability1 = sub1;
            r.m_nSubProbability2 = sub2;
            r.m_nAddProbability = add;
        });
    }

    // Set in SetUp and passed to Init by the tests that need a stage. It is a plain pointer to the
    // added row, and the fixture does not free it.
    rtDataStage* stage = nullptr;
};

TEST_F(GamePlayInfoTest, LevelWalksTheGaugeRowsAndStaysAtTheTop) {
    GamePlayInfo info;
    info.Init(nullptr, stage);
    EXPECT_EQ(info.GetLevel(), 1);
    info.AddGetExp(25);
    // Applying experience does not raise the level. It stays at 1 with 25 held against a need of
    // 20 until OnSkillLevelUp is called.
    info.SetExpApply();
    // 25 applied: 5 into level 2 once level 1 is taken.
    EXPECT_EQ(info.GetLevelExp(), 25);
    info.OnSkillLevelUp();
    EXPECT_EQ(info.GetLevel(), 2);
    // The need is the level's own m_nExp, while the maximum is its accrued value. The experience
    // within the level is the total less what earlier levels took: 25 - 20 = 5.
    EXPECT_EQ(info.GetNeedExp(), 30);
    EXPECT_EQ(info.GetMaxExp(), 50);
    EXPECT_EQ(info.GetLevelExp(), 5);
    // The first of these calls reaches level 3. The other two find no row for level 4 and leave
    // the level and its maximum as they are.
    info.OnSkillLevelUp();
    info.OnSkillLevelUp();
    info.OnSkillLevelUp();
    EXPECT_EQ(info.GetLevel(), 3);
    EXPECT_EQ(info.GetMaxExp(), 90);
    EXPECT_EQ(info.GetStageBGM(), "bgm_stage_01");
    EXPECT_EQ(info.GetStageNumber(), 4);

    // Without level rows the record has no level and a level-up changes nothing.
    QLDataManager::Clear();
    TamrelDataManager::Unload();
    // A default-built method object takes the place of the unloaded data, so the record below is
    // initialised against managers that are set up but hold no rows.
    tamrelData::theManagerData::Instance().Init(std::make_unique<tamrelData::rtDataMethod>());
    GamePlayInfo empty;
    empty.Init(nullptr, nullptr);
    empty.OnSkillLevelUp();
    EXPECT_EQ(empty.GetLevel(), 0);
    EXPECT_EQ(empty.GetStageNumber(), 0);
}

TEST_F(GamePlayInfoTest, ExperienceGoldAndKillsAreCountedAsTheReportsNeedThem) {
    // The list is indexed by monster type. Two normal kills and one elite give 1 + 5 + 1 = 7
    // account experience further down.
    QLDataManager::m_GameSetting.m_arrGameAddUserExpMonsterTypeValue = {1, 5, 20};
    StageGamePlayInfo info;
    info.Init(nullptr, stage);
    info.AddGetExp(12);
    info.AddGetExp(3);
    // Gains wait until they are applied: 12 + 3 move into the total together, and GetGetExpForAE
    // reports the amount moved by the latest application. The second call has nothing waiting, so
    // it reports 0 and the total stays 15.
    info.SetExpApply();
    EXPECT_EQ(info.GetExp(), 15);
    EXPECT_EQ(info.GetGetExpForAE(), 15);
    info.SetExpApply();
    EXPECT_EQ(info.GetExp(), 15);
    EXPECT_EQ(info.GetGetExpForAE(), 0) << "a second application in a row moves nothing";

    info.OnChangeZone(2);
    // One kill feeds three figures: the count for its type, the count for the zone and the account
    // experience.
    for (MT type : {MT::MT_Normal, MT::MT_Elite, MT::MT_Normal}) info.AddMonsterKillCount(type);
    EXPECT_EQ(info.GetMonsterKillCount(MT::MT_Normal), 2);
    EXPECT_EQ(info.GetMonsterKillCount(MT::MT_Elite), 1);
    EXPECT_EQ(info.GetMonsterKillCount(MT::MT_Boss), 0);
    EXPECT_EQ(info.GetZoneMonsterKillCount(), 3);
    EXPECT_EQ(info.GetAddUserExp(), 7);
    // A wall and a type past the setting's end earn nothing; the next zone starts its own count.
    info.AddMonsterKillCount(MT::MT_Wall);
    info.AddMonsterKillCount(MT::MT_None);
    EXPECT_EQ(info.GetAddUserExp(), 7);
    // A zone change resets the zone count only; the counts by type run on for the whole stage.
    info.OnChangeZone(3);
    EXPECT_EQ(info.GetZoneIndex(), 3);
    EXPECT_EQ(info.GetZoneMonsterKillCount(), 0);
    EXPECT_EQ(info.GetMonsterKillCount(MT::MT_Normal), 2);

    info.AddGoldCount(40);
    info.AddBonusGoldCount(25);
    EXPECT_EQ(info.GetGoldCount(), 65) << "the stage's gold includes the bonus gold";
    // The plain record serves as the contrast: with the same 40 gold and no bonus added it reports
    // just 40.
    GamePlayInfo base;
    base.Init(nullptr, stage);
    base.AddGoldCount(40);
    EXPECT_EQ(base.GetGoldCount(), 40);

    // Item 9 is won twice with item 3 in between. Its counts merge to 1 + 4 = 5 in the first slot,
    // and since 9 stands before 3, a container sorted by id would fail the checks below.
    for (auto [item, count] : {std::pair{9, 1}, {3, 2}, {9, 4}}) info.AddBonusItem(item, count);
    ASSERT_EQ(info.GetBonusItem().size(), 2u);
    EXPECT_EQ(info.GetBonusItem().begin()->first, 9) << "items keep the order they were first won";
    EXPECT_EQ(info.GetBonusItem().begin()->second, 5);
    EXPECT_EQ((info.GetBonusItem().begin() + 1)->first, 3);
}

TEST_F(GamePlayInfoTest, StageRowGivesItsFirstRunSkillGroups) {
    StageGamePlayInfo info;
    // The lookup goes from the stage's group id 7 to the rows of that group, then to the one with
    // the wanted player group. A player group found in no row, such as 99, gives null.
    info.Init(nullptr, stage);
    EXPECT_TRUE(info.IsUseFTUESkillGroup());
    ASSERT_TRUE(info.GetDataStageSkillGroup(30));
    EXPECT_EQ(info.GetDataStageSkillGroup(30)->Index, 1) << "the first matching row";
    EXPECT_EQ(info.GetDataStageSkillGroup(31)->Index, 2);
    EXPECT_EQ(info.GetDataStageSkillGroup(99), nullptr);

    // A mode row that is no stage row has neither.
    auto* league = Add<rtDataStageChampionLeague>(TABLE::ModeStageChampionLeague, 201);
    StageGamePlayInfo other;
    other.Init(nullptr, league);
    EXPECT_EQ(other.GetStageData(), nullptr);
    EXPECT_FALSE(other.IsUseFTUESkillGroup());
    EXPECT_EQ(other.GetDataStageSkillGroup(30), nullptr);

    TrialsMainGamePlayInfo trials;
    trials.Init(nullptr, stage);
    // The trials index comes from SetInfo alone. The stage passed to Init has index 1, yet the
    // getter gives 0 until a trials row is set.
    EXPECT_EQ(trials.GetTrialsMainStageIndex(), 0);
    trials.SetInfo(Add<rtDataTrialsMainStage>(TABLE::TrialsMainStage, 1102));
    EXPECT_EQ(trials.GetTrialsMainStageIndex(), 1102);
}

TEST_F(GamePlayInfoTest, DoubleLevelUpChanceGrowsOnMissesAndDropsAfterOffers) {
    AddRule(/*start*/ 2, /*base*/ 10000, /*min*/ 5000, /*max*/ 20000, /*sub1*/ 8000, /*sub2*/ 4000, /*add*/ 5000);
    StageGamePlayInfo info;
    info.Init(nullptr, stage);
    eng::test::ScriptedRandom random(eng::Random());
    // The chance starts at the rule's base value.
    EXPECT_EQ(info.GetSkillDoubleLevelUpProbability(), 10000);

    // Below the start zone: no draw, no growth.
    EXPECT_FALSE(info.IsSkillDoubleLevelUpable(1));
    EXPECT_EQ(random.intDraws(), 0);
    EXPECT_EQ(info.GetSkillDoubleLevelUpProbability(), 10000);

    // Three misses: 15,000, 20,000, then held at the maximum.
    random.PushInts({99999, 15000, 20000});
    // An offer needs a draw strictly below the chance. The second draw, 15000 against 15000,
    // misses and raises it to 20000; the third, 20000 against 20000, also misses, and 25000 is cut
    // to the maximum.
    for (int32_t expected : {15000, 20000, 20000}) {
        EXPECT_FALSE(info.IsSkillDoubleLevelUpable(2));
        EXPECT_EQ(info.GetSkillDoubleLevelUpProbability(), expected);
    }
    EXPECT_EQ(random.intRanges().back(), (std::pair<int, int>{0, 100000}));

    // A draw below the chance offers and leaves the chance as it is.
    random.PushInts({19999});
    EXPECT_TRUE(info.IsSkillDoubleLevelUpable(3));
    EXPECT_EQ(info.GetSkillDoubleLevelUpProbability(), 20000);
    // The answer to the offer is reported in a separate call, and only then does the chance drop.
    // Passing true takes the first subtraction: 20000 - 8000 = 12000.
    info.OnUpdateSkillDoubleLevelUpProbability(true);
    EXPECT_EQ(info.GetSkillDoubleLevelUpProbability(), 12000);
    // Declines: the first takes 4,000, the second 8,000, which the floor stops at 5,000.
    info.OnUpdateSkillDoubleLevelUpProbability(false);
    EXPECT_EQ(info.GetSkillDoubleLevelUpProbability(), 8000);
    info.OnUpdateSkillDoubleLevelUpProbability(false);
    EXPECT_EQ(info.GetSkillDoubleLevelUpProbability(), 5000);
    EXPECT_EQ(info.GetSkillDoubleLevelUpNoCount(), 2);
    // Four values were pushed, for three misses and one offer, so each call at or past the start
    // zone drew exactly once.
    EXPECT_TRUE(random.exhausted());
    EXPECT_EQ(random.misses(), 0);
}

TEST_F(GamePlayInfoTest, DoubleLevelUpCapAndFloorApplyOnlyOnTheirOwnSide) {
    // A base above the maximum stays above it while offers come; a base below
    // the floor stays below it until the first offer.
    AddRule(1, 30000, 5000, 20000, 0, 0, 1000);
    StageGamePlayInfo high;
    high.Init(nullptr, stage);
    eng::test::ScriptedRandom random(eng::Random());
    random.PushInts({0, 99999});
    EXPECT_TRUE(high.IsSkillDoubleLevelUpable(1));
    EXPECT_EQ(high.GetSkillDoubleLevelUpProbability(), 30000);
    // A miss can lower the chance: 30000 + 1000 lies over the maximum and is cut to 20000. The
    // offer before it left 30000 alone, because the cap is applied only when a miss adds to the
    // chance.
    EXPECT_FALSE(high.IsSkillDoubleLevelUpable(1));
    EXPECT_EQ(high.GetSkillDoubleLevelUpProbability(), 20000);
}

TEST_F(GamePlayInfoTest, NoRuleRowNeverOffersAndKeepsTheChanceAtZero) {
    StageGamePlayInfo info;
    info.Init(nullptr, stage);
    eng::test::ScriptedRandom random(eng::Random());
    EXPECT_EQ(info.GetDataSkillDoubleLevelUp(), nullptr);
    // With no rule row the check ends before any draw, and reporting an answer has nothing to
    // subtract from.
    EXPECT_FALSE(info.IsSkillDoubleLevelUpable(5));
    info.OnUpdateSkillDoubleLevelUpProbability(false);
    EXPECT_EQ(info.GetSkillDoubleLevelUpProbability(), 0);
    EXPECT_EQ(random.intDraws(), 0);
}

TEST_F(GamePlayInfoTest, LeagueScoresBossDamageAndKillPoints) {
    ChampionLeagueGamePlayInfo info;
    // League scoring needs no stage row, so a null one is enough here.
    info.Init(nullptr, nullptr);
    info.AddMonsterBossHit(12000.0f);
    info.AddMonsterBossHit(345.9f);
    for (MT type : {MT::MT_Normal, MT::MT_Normal, MT::MT_Elite, MT::MT_Normal, MT::MT_Normal, MT::MT_Boss})
        info.AddMonsterKillCount(type);
    // The hits add up to 12345.9 and the fraction is dropped.
    EXPECT_EQ(info.GetMonsterBossHitDealt(), 12345);
    EXPECT_EQ(info.GetMonsterNormalKillCount(), 4);
    EXPECT_EQ(info.GetMonsterEliteKillCount(), 1);
    EXPECT_EQ(info.GetMonsterKillCount(MT::MT_Boss), 1) << "the common count sees every kill";
    // The total is the boss damage plus the points for kills: 12345 + 312000.
    EXPECT_EQ(info.GetTotalPoint(), 324345);
    EXPECT_FALSE(info.IsUsableShuffleAds());
    info.AddLifeTime(1.5f);
    info.AddLifeTime(0.25f);
    EXPECT_FLOAT_EQ(info.GetLiefTime(), 1.75f);

    // Damage past what 64 bits hold saturates instead of converting out of range.
    info.AddMonsterBossHit(1e30f);
    // The largest signed 64-bit value is about 9.22e18, and converting a float beyond it is
    // undefined behaviour in C++. The check sets a lower bound and does not pin the exact limit.
    EXPECT_GT(info.GetMonsterBossHitDealt(), int64_t{9'000'000'000'000'000'000});
}

TEST_F(GamePlayInfoTest, ZoneStartTimeComesFromTheServerClock) {
    TimeManager* clock = TimeManager::Instance();
    const eng::DateTime utc(2026, 3, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc);
    clock->SetTime(utc, utc);
    // Sixty frames make one second, so the clock has moved on from the time it was set to before
    // the zone starts.
    m_engine->Step(60);
    GamePlayInfo info;
    info.Init(nullptr, stage);
    info.StartZonePlayTime();
    // GetZonePlayTime returns the moment the zone started, not a duration; the time spent is found
    // by subtracting it from the current server time.
    EXPECT_EQ((info.GetZonePlayTime() - utc).Ticks(), eng::TimeSpan::kTicksPerSecond);
    m_engine->Step(90);
    // Ninety frames are 1.5 seconds. Multiplying by 3 before dividing by 2 keeps the expected
    // value in whole ticks.
    EXPECT_EQ((clock->GetCurUtcTime() - info.GetZonePlayTime()).Ticks(), eng::TimeSpan::kTicksPerSecond * 3 / 2)
        << "the zone time of a clear is exact in milliseconds";
}

}  // namespace
