/*
 * Turns facing directions into sprite rotations, computes patrol rewards, merges reward rows for
 * display, and totals what the equipped items give the player. Game constants and table rows come
 * from QLDataManager, the player's state from PlayerGameInfo, and results go back by value or into
 * containers the caller owns. The reward and stat paths treat their figures as possibly out of
 * range and saturate or wrap them on purpose, so the integer sums and the final conversions stay
 * defined. Lookups answer a missing table, row or player with null or zeros instead of failing.
 */
#include "Script/Common/GlobalFunction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Info/SkillItemValue.h"
#include "platform/Engine.h"
#include "platform/Log.h"

int64_t GlobalFunction::gCUID = 100;
// The 1024 bytes are reserved once at start-up; clear() keeps that capacity, so ordinary texts are
// built without a new allocation.
std::string GlobalFunction::strLocal = [] {
    std::string s;
    s.reserve(1024);
    return s;
}();

void GlobalFunction::ApplicationQuit() { eng::Engine::Get().Quit(); }

// Measures the unsigned angle between the direction and down, then gives it the sign of x. For
// example (1, 0, 0) has a dot product of 0 and yields 90, (-1, 0, 0) yields -90, and straight up
// yields 180. A near-zero direction keeps angle 0, which also avoids dividing by its length.
eng::Vector3 GlobalFunction::ConvertDirection2D(const eng::Vector3& direction) {
    const eng::Vector3 down = eng::Vector3::down();
    const float lengths = direction.magnitude() * down.magnitude();
    float angle = 0;
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN, hence the
        // clamp.
        float cosine = std::clamp(eng::Vector3::Dot(direction, down) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * (180.0f / 3.14159265358979f);
    }
    if (direction.x < 0) angle = -angle;
    return {0, 0, angle};
}

// Builds the quaternion of a turn about z from the half angle's sine and cosine. For (1, 0, 0) the
// cosine is 0 and the sine 1, so both halves come out near 0.7071, a turn of 90 degrees. A
// near-zero direction gives the identity.
eng::Quaternion GlobalFunction::RotationFromDown2D(const eng::Vector3& direction) {
    const float length = direction.magnitude();
    if (length < 1e-15f) return eng::Quaternion::identity();
    // The turn's cosine and sine (the sine from the cross product with down, which keeps its
    // precision where the cosine is near -1 or 1); each half-angle from the better-conditioned side.
    const float cosine = std::clamp(-direction.y / length, -1.0f, 1.0f);
    const float sine = std::min(std::sqrt(direction.x * direction.x + direction.z * direction.z) / length, 1.0f);
    float halfCos = 0, halfSin = 0;
    // The square root taken first is at least about 0.707 in either branch, so the division after
    // it never meets a divisor near zero. Straight up takes the second branch: halfSin is 1 and
    // halfCos 0, a half turn.
    if (cosine >= 0) {
        halfCos = std::sqrt((1 + cosine) * 0.5f);
        halfSin = sine / (2 * halfCos);
    } else {
        halfSin = std::sqrt((1 - cosine) * 0.5f);
        halfCos = sine / (2 * halfSin);
    }
    // Negating only the half sine reverses the turn, matching the sign rule of ConvertDirection2D.
    if (direction.x < 0) halfSin = -halfSin;
    return eng::Quaternion(0, 0, halfSin, halfCos).normalized();
}

const qlData::rtDataItemChip* GlobalFunction::GetDataItemChipByEquipType(tamrelData::CommDefine::EquipType type) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::ItemChip) : nullptr;
    if (!rows) return nullptr;
    for (const auto& entry : *rows) {
        const auto* chip = dynamic_cast<const qlData::rtDataItemChip*>(entry.second);
        // The cast yields null for a null entry or a row of another class, and such entries are
        // passed over.
        if (chip && chip->m_eEquipType == type) return chip;
    }
    return nullptr;
}

bool GlobalFunction::IsExistUpgradeLevel(int32_t level) {
    return QLDataManager::m_dicUpgradeNormalList.Contains(level);
}

int32_t GlobalFunction::GetPatrolGoldCount(int32_t stageNum, int32_t patrolTime) {
    return GetPatrolCount(stageNum, patrolTime, QLDataManager::m_PatrolSetting.m_nRewardItemConst_1);
}

