// The AI runtime: phases and their hand-overs, the act kinds, act speeds,
// the bullet cycle and its fire points, the act pool, the dead-phase wait,
// the sample monster's volley hitting the craft, and the boss movement and
// summon scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Script/Common/TransformLinkList.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIAct.h"
#include "Script/Game/AI/AIBossScript.h"
#include "Script/Game/AI/AIControl.h"
#include "Script/Game/AI/AIPhase.h"
#include "Script/Game/AI/AIUnitMonster.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/FSM/Unit/FSMUnitManager.h"
#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "platform/Animation.h"
#include "platform/AnimatorData.h"
#include "tests/support/BattleTestBed.h"

namespace {

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::GameModeType;

// A monster whose abilities a test can raise: whatever m_extra holds is added to the info passed
// to the buff hook, so the normal ability update still does its own work.
class AIMonster : public UnitMonster {
public:
    // Empty by default. A test that changes it calls OnUpdateAbilityInfo afterwards and before
    // Arm, so that the acts are set up with the new values.
    AbilityInfo m_extra;
    void OnUpdateBuffAbilityInfo(AbilityInfo& info) override { info = info + m_extra; }
};
class AIBoss : public UnitBoss {};

// One firing the act asked for, with the time since the recorder started.
struct Fired {
    // The fixture's m_clock at the moment of the event. Firings raised in the same frame update
    // carry exactly equal values, which the tests compare without tolerance.
    float at;
    const BulletAttackInfo* pattern;
    // Null for an entry without "target": true; otherwise the unit handed to InitInfo.
    Unit* target;
    eng::Transform* attach;
};

// Runs monsters against a real UnitManager with AI written inline as JSON or taken from the sample
// content. Spawn makes the unit, Arm sets its AI up again with a recorder in place of real firing,
// and Frame, Run and RunUntil move time. Tests then read the act and phase state through Control
// and the shots through m_fired.
class AIFixture : public ::testing::Test {
protected:
    // The order matters: the models are added before UseModels, and the manager and its AI source
    // are in place before the first Spawn at the end.
    void SetUp() override {
        ASSERT_TRUE(m_kit.LoadData());
        AddModel<AIMonster>("Monster_Normal_01", true);
        AddModel<AIMonster>("Monster_Normal_02", false);
        AddModel<AIMonster>("Monster_Elite_01", true);
        AddModel<AIBoss>("Monster_Boss_01", true);
        m_kit.AddModel("Monster_Boss_02", [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.5f);
            eng::AttachAnimator(root, "Monster_Boss_02");
            // The summon script is part of the template, so a boss made from it already has one
            // and the summon test need not call AddBossScript.
            root.AddComponent<AIBossScriptSummon>();
            root.AddComponent<AIBoss>();
        });
        m_kit.UseModels();
        m_manager = m_kit.MakeUnits(m_root);
        m_resources = GameResourceManager::Instance();
        // The lambda reads m_resources when it is called, so the member has to be set before a
        // unit asks for its AI by name.
        m_manager->SetAIInfoSource([this](const std::string& name) { return m_resources->GetAIInfo(name); });
        // A stand-in for the craft: the target of aimed patterns.
        m_player = Spawn(30002, File(R"({"phase": []})"));
        // Below the bosses, which the script tests put at y = 3, so facing the player means facing
        // down until a test moves it.
        m_player->SetPosition({0, -4, 0});
    }
    void TearDown() override {
        // The manager goes first, while the kit's data and models that its units were made from
        // are still in place.
        m_manager.reset();
        battletest::BattleUnitsKit::Release();
    }

    // Collider and optional animator are attached ahead of T, so both are already on the object
    // when the unit component is added.
    template <class T>
    void AddModel(const std::string& name, bool animator) {
        m_kit.AddModel(name, [name, animator](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.3f);
            if (animator) eng::AttachAnimator(root, name);
            root.AddComponent<T>();
        });
    }

    // A decode failure is recorded with EXPECT, not ASSERT, because the method returns a value;
    // the test goes on with whatever was decoded and is marked failed.
    std::shared_ptr<AIInfo> File(const std::string& json) {
        auto info = std::make_shared<AIInfo>();
        EXPECT_TRUE(info->StartJsonDecode(SerializerJson::ParseJson(json)));
        return info;
    }
    // A null ai is accepted: tests that pass one either call Arm next or drive the boss scripts by
    // hand. The result may be null when no unit could be made, hence the ASSERT_NE after many
    // calls.
    UnitMonster* Spawn(int32_t row, std::shared_ptr<AIInfo> ai) {
        // Each SpawnInfo has its own heap object, so its address holds when the vector grows
        // during later spawns.
        m_spawns.push_back(std::make_unique<SpawnInfo>());
        m_spawns.back()->m_nMonsterIndex = row;
        return m_manager->OnCreateMonster(*m_spawns.back(), std::move(ai), {}, 0, 0);
    }
    // Sets the monster's AI up again for the player stand-in, recording its firings.
    void Arm(UnitMonster* monster, std::shared_ptr<AIInfo> ai) {
        // m_fired is not cleared here. A test that arms the same monster twice clears it in
        // between, or shots of the first set-up would be counted with the second.
        AIUnitMonster* brain = monster->GetAIUnitMonster();
        // The recorder is installed ahead of InitInfo, so no shot of the new set-up can miss it.
        brain->SetEvent(
            [this](const BulletAttackInfo* pattern, Unit* target, eng::Transform* attach, const eng::Vector3&) {
                m_fired.push_back({m_clock, pattern, target, attach});
            });
        brain->InitInfo(m_player, std::move(ai), &m_bed.cameraControl());
    }
    // The clock advances between the engine step and the unit update. A shot fired from OnUpdate
    // is stamped with the end of its frame, while one raised inside Step still carries the
    // previous frame's time.
    void Frame() {
        m_bed.Step();
        m_clock += eng::Time().deltaTime;
        m_manager->OnUpdate();
    }
    void Run(float seconds) {
        // Seconds become whole frames at 60 per second, rounded to the nearest: 0.35 s is 21
        // frames, and anything under half a frame runs none.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) Frame();
    }
    // Frames until the condition holds (at most the given seconds); whether it came.
    template <class F>
    bool RunUntil(F done, float seconds) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame, and 3 s allows 180 frames with 181 tests.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Tests compare patterns by address, so this relies on the resource manager keeping a pattern
    // alive and giving the same object for the same name.
    const BulletAttackInfo* Pattern(const std::string& name) { return m_resources->GetBulletAttackInfo(name).get(); }
    static AIControl& Control(UnitMonster* monster) { return *monster->GetAIUnitMonster()->GetAIControl(); }

    battletest::BattleTestBed m_bed;
    // Built on m_bed, so it is declared after it and destroyed before it.
    battletest::BattleUnitsKit m_kit{m_bed};
    battletest::RecordingHud m_hud;
    // Passed to MakeUnits, and therefore declared ahead of m_manager so that it outlives the
    // manager.
    battletest::RecordingBattleRoot m_root;
    // Members are destroyed in reverse order, so the spawn infos declared here outlive the manager
    // whose monsters were created from them.
    std::vector<std::unique_ptr<SpawnInfo>> m_spawns;
    std::unique_ptr<UnitManager> m_manager;
    GameResourceManager* m_resources = nullptr;
    UnitMonster* m_player = nullptr;
    std::vector<Fired> m_fired;
    // A running sum of frame times. Float error builds up in it, so comparisons with planned times
    // leave about a frame of slack.
    float m_clock = 0;
};

