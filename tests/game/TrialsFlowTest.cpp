// The trials mode's game flow over a stand-in battle: the mission condition
// between the flight in and the start skills, the trial's skills through the
// skill adder, the trials save's HP at any zone, no bonus zone, the zone
// clear's order and figures, and the trials result.

#include <gtest/gtest.h>

#include "GameFlowTestSupport.h"
#include "QLDataTestSupport.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/FSM/Game/FSMTrialsMainGameManager.h"
#include "Script/Game/FSM/Game/ModeFlowHost.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"

namespace {

using namespace qldatatest;
using namespace qlData;
using flowtest::FakeFlowHost;
using T = TrialsMainGameStateType;
using GRT = CommDefine::GameResultType;
using ST = CommDefine::SkillType;

// Answers the trials-only questions of the state machine. It logs into the same call list as the
// flow host, so a test can check calls to either host in one place. The flow and trial pointers
// are not owned, and flow has to be set before the first logged call.
struct FakeTrialsHost : ITrialsFlowHost {
    FakeFlowHost* flow = nullptr;
    const rtDataTrialsMainStage* trial = nullptr;
    GDStageSaveTrialsInfo save;
    Done conditionClose;
    void AddSkillRow(const rtDataSkill* row) override { flow->Log("AddSkillRow " + std::to_string(row->Index)); }
    const rtDataTrialsMainStage* GetTrialsRow() const override { return trial; }
    const GDStageSaveInfo* GetTrialsSave() const override { return &save; }
    // Keeps the close callback instead of calling it, so the condition popup counts as open until
    // the test fires conditionClose.
    void OpenTrialsCondition(Done close) override {
        flow->Log("Open119");
        conditionClose = std::move(close);
    }
};

class TrialsFlowTest : public QLDataFixture {
protected:
    // The table rows come first because the trial row links to the stage and to both skill rows.
    // The hosts are filled next, and the state machine is initialised last with pointers to them.
    void SetUp() override {
        QLDataFixture::SetUp();
        Add<rtDataSkillLevelGauge>(TABLE::SkillLevelGauge, 1, [](auto& r) {
            r.m_nLevel = 1;
            r.m_nExp = 100;
            r.m_nAccrueExp = 100;
        });
        stage = Add<rtDataStage>(TABLE::ModeStage, 1, [](auto& r) { r.m_nStageNum = 4; });
        auto* enemy = Add<rtDataSkillTrialsMain>(TABLE::SkillTrialsMain, 71, [](auto& r) {
            r.m_eSkillUseTargetType = CommDefine::SkillUseTargetType::SUTT_Enemy;
        });
        auto* player = Add<rtDataSkillTrialsMain>(TABLE::SkillTrialsMain, 72, [](auto& r) {
            r.m_eSkillUseTargetType = CommDefine::SkillUseTargetType::SUTT_Player;
        });
        // The enemy's skill is linked before the player's, so the row that the skill adder has no
        // use for comes first in the list.
        trial = Add<rtDataTrialsMainStage>(TABLE::TrialsMainStage, 9, [&](auto& r) {
            r.linkStage.m_linkData = stage;
            r.linkSkill.m_listLinks = {enemy, player};
        });
        host.mode = stage;
        host.maxZone = 2;
        trials.flow = &host;
        trials.trial = trial;
        fsm.Init(&host, &trials, &record);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) fsm.OnUpdate();
    }
    // The state machine reports its state as a plain int; Id turns the enum value into the same
    // form for comparison.
    int Active() const { return fsm.GetActiveStateType(); }
    static int Id(T s) { return static_cast<int>(s); }
    // Ends the running zone: the play is flagged as done, no monster is left, and one update must
    // then reach ZoneDone. Firing the items callback lets the flow go on from there. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void FinishZone() {
        host.zonePlayDone = true;
        host.monsters = 0;
        Frames();
        ASSERT_EQ(Active(), Id(T::TMGST_ZoneDone));
        FakeFlowHost::Fire(host.items);
    }

    rtDataStage* stage = nullptr;
    rtDataTrialsMainStage* trial = nullptr;
    FakeFlowHost host;
    FakeTrialsHost trials;
    TrialsMainGamePlayInfo record;
    // Declared after the hosts and the record, so it is destroyed before them and the pointers it
    // got in Init stay valid for its whole life.
    FSMTrialsMainGameManager fsm;
};

