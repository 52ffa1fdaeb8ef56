// The stage battle's root in its scene: the figures it turns the units'
// reports into (kill experience, ultimate points, picked-up items), the music
// ducked under popups, the airship's landing and take-off, an app resume, the way back to the lobby, and the zone-clear popup
// dealing the stage skills in the real flow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Script/Common/Option.h"
#include "Script/Common/QLSystem.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Airship/AirshipStage.h"
#include "Script/Game/FSM/Game/FSMStageGameManager.h"
#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Game/UI/UIGameZoneClear.h"
#include "Script/Game/UI/UIGameZoneClearSkillSelect.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "StageBattleSceneSupport.h"
#include "framework/ui/AudioManager.h"
#include "platform/Audio.h"

namespace {

namespace CommDefine = tamrelData::CommDefine;
using MT = CommDefine::MonsterType;

// A killed monster as the root reads it: its unit type, rank and experience.
class KilledMonster : public Unit {
public:
    // The getters return plain fields that a test sets, and CreateInfo is empty, so a kill can be
    // reported without a unit row or a spawn.
    UnitType GetUnitType() const override { return type; }
    void CreateInfo() override {}
    MonsterType GetMonsterType() const override { return rank; }
    int32_t GetExp() const override { return exp; }

    UnitType type = UnitType::UT_Monster;
    MonsterType rank = MT::MT_Normal;
    int32_t exp = 0;
};

TEST(BattleRootFigures, KillExperienceAndSharesTruncate) {
    struct Case {
        int32_t exp, per, want;
    };
    // The bonus is in hundred-thousandths and the result is cut, not rounded: 3 at 50000 is 4.5
    // and gives 4, and 1 at 99999 is 1.99999 and gives 1. A bonus of 0 leaves the experience as it
    // is.
    for (const Case c : {Case{10, 50000, 15}, Case{3, 50000, 4}, Case{7, 0, 7}, Case{1, 99999, 1}})
        EXPECT_EQ(GameManager::KillExp(c.exp, c.per), c.want) << c.exp << " at " << c.per;
    // Share returns just the added part in the same unit: 157 * 10000 / 100000 = 15.7, cut to 15,
    // which the caller adds to 157.
    EXPECT_EQ(GameManager::Share(157, 10000), 15) << "157 gold and value 10000 send 172";
    EXPECT_EQ(GameManager::Share(1000, 20000), 200) << "1000 pending and value 20000 become 1200";
}

class BattleRootTest : public ::testing::Test {
protected:
    // The craft is looked for after one step, not right after loading. A failed assertion here
    // keeps the test body from running, so the tests use root and the craft without checking them
    // again.
    void SetUp() override {
        ASSERT_TRUE(scene.loaded);
        ASSERT_TRUE(scene.root);
        scene.Step();
        ASSERT_TRUE(scene.root->GetUnitPlayer());
    }
    // The unit is created in the scene's engine and is not registered with the unit manager; the
    // tests pass it straight to the root.
    KilledMonster* Monster(MT rank, int32_t exp, UnitType type = UnitType::UT_Monster) {
        auto* unit = scene.engine().CreateObject("Killed")->AddComponent<KilledMonster>();
        unit->rank = rank;
        unit->exp = exp;
        unit->type = type;
        return unit;
    }
    // The test framework builds a new fixture for each test, so records, craft and airship start
    // afresh.
    battlescene::StageBattleScene scene;
};

TEST_F(BattleRootTest, KillsCreditExperienceCountsAndUltimatePoints) {
    StageGameManager& root = *scene.root;
    UnitPlayer& craft = *root.GetUnitPlayer();
    GamePlayInfo& record = *root.GetGamePlayInfo();
    struct Case {
        MT rank;
        double ultimate;
    };
    for (const Case c : {Case{MT::MT_Normal, 1}, Case{MT::MT_Elite, 10}, Case{MT::MT_Boss, 50}}) {
        const double before = craft.GetUltimate();
        const int32_t exp = record.GetGetExp();
        // A boss needs both the boss rank and the boss unit type, as the two are separate fields
        // of the unit.
        root.OnUnitDead(Monster(c.rank, 10, c.rank == MT::MT_Boss ? UnitType::UT_Boss : UnitType::UT_Monster));
        // The gain is limited by the room left. With a maximum of 50 and 11 points gathered from
        // the first two kills, a boss would add 39 instead of 50.
        EXPECT_NEAR(craft.GetUltimate() - before, std::min(c.ultimate, craft.GetMaxUltimate() - before), 1e-9);
        // The craft's own experience bonus is read here instead of assuming 0, so the check holds
        // if the content gives the craft one.
        EXPECT_EQ(record.GetGetExp() - exp, GameManager::KillExp(10, craft.GetTotalAbilityInfo().ExpPer()));
        // One kill per rank on a fresh record, so each count is exactly 1.
        EXPECT_EQ(record.GetMonsterKillCount(c.rank), 1);
    }
    // A boss death outside Play changes no state.
    EXPECT_EQ(root.GetFSMGameManager()->GetActiveStateType(), static_cast<int>(StageGameStateType::SGST_Appear));
}

TEST_F(BattleRootTest, PickedUpItemsByKind) {
    StageGameManager& root = *scene.root;
    GamePlayInfo& record = *root.GetGamePlayInfo();
    qlData::rtDataGameItem gold(tamrelData::rtDataEnum::TABLE::GameItem, 901);
    gold.m_eGameItemType = CommDefine::GameItemType::GIT_Gold;
    qlData::rtDataGameItem exp(tamrelData::rtDataEnum::TABLE::GameItem, 902);
    exp.m_eGameItemType = CommDefine::GameItemType::GIT_Exp;
    qlData::rtDataGameItem other(tamrelData::rtDataEnum::TABLE::GameItem, 903);
    // A value outside the two kinds used above; picking it up must credit neither gold nor
    // experience.
    other.m_eGameItemType = static_cast<CommDefine::GameItemType>(7);
    root.OnUseGameItem(&gold, 3);
    root.OnUseGameItem(&exp, 5);
    root.OnUseGameItem(&other, 9);
    // A null item must be ignored. Its count of 9 would show in the totals below if it were
    // credited.
    root.OnUseGameItem(nullptr, 9);
    EXPECT_EQ(record.GetGoldCount(), 3);
    EXPECT_EQ(record.GetGetExp(), 5);
}

TEST_F(BattleRootTest, MusicDucksUnderPopupsOnlyWithMusicOn) {
    StageGameManager& root = *scene.root;
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    eng::AudioSource* music = audio->GetBGMSound().GetSource();
    ASSERT_TRUE(music);
    // The volume is a static that outlives the fixture, so it is restored at the end for the tests
    // that follow.
    const float saved = Option::g_fAudioBGMVolume;
    Option::g_fAudioBGMVolume = 0;
    const float before = music->volume();
    root.OnPopupOpen(nullptr);
    // Ninety steps are longer than the fade, so a fade started by mistake would have changed the
    // volume by now.
    scene.Step(90);
    EXPECT_FLOAT_EQ(music->volume(), before) << "music off: nothing fades";
    Option::g_fAudioBGMVolume = 1;
    root.OnPopupOpen(nullptr);
    // Sampled partway: a volume already at the duck level here would mean a jump instead of a
    // fade.
    scene.Step(30);
    EXPECT_GT(music->volume(), GameManager::kDuckVolume) << "the fade takes a second";
    scene.Step(60);
    // The target is scaled by the manager's own music rate, so the expectation follows that rate
    // instead of assuming 1.
    EXPECT_NEAR(music->volume(), GameManager::kDuckVolume * audio->GetBGMVolumeRate(), 1e-3);
    root.OnPopupClose(nullptr);
    scene.Step(90);
    EXPECT_NEAR(music->volume(), audio->GetBGMVolumeRate(), 1e-3);
    Option::g_fAudioBGMVolume = saved;
}

// The UI root's resume handling, counted.
class ResumeCountingUI : public UIStageGameManager {
public:
    // Does not call the base version, so a resume is counted and has no other effect on the UI.
    void OnApplicationPauseDone() override { ++resumes; }
    int resumes = 0;
};

TEST_F(BattleRootTest, AnAppResumeReachesTheBattleThroughTheApplicationSystem) {
    QLSystem* system = QLSystem::Instance();
    ASSERT_TRUE(system);
    system->Init();
    auto* ui = scene.engine().CreateObject("ResumeCountingUI")->AddComponent<ResumeCountingUI>();
    // Replaces the UI root after the scene is up, so that the resume passing from the application
    // system through the battle root ends in the counter.
    scene.root->m_UIGameManager = ui;
    scene.engine().SetApplicationPaused(true);
    EXPECT_EQ(ui->resumes, 0) << "going to the background is not a resume";
    scene.engine().SetApplicationPaused(false);
    EXPECT_EQ(ui->resumes, 1);
    scene.engine().SetApplicationPaused(true);
    scene.engine().SetApplicationPaused(false);
    EXPECT_EQ(ui->resumes, 2) << "once per resume";
}

TEST_F(BattleRootTest, TheAirshipLandsAndTakesOffOnItsClipEventsEveryTime) {
    StageGameManager& root = *scene.root;
    eng::SceneObject* airship = root.m_objAirShip.Get();
    ASSERT_TRUE(airship) << "the scene builds the airship";
    EXPECT_FALSE(airship->activeSelf()) << "hidden until a bonus zone";
    EXPECT_EQ(airship->transform()->position(), root.GetLandingPosition());
    // The second round shows that the clip events fire again after the airship was hidden and
    // shown once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Fresh flags for each round, so a callback from the first cannot satisfy the second. The
        // lambdas refer to these locals and must run before the round ends.
        bool landed = false, gone = false;
        root.OnStartLandingAirShip([&landed] { landed = true; });
        EXPECT_TRUE(airship->activeSelf());
        // Stops 0.1 s short of the arrive event; the next 0.2 s ends 0.1 s past it. The callback
        // is thus pinned to a window around the event.
        scene.test->StepSeconds(airship::kArriveEventSeconds - 0.1f);
        EXPECT_FALSE(landed) << "the craft is still settling";
        scene.test->StepSeconds(0.2f);
        EXPECT_TRUE(landed);
        EXPECT_EQ(root.GetUnitPlayer()->GetPosition(), root.GetLandingPosition());
        root.OnStartFightAirShip([&gone] { gone = true; });
        scene.test->StepSeconds(airship::kTakeOffSeconds + 0.1f);
        EXPECT_TRUE(gone);
        EXPECT_FALSE(airship->activeSelf());
    }
}

