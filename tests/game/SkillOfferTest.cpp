// The skill offer as the start-skill popup makes it: the first-time-user
// skills on the first stages, the candidates (next levels, new groups, no top
// levels, nothing the last offer showed higher), the cards' places, the
// shuffle buttons from the stage record's pair, and the shuffle requests
// with their replies (re-deal, refusal, a reply without the pair, a late
// reply for an earlier opening).

#include <algorithm>
#include <set>

#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/UI/UIGameBonusSkillSelect.h"
#include "Script/Game/UI/UIGameChampionLeagueSkillSelect.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "platform/UIRect.h"
#include "tests/game/SkillOfferTestSupport.h"

namespace {

using namespace skilltest;

// Opens the real start-skill popup on rows that each test builds itself, so the expected offers
// follow from a handful of groups instead of the sample data.
class SkillOfferTest : public ::testing::Test {
protected:
    SkillOfferTest() : bed("tamrel_skilloffer_") {}

    // Opens the start-skill popup over the usable rows and waits until every card is shown.
    UIGameBonusSkillSelect* Open(int32_t runStage, const std::vector<const Row*>& usable, int32_t zone = 1) {
        // The record and the usable rows live in the fixture because the popup is given pointers
        // to them. A further Open replaces both, so the tests that open repeatedly close the popup
        // first.
        record = bed.Record(runStage);
        m_usable = usable;
        auto* popup = dynamic_cast<UIGameBonusSkillSelect*>(
            GamePopupManager::Instance()->OpenPopup(PopupId(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT)));
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        popup->SetEvent([this](const Row* row) { levelUps.push_back(row); }, [this] { ++runStarts; });
        popup->SetInfo(CD::GameModeType::GM_Stage, zone, bed.player, record.get(), &m_usable);
        bed.test().StepSeconds(1.2f);
        return popup;
    }
    // Fewer groups than rows means that a group was dealt twice.
    static std::set<int32_t> Groups(const std::vector<const Row*>& rows) {
        std::set<int32_t> groups;
        for (const Row* r : rows) groups.insert(r->m_nGroupId);
        return groups;
    }

