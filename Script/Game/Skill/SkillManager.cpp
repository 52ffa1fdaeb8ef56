/*
 * Makes skills from data rows through a table of factories keyed by skill type, keeps them in the
 * order they were added, and passes the owner's updates, hits, level-ups, zone changes and death
 * on to them. Init has to come before the first skill, because the factories hand on its owner and
 * bullet controller. The shield and the ultimate are also kept as plain pointers for the
 * bullet-blocking test. TakeReach stores a snapshot of what they can block, and NoteBlockChange is
 * called where those pointers may have changed.
 */
#include "Script/Game/Skill/SkillManager.h"

#include <map>
#include <optional>

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillBuff.h"
#include "Script/Game/Skill/SkillDrone.h"
#include "Script/Game/Skill/SkillEffectFigures.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/Skill/SkillModifiers.h"
#include "Script/Game/Skill/SkillProtection.h"
#include "Script/Game/Skill/SkillUltimate.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Info/SkillItemValue.h"
#include "platform/Engine.h"

using tamrelData::CommDefine::SkillType;

namespace {

// The plain case: the manager is taken only to fit the factory signature.
template <class T>
std::shared_ptr<Skill> Make(SkillManager&, Unit* owner, const qlData::rtDataSkill* row) {
    return std::make_shared<T>(owner, row);
}

// Made with the owner's bullet controller too.
template <class T>
std::shared_ptr<Skill> MakeFiring(SkillManager& manager, Unit* owner, const qlData::rtDataSkill* row) {
    return std::make_shared<T>(owner, row, manager.GetBulletController());
}

template <class T, SkillFlagType Flag>
std::shared_ptr<Skill> MakeFlag(SkillManager& manager, Unit* owner, const qlData::rtDataSkill* row) {
    // Raises the flag that IsSkillFlag reads, so the flag can be asked without searching the list.
    manager.SetFlag(Flag);
    return std::make_shared<T>(owner, row);
}

// ---- ultimate and protection kinds ----------------------------------------------------

std::shared_ptr<Skill> MakeUltimateLaser(SkillManager& manager, Unit* owner, const qlData::rtDataSkill* row) {
    auto skill = std::make_shared<SkillUltimateLaser>(owner, row, manager.GetBulletController());
    // The list owns the skill; this pointer is valid only while the list holds it.
    manager.m_SkillUltimate = skill.get();
    return skill;
}

// The administrator kinds exist only where the settings allow them: a
// shipped row must not make a player unhittable or change the game speed.
bool AdminSkillsAllowed() {
    // Without a running engine or without the setting the answer is no.
    eng::Engine* engine = eng::Engine::Current();
    return engine && engine->settings().GetBool("/battle/allowAdminSkills", false);
}

template <class T>
std::shared_ptr<Skill> MakeAdmin(SkillManager&, Unit* owner, const qlData::rtDataSkill* row) {
    // A null from a factory makes AddSkill add nothing and answer null.
    if (!AdminSkillsAllowed()) return nullptr;
    return std::make_shared<T>(owner, row);
}

std::shared_ptr<Skill> MakeAdminMujuk(SkillManager& manager, Unit* owner, const qlData::rtDataSkill* row) {
    // Checked before MakeFlag, since that raises the flag as a side effect and a refused row must
    // leave none behind.
    if (!AdminSkillsAllowed()) return nullptr;
    return MakeFlag<SkillMujuk, SkillFlagType::SFT_Admin_Mujuk>(manager, owner, row);
}

// ---- end of the ultimate and protection kinds --------------------------------------------

std::map<SkillType, SkillManager::Factory>& Factories() {
    // The drone and ultimate kinds register their own.
    static std::map<SkillType, SkillManager::Factory> table = {
        {SkillType::ST_UseBuff, &Make<SkillBuff>},
        {SkillType::ST_SpeedBoost, &MakeFiring<SkillSpeedBoost>},
        {SkillType::ST_Concentration, &Make<SkillConcentration>},
        {SkillType::ST_Ricochet, &Make<SkillRicochet>},
        {SkillType::ST_HomingMissile, &MakeFiring<SkillHomingMissile>},
        {SkillType::ST_SpecialBullet, &MakeFiring<SkillSpecialBullet>},
        {SkillType::ST_ArmorPiercing, &Make<SkillArmorPiercing>},
        {SkillType::ST_DeathShot, &Make<SkillDeathShot>},
        {SkillType::ST_MonsterTypeAttack, &Make<SkillMonsterTypeAttack>},
        {SkillType::ST_MonsterTypeDamage, &Make<SkillMonsterTypeDamage>},
        {SkillType::ST_SkillExpFuelDrop, &Make<SkillExpFuelDrop>},
        {SkillType::ST_Splinter, &Make<SkillSplinter>},
        {SkillType::ST_Rebirth, &Make<SkillRebirth>},
        {SkillType::ST_SkillShuffleFree, &Make<SkillShuffleFree>},
        {SkillType::ST_StartSkillOpen, &Make<SkillStartSkillOpen>},
        {SkillType::ST_StageGoldGain, &Make<SkillStageGoldGain>},
        {SkillType::ST_FirstAid, &Make<SkillFirstAid>},
        {SkillType::ST_BossKillSkillExpGain, &Make<SkillBossKillSkillExpGain>},
        {SkillType::ST_ZoneAllKillSkillExpGain, &Make<SkillZoneAllKillSkillExpGain>},
        {SkillType::ST_UseHPHealSkillPlusValue, &Make<SkillUseHPHealSkillPlusValue>},
        {SkillType::ST_ChampionLeagueFirstAddSkill, &Make<SkillChampionLeagueFirstAddSkill>},
        {SkillType::ST_UltimateLock, &MakeFlag<SkillUltimateLock, SkillFlagType::SFT_UltimateLock>},
        // The ultimate and protection kinds.
        {SkillType::ST_UltimateLaser, &MakeUltimateLaser},
        {SkillType::ST_InvincibilityDeath, &Make<SkillInvincibilityDeath>},
        {SkillType::ST_Mujuk, &MakeAdminMujuk},
        {SkillType::ST_SpeedHack, &MakeAdmin<SkillSpeedHack>},
    };
    // The table is built on the first call, so it can be used whichever file asks first.
    return table;
}

}  // namespace

