// The stage, path, AI and bullet-pattern files: decoding, defaults, the
// derived lines and curves, and one enciphered load of each from the sample
// content.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "Script/Data/rtDataMode.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "framework/core/SerializerLib.h"
#include "platform/Log.h"
#include "tests/support/BattleTestBed.h"
#include "tests/support/DataTestSupport.h"

namespace {

using tamrelData::CommDefine::ZoneType;
namespace fs = std::filesystem;

// Decodes into the record it is given, so a second call on the same record also tests that the
// first one's values are gone.
bool Decode(SerializerJson& record, const std::string& json) {
    return record.StartJsonDecode(SerializerJson::ParseJson(json));
}

// Compares each axis on its own. The curve tests pass a wider tolerance, because sampled points
// come near a node without hitting it exactly.
void ExpectNear(eng::Vector2 got, eng::Vector2 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// ---- stage files ------------------------------------------------------------------------

TEST(StageInfoTest, ZonesPlayInNumberOrderAndTheFirstOfADuplicateStays) {
    eng::LogCapture log;
    StageInfo stage;
    // A duplicate zone number is logged but does not fail the decode.
    ASSERT_TRUE(Decode(stage, R"({"zoneInfo": [
        {"zoneIndex": 3, "zoneType": "boss", "spawnInfo": [{"indexMonster": 7}]},
        {"zoneIndex": 1, "zoneType": "Boss", "spawnInfo": [{"indexMonster": 5}, {"indexMonster": 6}]},
        {"zoneIndex": 2},
        {"zoneIndex": 2, "spawnInfo": [{"indexMonster": 99}]}
    ]})"));
    // Four elements give three zones, since the number 2 occurs twice.
    ASSERT_EQ(stage.GetMaxZoneCount(), 3);
    std::vector<int> order;
    // The file lists zones 3, 1, 2, and walking the container yields them by number.
    for (const auto& [number, zone] : stage.m_dicZoneInfo) order.push_back(zone.m_nIndex);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stage.GetZoneInfo(3)->m_eType, ZoneType::ZT_Boss);
    EXPECT_EQ(stage.GetZoneInfo(1)->m_eType, ZoneType::ZT_Normal);  // case-sensitive
    // The zone 2 that stays is the one without spawns. Had the later one replaced it, monster 99
    // would be here.
    EXPECT_TRUE(stage.GetZoneInfo(2)->m_listSpawnInfo.empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Zone Load Error : They have the same zone index. (2)"), 1);
    // A spawn's index is its place in the zone's list counted from 1, so element 1 carries index
    // 2.
    EXPECT_EQ(stage.GetZoneInfo(1)->m_listSpawnInfo[1].m_nIndex, 2);
    EXPECT_EQ(stage.GetZoneInfo(4), nullptr);
}

TEST(StageInfoTest, SpawnDefaultsAndBonusZones) {
    StageInfo stage;
    ASSERT_TRUE(Decode(stage, R"({"zoneInfo": [{"zoneIndex": 1, "spawnInfo": [
        {},
        {"rowCount": -3, "monsterScale": 2.5, "ai": "AI_X", "pos_x": 1.5, "pos_y": -2, "caution": true,
         "redLine": true, "looping": true, "loopingStartDelay": 0.5, "spawnTime": 4, "monsterCount": 3,
         "moveInterval": 1.2, "rowInterval": 0.7},
        7
    ]}], "bonusZoneInfo": [{"zoneIndexAfter": 2}, {"zoneIndexAfter": 2, "extra": 1}, {}]})"));
    const auto& spawns = stage.GetZoneInfo(1)->m_listSpawnInfo;
    // An element that is no object still takes its place in the list, which keeps the indices of
    // the spawns after it in step with the file.
    ASSERT_EQ(spawns.size(), 3u);
    for (const SpawnInfo* spawn : {&spawns[0], &spawns[2]}) {  // an empty object, and an element that is no object
        EXPECT_FLOAT_EQ(spawn->m_fMonsterScale, 1.0f);
        EXPECT_EQ(spawn->m_nRowCount, 1);
        EXPECT_EQ(spawn->m_nMonsterIndex, 0);
        EXPECT_EQ(spawn->m_nMonsterCount, 0);
        EXPECT_TRUE(spawn->m_strAIFileName.empty());
        EXPECT_FALSE(spawn->m_bCaution);
    }
    EXPECT_EQ(spawns[2].m_nIndex, 3);
    const SpawnInfo& full = spawns[1];
    // The file says -3. Row counts below 1 are raised to 1, so a spawn has at least one row.
    EXPECT_EQ(full.m_nRowCount, 1);
    EXPECT_FLOAT_EQ(full.m_fMonsterScale, 2.5f);
    EXPECT_EQ(full.m_strAIFileName, "AI_X");
    ExpectNear(full.m_vPos, {1.5f, -2});
    EXPECT_TRUE(full.m_bCaution && full.m_bRedLine && full.m_bLooping);
    EXPECT_FLOAT_EQ(full.m_fLoopingStartDelay, 0.5f);
    EXPECT_FLOAT_EQ(full.m_fSpawnTime, 4);
    EXPECT_EQ(full.m_nMonsterCount, 3);
    EXPECT_FLOAT_EQ(full.m_fMoveInterval, 1.2f);
    EXPECT_FLOAT_EQ(full.m_fRowInterval, 0.7f);

    ASSERT_EQ(stage.m_listBonusZoneInfo.size(), 3u);
    // Both entries for zone 2 stay in the list, unlike duplicate zones, and the lookup returns the
    // first.
    EXPECT_EQ(stage.GetBonusZoneInfo(2), &stage.m_listBonusZoneInfo[0]);
    // An entry without zoneIndexAfter counts as 0, so asking for 0 finds the empty object.
    EXPECT_EQ(stage.GetBonusZoneInfo(0), &stage.m_listBonusZoneInfo[2]);
    EXPECT_EQ(stage.GetBonusZoneInfo(5), nullptr);
}

