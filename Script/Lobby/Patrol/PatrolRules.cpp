/*
 * Computes what the patrol popups display from plain numbers and reward entries. The functions
 * keep no state between calls: Accrue judges one elapsed time, RateText builds on BonusOf, and
 * SortRewards looks up each entry's item row while comparing.
 */
#include "Script/Lobby/Patrol/PatrolRules.h"

#include <algorithm>

#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/GDShopInfo.h"

namespace patrol {

namespace {
constexpr double kClaimSeconds = 600;
constexpr double kMaxSeconds = 24 * 3600;
using ItemType = tamrelData::CommDefine::ItemType;

// Lower ranks sort first. A missing row shares rank 4 with the remaining types, so ranks 0 to 3
// imply a non-null row.
int KindRank(const qlData::rtDataItem* item) {
    if (!item) return 4;
    switch (item->m_eItemType) {
        case ItemType::IT_Currency: return 0;
        case ItemType::IT_Exp: return 1;
        case ItemType::IT_Equip: return 2;
        case ItemType::IT_Chip: return 3;
        default: return 4;
    }
}
}  // namespace

int64_t BonusOf(int64_t value, int64_t bonus) {
    // The cast drops the fraction: 1234 with a bonus of 5000 gives 61.7, so 61.
    return static_cast<int64_t>(static_cast<double>(value) * static_cast<double>(bonus) * 0.00001);
}

std::string RateText(int64_t perHour, int64_t bonus) {
    std::string text = std::to_string(perHour);
    if (bonus > 0) text += "+<color=#87e81c>" + std::to_string(BonusOf(perHour, bonus)) + "</color>";
    return text;
}

AccrueView Accrue(double d, bool listHasEntries) {
    AccrueView view;
    if (d >= kMaxSeconds)
        view.text = AccrueView::Text::MaxTime;
    else if (d > 0)
        view.text = AccrueView::Text::Accrue;
    // A start ahead of this clock (the server's clock behind ours) shows no time and leaves the claim shut.
    if (d < 0) {
        view.keepClaim = true;
        return view;
    }
    // At 450 seconds the claim is shut with 150 remaining. From 600 on, remainSeconds keeps its
    // default of -1 and only an empty list still holds the claim shut.
    view.claimOn = d >= kClaimSeconds && listHasEntries;
    if (d < kClaimSeconds) view.remainSeconds = kClaimSeconds - d;
    return view;
}

void SortRewards(std::vector<GDPatrolRewardItemInfo>& list) {
    std::stable_sort(list.begin(), list.end(), [](const GDPatrolRewardItemInfo& a, const GDPatrolRewardItemInfo& b) {
        const qlData::rtDataItem* x = FindItemRow(a.m_nIndex);
        const qlData::rtDataItem* y = FindItemRow(b.m_nIndex);
        const int rx = KindRank(x), ry = KindRank(y);
        if (rx != ry) return rx < ry;
        if (rx == 2) {
            const auto* ex = dynamic_cast<const qlData::rtDataItemEquip*>(x);
            const auto* ey = dynamic_cast<const qlData::rtDataItemEquip*>(y);
            if (ex && ey) {
                // The comparison is reversed for the grade alone, so higher grades come first
                // while type and index ascend.
                if (ex->m_eEquipGrade != ey->m_eEquipGrade) return ex->m_eEquipGrade > ey->m_eEquipGrade;
                if (ex->m_eEquipType != ey->m_eEquipType) return ex->m_eEquipType < ey->m_eEquipType;
                return ex->Index < ey->Index;
            }
        }
        if (rx == 3) {
            const auto* cx = dynamic_cast<const qlData::rtDataItemChip*>(x);
            const auto* cy = dynamic_cast<const qlData::rtDataItemChip*>(y);
            if (cx && cy) return cx->m_eEquipType < cy->m_eEquipType;
        }
        // Neither entry goes before the other, so the stable sort leaves them in their incoming
        // order; this also covers pairs whose cast failed.
        return false;
    });
}

// The division is done on integers: 57 gives 5, while 9 gives 0 and is raised to 1.
double SplitSize(int64_t amount) { return static_cast<double>(std::max<int64_t>(1, amount / 10)); }

}  // namespace patrol