int32_t GlobalFunction::GetPatrolExpCount(int32_t stageNum, int32_t patrolTime) {
    return GetPatrolCount(stageNum, patrolTime, QLDataManager::m_PatrolSetting.m_nRewardItemConst_2);
}

int32_t GlobalFunction::GetPatrolCount(int32_t stageNum, int32_t patrolTime, int32_t factor) {
    // A long patrol on a late stage overflows 32 bits; the product is taken
    // wide and clamped rather than wrapped into a negative reward.
    const int64_t stages = static_cast<int64_t>(stageNum) + QLDataManager::m_PatrolSetting.m_nRewardStageAddCount;
    int64_t product = 0;
    // If the first product overflows, the second multiplication is skipped by the short circuit.
    bool overflow = __builtin_mul_overflow(static_cast<int64_t>(patrolTime), stages, &product) ||
                    __builtin_mul_overflow(product, static_cast<int64_t>(factor), &product);
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    if (overflow || product > kMax || product < kMin) {
        // After an overflow the product holds wrapped bits and its sign means nothing, so the
        // direction of the clamp comes from the signs of the three factors.
        const bool negative = overflow ? ((patrolTime < 0) != (stages < 0)) != (factor < 0) : product < 0;
        const int32_t clamped = negative ? static_cast<int32_t>(kMin) : static_cast<int32_t>(kMax);
        eng::Log::Warning("Patrol earnings of stage " + std::to_string(stageNum) + " over " +
                          std::to_string(patrolTime) + " exceed the 32-bit range; clamped to " +
                          std::to_string(clamped));
        return clamped;
    }
    // The float pass keeps 24 significant bits, as the server's figure does.
    const float rounded = static_cast<float>(product);
    // Products just under the limit, such as 2147483647, round up to 2147483648.0f, which does not
    // fit in int32_t. The lower limit is exactly representable and needs no such test. Smaller
    // products may also shift: 16777217 becomes 16777216.
    if (rounded >= 2147483648.0f) return static_cast<int32_t>(kMax);
    return static_cast<int32_t>(rounded);
}

// With chip 5 x10, an equipment row and chip 5 x3, the result has two rows and the first shows 13.
// The total is written into the input as well, so a second call on the same vector would add the 3
// again and show 16.
std::vector<ChangeItemInfo> GlobalFunction::CombineChangeItemInfo(std::vector<ChangeItemInfo>& items) {
    using tamrelData::CommDefine::ItemType;
    // Positions in the input of the rows the result shows, in result order.
    std::vector<size_t> shown;
    for (size_t i = 0; i < items.size(); ++i) {
        const ChangeItemInfo& row = items[i];
        if (row.eItemType == ItemType::IT_Currency || row.eItemType == ItemType::IT_Chip) {
            auto earlier =
                std::find_if(shown.begin(), shown.end(), [&](size_t at) { return items[at].nIndex == row.nIndex; });
            if (earlier != shown.end()) {
                // Counts come from replies: a sum past the 64-bit range saturates rather than wraps.
                int64_t& total = items[*earlier].lCount;
                // The builtin stores the wrapped sum even when it reports overflow, so the next
                // line must replace it. Both operands then share a sign, which is why the sign of
                // the added count picks the limit.
                if (__builtin_add_overflow(total, row.lCount, &total))
                    total = row.lCount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
                continue;
            }
        }
        shown.push_back(i);
    }
    std::vector<ChangeItemInfo> result;
    result.reserve(shown.size());
    // Copies are taken only after the loop, once later duplicates have been added to the totals.
    for (size_t at : shown) result.push_back(items[at]);
    return result;
}

int32_t GlobalFunction::GetEquipedSetItemCount(int32_t setId, const EquipSlotMap& equiped) {
    int32_t count = 0;
    for (const auto& [slot, item] : equiped)
        if (item && item->GetSetId() == setId) ++count;
    return count;
}

