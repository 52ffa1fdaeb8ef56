// The stage mode's game flow over a stand-in battle: every row of the
// transition table, the one-zone stage, a change made inside a start, the
// revive and the boss timer, the saved-run restore, the zone-clear and result
// reports with their order, the figures the flow computes, and the retry of
// a result the server did not take.

#include <gtest/gtest.h>

#include "GameFlowTestSupport.h"
#include "QLDataTestSupport.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/FSM/Game/FSMStageGameManager.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "framework/core/TimeManager.h"

namespace {

using namespace qldatatest;
using namespace qlData;
using flowtest::FakeFlowHost;
using S = StageGameStateType;
using GRT = CommDefine::GameResultType;
using ST = CommDefine::SkillType;

// SetUp wires a fresh host, run record and flow for each test. The flow holds pointers to the
// other two and is declared last, so it is destroyed first, while both still exist; keep that
// member order.
class GameFlowTest : public QLDataFixture {
protected:
    void SetUp() override {
        QLDataFixture::SetUp();
        // Each level costs 100 experience, with running totals of 100, 200 and 300. Level 3 is the
        // last row, which is where a saved run at level 9 must end up.
        for (int32_t level = 1; level <= 3; ++level)
            Add<rtDataSkillLevelGauge>(TABLE::SkillLevelGauge, level, [level](auto& r) {
                r.m_nLevel = level;
                r.m_nExp = 100;
                r.m_nAccrueExp = 100 * level;
            });
        stage = Add<rtDataStage>(TABLE::ModeStage, 1, [](auto& r) {
            r.m_strBGM = "bgm_stage_01";
            r.m_nStageNum = 4;
        });
        goldRow = Add<rtDataBonusZone>(TABLE::BonusZone, 1, [](auto& r) { r.m_eGroupType = BZG::BZGT_Gold; });
        // The value-initialised group stands for one the flow has no reward for.
        oddRow = Add<rtDataBonusZone>(TABLE::BonusZone, 2, [](auto& r) { r.m_eGroupType = BZG{}; });
        host.mode = stage;
        fsm.Init(&host, &record);
    }

    using BZG = CommDefine::BonusZoneGroupType;
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) fsm.OnUpdate();
    }
    // Rounds to whole frames of the host's 1/60 s: 0.9 s gives 54 frames and 1.05 s gives 63, just
    // past the 1 s waits. It runs the flow alone; the TimeManager clock is moved separately, by
    // m_engine->Step.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    int Active() const { return fsm.GetActiveStateType(); }
    static int Id(S s) { return static_cast<int>(s); }
    // From the root's start into Play with the start skills skipped.
    void StartToPlay() {
        // Works only while ST_StartSkillOpen is absent from host.skills; when owned, Appear goes
        // to popup 112 instead. A failed ASSERT leaves just this helper, so the calling test still
        // runs on.
        fsm.OnChangeStateReady();
        FakeFlowHost::Fire(host.appear);
        ASSERT_EQ(Active(), Id(S::SGST_Play));
    }
    // The zone's last monster gone: Play sees it and ZoneDone collects the items.
    void FinishZone() {
        // Call it in Play. Both answers are needed, since monsters left keep the zone going.
        // Firing the item callback moves the flow on at once, so on return it is already past
        // ZoneDone: in SkillLevelUp if zones remain, in Disappear after the last one.
        host.zonePlayDone = true;
        host.monsters = 0;
        Frames();
        ASSERT_EQ(Active(), Id(S::SGST_ZoneDone));
        FakeFlowHost::Fire(host.items);
    }

    rtDataStage* stage = nullptr;
    rtDataBonusZone* goldRow = nullptr;
    rtDataBonusZone* oddRow = nullptr;
    FakeFlowHost host;
    StageGamePlayInfo record;
    FSMStageGameManager fsm;
};

