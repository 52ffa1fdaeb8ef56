/*
 * Moves a drone after a parent transform at a speed that keeps changing, while it carries its own
 * buffs and, when switched on, runs a skill. The owner supplies camera and mode at set-up.
 * Animation events, found by name, mark it ready or dead.
 */
#include "Script/Game/Unit/UnitDrone.h"

#include <algorithm>

#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Random.h"

UnitDrone::UnitDrone() { RegisterAnimationMethods(); }
UnitDrone::~UnitDrone() = default;

void UnitDrone::RegisterAnimationMethods() {
    // The static runs the registration once, when the first drone is built. The strings are the
    // lookup keys, so they must stay as they are if a method is renamed.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UnitDrone>("OnReadyAniDone", &UnitDrone::OnReadyAniDone);
        eng::AnimationMethods::Register<UnitDrone>("OnDeadAniDone", &UnitDrone::OnDeadAniDone);
        return true;
    }();
    (void)registered;
}

float UnitDrone::DeltaTime() const { return eng::Time().deltaTime; }

void UnitDrone::InitInfo(Unit* owner, Skill* skill, eng::Transform* parent) {
    m_UnitOwner = owner;
    m_Skill = skill;
    m_tranParent = parent;
    if (owner) {
        m_CameraCtl = owner->GetCameraControl();
        m_eGameModeType = owner->GetGameMode();
    }
    m_BuffManager.Init(this);
    InitState();
    if (m_tranParent) SetPosition(m_tranParent->position());
}

void UnitDrone::InitState() {
    Unit::InitState();
    m_bReadyDone = false;
}

void UnitDrone::OnUpdate() {
    UpdateMove();
    m_BuffManager.OnUpdate();
    if (m_bDronSkillActive) UpdateSkill();
}

void UnitDrone::UpdateMove() {
    const float dt = DeltaTime();
    // Each drawn speed holds for 0.5 to 1 second.
    if (m_fMoveSpeedTime <= 0) {
        m_fMoveSpeedTime = eng::Random().Range(0.5f, 1.0f);
        m_fMoveSpeed = eng::Random().Range(3.0f, 6.0f);
    } else {
        m_fMoveSpeedTime -= dt;
    }
    if (!m_tranParent) return;
    // The share of the remaining gap covered this frame: 0.02 s at speed 5 closes a tenth. The
    // clamp stops a long frame from overshooting the parent.
    const float t = std::clamp(dt * m_fMoveSpeed, 0.0f, 1.0f);
    const eng::Vector3 at = GetPosition();
    SetPosition(at + (m_tranParent->position() - at) * t);
}

void UnitDrone::OnReadyAniDone() { m_bReadyDone = true; }

void UnitDrone::OnDeadAniDone() {
    // Set before the event, so listeners already see the drone as dead.
    m_bDead = true;
    if (EventDead) EventDead(this);
}

void UnitDrone::SetUnitOwnerWarp(const eng::Vector3& direction) {
    // Jumps straight to the parent instead of gliding, so the parent must have been moved first.
    if (m_tranParent) SetPosition(m_tranParent->position());
    SetDirection(direction);
}

void UnitDrone::OnUpdateBuffAbilityInfo(AbilityInfo& info) { m_BuffManager.OnUpdateBuffAbilityInfo(info); }
bool UnitDrone::AddsBuffAbility() const { return !m_BuffManager.GetBuffList().empty(); }

void UnitDrone::OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue* itemValue) {
    m_BuffManager.OnAddBuff(buffIndex, attacker, itemValue);
}

void UnitDrone::OnDelBuff(int32_t buffIndex) { m_BuffManager.OnDelBuff(buffIndex); }

eng::Vector3 UnitDrone::GetPosition() const { return transform() ? transform()->position() : m_vPos; }