TEST(StageInfoTest, SpeedBlocksAreActiveOnlyForObjectsAndStartFreshOnEveryDecode) {
    StageInfo stage;
    ASSERT_TRUE(Decode(stage, R"({
        "stageStartSpeedInfo": {"speedMul": 3, "speedFadeOut": 2},
        "stageEndSpeedInfo": {"speedMul": 4, "speedFadeIn": 1.5},
        "zoneInfo": [{"zoneIndex": 1, "stageSpeedInfo": {"speedMul": 0.5, "speedFadeIn": 1, "speedFadeOut": 2}},
                     {"zoneIndex": 2, "stageSpeedInfo": 5}]})"));
    EXPECT_TRUE(stage.m_StageSpeedInfoStart.m_bActive);
    EXPECT_FLOAT_EQ(stage.m_StageSpeedInfoStart.m_fSpeedFadeOut, 2);
    EXPECT_FLOAT_EQ(stage.m_StageSpeedInfoEnd.m_fSpeedFadeIn, 1.5f);
    EXPECT_TRUE(stage.GetZoneInfo(1)->m_StageSpeedInfo.m_bActive);
    EXPECT_FLOAT_EQ(stage.GetZoneInfo(1)->m_StageSpeedInfo.m_fSpeedFadeOut, 2);
    // A number in place of the speed block leaves the block inactive and the zone itself intact.
    EXPECT_FALSE(stage.GetZoneInfo(2)->m_StageSpeedInfo.m_bActive);

    // The next stage's start block lacks its fade-out, and it has no end block.
    ASSERT_TRUE(Decode(stage, R"({"stageStartSpeedInfo": {"speedMul": 2}, "zoneInfo": [{"zoneIndex": 1}]})"));
    EXPECT_TRUE(stage.m_StageSpeedInfoStart.m_bActive);
    EXPECT_FLOAT_EQ(stage.m_StageSpeedInfoStart.m_fSpeedMul, 2);
    // The first decode left a fade-out of 2 here. Without a reset it would leak into a stage whose
    // file never mentions it.
    EXPECT_FLOAT_EQ(stage.m_StageSpeedInfoStart.m_fSpeedFadeOut, 0);
    // The end block was active with a multiplier of 4 after the first decode, and this file has
    // none.
    EXPECT_FALSE(stage.m_StageSpeedInfoEnd.m_bActive);
    EXPECT_FLOAT_EQ(stage.m_StageSpeedInfoEnd.m_fSpeedMul, 0);
}

TEST(StageInfoTest, ZonesWithAGapAreCutAfterTheUnbrokenRun) {
    eng::LogCapture log;
    StageInfo stage;
    ASSERT_TRUE(Decode(stage, R"({"zoneInfo": [{"zoneIndex": 1}, {"zoneIndex": 2}, {"zoneIndex": 4},
                                                {"zoneIndex": 5}, "not a zone"]})"));
    // Zones 1 and 2 form the unbroken run from 1. Zone 3 is absent, so 4 and 5 are dropped
    // although both were read.
    EXPECT_EQ(stage.GetMaxZoneCount(), 2);
    EXPECT_EQ(stage.GetZoneInfo(4), nullptr);
    // The string element must not turn up as a zone with the default number 0.
    EXPECT_EQ(stage.GetZoneInfo(0), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "the stage ends after zone 2"));

    ASSERT_TRUE(Decode(stage, R"({"zoneInfo": [{"zoneIndex": 2}]})"));
    // The run has to begin at 1, so a lone zone 2 leaves the stage empty while the decode still
    // succeeds.
    EXPECT_EQ(stage.GetMaxZoneCount(), 0);
}

// Supplies a battle bed, whose engine gives access to the sample content and whose log the tests
// search.
class LevelnfoTest : public ::testing::Test {
protected:
    // Builds a stage row in memory with just its file name set. The caller must keep the pointer
    // while the level is in use, because GetModeData hands back that same row.
    std::unique_ptr<qlData::rtDataStage> Row(const std::string& file) {
        auto row = std::make_unique<qlData::rtDataStage>(tamrelData::rtDataEnum::TABLE::ModeStage, 1);
        row->m_strStageInfoFileName = file;
        return row;
    }
    battletest::BattleTestBed m_bed;
};