namespace {

bool HealsThroughItsBuff(const qlData::rtDataSkill* skill) {
    if (!skill) return false;
    for (const qlData::rtDataBuff* buff : skill->linkBuff.ToList())
        if (buff && buff->m_eBuffType == tamrelData::CommDefine::BuffType::BT_Heal) return true;
    return false;
}

// Unsigned addition is defined to wrap where signed addition is not: 2147483647 plus 1 gives
// -2147483648.
int32_t Wrapped(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Counts the pieces of each set first, then adds the rows those counts reach. The map is not
// cleared, so bonuses pile onto whatever the caller left in it.
void GlobalFunction::GetEquipedSetSkillItemValue(SkillItemValueMap& values,
                                                 const std::vector<std::shared_ptr<ItemEquipInfo>>& equiped,
                                                 tamrelData::CommDefine::GameModeType mode) {
    // Set ids in the order each first occurs, with their counts.
    std::vector<std::pair<int32_t, int32_t>> sets;
    for (const auto& item : equiped) {
        if (!item) continue;
        const int32_t setId = item->GetSetId();
        auto it = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.first == setId; });
        if (it == sets.end())
            sets.emplace_back(setId, 1);
        else
            ++it->second;
    }
    for (const auto& [setId, count] : sets) {
        // The list is shared and refilled by the next call: walk a copy.
        const std::vector<const qlData::rtDataSetItemSkill*> rows = QLDataManager::GetDataSetItemSkillList(setId);
        for (const qlData::rtDataSetItemSkill* row : rows) {
            if (!row) continue;
            const qlData::rtDataSkill* skill = row->linkSkill.m_linkData;
            if (mode == tamrelData::CommDefine::GameModeType::GM_ChampionLeague && HealsThroughItsBuff(skill)) continue;
            // Thresholds are cumulative: with four pieces, rows asking for two and for four both
            // apply; with three, only the first does.
            if (row->m_nSetCount > count) continue;
            // The entry is requested after the filters, so a row left out adds no empty entry to
            // the map.
            SkillItemValue* entry = GetOrAddSkillItemValue(values, skill);
            if (!entry) continue;
            // Values come from data files: sums wrap as 32-bit integers rather than overflow.
            entry->m_nValue1 = Wrapped(entry->m_nValue1, row->m_nValue1);
            entry->m_nValue2 = Wrapped(entry->m_nValue2, row->m_nValue2);
            entry->m_fValue1 += static_cast<float>(row->m_dValue1);
            entry->m_fValue2 += static_cast<float>(row->m_dValue2);
        }
    }
}

// On return the base record still holds the craft and equipment sums, while the option record is
// only initialised. Without a player both are initialised and the result is {0, 0}.
std::pair<int32_t, int32_t> GlobalFunction::GetMyStatusInfo(AbilityInfo* baseWork, AbilityInfo* optionWork) {
    AbilityInfo ownBase, ownOption;
    AbilityInfo& base = baseWork ? *baseWork : ownBase;
    AbilityInfo& option = optionWork ? *optionWork : ownOption;
    base.Init();
    option.Init();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return {0, 0};

    if (std::shared_ptr<ItemFlightInfo> flight = player->GetItemEquipedFlightInfo())
        if (const qlData::rtDataItemFlight* row = flight->GetItemFlightData())
            if (const qlData::rtDataUnitPlayer* unit = row->linkUnitPlayer.m_linkData) base.AddAbilityInfo(unit);

    AbilityInfo sum;
    for (const auto& [slot, item] : player->GetEquipedItemEquipInfo()) {
        if (!item) continue;
        base.AddAbilityInfo(item.get());
        // Of this sum only the attack and hit point percentages are used, after the loop.
        sum = sum + item->GetAbilityInfo() + item->GetSetItemAbilityInfo();
    }
    base.SetAbilityInfoPer(tamrelData::CommDefine::AbilityType::AT_AtkPer, sum.AtkPer());
    base.SetAbilityInfoPer(tamrelData::CommDefine::AbilityType::AT_HpPer, sum.HpPer());

    const AbilityInfo* upgrade = player->GetUpgradeAbilityInfo();
    // The total is a separate value, so applying the percentages leaves the base record unscaled.
    // They are applied last, once the upgrades are in.
    AbilityInfo total = upgrade ? base + *upgrade : base;
    total.ApplyPerAbilityValue();
    // A corrupt figure beyond the 32-bit range is clamped: the conversion of such a float is undefined.
    const float atk = std::trunc(total.Atk());
    // The comparison is negated so that NaN, which fails every ordering test, also lands on the
    // minimum instead of reaching the cast.
    const int32_t attack = !(atk > -2147483648.0f) ? std::numeric_limits<int32_t>::min()
                           : atk >= 2147483648.0f  ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(atk);
    return {attack, total.Hp()};
}