// Three zones are enough for the whole table: zone 1 is followed by a bonus zone, zone 2 leads
// straight to the boss, and zone 3 is both the boss zone and the last. Every step starts in the
// state the one before it left, so the steps cannot be reordered.
TEST_F(GameFlowTest, EveryRowOfTheTransitionTable) {
    host.maxZone = 3;
    host.bonusZonesAfter = {1};
    host.bossZones = {3};
    // A key with no value means the skill is owned but carries no figure, which is all the start
    // popup asks for.
    host.skills[ST::ST_StartSkillOpen] = std::nullopt;

    fsm.OnChangeStateReady();  // Ready -> Appear at the end of its entry
    // The host's half height is 8, so the start is at -(8 + 3) = -11.
    EXPECT_TRUE(host.Called("Warp 0,-11")) << "the craft starts below the screen, at -(H+3)";
    EXPECT_EQ(Active(), Id(S::SGST_Appear));
    FakeFlowHost::Fire(host.appear);  // Appear -> StartSkillSelect
    EXPECT_EQ(Active(), Id(S::SGST_StartSkillSelect));
    EXPECT_TRUE(host.Called("Open112"));
    FakeFlowHost::Fire(host.startSkill);  // popup 112 closed -> Play
    EXPECT_EQ(Active(), Id(S::SGST_Play));
    EXPECT_TRUE(host.Called("BGM bgm_stage_01"));

    host.monsters = 2;
    host.zonePlayDone = true;
    Frames();
    EXPECT_EQ(Active(), Id(S::SGST_Play)) << "monsters left keep the zone going";
    FinishZone();  // Play -> ZoneDone -> (items) -> SkillLevelUp
    EXPECT_EQ(Active(), Id(S::SGST_SkillLevelUp));
    Seconds(0.9f);
    EXPECT_FALSE(host.Called("Open115")) << "the zone clear waits 1 s";
    Seconds(0.2f);
    EXPECT_TRUE(host.Called("Open115"));
    FakeFlowHost::Fire(host.zoneNext);  // popup 115 closed, bonus zone after -> BonusZone
    EXPECT_EQ(Active(), Id(S::SGST_BonusZone));
    EXPECT_EQ(host.sent, std::vector<std::string>({"8011 clear"}));
    // The flow has already moved to BonusZone with this report still open. Answering it frees the
    // queue, so that the clear of zone 2 can go out when its popup closes.
    host.AnswerZoneClear();
    Seconds(1.05f);
    FakeFlowHost::Fire(host.landing);
    ASSERT_TRUE(host.claim);
    host.claim(goldRow, 50);
    EXPECT_EQ(record.GetBonusGoldCount(), 50);
    EXPECT_TRUE(host.Called("Effect Skill_Coin"));
    FakeFlowHost::Fire(host.takeOff);  // airship gone -> ZoneChange -> normal zone -> Play
    EXPECT_EQ(Active(), Id(S::SGST_Play));
    EXPECT_EQ(record.GetZoneIndex(), 2);

    FinishZone();
    Seconds(1.05f);
    FakeFlowHost::Fire(host.zoneNext);  // popup 115 closed, no bonus zone -> ZoneChange -> boss zone -> BossSpawn
    EXPECT_EQ(Active(), Id(S::SGST_BossSpawn));
    host.AnswerZoneClear();
    // 13 frames are about 0.22 s, enough for the short delay before the alert.
    Frames(13);
    EXPECT_TRUE(host.Called("BossAlert on"));
    host.uiEvents.at("boss_spawn")();
    EXPECT_TRUE(host.Called("ShowBossGauge"));
    host.uiEvents.at("boss_gauge_show")();  // -> Play
    EXPECT_EQ(Active(), Id(S::SGST_Play));
    EXPECT_TRUE(host.Called("BGM bgm_bossBattle"));

    fsm.OnBossBattleStart(60);
    // While the host still reports a boss, BossDead stays put; it leaves on the first frame that
    // finds none.
    host.bossMonster = true;
    fsm.OnChangeStateBossDead();  // boss dies -> BossDead
    EXPECT_EQ(Active(), Id(S::SGST_BossDead));
    EXPECT_TRUE(host.Called("ClearMonsters"));
    Frames();
    EXPECT_EQ(Active(), Id(S::SGST_BossDead));
    host.bossMonster = false;
    Frames();  // no boss left -> ZoneDone
    EXPECT_EQ(Active(), Id(S::SGST_ZoneDone));
    FakeFlowHost::Fire(host.items);  // last zone -> Disappear
    EXPECT_EQ(Active(), Id(S::SGST_Disappear));
    FakeFlowHost::Fire(host.disappear);  // -> Result(clear)
    EXPECT_EQ(Active(), Id(S::SGST_Result));
    EXPECT_EQ(host.sent, std::vector<std::string>({"8011 clear", "8011 clear", "8011 clear"}))
        << "the result waits behind the last zone clear";
    host.AnswerZoneClear();
    EXPECT_EQ(host.sent.back(), "8015 clear");
    host.AnswerResult();
    EXPECT_TRUE(host.Called("Open118"));
    EXPECT_EQ(fsm.GetOutboxCount(), 0u);
    // The one-argument changes, as the craft saw them.
    EXPECT_EQ(host.states, std::vector<int>({0, 1, 2, 4, 5, 6, 7, 4, 5, 7, 8, 4, 11}));
}

