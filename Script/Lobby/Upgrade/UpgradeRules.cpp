/*
 * Answers the upgrade tab's questions from the static tables and the player's state, and keeps no
 * state of its own. Normal and special rows form two separate chains, and a node's predecessor is
 * looked up only within its own chain. Without a player nothing counts as bought and no price as
 * held.
 */
#include "Script/Lobby/Upgrade/UpgradeRules.h"

#include <algorithm>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"

namespace upgrade {

std::vector<LevelRow> LevelRows() {
    std::vector<LevelRow> rows;
    for (const auto& [level, normals] : QLDataManager::m_dicUpgradeNormalList) {
        const qlData::rtDataUpgradeSpecial* special = QLDataManager::m_dicUpgradeSpecial.Get(level);
        if (normals.empty() || !special) continue;
        rows.push_back(LevelRow{level, normals, special});
    }
    return rows;
}

bool IsBuyable(bool bought, bool beforeBought, int32_t rowLevel, int32_t latestLevel) {
    return !bought && beforeBought && latestLevel >= rowLevel;
}

bool IsBought(const qlData::rtDataUpgrade* row, bool special) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!row || !player) return false;
    return special ? player->IsOpenedUpgradeSpecial(row->Index) : player->IsOpenedUpgradeNormal(row->Index);
}

bool NormalBeforeBought(const std::vector<LevelRow>& rows, size_t rowAt, size_t slot) {
    if (rowAt >= rows.size()) return false;
    // Slot 0 is handled apart because slot - 1 would wrap around on an unsigned index.
    if (slot > 0) return slot - 1 < rows[rowAt].normals.size() && IsBought(rows[rowAt].normals[slot - 1], false);
    if (rowAt == 0) return true;
    const auto& before = rows[rowAt - 1].normals;
    return before.empty() || IsBought(before.back(), false);
}

bool SpecialBeforeBought(const std::vector<LevelRow>& rows, size_t rowAt) {
    if (rowAt >= rows.size()) return false;
    return rowAt == 0 || IsBought(rows[rowAt - 1].special, true);
}

float LevelChangeScrollSeconds(int32_t levels) {
    if (levels < 2) return 0.7f;
    if (levels <= 5) return 1.4f;
    return 2.1f;
}

float CurrentScrollOffset(int32_t k, int32_t L, float H, float V, float contentHeight) {
    // With 240 high rows and a 1060 high view, k = 6 and L = 2 give (6 - 4 - 1) * 240 + 251 + 240
    // - 530 = 201. With nothing bought, k = 0 and L = 1 give -519, which is raised to 0.
    float c = static_cast<float>(k - 4 * (L - 1) - 1) * 240.0f + 251.0f + H * static_cast<float>(L - 1) - V / 2;
    c = std::min(c, contentHeight - V);
    // The lower bound is applied last, so content shorter than the view also gives 0 and not a
    // negative offset.
    return std::max(c, 0.0f);
}

void CountBoughtNormals(int32_t& k, int32_t& L) {
    k = 0;
    L = 1;
    for (const auto& [level, normals] : QLDataManager::m_dicUpgradeNormalList) {
        for (const qlData::rtDataUpgradeNormal* row : normals) {
            // The break leaves only this level's list; the outer loop still looks at the later
            // levels.
            if (!IsBought(row, false)) break;
            ++k;
            L = row->m_nLevel;
        }
    }
}

int64_t HeldForPrice(const qlData::rtDataUpgrade& row) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const qlData::rtDataItem* pay = row.linkPayItem.m_linkData;
    // A row without a linked pay item counts as 0 held, so a positive price is never covered.
    if (!player || !pay) return 0;
    return player->GetItemCount(pay->m_eItemType, pay->Index);
}

bool IsTabNoti(int32_t shownLevel) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return false;
    auto ready = [shownLevel](const qlData::rtDataUpgrade* row) {
        return row && shownLevel >= row->m_nLevel && HeldForPrice(*row) >= row->m_nPayItemCount;
    };
    // Each chain offers only its next row, and either one is enough to light the dot.
    if (ready(QLDataManager::GetDataUpgradeNoramlNext(player->GetOpenedUpgradeNormalIndex()))) return true;
    return ready(QLDataManager::GetDataUpgradeSpecialNext(player->GetOpenedUpgradeSpecialIndex()));
}

}  // namespace upgrade