void SkillRebirth::OnStart() {
    Skill::OnStart();
    // Counted afresh on each start, so starting twice does not add up.
    m_nUsableRebirth = 0;
    const int32_t state = s_GetRebirthState ? s_GetRebirthState() : 0;
    // Each of the two bits that is still clear gives one rebirth: state 0 gives 2, state 2 or 8
    // gives 1, state 10 gives 0. Without a state callback the state reads as 0 and both count.
    if ((state & (1 << 1)) == 0) ++m_nUsableRebirth;
    if ((state & (1 << 3)) == 0) ++m_nUsableRebirth;
}

void SkillShuffleFree::OnStart() {
    Skill::OnStart();
    // Read once at the start, so the item value must be set before OnStart, as AddSkill does.
    m_nUsableShuffleFree = m_ItemValue ? m_ItemValue->m_nValue1 : 0;
}

SkillManager::SkillManager() = default;
// A reach kept elsewhere may point at this manager's ultimate.
SkillManager::~SkillManager() { NoteBlockChange(); }

void SkillManager::RegisterFactory(SkillType type, Factory factory) {
    // An empty factory removes the kind, and CreateSkill then answers null for it. A second
    // registration replaces the first.
    if (factory)
        Factories()[type] = factory;
    else
        Factories().erase(type);
}

void SkillManager::Init(Unit* owner, BulletController* bulletController) {
    m_UnitOwner = owner;
    m_BulletController = bulletController;
}