    SkillOfferBed bed;
    std::unique_ptr<StageGamePlayInfo> record;
    std::vector<const Row*> m_usable;
    std::vector<const Row*> levelUps;
    int runStarts = 0;
};

// Groups 91 to 93: first-time-user order 1; 94: order 2; 95 and 96: none.
struct FtueRows {
    explicit FtueRows(SkillOfferBed& bed) {
        for (int32_t g = 91; g <= 96; ++g) {
            // Groups 91 to 93 get order 1, group 94 gets 2, and 95 and 96 get 0, which stands for
            // none. The level 2 rows below go into the data but not into usable.
            const int32_t order = g <= 93 ? 1 : g == 94 ? 2 : 0;
            usable.push_back(bed.AddRow(g, 1, order));
            bed.AddRow(g, 2);
        }
    }
    std::vector<const Row*> usable;
};

// The first-time-user skills need both an early stage and a run on the stage the player has
// progressed to. The three cases hold one condition against the other: stage 2 at progress 2 has
// them, stage 2 at progress 5 and stage 5 itself don't.
TEST_F(SkillOfferTest, FirstTimeUserSkillsLeadTheOfferOnlyOnTheFirstStagesAtTheProgressStage) {
    FtueRows rows(bed);
    bed.Stage(2);
    bed.Stage(5);
    struct Case {
        const char* name;
        int32_t progress, run;
        bool ftue;
    } cases[] = {
        {"stage 2 played as the progress stage", 2, 2, true},
        {"stage 2 replayed after reaching stage 5", 5, 2, false},
        {"stage 5 itself", 5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Collects how many first-time-user rows each seed kept. The number is random, so one seed
        // could not show both outcomes.
        std::set<size_t> kept;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            // Seeded before the popup opens, because the offer is drawn while it opens.
            bed.test().Seed(seed);
            bed.Login(9000 + c.progress, 0, 0, 0);
            UIGameBonusSkillSelect* popup = Open(c.run, rows.usable);
            ASSERT_TRUE(popup);
            const auto& offer = popup->GetUsableSkillLevel();
            const auto& ftue = popup->GetFTUEOrderSkillDataList();
            ASSERT_EQ(offer.size(), 3u);
            if (!c.ftue) {
                EXPECT_TRUE(ftue.empty());
            } else {
                // Three rows have order 1, but at most two of them are kept. With three cards
                // there is thus room for at least one ordinary skill.
                ASSERT_GE(ftue.size(), 1u);
                ASSERT_LE(ftue.size(), 2u);
                kept.insert(ftue.size());
                EXPECT_TRUE(std::equal(ftue.begin(), ftue.end(), offer.begin())) << "they lead";
                for (const Row* r : ftue) EXPECT_LE(r->m_nGroupId, 93);
                // Higher orders are not offered, and the rest of the order-1 rows stay out.
                for (size_t i = ftue.size(); i < offer.size(); ++i) EXPECT_GE(offer[i]->m_nGroupId, 95);
                // The cards show the recommend marker for exactly those rows.
                const auto& cards = popup->GetSkillItems();
                for (size_t i = 0; i < offer.size(); ++i)
                    EXPECT_EQ(cards[i]->m_arrObjRecommend[0]->activeSelf(), i < ftue.size()) << i;
            }
            EXPECT_EQ(Groups(offer).size(), 3u) << "one card per group";
            popup->Close();
            // Lets the close finish before the next round opens the same popup id.
            bed.test().StepSeconds(0.5f);
        }
        if (c.ftue) EXPECT_EQ(kept, (std::set<size_t>{1, 2})) << "both one and two kept over the seeds";
    }
}

// Compares the rows in card order, so the same rows dealt to other places would fail too.
TEST_F(SkillOfferTest, TheSameSeedDealsTheSameOffer) {
    FtueRows rows(bed);
    bed.Stage(2);
    bed.Login(9002, 0, 0, 0);
    std::vector<std::vector<const Row*>> offers;
    for (int round = 0; round < 2; ++round) {
        // Seeded again right before each opening, so whatever the first round drew has no effect
        // on the second.
        bed.test().Seed(77);
        UIGameBonusSkillSelect* popup = Open(2, rows.usable);
        ASSERT_TRUE(popup);
        // Stores a copy, since the popup deals a new offer in the next round.
        offers.push_back(popup->GetUsableSkillLevel());
        popup->Close();
        bed.test().StepSeconds(0.5f);
    }
    EXPECT_EQ(offers[0], offers[1]);
}

// An owned row stands for the next level of its group, a row of a new group for itself. Here level
// 1 of group 91 leads to its level 2, group 92 drops out at its top and group 93 comes in as new.
TEST_F(SkillOfferTest, CandidatesAreNextLevelsAndNewGroupsButNoTopLevel) {
    const Row* owned1 = bed.AddRow(91, 1);
    const Row* next = bed.AddRow(91, 2);
    const Row* top = bed.AddRow(92, 1);  // owned; its group has no level 2
    const Row* fresh = bed.AddRow(93, 1);
    bed.Stage(5);
    bed.Login(9005, 0, 0, 0);
    bed.Own(owned1);
    bed.Own(top);
    // The level 2 row is not in the usable list; the popup has to find it through the owned level
    // 1.
    UIGameBonusSkillSelect* popup = Open(5, {owned1, top, fresh});
    ASSERT_TRUE(popup);
    auto offer = popup->GetUsableSkillLevel();
    // The cards come in random order, so both sides are compared in the order of Index.
    std::sort(offer.begin(), offer.end(), [](auto* a, auto* b) { return a->Index < b->Index; });
    EXPECT_EQ(offer, (std::vector<const Row*>{next, fresh}));

    // Two cards: a centred row of two, the third card hidden; the new group carries the new marker.
    const auto& cards = popup->GetSkillItems();
    ASSERT_EQ(cards.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(cards[i]->sceneObject()->activeSelf());
        // Two cards with a spacing of 230 sit half a spacing from the centre: (0 - 0.5) * 230 =
        // -115 and (1 - 0.5) * 230 = 115.
        EXPECT_FLOAT_EQ(eng::UIRect::Of(cards[i]->sceneObject())->anchoredPosition().x, i == 0 ? -115.0f : 115.0f);
        EXPECT_EQ(cards[i]->m_objNew->activeSelf(), cards[i]->GetDataPlayerSkill() == fresh);
    }
    EXPECT_FALSE(cards[2]->sceneObject()->activeSelf());

    // Nothing left to offer: the previous offer stays.
    bed.Own(fresh);
    // Now group 91 is at level 2 and group 93 at level 1, and neither has a further level, so all
    // three groups are used up.
    bed.player->OnSkillLevelUp(next);
    // A copy, because the call below works on the list this refers to.
    const auto before = popup->GetUsableSkillLevel();
    EXPECT_FALSE(popup->MakeSkillLevelUpList());
    EXPECT_EQ(popup->GetUsableSkillLevel(), before);
}

// Guards against a lower level being offered after a higher one of the same group was shown. The
// last offer is set by hand, since the rows used here would not lead to it on their own.
TEST_F(SkillOfferTest, ARowTheLastOfferShowedHigherIsSkipped) {
    const Row* low = bed.AddRow(91, 1);
    bed.AddRow(91, 2);
    const Row* other = bed.AddRow(92, 1);
    bed.Stage(5);
    bed.Login(9005, 0, 0, 0);
    UIGameBonusSkillSelect* popup = Open(5, {low, other});
    ASSERT_TRUE(popup);
    // The last offer showed level 2 of group 91: its level 1 is no candidate now.
    popup->m_listUsableSkillLevel = {bed.Find(91, 2)};
    EXPECT_TRUE(popup->FindPreUsableSkillLevel(low));
    // Group 91 drops out although it is not owned, so group 92 is the one card left.
    ASSERT_TRUE(popup->MakeSkillLevelUpList());
    EXPECT_EQ(popup->GetUsableSkillLevel(), (std::vector<const Row*>{other}));
}

// Within a row x is (column - (cards in the row - 1) / 2) * 230, and each further row lies 416
// lower. Card 5 of 6 is column 2 of row 1: (2 - 1) * 230 = 230 and -416. The function is static,
// so no popup or bed is needed.
TEST(SkillOfferLayout, CardsSitInCentredRowsOfThree) {
    struct Case {
        int32_t index, count;
        float x, y;
    } cases[] = {{0, 1, 0, 0},   {0, 2, -115, 0},    {1, 2, 115, 0},  {0, 3, -230, 0},
                 {2, 3, 230, 0}, {3, 6, -230, -416}, {4, 6, 0, -416}, {5, 6, 230, -416}};
    for (const Case& c : cases) {
        auto [x, y] = UIGameSkillSelect::GetSkillItemPosition(c.index, c.count, 230, 416);
        EXPECT_FLOAT_EQ(x, c.x) << c.index << " of " << c.count;
        EXPECT_FLOAT_EQ(y, c.y) << c.index << " of " << c.count;
    }
}

// ---- the shuffle buttons -------------------------------------------------------------

TEST_F(SkillOfferTest, ShuffleButtonsFollowTheStateBitsTheFreeSkillTheAdAndTheRubies) {
    // The buttons have a fixed order of preference: the free skill, then the ad, then rubies. The
    // cases take the earlier choices away one after another to show which button comes next.
    const Row* a = bed.AddRow(91, 1);
    const Row* b = bed.AddRow(92, 1);
    bed.Stage(5);
    // Built by hand because the row needs the skill type of the free shuffle. Its group 99 lies
    // apart from the offered groups.
    auto* freeRow = QLDataManager::GetMethod()->AllocRow<Row>(TABLE::SkillPlayer, 9990);
    freeRow->m_eSkillType = CD::SkillType::ST_SkillShuffleFree;
    freeRow->m_nGroupId = 99;
    freeRow->m_nLevel = 1;
    // The 1 is the number of free uses. Opening the popup spends none, so the use is still there
    // in every case below.
    SkillItemValue oneFree{freeRow, 1, 0, 0, 0};
    bed.Own(freeRow, &oneFree);
    struct Case {
        const char* name;
        // The state is -1 for no shuffle at all, or a sum of bits: 1 for free used, 2 for ad used,
        // 4 for ad skipped. The pay count picks the ruby price: 0 costs 10 and 1 costs 20. At 5
        // the list is used up, so the last price of 20 stays on show and the button is disabled
        // even with 100 rubies.
        int32_t state, pay;
        bool adReady;
        int64_t rubies;
        const char* shown;  // "free", "ads", "ruby", "disabled" or "" for none
        const char* price;
    } cases[] = {
        {"no shuffle at all", -1, 0, true, 100, "", ""},
        {"no pay count", 0, -1, true, 100, "", ""},
        {"the free skill first", 0, 0, true, 100, "free", ""},
        {"free used: the ad", 1, 0, true, 100, "ads", ""},
        {"free used, no ad ready", 1, 0, false, 100, "ruby", "10"},
        {"ad used", 1 | 2, 0, true, 100, "ruby", "10"},
        {"ad skipped", 1 | 4, 1, true, 100, "ruby", "20"},
        {"too few rubies", 1 | 2, 1, true, 15, "disabled", "20"},
        {"the list used up: the last price", 1 | 2, 5, true, 100, "disabled", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.sdk->readyRewarded = c.adReady ? std::vector<std::string>{"stage_shuffle"} : std::vector<std::string>{};
        // Logging in again replaces the pair and the rubies, so no case inherits them from the one
        // before.
        bed.Login(9005, c.state, c.pay, c.rubies);
        UIGameBonusSkillSelect* popup = Open(5, {a, b});
        ASSERT_TRUE(popup);
        const std::string shown = c.shown;
        // All four buttons are checked each time, so a case also fails if a second button shows
        // beside the right one.
        EXPECT_EQ(popup->m_objShuffleFree->activeSelf(), shown == "free");
        EXPECT_EQ(popup->m_objShuffleAds->activeSelf(), shown == "ads");
        EXPECT_EQ(popup->m_objShuffleRuby->activeSelf(), shown == "ruby");
        EXPECT_EQ(popup->m_objShuffleRubyDisable->activeSelf(), shown == "disabled");
        // Only the ruby cases name a price; the others leave the text unchecked.
        if (*c.price) EXPECT_EQ(popup->m_arrTextRubyCount[0]->text(), c.price);
        popup->Close();
        bed.test().StepSeconds(0.5f);
    }
}

// ---- the shuffle requests ------------------------------------------------------------

class SkillShuffleTest : public SkillOfferTest {
protected:
    // Six groups for three cards, so a shuffle has other rows to deal. Open copies this list into
    // m_usable.
    void SetUp() override {
        for (int32_t g = 91; g <= 96; ++g) usable.push_back(bed.AddRow(g, 1));
        bed.Stage(5);
    }
    // Returns the shuffle requests recorded so far in the test, so an empty list proves that
    // nothing was sent.
    std::vector<JsonValue> Shuffles() const { return bed.Bodies("game/shuffle"); }
    std::vector<const Row*> usable;
};

// The membership replaces watching the ad but not the kind of shuffle: the request still carries
// pay 1, as after a watched ad. The ad is made ready on purpose, so an empty show list means that
// it was skipped, not that it was missing.
TEST_F(SkillShuffleTest, AnAdFreeMembershipShufflesWithTheAdKindAndNoAd) {
    bed.Login(9005, 1, 0, 0);
    bed.MakeAdFree();
    bed.sdk->readyRewarded = {"stage_shuffle"};
    UIGameBonusSkillSelect* popup = Open(5, usable);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_objShuffleAds->activeSelf());
    // Set before the tap so the request finds it. State 3 is 1 | 2, free and ad both used.
    bed.shuffleEnvelope = R"({"code":0,"data":{"userGameStage":{"shuffleState":3,"shufflePayCount":0}}})";
    ASSERT_TRUE(bed.test().Tap(popup->m_objShuffleAds.Get()));
    bed.test().StepSeconds(1.5f);
    ASSERT_EQ(Shuffles().size(), 1u);
    // The start-skill offer sends 2 here; the league offer further down sends 3.
    EXPECT_EQ(Shuffles()[0]["useContent"], 2);
    EXPECT_EQ(Shuffles()[0]["pay"], 1);
    EXPECT_TRUE(bed.sdk->shows.empty());
    EXPECT_EQ(popup->GetShuffleCount(), 1);
    EXPECT_EQ(bed.Bodies("ae/client_shuffle_skill").size(), 1u);
}

// The reward callback decides, not the closing of the ad. Both halves run on one popup, which also
// shows that an abandoned ad leaves the button usable.
TEST_F(SkillShuffleTest, AnAdClosedBeforeItsRewardSendsNothingAndAWatchedOneShuffles) {
    bed.Login(9005, 1, 0, 0);
    bed.sdk->readyRewarded = {"stage_shuffle"};
    UIGameBonusSkillSelect* popup = Open(5, usable);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_objShuffleAds->activeSelf());
    // The handler is called directly, as it is below for the repeated tap while the ad is on
    // screen.
    popup->OnClickShuffleAds();
    ASSERT_EQ(bed.sdk->shows, (std::vector<std::string>{"rewarded:stage_shuffle"}));
    popup->OnClickShuffleAds();  // while the ad shows: ignored
    EXPECT_EQ(bed.sdk->shows.size(), 1u);
    // Hidden without a reward before it: the ad was abandoned, so no request may go out.
    bed.sdk->callbacks.onRewardedHidden("stage_shuffle");
    bed.test().StepSeconds(0.5f);
    EXPECT_TRUE(Shuffles().empty());
    EXPECT_TRUE(popup->m_objShuffleAds->activeSelf());

