/*
 * Runs companion drones from the skill's side: a start takes a drone from the pool, sets it up for
 * its owner and keeps it in m_UnitDrone, and the skill's updates, pauses, warps and zone events
 * then pass through to it. The kinds with a cool-down work as a loop: OnDroneDone hides the drone
 * and refills m_fCoolTime, OnUpdate counts it down and shows the drone again, and the drone's
 * EventDead leads back to OnDroneDone. In those kinds m_bActive, switched by the zone events,
 * decides whether the count runs. m_UnitDrone can be empty, so it is checked before use.
 */
#include "Script/Game/Skill/SkillDrone.h"

#include <cstdint>
#include <string>

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletGuardianShield.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Skill/SkillShadow.h"
#include "Script/Game/Unit/UnitDrone.h"
#include "Script/Game/Unit/UnitDroneAssault.h"
#include "Script/Game/Unit/UnitDroneDeathBomb.h"
#include "Script/Game/Unit/UnitDroneGuardian.h"
#include "Script/Game/Unit/UnitDroneHunter.h"
#include "Script/Game/Unit/UnitDroneSpinning.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "framework/core/PoolManagers.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// Read anew on each call, so a count uses the length of the current frame.
float DeltaTime() { return eng::Time().deltaTime; }
// Cuts toward zero by way of a 64-bit integer: 12.9 gives 12 and -12.9 gives -12. The value must
// fit that integer.
float Truncated(double value) { return static_cast<float>(static_cast<int64_t>(value)); }

// Row m_dValue2 of the hit value, truncated, plus the skill's attack percentage of that.
void ScaleBySkillRow(const qlData::rtDataSkill* row, const AbilityInfo& ability, BulletHitInfo& hit) {
    // Without a row the hit keeps the value it came with.
    if (!row) return;
    // The cut comes before the bonus, so the bonus is a share of the whole number. With m_dValue2
    // at 0.5 a hit of 25 becomes 12.5 and then 12; a 10 percent attack bonus adds 1.2, and the hit
    // ends at about 13.2, since the sum is not cut again.
    hit.m_fHitValue = Truncated(row->m_dValue2 * hit.m_fHitValue);
    hit.m_fHitValue += static_cast<float>(hit.m_fHitValue * ability.AtkPer() * AbilityInfo::kPerUnit);
}

// Counts a returning drone's cool-down; true in the frame it runs out. A
// remainder of exactly 0 counts as run out, so the drone never stalls there.
bool CountDown(float& coolTime) {
    // A count that has already run out answers false, so a drone that is out is not started again
    // each frame. With 0.01 left and a frame of 0.016 the count falls to -0.006 and answers true
    // once; after that it stays false until OnDroneDone refills it. A cool-down of 0 therefore
    // never brings a drone out.
    if (coolTime <= 0) return false;
    coolTime -= DeltaTime();
    return coolTime <= 0;
}

}  // namespace

// ---- the common drone skill ------------------------------------------------------------

UnitDrone* SkillDrone::TakeDrone() {
    if (!m_data) return nullptr;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    eng::SceneObject* object = pool ? pool->CreateObject(m_data->m_strValue1) : nullptr;
    UnitDrone* drone = object ? object->GetComponent<UnitDrone>() : nullptr;
    // Reached when there is no pool, no object for the template, or an object without a UnitDrone
    // component. Callers take the null as having no drone and carry on.
    if (!drone)
        eng::Log::Error("Drone skill " + std::to_string(GetSkillIndex()) + ": no drone template \"" +
                        m_data->m_strValue1 + "\"");
    return drone;
}

SkillDrone::~SkillDrone() {
    // The reference may already be empty here, and then there is nobody to tell.
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->ForgetSkill();
}

// Derived kinds call this first and add their own wiring afterwards, because m_UnitDrone is only
// filled in here.
void SkillDrone::OnStart() {
    Skill::OnStart();
    UnitDrone* drone = TakeDrone();
    // Leaving here keeps m_UnitDrone empty, which turns the later drone calls into no-ops.
    if (!drone || !m_UnitOwner) return;
    m_UnitDrone = drone;
    // A virtual call: each kind picks its own anchor, and a null one is passed on for the kinds
    // that fly freely.
    eng::Transform* anchor = GetDroneTransform();
    drone->transform()->SetLocalPosition(eng::Vector3::zero());
    drone->SetDirection(m_UnitOwner->GetDirection());
    drone->InitInfo(m_UnitOwner, this, anchor);
    drone->SetActive(false);
    m_bDoSkillLevelUpEffect = true;
    // This call is virtual too, so a kind with a cool-down runs its own OnUpdate before its
    // OnStart has finished. On a first start m_fCoolTime is still 0, CountDown answers false, and
    // the drone cannot make an early appearance.
    OnUpdate();
}

