#pragma once
// The running buffs of one unit (unit actors and drones), in the order they
// were added, and a stock of ended buff objects for reuse. The unit ticks it,
// asks it for stat contributions, adds, upgrades and removes buffs through it
// and tells it of zone start, zone end and death.

#include <cstdint>
#include <memory>
#include <vector>

#include "Script/Data/CommDefine.h"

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
    using BuffType = tamrelData::CommDefine::BuffType;

    BuffManager();
    ~BuffManager();
    BuffManager(const BuffManager&) = delete;
    BuffManager& operator=(const BuffManager&) = delete;

    // Keeps the owner; every running buff vanishes.
    void Init(Unit* owner);
    void OnUpdate();
    void OnUpdate(float deltaTime);
    // Adds the running buffs' stat effects into the sum being built.
    void OnUpdateBuffAbilityInfo(AbilityInfo& info);
    void UpdateBuffSkillAbilityInfo(Skill* skill, AbilityInfo& info);
    // By row index of the buff table; nothing for an index without a row.
    Buff* OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue* itemValue);
    // A running buff of the same row only restarts its time; none for a type without a class.
    Buff* OnAddBuff(const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue);
    void OnUpgradeBuff(int32_t buffIndex, int32_t upgradeIndex);
    void OnDelBuff(int32_t buffIndex);
    void OnDelBuffAll();
    void OnGameZoneStart();
    void OnGameZoneDone();
    void OnUnitDead();
    // A stun still running holds the unit: its AI and skills pause.
    bool IsHoldConditionBuff() const;

    // A stock object of the type, else a new one; appended to the running list. None for a type without a class.
    Buff* CreateBuff(BuffType type);
    Buff* GetActiveBuff(int32_t buffIndex) const;
    Unit* GetUnitOwner() const { return m_UnitOwner; }
    const std::vector<std::unique_ptr<Buff>>& GetBuffList() const { return m_listBuff; }
    size_t GetInactiveCount() const { return m_listInactiveBuff.size(); }

    // Buffs made ahead, at a stage's load, for the units whose own stock has
    // none of the type yet: a unit's first buff of the type then allocates
    // nothing during the battle. Spares are handed out once; an ended buff
    // goes to its unit's own stock as before.
    static void ReserveSpares(BuffType type, size_t count);
    static size_t SpareCount(BuffType type);

private:
    // Takes the stock object of that type out of the stock; none when there is none.
    std::unique_ptr<Buff> GetInactiveBuff(BuffType type);
    void MoveToStock(size_t index);

    Unit* m_UnitOwner = nullptr;
    std::vector<std::unique_ptr<Buff>> m_listBuff;
    std::vector<std::unique_ptr<Buff>> m_listInactiveBuff;
};