    popup->OnClickShuffleAds();
    // A watched ad in its full order: displayed, reward received, hidden. The one request is
    // expected after all three.
    bed.sdk->callbacks.onRewardedDisplayed("stage_shuffle");
    bed.sdk->callbacks.onRewardedReceived("stage_shuffle", {"coin", 1});
    bed.sdk->callbacks.onRewardedHidden("stage_shuffle");
    bed.test().StepSeconds(1.5f);
    ASSERT_EQ(Shuffles().size(), 1u);
    EXPECT_EQ(Shuffles()[0]["pay"], 1);
    EXPECT_EQ(popup->GetShuffleCount(), 1);
}

TEST_F(SkillShuffleTest, TooFewRubiesShowTheToastAndSendNothing) {
    // Pay count 1 means a price of 20, against 15 rubies. The disabled button is the one on show,
    // so the test calls the ruby handler itself.
    bed.Login(9005, 1 | 2, 1, 15);
    UIGameBonusSkillSelect* popup = Open(5, usable);
    ASSERT_TRUE(popup);
    popup->OnClickShuffleRuby();
    bed.test().Step(3);
    EXPECT_TRUE(Shuffles().empty());
    auto* toast = GamePopupManager::Instance()->GetPopup(PopupId(GAME_UI_ID::UI_TOAST_MESSAGE));
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->IsOpened());
}

