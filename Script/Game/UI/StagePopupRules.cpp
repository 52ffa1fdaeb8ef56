/*
 * Works out the numbers and small state decisions the stage popups display, without touching a
 * window. The functions keep no state of their own and get what they need as arguments, the random
 * source included. StepGauge is the exception to plain calculation: it can raise the level of the
 * record it is given, so calling it is part of the run's progress.
 */
#include "Script/Game/UI/StagePopupRules.h"

#include <algorithm>

#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/core/TamrelMath.h"

namespace stagepopup {

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;

int32_t RollBonusAmount(int32_t min, int32_t max, int32_t gap, const std::function<int(int, int)>& draw) {
    if (gap == 0) return 0;
    // With min 10, max 30 and gap 5, low is 2 and high is 31 / 5 = 6, so a draw of 2 to 5 gives
    // 10, 15, 20 or 25.
    const int64_t low = min / gap, high = (static_cast<int64_t>(max) + 1) / gap;
    if (high <= low || !draw) return static_cast<int32_t>(gap * low);
    return static_cast<int32_t>(gap * static_cast<int64_t>(draw(static_cast<int>(low), static_cast<int>(high))));
}

int32_t BonusHealPercent(int32_t rolled, int32_t healPlusValue) {
    // A rolled 30 with a plus value of 5500 gives 30 + 5 = 35, as 5.5 loses its fraction.
    return rolled + static_cast<int32_t>(static_cast<double>(healPlusValue) * 0.001);
}

int32_t BonusHealAmount(double maxHp, int32_t percent) {
    // The share was a single-precision 0.01 widened to double; keep its exact value.
    constexpr double kHundredth = static_cast<double>(0.01f);
    // The widened float lies just under 0.01, which shows after truncation: 1000 HP at 30 percent
    // comes to 299.99999 and heals 299, not 300.
    const double heal = maxHp * static_cast<double>(percent) * kHundredth;
    // Clamped first, because casting a double outside the int32 range is undefined.
    return static_cast<int32_t>(std::clamp(heal, -2147483648.0, 2147483647.0));
}

ContinueButtons ContinueLayout(int64_t rebirthState) {
    constexpr int64_t kAdsUsed = 1 << 1, kRubyUsed = 1 << 3;
    const bool adsUsed = (rebirthState & kAdsUsed) != 0, rubyUsed = (rebirthState & kRubyUsed) != 0;
    ContinueButtons b;
    b.ads = !adsUsed;
    b.ruby = !rubyUsed;
    // A button left alone keeps x = 0 and stands in the centre. State 2 has the ads bit set, so
    // ruby is centred; state 10 has both bits set and leaves no button.
    if (b.ads && b.ruby) {
        b.adsX = -150;
        b.rubyX = 150;
    }
    return b;
}

SlotPlace ResultSlotPlace(int usedSlots, int slot) {
    constexpr int kRow = kResultSlotsInRow;
    constexpr float kGap = kResultSlotGap;
    SlotPlace p;
    // The count is capped at a full row, so a shorter last row keeps the full row's columns: of 7
    // used slots, slot 6 takes column 1 of five and y = -120.
    p.x = TamrelMath::GetPosForCenterSort(std::min(usedSlots, kRow), slot % kRow, kGap);
    const int row = slot / kRow;
    p.y = -static_cast<float>(row) * kGap;
    return p;
}

int64_t ResultGoldCount(const std::vector<ChangeItemInfo>& changes) {
    int64_t gold = 0;
    for (const ChangeItemInfo& c : changes) {
        if (c.eItemType != ItemType::IT_Currency) continue;
        // The cast gives null for a missing row as well as for a row of another type, and the
        // check below covers both.
        const auto* row = dynamic_cast<const qlData::rtDataItemCurrency*>(FindItemRow(c.nIndex));
        if (row && (row->m_eCurrencyType == CurrencyType::CT_GoldFree || row->m_eCurrencyType == CurrencyType::CT_Gold))
            gold = c.lCount;
    }
    return gold;
}

GaugeStep StepGauge(GamePlayInfo& record, int64_t shown) {
    GaugeStep s;
    s.need = record.GetNeedExp();
    // GetMaxExp is the total at which the level ends, so max - need is where it starts. With need
    // 100 and max 300, a shown 250 is 50 into the level. A shown 320 is 120 in and levels up; if
    // the next level has need 150 and max 450, it becomes 20 of 150.
    s.into = shown + s.need - record.GetMaxExp();
    if (s.need > 0 && s.into >= s.need) {
        const int32_t before = record.GetLevel();
        record.OnSkillLevelUp();
        if (record.GetLevel() != before) {
            s.levelUp = true;
            s.need = record.GetNeedExp();
            s.into = shown + s.need - record.GetMaxExp();
        }
    }
    if (s.into <= 0 || s.need <= 0)
        s.fill = 0;
    else
        s.fill = std::min(1.0f, static_cast<float>(static_cast<double>(s.into) / s.need));
    return s;
}

}  // namespace stagepopup