std::shared_ptr<Skill> SkillManager::CreateSkill(const qlData::rtDataSkill* row) {
    // The companion kinds live in their own files and join the table once, before the first skill is made.
    static const bool s_bCompanionKinds = [] {
        // Entries for these kinds registered before the first skill is made are overwritten here.
        RegisterDroneSkillFactories();
        return true;
    }();
    (void)s_bCompanionKinds;
    if (!row) return nullptr;
    // The hunter and firebug drones have classes but no skill is made for them.
    if (row->m_eSkillType == SkillType::ST_HunterDrone || row->m_eSkillType == SkillType::ST_FirebugDrone)
        return nullptr;
    auto found = Factories().find(row->m_eSkillType);
    // A type without an entry gives null rather than an error, and callers must expect it.
    return found == Factories().end() ? nullptr : found->second(*this, m_UnitOwner, row);
}

Skill* SkillManager::AddSkill(const qlData::rtDataSkill* row, const SkillItemValue* itemValue) {
    std::shared_ptr<Skill> skill = CreateSkill(row);
    if (!skill) return nullptr;
    // Comes before OnStart because some kinds, such as the free shuffles, read the item value
    // there.
    skill->SetSkillItemValue(itemValue);
    // The skill is not yet in the list while it starts, so a lookup made from its own start does
    // not find it.
    skill->OnStart();
    m_listSkill.push_back(skill);
    // The factory may have named it the shield or the ultimate.
    NoteBlockChange();
    return skill.get();
}

void SkillManager::OnUpdate() {
    // A holding buff on the owner stops the updates of all skills, so their cool-downs stand still
    // as well.
    if (m_UnitOwner && m_UnitOwner->IsHoldConditionBuff()) return;
    // The count is fixed up front, so a skill added during the pass waits for the next frame. The
    // second bound covers a list that shrinks meanwhile, as when a monster dies and its skills are
    // cleared. An index is used because adding to the vector can invalidate iterators.
    const size_t count = m_listSkill.size();
    for (size_t i = 0; i < count && i < m_listSkill.size(); ++i) m_listSkill[i]->OnUpdate();
}

bool SkillManager::OnColSkillTest(const std::vector<iColliderObject*>& colliders, float value,
                                  eng::Vector3& hitPosition) {
    bool hit = false;
    if (m_SkillGuardianDrone) hit = m_SkillGuardianDrone->OnColSkillTest(colliders, value, hitPosition);
    // The call stands left of the "or" so that the ultimate is tested even when the shield has
    // already hit. Both are given the same hitPosition.
    if (m_SkillUltimate) hit = m_SkillUltimate->OnColSkillTest(colliders, value, hitPosition) || hit;
    return hit;
}

bool SkillBlockReach::UltimateSurelyMisses(std::span<const stColBound> bullet) const {
    // False means only that a miss is not proven, and the full test is then needed. A bullet with
    // no bound or with several gets this answer too.
    return ultimate && bullet.size() == 1 && ultimate->SurelyMissesBound(bullet[0]);
}

void SkillManager::TakeReach() {
    // With no shield these values remain: not open and no shape, so nothing to block from that
    // side.
    m_reach.open = false;
    m_reach.shape = nullptr;
    if (m_SkillGuardianDrone) {
        auto* guardian = dynamic_cast<SkillGuardianDrone*>(m_SkillGuardianDrone);
        // Open means the shield's reach cannot be told and its test has to be asked: either the
        // cast fails or the drone itself cannot say.
        m_reach.open = !guardian || !guardian->TakeShieldReach(m_reach.shape, m_reach.bound);
    }
    // Taken after the shield's bounds, which may mark its shape as counted.
    m_reach.ultimateRunning = m_SkillUltimate ? m_SkillUltimate->ActiveFlag() : &SkillBlockReach::kNoUltimate;
    m_reach.ultimate = m_SkillUltimate;
    m_reach.taken = true;
    // The two change counts are stored with the snapshot, so comparing them later shows whether it
    // is out of date.
    m_reach.shapeChanges = iCollider::TrackedChanges();
    m_reach.blockChanges = SkillBlockReach::Changes();
}

void SkillManager::OnApplySkillToBullet(BulletHitInfo& hit) {
    // A record that names no unit is no hit: the hooks would change a value nothing takes.
    if (!hit.m_unitHit) return;
    // The first skill that answers true ends the pass, so the order of adding matters: later
    // skills do not see that hit.
    for (const auto& skill : m_listSkill)
        if (skill->OnApplySkillToBullet(hit)) return;
}