TEST_F(LevelnfoTest, SampleStagesLoadAndEachHasItsOwnZones) {
    Levelnfo level;
    const auto first = Row("Stage_001");
    ASSERT_TRUE(level.LoadLevelInfo(first.get()));
    EXPECT_EQ(level.GetModeData(), first.get());
    const StageInfo& stage = level.GetStageInfo();
    ASSERT_EQ(stage.GetMaxZoneCount(), 5);
    EXPECT_EQ(stage.GetZoneInfo(5)->m_eType, ZoneType::ZT_Boss);
    ASSERT_NE(stage.GetBonusZoneInfo(2), nullptr);
    EXPECT_TRUE(stage.m_StageSpeedInfoStart.m_bActive);
    // Kept as text because the same level object is loaded again below, which replaces the stage
    // inside it.
    const std::string firstStage = SerializerJson::GetJsonString(level.GetStageInfo().JsonEncode(), 0);

    for (const char* other : {"Stage_002", "Stage_003"}) {
        SCOPED_TRACE(other);
        const auto row = Row(other);
        ASSERT_TRUE(level.LoadLevelInfo(row.get()));
        EXPECT_GT(level.GetStageInfo().GetMaxZoneCount(), 0);
        // Different text shows that the load read its own file and did not leave the first stage
        // in place.
        EXPECT_NE(SerializerJson::GetJsonString(level.GetStageInfo().JsonEncode(), 0), firstStage);
    }
}

TEST_F(LevelnfoTest, AMissingOrUnreadableStageEmptiesTheRecord) {
    Levelnfo level;
    const auto good = Row("Stage_001");
    // A good stage is loaded first, so the empty record after the failure proves that it was
    // emptied and not just never filled.
    ASSERT_TRUE(level.LoadLevelInfo(good.get()));
    const auto missing = Row("Stage_Missing");
    EXPECT_FALSE(level.LoadLevelInfo(missing.get()));
    EXPECT_EQ(level.GetStageInfo().GetMaxZoneCount(), 0);
    EXPECT_FALSE(level.GetStageInfo().m_StageSpeedInfoStart.m_bActive);
    EXPECT_TRUE(m_bed.log().Contains(eng::LogLevel::Error, "Info/Stage/Stage_Missing is missing"));

    // A file that does not decipher.
    datatest::TempDir folder;
    // The same subfolders as in the content folder, since the loader adds Info/Stage and the file
    // name to the configured root.
    fs::create_directories(folder / "Info/Stage");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(folder / "Info/Stage/Broken.bytes", std::ios::binary) << "not enciphered at all";
    // From here on this engine looks for content in the temporary folder, so Stage_001 can no
    // longer be expected to load in this test.
    m_bed.engine().settings().Set("/folders/content", folder.path().string());
    const auto broken = Row("Broken");
    EXPECT_FALSE(level.LoadLevelInfo(broken.get()));
    EXPECT_TRUE(m_bed.log().Contains(eng::LogLevel::Error, "Info/Stage/Broken cannot be read"));
    EXPECT_EQ(level.GetStageInfo().GetMaxZoneCount(), 0);

    // A null row is refused, and the row of the previous attempt is forgotten too.
    EXPECT_FALSE(level.LoadLevelInfo(nullptr));
    EXPECT_EQ(level.GetModeData(), nullptr);
}

// ---- path files -------------------------------------------------------------------------

// A prepared path of the nodes (type, straight, x, y) on a screen of half size 3 x 5.
PathInfo MakePath(const std::vector<std::tuple<int, bool, float, float>>& nodes, bool loop = false) {
    // The nodes share a speed of 2 and have no anchor key, so their positions are used as given.
    JsonValue root = {{"userMoveDir", true}, {"loop", loop}, {"path", JsonValue::array()}};
    for (const auto& [type, straight, x, y] : nodes)
        root["path"].push_back({{"type", type}, {"straight", straight}, {"pos_x", x}, {"pos_y", y}, {"speed", 2}});
    PathInfo path;
    EXPECT_TRUE(path.StartJsonDecode(std::make_shared<JsonValue>(root)));
    // The decode reads the nodes, and this call prepares the lines and the alert point from them,
    // so it has to come before either is looked at.
    path.OnStartPathInfoTransform(3, 5);
    return path;
}

