/*
 * Turns the values of marker skills into amounts of gold, experience and healing. PickItemValue
 * copies a row's figures into an item value, and the other functions find the player's skill by
 * type, read its item value and scale the given amount. Nothing is stored here, so each call
 * reflects the skill's present values.
 */
#include "Script/Game/Skill/SkillEffectFigures.h"

#include <cmath>

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/Unit/Unit.h"

namespace SkillEffectFigures {
namespace {

using SkillType = tamrelData::CommDefine::SkillType;
constexpr double kPerUnit = 0.00001;

// Folds no player, no skill and no item value into 0, so callers need no checks.
int32_t Value1(const Unit* player, SkillType type) {
    const Skill* skill = player ? player->GetSkill(type) : nullptr;
    const SkillItemValue* value = skill ? skill->GetSkillItemValue() : nullptr;
    return value ? value->m_nValue1 : 0;
}

int64_t Share(int32_t rate, double amount) {
    // Truncates toward zero: a rate of 15000 on 333 gives 49.95 and so 49.
    return static_cast<int64_t>(std::trunc(static_cast<double>(rate) * kPerUnit * amount));
}

}  // namespace

std::optional<SkillItemValue> PickItemValue(const qlData::rtDataSkill* row) {
    if (!row) return std::nullopt;
    switch (row->m_eSkillType) {
        case SkillType::ST_SkillShuffleFree:
        case SkillType::ST_StageGoldGain:
        case SkillType::ST_FirstAid:
        case SkillType::ST_BossKillSkillExpGain:
        case SkillType::ST_ZoneAllKillSkillExpGain:
        case SkillType::ST_UseHPHealSkillPlusValue:
            // The row pointer goes into the value too, so the row must outlive it.
            return SkillItemValue{row, row->m_nValue1, row->m_nValue2, static_cast<float>(row->m_dValue1),
                                  static_cast<float>(row->m_dValue2)};
        default: return std::nullopt;
    }
}

int64_t StageGoldGain(const Unit* player, int64_t gold) {
    return Share(Value1(player, SkillType::ST_StageGoldGain), static_cast<double>(gold));
}

int64_t BossKillExpGain(const Unit* player, int64_t bossExp) {
    return Share(Value1(player, SkillType::ST_BossKillSkillExpGain), static_cast<double>(bossExp));
}

int64_t ZoneAllKillExpGain(const Unit* player, int64_t gainedExp) {
    return Share(Value1(player, SkillType::ST_ZoneAllKillSkillExpGain), static_cast<double>(gainedExp));
}

int32_t HealPlusPercent(const Unit* player) {
    // A value of 25999 gives 25.
    return static_cast<int32_t>(std::trunc(Value1(player, SkillType::ST_UseHPHealSkillPlusValue) * 0.001));
}

int64_t FirstAidHeal(const Unit* player, double maxHp) {
    const Skill* firstAid = player ? player->GetSkill(SkillType::ST_FirstAid) : nullptr;
    // The healing bonus alone heals nothing; first aid must be present.
    if (!firstAid || !firstAid->GetSkillItemValue()) return 0;
    // The rates are added before the cut: 20000 and 5000 on 1010 HP give 252.5, so 252.
    return Share(Value1(player, SkillType::ST_FirstAid) + Value1(player, SkillType::ST_UseHPHealSkillPlusValue), maxHp);
}

int32_t FirstAidCount(const Unit* player) {
    const auto* firstAid =
        dynamic_cast<const SkillFirstAid*>(player ? player->GetSkill(SkillType::ST_FirstAid) : nullptr);
    // Needs the item value as well, matching FirstAidHeal.
    return firstAid && firstAid->GetSkillItemValue() ? firstAid->GetLevelUpCount() : 0;
}

}  // namespace SkillEffectFigures