// The same 60 frames per second that Run, RunUntil and Tick use to turn seconds into frames.
constexpr float kFrame = 1.0f / 60.0f;

// A bonus of 20000 counts as 20 %. The animator runs at 1 + 0.2 = 1.2, while times are multiplied
// by 1 - 0.2 = 0.8: the wait of 2.0 s becomes 1.6 s (dividing by 1.2 would give 1.67 s), and fire
// times 0.25 and 1.0 become 0.2 and 0.8.
TEST_F(AIFixture, ActSpeedBonusShortensFireTimesWaitsAndSpeedsTheAnimator) {
    auto* monster = static_cast<AIMonster*>(Spawn(30001, nullptr));
    ASSERT_NE(monster, nullptr);
    monster->m_extra.AddAbilityInfo(AbilityType::AT_ActSpeedPer, 20000);
    // Recomputes the abilities with m_extra before Arm, since the acts take their shortened times
    // from them.
    monster->OnUpdateAbilityInfo();
    // Entries out of time order, two due together, one naming no pattern.
    Arm(monster, File(R"({"phase": [{"acts": [
        {"actType": "normal", "aniParam": "Attack"},
        {"actType": "wait", "waitTime": 2.0, "bossScript": {"script": "center_move"}, "bullets": [
            {"fireTime": 1.0, "bullet": "Enemy_Single"},
            {"fireTime": 0.25, "bullet": "Enemy_Spread3", "target": true},
            {"fireTime": 0.5, "bullet": "No_Such_Pattern"},
            {"fireTime": 0.25, "bullet": "Boss_Fan"}]}]}]})"));
    // Acts do not start during the set-up; the first frame update starts the first one.
    Frame();
    AIAct* normal = Control(monster).GetCurAct();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->GetAIActType(), AIActType::AIAT_Normal);
    EXPECT_FLOAT_EQ(monster->GetAnimator()->speed(), 1.2f);
    // The normal act ends on the animator's return to "Idle".
    ASSERT_TRUE(RunUntil([&] { return Control(monster).GetCurAct() != normal; }, 2.0f));
    AIAct* wait = Control(monster).GetCurAct();
    EXPECT_EQ(wait->GetAIActType(), AIActType::AIAT_Wait);
    EXPECT_NEAR(static_cast<AIActWait*>(wait)->GetWaitTime(), 1.6f, 1e-5f);
    // Only elites and bosses take boss scripts.
    EXPECT_EQ(wait->GetAIBossScript(), nullptr);

    // The bullet cycle is timed from this call and the wait from the act's start. No frame runs
    // between the act change and here, so one start value serves for both.
    monster->OnFireAttack();
    EXPECT_TRUE(monster->IsAttackable());
    const float start = m_clock;
    ASSERT_TRUE(RunUntil([&] { return Control(monster).GetCurAct() != wait; }, 3.0f));
    const float lasted = m_clock - start;
    EXPECT_NEAR(lasted, 1.6f, 2 * kFrame);
    // Four entries give three records, because the one whose pattern is not found raises no event.
    ASSERT_EQ(m_fired.size(), 3u);
    // Last to first among the due entries; the same frame for the same time.
    EXPECT_EQ(m_fired[0].pattern, Pattern("Boss_Fan"));
    EXPECT_EQ(m_fired[1].pattern, Pattern("Enemy_Spread3"));
    // Exact equality is right here: both events read the same m_clock value within one update.
    EXPECT_EQ(m_fired[0].at, m_fired[1].at);
    // An entry fires on the first frame at or past its time, so it may be up to one frame late;
    // the extra 1e-4 covers the summed float error.
    EXPECT_NEAR(m_fired[0].at - start, 0.2f, kFrame + 1e-4f);
    EXPECT_EQ(m_fired[0].target, nullptr);
    EXPECT_EQ(m_fired[1].target, m_player);
    EXPECT_EQ(m_fired[2].pattern, Pattern("Enemy_Single"));
    EXPECT_NEAR(m_fired[2].at - start, 0.8f, kFrame + 1e-4f);
}

