/*
 * Launches a shield on a cool-down and waits again once it is gone. UpdateSkill plays the "Shot"
 * clip, whose OnShot event shows the shield; the shield is given OnDeadShield as its callback,
 * which hides it. One shield object is kept for the drone and only shown or hidden. m_fCoolTime is
 * written both at launch and at the shield's end, and the later write holds.
 */
#include "Script/Game/Unit/UnitDroneGuardian.h"

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletGuardianShield.h"
#include "Script/Game/Skill/SkillDrone.h"
#include "framework/core/PoolManagers.h"
#include "framework/ui/AudioManager.h"
#include "platform/Animation.h"
#include "platform/Log.h"

UnitDroneGuardian::UnitDroneGuardian() {
    static const bool registered = [] {
        eng::AnimationMethods::Register<UnitDroneGuardian>("OnShot", &UnitDroneGuardian::OnShot);
        return true;
    }();
    (void)registered;
}

void UnitDroneGuardian::InitInfo(Unit* owner, Skill* skill, eng::Transform* parent) {
    UnitDrone::InitInfo(owner, skill, parent);
    // TakeShield and DroneCoolTime both need this pointer, and TakeShield needs m_Skill from the
    // base set-up as well.
    m_SkillGuardianDrone = dynamic_cast<SkillGuardianDrone*>(skill);
    m_fCoolTime = DroneCoolTime();
    // The shield is taken when the skill is, hidden, rather than at the first shot in the battle.
    if (TakeShield()) m_BulletGuardianShield->sceneObject()->SetActive(false);
}

bool UnitDroneGuardian::TakeShield() {
    // Once taken, the shield is kept; after a failure the next OnShot tries again.
    if (m_BulletGuardianShield) return true;
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    if (!row || !m_SkillGuardianDrone) return false;
    eng::SceneObject* object = ObjectPoolManager::Instance()->CreateObject(row->m_strValue2);
    m_BulletGuardianShield = object ? object->GetComponent<BulletGuardianShield>() : nullptr;
    if (!m_BulletGuardianShield) eng::Log::Error("Guardian drone: no shield template \"" + row->m_strValue2 + "\"");
    return m_BulletGuardianShield != nullptr;
}

float UnitDroneGuardian::DroneCoolTime() const {
    return m_SkillGuardianDrone ? m_SkillGuardianDrone->GetDroneCoolTime() : 0.0f;
}

void UnitDroneGuardian::UpdateSkill() {
    m_fCoolTime -= DeltaTime();
    if (m_fCoolTime > 0) return;
    OnAnimatorPlay("Shot");
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    // This wait runs on while the shield is up. With 8 and 4 the next launch is 12 seconds off,
    // but a shield that ends after 5 with a drone cool-down of 4 brings it to 9.
    m_fCoolTime = row ? static_cast<float>(row->m_dValue3 + row->m_dValue4) : 0.0f;
}

void UnitDroneGuardian::OnShot() {
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    if (!row || !m_SkillGuardianDrone || !TakeShield()) return;
    if (AudioManager* audio = AudioManager::Instance(); audio && !row->m_strUseSoundName.empty())
        audio->SoundPlay(row->m_strUseSoundName, false, true);
    m_BulletGuardianShield->sceneObject()->SetActive(true);
    m_BulletGuardianShield->SetInfo(
        this, GetUnitOwner(), [this] { OnDeadShield(); }, m_SkillGuardianDrone,
        m_UnitOwner ? m_UnitOwner->GetMaxHp() : 0.0);
}

void UnitDroneGuardian::OnDeadShield() {
    if (m_BulletGuardianShield) m_BulletGuardianShield->sceneObject()->SetActive(false);
    m_fCoolTime = DroneCoolTime();
}

bool UnitDroneGuardian::IsShieldShown() const {
    return m_BulletGuardianShield && m_BulletGuardianShield->sceneObject()->activeSelf();
}

bool UnitDroneGuardian::OnColSkillTest(const std::vector<iColliderObject*>& enemy, float value,
                                       eng::Vector3& hitPosition) {
    // The shown test comes first, as it also rules out a null shield.
    return IsShieldShown() && m_BulletGuardianShield->OnColSkillTest(enemy, value, hitPosition);
}

void UnitDroneGuardian::OnPause(bool pause) {
    UnitDrone::OnPause(pause);
    if (m_BulletGuardianShield) m_BulletGuardianShield->OnPause(pause);
}

void UnitDroneGuardian::OnGameZoneStart() {
    UnitDrone::OnGameZoneStart();
    // Serves as a reset here: a shield left from before is hidden and the wait starts in full.
    OnDeadShield();
}
