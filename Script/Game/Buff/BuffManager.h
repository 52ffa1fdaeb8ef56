#pragma once
// The active buffs of one unit actor. The unit actor wires it and calls
// these operations; the buffs themselves (timers, stat effects, holds) come
// with the buff runtime, which fills this class in.

#include <cstdint>

class AbilityInfo;
class Buff;
class Skill;
class Unit;
struct SkillItemValue;
namespace qlData {
class rtDataBuff;
}

class BuffManager {
public:
    void Init(Unit* owner) { m_UnitOwner = owner; }
    void OnUpdate() {}
    // Adds the active buffs' stat effects into the sum being built.
    void OnUpdateBuffAbilityInfo(AbilityInfo& info) {}
    void OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue* itemValue) {}
    Buff* OnAddBuff(const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) { return nullptr; }
    void OnUpgradeBuff(int32_t buffIndex, int32_t upgradeIndex) {}
    void OnDelBuff(int32_t buffIndex) {}
    void UpdateBuffSkillAbilityInfo(Skill* skill, AbilityInfo& info) {}
    void OnGameZoneStart() {}
    void OnGameZoneDone() {}
    void OnUnitDead() {}
    // A buff (a stun) holds the unit still.
    bool IsHoldConditionBuff() const { return m_bHold; }
    Unit* GetUnitOwner() const { return m_UnitOwner; }

protected:
    Unit* m_UnitOwner = nullptr;
    bool m_bHold = false;
};