TEST_F(BattleRootTest, GoingToTheLobbyWritesTheWayBackAndLoadsLoading) {
    // A minimal scene under the name the root loads; its marker object proves that the load took
    // place.
    scene.engine().RegisterScene("Loading", [](eng::Engine& e) { e.CreateObject("LoadingMarker"); });
    scene.engine().SetTimeScale(1);
    scene.root->GoToLobby();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    EXPECT_EQ(player->GetGameToLobby(), GameToLobbyType::GTLT_FromStageGame);
    EXPECT_EQ(player->GetSceneFromScene(), SceneFromSceneType::SFST_GameToLobby);
    // No step lies between GoToLobby and this check, so the scene has to be loaded by the time the
    // call returns.
    EXPECT_TRUE(scene.engine().Find("LoadingMarker"));
}

// The zone-clear popup in the battle: the gauge fills with the zone's
// experience, then one offer of the stage's skills per level gained; each
// pick levels the craft's skill, and the last one closes the popup and moves
// the run on to the next zone.
TEST_F(BattleRootTest, ZoneClearDealsTheStageSkillsOncePerLevelGained) {
    StageGameManager& root = *scene.root;
    UnitPlayer& craft = *root.GetUnitPlayer();
    scene.ClearZoneWithLevels(2);
    ASSERT_EQ(scene.State(), static_cast<int>(StageGameStateType::SGST_SkillLevelUp));
    // Lists the cards a player could tap now: active in the scene and holding a skill. It is empty
    // when the popup is absent or closed, so the same helper tells both that an offer is dealt and
    // that the popup is gone.
    const auto offer = [&]() -> std::vector<UIGameSkillSelectItem*> {
        std::vector<UIGameSkillSelectItem*> shown;
        auto* popup = scene.engine().FindObjectOfType<UIGameZoneClear>();
        if (!popup || !popup->IsOpened()) return shown;
        auto* skills = popup->sceneObject()->GetComponentInChildren<UIGameZoneClearSkillSelect>(true);
        for (UIGameSkillSelectItem* card : skills ? skills->GetSkillItems() : std::vector<UIGameSkillSelectItem*>{})
            if (card->sceneObject()->activeInHierarchy() && card->GetDataPlayerSkill()) shown.push_back(card);
        return shown;
    };
    // Sums over all skills, so a pick counts as 1 whether it adds a new skill at level 1 or raises
    // one by a level. Empty entries count as 0.
    const auto levels = [&craft] {
        int32_t sum = 0;
        for (const auto& skill : craft.GetSkillList()) sum += skill ? skill->GetSkillLevel() : 0;
        return sum;
    };
    const int32_t levelsBefore = levels();
    for (int pick = 0; pick < 2; ++pick) {
        std::vector<UIGameSkillSelectItem*> cards;
        // Waits for the first visible card, since the gauge has to fill before an offer. The limit
        // of 300 frames turns a missing offer into a failure instead of an endless loop.
        for (int frame = 0; frame < 300 && cards.empty(); ++frame) {
            scene.Step();
            cards = offer();
        }
        scene.Step(30);  // every card of the offer has appeared
        // Read again, because the wait above ends as soon as one card is visible and the others
        // may have followed since.
        cards = offer();
        ASSERT_FALSE(cards.empty()) << "offer " << pick + 1 << " is dealt";
        EXPECT_LE(cards.size(), 3u);
        for (UIGameSkillSelectItem* card : cards) {
            const auto& usable = root.GetUsableSkillPlayerInStage();
            const auto* row = card->GetDataPlayerSkill();
            // Compared by group, not by row, so a card showing another row of an allowed group
            // passes too.
            EXPECT_TRUE(std::any_of(usable.begin(), usable.end(), [row](const auto* u) {
                return u->m_nGroupId == row->m_nGroupId;
            })) << "a skill this stage allows";
        }
        cards.front()->OnClickSelect();
        // With a single card, front and back are the same one and it is simply tapped twice.
        cards.back()->OnClickSelect();  // a second tap on the same offer is not taken
        scene.Step();
    }
    // Four taps were made over the two offers, so a sum above 2 would mean that a second tap was
    // taken.
    EXPECT_EQ(levels() - levelsBefore, 2) << "two picks, one skill level each";
    scene.Step(120);
    EXPECT_TRUE(offer().empty()) << "the last pick closed the popup";
    EXPECT_NE(scene.State(), static_cast<int>(StageGameStateType::SGST_SkillLevelUp)) << "the run moved on";
}

}  // namespace
