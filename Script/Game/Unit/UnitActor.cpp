/*
 * Runs a fighting unit by handing each event to the parts it owns and keeping them in step.
 * CreateInfo makes the parts, InitInfo ties them together again for each use, and OnUpdate then
 * drives them. A hit goes through OnHit, which takes HP through the stats and, at the last point
 * of HP, moves the state machine to death; OnDead does the closing work on buffs, skills, effect
 * and sound. Position and direction are kept both in the base and in the movement part, so code
 * that places the unit has to write both. The UnitHitTarget functions at the end answer null or
 * false for units that are not actors.
 */
#include "Script/Game/Unit/UnitActor.h"

#include <cmath>

#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIUnit.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Move/MoveUnit.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Unit/IUnitHud.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/PoolManagers.h"
#include "framework/ui/AudioManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"

// The skill manager exists from construction, unlike the parts CreateInfo makes, so the skill
// getters work before the unit wakes.
UnitActor::UnitActor() : m_SkillManager(std::make_unique<SkillManager>()) {}
// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
UnitActor::~UnitActor() = default;

Skill* UnitActor::GetSkill(SkillType type) const { return m_SkillManager->GetSkill(type); }
bool UnitActor::IsSkillFlag(SkillType type) const { return m_SkillManager->IsSkillFlag(type); }
const std::vector<std::shared_ptr<Skill>>& UnitActor::GetSkillList() const { return m_SkillManager->GetSkillList(); }

// Each part is made only if still missing, so a derived kind can put in its own subclass first and
// then call this. A second call changes nothing.
void UnitActor::CreateInfo() {
    if (!m_UnitInfo) m_UnitInfo = std::make_unique<UnitInfo>(this);
    if (!m_MoveUnit) m_MoveUnit = std::make_unique<MoveUnit>();
    if (!m_BulletController) m_BulletController = std::make_unique<BulletController>();
    if (!m_AIUnit) m_AIUnit = std::make_unique<AIUnit>();
}

// Needs CreateInfo to have run, since the parts are used unchecked. Without a camera the movement
// gets a null rectangle.
void UnitActor::InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode) {
    m_eGameModeType = mode;
    m_MoveUnit->Init(this, camera ? &camera->GetCameraRectPoint() : nullptr);
    m_BulletController->Init(this, m_SkillManager.get());
    m_AIUnit->Init(&m_FSMUnitManager);
    m_FSMUnitManager.Init(this, m_MoveUnit.get());
    m_BuffManager.Init(this);
    m_UnitInfo->InitInfo(row);
    m_SkillManager->Init(this, m_BulletController.get());
    // Comes after the parts are wired: the base set-up calls the virtual InitState, which here
    // already drives the state machine.
    Unit::InitInfo(camera, mode);
    // The base set-up placed the unit; the movement starts from there, not from the last use's spot.
    m_MoveUnit->SetMoveForce(GetPosition());
    m_MoveUnit->m_vMoveDirection = GetDirection();
}

void UnitActor::InitState() {
    Unit::InitState();
    m_FSMUnitManager.OnWait();
}

void UnitActor::OnUpdate() {
    m_UnitInfo->OnUpdate();
    m_MoveUnit->OnUpdate();
    m_FSMUnitManager.OnUpdate();
    m_AIUnit->OnUpdate();
    // Without a buff the buffs' step has nothing to walk (most monsters hold none).
    if (!m_BuffManager.GetBuffList().empty()) m_BuffManager.OnUpdate();
}

void UnitActor::OnUpdateAbilityInfo() { m_UnitInfo->OnUpdateAbility(); }
void UnitActor::OnUpdateBuffAbilityInfo(AbilityInfo& info) { m_BuffManager.OnUpdateBuffAbilityInfo(info); }
bool UnitActor::AddsBuffAbility() const { return !m_BuffManager.GetBuffList().empty(); }

// A dead unit ignores healing; OnRebirth is the way back, and it clears the flag and adds the HP
// itself.
void UnitActor::OnHeal(float value) {
    if (!m_bDead) m_UnitInfo->AddHp(value);
}

