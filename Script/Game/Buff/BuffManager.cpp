/*
 * Keeps the buffs of one unit moving between a running list and a stock of ended objects. Adding
 * takes an object from the unit's stock, else from the spares shared by all managers, else makes
 * one, lists it and then calls its Init. Each update ticks the running buffs and moves those that
 * went inactive to the stock. Ticks and death blasts can reach back into these lists, so the loops
 * that run them go by index and keep the list free of emptied slots meanwhile.
 */
#include "Script/Game/Buff/BuffManager.h"

#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataBuff.h"
#include "Script/Game/Buff/Buff.h"
#include "platform/Engine.h"

using tamrelData::CommDefine::BuffType;

namespace {

const qlData::rtDataBuff* FindBuffRow(int32_t index) {
    const tamrelData::rtDataMethod* store = QLDataManager::GetMethod();
    // A missing store, a missing row and a row of another type all end as null, which OnAddBuff
    // and OnUpgradeBuff take as nothing to do.
    return store ? dynamic_cast<const qlData::rtDataBuff*>(store->GetData(tamrelData::rtDataEnum::TABLE::Buff, index))
                 : nullptr;
}

std::unique_ptr<Buff> MakeBuff(BuffType type, BuffManager* manager) {
    switch (type) {
        case BuffType::BT_Ability: return std::make_unique<BuffAbility>(manager);
        case BuffType::BT_PeriodicDamage: return std::make_unique<BuffPeriodicDamage>(manager);
        case BuffType::BT_Rage: return std::make_unique<BuffRage>(manager);
        case BuffType::BT_Stun: return std::make_unique<BuffStun>(manager);
        case BuffType::BT_Heal: return std::make_unique<BuffHeal>(manager);
        case BuffType::BT_Explosion: return std::make_unique<BuffExplosion>(manager);
        case BuffType::BT_ReduceDmgDown: return std::make_unique<BuffReduceDmgDown>(manager);
        case BuffType::BT_SkillAbility: return std::make_unique<BuffSkillAbility>(manager);
        default: return nullptr;
    }
}

// Never freed: spares may outlive every engine of the process.
std::vector<std::unique_ptr<Buff>>& Spares() {
    static auto* spares = new std::vector<std::unique_ptr<Buff>>();
    return *spares;
}

std::unique_ptr<Buff> TakeSpare(BuffType type, BuffManager* manager) {
    auto& spares = Spares();
    // Searching from the back finds the spare added last, so the erase has few elements to shift.
    for (size_t i = spares.size(); i-- > 0;) {
        if (spares[i]->GetBuffType() != type) continue;
        std::unique_ptr<Buff> buff = std::move(spares[i]);
        spares.erase(spares.begin() + static_cast<std::ptrdiff_t>(i));
        // Spares are made with a null manager and get their real one here.
        buff->SetManager(manager);
        return buff;
    }
    return nullptr;
}

// Room for a unit's first few buffs, made with the unit.
constexpr size_t kReservedBuffs = 4;

}  // namespace

BuffManager::BuffManager() {
    m_listBuff.reserve(kReservedBuffs);
    m_listInactiveBuff.reserve(kReservedBuffs);
}

void BuffManager::ReserveSpares(BuffType type, size_t count) {
    auto& spares = Spares();
    // Tops the spares up to the count and does not add the count on top: with 3 present and 5
    // asked for, 2 are made; with 5 present and 3 asked for, none.
    for (size_t have = SpareCount(type); have < count; ++have) {
        std::unique_ptr<Buff> buff = MakeBuff(type, nullptr);
        // A type without a class would give null each time, so the loop stops at the first.
        if (!buff) return;
        spares.push_back(std::move(buff));
    }
}

size_t BuffManager::SpareCount(BuffType type) {
    size_t count = 0;
    for (const auto& buff : Spares()) count += buff->GetBuffType() == type;
    return count;
}
BuffManager::~BuffManager() = default;

void BuffManager::Init(Unit* owner) {
    m_UnitOwner = owner;
    OnDelBuffAll();
}

void BuffManager::OnUpdate() { OnUpdate(eng::Time().deltaTime); }

void BuffManager::OnUpdate(float deltaTime) {
    // Going backwards, moving buff i out shifts just those already visited, and a buff appended
    // during the pass waits for the next update.
    for (size_t i = m_listBuff.size(); i-- > 0;) {
        // A buff's update may kill the unit, whose death empties the list. With three buffs and a
        // death at i = 2, the passes for 1 and 0 end here.
        if (i >= m_listBuff.size()) continue;
        m_listBuff[i]->OnUpdate(deltaTime);
        if (i >= m_listBuff.size() || m_listBuff[i]->IsActive()) continue;
        // OnEnd comes first, because after MoveToStock the index names another buff or none.
        m_listBuff[i]->OnEnd();
        MoveToStock(i);
    }
}

