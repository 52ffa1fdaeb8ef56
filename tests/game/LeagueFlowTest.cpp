// The champion league's game flow over a stand-in battle: the airship, the
// condition and start-skill popups, the boss first, the last zone replayed
// until the craft dies, no revive, zone clear or save, the time survived, and
// the result with its crossed skill keys and its retry.

#include <gtest/gtest.h>

#include "GameFlowTestSupport.h"
#include "QLDataTestSupport.h"
#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/FSM/Game/FSMChampionLeagueGameManager.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"

namespace {

using namespace qldatatest;
using namespace qlData;
using flowtest::FakeFlowHost;
using T = ChampionLeagueGameStateType;
using GRT = CommDefine::GameResultType;
using ST = CommDefine::SkillType;

// Writes into the same call log as the flow host, so the order of calls across both hosts can be
// compared. Popups and the result request only store their callbacks; a test then fires them by
// hand, which lets it look at the state machine while it waits.
struct FakeLeagueHost : ILeagueFlowHost {
    // Not owned, and used without a null check by nearly every override, so it must be set before
    // the state machine runs.
    FakeFlowHost* flow = nullptr;
    // Null here or in penalty stands for a league without that skill.
    const rtDataSkill* bonus = nullptr;
    const rtDataSkill* penalty = nullptr;
    // The configured number of start skills; what the state machine finally asks for lands in the
    // field below and may be higher.
    int32_t setting = 2;
    int32_t asked = 0;
    Done conditionClose, startClose;
    std::function<void(const SkillRows&)> chosen;
    std::vector<LeagueResultReport> results;
    std::function<void(const JsonPtr&)> reply;
    std::function<void(const std::string&)> fail;

    void AddSkillRow(const rtDataSkill* row) override { flow->Log("AddSkillRow " + std::to_string(row->Index)); }
    const rtDataSkill* GetLeagueBonusSkill() const override { return bonus; }
    const rtDataSkill* GetLeaguePenaltySkill() const override { return penalty; }
    // Clears the finished flag so that the zone can be played again; the zone number is left
    // alone.
    void ReplayZone() override {
        flow->zonePlayDone = false;
        flow->Log("ReplayZone " + std::to_string(flow->zone));
    }
    void OpenLeagueCondition(Done close) override {
        flow->Log("Open122");
        conditionClose = std::move(close);
    }
    // Choosing and closing are separate callbacks: the rows arrive through the first, but the flow
    // moves on only with the second.
    void OpenLeagueStartSkill(int32_t count, std::function<void(const SkillRows&)> c, Done close) override {
        flow->Log("Open123");
        asked = count;
        chosen = std::move(c);
        startClose = std::move(close);
    }
    int32_t GetLeagueStartSkillCount() const override { return setting; }
    void UIChangeHPUpGauge() override { flow->Log("HPUpGauge"); }
    void OnPlayerSkillLevelUpEffect() override { flow->Log("LevelUpEffect"); }
    // Keeps a copy of every report and returns true for a request that was sent. Neither callback
    // runs here, so the test decides whether the server accepts or fails.
    bool SendLeagueResult(const LeagueResultReport& r, std::function<void(const JsonPtr&)> ok,
                          std::function<void(const std::string&)> bad) override {
        results.push_back(r);
        reply = std::move(ok);
        fail = std::move(bad);
        return true;
    }
    void OnShowGameChampionLeagueResult(const JsonPtr&) override { flow->Log("Open126"); }
};

class LeagueFlowTest : public QLDataFixture {
protected:
    // The base fixture comes first, because the rows below are added to its tables.
    void SetUp() override {
        QLDataFixture::SetUp();
        Add<rtDataSkillLevelGauge>(TABLE::SkillLevelGauge, 1, [](auto& r) {
            r.m_nLevel = 1;
            r.m_nExp = 100;
            r.m_nAccrueExp = 100;
        });
        // Both rows come from the same table, so only the indexes 31 and 32 tell bonus from
        // penalty in the log and the report.
        league.bonus = Add<rtDataSkillChampionLeague>(TABLE::SkillChampionLeague, 31);
        league.penalty = Add<rtDataSkillChampionLeague>(TABLE::SkillChampionLeague, 32);
        hpBuff = Add<rtDataBuff>(TABLE::Buff, 5, [](auto& r) { r.m_eAbilityType = CommDefine::AbilityType::AT_HpPer; });
        // Linked to the HP buff, while row 902 has no buff, so exactly one of the two chosen rows
        // should refresh the HP gauge.
        hpRow = Add<rtDataSkillPlayer>(TABLE::SkillPlayer, 901, [&](auto& r) { r.linkBuff.m_listLinks = {hpBuff}; });
        otherRow = Add<rtDataSkillPlayer>(TABLE::SkillPlayer, 902);
        host.maxZone = 2;
        // Zone 1 opens with the boss spawn state, which the start sequence has to pass before
        // Play.
        host.bossZones = {1};
        league.flow = &host;
        // The state machine works through these pointers on later updates, so all three objects
        // must outlive it.
        fsm.Init(&host, &league, &record);
    }
    // One call stands for one frame; the tests count 60 frames as a second.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) fsm.OnUpdate();
    }
    int Active() const { return fsm.GetActiveStateType(); }
    static int Id(T s) { return static_cast<int>(s); }
    // From the root's start to Play in zone 1, with the two rows chosen.
    void StartToPlay() {
        // Each step below fires the callback stored by the state before it, so the order is fixed:
        // airship, condition popup, skill choice, popup close, take-off, boss gauge.
        fsm.OnChangeStateReady();
        FakeFlowHost::Fire(host.appear);  // the airship arrived
        FakeFlowHost::Fire(league.conditionClose);
        // Calling an empty std::function throws, so this stops first if the popup was never
        // opened. A fatal assertion in a helper leaves only the helper; the test itself goes on.
        ASSERT_TRUE(league.chosen);
        league.chosen({hpRow, otherRow});
        FakeFlowHost::Fire(league.startClose);
        FakeFlowHost::Fire(host.takeOff);
        ASSERT_EQ(Active(), Id(T::CLGST_BossSpawn));
        // The lookup with at() throws if the boss spawn state did not register this event.
        host.uiEvents.at("boss_gauge_show")();
        ASSERT_EQ(Active(), Id(T::CLGST_Play));
    }
    // The zone's boss dies; the items are collected and the next zone (or the last again) starts.
    void KillBoss() {
        // The boss still counts as present when its death is reported. BossDead is held until the
        // flag is cleared, and the next frame then moves on to ZoneDone.
        host.bossMonster = true;
        fsm.OnChangeStateBossDead();
        ASSERT_EQ(Active(), Id(T::CLGST_BossDead));
        host.bossMonster = false;
        Frames();
        ASSERT_EQ(Active(), Id(T::CLGST_ZoneDone));
        FakeFlowHost::Fire(host.items);
    }