bool SkillDrone::OnUpdate() {
    // A hidden drone waits for its next appearance and is not ticked.
    if (m_bActive && IsDroneShown()) m_UnitDrone->OnUpdate();
    // The answer does not depend on the drone: an active skill with a hidden or absent drone still
    // answers true.
    return m_bActive;
}

void SkillDrone::OnLevelUpSkill(const qlData::rtDataSkill* data) {
    Skill::OnLevelUpSkill(data);
    // Only remembered here; OnLevelUpSkillEffectStart uses it up. The manager calls that hook on
    // all its skills, and this flag picks out the ones whose level has changed.
    m_bDoSkillLevelUpEffect = true;
}

void SkillDrone::OnLevelUpSkillEffectStart() {
    if (!m_bDoSkillLevelUpEffect) return;
    // Cleared before the drone is looked at, so a level gained while the drone is hidden does not
    // play its change at a later call.
    m_bDoSkillLevelUpEffect = false;
    if (GetSkillLevel() > 1 && IsDroneShown()) m_UnitDrone->OnAnimatorPlay("Change");
}

void SkillDrone::OnPause(bool pause) {
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnPause(pause);
}

void SkillDrone::SetUnitOwnerWarp(const eng::Vector3&, const eng::Vector3& direction) {
    // Only the direction is handed on; the new position is left unused.
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->SetUnitOwnerWarp(direction);
}

bool SkillDrone::IsDroneShown() const {
    UnitDrone* drone = m_UnitDrone.Get();
    // Reads the scene object's own active flag, the same one ShowDrone sets.
    return drone && drone->sceneObject()->activeSelf();
}

void SkillDrone::ShowDrone(bool show) {
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->sceneObject()->SetActive(show);
}

void SkillDrone::RefillAbilityInfo() {
    // Starts from a fresh record so that a second refill does not build on the first. The result
    // is a snapshot: buffs gained later count only after the next refill.
    m_AbilityInfo.Init();
    if (m_UnitOwner) m_UnitOwner->UpdateBuffSkillAbilityInfo(this, m_AbilityInfo);
}

// Null for an owner that is not a player as well as for no owner; the callers below then fall back
// or skip the step.
UnitPlayer* SkillDrone::GetOwnerPlayer() const { return dynamic_cast<UnitPlayer*>(m_UnitOwner); }

// For an owner that is not a player the anchor is the owner's own transform.
eng::Transform* SkillDrone::TakeDroneSlot() {
    if (UnitPlayer* player = GetOwnerPlayer()) return player->GetDroneTransform();
    return m_UnitOwner ? m_UnitOwner->transform() : nullptr;
}

// A slot taken from a player here is handed back through SetSpawnTransform when the death bomb is
// done, so the two calls belong together.
eng::Transform* SkillDrone::TakeSpawnSlot() {
    if (UnitPlayer* player = GetOwnerPlayer()) return player->GetSpawnTransform();
    return m_UnitOwner ? m_UnitOwner->transform() : nullptr;
}

std::string SkillDrone::LevelTrigger(const char* prefix) const {
    // Only player rows give a trigger; callers must check for the empty string before playing it.
    // The level is appended without padding, so "Open_0" at level 10 reads Open_010.
    if (!dynamic_cast<const qlData::rtDataSkillPlayer*>(m_data)) return {};
    return prefix + std::to_string(GetSkillLevel());
}

// ---- guardian ------------------------------------------------------------------------------

void SkillGuardianDrone::OnStart() {
    SkillDrone::OnStart();
    // The player is told of the drone only if the common start really produced one.
    if (UnitPlayer* player = GetOwnerPlayer(); player && m_UnitDrone) player->AddUnitDrone(m_UnitDrone.Get());
    RefillAbilityInfo();
}