// The free use is taken when the request goes out, not when the reply arrives, so a second tap in
// between can't use it twice.
TEST_F(SkillShuffleTest, AFreeShuffleSpendsItsUseFirstAndASuccessDealsAnew) {
    auto* freeRow = QLDataManager::GetMethod()->AllocRow<Row>(TABLE::SkillPlayer, 9990);
    freeRow->m_eSkillType = CD::SkillType::ST_SkillShuffleFree;
    freeRow->m_nGroupId = 99;
    freeRow->m_nLevel = 1;
    SkillItemValue oneFree{freeRow, 1, 0, 0, 0};
    bed.Own(freeRow, &oneFree);
    auto* skill = dynamic_cast<SkillShuffleFree*>(bed.player->GetSkill(CD::SkillType::ST_SkillShuffleFree));
    ASSERT_TRUE(skill);
    bed.Login(9005, 0, 0, 100);
    UIGameBonusSkillSelect* popup = Open(5, usable);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_objShuffleFree->activeSelf());
    // Holds the reply back for a few frames, which leaves a moment to look at the skill between
    // the request and its answer.
    bed.replyFrames = 5;
    ASSERT_TRUE(bed.test().Tap(popup->m_objShuffleFree.Get()));
    EXPECT_FALSE(skill->IsUsableShuffleFree()) << "spent before the reply";
    ASSERT_EQ(Shuffles().size(), 1u);
    // Pay 0 is the free kind, where the ad shuffle sends 1.
    EXPECT_EQ(Shuffles()[0]["pay"], 0);
    bed.test().StepSeconds(1.5f);
    EXPECT_EQ(popup->GetShuffleCount(), 1);
    // The reply's pair (free used) now drives the buttons: the ruby button.
    EXPECT_FALSE(popup->m_objShuffleFree->activeSelf());
    EXPECT_TRUE(popup->m_objShuffleRuby->activeSelf());
    EXPECT_EQ(popup->GetUsableSkillLevel().size(), 3u);
}