    rtDataBuff* hpBuff = nullptr;
    rtDataSkillPlayer* hpRow = nullptr;
    rtDataSkillPlayer* otherRow = nullptr;
    FakeFlowHost host;
    FakeLeagueHost league;
    ChampionLeagueGamePlayInfo record;
    // Declared last and so destroyed first, before the hosts and the record it points to.
    FSMChampionLeagueGameManager fsm;
};

TEST_F(LeagueFlowTest, ZonesPlayOneThenTheLastAgainUntilDeathWithoutReviveOrZoneClear) {
    // An entry in the map means the skill is owned even though it holds no value; this one raises
    // the number of start skills from 2 to 3.
    host.skills[ST::ST_ChampionLeagueFirstAddSkill] = std::nullopt;
    host.skills[ST::ST_Rebirth] = std::nullopt;  // owned, and still no revive in the league
    fsm.OnChangeStateReady();
    EXPECT_TRUE(host.Called("AddSkillRow 31") && host.Called("AddSkillRow 32")) << "bonus, then penalty";
    // The first find must come before the second in the same log, which proves the order and not
    // just that both calls happened.
    EXPECT_LT(std::find(host.calls.begin(), host.calls.end(), "AddSkillRow 31"),
              std::find(host.calls.begin(), host.calls.end(), "AddSkillRow 32"));
    EXPECT_EQ(Active(), Id(T::CLGST_Appear));
    FakeFlowHost::Fire(host.appear);
    EXPECT_EQ(Active(), Id(T::CLGST_MissionCondition));
    EXPECT_TRUE(host.Called("Open122"));
    FakeFlowHost::Fire(league.conditionClose);
    EXPECT_EQ(Active(), Id(T::CLGST_StartSkillSelect));
    EXPECT_EQ(league.asked, 3) << "the setting of 2 and one more with the first-add skill";
    league.chosen({hpRow, otherRow});
    FakeFlowHost::Fire(league.startClose);
    EXPECT_FALSE(host.Called("SkillLevelUp")) << "the rows wait for the take-off";
    FakeFlowHost::Fire(host.takeOff);
    EXPECT_EQ(host.Count("SkillLevelUp"), 2);
    EXPECT_EQ(host.Count("HPUpGauge"), 1) << "only the row whose first buff raises HP";
    EXPECT_TRUE(host.Called("LevelUpEffect"));
    EXPECT_EQ(Active(), Id(T::CLGST_BossSpawn));
    host.uiEvents.at("boss_gauge_show")();
    EXPECT_EQ(Active(), Id(T::CLGST_Play));

    // A zone with every spawn done and no monster left goes on: only a boss's death ends it.
    host.zonePlayDone = true;
    host.monsters = 0;
    Frames(5);
    EXPECT_EQ(Active(), Id(T::CLGST_Play));

    // Starts with zone 1. The three kills then lead to zone 2 and to two repeats of it, as the
    // highest zone is 2.
    std::vector<int32_t> zones{host.zone};
    for (int i = 0; i < 3; ++i) {
        // Emptied on every pass, so the checks see one kill at a time. The ReplayZone check after
        // the loop therefore speaks of the third kill.
        host.calls.clear();
        KillBoss();
        EXPECT_EQ(Active(), Id(T::CLGST_Play)) << "never BossSpawn after the first zone";
        EXPECT_FALSE(host.Called("UIZone 2/2")) << "the zone display stays";
        zones.push_back(host.zone);
    }
    EXPECT_EQ(zones, (std::vector<int32_t>{1, 2, 2, 2}));
    EXPECT_TRUE(host.Called("ReplayZone 2"));

    // Set before the game over is reported, as the flow tells a dead player by this flag.
    host.playerDead = true;
    fsm.OnChangeStateGameOver();
    EXPECT_EQ(Active(), Id(T::CLGST_Disappear));
    EXPECT_FALSE(host.Called("Open116"));
    FakeFlowHost::Fire(host.disappear);
    EXPECT_EQ(Active(), Id(T::CLGST_Result));
    EXPECT_TRUE(host.zoneClears.empty()) << "no zone clear in the league";
    EXPECT_FALSE(host.Called("Open115"));
    // Fatal, because the reply below is only filled in once a result has been sent.
    ASSERT_EQ(league.results.size(), 1u);
    league.reply(std::make_shared<JsonValue>(JsonValue::object()));
    EXPECT_TRUE(host.Called("Open126"));
}