TEST_F(AIFixture, FirePointsFollowTheRemainingEntriesAndLoopsWaitBeforeTheNextCycle) {
    UnitMonster* monster = Spawn(30002, nullptr);
    Arm(monster, File(R"({"phase": [{"acts": [
        {"actType": "wait", "waitTime": 10, "bulletLoop": true, "bulletLoopWaitTime": 0.5, "bullets": [
            {"fireTime": 0.3, "bullet": "Enemy_Single"},
            {"fireTime": 0.1, "bullet": "Enemy_Single"},
            {"fireTime": 0.2, "bullet": "Enemy_Single"}]}]}]})"));
    eng::SceneObject* a = m_bed.engine().CreateObject("FireA");
    eng::SceneObject* b = m_bed.engine().CreateObject("FireB");
    // The order of adding sets the places: A is place 0 and B is place 1.
    TransformLinkItem points;
    points.AddTransform(a->transform());
    points.AddTransform(b->transform());
    Frame();
    monster->GetAIUnitMonster()->OnAttackStart(&points);
    const float start = m_clock;
    Run(0.35f);
    // At 0.1 the second entry (place 1) fires from B; at 0.2 the third, now at place 1, from B;
    // at 0.3 the first, at place 0, from A.
    ASSERT_EQ(m_fired.size(), 3u);
    EXPECT_EQ(m_fired[0].attach, b->transform());
    EXPECT_EQ(m_fired[1].attach, b->transform());
    EXPECT_EQ(m_fired[2].attach, a->transform());
    // The next cycle waits 0.5 s, then times its entries from zero.
    Run(0.5f + 0.1f - 0.35f + 0.3f - 2 * kFrame);
    // Frame count: 21 frames so far plus these 31 make 52, or 0.867 s. The next shot is due at 0.3
    // + 0.5 + 0.1 = 0.9 s, frame 54, so nothing new may have fired yet.
    EXPECT_EQ(m_fired.size(), 3u);
    // Four more frames reach frame 56, two past the due time.
    Run(4 * kFrame);
    ASSERT_EQ(m_fired.size(), 4u);
    // The gap is the loop wait plus the earliest fire time of the new cycle, whatever the order of
    // the entries in the file.
    EXPECT_NEAR(m_fired[3].at - m_fired[2].at, 0.5f + 0.1f, 2 * kFrame);

    // Three entries due together with two fire points: the one at place 2 has none and is dropped.
    m_fired.clear();
    // Arming again ends the old looping cycle, so the 0.2 s run below sees shots of the new act
    // alone.
    Arm(monster, File(R"({"phase": [{"acts": [{"actType": "wait", "waitTime": 10, "bullets": [
        {"fireTime": 0.1, "bullet": "Enemy_Single"}, {"fireTime": 0.1, "bullet": "Enemy_Single"},
        {"fireTime": 0.1, "bullet": "Enemy_Single"}]}]}]})"));
    Frame();
    monster->GetAIUnitMonster()->OnAttackStart(&points);
    Run(0.2f);
    ASSERT_EQ(m_fired.size(), 2u);
    // The due entries are walked from last to first, so place 1 (B) comes before place 0 (A).
    EXPECT_EQ(m_fired[0].attach, b->transform());
    EXPECT_EQ(m_fired[1].attach, a->transform());
    (void)start;
}

// An act keeps the patterns its entries fired for the rest of its set-up only: the same pooled act
// set up from another file fires that file's patterns, and a looping cycle fires the same ones.
TEST_F(AIFixture, AnActSetUpAgainFiresItsNewFilesPatterns) {
    UnitMonster* monster = Spawn(30002, nullptr);
    // Splices the pattern name into a looping act. Fire time 0.1 and loop wait 0.1 give a shot
    // about every 0.2 s, so half a second holds at least two and shows the repeated cycle as well
    // as the first.
    const auto file = [this](const char* pattern) {
        return File(std::string(R"({"phase": [{"acts": [{"actType": "wait", "waitTime": 10, "bulletLoop": true,
            "bulletLoopWaitTime": 0.1, "bullets": [{"fireTime": 0.1, "bullet": ")") +
                    pattern + R"("}]}]}]})");
    };
    Arm(monster, file("Enemy_Single"));
    Frame();
    const AIAct* act = Control(monster).GetCurAct();
    // With no fire points the entries still fire; none is dropped for want of a place.
    monster->GetAIUnitMonster()->OnAttackStart(nullptr);
    Run(0.5f);
    ASSERT_GE(m_fired.size(), 2u);
    for (const Fired& fired : m_fired) EXPECT_EQ(fired.pattern, Pattern("Enemy_Single"));
    m_fired.clear();
    Arm(monster, file("Enemy_Spread3"));
    Frame();
    // Without the same act object the check below would prove little: a newly made act could hold
    // no pattern from the earlier file.
    EXPECT_EQ(Control(monster).GetCurAct(), act) << "the pooled act is taken again";
    monster->GetAIUnitMonster()->OnAttackStart(nullptr);
    Run(0.5f);
    ASSERT_GE(m_fired.size(), 2u);
    for (const Fired& fired : m_fired) EXPECT_EQ(fired.pattern, Pattern("Enemy_Spread3"));
}

TEST_F(AIFixture, TimeAttackTakesOverBetweenActsAndTheLoopResumesWithItsNextAct) {
    UnitMonster* monster = Spawn(30002, File(R"({"phase": [
        {"acts": [{"actType": "wait", "waitTime": 1}, {"actType": "wait", "waitTime": 1},
                  {"actType": "wait", "waitTime": 1}]},
        {"condition": "time_attack", "minRadomTime": 3, "maxRadomTime": 5,
         "acts": [{"actType": "wait", "waitTime": 0.5}, {"actType": "wait", "waitTime": 0.5}]}]})"));
    AIControl& control = Control(monster);
    auto* timed = static_cast<AIPhaseTimeAttack*>(control.GetPhase(PhaseConditionType::PCT_TimeAttack));
    AIPhase* loop = control.GetPhase(PhaseConditionType::PCT_None);
    // Read before any frame runs, as the timer counts down from the drawn value. m_clock is still
    // 0, so this is also the earliest time the phase may take over.
    const float first = timed->GetRandomTime();
    EXPECT_GE(first, 3.0f);
    EXPECT_LE(first, 5.0f);
    EXPECT_EQ(control.GetCurPhase(), loop);
    EXPECT_EQ(monster->GetFSMUnitManager().GetActiveUnitState(), UnitFSMType::UFSM_Play);

    ASSERT_TRUE(RunUntil([&] { return control.GetCurPhase() == timed; }, 8.0f));
    // At the first act boundary once the timer ran out: the loop's act had just ended.
    EXPECT_GE(m_clock, first);
    // The timer can run out just after a 1 s act began, so the takeover may come up to a second
    // late; 0.1 s is slack for frames.
    EXPECT_LE(m_clock, first + 1.1f);
    // The loop phase keeps its finished act as the current one while it is suspended.
    const AIAct* lastStarted = loop->GetCurAIAct();
    EXPECT_FALSE(lastStarted->IsAct());
    // The index has already moved on to the act to run next, which makes it the resume point.
    const int resumeAt = loop->GetAIActIndex();
    EXPECT_EQ(timed->GetCurAIAct(), timed->GetAIActList()[0]);
    const float during = timed->GetRandomTime();
    Run(0.5f);
    EXPECT_EQ(timed->GetRandomTime(), during);  // an active phase's timer stands still

    ASSERT_TRUE(RunUntil([&] { return control.GetCurPhase() == loop; }, 2.0f));
    // A new wait has been drawn by the time the phase hands back. It may already have counted down
    // one frame, hence the lower bound of 3 s less a frame.
    EXPECT_GE(timed->GetRandomTime(), 3.0f - kFrame);
    EXPECT_LE(timed->GetRandomTime(), 5.0f);
    // The hand-back does not start an act by itself; the loop takes its next one on the following
    // frame.
    Frame();
    EXPECT_NE(loop->GetCurAIAct(), lastStarted);
    EXPECT_EQ(loop->GetCurAIAct(), loop->GetAIActList()[static_cast<size_t>(resumeAt)]);
}

