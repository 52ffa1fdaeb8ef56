// The stage manager over stages built in code, with a recording unit
// manager: the zone clock, spawns in rows, alerts before their spawns and
// their places, zone preparation and replay, the start zone of a saved run,
// and the faults (a zone the stage lacks, an alert whose AI or path is
// missing). Then the sample stage with the real unit manager: the mode's
// monster skills and the boss battle's start.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "tests/support/BattleTestBed.h"
#include "tests/support/SampleBattle.h"

namespace {

using tamrelData::CommDefine::GameModeType;
using tamrelData::rtDataEnum::TABLE;

// Ticks the stage manager in the update list, as the play state will.
class StageTicker : public eng::Component {
public:
    // The frame callback is optional. The fixtures empty it before they finish, because the ticker
    // belongs to the engine and can outlast the manager that the callback captures.
    std::function<void()> EventFrame;
    void Update() override {
        if (EventFrame) EventFrame();
    }
};

// What the stage manager asked for, in order, with the zone clock at the time.
struct Recorder {
    // One list is shared by the fake unit manager, UI and flow and by the alert callback, so a
    // test can compare the order of calls that reach different collaborators.
    std::vector<std::string> events;
    // A callable, because the recorder exists before the manager whose clock it reads. It must be
    // set before FakeUnitManager creates anything, since OnCreateMonster calls it unchecked and an
    // empty std::function throws.
    std::function<float()> clock;
    std::string At() const { return clock ? " @" + std::to_string(clock()) : ""; }
};

// Notes each request and answers null, as if the monster had been refused. Tests can therefore
// check when and where monsters are asked for without building any, and the zone's monster count
// must stay at 0.
struct FakeUnitManager : IStageUnitManager {
    struct Create {
        int32_t spawn;
        float offset;
        int32_t row;
        float clock;
    };
    Recorder& recorder;
    std::vector<Create> creates;
    explicit FakeUnitManager(Recorder& r) : recorder(r) {}
    // The second argument arrives as the finished sideways offset of one position, not as the
    // spacing between positions, and the third as the row number. That is why they are stored as
    // offset and row.
    UnitMonster* OnCreateMonster(const SpawnInfo& spawn, float rowInterval, int32_t index) override {
        creates.push_back({spawn.m_nIndex, rowInterval, index, recorder.clock()});
        recorder.events.push_back("spawn " + std::to_string(spawn.m_nIndex));
        return nullptr;
    }
};

// The mode decides which saved run supplies the start zone. An empty skill list is reported as
// null, not as a pointer to an empty list.
struct FakeRoot : IStageGameManager {
    GameModeType mode = GameModeType::GM_Stage;
    SkillRowList skills;
    GameModeType GetGameModeType() const override { return mode; }
    const SkillRowList* GetDataSkillForMonster() const override { return skills.empty() ? nullptr : &skills; }
};

struct FakeUI : IStageUIGameManager {
    Recorder& recorder;
    explicit FakeUI(Recorder& r) : recorder(r) {}
    void OnBossHit(Unit* boss) override { recorder.events.push_back("boss gauge " + std::to_string(boss->GetCUID())); }
};

struct FakeFlow : IStageGameFlow {
    Recorder& recorder;
    explicit FakeFlow(Recorder& r) : recorder(r) {}
    void OnBossBattleStart(UnitMonster* boss) override {
        recorder.events.push_back("boss battle " + std::to_string(boss->GetCUID()));
    }
};

// The default AI name has no usable file, so an alert for such a spawn falls back to the spawn's
// own position, (0.75, 2.5), pointing straight down. Tests that need a real path pass their own AI
// name.
SpawnInfo Spawn(int32_t index, float time, const std::string& ai = "AI_Missing") {
    SpawnInfo spawn;
    spawn.m_nIndex = index;
    spawn.m_fSpawnTime = time;
    spawn.m_nMonsterIndex = 30001;
    spawn.m_nMonsterCount = 1;
    spawn.m_strAIFileName = ai;
    spawn.m_vPos = {0.75f, 2.5f};
    return spawn;
}

// Member order matters here. The fakes bind to recorder, so it is declared before them, and
// manager comes after everything it is built from, so it is destroyed first. The test bed goes
// last.
class StageManagerTest : public ::testing::Test {
protected:
    StageManagerTest() : units(recorder), ui(recorder), flow(recorder) {
        GameResourceManager::Instance()->InitAndRegister();
        manager = std::make_unique<StageManager>(&root, &ui, &units, &bed.cameraControl());
        manager->SetGameFlow(&flow);
        // Each alert adds one entry to events and one to alertPlaces, while spawns add to events
        // alone. Index n of alertPlaces is therefore the nth alert, not the nth event.
        manager->SetEvent([this](AlertType type, const eng::Vector3& position, const eng::Vector3& direction) {
            recorder.events.push_back(type == AlertType::AT_Caution ? "caution" : "red line");
            alertPlaces.push_back({position, direction});
        });
        recorder.clock = [this] { return manager->GetZonePlayTime(); };
        ticker = bed.engine().CreateObject("Ticker")->AddComponent<StageTicker>();
        ticker->EventFrame = [this] { manager->OnUpdate(); };
    }
    ~StageManagerTest() override {
        // The callback captures this fixture, and the ticker's engine is torn down after the
        // manager. Emptying it first keeps a late tick from reaching a destroyed manager.
        ticker->EventFrame = nullptr;
        // The player info is a singleton, so a saved run left in it would move the start zone of
        // the next test. The comma gives the void call a bool value, which lets it follow the
        // check that the singleton is initialised.
        PlayerGameInfo::IsInited() && (PlayerGameInfo::Instance()->SetStageSaveGameInfo(Empty()), true);
    }
    static JsonPtr Empty() { return SerializerJson::ParseJson("{}"); }

