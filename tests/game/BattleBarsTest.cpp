// The battle's top bars and the craft gauges: the ultimate percent, the lock,
// the boss time, the league lives, the counters, and the forwards of the UI
// root of each mode.

#include <gtest/gtest.h>

#include <memory>

#include "BattleHudTestSupport.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"
#include "framework/core/TamrelMath.h"
#include "framework/core/TextFormat.h"

namespace {

using hudtest::BattleUiBed;
using hudtest::HudCraft;

// Puts one mode's play record, a craft and that mode's UI canvas together on a test bed. The UI is
// given the address of the record, so a run has to stay where it was built and must not be copied.
template <class Record>
struct BarRun {
    explicit BarRun(const char* canvas) : b(canvas) {
        craft = b.bed.engine().CreateObject("Craft")->AddComponent<HudCraft>();
        // The record gets its craft before the UI gets the record, and the UI gets the craft last.
        // The frame stepped afterwards lets the UI settle before a test reads it.
        record.Init(craft, nullptr);
        b.ui->SetInfo(&record, b.bed.cameraControl().GetCamera());
        b.ui->SetUnitPlayer(craft);
        b.bed.Step();
    }
    // Returned as the base type. Tests that need a mode's own fields cast it down, which is valid
    // only for the canvas that mode uses.
    UIGamePlayInfo& bar() { return *b.ui->GetGamePlayInfo(); }
    UIGamePlayerGauge& gauge() { return *bar().m_UIGamePlayerGauge; }

