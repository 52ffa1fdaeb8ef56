#pragma once
// The upgrade tree's rules, apart from any widget: which node can be bought,
// the tab's red dot, and where the list scrolls to show the current position.
// Both chains are walked in the upgrade index's order (levels in the order
// the table first names them), the order the server sells them in.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qlData {
class rtDataUpgrade;
class rtDataUpgradeNormal;
class rtDataUpgradeSpecial;
}  // namespace qlData

namespace upgrade {

// A row of the tab: one account level, its normal rows and its special row.
struct LevelRow {
    int32_t level = 0;
    std::vector<const qlData::rtDataUpgradeNormal*> normals;
    const qlData::rtDataUpgradeSpecial* special = nullptr;
};

// The tab's rows from the upgrade index, lowest level first. A level without
// normal rows or without a special row has no row.
std::vector<LevelRow> LevelRows();

// Not bought, the predecessor in its own chain bought, and the account's
// latest level at least the row's.
bool IsBuyable(bool bought, bool beforeBought, int32_t rowLevel, int32_t latestLevel);

// Bought tests against each chain's last bought index.
bool IsBought(const qlData::rtDataUpgrade* row, bool special);

// The predecessor flag of normal slot `slot` of `rows[rowAt]`: the previous
// slot of the row, or for slot 0 the last normal row of the level before
// (true for the very first row of the chain).
bool NormalBeforeBought(const std::vector<LevelRow>& rows, size_t rowAt, size_t slot);
// Likewise for the special node: the special row of the level before.
bool SpecialBeforeBought(const std::vector<LevelRow>& rows, size_t rowAt);

// A row shows at most this many normal nodes; further rows of a level are
// left out (with a log line) rather than drawn outside the row.
constexpr size_t kNormalSlots = 4;

// Seconds of the level-change scroll for a jump of `levels`: 0.7 for one,
// 1.4 for two to five, 2.1 for six or more.
float LevelChangeScrollSeconds(int32_t levels);

// The scroll offset (from the first row) that shows the current position:
// k bought normal nodes in all, L the level of the last of them (1 when
// none), H the row height, V the viewport height; clamped to the content.
float CurrentScrollOffset(int32_t k, int32_t L, float H, float V, float contentHeight);
// k and L from the player's bought normal rows, walked in index order.
void CountBoughtNormals(int32_t& k, int32_t& L);

// The tab's red dot: the next row of either chain is within the shown level
// and its price is held.
bool IsTabNoti(int32_t shownLevel);

// The held count of a row's pay item.
int64_t HeldForPrice(const qlData::rtDataUpgrade& row);

}  // namespace upgrade