    // Zones numbered from 1, each with its spawns.
    void SetZones(std::vector<std::vector<SpawnInfo>> zones) {
        // The stage is rewritten in place, and the map key and m_nIndex get the same number: the
        // first list becomes zone 1. Call this before SetInfo, which picks the start zone from the
        // stage.
        stage.Clear();
        for (size_t at = 0; at < zones.size(); ++at) {
            ZoneInfo& zone = stage.m_dicZoneInfo[static_cast<int32_t>(at + 1)];
            zone.m_nIndex = static_cast<int32_t>(at + 1);
            zone.m_listSpawnInfo = std::move(zones[at]);
        }
    }
    // SetInfo chooses and prepares the zone, and OnStart sets its clock running. Tests that need
    // the state between the two call them separately.
    void Start() {
        manager->SetInfo(&stage);
        manager->OnStart();
    }

    battletest::BattleTestBed bed;
    Recorder recorder;
    FakeUnitManager units;
    FakeRoot root;
    FakeUI ui;
    FakeFlow flow;
    StageInfo stage;
    std::unique_ptr<StageManager> manager;
    std::vector<std::pair<eng::Vector3, eng::Vector3>> alertPlaces;
    StageTicker* ticker = nullptr;
};

TEST_F(StageManagerTest, CautionComesOnTheFirstTickAndTheSpawnAtItsTime) {
    SpawnInfo spawn = Spawn(1, 0.5f, "AI_Normal_Straight");
    spawn.m_bCaution = true;
    SetZones({{spawn}});
    Start();
    bed.Step();
    ASSERT_EQ(recorder.events, (std::vector<std::string>{"caution"}));
    bed.test().RunUntil([&] { return !units.creates.empty(); }, 120);
    ASSERT_EQ(units.creates.size(), 1u);
    EXPECT_GE(units.creates[0].clock, 0.5f);
    // The spawn comes on the first tick whose clock has reached 0.5, so it can be late by up to
    // one frame of 1/60 s. The window is about 0.5 to 0.5168, with 1e-4 for rounding in the summed
    // clock.
    EXPECT_LT(units.creates[0].clock, 0.5f + 1.0f / 60 + 1e-4f);
    EXPECT_TRUE(manager->IsZonePlayDone());

    // The alert stands where the first act's path enters the screen, pointing along it.
    const auto& act = *GameResourceManager::Instance()->GetAIInfo("AI_Normal_Straight")->m_listAIPhaseInfo.front();
    // The expected place is read from the same cached AI record and path, so this check follows
    // the sample content when its path is edited.
    const std::string& pathName = act.m_listAIActInfo.front()->m_strPathFileName;
    ASSERT_FALSE(pathName.empty());
    const PathInfo& path = *GameResourceManager::Instance()->GetPathInfo(pathName, 2.8125f, 5.0f);
    ASSERT_EQ(alertPlaces.size(), 1u);
    EXPECT_EQ(alertPlaces[0].first, path.m_vAlertPoint);
    EXPECT_EQ(alertPlaces[0].second, path.m_vAlertDir);
    // Without this line the test could pass on a path whose alert point happened to equal the
    // fallback position, which would prove nothing about the path being used.
    EXPECT_NE(alertPlaces[0].first, eng::Vector3(0.75f, 2.5f, 0)) << "not the spawn's own position";
}

TEST_F(StageManagerTest, ASpawnCreatesEveryRowAndPositionInOneFrame) {
    struct Case {
        // Despite the names, rowCount is the number of positions side by side and monsterCount the
        // number of rows. Positions are centred on 0: three at 1.5 apart give -1.5, 0 and 1.5, two
        // at 1.0 apart give -0.5 and 0.5, and the whole line repeats for each row.
        int32_t rowCount;
        float rowInterval;
        int32_t monsterCount;
        std::vector<float> offsets;
        std::vector<int32_t> rows;
    };
    const std::vector<Case> cases = {
        {3, 1.5f, 2, {-1.5f, 0, 1.5f, -1.5f, 0, 1.5f}, {0, 0, 0, 1, 1, 1}},
        {2, 1.0f, 1, {-0.5f, 0.5f}, {0, 0}},
        {1, 0.0f, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowCount);
        // The same manager serves all the cases. SetInfo in Start prepares the zone afresh, but
        // the recorded creates belong to the test and would otherwise add up.
        units.creates.clear();
        SpawnInfo spawn = Spawn(1, 0.2f);
        spawn.m_nRowCount = c.rowCount;
        spawn.m_fRowInterval = c.rowInterval;
        spawn.m_nMonsterCount = c.monsterCount;
        SetZones({{spawn}});
        Start();
        bed.test().RunUntil([&] { return manager->IsZonePlayDone(); }, 60);
        EXPECT_TRUE(manager->IsZonePlayDone()) << "a spawn of no monsters still completes";
        ASSERT_EQ(units.creates.size(), c.offsets.size());
        for (size_t at = 0; at < c.offsets.size(); ++at) {
            EXPECT_FLOAT_EQ(units.creates[at].offset, c.offsets[at]);
            EXPECT_EQ(units.creates[at].row, c.rows[at]);
            // Exact equality is right here although these are floats: within one tick the clock
            // does not move, so each create reads the same value.
            EXPECT_EQ(units.creates[at].clock, units.creates[0].clock) << "all in the same frame";
        }
        // The counter follows monsters that were really returned. The fake answers null each time,
        // so even the case with six requests leaves it at 0.
        EXPECT_EQ(manager->GetZoneMonsterCount(), 0) << "nothing the unit manager refused is counted";
    }
}

TEST_F(StageManagerTest, AlertsTickAfterSpawnsAndFromTheLastPreparedSoTheRedLineComesFirst) {
    SpawnInfo both = Spawn(1, 0.5f);
    both.m_bCaution = true;
    both.m_bRedLine = true;
    SpawnInfo early = Spawn(2, 0.0f);
    early.m_bCaution = true;
    SetZones({{both, early}});
    Start();
    // Spawn 1 asks for both kinds of alert and spawn 2 for one, which makes three controls
    // prepared before any tick.
    EXPECT_EQ(manager->GetAlertControlPool().GetActiveCount(), 3);
    bed.Step();
    // Spawn 2 is due at 0: spawns first, then the alerts from last to first.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"spawn 2", "caution", "red line", "caution"}));
    // Entry 1 is the red line, the second alert to fire. The spawn event ahead of it in the event
    // list has no entry here.
    EXPECT_EQ(alertPlaces[1].first, eng::Vector3(0.75f, 2.5f, 0));
    EXPECT_EQ(alertPlaces[1].second, eng::Vector3(0, -1, 0));
}

TEST_F(StageManagerTest, ClockRunsOnlyOnceStartedAndReplayReArmsTheZone) {
    SpawnInfo first = Spawn(1, 0.1f);
    first.m_bCaution = true;
    SetZones({{first, Spawn(2, 5.0f)}, {Spawn(3, 0.0f)}});
    manager->SetInfo(&stage);
    // Ten ticks would carry a running clock to about 0.17 s, past spawn 1 at 0.1 s, so an empty
    // event list shows that nothing is driven before OnStart.
    bed.Step(10);
    EXPECT_EQ(manager->GetZonePlayTime(), 0) << "not started: the clock stands";
    EXPECT_TRUE(recorder.events.empty());
    manager->OnStart();
    // Thirty ticks are about half a second: past spawn 1 at 0.1 s and far short of spawn 2 at 5 s.
    // The zone is therefore still unfinished when the replay begins.
    bed.Step(30);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"caution", "spawn 1"}));
    EXPECT_FALSE(manager->IsZonePlayDone());
    EXPECT_GT(manager->GetZonePlayTime(), 0.4f);

    recorder.events.clear();
    // Replay returns to the start of the same zone. Both spawns are pending again, including the
    // one that already fired, and so is its alert, with the clock back at 0.
    ASSERT_TRUE(manager->OnStartReplayZone());
    EXPECT_EQ(manager->GetZoneIndex(), 1);
    EXPECT_EQ(manager->GetZonePlayTime(), 0);
    EXPECT_EQ(manager->GetSpawnControlPool().GetActiveCount(), 2);
    EXPECT_EQ(manager->GetAlertControlPool().GetActiveCount(), 1);
    bed.Step(10);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"caution", "spawn 1"}));

    // The next zone drops what was pending (spawn 2) and is the last.
    recorder.events.clear();
    ASSERT_TRUE(manager->OnStartNextZone());
    EXPECT_TRUE(manager->IsLastZone());
    // Zone 2 has a single spawn. A count of 2 would mean that spawn 2 of the previous zone had
    // been carried over and could still appear later.
    EXPECT_EQ(manager->GetSpawnControlPool().GetActiveCount(), 1);
    bed.Step();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"spawn 3"}));
    EXPECT_TRUE(manager->IsZonePlayDone());
}