TEST(PathInfoTest, LinesStraightCurvedLoopingAndStopping) {
    {
        SCOPED_TRACE("two straight nodes");
        PathInfo path = MakePath({{1, true, 0, 0}, {5, true, 3, 4}});
        ASSERT_EQ(path.m_listPathLine.size(), 1u);
        EXPECT_EQ(path.m_listPathLine[0].GetPathPos().size(), 2u);
        // From (0, 0) to (3, 4) is a 3-4-5 triangle, hence the length 5.
        EXPECT_FLOAT_EQ(path.m_listPathLine[0].GetPathLen(), 5.0f);
        EXPECT_TRUE(path.IsReady());
        EXPECT_TRUE(path.m_bUseMoveDirection);
    }
    {
        SCOPED_TRACE("a curve group of the two moves and the end");
        PathInfo path = MakePath({{1, true, 0, -4}, {2, false, 1, 0}, {2, false, -1, 2}, {5, true, 0, 4}});
        ASSERT_EQ(path.m_listPathLine.size(), 3u);
        // The line into the first curved node stays straight with its two end points. Sampling
        // begins at that node.
        EXPECT_EQ(path.m_listPathLine[0].GetPathPos().size(), 2u);
        // The curve runs through the group from its first to its last point;
        // each segment's samples begin with the last sample before it, near the node.
        for (size_t i : {1u, 2u}) {
            const PathLine& line = path.m_listPathLine[i];
            // A straight line holds two points, so more than ten shows that this one was sampled
            // along the curve.
            EXPECT_GT(line.GetPathPos().size(), 10u);
            ExpectNear(line.GetPathPos().front(), line.GetPathInfoStart()->m_vPos, 0.1f);
            ExpectNear(line.GetPathPos().back(), line.GetPathInfoEnd()->m_vPos, 0.1f);
        }
        ExpectNear(path.m_listPathLine[1].GetPathPos().front(), {1, 0});
        ExpectNear(path.m_listPathLine[2].GetPathPos().back(), {0, 4});
        // Neighbouring segments share a point exactly, so a unit passing from one to the next does
        // not jump.
        EXPECT_EQ(path.m_listPathLine[1].GetPathPos().back(), path.m_listPathLine[2].GetPathPos().front());
    }
    {
        SCOPED_TRACE("a loop of three nodes");
        PathInfo path = MakePath({{1, true, 0, 0}, {2, true, 1, 0}, {2, true, 1, 1}}, true);
        // Looping appends the first node again: three nodes become four entries with three lines,
        // the last one leading back to the start.
        ASSERT_EQ(path.m_listPathInfo.size(), 4u);
        EXPECT_EQ(path.m_listPathInfo.back(), path.m_listPathInfo.front());
        ASSERT_EQ(path.m_listPathLine.size(), 3u);
        // Compared by address, because the closing entry is the first node itself and not a copy.
        EXPECT_EQ(path.m_listPathLine[2].GetPathInfoEnd(), path.m_listPathInfo.front().get());
    }
    {
        SCOPED_TRACE("a path ending in a stop");
        PathInfo path = MakePath({{1, true, 0, 0}, {4, true, 0, 2}});
        // Two nodes usually give one line. A stop adds another that begins at it, has no end node
        // and holds a single point.
        ASSERT_EQ(path.m_listPathLine.size(), 2u);
        const PathLine& last = path.m_listPathLine[1];
        EXPECT_EQ(last.GetPathInfoEnd(), nullptr);
        ASSERT_EQ(last.GetPathPos().size(), 1u);
        eng::Vector2 position{9, 9}, direction{1, 0};
        // There is no length to walk, so the call returns false at once, ignores the distance of
        // 0.5 and places the unit on the stop, overwriting (9, 9).
        EXPECT_FALSE(last.OnPathMove(position, direction, 0.5f));
        ExpectNear(position, {0, 2});
    }
}

TEST(PathInfoTest, AnchorsAndAlertPoints) {
    // The bottom right corner is (3, -5) on this screen, and adding the offset (-1, 2) gives (2,
    // -3).
    EXPECT_EQ(PathBaseInfo::GetPositionTransformFromPathAnchor(PathScreenAnchor::PSA_BottomRight, {-1, 2}, 3, 5),
              eng::Vector2(2, -3));
    // A value outside the known anchors leaves the position untouched.
    EXPECT_EQ(PathBaseInfo::GetPositionTransformFromPathAnchor(static_cast<PathScreenAnchor>(12), {-1, 2}, 3, 5),
              eng::Vector2(-1, 2));

    struct Case {
        const char* what;
        std::vector<std::tuple<int, bool, float, float>> nodes;
        eng::Vector2 point, direction;
    };
    // The direction is the inward normal of the edge and not the path's own heading. In the second
    // case the path runs from (4, 2) to (2, 6) and meets the right edge at (3, 4) and the top at
    // (2.5, 5). The top wins, with direction (0, -1). The fourth case crosses the bottom and later
    // the top, and its first crossing counts.
    const std::vector<Case> cases = {
        {"down through the top edge", {{1, true, 0, 8}, {5, true, 0, 0}}, {0, 5}, {0, -1}},
        {"crossing the right and the top edge: the top counts", {{1, true, 4, 2}, {5, true, 2, 6}}, {2.5f, 5}, {0, -1}},
        {"in through the left edge", {{1, true, -6, 1}, {5, true, 0, 1}}, {-3, 1}, {1, 0}},
        {"up through the bottom edge", {{1, true, 1, -7}, {2, true, 1, 0}, {5, true, 1, 9}}, {1, -5}, {0, 1}},
        {"never leaves the screen", {{1, true, 0, 0}, {5, true, 1, 1}}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathInfo path = MakePath(c.nodes);
        // A path that stays on the screen has no crossing, so both its point and its direction are
        // zero.
        ExpectNear(path.m_vAlertPoint.xy(), c.point);
        EXPECT_FLOAT_EQ(path.m_vAlertPoint.z, 0);
        ExpectNear(path.m_vAlertDir.xy(), c.direction);
    }

    // Anchored nodes are moved to world positions once.
    PathInfo path;
    ASSERT_TRUE(Decode(path, R"({"path": [{"type": 1, "eAnchor": 2, "pos_x": 0, "pos_y": 1, "straight": true},
                                         {"type": 5, "eAnchor": 8, "pos_x": 0, "pos_y": -1, "straight": true}]})"));
    path.OnStartPathInfoTransform(3, 5);
    // Anchored at the middle of the top edge, (0, 5) plus the offset (0, 1) gives (0, 6), one unit
    // above the screen. The way down then enters at (0, 5).
    ExpectNear(path.m_listPathInfo[0]->m_vPos, {0, 6});
    ExpectNear(path.m_vAlertPoint.xy(), {0, 5});
}