// The flow takes spent waits again, but never one a caller still holds: an
// old handle's Cancel must not stop a newer wait, and a new wait starts
// uncancelled whatever its object lived through before.
TEST_F(GameFlowTest, SpentWaitsAreReusedOnlyWhenNoOneHoldsThem) {
    // The two live waits add 1 each and the cancelled one would add 100, so the total shows which
    // ones ran. A wait of 0.01 s is shorter than one frame, so two frames are ample.
    int fired = 0;
    const std::shared_ptr<FlowDelay> held = fsm.After(0.01f, [&] { ++fired; });
    fsm.After(0.01f, [&] { ++fired; });  // its caller let go of it
    std::shared_ptr<FlowDelay> cancelled = fsm.After(10, [&] { fired += 100; });
    cancelled->Cancel();
    // Letting go of the last handle here frees a cancelled object for reuse, the case the
    // IsCancelled check below is after.
    cancelled.reset();
    Frames(2);
    ASSERT_EQ(fired, 2);
    // Keeping all twenty handles means that none of these waits may be reused for another one in
    // the loop.
    std::vector<std::shared_ptr<FlowDelay>> waits;
    for (int i = 0; i < 20; ++i) {
        waits.push_back(fsm.After(0.01f, [&] { ++fired; }));
        EXPECT_NE(waits.back(), held);
        EXPECT_FALSE(waits.back()->IsCancelled());
    }
    // Had a newer wait taken over this object, the call would stop it and the count would end at
    // 21 instead of 2 + 20 = 22.
    held->Cancel();
    Frames(2);
    EXPECT_EQ(fired, 22);
}

TEST_F(GameFlowTest, OneZoneStageGoesFromZoneDoneToDisappearWithoutZoneClearOrAllKillBonus) {
    // Owned on purpose: the bonus would raise 1000 to 1200 if the last zone paid it.
    host.skills[ST::ST_ZoneAllKillSkillExpGain] = 20000;
    StartToPlay();
    record.AddGetExp(1000);
    FinishZone();
    EXPECT_EQ(Active(), Id(S::SGST_Disappear));
    // Twice the 1 s the zone clear popup waits, so a popup that was merely late would show up.
    Seconds(2);
    EXPECT_FALSE(host.Called("Open115"));
    ASSERT_EQ(host.zoneClears.size(), 1u);
    const ZoneClearReport& z = host.zoneClears[0];
    EXPECT_EQ(z.result, GRT::GRT_Clear);
    EXPECT_EQ(z.exp, 1000) << "no all-kill bonus on the last zone";
    EXPECT_EQ(z.earnedExp, 1000);
    FakeFlowHost::Fire(host.disappear);
    host.AnswerZoneClear();
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.results[0].result, GRT::GRT_Clear);
}

TEST_F(GameFlowTest, ZoneAllKillBonusAndStageGoldGain) {
    host.maxZone = 2;
    // 20000 works as 20 %: the 1000 experience becomes 1200 once the zone is done, as a second
    // zone is still to come.
    host.skills[ST::ST_ZoneAllKillSkillExpGain] = 20000;
    // 10000 works as 10 %: 157 gold gives 172.7, and the report drops the fraction to 172.
    host.skills[ST::ST_StageGoldGain] = 10000;
    host.skills[ST::ST_SpeedHack] = std::nullopt;
    StartToPlay();
    record.AddGetExp(1000);
    record.AddGoldCount(157);
    FinishZone();
    EXPECT_EQ(record.GetGetExp(), 1200);
    // Popup 115 has not closed yet, so no zone clear is on its way and the result can be sent at
    // once.
    host.playerDead = true;
    fsm.OnChangeStateGameOver();  // no revive skill -> Result(fail) inside GameOver's start
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.results[0].gold, 172);
    EXPECT_TRUE(host.Called("ForceEnd 992"));
}

