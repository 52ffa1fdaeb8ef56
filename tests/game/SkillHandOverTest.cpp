// The start-skill pick and the double level-up offer it may hand over to:
// the chance roll only for a skill with a next level, the level-up row, the
// skill-upgrade analytics bodies, and one run start on every road (also when
// a card or a button is tapped again while the close runs).

#include "Script/Game/UI/UIGameBonusSkillSelect.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Game/UI/UIGameStageSkillDoubleLevelUp.h"
#include "platform/testing/ScriptedRandom.h"
#include "tests/game/SkillOfferTestSupport.h"

namespace {

using namespace skilltest;

// Drives the start-skill popup with a single offered row and records what it reports: the rows
// levelled up, the number of run starts and the random draws of the pick.
class SkillHandOverTest : public ::testing::Test {
protected:
    SkillHandOverTest() : bed("tamrel_handover_") {}
    void SetUp() override {
        // Group 91 has levels 1 to 3, group 92 only level 1.
        for (int32_t level = 1; level <= 3; ++level) bed.AddRow(91, level);
        bed.AddRow(92, 1);
        bed.Stage(5);
        // After the user id come the shuffle state, the pay count and the rubies.
        bed.Login(9005, 0, 0, 100);
        record = bed.Record(5);
    }

    // Opens popup 112 offering one row (zone 4: the sample double level-up rule starts there).
    UIGameBonusSkillSelect* Open(const Row* offered) {
        // Kept in a member because SetInfo below is given its address, not a copy.
        usable = {offered};
        auto* popup = dynamic_cast<UIGameBonusSkillSelect*>(
            GamePopupManager::Instance()->OpenPopup(PopupId(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT)));
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        // Counting the calls, instead of setting a flag, is what lets the tests catch a second
        // level-up or run start.
        popup->SetEvent([this](const Row* row) { levelUps.push_back(row); }, [this] { ++runStarts; });
        popup->SetInfo(CD::GameModeType::GM_Stage, 4, bed.player, record.get(), &usable);
        bed.test().StepSeconds(1.0f);
        return popup;
    }
    UIGameStageSkillDoubleLevelUp* DoubleLevelUp() {
        auto* popup = dynamic_cast<UIGameStageSkillDoubleLevelUp*>(
            GamePopupManager::Instance()->GetPopup(PopupId(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP)));
        // A popup that is closing counts as gone, so null means that no double offer is waiting
        // for an answer.
        return popup && popup->IsOpened() && !popup->IsClosing() ? popup : nullptr;
    }
    // Taps the first card twice, the roll scripted to pass or fail.
    void Pick(UIGameBonusSkillSelect* popup, bool rollPasses) {
        // Stands in for the engine's random source until the end of this function, so the pick
        // draws the scripted value: 0 lies under the chance and passes, 99999 fails.
        eng::test::ScriptedRandom random(eng::Random());
        random.PushInts({rollPasses ? 0 : 99999});
        UIGameSkillSelectItem* card = popup->GetSkillItems()[0];
        ASSERT_TRUE(bed.test().Tap(card->sceneObject()));
        // Calls the handler directly, so the second pick arrives even if the closing popup no
        // longer takes touches.
        card->OnClickSelect();  // a second tap while the close runs
        // Read before the next step, so it counts what the two taps drew and nothing from later
        // frames.
        rolls = random.intDraws();
        bed.test().Step();
    }
    std::vector<JsonValue> Upgrades() const { return bed.Bodies("ae/client_upgrade_skill"); }