TEST(PathInfoTest, WalkingALine) {
    PathLine line;
    line.AddPathPos({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    // The two stretches measure 1 and 3.
    EXPECT_FLOAT_EQ(line.GetPathLen(), 4.0f);
    eng::Vector2 position, direction{1, 0};
    // 2.5 units use up the first stretch of 1 and go 1.5 up the second, so the position is (1,
    // 1.5) and the direction is that of the second stretch.
    EXPECT_TRUE(line.OnPathMove(position, direction, 2.5f));
    ExpectNear(position, {1, 1.5f});
    ExpectNear(direction, {0, 1});
    // Past the end: the given direction is kept and the position continues along it from the start.
    direction = {0, 1};
    // False tells the caller that the distance lies beyond the line's length of 4. The position is
    // still written.
    EXPECT_FALSE(line.OnPathMove(position, direction, 5));
    ExpectNear(position, {0, 5});
    ExpectNear(direction, {0, 1});
}

TEST(PathInfoTest, ABadNodeTypeStopsTheReadAndTheFirstNodeCopies) {
    eng::LogCapture log;
    PathInfo path;
    // Type 7 is unknown, so the decode fails there. The node before it stays in the list, and the
    // valid one after it is not read.
    EXPECT_FALSE(Decode(path, R"({"path": [
        {"type": 3, "eAnchor": 5, "pos_x": 1, "pos_y": 2, "straight": true, "aniName": "Fly", "attackStart": true,
         "speed": 4, "fadeTime": 0.5, "wait": 1.5},
        {"type": 7}, {"type": 5}]})"));
    ASSERT_EQ(path.m_listPathInfo.size(), 1u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "json error : "));

    auto copy = path.CopyFirstPathInfo();
    // The copy must be of the node's own kind. Copied as a plain base node, it would lose the wait
    // time.
    auto* wait = dynamic_cast<PathWaitInfo*>(copy.get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->m_eAnchor, PathScreenAnchor::PSA_Center);
    ExpectNear(wait->m_vPos, {1, 2});
    EXPECT_TRUE(wait->m_bStraight);
    EXPECT_FLOAT_EQ(wait->m_fSpeed, 4);
    EXPECT_FLOAT_EQ(wait->m_fSpeedFadeTime, 0.5f);
    EXPECT_FLOAT_EQ(wait->m_fWaitTime, 1.5f);
    // Position, speed and wait go into the copy, but the animation name Fly and the attack flag do
    // not.
    EXPECT_TRUE(wait->m_strPlayAniName.empty());
    EXPECT_FALSE(wait->m_bAttackStart);
    // A path without nodes gives null, so callers have to check before using the copy.
    EXPECT_EQ(PathInfo().CopyFirstPathInfo(), nullptr);

    // The writer gives the keys the reader takes.
    PathInfo again;
    ASSERT_TRUE(again.StartJsonDecode(path.StartJsonEncode()));
    EXPECT_FLOAT_EQ(dynamic_cast<PathWaitInfo&>(*again.m_listPathInfo[0]).m_fWaitTime, 1.5f);
}

// ---- AI files ---------------------------------------------------------------------------