TEST_F(AIFixture, ActsAreReleasedOnceAndNeverSharedBetweenPhases) {
    auto file = File(R"({"phase": [
        {"condition": "spawn", "acts": [{"actType": "wait", "waitTime": 0.1}]},
        {"acts": [{"actType": "wait", "waitTime": 1}, {"actType": "normal"}]},
        {"condition": "dead", "acts": [{"actType": "dead"}]}]})");
    UnitMonster* monster = Spawn(30002, file);
    AIControl& control = Control(monster);
    // The spawn phase ends (its acts go to the pool) while the set-up below releases them again.
    Run(0.3f);
    EXPECT_EQ(control.GetAIPhaseConditionType(), PhaseConditionType::PCT_None);
    // The ended phase still lists its acts after giving them to the pool, so this pointer is to an
    // act that is already pooled.
    AIAct* spawnAct = control.GetPhase(PhaseConditionType::PCT_Spawn)->GetAIActList()[0];
    const size_t pooled = control.GetPooledActCount();
    // A second release must change nothing. If the act were pooled twice, two later requests would
    // get the same object and two phases would drive one act.
    control.ReleaseAIAct(spawnAct);
    EXPECT_EQ(control.GetPooledActCount(), pooled);

    for (int round = 0; round < 3; ++round) {
        Arm(monster, file);
        Run(0.3f);
        std::set<AIAct*> seen;
        size_t count = 0;
        for (const auto& phase : control.GetPhaseList())
            for (AIAct* act : phase->GetAIActList()) {
                // A pointer listed twice goes into the set once but is counted twice, so the two
                // sizes differ as soon as an act is shared.
                seen.insert(act);
                ++count;
            }
        EXPECT_EQ(seen.size(), count) << "round " << round;
        // One spawn act, two loop acts and one dead act make four. The total stays at four over
        // the rounds because each set-up draws on the pool.
        EXPECT_EQ(control.GetMadeActCount(), 4u);
    }
}

TEST_F(AIFixture, AControlStockedAheadBuildsNothingWhenItIsSetUp) {
    auto file = File(R"({"phase": [
        {"condition": "spawn", "acts": [{"actType": "wait", "waitTime": 0.1}]},
        {"acts": [{"actType": "wait", "waitTime": 1}, {"actType": "normal"}]},
        {"condition": "dead", "acts": [{"actType": "dead"}]}]})");
    // An empty file gives the control no acts, so what Reserve makes can be counted from zero.
    UnitMonster* monster = Spawn(30002, std::make_shared<AIInfo>());
    AIControl& control = Control(monster);
    ASSERT_EQ(control.GetMadeActCount(), 0u);
    control.Reserve(*file);
    control.Reserve(*file);  // stocked already: nothing more
    EXPECT_EQ(control.GetMadeActCount(), 4u);
    EXPECT_EQ(control.GetPooledActCount(), 4u);
    // The first round takes the stocked acts from the pool; the second has to get back those still
    // in use by the phases of the first.
    for (int round = 0; round < 2; ++round) {
        Arm(monster, file);
        EXPECT_EQ(control.GetMadeActCount(), 4u) << "round " << round;
        EXPECT_EQ(control.GetPhaseList().size(), 3u);
        EXPECT_EQ(control.GetAIPhaseConditionType(), PhaseConditionType::PCT_Spawn);
        Run(0.3f);
        EXPECT_EQ(control.GetAIPhaseConditionType(), PhaseConditionType::PCT_None);
    }
}

TEST_F(AIFixture, SampleBossEntersUnhittableRunsEveryPhaseAndWaitsForItsDeathClip) {
    // Spawned with its AI so that it begins in the spawn phase, then armed with the same AI so
    // that its shots are recorded.
    UnitMonster* boss = Spawn(30201, m_resources->GetAIInfo("AI_Boss_01"));
    ASSERT_NE(boss, nullptr);
    Arm(boss, m_resources->GetAIInfo("AI_Boss_01"));
    AIControl& control = Control(boss);
    EXPECT_EQ(control.GetAIPhaseConditionType(), PhaseConditionType::PCT_Spawn);
    EXPECT_EQ(boss->GetFSMUnitManager().GetActiveUnitState(), UnitFSMType::UFSM_Spawn);
    Run(0.5f);
    EXPECT_FALSE(boss->IsHitable());
    EXPECT_FALSE(boss->IsBodyAttackable());
    EXPECT_TRUE(boss->IsMove());  // the entry path
    auto* back =
        dynamic_cast<AIBossScriptBattleStartMove*>(boss->GetAIBossScript(AIBossScriptType::ABST_BattleStartMove));
    ASSERT_NE(back, nullptr);

    // The entry path ends: the none phase takes over and the scripts learn where the boss stands.
    eng::Vector3 handedOver;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Written at each test of the condition, so it ends up holding the boss's position at
            // the moment the none phase is first seen.
            handedOver = boss->GetPosition();
            return control.GetAIPhaseConditionType() == PhaseConditionType::PCT_None;
        },
        10.0f));
    EXPECT_NEAR((back->GetCenter() - handedOver).magnitude(), 0.0f, 0.1f);
    EXPECT_EQ(boss->GetFSMUnitManager().GetActiveUnitState(), UnitFSMType::UFSM_Play);
    EXPECT_TRUE(boss->IsHitable());

    // The loop: Attack_01 (idle moving) fires its spiral from the clip's attack event, later
    // Attack_02 (left-right) its fan twice.
    Run(8.0f);
    int spirals = 0, fans = 0;
    // Shots are recorded from Arm on, so the counts cover the entry as well; other patterns are
    // left out of both sums.
    for (const Fired& f : m_fired) {
        spirals += f.pattern == Pattern("Boss_Spiral");
        fans += f.pattern == Pattern("Boss_Fan");
    }
    EXPECT_GE(spirals, 1);
    EXPECT_GE(fans, 2);
    EXPECT_NE(boss->GetAIBossScript(AIBossScriptType::ABST_IdleMoving), nullptr);
    EXPECT_NE(boss->GetAIBossScript(AIBossScriptType::ABST_LeftRightMove), nullptr);

    // Death: the dead phase plays "Dead" and the unit lasts until the clip's end event.
    EXPECT_TRUE(boss->OnHit(UnitType::UT_Player, Unit::MonsterType::MT_None, 1e9f, false, false, false));
    // No frame has run since the hit: the change to the dead phase happens inside OnHit.
    EXPECT_EQ(control.GetAIPhaseConditionType(), PhaseConditionType::PCT_Dead);
    EXPECT_FALSE(boss->IsHitable());
    EXPECT_FALSE(boss->IsBodyAttackable());
    EXPECT_FALSE(control.ChangePhase(PhaseConditionType::PCT_None));  // no way out of the dead phase
    // Long enough for the clip to be playing, yet short of its end event, so the unit must still
    // be there.
    Run(1.0f);
    EXPECT_TRUE(boss->IsAnimatorPlay("Dead"));
    EXPECT_FALSE(boss->IsDestroy());
    EXPECT_EQ(boss->GetFSMUnitManager().GetActiveUnitState(), UnitFSMType::UFSM_Dead);
    // Kept as a reference so that the lambda below sees the live list. The boss pointer is then
    // just compared, not followed, since the unit may already be back in its pool.
    const auto& monsters = m_manager->GetAllMonster();
    ASSERT_TRUE(RunUntil([&] { return std::find(monsters.begin(), monsters.end(), boss) == monsters.end(); }, 1.0f));
}