    SkillOfferBed bed;
    std::unique_ptr<StageGamePlayInfo> record;
    std::vector<const Row*> usable;
    std::vector<const Row*> levelUps;
    int runStarts = 0;
    int rolls = 0;
};

// Each road must end with one level-up and one run start, whichever buttons are tapped again.
// Accepting the double offer reports the level 2 row in place of level 1, not both in turn.
TEST_F(SkillHandOverTest, EveryRoadLevelsUpOnceAndStartsTheRunOnce) {
    enum class Answer { None, AcceptAdFree, AcceptWithAd, Continue };
    struct Case {
        const char* name;
        bool rollPasses;
        Answer answer;
        int32_t levelUpLevel;
        size_t upgradeEvents;
    } cases[] = {
        {"the roll fails", false, Answer::None, 1, 1},
        {"passes, then the double upgrade (ad-free)", true, Answer::AcceptAdFree, 2, 2},
        {"passes, then the double upgrade after an ad", true, Answer::AcceptWithAd, 2, 2},
        {"passes, then continue", true, Answer::Continue, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelUps.clear();
        runStarts = 0;
        // The recorded bodies pile up over the cases, so each case looks only at those after this
        // count.
        const size_t eventsBefore = Upgrades().size();
        if (c.answer == Answer::AcceptAdFree) bed.MakeAdFree();
        bed.sdk->readyRewarded = {"double_level_up"};
        UIGameBonusSkillSelect* popup = Open(bed.Find(91, 1));
        ASSERT_TRUE(popup);
        Pick(popup, c.rollPasses);
        // One draw for two taps: the second tap did not roll again.
        EXPECT_EQ(rolls, 1);
        UIGameStageSkillDoubleLevelUp* twice = DoubleLevelUp();
        ASSERT_EQ(twice != nullptr, c.rollPasses);
        if (twice) {
            EXPECT_TRUE(levelUps.empty()) << "the level-up waits for the answer";
            bed.test().StepSeconds(1.0f);
            EXPECT_EQ(runStarts, 0) << "popup 112 handed its start over";
            // The offer shows the level after the picked one: level 2 of group 91.
            EXPECT_EQ(twice->m_UIGameSkillSelectItem->GetDataPlayerSkill(), bed.Find(91, 2));
            if (c.answer == Answer::Continue) {
                // The first tap answers. The second one and the tap on the other button must
                // change nothing.
                twice->OnClickContinue();
                twice->OnClickContinue();
                twice->OnClickDoubleLevelUp();
            } else {
                twice->OnClickDoubleLevelUp();
                if (c.answer == Answer::AcceptWithAd) {
                    // Without the ad-free membership the tap starts the ad; the level-up follows
                    // from the callbacks sent below.
                    ASSERT_EQ(bed.sdk->shows.back(), "rewarded:double_level_up");
                    twice->OnClickContinue();  // ignored while the ad shows
                    bed.sdk->callbacks.onRewardedDisplayed("double_level_up");
                    bed.sdk->callbacks.onRewardedReceived("double_level_up", {"coin", 1});
                    bed.sdk->callbacks.onRewardedHidden("double_level_up");
                    bed.test().Step(2);
                }
                // Late taps after the answer, which the counts below would reveal if they were
                // taken.
                twice->OnClickDoubleLevelUp();
                twice->OnClickContinue();
            }
        }
        bed.test().StepSeconds(2.0f);
        ASSERT_EQ(levelUps.size(), 1u);
        EXPECT_EQ(levelUps[0], bed.Find(91, c.levelUpLevel));
        EXPECT_EQ(runStarts, 1);
        EXPECT_FALSE(popup->IsOpened());
        EXPECT_FALSE(DoubleLevelUp());

        const auto events = Upgrades();
        ASSERT_EQ(events.size() - eventsBefore, c.upgradeEvents);
        // The pick itself is reported first and with the level 1 row, even when the double offer
        // was accepted. The accepted offer adds a second event with the level 2 row.
        const JsonValue& pick = events[eventsBefore];
        EXPECT_EQ(pick["selected_skill_index"], bed.Find(91, 1)->Index) << pick.dump();
        EXPECT_EQ(pick["is_double_up_enabled"], false);
        EXPECT_EQ(pick["videoAd"], false);
        if (c.upgradeEvents == 2) {
            const JsonValue& twiceEvent = events[eventsBefore + 1];
            EXPECT_EQ(twiceEvent["selected_skill_index"], bed.Find(91, 2)->Index) << twiceEvent.dump();
            // Holds for both ways of accepting: the ad-free membership also reports videoAd as
            // true, though it watched nothing.
            EXPECT_EQ(twiceEvent["videoAd"], true);
        }
        // Takes the membership back from both the data list and the user model, or the case that
        // needs an ad would run as ad-free.
        QLDataManager::m_listMembership.clear();
        bed.model->SetBMInfo(SerializerJson::ParseJson(R"({"arrMembership":[]})"));
    }
}

// Group 92 has no level 2, so there is nothing to double. The roll is scripted to pass, yet the
// draw count stays 0: the next level is looked up before the chance.
TEST_F(SkillHandOverTest, ATopLevelPickNeverRollsNorOpensTheDoubleOffer) {
    UIGameBonusSkillSelect* popup = Open(bed.Find(92, 1));
    ASSERT_TRUE(popup);
    Pick(popup, true);
    // The 100 rubies of the login rule out a lack of rubies as the reason that nothing is sent.
    popup->OnClickShuffleRuby();  // after the pick: nothing is sent
    EXPECT_TRUE(bed.Bodies("game/shuffle").empty());
    EXPECT_EQ(rolls, 0);
    EXPECT_FALSE(DoubleLevelUp());
    bed.test().StepSeconds(2.0f);
    EXPECT_EQ(levelUps, (std::vector<const Row*>{bed.Find(92, 1)}));
    EXPECT_EQ(runStarts, 1);
}

// The one usable row is owned and its group has no next level, which leaves nothing to offer. The
// popup must close by itself and still start the run, without a level-up.
TEST_F(SkillHandOverTest, NoCandidateClosesTheStartOfferAndStartsTheRun) {
    bed.Own(bed.Find(92, 1));
    UIGameBonusSkillSelect* popup = Open(bed.Find(92, 1));
    ASSERT_TRUE(popup);
    bed.test().StepSeconds(1.0f);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(runStarts, 1);
}

// With no ad ready, accepting ends in a message box and the offer stays open. The pick must not be
// lost: the player can still take the single level-up.
TEST_F(SkillHandOverTest, TheDoubleOfferSaysSoWhenNoAdCanStart) {
    // Emptied before the popup opens, so the later tap finds no rewarded ad.
    bed.sdk->readyRewarded.clear();
    UIGameBonusSkillSelect* popup = Open(bed.Find(91, 1));
    ASSERT_TRUE(popup);
    Pick(popup, true);
    UIGameStageSkillDoubleLevelUp* twice = DoubleLevelUp();
    ASSERT_TRUE(twice);
    bed.test().StepSeconds(1.0f);
    twice->OnClickDoubleLevelUp();
    bed.test().Step(2);
    auto* box = GamePopupManager::Instance()->GetPopup(PopupId(UI_ID::UI_MESSAGEBOX));
    ASSERT_TRUE(box && box->IsOpened());
    EXPECT_TRUE(levelUps.empty());
    // The back key does not skip the answer.
    twice->OnUpdateAndroidKey(AndroidKeyReult::AKR_Back);
    EXPECT_TRUE(DoubleLevelUp());
    // Both buttons still work: continue takes the single level-up.
    twice->OnClickContinue();
    bed.test().StepSeconds(2.0f);
    EXPECT_EQ(levelUps, (std::vector<const Row*>{bed.Find(91, 1)}));
    EXPECT_EQ(runStarts, 1);
}

}  // namespace