TEST_F(StageManagerTest, AZoneTheStageLacksReadsAsNoZoneAndEndsTheRun) {
    SetZones({{Spawn(1, 0.0f)}, {Spawn(2, 0.0f)}});
    Start();
    bed.Step();
    EXPECT_FALSE(manager->IsLastZone());
    ASSERT_TRUE(manager->OnStartNextZone());
    bed.Step();
    // Cleared so that the count below covers the failing call alone.
    bed.log().Clear();
    EXPECT_EQ(manager->OnStartNextZone(), nullptr);
    EXPECT_EQ(bed.log().Count(eng::LogLevel::Error, "the stage has no zone 3"), 1);
    EXPECT_EQ(manager->GetCurZoneInfo(), nullptr);
    EXPECT_EQ(manager->GetCurZoneSpeedInfo(), nullptr);
    EXPECT_FALSE(manager->IsBossZone());
    EXPECT_TRUE(manager->IsZonePlayDone());
    // With no current zone, both "done" and "last" read true, so a caller that waits for the zone
    // to finish and then asks for another one comes to an end.
    EXPECT_TRUE(manager->IsLastZone());
    bed.Step(5);
    EXPECT_EQ(units.creates.size(), 2u) << "nothing pending in no zone";

    // A manager with no stage at all is in the same state.
    StageManager none(&root, &ui, &units, &bed.cameraControl());
    // This manager is driven by hand. The ticker's callback updates the fixture's manager, not
    // this one.
    none.SetInfo(nullptr);
    none.OnStart();
    EXPECT_TRUE(none.IsLastZone());
    EXPECT_EQ(none.GetStageStartSpeedInfo(), nullptr);
}