void UnitActor::OnRebirth(float heal) {
    m_bDead = false;
    m_UnitInfo->AddHp(heal);
}

void UnitActor::OnRebirthEffect() { m_SkillManager->OnUnitRebirth(); }

bool UnitActor::OnHit(UnitType, MonsterType, float value, bool critical, bool armorPiercing, bool showHud) {
    if (!IsHitable()) return false;
    const AbilityInfo& ability = m_UnitInfo->GetAbilityInfo();
    // The chance is counted in 100000ths: an EvadePer of 25000 dodges about one hit in four, and 0
    // never dodges. An evaded hit returns before EventHit, so listeners hear nothing of it.
    if (eng::Random().Range(0, 100000) < ability.EvadePer()) {
        if (IUnitHud* hud = IUnitHud::Get()) hud->OnShowMiss(*this);
        return false;
    }
    // The share is added, so one that lowers damage has to come out negative: a hit of 200 with a
    // share of -50 goes on as 150.
    value = static_cast<float>(static_cast<double>(value) + AbilityInfo::CalAbilityPer(value, ability.ReduceDmgPer()));
    // Tested with the reduced value, before HP is touched; a swallowed hit counts as not applied.
    if (CheckSkillInvincibility(value)) return false;
    m_UnitInfo->AddHp(-static_cast<double>(value));
    // Reports the damage after reduction, not cut to the HP that was left, and does so before the
    // death check.
    if (EventHit) EventHit(this, value);
    ShowDamage(static_cast<int>(std::trunc(value)), critical, armorPiercing, showHud);
    // Less than one whole point counts as dead: 100 HP less a hit of 99.5 leaves 0.5, and the unit
    // dies rather than living on with a fraction.
    if (m_UnitInfo->GetHp() < 1) {
        m_FSMUnitManager.OnDead();
        m_BulletController->OnUnitDead();
    } else {
        ShowHitEffect();
        ShowHPGauge();
    }
    // The killing blow also counts as applied.
    return true;
}

void UnitActor::OnDead() {
    // The base goes first, so the dead flag is set and EventDead listeners have run before buffs
    // and skills are told.
    Unit::OnDead();
    m_BuffManager.OnUnitDead();
    m_SkillManager->OnUnitDead();
    const std::string& effect = m_UnitInfo->GetExplotionEffect();
    if (!effect.empty()) EffectPoolManager::AddEffectParticle(effect, GetPosition(), eng::Vector3::forward(), "");
    // Asked for once and kept, so the name tested for being empty is the one played.
    const std::string& sound = m_UnitInfo->GetRandomExplotionSound();
    if (!sound.empty())
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot(sound);
}

void UnitActor::OnPause(bool pause) {
    Unit::OnPause(pause);
    // Passes on the stored flag, not the argument, because the base may refuse the change. Pausing
    // a unit that is not ready leaves the flag false, and the skills are told false too.
    m_SkillManager->OnPause(m_bPause);
}

void UnitActor::OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue* itemValue) {
    m_BuffManager.OnAddBuff(buffIndex, attacker, itemValue);
}
void UnitActor::OnUpgradeBuff(int32_t buffIndex, int32_t upgradeIndex) {
    m_BuffManager.OnUpgradeBuff(buffIndex, upgradeIndex);
}
void UnitActor::OnDelBuff(int32_t buffIndex) { m_BuffManager.OnDelBuff(buffIndex); }
void UnitActor::UpdateBuffSkillAbilityInfo(Skill* skill, AbilityInfo& info) {
    m_BuffManager.UpdateBuffSkillAbilityInfo(skill, info);
}

void UnitActor::OnGameZoneStart() {
    m_SkillManager->OnGameZoneStart();
    m_BuffManager.OnGameZoneStart();
}

void UnitActor::OnGameZoneDone() {
    m_SkillManager->OnGameZoneDone();
    m_BuffManager.OnGameZoneDone();
}