TEST_F(AIFixture, ABossTakenAgainFromItsPoolEntersAndBecomesHittable) {
    const auto ai = m_resources->GetAIInfo("AI_Boss_01");
    UnitMonster* first = nullptr;
    // The first life ends in the dead phase with the boss unhittable. The second shows that none
    // of this sticks to the pooled object: it enters, reaches the none phase and takes hits again.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        UnitMonster* boss = Spawn(30201, ai);
        ASSERT_NE(boss, nullptr);
        if (life == 0) first = boss;
        if (life == 1) EXPECT_EQ(boss, first) << "the parked boss is taken again";
        Arm(boss, ai);
        AIControl& control = Control(boss);
        ASSERT_TRUE(RunUntil([&] { return control.GetAIPhaseConditionType() == PhaseConditionType::PCT_None; }, 10.0f));
        EXPECT_TRUE(boss->IsHitable());
        Run(2.0f);
        EXPECT_TRUE(boss->OnHit(UnitType::UT_Player, Unit::MonsterType::MT_None, 1e9f, false, false, false));
        const auto& monsters = m_manager->GetAllMonster();
        ASSERT_TRUE(
            RunUntil([&] { return std::find(monsters.begin(), monsters.end(), boss) == monsters.end(); }, 5.0f));
        // A few frames pass before the next Spawn, so the second life does not begin in the very
        // frame that removed the first.
        Run(0.1f);
    }
}

TEST_F(AIFixture, SampleEliteRepeatsItsVolleyOnItsTimerAndHandsBack) {
    UnitMonster* elite = Spawn(30101, m_resources->GetAIInfo("AI_Elite_01"));
    ASSERT_NE(elite, nullptr);
    Arm(elite, m_resources->GetAIInfo("AI_Elite_01"));
    // Touching it hurts while it flies in.
    EXPECT_TRUE(elite->IsBodyAttackable());
    EXPECT_FALSE(elite->IsHitable());
    AIControl& control = Control(elite);
    ASSERT_TRUE(RunUntil([&] { return control.GetAIPhaseConditionType() == PhaseConditionType::PCT_None; }, 10.0f));
    EXPECT_TRUE(elite->IsHitable());
    ASSERT_TRUE(
        RunUntil([&] { return control.GetAIPhaseConditionType() == PhaseConditionType::PCT_TimeAttack; }, 8.0f));
    auto* repeat = dynamic_cast<AIActRepeat*>(control.GetCurAct());
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->GetRepeatCount(), 3);
    // Volleys from the loop phase are dropped, so the count below covers the time-attack phase
    // alone.
    m_fired.clear();
    ASSERT_TRUE(RunUntil([&] { return control.GetAIPhaseConditionType() == PhaseConditionType::PCT_None; }, 4.0f));
    // The count runs down from 3 as the volley repeats. The act can still be read after its phase
    // ended, because phases keep their acts between runs.
    EXPECT_EQ(repeat->GetRepeatCount(), 0);
    EXPECT_EQ(std::count_if(m_fired.begin(), m_fired.end(),
                            [&](const Fired& f) { return f.pattern == Pattern("Enemy_Spread3"); }),
              3);
}

TEST_F(AIFixture, SampleSecondBossTracksTheCraftAndSummonsOnItsTimer) {
    UnitMonster* boss = Spawn(30202, m_resources->GetAIInfo("AI_Boss_02"));
    ASSERT_NE(boss, nullptr);
    AIControl& control = Control(boss);
    ASSERT_TRUE(
        RunUntil([&] { return control.GetAIPhaseConditionType() == PhaseConditionType::PCT_TimeAttack; }, 16.0f));
    // These two scripts come with the acts of the loop, so finding them shows that the loop ran
    // before the timer took over.
    EXPECT_NE(boss->GetAIBossScript(AIBossScriptType::ABST_FreeMove), nullptr);
    EXPECT_NE(boss->GetAIBossScript(AIBossScriptType::ABST_LeftRightMoveTarget), nullptr);
    // Taken at the start of the timed phase, before the summon clip has let any monster appear.
    const size_t before = m_manager->GetAllMonster().size();
    ASSERT_TRUE(RunUntil([&] { return control.GetAIPhaseConditionType() == PhaseConditionType::PCT_None; }, 3.0f));
    // One spawn entry of three rows; the flag that held the summon clip is down again.
    EXPECT_EQ(m_manager->GetAllMonster().size(), before + 3);
    EXPECT_FALSE(boss->GetAnimator()->GetBool("Summon"));
}