TEST_F(TrialsFlowTest, ConditionBeforeStartSkillsNoBonusZoneAndTheZoneClearFirst) {
    host.bonusZonesAfter = {1};  // a stage file's bonus zone is not played in a trial
    host.skills[ST::ST_StartSkillOpen] = std::nullopt;
    fsm.OnChangeStateReady();
    // Every linked row goes to the skill adder in link order (it keeps only the player's).
    EXPECT_TRUE(host.Called("AddSkillRow 71") && host.Called("AddSkillRow 72"));
    EXPECT_EQ(record.GetTrialsMainStageIndex(), 9);
    EXPECT_EQ(Active(), Id(T::TMGST_Appear));
    // The fakes hold the callback of each wait. The flow stands still until the test fires it,
    // which lets the state be checked between two steps.
    FakeFlowHost::Fire(host.appear);
    EXPECT_EQ(Active(), Id(T::TMGST_MissionCondition));
    EXPECT_TRUE(host.Called("Open119"));
    EXPECT_TRUE(host.Called("ZoneDoneCraft"));
    EXPECT_FALSE(host.Called("Open112")) << "the start skills wait for the condition popup";
    Frames();
    EXPECT_TRUE(host.Called("UpdateUnits")) << "the units move under the popup";
    FakeFlowHost::Fire(trials.conditionClose);
    EXPECT_EQ(Active(), Id(T::TMGST_StartSkillSelect));
    EXPECT_TRUE(host.Called("Open112"));
    FakeFlowHost::Fire(host.startSkill);
    EXPECT_EQ(Active(), Id(T::TMGST_Play));

    record.AddGoldCount(120);  // gold picked up in a trial is never reported
    FinishZone();
    EXPECT_EQ(Active(), Id(T::TMGST_SkillLevelUp));
    // Gives the flow 70 updates, within which popup 115 has to open and hand over its level-up
    // callback.
    for (int i = 0; i < 70; ++i) Frames();
    ASSERT_TRUE(host.Called("Open115"));
    ASSERT_TRUE(host.levelUp);
    host.levelUp(nullptr);
    // Empties the log, so that the front entry checked below is the first call made after the zone
    // moves on.
    host.calls.clear();
    FakeFlowHost::Fire(host.zoneNext);
    ASSERT_EQ(host.zoneClears.size(), 1u);
    // 120 gold was added to the record above, yet the report has to say 0.
    EXPECT_EQ(host.zoneClears[0].gold, 0);
    EXPECT_EQ(host.zoneClears[0].stageNum, 4) << "the linked stage's number";
    EXPECT_EQ(host.calls.front(), "SkillEffect") << "sent before the effect, the effect before the next zone";
    EXPECT_EQ(Active(), Id(T::TMGST_Play)) << "no bonus zone";
    EXPECT_EQ(record.GetZoneIndex(), 2);
    // The whole list is compared, so an extra, a missing or a swapped state fails the test.
    EXPECT_EQ(host.states, std::vector<int>({0, 1, 2, 3, 5, 6, 7}));
}

TEST_F(TrialsFlowTest, TheTrialsSaveRestoresHpEvenAtZoneOne) {
    // Both saves exist and hold different HP, 333 and 777, so the logged SetHp call shows which of
    // them was read. Zone 1 is the case to watch, because a save at the first zone must still
    // restore its HP.
    trials.save.m_bExist = true;
    trials.save.m_nZoneNum = 1;
    trials.save.m_nLevel = 1;
    trials.save.m_nHp = 333;
    host.save.m_bExist = true;  // the stage's save is not this run's
    host.save.m_nHp = 777;
    fsm.OnChangeStateReady();
    EXPECT_TRUE(host.Called("SetHp 333"));
    EXPECT_FALSE(host.Called("SetHp 777"));
}

TEST_F(TrialsFlowTest, ResultCarriesTheTrialAndNoStageRewards) {
    host.skills[ST::ST_SpeedHack] = std::nullopt;
    fsm.OnChangeStateReady();
    FakeFlowHost::Fire(host.appear);
    FakeFlowHost::Fire(trials.conditionClose);
    // Gives the record some gold, so the 0 expected in the result is a decision of the trials flow
    // and not just an empty record.
    record.AddGoldCount(50);
    // A dead player with no rebirth left is what takes the game over straight to the result.
    host.playerDead = true;
    host.rebirthUsable = false;
    fsm.OnChangeStateGameOver();  // no revive: the result at once, then the fail zone clear
    EXPECT_EQ(Active(), Id(T::TMGST_Result));
    ASSERT_EQ(host.results.size(), 1u);
    const StageResultReport& r = host.results[0];
    EXPECT_EQ(r.trialsMainStageIdx, 9);
    EXPECT_EQ(r.result, GRT::GRT_Fail);
    EXPECT_EQ(r.gold, 0);
    EXPECT_EQ(r.chipRewardRate, 0);
    EXPECT_TRUE(r.bonusItems.empty());
    // The player does hold this skill, so the missing ForceEnd entry shows that the trials result
    // leaves it alone. The text is built from the enum's number.
    EXPECT_FALSE(host.Called("ForceEnd " + std::to_string(static_cast<int>(ST::ST_SpeedHack))));
    // The replies come one after the other: the answer to the result opens the popup, and the zone
    // clear is answered after that. Its report has to carry the same failure as the result.
    host.AnswerResult();
    EXPECT_TRUE(host.Called("Open118")) << "the root's result popup (121 in the trials root)";
    host.AnswerZoneClear();
    ASSERT_EQ(host.zoneClears.size(), 1u);
    EXPECT_EQ(host.zoneClears[0].result, GRT::GRT_Fail);
}

}  // namespace