    BattleUiBed b;
    Record record;
    HudCraft* craft = nullptr;
};

TEST(BattleBars, UltimatePercentIsTruncatedInSinglePrecision) {
    BarRun<StageGamePlayInfo> run("UI_GameStage");
    // The text cuts off the fraction: 0.999 gives 99.9 and shows 99%, so 100% appears only when
    // the gauge is really full. The fill amount takes the rate uncut.
    struct Case {
        double rate;
        const char* text;
    } cases[] = {{0.999, "99%"}, {1.0, "100%"}, {0.5, "50%"}, {0.0, "0%"}};
    for (const Case& c : cases) {
        run.craft->ultimate = c.rate;
        run.b.ui->OnUpdateUltimate();
        EXPECT_EQ(run.bar().m_textUltimateCount->text(), c.text) << c.rate;
        EXPECT_FLOAT_EQ(run.bar().m_arrImgGaugeUltimate[0]->fillAmount(), static_cast<float>(c.rate));
    }
}

TEST(BattleBars, ALockedUltimateTakesNoUpdateAndHidesTheCraftsUltimateGauges) {
    BarRun<StageGamePlayInfo> run("UI_GameStage");
    UIGamePlayerGaugeSP& sp = *run.gauge().m_arrUIPlayerGaugeSP[0];
    run.b.ui->SetUltimateLock(true);
    // A charge that arrives under the lock reaches neither the text nor the fill, but the craft
    // keeps it.
    run.craft->ultimate = 0.7;
    run.b.ui->OnUpdateUltimate();
    run.b.ui->OnUseUltimateAni(true);
    EXPECT_EQ(run.bar().m_textUltimateCount->text(), "");
    EXPECT_FLOAT_EQ(run.bar().m_arrImgGaugeUltimate[0]->fillAmount(), 0.0f);
    EXPECT_TRUE(run.bar().m_objUltimateLock->activeSelf());
    EXPECT_FALSE(run.bar().m_aniUltimate->isPlaying());
    // Hidden in normal zones and in boss fights alike.
    for (bool boss : {false, true}) {
        // Switching between the boss look and the normal look shows and hides gauges, so each
        // switch could bring the locked gauge back by mistake.
        if (boss)
            run.b.ui->OnShowBossGauge();
        else
            run.b.ui->OnHideBossGauge();
        EXPECT_FALSE(sp.sceneObject()->activeSelf()) << boss;
    }
    run.b.ui->SetUltimateLock(false);
    // The 0.7 set under the lock appears now. In single precision 0.7 times 100 rounds to exactly
    // 70, so cutting off the fraction does not turn it into 69%.
    run.b.ui->OnUpdateUltimate();
    EXPECT_EQ(run.bar().m_textUltimateCount->text(), "70%");
    EXPECT_TRUE(sp.sceneObject()->activeSelf());
}

TEST(BattleBars, BossTimeAndBossHp) {
    BarRun<StageGamePlayInfo> run("UI_GameStage");
    // Opening the boss look clears the time text and fills the time bar, whatever a previous fight
    // left there.
    run.b.ui->OnShowBossGauge();
    EXPECT_EQ(run.bar().m_textBossBattleRemainTime->text(), "");
    EXPECT_FLOAT_EQ(run.bar().m_imgGaugeBossBattleTime->fillAmount(), 1.0f);
    run.b.ui->SetBossBattleTime(12.34f, 30.0f);
    EXPECT_EQ(run.bar().m_textBossBattleRemainTime->text(), "12.3");
    // 12.34 of 30 seconds is 0.4113, so the bar uses the full value while the text is cut to
    // tenths.
    EXPECT_NEAR(run.bar().m_imgGaugeBossBattleTime->fillAmount(), 0.411f, 5e-4);
    // A countdown frame by frame: the text is rewritten only when its tenths change, yet is
    // never behind what the remaining time shows (the gauge moves every frame).
    for (float remaining = 3.0f; remaining > 0.0f; remaining -= 1.0f / 60.0f) {
        run.b.ui->SetBossBattleTime(remaining, 30.0f);
        // Compares with a fresh formatting of the same time in each of the roughly 180 frames, so
        // a skipped rewrite that left an old tenth standing would fail at that frame.
        ASSERT_EQ(run.bar().m_textBossBattleRemainTime->text(), textformat::Format("{0:0.0}", remaining)) << remaining;
        EXPECT_FLOAT_EQ(run.bar().m_imgGaugeBossBattleTime->fillAmount(), remaining / 30.0f);
    }

    hudtest::HudUnit* boss = run.b.MakeUnit();
    boss->hpRate = 0.456;  // 45.6 HP
    run.b.ui->OnBossHit(boss);
    // The count drops the fraction, so 45.6 reads 45 and not 46, while the bar keeps 0.456.
    EXPECT_EQ(run.bar().m_textBossHPCount->text(), "45");
    EXPECT_FLOAT_EQ(run.bar().m_arrImgGaugeBossHP[0]->fillAmount(), 0.456f);
}

TEST(BattleBars, TheCraftGaugesFollowTheCraftAndShowHpInBossFights) {
    BarRun<StageGamePlayInfo> run("UI_GameStage");
    UIGamePlayerGaugeHP& hp = *run.gauge().m_arrUIPlayerGaugeHP[0];
    EXPECT_FALSE(hp.sceneObject()->activeSelf());
    run.craft->SetPosition({1, -2, 0});
    // The gauge moves to its craft during a frame, so one has to pass before its position is read.
    run.b.bed.Step();
    // The craft lives in the battle camera's world and the gauge in the UI camera's. The expected
    // place is the craft's position carried over from one to the other.
    const eng::Vector3 over = TamrelMath::CalcFollowPosition(run.b.bed.cameraControl().GetCamera(),
                                                             run.b.ui->m_cameraUI.Get(), eng::Vector3{1, -2, 0});
    EXPECT_NEAR(run.gauge().GetPosition().x, over.x, 1e-3);
    EXPECT_NEAR(run.gauge().GetPosition().y, over.y, 1e-3);

    run.craft->hp = 42.9;
    run.b.ui->OnShowBossGauge();
    // The boss look and a hit together bring up the HP gauge, and 42.9 HP is shown without its
    // fraction as 42.
    run.b.ui->OnPlayerHit();
    EXPECT_TRUE(hp.sceneObject()->activeSelf());
    EXPECT_EQ(hp.m_textHPCount->text(), "42");
    // Shown for 3 s after each hit, then hidden.
    run.b.bed.StepSeconds(3.1f);
    EXPECT_FALSE(hp.sceneObject()->activeSelf());
}

TEST(BattleBars, TheStageBarCountsGoldAndZonesAndTheTrialsBarShowsNoGold) {
    {
        BarRun<StageGamePlayInfo> stage("UI_GameStage");
        // The braces end this run, and with it its engine, before the trials run builds another.
        auto& stageBar = static_cast<UIStageGamePlayInfo&>(stage.bar());
        stage.record.AddGoldCount(30);
        stage.record.AddBonusGoldCount(20);
        stage.b.ui->OnUpdateGoldCount();
        // Ordinary and bonus gold are added up, 30 + 20. The target is checked because the number
        // on screen is still counting towards it.
        EXPECT_EQ(stageBar.m_UICountAnimationGold->GetTargetCount(), 50);
        stage.b.ui->OnChangeZone(3, 7);
        EXPECT_EQ(stageBar.m_textZoneCount->text(), "3/7");
        stage.record.AddGetExp(40);
        stage.b.ui->OnUpdateExpCount();
        EXPECT_EQ(stageBar.m_UICountAnimationExp->GetTargetCount(), 40);
    }
    // One engine at a time: the trials run after the stage run's.
    BarRun<TrialsMainGamePlayInfo> trials("UI_GameTrials");
    auto& trialsBar = static_cast<UIStageGamePlayInfo&>(trials.bar());
    trials.record.AddGoldCount(30);
    trials.b.ui->OnUpdateGoldCount();
    // Called on the bar directly as well as through the UI root, so the target of 0 shows that the
    // bar itself ignores gold in the trials.
    trialsBar.OnUpdateGoldCount();
    EXPECT_EQ(trialsBar.m_UICountAnimationGold->GetTargetCount(), 0);
    trials.b.ui->OnChangeZone(2, 5);
    EXPECT_EQ(trialsBar.m_textZoneCount->text(), "2/5");
}

TEST(BattleBars, LeagueLivesPauseAndZoneChanges) {
    BarRun<ChampionLeagueGamePlayInfo> run("UI_GameChampionLeague");
    auto& gauge = static_cast<UIGamePlayerGaugeChampion&>(run.gauge());
    UIGamePlayerGaugeHPChampion& life = *gauge.GetLifeGauge();
    // Aborts on another size, since the loops below index five items.
    ASSERT_EQ(life.m_arrHPItem.size(), 5u);
    // The life gauge shows in the league's boss look.
    run.b.ui->OnShowBossGauge();
    EXPECT_TRUE(life.sceneObject()->activeInHierarchy());
    // In the league hp is a number of lives, so 3 fills items 0 to 2 and leaves items 3 and 4
    // empty.
    run.craft->hp = 3;
    run.b.ui->OnUpdateHp();
    EXPECT_EQ(life.m_textHPCount->text(), "x3");
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(life.m_arrHPItem[i]->m_arrImgGaugeHP[0]->fillAmount(), i < 3 ? 1.0f : 0.0f) << i;
    // A hit to 2 lives plays the life just lost: item 2.
    run.craft->hp = 2;
    // Items count from 0, so the life lost in going from 3 to 2 has the same index as the lives
    // that remain.
    run.b.ui->OnPlayerHit();
    EXPECT_EQ(life.m_textHPCount->text(), "x2");
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(life.m_arrHPItem[i]->m_ani->isPlaying(), i == 2) << i;

    // The larger life gauge takes over; it shows at the next boss look.
    auto& root = static_cast<UIChampionLeagueGameManager&>(*run.b.ui);
    root.OnChangeHPUpGauge();
    EXPECT_NE(gauge.GetLifeGauge(), &life);
    EXPECT_FALSE(gauge.GetLifeGauge()->sceneObject()->activeSelf());
    // The boss look is left and entered again, because swapping the gauge does not show the new
    // one by itself.
    run.b.ui->OnHideBossGauge();
    run.b.ui->OnShowBossGauge();
    EXPECT_TRUE(gauge.GetLifeGauge()->sceneObject()->activeSelf());
    EXPECT_FALSE(life.sceneObject()->activeSelf());

    // No pause and no zone counter in the league; the play time runs every frame.
    run.b.ui->OnClickPause();
    run.b.ui->OnChangeZone(2, 3);
    EXPECT_FALSE(GamePopupManager::Instance()->IsOpenedPopup());
    // 65.25 s is 1 minute 5 seconds, so the text has to contain 05 however the minutes are
    // written.
    run.record.AddLifeTime(65.25f);
    run.b.bed.Step();
    auto& bar = static_cast<UIChampionLeagueGamePlayInfo&>(run.bar());
    EXPECT_NE(bar.m_textPlayTime->text().find("05"), std::string::npos) << bar.m_textPlayTime->text();
}

}  // namespace