void SkillGuardianDrone::OnGameZoneStart() {
    // The flag goes up before the drone hears of the zone; from then on OnUpdate ticks it while it
    // is shown.
    m_bActive = true;
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneStart();
}

void SkillGuardianDrone::OnGameZoneDone() {
    m_bActive = false;
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneDone();
}

bool SkillGuardianDrone::OnColSkillTest(const std::vector<iColliderObject*>& colliders, float value,
                                        eng::Vector3& hitPosition) {
    UnitDrone* drone = m_UnitDrone.Get();
    return drone && drone->OnColSkillTest(colliders, value, hitPosition);
}

bool SkillGuardianDrone::TakeShieldReach(iCollider*& shape, stColBound& bound) {
    // Cleared first, so that each early answer of true below means that no shield can stop a
    // bullet at this moment.
    shape = nullptr;
    UnitDrone* drone = m_UnitDrone.Get();
    if (!drone) return true;
    auto* guardian = dynamic_cast<UnitDroneGuardian*>(drone);
    // A drone of another type may have a collision test of its own, so the caller is told to ask
    // it rather than assume a miss.
    if (!guardian) return false;
    BulletGuardianShield* shield = guardian->GetShield();
    if (!guardian->IsShieldShown() || !shield) return true;
    // A shield without bounds leaves the shape null and still answers true, the same as a hidden
    // shield. Shape and bound are filled in together, so bound is to be read only when shape is
    // set.
    if (const stColBound* reach = shield->TakeBound()) {
        shape = shield->m_collider->GetCollider();
        bound = *reach;
    }
    return true;
}

float SkillGuardianDrone::GetDroneCoolTime() const {
    // Uses the reduction from the last RefillAbilityInfo: a row value of 8 with a reduction of 2.5
    // gives 5.5.
    return m_data ? static_cast<float>(m_data->m_dValue3) - m_AbilityInfo.CoolTimeDown() : 0.0f;
}

// ---- death bomb ----------------------------------------------------------------------------

void SkillDeathBombDrone::OnStart() {
    SkillDrone::OnStart();
    auto* drone = dynamic_cast<UnitDroneDeathBomb*>(m_UnitDrone.Get());
    // Set after the common start, since the drone does not exist before it. The handler calls back
    // into this skill through the captured pointer.
    if (drone) drone->EventDead = [this](Unit*) { OnDroneDone(); };
    RefillAbilityInfo();
    // Must follow the refill, or the drone would be given the record from before it.
    if (drone) drone->SetAbilityInfo(m_AbilityInfo);
    // A start ends as if the drone had just finished: it is hidden, and the first appearance comes
    // after a full cool-down.
    OnDroneDone();
}

void SkillDeathBombDrone::OnDroneDone() {
    ShowDrone(false);
    // The drone's current parent is the slot it was launched from, so that is what goes back to
    // the player.
    if (UnitPlayer* player = GetOwnerPlayer(); player && m_UnitDrone)
        player->SetSpawnTransform(m_UnitDrone->GetParent());
    // Without a row the count is 0, which CountDown ignores, so the drone stays away.
    m_fCoolTime = m_data ? static_cast<float>(m_data->m_dValue1) : 0.0f;
}

bool SkillDeathBombDrone::OnUpdate() {
    // The drone is ticked first. If it finishes within that tick and raises EventDead, the
    // refilled count already loses this frame's time below.
    SkillDrone::OnUpdate();
    UnitDrone* drone = m_UnitDrone.Get();
    if (!m_bActive || !drone || !CountDown(m_fCoolTime)) return m_bActive;
    // The state is reset and the new slot applied while the drone is still hidden, so it does not
    // show up at its old place.
    drone->InitState();
    eng::Transform* slot = TakeSpawnSlot();
    drone->SetParent(slot);
    // Without a slot the drone keeps its last position.
    if (slot) drone->SetPosition(slot->position());
    ShowDrone(true);
    if (const std::string trigger = LevelTrigger("Open_0"); !trigger.empty()) drone->OnAnimatorPlay(trigger);
    return m_bActive;
}

void SkillDeathBombDrone::OnGameZoneStart() {
    m_bActive = true;
    // Drops an appearance left over from the last zone and restarts the whole cool-down, so time
    // counted earlier does not carry over.
    OnDroneDone();
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneStart();
}

