#pragma once
// What the offer popups show, from the player's state alone: the starter
// pack's frame, the merge preview's ticks, the first-purchase buttons, the
// growth fund's tabs, where its list opens and what a reward tile's tap does.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace offer {

// A pack's frame ends a margin under its buy button (600 to 700 from the top); the first-purchase
// block adds its own height below.
inline constexpr float kStarterHeight = 740;
inline constexpr float kFirstPurchaseBlockHeight = 230;
inline constexpr float kStarterHeightWithFirstPurchase = kStarterHeight + kFirstPurchaseBlockHeight;
inline constexpr float kFundTabGap = 128;

// The first-purchase block shows while the player has never bought.
inline bool ShowsFirstPurchase(int64_t purchaseCount) { return purchaseCount <= 0; }
inline float StarterFrameHeight(int64_t purchaseCount) {
    return ShowsFirstPurchase(purchaseCount) ? kStarterHeightWithFirstPurchase : kStarterHeight;
}

// Slot i of n is ticked when i >= n - owned: the owned copies from the right.
std::vector<bool> MergeTicks(int32_t slots, int64_t owned);

struct FirstPurchaseButtons {
    bool goToShop = false;
    bool claim = false;
};
FirstPurchaseButtons FirstPurchaseButtonsOf(int64_t purchaseCount);

// The fund tabs, page 1 to 3: shown when more than the first page is open,
// the open ones lined up from the right 128 apart.
struct FundTab {
    bool shown = false;
    float x = 0;
};
std::vector<FundTab> FundTabsOf(int32_t maxOpenPage, int32_t pageCount);

// The number of levels counted before the list's first not-reached level:
// a level not reached right after one not reached (or first) stops the count.
int32_t FundOpenCount(const std::vector<int32_t>& levels, int32_t myLevel);

enum class FundTap { Nothing, BuyTrack, Claim, Tooltip };
FundTap FundTapOf(bool claimed, bool reached, bool trackOpen, bool freeTrack);

}  // namespace offer