void BuffManager::OnUpdateBuffAbilityInfo(AbilityInfo& info) {
    for (const auto& buff : m_listBuff) buff->UpdateBuffAbilityInfo(info);
}

void BuffManager::UpdateBuffSkillAbilityInfo(Skill* skill, AbilityInfo& info) {
    for (const auto& buff : m_listBuff) buff->UpdateBuffSkillAbilityInfo(skill, info);
}

Buff* BuffManager::OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue* itemValue) {
    return OnAddBuff(FindBuffRow(buffIndex), attacker, itemValue);
}

Buff* BuffManager::OnAddBuff(const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) {
    if (!row) return nullptr;
    // The running buff keeps its first attacker and item value; those passed with the repeat are
    // not used.
    if (Buff* running = GetActiveBuff(row->Index)) {
        running->ResetBuffTime();
        return running;
    }
    Buff* buff = CreateBuff(row->m_eBuffType);
    // CreateBuff has already listed the buff, so a stat sum built from inside Init includes it.
    // The returned pointer stays the manager's: once the buff ends, the same object may serve
    // another row.
    if (buff) buff->Init(m_UnitOwner, row, attacker, itemValue);
    return buff;
}

void BuffManager::OnUpgradeBuff(int32_t buffIndex, int32_t upgradeIndex) {
    Buff* buff = GetActiveBuff(buffIndex);
    const qlData::rtDataBuff* row = FindBuffRow(upgradeIndex);
    // Nothing changes unless the buff is running and the new row exists. Afterwards the buff is
    // found under the new row's index, no longer under the old one.
    if (buff && row) buff->OnUpgrade(row);
}

void BuffManager::OnDelBuff(int32_t buffIndex) {
    for (size_t i = 0; i < m_listBuff.size(); ++i) {
        if (m_listBuff[i]->GetBuffIndex() != buffIndex) continue;
        m_listBuff[i]->OnUnitVanish();
        // The erase shifts the later buffs down, so the search stops at the first match.
        MoveToStock(i);
        return;
    }
}

void BuffManager::OnDelBuffAll() {
    for (auto& buff : m_listBuff) {
        buff->OnUnitVanish();
        // The move leaves null slots behind, and the clear after the loop removes them before
        // anything can walk the list.
        m_listInactiveBuff.push_back(std::move(buff));
    }
    m_listBuff.clear();
}

void BuffManager::OnUnitDead() {
    // A death blast may kill an ally whose own buffs run in turn; this list stays ours.
    for (size_t i = 0; i < m_listBuff.size(); ++i) m_listBuff[i]->OnUnitDead();
    // Moved out in a second loop, so that code reached from a death blast finds no null slot in
    // the running list.
    for (auto& buff : m_listBuff) m_listInactiveBuff.push_back(std::move(buff));
    m_listBuff.clear();
}

void BuffManager::OnGameZoneStart() {
    for (const auto& buff : m_listBuff) buff->OnGameZoneStart();
}

void BuffManager::OnGameZoneDone() {
    // Stops the countdowns without ending the buffs: the time left is kept and runs on after the
    // next zone start.
    for (const auto& buff : m_listBuff) buff->OnGameZoneDone();
}

bool BuffManager::IsHoldConditionBuff() const {
    for (const auto& buff : m_listBuff)
        if (buff->IsHoldCondition()) return true;
    return false;
}

Buff* BuffManager::CreateBuff(BuffType type) {
    // The order saves allocations: the unit's own stock first, then the shared spares, then a new
    // object. A reused object still holds its last row and timers until Init is called on it.
    std::unique_ptr<Buff> buff = GetInactiveBuff(type);
    if (!buff) buff = TakeSpare(type, this);
    if (!buff) buff = MakeBuff(type, this);
    if (!buff) return nullptr;
    m_listBuff.push_back(std::move(buff));
    return m_listBuff.back().get();
}

std::unique_ptr<Buff> BuffManager::GetInactiveBuff(BuffType type) {
    for (size_t i = 0; i < m_listInactiveBuff.size(); ++i) {
        if (m_listInactiveBuff[i]->GetBuffType() != type) continue;
        std::unique_ptr<Buff> buff = std::move(m_listInactiveBuff[i]);
        m_listInactiveBuff.erase(m_listInactiveBuff.begin() + static_cast<std::ptrdiff_t>(i));
        return buff;
    }
    return nullptr;
}

Buff* BuffManager::GetActiveBuff(int32_t buffIndex) const {
    for (const auto& buff : m_listBuff)
        if (buff->GetBuffIndex() == buffIndex) return buff.get();
    return nullptr;
}

void BuffManager::MoveToStock(size_t index) {
    m_listInactiveBuff.push_back(std::move(m_listBuff[index]));
    // Erasing, not swapping with the last element, keeps the running buffs in the order they were
    // added.
    m_listBuff.erase(m_listBuff.begin() + static_cast<std::ptrdiff_t>(index));
}