TEST_F(GameFlowTest, BossTimerRunsOutIntoResultThenZoneClearWithoutReviveOffer) {
    host.skills[ST::ST_Rebirth] = 10000;
    host.bossZones = {1};
    StartToPlay();
    // Half a second is 30 frames of 1/60 s, so the battle time is used up by the last frame of the
    // next line. The craft is still alive then, which rules out the revive although the skill is
    // owned.
    fsm.OnBossBattleStart(0.5f);
    Seconds(0.5f);
    // GameOver changed to Result inside its own start; the zone clear after it still went out.
    EXPECT_EQ(Active(), Id(S::SGST_Result));
    EXPECT_FALSE(host.Called("Open116")) << "a living craft is never offered a revive";
    ASSERT_FALSE(host.bossTimes.empty());
    EXPECT_LE(host.bossTimes.back(), 0.0f) << "the last frame of the battle is shown too";
    // Result starts inside GameOver's start, before that start gets to its zone clear. The result
    // is therefore first in the queue, and the failed zone clear follows when it is answered.
    EXPECT_EQ(host.sent, std::vector<std::string>({"8015 fail"}));
    host.AnswerResult();
    EXPECT_EQ(host.sent, std::vector<std::string>({"8015 fail", "8011 fail"}));
}

TEST_F(GameFlowTest, ReviveContinuesPlayAndKeepsTheZoneStart) {
    // Zone times come from this clock and not from the flow's frames, so the test sets a fixed
    // start and moves it in steps, 60 to the second.
    TimeManager* clock = TimeManager::Instance();
    const eng::DateTime utc(2026, 3, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc);
    clock->SetTime(utc, utc);
    host.maxZone = 2;
    host.skills[ST::ST_Rebirth] = 5000;
    StartToPlay();
    m_engine->Step(60);
    host.playerDead = true;
    fsm.OnChangeStateGameOver();
    EXPECT_TRUE(host.Called("Open116"));
    ASSERT_EQ(host.zoneClears.size(), 1u);
    EXPECT_EQ(host.zoneClears[0].result, GRT::GRT_Fail);
    EXPECT_NEAR(host.zoneClears[0].zoneMilliseconds, 1000, 1);
    // Without an answer here the failed report would stay in flight and hold back the clear sent
    // after the revive.
    host.AnswerZoneClear();
    m_engine->Step(120);
    FakeFlowHost::Fire(host.rebirth);
    EXPECT_EQ(Active(), Id(S::SGST_Play));
    EXPECT_EQ(host.Count("BGM bgm_stage_01"), 2);
    // The zone has now lasted 60 + 120 + 60 = 240 steps, or 4000 ms. A start time reset by the
    // revive would give about 1000.
    m_engine->Step(60);
    FinishZone();
    Seconds(1.05f);
    FakeFlowHost::Fire(host.zoneNext);
    ASSERT_EQ(host.zoneClears.size(), 2u);
    EXPECT_EQ(host.zoneClears[1].result, GRT::GRT_Clear);
    EXPECT_NEAR(host.zoneClears[1].zoneMilliseconds, 4000, 1) << "the time spent dead counts";
}

TEST_F(GameFlowTest, ReportsMapTheRunsFigures) {
    host.maxZone = 2;
    StartToPlay();
    record.AddGetExp(150);
    record.AddGoldCount(20);
    record.AddMonsterKillCount(CommDefine::MonsterType::MT_Normal);
    record.AddMonsterKillCount(CommDefine::MonsterType::MT_Boss);
    FinishZone();
    // The zone clear popup applies the zone's experience before it closes.
    record.SetExpApply();
    // This later 40 is still pending when the zone clear goes out, which tells the figures apart:
    // the report must read 150, neither 40 nor 190.
    record.AddGetExp(40);
    Seconds(1.05f);
    FakeFlowHost::Fire(host.zoneNext);
    ASSERT_EQ(host.zoneClears.size(), 1u);
    const ZoneClearReport& z = host.zoneClears[0];
    EXPECT_EQ(z.stageNum, 4);
    EXPECT_EQ(z.zoneNum, 1);
    EXPECT_EQ(z.exp, 150) << "\"inGameExp\" is the run's total";
    EXPECT_EQ(z.earnedExp, 150) << "\"earnedInGameExp\" what the last zone end applied";
    EXPECT_EQ(z.gold, 20);
    EXPECT_EQ(z.remainHp, 900);
    EXPECT_EQ(z.ultimate, 12);
    host.AnswerZoneClear();

    StageGamePlayInfo* r = fsm.GetStageGamePlayInfo();
    // Item 30 comes twice and must be merged into one entry of 3 that keeps its first place;
    // sorting by index would put item 10 in front.
    r->AddBonusItem(30, 2);
    r->AddBonusItem(10, 1);
    r->AddBonusItem(30, 1);
    host.playerDead = true;
    fsm.OnChangeStateGameOver();
    ASSERT_EQ(host.results.size(), 1u);
    const StageResultReport& res = host.results[0];
    EXPECT_EQ(res.exp, 40) << "\"inGameExp\" is the pending experience";
    EXPECT_EQ(res.totalExp, 150) << "\"earnedInGameExp\" the run's total";
    EXPECT_EQ(res.zoneNum, 2);
    EXPECT_EQ(res.normalKills, 1);
    EXPECT_EQ(res.bossKills, 1);
    EXPECT_EQ(res.chipRewardRate, 3000);
    EXPECT_FALSE(res.continued);
    EXPECT_EQ(res.bonusItems, (std::vector<std::pair<int32_t, int32_t>>{{30, 3}, {10, 1}})) << "insertion order";
}

