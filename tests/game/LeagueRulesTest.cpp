// The league window's decisions: which attendance rows the boxes show, the
// entry button's look, the season window, the rank-reward rows and the
// season result's colours and tiles.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Script/Lobby/League/LeagueRules.h"

namespace {

using league::ChampionLeagueStateType;

// The window of three starts at the first unclaimed row but is pulled back so that it ends within
// the list. With five rows it starts at index 2 at the latest: claimed up to 10, only row 20 is
// open, yet rows 5 and 10 are shown with it.
TEST(LeagueRules, AttendanceBoxesShowTheFirstUnclaimedRowAndTheTwoAfterIt) {
    const std::vector<int32_t> rows{1, 3, 5, 10, 20};
    struct Case {
        // The highest attendance value claimed, compared with the values in rows and not an index
        // into them.
        int32_t rewarded;
        std::vector<size_t> shown;
        std::vector<bool> claimed;
        // Whether rows lie outside the window on either side. Starting at index 1 there is one row
        // before and one after, so both are true.
        bool before, after;
    };
    const Case cases[] = {
        {0, {0, 1, 2}, {false, false, false}, false, true},  // nothing claimed: the first three
        {3, {2, 3, 4}, {false, false, false}, true, false},  // claimed up to 3: rows 5, 10 and 20
        {1, {1, 2, 3}, {false, false, false}, true, true},
        {20, {2, 3, 4}, {true, true, true}, true, false},  // all claimed: the last three, opened
        {10, {2, 3, 4}, {true, true, false}, true, false},
    };
    for (const Case& c : cases) {
        // Adds the case's input to any failure message, as all cases run through the same lines.
        SCOPED_TRACE(c.rewarded);
        const league::AttendBoxes boxes = league::PickAttendBoxes(rows, c.rewarded);
        // Fatal, because the loop below indexes the boxes by the expected count.
        ASSERT_EQ(boxes.boxes.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(boxes.boxes[i].row, c.shown[i]);
            EXPECT_EQ(boxes.boxes[i].rewarded, c.claimed[i]);
        }
        EXPECT_EQ(boxes.showBefore, c.before);
        EXPECT_EQ(boxes.showAfter, c.after);
    }
    // Fewer rows than boxes: each shown once; a single row hides only the "before" marks.
    EXPECT_EQ(league::PickAttendBoxes({3, 10}, 0).boxes.size(), 2u);
    const league::AttendBoxes one = league::PickAttendBoxes({3}, 0);
    EXPECT_FALSE(one.showBefore);
    EXPECT_TRUE(one.showAfter);
    // With no rows there is nothing to show, and the function returns an empty list.
    EXPECT_TRUE(league::PickAttendBoxes({}, 0).boxes.empty());
}

TEST(LeagueRules, TheEntryLookFollowsTheFreeEntriesAndTheRubies) {
    struct Case {
        int32_t free;
        int64_t rubies;
        // The first three exclude one another: free entries left, paid entry affordable, paid
        // entry too dear. The last is on whenever no free entry is left, with or without enough
        // rubies.
        bool remain, pay, payOff, offPayOff;
        const char* text;
    };
    const Case cases[] = {
        {2, 0, true, false, false, false, "2/3"},  // free entries left: no paid look whatever the rubies
        {3, 100, true, false, false, false, "3/3"}, {0, 30, false, true, false, true, "0/3"},  // spent, rubies enough
        {0, 29, false, false, true, true, "0/3"},                                              // spent, rubies short
        {-1, 0, false, false, true, true, "-1/3"},  // a negative count is spent too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Three is the maximum shown after the slash and 30 the ruby price. The price is
        // inclusive: 30 rubies are enough and 29 are not.
        const league::EntryLook look = league::ComputeEntryLook(c.free, 3, c.rubies, 30);
        EXPECT_EQ(look.showRemain, c.remain);
        EXPECT_EQ(look.remainText, c.text);
        EXPECT_EQ(look.pay, c.pay);
        EXPECT_EQ(look.payOff, c.payOff);
        EXPECT_EQ(look.offPayOff, c.offPayOff);
    }
}

TEST(LeagueRules, TheSeasonTakesEntriesFromItsStartToItsEnd) {
    // Fixed moments, passed in as the current time too, so the result does not depend on the
    // clock.
    const eng::DateTime start = eng::DateTime::FromUnixSeconds(1'800'000'000);
    const eng::DateTime end = start + eng::TimeSpan::FromSeconds(3600);
    const eng::TimeSpan second = eng::TimeSpan::FromSeconds(1);
    struct Case {
        eng::DateTime now;
        bool open;
        ChampionLeagueStateType state;
        bool preparing, running;
    };
    // Entry is open at both edges, but the countdown stops running at the end moment itself, so at
    // exactly that moment entry is open while running is already false. Before the start the state
    // is Done with preparing set; after the end it remains Play.
    const Case cases[] = {
        {start - second, false, ChampionLeagueStateType::CLST_Done, true, false},
        {start, true, ChampionLeagueStateType::CLST_Play, false, true},
        {end - second, true, ChampionLeagueStateType::CLST_Play, false, true},
        {end, true, ChampionLeagueStateType::CLST_Play, false, false},
        {end + second, false, ChampionLeagueStateType::CLST_Play, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.now - start).TotalSeconds());
        EXPECT_EQ(league::IsEntryOpen(start, end, c.now), c.open);
        const league::Countdown countdown = league::ComputeCountdown(start, end, c.now);
        EXPECT_EQ(countdown.state, c.state);
        EXPECT_EQ(countdown.preparing, c.preparing);
        EXPECT_EQ(countdown.running, c.running);
    }
    // Before the season the countdown runs towards the start, one second away here, and not
    // towards the end.
    EXPECT_DOUBLE_EQ(league::ComputeCountdown(start, end, start - second).seconds, 1);
}

TEST(LeagueRules, ARankRewardRowIsOnForTheRanksItCovers) {
    struct Case {
        int32_t start, end, own;
        bool on;
    };
    // An end of 0 means no upper limit, so 11 to 0 covers rank 5000 as well as 11. Otherwise both
    // limits are included. An own rank of 0 or less lights no row, even one without an upper
    // limit.
    const Case cases[] = {
        {11, 0, 11, true}, {11, 0, 5000, true}, {11, 0, 10, false}, {1, 1, 1, true},   {1, 1, 2, false},
        {2, 10, 10, true}, {2, 10, 11, false},  {1, 1, 0, false},   {11, 0, 0, false}, {2, 10, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " own " << c.own);
        EXPECT_EQ(league::IsRewardRowOn(c.start, c.end, c.own), c.on);
    }
    // The given text is used only for the row without an upper limit. A row whose start and end
    // are equal shows one number, others show the range.
    EXPECT_EQ(league::RewardRowRankText(11, 0, "11+ players"), "11+ players");
    EXPECT_EQ(league::RewardRowRankText(1, 1, "x"), "1");
    EXPECT_EQ(league::RewardRowRankText(2, 10, "x"), "2 ~ 10");
    // Ranks below 1 stand for no rank and show a dash.
    EXPECT_EQ(league::RankText(0), "-");
    EXPECT_EQ(league::RankText(-3), "-");
    EXPECT_EQ(league::RankText(7), "7");
    // Cut to the hour, with month, day and hour padded to two digits; minutes and seconds are
    // dropped.
    EXPECT_EQ(league::LeagueStartText(eng::DateTime(2027, 3, 4, 5, 6, 7)), "2027-03-04 05");
}

TEST(LeagueRules, TheSeasonResultColoursTheFirstThreeAndLaysTilesFiveALine) {
    // Colour channels are floats from 0 to 1. Rounding matters on the way back to 0 to 255, since
    // a channel may come out a hair under its whole number and a plain cast would lose one.
    auto bytes = [](eng::Color c) {
        return std::vector<int>{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                                static_cast<int>(std::lround(c.b * 255))};
    };
    EXPECT_EQ(bytes(league::RankColor(1)), (std::vector<int>{255, 222, 0}));
    EXPECT_EQ(bytes(league::RankColor(2)), (std::vector<int>{214, 225, 255}));
    EXPECT_EQ(bytes(league::RankColor(3)), (std::vector<int>{229, 159, 112}));
    // From the fourth rank on the colour is plain white.
    EXPECT_EQ(bytes(league::RankColor(4)), (std::vector<int>{255, 255, 255}));
    // Seven rewards: five on the first line, two on the second, 120 apart.
    EXPECT_EQ(league::ResultTilePosition(4).x, 480);
    EXPECT_EQ(league::ResultTilePosition(4).y, 0);
    EXPECT_EQ(league::ResultTilePosition(5).x, 0);
    EXPECT_EQ(league::ResultTilePosition(5).y, -120);
    EXPECT_EQ(league::ResultTilePosition(6).x, 120);
}

}  // namespace