TEST_F(AIFixture, SampleMonsterFollowsItsPathAndItsVolleyFromTheMarkedNodeHitsTheCraft) {
    // The real craft and bullet runtime: nothing records the firings, the monster's own controller fires.
    m_bed.RegisterTemplate("Model/Player/Player_01", [](eng::SceneObject& root) {
        root.AddComponent<iColliderCapsuleObject>(stColPosition{root.transform(), {0, -0.3f, 0}},
                                                  stColPosition{root.transform(), {0, 0.3f, 0}}, 0.25f);
        root.AddComponent<UnitPlayer>();
    });
    m_kit.AddModel("Bullet_Enemy_Small", [](eng::SceneObject& root) {
        root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.1f);
        root.AddComponent<BulletNormal>();
    });
    // The manager has to exist and know the units before the monster's controller fires its first
    // bullet.
    m_bed.engine()
        .CreateObject("BulletManager")
        ->AddComponent<BulletManager>()
        ->Init(&m_bed.cameraControl(), m_manager.get());
    const auto* row = dynamic_cast<const qlData::rtDataUnitPlayer*>(
        QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::UnitPlayer, 1000));
    UnitPlayer* craft = m_manager->OnCreatePlayer(row);
    ASSERT_NE(craft, nullptr);
    craft->SetWarp({0, -4, 0});
    const double hp = craft->GetHp();
    // Used bullets stay in the scene as inactive objects, so the search takes those in as well and
    // just the active ones are counted.
    auto liveBullets = [this] {
        int live = 0;
        for (auto* bullet : m_bed.engine().FindObjectsOfType<Bullet>(true)) live += bullet->IsActive();
        return live;
    };

    UnitMonster* monster = Spawn(30001, m_resources->GetAIInfo("AI_Normal_Wave"));
    ASSERT_NE(monster, nullptr);
    // The path is built for the camera's half sizes, so the expected node position is read from it
    // and not written as a number.
    auto path = m_resources->GetPathInfo("Path_Wave", m_bed.cameraControl().GetCameraHalfWidth(),
                                         m_bed.cameraControl().GetCameraHalfHeight());
    ASSERT_NE(path, nullptr);
    ASSERT_GE(path->m_listPathInfo.size(), 2u);
    const eng::Vector2 marked = path->m_listPathInfo[1]->m_vPos;

    Frame();
    EXPECT_TRUE(monster->IsMove());
    EXPECT_TRUE(monster->IsBodyAttackable());  // the spawn phase says so
    // The monster turns attackable on reaching the marked node, and its attack starts there.
    ASSERT_TRUE(RunUntil([&] { return monster->IsAttackable(); }, 10.0f));
    EXPECT_EQ(liveBullets(), 0);
    // The monster moves in frame steps and may pass the node slightly before the flag is seen,
    // hence 0.2 units of slack.
    EXPECT_NEAR((monster->GetPosition().xy() - marked).magnitude(), 0.0f, 0.2f);
    const float start = m_clock;
    // The three-way volley 0.8 s after the mark, its middle bullet aimed at the craft.
    ASSERT_TRUE(RunUntil([&] { return liveBullets() > 0; }, 1.0f));
    EXPECT_NEAR(m_clock - start, 0.8f, 2 * kFrame);
    EXPECT_EQ(liveBullets(), 3);
    EXPECT_TRUE(m_root.hits.empty());
    ASSERT_TRUE(RunUntil([&] { return craft->GetHp() < hp; }, 4.0f));
    // The two outer bullets of the volley miss a craft that stands still, so a single hit is
    // recorded.
    ASSERT_EQ(m_root.hits.size(), 1u);
    // The root records the damage of the hit, and the craft loses exactly that much.
    EXPECT_DOUBLE_EQ(craft->GetHp(), hp - m_root.hits[0]);
}

TEST_F(AIFixture, AFileWithoutPhasesIdlesInPlay) {
    UnitMonster* monster = Spawn(30001, m_resources->GetAIInfo("No_Such_AI"));
    ASSERT_NE(monster, nullptr);
    Run(0.2f);
    EXPECT_EQ(monster->GetFSMUnitManager().GetActiveUnitState(), UnitFSMType::UFSM_Play);
    EXPECT_TRUE(monster->IsHitable());
    EXPECT_FALSE(monster->IsAttackable());
    // False means no dead phase holds the unit back for a clip.
    EXPECT_FALSE(monster->OnAnimationDead());
}

// Phases without acts end at once: the spawn phase hands over (the monster takes hits and dies),
// an empty time-attack phase hands back, and an empty dead phase does not hold the death.
TEST_F(AIFixture, PhasesWithoutActsEndAtOnce) {
    UnitMonster* monster = Spawn(30001, File(R"({"phase": [
        {"condition": "spawn", "hitable": false, "acts": []},
        {"condition": "none", "acts": [{"actType": "wait", "waitTime": 10}]},
        {"condition": "time_attack", "minRadomTime": 0.1, "maxRadomTime": 0.1, "acts": []},
        {"condition": "dead", "acts": []}]})"));
    ASSERT_NE(monster, nullptr);
    // An empty spawn phase still applies its flags at set-up; the hand-over comes with the first
    // updates, not within Spawn.
    EXPECT_FALSE(monster->IsHitable());
    Run(0.1f);
    EXPECT_EQ(monster->GetAIPhaseConditionType(), PhaseConditionType::PCT_None);
    EXPECT_TRUE(monster->IsHitable());
    // With a wait of 0.1 s the empty timed phase comes due several times in this second. If it did
    // not hand back, the monster would be left in it.
    Run(1.0f);
    EXPECT_EQ(monster->GetAIPhaseConditionType(), PhaseConditionType::PCT_None);
    EXPECT_FALSE(monster->OnAnimationDead());
    ASSERT_TRUE(
        monster->OnHit(UnitType::UT_Player, tamrelData::CommDefine::MonsterType::MT_None, 1e9f, false, false, true));
    // Dead straight after the hit, with no frame in between, since the empty dead phase has
    // nothing to wait for.
    EXPECT_TRUE(monster->IsDead());
}

// ---- boss scripts -------------------------------------------------------------------------