TEST_F(LeagueFlowTest, ResultCrossesTheSkillKeysCountsSurvivedPlayTimeAndOffersRetry) {
    StartToPlay();
    Frames(60);  // one second of play
    fsm.OnPause(true);
    Frames(60);  // paused: the shared work does not run, nothing survives
    fsm.OnPause(false);
    // The fraction is dropped, so 99.9 damage gives 99 points. With the two kills the total is
    // 303,099, and the report below carries the same 99.
    record.AddMonsterBossHit(99.9f);
    record.AddMonsterKillCount(CommDefine::MonsterType::MT_Normal);
    record.AddMonsterKillCount(CommDefine::MonsterType::MT_Elite);
    EXPECT_EQ(record.GetTotalPoint(), 99 + 3000 + 300000);
    host.playerDead = true;
    fsm.OnChangeStateGameOver();
    FakeFlowHost::Fire(host.disappear);
    ASSERT_EQ(league.results.size(), 1u);
    // A copy, because the retry appends to the vector and may move its elements, which would leave
    // a reference dangling.
    const LeagueResultReport r = league.results[0];
    EXPECT_EQ(r.bossIdx, 0);
    EXPECT_EQ(r.penaltyIdx, 31) << "the bonus skill's index under the penalty key";
    EXPECT_EQ(r.bonusIdx, 32) << "the penalty skill's index under the bonus key";
    EXPECT_EQ(r.bossDamage, 99u);
    EXPECT_EQ(r.normalKills, 1);
    EXPECT_EQ(r.eliteKills, 1);
    // The tolerance is a little over one frame of 1/60 second. If the paused frames had counted,
    // the time would be near 2.
    EXPECT_NEAR(r.survivedTime, 1.0f, 0.02f);

    // Not taken: the retry box; "retry" sends the same body again.
    league.fail("server error");
    EXPECT_TRUE(host.Called("OpenRetry server error"));
    // The time in the second report has to match the first, so it is not measured again while the
    // retry box is open.
    FakeFlowHost::Fire(host.retry);
    ASSERT_EQ(league.results.size(), 2u);
    EXPECT_EQ(league.results[1].penaltyIdx, 31);
    EXPECT_NEAR(league.results[1].survivedTime, r.survivedTime, 1e-6);
}

TEST_F(LeagueFlowTest, ALeagueWithoutBonusOrPenaltySendsZeros) {
    // Changing these after Init is early enough, because the host's getters hand out the current
    // pointers when the flow asks at its start.
    league.bonus = league.penalty = nullptr;
    StartToPlay();
    EXPECT_FALSE(host.Called("AddSkillRow 31"));
    host.playerDead = true;
    fsm.OnChangeStateGameOver();
    FakeFlowHost::Fire(host.disappear);
    ASSERT_EQ(league.results.size(), 1u);
    // A missing skill is reported as index 0, not left out or read through the null pointer.
    EXPECT_EQ(league.results[0].penaltyIdx, 0);
    EXPECT_EQ(league.results[0].bonusIdx, 0);
}

}  // namespace