TEST(AIInfoTest, DefaultsKindsAndScripts) {
    AIInfo ai;
    // The key spellings minRadomTime and maxRadomTime are the ones the reader looks for, so data
    // files have to use them as they stand.
    ASSERT_TRUE(Decode(ai, R"({"phase": [
        {"condition": "spawn", "minRadomTime": 1, "maxRadomTime": 2, "acts": [
            {"actType": "wait", "waitTime": 1.5, "bossScript": {"script": "spin"}},
            {"actType": "jump", "bossScript": {"script": "idle_moving"}},
            {"bossScript": {"script": "left_right_move", "move_time_max": 2}},
            {"actType": "repeat", "aniAgainParam": "Again", "aniIntValue": 3,
             "bossScript": {"script": "free_move", "target_tracking": true}},
            {"actType": "summon", "bossScript": {"script": "summon", "summonEndDone": true,
             "spawnInfo": [{"indexMonster": 1}, {"indexMonster": 2}, {"indexMonster": 3, "rowCount": 0}]}}
        ]},
        {"condition": "time_attack", "minRadomTime": 1, "maxRadomTime": 2, "hitable": false, "bodyAttackable": true},
        {"condition": "Dead"}
    ]})"));
    ASSERT_EQ(ai.m_listAIPhaseInfo.size(), 3u);
    const AIPhaseInfo& spawn = *ai.m_listAIPhaseInfo[0];
    EXPECT_EQ(spawn.m_eConditionType, PhaseConditionType::PCT_Spawn);
    // The file gives 1 and 2 here as well, but the random times are taken over for the time_attack
    // phase and stay 0 for this one.
    EXPECT_FLOAT_EQ(spawn.m_fMinRandomTime, 0);
    EXPECT_FLOAT_EQ(spawn.m_fMaxRandomTime, 0);
    // Without keys a phase can be hit and its body does no attack. The next phase sets both the
    // other way round.
    EXPECT_TRUE(spawn.m_bHitable);
    EXPECT_FALSE(spawn.m_bBodyAttackable);
    const AIPhaseInfo& timed = *ai.m_listAIPhaseInfo[1];
    EXPECT_FLOAT_EQ(timed.m_fMinRandomTime, 1);
    EXPECT_FLOAT_EQ(timed.m_fMaxRandomTime, 2);
    EXPECT_FALSE(timed.m_bHitable);
    EXPECT_TRUE(timed.m_bBodyAttackable);
    // Dead is not a condition the reader recognises, and the phase is kept with the type none.
    EXPECT_EQ(ai.m_listAIPhaseInfo[2]->m_eConditionType, PhaseConditionType::PCT_None);

    const auto& acts = spawn.m_listAIActInfo;
    ASSERT_EQ(acts.size(), 5u);
    EXPECT_EQ(acts[0]->GetAIActType(), AIActType::AIAT_Wait);
    EXPECT_FLOAT_EQ(dynamic_cast<AIActWaitInfo&>(*acts[0]).m_fWaitTime, 1.5f);
    EXPECT_EQ(acts[0]->m_AIBossScriptInfo, nullptr);  // unknown script: none, no error
    // An unknown act type and a missing one both fall back to a normal act, so the act's script is
    // still read.
    EXPECT_EQ(acts[1]->GetAIActType(), AIActType::AIAT_Normal);
    EXPECT_EQ(acts[2]->GetAIActType(), AIActType::AIAT_Normal);

    auto* idle = dynamic_cast<AIBossScriptInfoIdleMoving*>(acts[1]->m_AIBossScriptInfo.get());
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->m_fRadius, 0.1f);
    EXPECT_FLOAT_EQ(idle->m_fMoveTimeMin, 0.5f);
    EXPECT_FLOAT_EQ(idle->m_fMoveTimeMax, 0.7f);
    auto* leftRight = dynamic_cast<AIBossScriptInfoLeftRightMove*>(acts[2]->m_AIBossScriptInfo.get());
    ASSERT_NE(leftRight, nullptr);
    // The file gives move_time_max alone, so the distances keep their defaults of -2 and 2 while
    // the maximum time becomes 2.
    EXPECT_FLOAT_EQ(leftRight->m_fLeftDistance, -2);
    EXPECT_FLOAT_EQ(leftRight->m_fRightDistance, 2);
    EXPECT_FLOAT_EQ(leftRight->m_fMoveTimeMax, 2);

    // The cast to a reference throws if the act is of another kind, which the test runner reports
    // as a failure.
    auto& repeat = dynamic_cast<AIActRepeatInfo&>(*acts[3]);
    EXPECT_EQ(repeat.m_strAniAgainParam, "Again");
    EXPECT_EQ(repeat.m_nAniValue, 3);
    auto* free = dynamic_cast<AIBossScriptInfoFreeMove*>(repeat.m_AIBossScriptInfo.get());
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->m_bTargetTracking);
    EXPECT_FLOAT_EQ(free->m_fMoveHeight, 0.1f);

    EXPECT_EQ(acts[4]->GetAIActType(), AIActType::AIAT_Summon);
    auto* summon = dynamic_cast<AIBossScriptInfoSummon*>(acts[4]->m_AIBossScriptInfo.get());
    ASSERT_NE(summon, nullptr);
    EXPECT_TRUE(summon->m_bSummonEndDone);
    ASSERT_EQ(summon->m_listSpawnInfo.size(), 3u);
    // Summoned monsters are numbered from 1 in list order, as in a zone.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(summon->m_listSpawnInfo[i].m_nIndex, i + 1);
    // The zone rule for row counts applies here too: 0 is raised to 1.
    EXPECT_EQ(summon->m_listSpawnInfo[2].m_nRowCount, 1);
}

TEST(AIInfoTest, PreloadTakesThePathsAndTheMostUsesByOneAct) {
    eng::LogCapture log;
    AIInfo first, second;
    // The first act uses B three times and the second five times, so the answer for B is 5, the
    // larger one, and not the sum 8. C has one use here and two in the other file, which gives 2.
    ASSERT_TRUE(Decode(first, R"({"phase": [{"acts": [
        {"path": "P1", "bullets": [{"bullet": "B"}, {"bullet": "B"}, {"bullet": "B"}, {"bullet": "C"}]},
        {"bullets": [{"bullet": "B"}, {"bullet": "B"}, {"bullet": "B"}, {"bullet": "B"}, {"bullet": "B"}, {}]}
    ]}]})"));
    ASSERT_TRUE(
        Decode(second, R"({"phase": [{"acts": [{"path": "P2", "bullets": [{"bullet": "C"}, {"bullet": "C"}]}]}]})"));
    std::set<std::string> paths;
    std::map<std::string, int> uses;
    first.GetPreLoadingData(paths, uses);
    // Adds to the same two containers, so the result covers both files and must not be reset
    // between the calls.
    second.GetPreLoadingData(paths, uses);
    // The empty string comes from the act without a path, so whoever loads these names has to
    // expect it.
    EXPECT_EQ(paths, (std::set<std::string>{"", "P1", "P2"}));
    EXPECT_EQ(uses, (std::map<std::string, int>{{"B", 5}, {"C", 2}}));
    // The nameless bullet is logged once and left out of the counts.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Bullet Info File Name NULL Error"), 1);
}