class BossScriptFixture : public AIFixture {
protected:
    // The boss is spawned without AI, so no act starts or ends a script behind the test's back;
    // the tests call OnStart, Tick and OnEnd themselves.
    void SetUp() override {
        AIFixture::SetUp();
        m_boss = Spawn(30201, nullptr);
        m_boss->SetWarp(eng::Vector3(0, 3, 0));
    }
    template <class T>
    T* Script(const std::string& actJson) {
        // The parsed file is a temporary; m_act shares ownership of its one act and so keeps it
        // alive for the script. A later call replaces m_act, so a test starts a script with the
        // act made for it.
        m_act = File(R"({"phase": [{"acts": [)" + actJson + "]}]}")->m_listAIPhaseInfo[0]->m_listAIActInfo[0];
        // A script already on the boss is used again, and one is added if there is none. The
        // result is null if the script named in the JSON is not a T.
        auto* script = dynamic_cast<T*>(m_boss->GetAIBossScript(m_act->m_AIBossScriptInfo->GetAIBossScriptType()));
        if (!script)
            script = dynamic_cast<T*>(
                m_boss->GetAIUnitMonster()->AddBossScript(m_act->m_AIBossScriptInfo->GetAIBossScriptType()));
        m_boss->EventGetUnitPlayer = [this]() -> Unit* { return m_player; };
        return script;
    }
    // Steps the engine and updates this one script, without the manager's update that Frame makes.
    // m_clock does not advance.
    void Tick(AIBossScript* script, float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            m_bed.Step();
            script->OnUpdate();
        }
    }
    UnitMonster* m_boss = nullptr;
    std::shared_ptr<AIActInfo> m_act;
};

TEST_F(BossScriptFixture, LeftRightMoveWandersBetweenTheDefaultBoundsWithLegsOfTheDefaultLength) {
    auto* script = Script<AIBossScriptLeftRightMove>(R"({"bossScript": {"script": "left_right_move"}})");
    ASSERT_NE(script, nullptr);
    script->OnStart(m_act.get());
    std::set<float> targets;
    for (int leg = 0; leg < 6; ++leg) {
        const float time = script->GetMoveFader().GetFadeTime();
        EXPECT_GE(time, 0.5f);
        EXPECT_LE(time, 0.7f);
        const eng::Vector3 target = script->GetTargetPos();
        EXPECT_GE(target.x, -2.0f);
        EXPECT_LE(target.x, 2.0f);
        EXPECT_FLOAT_EQ(target.y, 3.0f);
        targets.insert(target.x);
        // The added half frame makes the rounding in Tick go up: a leg of 0.62 s is 37.2 frames,
        // plus 0.5 is 37.7, so 38 frames run and the leg is over.
        Tick(script, time + 0.5f * kFrame);
        // The script may already be a fraction of a frame into its next leg, which is why this is
        // looser than the other position checks.
        EXPECT_NEAR(m_boss->GetPosition().x, target.x, 0.05f);
    }
    // At least four different targets in six legs show that they are drawn anew and that the boss
    // does not swing between two fixed points.
    EXPECT_GT(targets.size(), 3u);
    // Ended, it stays where it is even when updated.
    script->OnEnd();
    const eng::Vector3 at = m_boss->GetPosition();
    Tick(script, 0.3f);
    EXPECT_EQ(m_boss->GetPosition(), at);
}

TEST_F(BossScriptFixture, LeftRightMoveToTargetFollowsThePlayerSidewaysBeyondTheThreshold) {
    auto* script = Script<AIBossScriptLeftRightMoveTarget>(
        R"({"bossScript": {"script": "left_right_move_target", "move_speed": 2}})");
    ASSERT_NE(script, nullptr);
    struct Case {
        float playerX;
        bool moves;
        float endX;
    };
    // Straight below does not start (the player's x is taken at the boss's own height); off to
    // either side does, and a player beyond the screen is followed only to its edge.
    const float edge = m_boss->ColCameraWidth(eng::Vector3(100, 3, 0)).x;
    for (const Case& c :
         {Case{0.0f, false, 0.0f}, Case{0.8f, true, 0.8f}, Case{-1.5f, true, -1.5f}, Case{100.0f, true, edge}}) {
        // Each case starts from the middle, so endX does not depend on the case before it.
        m_boss->SetWarp(eng::Vector3(0, 3, 0));
        m_player->SetPosition({c.playerX, -4, 0});
        script->OnStart(m_act.get());
        EXPECT_EQ(script->IsMoving(), c.moves) << c.playerX;
        // At speed 2 the moves of 0.8 and 1.5 take 0.4 s and 0.75 s; the rest of the time shows
        // that the boss stops there and does not overshoot.
        Tick(script, 3.0f);
        EXPECT_NEAR(m_boss->GetPosition().x, c.endX, 1e-4f) << c.playerX;
        EXPECT_FLOAT_EQ(m_boss->GetPosition().y, 3.0f);
        script->OnEnd();
    }
    // Speed 0 never gets there.
    auto* still = Script<AIBossScriptLeftRightMoveTarget>(R"({"bossScript": {"script": "left_right_move_target"}})");
    // This act leaves out move_speed, which then counts as 0. The player stands well to the side,
    // so standing still cannot be put down to the threshold.
    m_boss->SetWarp(eng::Vector3(0, 3, 0));
    m_player->SetPosition({2, -4, 0});
    still->OnStart(m_act.get());
    Tick(still, 1.0f);
    EXPECT_EQ(m_boss->GetPosition(), eng::Vector3(0, 3, 0));
}