void SkillDeathBombDrone::OnGameZoneDone() {
    // Stops the count and the ticking; hiding the drone is not done here.
    m_bActive = false;
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneDone();
}

// ---- hunter and firebug --------------------------------------------------------------------

void SkillHunterDrone::OnStart() {
    SkillDrone::OnStart();
    // The common start has already run the plain InitInfo; this one adds the bullet controller,
    // and is skipped for a drone that is not a target shooter.
    if (auto* drone = dynamic_cast<UnitDroneTargetShooter*>(m_UnitDrone.Get()))
        drone->InitInfo(m_UnitOwner, this, m_BulletController);
}

void SkillHunterDrone::OnApplySkillPrivateToBullet(BulletHitInfo& hit) {
    if (!m_data || !hit.m_unitHit) return;
    // Each linked buff goes on the unit hit, with the owner passed along and no chance rolled
    // here. An empty link list adds none.
    for (const qlData::rtDataBuff* buff : m_data->linkBuff.ToList())
        hit.m_unitHit->OnAddBuff(buff->Index, m_UnitOwner, nullptr);
}

// ---- plasma --------------------------------------------------------------------------------

void SkillPlasmaDrone::OnStart() {
    SkillDrone::OnStart();
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->EventDead = [this](Unit*) { OnDroneDone(); };
    // Hides the drone and starts the first cool-down, so a fresh skill does not sweep at once.
    OnDroneDone();
    RefillAbilityInfo();
}

void SkillPlasmaDrone::OnDroneDone() {
    ShowDrone(false);
    m_fCoolTime = m_data ? static_cast<float>(m_data->m_dValue1) : 0.0f;
}

bool SkillPlasmaDrone::OnUpdate() {
    SkillDrone::OnUpdate();
    UnitDrone* drone = m_UnitDrone.Get();
    // The count moves only in an active zone with a drone at hand; otherwise it stands still.
    if (!m_bActive || !drone || !CountDown(m_fCoolTime)) return m_bActive;
    drone->InitState();
    ShowDrone(true);
    return m_bActive;
}

void SkillPlasmaDrone::OnLevelUpSkill(const qlData::rtDataSkill* data) {
    SkillDrone::OnLevelUpSkill(data);
    // CalSkillAbilityInfo reads the stored record, so it is taken again on a level-up.
    RefillAbilityInfo();
}

double SkillPlasmaDrone::CalSkillAbilityInfo(double value) const {
    // With an attack bonus of 10 percent a value of 200 becomes 220. Nothing is written back, so
    // repeated calls do not add up.
    return value + AbilityInfo::CalAbilityPer(value, m_AbilityInfo.AtkPer());
}

void SkillPlasmaDrone::OnGameZoneStart() {
    m_bActive = true;
    OnDroneDone();
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneStart();
}

void SkillPlasmaDrone::OnGameZoneDone() {
    m_bActive = false;
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneDone();
}

// ---- assault -------------------------------------------------------------------------------

void SkillAssaultDrone::OnStart() {
    SkillDrone::OnStart();
    auto* drone = dynamic_cast<UnitDroneAssault*>(m_UnitDrone.Get());
    if (drone) drone->InitInfo(m_UnitOwner, this, m_BulletController);
    // The cast result is used here, so only a real assault drone is added to the player.
    if (UnitPlayer* player = GetOwnerPlayer(); player && drone) player->AddUnitDrone(drone);
    RefillAbilityInfo();
}

void SkillAssaultDrone::OnLevelUpSkill(const qlData::rtDataSkill* data) {
    SkillDrone::OnLevelUpSkill(data);
    // Follows the common level-up, so the skill already holds the new row when the drone sets its
    // target points again.
    if (auto* drone = dynamic_cast<UnitDroneAssault*>(m_UnitDrone.Get())) drone->InitTargetPoint();
}

void SkillAssaultDrone::OnApplySkillPrivateToBullet(BulletHitInfo& hit) { ScaleBySkillRow(m_data, m_AbilityInfo, hit); }

void SkillAssaultDrone::OnGameZoneStart() {
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneStart();
}

void SkillAssaultDrone::OnGameZoneDone() {
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneDone();
}

// ---- spinning ------------------------------------------------------------------------------