// ---- bullet-pattern files ---------------------------------------------------------------

// One bullet whose path nodes have the given "straight" keys (-1: none) at x = 0, 1, 2, ... and y = x * x.
BulletAttackInfo MakePattern(const std::vector<int>& straight) {
    // With y = x * x the nodes do not lie on one straight line, so a smoothed line really bends
    // between them.
    JsonValue bullet = {{"prefab", "B"}, {"path", JsonValue::array()}};
    for (size_t i = 0; i < straight.size(); ++i) {
        JsonValue node = {{"pos_x", static_cast<float>(i)}, {"pos_y", static_cast<float>(i * i)}, {"speed", 3}};
        // -1 leaves the key out altogether, which is a different input from writing false.
        if (straight[i] >= 0) node["straight"] = straight[i] == 1;
        bullet["path"].push_back(node);
    }
    BulletAttackInfo info;
    // The outer braces wrap the single bullet in an array, since the reader expects a list under
    // the key bullet.
    EXPECT_TRUE(info.StartJsonDecode(std::make_shared<JsonValue>(JsonValue{{"bullet", {bullet}}})));
    return info;
}

TEST(BulletAttackInfoTest, SmoothedStretches) {
    struct Case {
        const char* what;
        std::vector<int> straight;
        std::vector<bool> smoothed;  // per line
    };
    // A missing key counts as curved. A curved stretch also takes in the straight node that closes
    // it, so 1, 0, 0, 1 smooths the second and third lines. One curved node at the very end has
    // nothing to run on to, and its line stays straight.
    const std::vector<Case> cases = {
        {"all missing", {-1, -1, -1, -1}, {true, true, true}},
        {"straight, curved, curved, straight", {1, 0, 0, 1}, {false, true, true}},
        {"only the last curved", {1, 1, 1, 0}, {false, false, false}},
        {"all straight", {1, 1, 1, 1}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletAttackInfo info = MakePattern(c.straight);
        ASSERT_EQ(info.m_listBulletInfo.size(), 1u);
        const auto& lines = info.m_listBulletInfo[0]->m_listBulletPathLine;
        ASSERT_EQ(lines.size(), c.smoothed.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // A plain line has exactly its two end points, so more than two means it was smoothed.
            EXPECT_EQ(lines[i].GetPathPos().size() > 2, c.smoothed[i]) << "line " << i;
            ExpectNear(lines[i].GetPathPos().front(), lines[i].GetBulletPathInfoStart()->m_vPos, 0.25f);
            ExpectNear(lines[i].GetPathPos().back(), lines[i].GetBulletPathInfoEnd()->m_vPos, 0.25f);
        }
        EXPECT_FLOAT_EQ(lines[0].GetSpeed(), 3);
    }
    // A single node builds no line.
    EXPECT_TRUE(MakePattern({1}).m_listBulletInfo[0]->m_listBulletPathLine.empty());
}

TEST(BulletAttackInfoTest, PointsOnAndPastALine) {
    BulletPathInfo start, end;
    end.m_vPos = {0, 1};
    end.m_fAngle = 90;
    BulletPathLine line;
    // The line keeps pointers to both nodes, so they have to outlive it, and a later change to a
    // node takes effect without another call.
    line.SetInfo(&start, &end);
    eng::Vector2 position, direction;
    EXPECT_TRUE(line.GetMovePoint(0.25f, position, direction));
    ExpectNear(position, {0, 0.25f});
    ExpectNear(direction, {0, 1});
    // 2 units past the end, along the last direction turned by 90 degrees.
    EXPECT_FALSE(line.GetMovePoint(3, position, direction));
    // The last direction (0, 1) turned counterclockwise by 90 degrees becomes (-1, 0). The line is
    // 1 long, so 2 of the 3 units remain, and from (0, 1) they lead to (-2, 1).
    ExpectNear(direction, {-1, 0});
    ExpectNear(position, {-2, 1});

    // Changed through the node alone. Without a turn the bullet goes straight on, and 3 units from
    // the start is (0, 3).
    end.m_fAngle = 0;
    EXPECT_FALSE(line.GetMovePoint(3, position, direction));
    ExpectNear(position, {0, 3});

    BulletPathLine empty;
    position = {5, 5};
    // A line without points writes zeros over whatever position was passed in, so the result has
    // to be checked before the position is used.
    EXPECT_FALSE(empty.GetMovePoint(1, position, direction));
    ExpectNear(position, {0, 0});
    ExpectNear(direction, {0, 0});
}

TEST(BulletAttackInfoTest, TypesDefaultsVolleySlotsAndParseErrors) {
    eng::LogCapture log;
    BulletAttackInfo info;
    // A file without a bullet list is valid and simply yields no bullets.
    ASSERT_TRUE(Decode(info, R"({"other": []})"));
    EXPECT_TRUE(info.m_listBulletInfo.empty());
    EXPECT_EQ(info.m_nTenMaxIndex, 0);

    ASSERT_TRUE(Decode(info, R"({"bullet": [
        {"bulletType": "Laser", "ten_index": 2, "sub_bullet": true},
        {"bulletType": "missile", "ten_index": 3, "prefab": "M"},
        {"prefab": "M", "path": [{"pos_x": 1}, {"pos_x": "far", "pos_y": 1}, {"pos_y": 2}]}]})"));
    ASSERT_EQ(info.m_listBulletInfo.size(), 3u);
    const BulletInfo& first = *info.m_listBulletInfo[0];
    // Type names are case-sensitive, so Laser with a capital becomes a normal bullet, which is
    // also why the laser check further down is false.
    EXPECT_EQ(first.m_eBulletType, BulletType::BT_BulletNormal);
    EXPECT_FLOAT_EQ(first.m_fScale, 1);
    EXPECT_FLOAT_EQ(first.m_fMainAtkPer, 1);
    EXPECT_FLOAT_EQ(first.m_fSubAtkPer, 0);
    EXPECT_EQ(info.m_listBulletInfo[1]->m_eBulletType, BulletType::BT_BulletMissile);
    // The largest ten_index among the bullets, here 3 from the second one.
    EXPECT_EQ(info.m_nTenMaxIndex, 3);
    EXPECT_FALSE(info.IsLaserForPlayer());
    // A node that does not read keeps what it read before; the bullet stays.
    ASSERT_EQ(info.m_listBulletInfo[2]->m_listBulletPathInfo.size(), 3u);
    // The text far in a coordinate does not count as a bullet error, so the whole pattern stays
    // usable.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Bullet Parse Error"), 0);
    std::map<std::string, int> prefabs;
    info.GetPreLoadingData(prefabs);
    // Prefabs are counted across the pattern, and a bullet without one is counted under the empty
    // name.
    EXPECT_EQ(prefabs, (std::map<std::string, int>{{"", 1}, {"M", 2}}));

    // The 5 is no bullet, and one bad element discards the whole list, even the good laser before
    // it. The decode still returns true, so callers cannot tell from the result alone.
    ASSERT_TRUE(Decode(info, R"({"bullet": [{"bulletType": "laser", "ten_index": 4}, 5, {"ten_index": 9}]})"));
    EXPECT_TRUE(info.m_listBulletInfo.empty());
    // The 4 was noted before the error and stays, while the 9 after it is never reached.
    EXPECT_EQ(info.m_nTenMaxIndex, 4);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Bullet Parse Error"), 1);

    // A wrongly typed value inside a bullet has the same effect as an element that is no bullet.
    // The count below is 2 because the log runs through the whole test.
    ASSERT_TRUE(Decode(info, R"({"bullet": [{"bulletType": "laser"}, {"scale": "big"}]})"));
    EXPECT_TRUE(info.m_listBulletInfo.empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Bullet Parse Error"), 2);

    // The same record works again after two failed patterns, and lowercase laser is recognised.
    ASSERT_TRUE(Decode(info, R"({"bullet": [{"bulletType": "laser"}]})"));
    EXPECT_TRUE(info.IsLaserForPlayer());
}

// ---- the sample content's files, enciphered ---------------------------------------------

TEST(BattleFilesSampleTest, EachKindLoadsEnciphered) {
    // Provides the engine that finds the sample files as well as the camera whose size the path is
    // prepared with.
    battletest::BattleTestBed bed;
    AIInfo ai;
    ASSERT_TRUE(SerializerLib::LoadResourceToBinaryJson(std::string(AIInfo::kFolder) + "AI_Boss_01", ai, true));
    ASSERT_EQ(ai.m_listAIPhaseInfo.size(), 3u);
    EXPECT_EQ(ai.m_listAIPhaseInfo[0]->m_listAIActInfo[0]->m_strPathFileName, "Path_Boss_Enter");

    PathInfo path;
    ASSERT_TRUE(SerializerLib::LoadResourceToBinaryJson("Info/Path/Path_Wave", path, true));
    // Uses the camera's real half extents where the tests above pass 3 and 5. The half height is 5
    // on the default screen, which is why the alert point lies at y = 5.
    path.OnStartPathInfoTransform(bed.cameraControl().GetCameraHalfWidth(), bed.cameraControl().GetCameraHalfHeight());
    EXPECT_EQ(path.m_listPathLine.size(), 4u);
    // It enters through the top edge.
    EXPECT_NEAR(path.m_vAlertPoint.y, 5.0f, 1e-4f);
    // The inward direction at the top edge, so the alert points down into the screen.
    ExpectNear(path.m_vAlertDir.xy(), {0, -1});

    BulletAttackInfo bullets;
    ASSERT_TRUE(
        SerializerLib::LoadResourceToBinaryJson(std::string(BulletAttackInfo::kFolder) + "Boss_Fan", bullets, true));
    EXPECT_EQ(bullets.m_listBulletInfo.size(), 5u);
    EXPECT_FLOAT_EQ(bullets.m_listBulletInfo[0]->m_listBulletPathInfo[0]->m_fAngle, -40);
    // JSON read errors are logged as warnings, so an empty list shows that the three files were
    // read without one.
    EXPECT_TRUE(bed.log().Texts(eng::LogLevel::Warning).empty());
}

}  // namespace