void UnitActor::SetWarp(const eng::Vector3& position, const eng::Vector3& direction) {
    SetPosition(position);
    SetDirection(direction);
    // The movement keeps its own spot and direction; left at the old ones, it would carry on from
    // where the unit stood before the warp.
    m_MoveUnit->SetMoveForce(position);
    m_MoveUnit->m_vMoveDirection = direction;
}

// Leaves both the facing and the movement's direction as they were.
void UnitActor::SetWarp(const eng::Vector3& position) {
    SetPosition(position);
    m_MoveUnit->SetMoveForce(position);
}

void UnitActor::SetUltimate(float value) { m_UnitInfo->SetUltimate(value); }

double UnitActor::GetHp() const { return m_UnitInfo->GetHp(); }
double UnitActor::GetMaxHp() const { return m_UnitInfo->GetMaxHp(); }
double UnitActor::GetHpRate() const {
    const double max = GetMaxHp();
    // A maximum of 0 gives a rate of 0 instead of a division by zero; 30 of 120 HP gives 0.25.
    return max > 0 ? GetHp() / max : 0.0;
}
float UnitActor::GetAtkSpeed() const { return m_UnitInfo->GetAtkSpeed(); }
float UnitActor::GetUltimateTime() const { return m_UnitInfo->GetUltimateTime(); }
float UnitActor::GetBaseAttackHitValue() { return m_UnitInfo->GetBaseAttackHitValue(); }
std::pair<float, bool> UnitActor::GetAttackHitValue() { return m_UnitInfo->GetAttackHitValue(); }

const AbilityInfo& UnitActor::GetAbilityInfo() const { return m_UnitInfo->GetAbilityInfo(); }
const AbilityInfo& UnitActor::GetTotalAbilityInfo() const { return m_UnitInfo->GetTotalAbilityInfo(); }
const AbilityInfo& UnitActor::GetBaseAbilityInfo() const { return m_UnitInfo->GetBaseAbilityInfo(); }

Skill* UnitActor::OnAddSkill(int32_t skillIndex) {
    const tamrelData::rtDataMethod* store = QLDataManager::GetMethod();
    const auto* row =
        store
            ? dynamic_cast<const qlData::rtDataSkill*>(store->GetData(tamrelData::rtDataEnum::GROUP::Skill, skillIndex))
            : nullptr;
    return row ? OnAddSkill(row) : nullptr;
}

Skill* UnitActor::OnAddSkill(const qlData::rtDataSkill* row) { return m_SkillManager->AddSkill(row, nullptr); }

Skill* UnitActor::OnAddSkill(const SkillItemValue& itemValue) {
    return m_SkillManager->AddSkill(itemValue.m_dataSkill, &itemValue);
}

// ---- the hit seam's reads of a fighting unit ------------------------------------------------
const AbilityInfo* UnitHitTarget::Ability(const Unit* unit) {
    const auto* actor = unit ? unit->AsActor() : nullptr;
    // Also checks for the stats object, which a unit has only after CreateInfo; GetAbilityInfo
    // would dereference a null pointer without it.
    return actor && actor->GetUnitInfo() ? &actor->GetAbilityInfo() : nullptr;
}

const AbilityInfo* UnitHitTarget::TotalAbility(const Unit* unit) {
    const auto* actor = unit ? unit->AsActor() : nullptr;
    // Only the kind of unit is checked here and in BaseAbility, so the actor's stats must already
    // have been made.
    return actor ? &actor->GetTotalAbilityInfo() : nullptr;
}

const AbilityInfo* UnitHitTarget::BaseAbility(const Unit* unit) {
    const auto* actor = unit ? unit->AsActor() : nullptr;
    return actor ? &actor->GetBaseAbilityInfo() : nullptr;
}

BuffManager* UnitHitTarget::Buffs(Unit* unit) {
    auto* actor = unit ? unit->AsActor() : nullptr;
    return actor ? &actor->GetBuffManager() : nullptr;
}

bool UnitHitTarget::IsPlaying(const Unit* unit) {
    const auto* actor = unit ? unit->AsActor() : nullptr;
    return actor && actor->GetFSMUnitManager().GetActiveUnitState() == UnitFSMType::UFSM_Play;
}