float SkillManager::OnApplySkillToDamage(MonsterType attacker, float value) {
    // Each skill gets the result of the one before it, so reductions build on each other: halving
    // 100 twice gives 25.
    for (const auto& skill : m_listSkill) value = skill->OnApplySkillToDamage(attacker, value);
    return value;
}

Skill* SkillManager::OnLevelUpSkill(const qlData::rtDataSkillPlayer* row) {
    if (!row) return nullptr;
    for (const auto& skill : m_listSkill) {
        // Levels of one skill share a group id, so a match means the owner has it and its row is
        // swapped instead of adding a second skill.
        if (skill->GetSkillGroupId() == row->m_nGroupId) {
            skill->OnLevelUpSkill(row);
            // The figures of a marker kind follow its new row.
            if (const std::optional<SkillItemValue> value = SkillEffectFigures::PickItemValue(row))
                skill->SetSkillItemValue(&*value);
            return skill.get();
        }
    }
    // A new kind whose figures live in its item value gets the row's own.
    const std::optional<SkillItemValue> value = SkillEffectFigures::PickItemValue(row);
    // The item value may be absent, and null is then passed on.
    Skill* added = AddSkill(row, value ? &*value : nullptr);
    // OnStart leaves many kinds active, while a skill gained by level-up should wait for the next
    // zone. For the death bomb this keeps the cool-down from running until OnGameZoneStart.
    if (added) added->OnGameZoneDone();
    return added;
}

void SkillManager::OnLevelUpSkillEffectStart() {
    for (const auto& skill : m_listSkill) skill->OnLevelUpSkillEffectStart();
}

void SkillManager::OnUnitDead() {
    for (const auto& skill : m_listSkill) skill->OnUnitDead();
    // Only a monster loses its skills on death. Other units keep theirs, so OnUnitRebirth can
    // still reach them.
    if (m_UnitOwner && m_UnitOwner->GetUnitType() == UnitType::UT_Monster) {
        m_listSkill.clear();
        NoteBlockChange();
        // The list was the owner of these two, so the pointers must go with it or the next bullet
        // test would use freed skills.
        m_SkillGuardianDrone = nullptr;
        m_SkillUltimate = nullptr;
    }
}

void SkillManager::OnUnitRebirth() {
    for (const auto& skill : m_listSkill) skill->OnUnitRebirth();
}

void SkillManager::SetUnitOwnerWarp(const eng::Vector3& position, const eng::Vector3& direction) {
    for (const auto& skill : m_listSkill) skill->SetUnitOwnerWarp(position, direction);
}

void SkillManager::OnPause(bool pause) {
    for (const auto& skill : m_listSkill) skill->OnPause(pause);
}

void SkillManager::OnGameZoneStart() {
    for (const auto& skill : m_listSkill) skill->OnGameZoneStart();
}

void SkillManager::OnGameZoneDone() {
    for (const auto& skill : m_listSkill) skill->OnGameZoneDone();
}

Skill* SkillManager::GetSkill(SkillType type) const {
    // With several skills of one type the earliest added is found.
    for (const auto& skill : m_listSkill)
        if (skill->GetSkillType() == type) return skill.get();
    return nullptr;
}

Skill* SkillManager::GetSkillByIndex(int32_t rowIndex) const {
    // Compares the index the skill reports now, so look it up by its current row.
    for (const auto& skill : m_listSkill)
        if (skill->GetSkillIndex() == rowIndex) return skill.get();
    return nullptr;
}

bool SkillManager::IsSkillFlag(SkillType type) const {
    // Only these two kinds have a bit; for another type the answer is false even when the owner
    // has such a skill, and GetSkill is the call to use.
    if (type == SkillType::ST_UltimateLock)
        return (m_nSkillFlag & (1 << static_cast<int32_t>(SkillFlagType::SFT_UltimateLock))) != 0;
    if (type == SkillType::ST_Mujuk)
        return (m_nSkillFlag & (1 << static_cast<int32_t>(SkillFlagType::SFT_Admin_Mujuk))) != 0;
    return false;
}
