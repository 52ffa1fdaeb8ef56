// The missions popup's rules: list order, gauges, move routing, the points
// bar's fill, reward order, the seven-day boxes and tabs, the refresh wait.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Script/Lobby/Mission/MissionRules.h"

namespace {

using mission_rules::MissionStateType;
using mission_rules::ShortCut;
using tamrelData::CommDefine::ShopCategoryType;
using tamrelData::CommDefine::UpgradeType;

struct Row {
    MissionStateType state;
    int32_t index;
};

// A stable sort leaves rows that compare equal in their input order. SortsBefore has to be a
// strict ordering, false for two equal rows, or the result of the sort is undefined.
std::vector<int32_t> Sorted(std::vector<Row> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return mission_rules::SortsBefore(a.state, a.index, b.state, b.index);
    });
    std::vector<int32_t> out;
    for (const Row& r : rows) out.push_back(r.index);
    return out;
}

TEST(MissionRules, ClaimableThenProceedingThenRewardedEachByIndex) {
    // The indices run against the states, 1 for the rewarded row and 5 for the claimable one.
    // Sorting by index first would give 1, 3, 5, so the expected 5, 3, 1 proves that the state
    // comes first.
    EXPECT_EQ(Sorted({{MissionStateType::MST_Reward, 1},
                      {MissionStateType::MST_Proceeding, 3},
                      {MissionStateType::MST_Complete, 5}}),
              (std::vector<int32_t>{5, 3, 1}));
    EXPECT_EQ(Sorted({{MissionStateType::MST_Complete, 9}, {MissionStateType::MST_Complete, 4}}),
              (std::vector<int32_t>{4, 9}));
}

TEST(MissionRules, TheGaugeStopsAtItsTarget) {
    // Text and fill are capped alike: 12 of 10 reads 10/10 with a full gauge, not 12/10 with a
    // fill of 1.2.
    EXPECT_EQ(mission_rules::GaugeText(12, 10), "10/10");
    EXPECT_FLOAT_EQ(mission_rules::GaugeFill(12, 10), 1.0f);
    EXPECT_EQ(mission_rules::GaugeText(3, 10), "3/10");
    EXPECT_FLOAT_EQ(mission_rules::GaugeFill(3, 10), 0.3f);
    // Progress in number units above 99,999.
    EXPECT_NE(mission_rules::GaugeText(150000, 200000), "150000/200000");
}