TEST_F(GameFlowTest, ResumedRunRestoresItsFigures) {
    struct Case {
        int32_t zone, level;
        bool offered, hpRestored, warned;
        int32_t levelAfter;
    };
    // All three own the start skill, so the zone alone decides the popup: zone 1 offers it and
    // leaves the hit points as they are, zone 3 does the reverse. Level 9 is beyond the three
    // gauge rows, so it is cut to 3 with a warning.
    for (const Case c :
         {Case{3, 2, false, true, false, 2}, Case{1, 2, true, false, false, 2}, Case{3, 9, false, true, true, 3}}) {
        SCOPED_TRACE("zone " + std::to_string(c.zone) + " level " + std::to_string(c.level));
        FakeFlowHost h;
        h.mode = stage;
        h.skills[ST::ST_StartSkillOpen] = std::nullopt;
        h.save.m_bExist = true;
        h.save.m_nZoneNum = c.zone;
        h.save.m_nLevel = c.level;
        h.save.m_nExp = 50;
        h.save.m_nGold = 30;
        h.save.m_nHp = 400;
        h.save.m_nUltimate = 7;
        h.save.m_listSkillPlayerIndex = {5, 6};
        StageGamePlayInfo rec;
        FSMStageGameManager flow;
        flow.Init(&h, &rec);
        // Drops earlier log lines, so that a warning found below belongs to this case.
        Log().Clear();
        flow.OnChangeStateReady();
        // The start popup is opened only after the flight in, so its check has to come after this
        // call.
        FakeFlowHost::Fire(h.appear);
        EXPECT_EQ(h.Called("Open112"), c.offered);
        EXPECT_EQ(h.Called("SetHp 400"), c.hpRestored);
        EXPECT_EQ(rec.GetLevel(), c.levelAfter);
        EXPECT_EQ(rec.GetExp(), 50);
        EXPECT_EQ(rec.GetGetExpForAE(), 50);
        EXPECT_EQ(rec.GetGoldCount(), 30);
        EXPECT_EQ(h.ultimate, 7);
        EXPECT_TRUE(h.Called("AddSkill 5") && h.Called("AddSkill 6"));
        EXPECT_EQ(Log().Contains("above the level table"), c.warned);
    }
}

TEST_F(GameFlowTest, ResultTheServerDidNotTakeOffersRetryAndLobby) {
    StartToPlay();
    host.playerDead = true;
    fsm.OnChangeStateGameOver();
    ASSERT_EQ(host.sent, std::vector<std::string>({"8015 fail"}));
    host.FailResult("No reply from the server.");
    EXPECT_TRUE(host.Called("OpenRetry No reply from the server."));
    EXPECT_EQ(host.Count("HideLoading"), 1);
    // The retry sends the same figures again. The failed zone clear stays queued behind the result
    // through both attempts and leaves only after the answer.
    FakeFlowHost::Fire(host.retry);
    ASSERT_EQ(host.results.size(), 2u);
    EXPECT_EQ(host.results[1].gold, host.results[0].gold);
    EXPECT_EQ(host.results[1].exp, host.results[0].exp);
    host.AnswerResult();
    EXPECT_TRUE(host.Called("Open118"));
    EXPECT_EQ(host.sent, std::vector<std::string>({"8015 fail", "8015 fail", "8011 fail"}));

    host.resultAccepted = false;
    FakeFlowHost other;
    other.mode = stage;
    // The host refuses the request outright, so there is no reply to wait for and the retry popup
    // with its way to the lobby opens at once.
    other.resultAccepted = false;
    StageGamePlayInfo rec;
    FSMStageGameManager flow;
    flow.Init(&other, &rec);
    flow.OnChangeStateReady();
    FakeFlowHost::Fire(other.appear);
    other.playerDead = true;
    flow.OnChangeStateGameOver();
    EXPECT_FALSE(other.Called("ShowLoading")) << "loading shows only for a request that went out";
    ASSERT_TRUE(other.lobby);
    FakeFlowHost::Fire(other.lobby);
    EXPECT_TRUE(other.Called("GoToLobby"));
}

