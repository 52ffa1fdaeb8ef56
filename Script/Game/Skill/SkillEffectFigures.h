#pragma once
// The figures of the skills that only mark the player, read by type where
// they act: the battle root and the game flow ask here instead of reading
// item values themselves. Each answers 0 when the player lacks the skill or
// its item value. Rates are in units of 1/100000 unless said otherwise.

#include <cstdint>
#include <optional>

#include "Script/Info/SkillItemValue.h"

namespace qlData {
class rtDataSkill;
}
class Unit;

namespace SkillEffectFigures {

// The item value a picked row brings for the kinds whose figures live in
// their item values (free shuffles, gold, experience, healing); none for
// every other kind, whose rows carry their own figures.
std::optional<SkillItemValue> PickItemValue(const qlData::rtDataSkill* row);

// The extra result gold: int(value 1 x 0.00001 x gold).
int64_t StageGoldGain(const Unit* player, int64_t gold);
// The extra experience of a killed boss-type monster, from its raw experience.
int64_t BossKillExpGain(const Unit* player, int64_t bossExp);
// The extra experience of a zone done that does not end the run.
int64_t ZoneAllKillExpGain(const Unit* player, int64_t gainedExp);
// Percentage points the healing bonus adds to the bonus zone's HP share: int(value 1 x 0.001).
int32_t HealPlusPercent(const Unit* player);
// One first-aid heal: int((first aid's value 1 + the healing bonus's value 1) x 0.00001 x maximum HP).
int64_t FirstAidHeal(const Unit* player, double maxHp);
// How many first-aid heals follow this zone's level-ups.
int32_t FirstAidCount(const Unit* player);

}  // namespace SkillEffectFigures