void SkillSpinningDrone::OnStart() {
    // The drone is set up locally and stored last, so m_UnitDrone stays empty if the template is
    // of another type or there is no owner.
    auto* drone = dynamic_cast<UnitDroneSpinning*>(TakeDrone());
    if (drone && m_UnitOwner) {
        drone->EventDead = [this](Unit*) { OnDroneDone(); };
        drone->transform()->SetLocalPosition(eng::Vector3::zero());
        drone->SetDirection(m_UnitOwner->GetDirection());
        drone->InitInfo(m_UnitOwner, this, m_BulletController);
        drone->SetActive(false);
        m_UnitDrone = drone;
    }
    RefillAbilityInfo();
    // Runs even without a drone: the count is set, and OnUpdate then stops at its drone check.
    OnDroneDone();
}

void SkillSpinningDrone::OnDroneDone() {
    // Both switches go off here, the drone's own active state and its scene object; OnUpdate turns
    // both on again after InitState.
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->SetActive(false);
    ShowDrone(false);
    m_fCoolTime = m_data ? static_cast<float>(m_data->m_dValue1) : 0.0f;
}

bool SkillSpinningDrone::OnUpdate() {
    SkillDrone::OnUpdate();
    UnitDrone* drone = m_UnitDrone.Get();
    if (!m_bActive || !drone || !CountDown(m_fCoolTime)) return m_bActive;
    drone->InitState();
    drone->SetActive(true);
    ShowDrone(true);
    return m_bActive;
}

void SkillSpinningDrone::OnApplySkillPrivateToBullet(BulletHitInfo& hit) {
    ScaleBySkillRow(m_data, m_AbilityInfo, hit);
}

void SkillSpinningDrone::OnGameZoneStart() {
    m_bActive = true;
    // The first zone start also ends the inactive state that OnStart leaves, with a full cool-down
    // ahead.
    OnDroneDone();
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneStart();
}

void SkillSpinningDrone::OnGameZoneDone() {
    m_bActive = false;
    if (UnitDrone* drone = m_UnitDrone.Get()) drone->OnGameZoneDone();
}

// ---- the factory -----------------------------------------------------------------------------

void RegisterDroneSkillFactories() {
    using tamrelData::CommDefine::SkillType;
    SkillManager::RegisterFactory(SkillType::ST_GuardianDrone,
                                  [](SkillManager& manager, Unit* owner, const qlData::rtDataSkill* row) {
                                      auto skill = std::make_shared<SkillGuardianDrone>(owner, row);
                                      // A plain pointer beside the shared one: the manager's skill
                                      // list keeps the object alive, and the manager clears this
                                      // pointer when it empties that list.
                                      manager.m_SkillGuardianDrone = skill.get();
                                      SkillManager::NoteBlockChange();
                                      return std::shared_ptr<Skill>(skill);
                                  });
    SkillManager::RegisterFactory(SkillType::ST_DeathBombDrone,
                                  [](SkillManager&, Unit* owner, const qlData::rtDataSkill* row) {
                                      return std::shared_ptr<Skill>(std::make_shared<SkillDeathBombDrone>(owner, row));
                                  });
    SkillManager::RegisterFactory(SkillType::ST_PlasmaDrone,
                                  [](SkillManager&, Unit* owner, const qlData::rtDataSkill* row) {
                                      return std::shared_ptr<Skill>(std::make_shared<SkillPlasmaDrone>(owner, row));
                                  });
    SkillManager::RegisterFactory(SkillType::ST_AssaultDrone, [](SkillManager& manager, Unit* owner,
                                                                 const qlData::rtDataSkill* row) {
        // The controller is read when the skill is made, so the manager's Init has to come first.
        return std::shared_ptr<Skill>(std::make_shared<SkillAssaultDrone>(owner, row, manager.GetBulletController()));
    });
    SkillManager::RegisterFactory(SkillType::ST_SpinningDrone, [](SkillManager& manager, Unit* owner,
                                                                  const qlData::rtDataSkill* row) {
        return std::shared_ptr<Skill>(std::make_shared<SkillSpinningDrone>(owner, row, manager.GetBulletController()));
    });
    SkillManager::RegisterFactory(SkillType::ST_Shadow, [](SkillManager&, Unit* owner, const qlData::rtDataSkill* row) {
        return std::shared_ptr<Skill>(std::make_shared<SkillShadow>(owner, row));
    });
}