TEST_F(BossScriptFixture, CentreBattleStartAndFreeMoveTargets) {
    // Without a spawn phase the battle-start centre is the origin, like the centre move's target.
    auto* back = Script<AIBossScriptBattleStartMove>(R"({"bossScript": {"script": "battle_start_move"}})");
    back->OnStart(m_act.get());
    Tick(back, 0.8f);
    EXPECT_NEAR(m_boss->GetPosition().magnitude(), 0.0f, 1e-4f);

    m_boss->SetWarp(eng::Vector3(1, 2, 0));
    auto* centre = Script<AIBossScriptCenterMove>(R"({"bossScript": {"script": "center_move"}})");
    centre->OnStart(m_act.get());
    Tick(centre, 0.8f);
    EXPECT_NEAR(m_boss->GetPosition().magnitude(), 0.0f, 1e-4f);

    auto* free = Script<AIBossScriptFreeMove>(
        R"({"bossScript": {"script": "free_move", "move_height": 1.5, "target_tracking": true}})");
    const float halfHeight = m_boss->GetCameraHalfHeight();
    free->OnStart(m_act.get());
    for (int leg = 0; leg < 4; ++leg) {
        // The targets lie in a band below the top edge of the screen: at most move_height, here
        // 1.5, plus the collider radius down from it, and within the screen's width.
        const eng::Vector3 target = free->GetTargetPos();
        EXPECT_LE(std::abs(target.x), m_boss->GetCameraHalfWidth());
        EXPECT_GE(target.y, halfHeight - 1.5f - m_boss->GetColliderRadius());
        EXPECT_LE(target.y, halfHeight);
        Tick(free, free->GetMoveFader().GetFadeTime() + 0.5f * kFrame);
    }
    // Tracking turns it toward the player; the act's end turns it back down over a second.
    EXPECT_LT(m_boss->GetDirection().y, 0.0f);
    // Level with the boss and to its right, so a full turn points along +x and the result can be
    // read from one component.
    m_player->SetPosition({4, m_boss->GetPosition().y, 0});
    Tick(free, 1.0f);
    EXPECT_GT(m_boss->GetDirection().x, 0.5f);
    // The end alone does not turn the boss. The script has to be updated afterwards, as the next
    // Tick does, for it to face down again.
    free->OnEnd();
    Tick(free, 1.0f);
    EXPECT_NEAR(m_boss->GetDirection().x, 0.0f, 1e-4f);
    EXPECT_NEAR(m_boss->GetDirection().y, -1.0f, 1e-4f);
}

TEST_F(BossScriptFixture, IdleMovingHoversAroundTheSpotItStoppedAtAndNeverOnAPath) {
    bool onPath = true;
    // The second hook answers whether the boss is on a path. It captures onPath by reference, so
    // changing the variable later changes the answer.
    m_boss->GetAIUnitMonster()->SetMoveHooks({nullptr, [&] { return onPath; }, nullptr});
    auto* idle = Script<AIBossScriptIdleMoving>(R"({"bossScript": {"script": "idle_moving", "radius": 0.4}})");
    idle->OnStart(m_act.get());
    Tick(idle, 0.5f);
    EXPECT_FALSE(idle->IsMoving());
    // Exact equality: on a path the script must not touch the position at all.
    EXPECT_EQ(m_boss->GetPosition(), eng::Vector3(0, 3, 0));
    onPath = false;
    // Checked after every frame, because the radius limits the whole hover and not just its end
    // points.
    for (int i = 0; i < 120; ++i) {
        Tick(idle, kFrame);
        EXPECT_LE((m_boss->GetPosition() - eng::Vector3(0, 3, 0)).magnitude(), 0.4f + 1e-4f);
    }
    EXPECT_EQ(idle->GetCenter(), eng::Vector3(0, 3, 0));
}

TEST_F(BossScriptFixture, SummonStartsAtTheAttackAndReportsDoneByItsEndRule) {
    // The first pass reports done once the last entry has spawned; the second not until the
    // summoned monsters are gone as well.
    for (bool endDone : {true, false}) {
        SCOPED_TRACE(endDone ? "summonEndDone" : "waits for the summoned");
        UnitMonster* boss = Spawn(30202, nullptr);
        ASSERT_NE(boss, nullptr);
        // Away from the origin, so an offset of (1, 2) below can come from the summoner's position
        // alone and not from a zero default.
        boss->SetWarp(eng::Vector3(1, 2, 0));
        auto* summon = dynamic_cast<AIBossScriptSummon*>(boss->GetAIBossScript(AIBossScriptType::ABST_Summon));
        ASSERT_NE(summon, nullptr);  // placed on the template
        m_act = File(std::string(R"({"phase": [{"acts": [{"actType": "summon", "bossScript": {"script": "summon",
            "summonEndDone": )") +
                     (endDone ? "true" : "false") + R"(, "spawnInfo": [
            {"spawnTime": 0.5, "indexMonster": 30002, "monsterCount": 2},
            {"spawnTime": 1.0, "indexMonster": 30002, "monsterCount": 1, "pos_x": 0.5}]}}]}]})")
                    ->m_listAIPhaseInfo[0]
                    ->m_listAIActInfo[0];
        int done = 0;
        summon->SetEvent([&] { ++done; });
        std::vector<eng::Vector2> at;
        auto* asBoss = static_cast<UnitBoss*>(boss);
        // The unit's own handler is kept and called from the wrapper, so the offsets are recorded
        // while the monsters are still really made.
        auto make = asBoss->EventSummon;
        asBoss->EventSummon = [&](const SpawnInfo& spawn, eng::Vector2 offset, float interval, int32_t index) {
            at.push_back(offset);
            return make(spawn, offset, interval, index);
        };
        summon->OnStart(m_act.get());
        // Counted after this pass's boss was made, and with any boss of the earlier pass still in
        // the list, so the differences are summoned monsters alone.
        const size_t before = m_manager->GetAllMonster().size();
        // Longer than both spawn times (0.5 and 1.0), so a timer that ran from OnStart would have
        // summoned all three by now.
        Tick(summon, 1.5f);
        EXPECT_EQ(m_manager->GetAllMonster().size(), before);  // nothing before the attack starts

        summon->OnBattleStart(nullptr);
        // Times count from OnBattleStart: one frame past 0.5 s the first entry is due and makes
        // two, while the second entry waits for 1.0 s.
        Tick(summon, 0.5f + kFrame);
        EXPECT_EQ(m_manager->GetAllMonster().size(), before + 2);
        // Without a fire point the summoned appear where the summoner is.
        ASSERT_EQ(at.size(), 2u);
        EXPECT_EQ(at[0], eng::Vector2(1, 2));
        EXPECT_EQ(done, 0);
        Tick(summon, 0.5f);
        EXPECT_EQ(m_manager->GetAllMonster().size(), before + 3);
        // Tested as more than zero, not as exactly one, so the script may report again while it
        // goes on being updated.
        EXPECT_EQ(done > 0, endDone);
        if (!endDone) {
            EXPECT_EQ(summon->GetSummonCount(), 3u);
            // New monsters are added at the end of the list, so the three from index before on are
            // the summoned ones.
            for (size_t i = before; i < before + 3; ++i) m_manager->GetAllMonster()[i]->SetDestroy(true);
            // The manager's update takes the destroyed units away; the script then needs one more
            // update to see that none is left and report.
            m_manager->OnUpdate();
            Tick(summon, kFrame);
            EXPECT_GT(done, 0);
        }
        summon->OnEnd();
    }
}

}  // namespace