TEST(MissionRules, MoveButtonsRouteByCondition) {
    // The three helpers fill in one kind of destination and leave the remaining fields neutral. As
    // the whole ShortCut is compared, a route that sets a second field by mistake fails as well.
    const auto tab = [](UnderMenuType t, UpgradeType u = UpgradeType::UT_Normal) {
        return ShortCut{t, ShopCategoryType::SCT_None, u, 0};
    };
    const auto shop = [](ShopCategoryType c) {
        return ShortCut{UnderMenuType::UMT_Shop, c, UpgradeType::UT_Normal, 0};
    };
    const auto popup = [](int32_t id) {
        return ShortCut{UnderMenuType::UMT_None, ShopCategoryType::SCT_None, UpgradeType::UT_Normal, id};
    };
    // The first number selects the route and the second narrows it for some: 45 leads to rubies
    // with 2, to gold with 4 and nowhere with 5, whereas 20 is routed even with 99. An empty
    // optional means that there is no destination, as with the unknown 99 in first place.
    const struct {
        int32_t t, c;
        std::optional<ShortCut> route;
    } cases[] = {
        {1, 0, tab(UnderMenuType::UMT_Lobby)},
        {2, 0, tab(UnderMenuType::UMT_Lobby)},
        {20, 99, tab(UnderMenuType::UMT_Lobby)},
        {21, 3, tab(UnderMenuType::UMT_Lobby)},
        {22, 0, tab(UnderMenuType::UMT_Lobby)},
        {10, 99, tab(UnderMenuType::UMT_Trials)},
        {30, 0, tab(UnderMenuType::UMT_Upgrade)},
        {31, 0, tab(UnderMenuType::UMT_Upgrade, UpgradeType::UT_Special)},
        {41, 6, tab(UnderMenuType::UMT_Equip)},
        {41, 5, std::nullopt},
        {53, 6, tab(UnderMenuType::UMT_Equip)},
        {54, 3, tab(UnderMenuType::UMT_Equip)},
        {55, 0, tab(UnderMenuType::UMT_Equip)},
        {43, 10, popup(135)},
        {43, 8, shop(ShopCategoryType::SCT_Ruby)},
        {44, 0, shop(ShopCategoryType::SCT_None)},
        {45, 2, shop(ShopCategoryType::SCT_Ruby)},
        {45, 4, shop(ShopCategoryType::SCT_Gold)},
        {45, 5, std::nullopt},
        {46, 1, shop(ShopCategoryType::SCT_SpecialChest)},
        {46, 3, std::nullopt},
        {47, 90, shop(ShopCategoryType::SCT_SpecialChest)},
        {52, 99, shop(ShopCategoryType::SCT_SpecialChest)},
        {60, 0, popup(140)},
        {61, 0, popup(140)},
        {62, 0, popup(140)},
        {11, 0, popup(143)},
        {51, 0, popup(129)},
        {40, 0, std::nullopt},
        {42, 0, std::nullopt},
        {50, 0, std::nullopt},
        {99, 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(mission_rules::MoveRoute(c.t, c.c), c.route) << c.t << " c " << c.c;
}

TEST(MissionRules, TheBarFillStopsAtTheNextChestNotReached) {
    // Thresholds 20, 40, 60 over chests at x 100, 200, 300 of width 40 on a 400-wide gauge.
    const std::vector<mission_rules::ChestFill> chests = {
        {0, 20, 0.0f, 80.0f / 400}, {20, 40, 120.0f / 400, 180.0f / 400}, {40, 60, 220.0f / 400, 280.0f / 400}};
    // At 30 points the first chest is passed and the fill stands halfway to the second.
    EXPECT_FLOAT_EQ(mission_rules::BarFill(30, chests), (120.0f + 0.5f * 60.0f) / 400);
    // Exactly on a threshold the fill stands at the near edge of that chest, 80, and has not yet
    // jumped to its far edge at 120.
    EXPECT_FLOAT_EQ(mission_rules::BarFill(20, chests), 80.0f / 400);
    EXPECT_FLOAT_EQ(mission_rules::BarFill(0, chests), 0.0f);
    // Points beyond the last threshold do not push the fill past the near edge of the last chest:
    // it stays at 280 of 400.
    EXPECT_FLOAT_EQ(mission_rules::BarFill(100, chests), 280.0f / 400);
}

TEST(MissionRules, ChestRewardsOrderByTheirOrderNumber) {
    // Equipment is told apart by the second argument and currency by the third. Equipment numbers
    // here share the ending 600 and differ in the leading part: 60000 for 11, 40000 for 5 and none
    // for 12, so a higher argument does not mean a higher number. Currency 7 has no place in the
    // order and gives 0.
    constexpr int32_t kCurrency = 3, kEquip = 6, kChip = 5;
    EXPECT_EQ(mission_rules::RewardOrderNumber(kEquip, 11, 0), 60600);    // legend equipment
    EXPECT_EQ(mission_rules::RewardOrderNumber(kCurrency, 0, 2), 40500);  // rubies
    EXPECT_EQ(mission_rules::RewardOrderNumber(kCurrency, 0, 4), 30700);  // gold
    EXPECT_EQ(mission_rules::RewardOrderNumber(kCurrency, 0, 5), 30300);  // energy
    EXPECT_EQ(mission_rules::RewardOrderNumber(kEquip, 5, 0), 40600);
    EXPECT_EQ(mission_rules::RewardOrderNumber(kEquip, 12, 0), 600);
    EXPECT_EQ(mission_rules::RewardOrderNumber(kChip, 0, 0), 10100);
    EXPECT_EQ(mission_rules::RewardOrderNumber(kCurrency, 0, 7), 0);
}

TEST(MissionRules, SevenDayBoxesTabsAndAnOpenDayOutsideTheWeek) {
    // Boxes 1 and 3 sit at 65 and box 2 lower, at -50, which makes a zigzag. With the flag set,
    // box 3 goes to 0 instead.
    EXPECT_FLOAT_EQ(mission_rules::SevenDayBoxY(1, false), 65);
    EXPECT_FLOAT_EQ(mission_rules::SevenDayBoxY(2, false), -50);
    EXPECT_FLOAT_EQ(mission_rules::SevenDayBoxY(3, false), 65);
    EXPECT_FLOAT_EQ(mission_rules::SevenDayBoxY(3, true), 0);
    // Open day 3: the first opening shows day 3, day 5 cannot be tapped, day 2 can.
    EXPECT_EQ(mission_rules::SevenDayShownDay(3, 0), 3);
    EXPECT_FALSE(mission_rules::SevenDayTabOpen(5, 3));
    EXPECT_TRUE(mission_rules::SevenDayTabOpen(2, 3));
    EXPECT_EQ(mission_rules::SevenDayShownDay(3, 2), 2);  // the kept day
    // A day the server should not send selects no tab.
    EXPECT_EQ(mission_rules::SevenDayShownDay(0, 0), 0);
    // The range of the open day is checked before the kept day: 2 would be a valid tab, but an
    // open day of 8 still gives 0.
    EXPECT_EQ(mission_rules::SevenDayShownDay(8, 2), 0);
    EXPECT_FALSE(mission_rules::SevenDayTabOpen(1, 0));
}

TEST(MissionRules, TheRefreshRetryWaitDoublesUpToAMinute) {
    // Attempts count from 1 and the wait is 5 x 2^(n - 1) seconds: the fourth gives 40, and the
    // fifth would give 80 but is held at 60.
    const float waits[] = {5, 10, 20, 40, 60, 60};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(mission_rules::RefreshRetrySeconds(i + 1), waits[i]) << i + 1;
}

}  // namespace