TEST_F(StageManagerTest, AnAlertWithoutAPlaceFromItsAIFallsBackToTheSpawnPosition) {
    GameResourceManager* resources = GameResourceManager::Instance();
    // Cached records the test shapes: a phase without acts, and an act whose path has no file.
    resources->GetAIInfo("AI_NoAct")->m_listAIPhaseInfo.push_back(std::make_shared<AIPhaseInfo>());
    auto phase = std::make_shared<AIPhaseInfo>();
    // The act exists and names a path, so this record gets past the "no phase with an act" check
    // and reaches the later one, for a path without nodes.
    auto act = AIActInfo::CreateAIActInfo(AIActType::AIAT_Normal);
    act->m_strPathFileName = "Path_Missing";
    phase->m_listAIActInfo.push_back(act);
    resources->GetAIInfo("AI_NoPath")->m_listAIPhaseInfo.push_back(phase);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AI_Missing", "\"AI_Missing\" has no phase with an act"},
        {"AI_NoAct", "\"AI_NoAct\" has no phase with an act"},
        {"AI_NoPath", "the path \"Path_Missing\" of the AI file \"AI_NoPath\" has no nodes"},
    };
    for (const auto& [ai, warning] : cases) {
        SCOPED_TRACE(ai);
        alertPlaces.clear();
        bed.log().Clear();
        SpawnInfo spawn = Spawn(1, 2.0f, ai);
        spawn.m_bRedLine = true;
        SetZones({{spawn}});
        Start();
        bed.Step();
        // The warning is already logged after one tick, although the alert shows about a second
        // later: its place is worked out ahead of time, and the problem is reported once, not each
        // frame.
        EXPECT_EQ(bed.log().Count(eng::LogLevel::Warning, warning), 1);
        bed.test().RunUntil([&] { return !alertPlaces.empty(); }, 90);
        ASSERT_EQ(alertPlaces.size(), 1u);
        // The red line of a spawn at 2.0 s must not show before 1.0 s on the zone clock.
        EXPECT_GE(manager->GetZonePlayTime(), 1.0f);
        EXPECT_EQ(alertPlaces[0].first, eng::Vector3(0.75f, 2.5f, 0));
        EXPECT_EQ(alertPlaces[0].second, eng::Vector3(0, -1, 0));
    }
    EXPECT_TRUE(bed.log().Texts(eng::LogLevel::Error).empty());
}