// State 1 | 2 with pay count 0 gives the ruby button at a price of 10, well within the 100 rubies,
// so the refusal comes from the reply and not from the popup.
TEST_F(SkillShuffleTest, ARefusedShuffleKeepsOfferCountAndButtons) {
    bed.Login(9005, 1 | 2, 0, 100);
    UIGameBonusSkillSelect* popup = Open(5, usable);
    ASSERT_TRUE(popup);
    // A copy, to compare with the list after the refusal.
    const auto offer = popup->GetUsableSkillLevel();
    bed.shuffleEnvelope = R"({"code":2001,"data":{}})";
    popup->OnClickShuffleRuby();
    bed.test().StepSeconds(1.5f);
    EXPECT_EQ(Shuffles().size(), 1u);
    EXPECT_EQ(popup->GetUsableSkillLevel(), offer);
    EXPECT_EQ(popup->GetShuffleCount(), 0);
    EXPECT_TRUE(popup->m_objShuffleRuby->activeSelf());
    // The loading cover has to go away after a refusal too, or it would stay over the game.
    EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
}

// Both replies report success, so the shuffle counts and the cards are dealt. Without a usable
// pair the popup can't tell what the next shuffle would cost, so it shows no button instead of the
// old one.
TEST_F(SkillShuffleTest, AReplyWithoutTheStateOrWithMinusOneHidesTheButtons) {
    for (const char* data : {R"({"user":{}})", R"({"userGameStage":{"shuffleState":-1,"shufflePayCount":0}})"}) {
        SCOPED_TRACE(data);
        // Restores the pair that the reply of the first round took away; without it the second
        // round would start with no ruby button.
        bed.Login(9005, 1 | 2, 0, 100);
        UIGameBonusSkillSelect* popup = Open(5, usable);
        ASSERT_TRUE(popup);
        bed.shuffleEnvelope = std::string(R"({"code":0,"data":)") + data + "}";
        popup->OnClickShuffleRuby();
        bed.test().StepSeconds(1.5f);
        EXPECT_EQ(popup->GetShuffleCount(), 1);
        EXPECT_FALSE(popup->m_objShuffleRuby->activeSelf());
        EXPECT_FALSE(popup->m_objShuffleRubyDisable->activeSelf());
        EXPECT_FALSE(popup->m_objShuffleAds->activeSelf());
        popup->Close();
        bed.test().StepSeconds(0.5f);
    }
}

