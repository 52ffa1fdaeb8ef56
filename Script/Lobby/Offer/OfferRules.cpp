/*
 * Turns plain player numbers into what the offer popups display, through functions that keep no
 * state between calls, so callers may use them in any order.
 */
#include "Script/Lobby/Offer/OfferRules.h"

namespace offer {

std::vector<bool> MergeTicks(int32_t slots, int64_t owned) {
    std::vector<bool> ticks(static_cast<std::size_t>(slots > 0 ? slots : 0), false);
    // With 3 slots and 2 owned, slots 1 and 2 are ticked; 5 owned makes the bound negative and
    // ticks all three.
    for (int32_t i = 0; i < slots; ++i) ticks[static_cast<std::size_t>(i)] = i >= slots - owned;
    return ticks;
}

FirstPurchaseButtons FirstPurchaseButtonsOf(int64_t purchaseCount) {
    return FirstPurchaseButtons{purchaseCount == 0, purchaseCount > 0};
}

std::vector<FundTab> FundTabsOf(int32_t maxOpenPage, int32_t pageCount) {
    std::vector<FundTab> tabs(static_cast<std::size_t>(pageCount > 0 ? pageCount : 0));
    const bool showTabs = maxOpenPage > 1;
    float x = 0;
    // Pages run from the last down, so with 2 of 3 open, page 2 gets x 0 and page 1 gets -128.
    for (int32_t i = pageCount - 1; i >= 0; --i) {
        const int32_t page = i + 1;
        FundTab& tab = tabs[static_cast<std::size_t>(i)];
        tab.shown = showTabs && maxOpenPage >= page;
        if (!tab.shown) continue;
        tab.x = x;
        x -= kFundTabGap;
    }
    return tabs;
}

int32_t FundOpenCount(const std::vector<int32_t>& levels, int32_t myLevel) {
    int32_t count = 0;
    bool lastReached = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool reached = myLevel >= levels[i];
        // Levels 5, 10, 15 at level 7 give 2: 5 is reached, 10 still counts, 15 stops the loop.
        if (!reached && (i == 0 || !lastReached)) break;
        ++count;
        lastReached = reached;
    }
    return count;
}

FundTap FundTapOf(bool claimed, bool reached, bool trackOpen, bool freeTrack) {
    if (claimed) return FundTap::Nothing;
    if (!reached) return FundTap::Tooltip;
    if (trackOpen) return FundTap::Claim;
    return freeTrack ? FundTap::Nothing : FundTap::BuyTrack;
}

}  // namespace offer