TEST_F(StageManagerTest, StartZoneReadsOnlyTheRunningModesOwnSave) {
    SetZones({{Spawn(1, 0)}, {Spawn(2, 0)}, {Spawn(3, 0)}, {Spawn(4, 0)}});
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    // The two saves name different zones, 2 and 3, so reading the wrong one shows up as a wrong
    // number. The league mode has neither and must start at 1.
    player->SetStageSaveGameInfo(SerializerJson::ParseJson(R"({"exist":true,"zoneNum":2,"stageIdx":1})"));
    player->SetStageSaveTrialsInfo(SerializerJson::ParseJson(R"({"exist":true,"zoneNum":3,"trialsMainStageIdx":1})"));
    const std::vector<std::pair<GameModeType, int32_t>> cases = {
        {GameModeType::GM_Stage, 2}, {GameModeType::GM_TrialsMain, 3}, {GameModeType::GM_ChampionLeague, 1}};
    for (auto [mode, zone] : cases) {
        root.mode = mode;
        // SetInfo is where the save is consulted, so changing the mode or the save takes effect at
        // the next SetInfo, without OnStart.
        manager->SetInfo(&stage);
        EXPECT_EQ(manager->GetZoneIndex(), zone) << static_cast<int>(mode);
    }

    // A save past the stage's last zone starts at 1, with a warning; a save that does not exist is ignored.
    root.mode = GameModeType::GM_Stage;
    player->SetStageSaveGameInfo(SerializerJson::ParseJson(R"({"exist":true,"zoneNum":9,"stageIdx":1})"));
    manager->SetInfo(&stage);
    EXPECT_EQ(manager->GetZoneIndex(), 1);
    EXPECT_EQ(bed.log().Count(eng::LogLevel::Warning, "the saved run's zone 9 is not one of the 4 zones"), 1);
    // Zone 3 would be valid for this stage, so the false "exist" flag is the sole reason for
    // starting at 1.
    player->SetStageSaveGameInfo(SerializerJson::ParseJson(R"({"exist":false,"zoneNum":3})"));
    manager->SetInfo(&stage);
    EXPECT_EQ(manager->GetZoneIndex(), 1);
    // The fixture's destructor empties the stage save but not the trials save, so the test that
    // sets it has to clear it.
    player->SetStageSaveTrialsInfo(Empty());
}