// A reply belongs to the opening that sent its request. If it were taken by a later one, the
// player's new offer would change without a shuffle and the count would be wrong.
TEST_F(SkillShuffleTest, ALateReplyForAnEarlierOpeningDealsNothing) {
    bed.Login(9005, 1 | 2, 0, 100);
    UIGameBonusSkillSelect* popup = Open(5, usable);
    ASSERT_TRUE(popup);
    // Long enough for the popup to be set up again while the request is still under way.
    bed.replyFrames = 60;
    popup->OnClickShuffleRuby();
    // The popup is opened again for the next offer before the reply comes.
    popup->SetInfo(CD::GameModeType::GM_Stage, 2, bed.player, record.get(), &m_usable);
    bed.test().StepSeconds(1.0f);
    // Taken once the new opening has settled; the longer wait after it covers the late reply.
    const auto offer = popup->GetUsableSkillLevel();
    bed.test().StepSeconds(3.0f);
    ASSERT_EQ(Shuffles().size(), 1u);
    EXPECT_EQ(popup->GetUsableSkillLevel(), offer);
    // Catches the reply even if it had been taken before the offer was copied above.
    EXPECT_EQ(popup->GetShuffleCount(), 0);
}

}  // namespace

namespace {

using namespace skilltest;

// A league offer whose first card the player has selected.
class TestLeagueSelect : public UIGameChampionLeagueSkillSelect {
public:
    int GetPopupID() override { return 9999; }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    // Fixes the offer at three cards, which the size checks and the card places of the test rely
    // on.
    void SetSkillItemCount() override { m_nSkillItemCount = 3; }
    ShuffleUseContent GetShuffleUseContent() const override { return ShuffleUseContent::SUC_ChampionLeagueStartSkill; }
    const std::string& GetShuffleAdsUnitId() const override { return m_unit; }
    // Opens the protected shuffle to the test, with the free kind, so neither an ad nor rubies are
    // involved.
    void Shuffle() { StartShuffle(IngamePayItemType::IPIT_Free); }
    const UIGameSkillSelectItem* m_selected = nullptr;

protected:
    // Compares card pointers. While m_selected is null no card counts as selected, so the first
    // deal fills all three.
    bool IsSkillItemSelected(const UIGameSkillSelectItem* item) const override { return item == m_selected; }

private:
    std::string m_unit = "league_shuffle";
};

TEST(SkillOfferLeague, AShuffleReDealsOnlyTheCardsNotSelected) {
    SkillOfferBed bed("tamrel_league_");
    std::vector<const Row*> usable;
    for (int32_t g = 91; g <= 96; ++g) usable.push_back(bed.AddRow(g, 1));
    bed.Stage(5);
    bed.Login(9005, 0, 0, 0);
    // The league keeps its own pair under userChampionLeague, apart from the stage record's pair
    // that the login sets.
    bed.model->UpdateGameInfo(
        SerializerJson::ParseJson(R"({"userChampionLeague":{"shuffleState":0,"shufflePayCount":0}})"));
    auto record = bed.Record(5);
    eng::SceneObject* root = bed.test()->CreateObject("League");
    auto* popup = root->AddComponent<TestLeagueSelect>();
    // The popup is built in code instead of from its prefab, so the template for its cards has to
    // be given before it opens.
    popup->m_objSkillSelectItem = bed.test()->resources().Load<eng::Template>("UI/Prefab/UIGameSkillSelectItem");
    popup->Open();
    popup->SetInfo(CD::GameModeType::GM_ChampionLeague, 0, bed.player, record.get(), &usable);
    ASSERT_TRUE(popup->OnNextSkillLevelUp());
    popup->OnSkillSelectOpen();
    bed.test().StepSeconds(1.0f);
    // A copy, since the shuffle below replaces the popup's list.
    const auto first = popup->GetUsableSkillLevel();
    ASSERT_EQ(first.size(), 3u);
    // Selected between the deal and the shuffle: the card must already hold its row when the
    // others are dealt anew.
    popup->m_selected = popup->GetSkillItems()[0];

    bed.shuffleEnvelope = R"({"code":0,"data":{"userChampionLeague":{"shuffleState":1,"shufflePayCount":0}}})";
    popup->Shuffle();
    bed.test().StepSeconds(1.5f);
    ASSERT_EQ(bed.Bodies("game/shuffle").size(), 1u);
    EXPECT_EQ(bed.Bodies("game/shuffle")[0]["useContent"], 3);
    const auto second = popup->GetUsableSkillLevel();
    ASSERT_EQ(second.size(), 3u);
    // The check goes by place: the selected card is the first, so the first row must be the same.
    // The other two may be anything the shuffle draws.
    EXPECT_EQ(second[0], first[0]) << "the selected card keeps its row";
    EXPECT_EQ(popup->GetShuffleCount(), 1);
    const auto shuffles = bed.Bodies("ae/client_shuffle_skill");
    ASSERT_EQ(shuffles.size(), 1u);
    // The league reports stage 0, although the player stands at stage 5.
    EXPECT_EQ(shuffles[0]["stageNum"], 0);
}

}  // namespace