TEST_F(GameFlowTest, RefusedZoneClearIsSentAgainBeforeTheResult) {
    host.maxZone = 2;
    StartToPlay();
    FinishZone();
    Seconds(1.05f);
    // A refused request leaves no trace in the host's lists, hence the empty list below; the flow
    // has to keep the report itself.
    host.zoneClearAccepted = false;
    FakeFlowHost::Fire(host.zoneNext);
    EXPECT_TRUE(host.sent.empty());
    host.zoneClearAccepted = true;
    // The extra 0.1 s takes the frames safely past the retry wait.
    Seconds(FSMStageGameManager::kZoneClearRetrySeconds + 0.1f);
    EXPECT_EQ(host.sent, std::vector<std::string>({"8011 clear"}));
    host.AnswerZoneClear(false);  // lost in transport
    host.playerDead = true;
    // The result is queued now, but it must stay behind the lost zone clear until that one has
    // been answered.
    fsm.OnChangeStateGameOver();
    Seconds(FSMStageGameManager::kZoneClearRetrySeconds + 0.1f);
    EXPECT_EQ(host.sent, std::vector<std::string>({"8011 clear", "8011 clear"}))
        << "the lost zone clear goes again, and nothing overtakes it";
    host.AnswerZoneClear();
    EXPECT_EQ(host.sent.back(), "8015 fail");
    // Both sendings name zone 1 although the flow had moved on to zone 2, so the report keeps the
    // figures of the moment it was made.
    EXPECT_EQ(host.zoneClears[0].zoneNum, 1);
    EXPECT_EQ(host.zoneClears[1].zoneNum, 1);
}

TEST_F(GameFlowTest, GuardsPausesAndStaleWaits) {
    host.maxZone = 3;
    host.bonusZonesAfter = {1};
    StartToPlay();
    fsm.OnChangeStateBossDead();
    FinishZone();
    EXPECT_EQ(Active(), Id(S::SGST_SkillLevelUp));
    fsm.OnChangeStateBossDead();
    EXPECT_EQ(Active(), Id(S::SGST_SkillLevelUp)) << "a boss death outside Play is ignored";

    // Paused before a single frame of SkillLevelUp has run, so the popup's whole 1 s is still to
    // come when play resumes.
    fsm.OnPause(true);
    const int updates = host.Count("UpdateUnits");
    Seconds(2);
    EXPECT_EQ(host.Count("UpdateUnits"), updates) << "no frame work while paused";
    EXPECT_FALSE(host.Called("Open115")) << "the zone clear's wait stands still";
    fsm.OnPause(false);
    Seconds(1.05f);
    EXPECT_TRUE(host.Called("Open115"));

    // A wait whose state was left does not open its popup; the boss alert's beat ignores the pause.
    FakeFlowHost::Fire(host.zoneNext);
    EXPECT_EQ(Active(), Id(S::SGST_BonusZone));
    Seconds(1.05f);
    FakeFlowHost::Fire(host.landing);
    host.claim(oddRow, 5);  // a group without a reward still lets the airship go
    EXPECT_FALSE(host.Called("Effect Skill_Coin"));
    // Has to be set before the airship leaves: that callback runs straight through ZoneChange into
    // zone 2 and asks there whether it is a boss zone.
    host.bossZones = {2};
    FakeFlowHost::Fire(host.takeOff);
    EXPECT_EQ(Active(), Id(S::SGST_BossSpawn));
    fsm.OnPause(true);
    Frames(13);
    EXPECT_TRUE(host.Called("BossAlert on"));
    fsm.OnPause(false);
    host.uiEvents.at("boss_gauge_show")();
    FinishZone();
    EXPECT_EQ(Active(), Id(S::SGST_SkillLevelUp));
    // The craft dies while the 1 s wait for popup 115 is running. The 2 s below outlast that wait,
    // so an unchanged count shows that leaving the state ended it.
    host.playerDead = true;
    fsm.OnChangeStateGameOver();
    const int opened = host.Count("Open115");
    Seconds(2);
    EXPECT_EQ(host.Count("Open115"), opened);
}

}  // namespace