// The sample stage's boss zone with the real unit manager.
class StageManagerBossTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are static and may still hold rows from an earlier test, so they are emptied
        // before loading. Templates and resources are registered before the unit manager that
        // builds monsters from them.
        TamrelDataManager::Unload();
        QLDataManager::Clear();
        bed.engine().device().systemLanguage = "English";
        ASSERT_TRUE(QLDataManager::LoadLocalData()) << "build the content target first";
        samplebattle::RegisterSampleBattleTemplates(bed.engine().resources());
        GameResourceManager::Instance()->InitAndRegister();
        const auto* mode =
            dynamic_cast<const qlData::rtDataMode*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, 1));
        level.LoadLevelInfo(mode);
        units = std::make_unique<UnitManager>(nullptr, nullptr, GameModeType::GM_Stage);
        units->SetInfo(&bed.cameraControl(), nullptr);
        bullets = bed.engine().CreateObject("BulletManager")->AddComponent<BulletManager>();
        bullets->Init(&bed.cameraControl(), units.get());
    }
    void TearDown() override {
        // The units go before the tables, because their skills hold pointers to table rows.
        units.reset();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }

    battletest::BattleTestBed bed;
    Levelnfo level;
    std::unique_ptr<UnitManager> units;
    BulletManager* bullets = nullptr;
};

TEST_F(StageManagerBossTest, SpawnedMonstersGetTheModesSkillsAndABossStartsItsBattle) {
    Recorder recorder;
    FakeRoot root;
    root.mode = GameModeType::GM_TrialsMain;
    // The higher index comes first, so finding the skills in this order at the end proves that
    // list order is kept, not index order.
    for (int32_t index : {56002, 56001})
        root.skills.push_back(dynamic_cast<const qlData::rtDataSkill*>(
            QLDataManager::GetMethod()->GetData(TABLE::SkillTrialsMain, index)));
    ASSERT_TRUE(root.skills[0] && root.skills[1]);
    FakeUI ui(recorder);
    FakeFlow flow(recorder);
    StageManager manager(&root, &ui, units.get(), &bed.cameraControl());
    manager.SetGameFlow(&flow);
    manager.SetInfo(&level.GetStageInfo());
    // Zones are numbered from 1, so the zone count is also the number of the last zone, which is
    // the boss zone in the sample stage. CreateSpawnControl then goes straight to it.
    const int32_t bossZone = level.GetStageInfo().GetMaxZoneCount();
    ASSERT_TRUE(manager.CreateSpawnControl(bossZone));
    ASSERT_TRUE(manager.IsBossZone());
    manager.OnStart();
    auto* ticker = bed.engine().CreateObject("Ticker")->AddComponent<StageTicker>();
    ticker->EventFrame = [&] {
        // The manager runs first, so a monster it creates is updated by the unit manager in the
        // same frame.
        manager.OnUpdate();
        units->OnUpdate();
    };
    bed.test().RunUntil([&] { return manager.IsZonePlayDone(); }, 60 * 30);
    // The callback refers to locals of this test, and the ticker lives on in the test bed. It is
    // emptied before the first assertion that could leave the function.
    ticker->EventFrame = nullptr;
    ASSERT_TRUE(manager.IsZonePlayDone());
    EXPECT_EQ(manager.GetZoneMonsterCount(), static_cast<int32_t>(units->GetAllMonster().size()));

    Unit* boss = nullptr;
    for (Unit* unit : units->GetAllMonster())
        if (unit->GetUnitType() == UnitType::UT_Boss) boss = unit;
    ASSERT_TRUE(boss);
    const std::string id = std::to_string(boss->GetCUID());
    // The order is part of the check: the gauge is shown before the battle starts, and each
    // happens once for the same boss.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"boss gauge " + id, "boss battle " + id}));
    // The mode's skills, in list order, after the monster's own.
    const auto& skills = static_cast<UnitActor*>(boss)->GetSkillList();
    ASSERT_GE(skills.size(), 2u);
    // Pointers are compared, so the skill must refer to the very table row the mode supplied, not
    // to an equal one.
    EXPECT_EQ(skills[skills.size() - 2]->GetDataSkill(), root.skills[0]);
    EXPECT_EQ(skills.back()->GetDataSkill(), root.skills[1]);
}

}  // namespace
