// What the offer popups show from the player's state: the starter pack's
// frame, the merge preview's ticks, the first-purchase buttons, the growth
// fund's tabs, where its list opens and what a fund tile's tap does.

#include <gtest/gtest.h>

#include "Script/Lobby/Offer/OfferRules.h"

namespace {

using offer::FundTap;

TEST(OfferRules, TheStarterFrameIsTallWhileThePlayerHasNeverBought) {
    const struct {
        int64_t purchases;
        bool block;
        float height;
    } cases[] = {{-1, true, 970}, {0, true, 970}, {1, false, 740}, {7, false, 740}};
    for (const auto& c : cases) {
        EXPECT_EQ(offer::ShowsFirstPurchase(c.purchases), c.block) << c.purchases;
        EXPECT_FLOAT_EQ(offer::StarterFrameHeight(c.purchases), c.height) << c.purchases;
    }
}

TEST(OfferRules, MergeSlotsAreTickedFromTheRightForTheOwnedCopies) {
    const struct {
        int32_t slots;
        int64_t owned;
        std::vector<bool> ticks;
    } cases[] = {
        {3, 0, {false, false, false}},
        {3, 1, {false, false, true}},
        {3, 2, {false, true, true}},
        {3, 3, {true, true, true}},
        {3, 9, {true, true, true}},  // more copies than slots
        {0, 2, {}},
        {-1, 2, {}},  // a preview with no slots asks for none
    };
    for (const auto& c : cases)
        EXPECT_EQ(offer::MergeTicks(c.slots, c.owned), c.ticks) << c.slots << " slots, " << c.owned << " owned";
}

TEST(OfferRules, TheFirstPurchaseGiftOffersTheShopBeforeABuyAndTheClaimAfter) {
    const struct {
        int64_t purchases;
        bool goToShop, claim;
    } cases[] = {{-1, false, false}, {0, true, false}, {1, false, true}, {4, false, true}};
    for (const auto& c : cases) {
        const offer::FirstPurchaseButtons b = offer::FirstPurchaseButtonsOf(c.purchases);
        EXPECT_EQ(b.goToShop, c.goToShop) << c.purchases;
        EXPECT_EQ(b.claim, c.claim) << c.purchases;
    }
}

TEST(OfferRules, FundTabsShowFromTheSecondOpenPageLinedUpFromTheRight) {
    struct Tab {
        bool shown;
        float x;
    };
    const struct {
        const char* name;
        int32_t maxOpenPage;
        Tab tabs[3];
    } cases[] = {
        {"no page open", 0, {{false, 0}, {false, 0}, {false, 0}}},
        {"one page: no tabs", 1, {{false, 0}, {false, 0}, {false, 0}}},
        {"pages 1 and 2", 2, {{true, -128}, {true, 0}, {false, 0}}},
        {"all three", 3, {{true, -256}, {true, -128}, {true, 0}}},
        {"a page past the table", 5, {{true, -256}, {true, -128}, {true, 0}}},
    };
    for (const auto& c : cases) {
        const std::vector<offer::FundTab> tabs = offer::FundTabsOf(c.maxOpenPage, 3);
        ASSERT_EQ(tabs.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.name) + ", page " + std::to_string(i + 1));
            EXPECT_EQ(tabs[i].shown, c.tabs[i].shown);
            if (c.tabs[i].shown) EXPECT_FLOAT_EQ(tabs[i].x, c.tabs[i].x);
        }
    }
}

TEST(OfferRules, TheFundListOpensPastTheReachedLevelsAndOneBeyond) {
    const std::vector<int32_t> levels = {1, 3, 5, 8, 10};
    const struct {
        int32_t myLevel;
        int32_t count;
    } cases[] = {{0, 0}, {1, 2}, {4, 3}, {5, 4}, {9, 5}, {10, 5}, {30, 5}};
    for (const auto& c : cases) EXPECT_EQ(offer::FundOpenCount(levels, c.myLevel), c.count) << "level " << c.myLevel;
    EXPECT_EQ(offer::FundOpenCount({}, 5), 0);
}

TEST(OfferRules, AFundTileTapClaimsBuysOrExplainsByItsState) {
    const struct {
        const char* name;
        bool claimed, reached, trackOpen, freeTrack;
        FundTap tap;
    } cases[] = {
        {"claimed", true, true, true, false, FundTap::Nothing},
        {"claimed, not reached any more", true, false, false, false, FundTap::Nothing},
        {"reached, track closed", false, true, false, false, FundTap::BuyTrack},
        {"reached, free track closed", false, true, false, true, FundTap::Nothing},
        {"reached and open", false, true, true, false, FundTap::Claim},
        {"reached, free and open", false, true, true, true, FundTap::Claim},
        {"not reached, open", false, false, true, false, FundTap::Tooltip},
        {"not reached, closed", false, false, false, false, FundTap::Tooltip},
    };
    for (const auto& c : cases)
        EXPECT_EQ(offer::FundTapOf(c.claimed, c.reached, c.trackOpen, c.freeTrack), c.tap) << c.name;
}

}  // namespace
