/*
 * Keeps one marker at a time on a random enemy until the drone's life has run out. UpdateSkill
 * either shows the marker or counts the life, depending on whether the marker object is active.
 * OnTargetDone, the marker's callback, hides it, and the next tick then looks for an enemy again.
 * InitInfo has to come before InitState, which reads the life from the skill's row.
 */
#include "Script/Game/Unit/UnitDroneDeathBomb.h"

#include <limits>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletDeathBombTarget.h"
#include "Script/Game/Skill/SkillDrone.h"
#include "Script/Info/AbilityInfo.h"
#include "framework/core/PoolManagers.h"
#include "framework/ui/AudioManager.h"
#include "platform/Log.h"

void UnitDroneDeathBomb::InitInfo(Unit* owner, Skill* skill, eng::Transform* parent) {
    if (!skill) return;
    // Another kind of skill gives null here, and UpdateSkill then does nothing.
    m_SkillHuntDrone = dynamic_cast<SkillDeathBombDrone*>(skill);
    m_SkillItemValue.m_dataSkill = skill->GetDataSkill();
    UnitDrone::InitInfo(owner, skill, parent);
}

void UnitDroneDeathBomb::InitState() {
    UnitDrone::InitState();
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    m_fLifeTime = row ? static_cast<float>(row->m_dValue2) : 0.0f;
}

void UnitDroneDeathBomb::SetAbilityInfo(const AbilityInfo& info) { m_SkillItemValue.m_nValue1 = info.AtkPer(); }

bool UnitDroneDeathBomb::IsTargetShown() const {
    return m_BulletDeathBombTarget && m_BulletDeathBombTarget->sceneObject()->activeSelf();
}

void UnitDroneDeathBomb::HideTarget() {
    if (m_BulletDeathBombTarget) m_BulletDeathBombTarget->sceneObject()->SetActive(false);
}

void UnitDroneDeathBomb::UpdateSkill() {
    if (!m_bReadyDone || m_bDead || !m_SkillHuntDrone) return;
    // Life runs only while a marker is shown and is not renewed between markers: of 5 seconds, a
    // marker done after 2 leaves 3 for the next.
    if (IsTargetShown()) {
        if (m_fLifeTime > 0) m_fLifeTime -= DeltaTime();
        if (m_fLifeTime <= 0) {
            HideTarget();
            // Set at once, so that the next tick returns early and the clip is started once.
            m_bDead = true;
            OnAnimatorPlay("Close");
        }
        return;
    }
    const UnitList* enemies = m_UnitOwner ? m_UnitOwner->GetEnemyUnit() : nullptr;
    Unit* target = enemies
                       ? GlobalFunction::GetFindRandomUnit(*enemies, m_UnitOwner, 1, std::numeric_limits<float>::max())
                       : nullptr;
    if (!target) return;
    // The marker is taken from the pool once and reused; a failed attempt is repeated at the next
    // tick that finds an enemy.
    if (!m_BulletDeathBombTarget) {
        eng::SceneObject* object = ObjectPoolManager::Instance()->CreateObject(m_strTargetPrefab);
        m_BulletDeathBombTarget = object ? object->GetComponent<BulletDeathBombTarget>() : nullptr;
        if (!m_BulletDeathBombTarget) {
            eng::Log::Error("Death-bomb drone: no marker template \"" + m_strTargetPrefab + "\"");
            return;
        }
    }
    const qlData::rtDataSkill* row = m_Skill->GetDataSkill();
    if (AudioManager* audio = AudioManager::Instance(); audio && row && !row->m_strUseSoundName.empty())
        audio->SoundPlay(row->m_strUseSoundName, false, true);
    m_BulletDeathBombTarget->sceneObject()->SetActive(true);
    m_BulletDeathBombTarget->SetInfo(
        this, [this] { OnTargetDone(); }, m_SkillHuntDrone, target, &m_SkillItemValue);
    OnAnimatorPlay("Shot");
}

void UnitDroneDeathBomb::OnTargetDone() { HideTarget(); }

void UnitDroneDeathBomb::OnGameZoneDone() {
    UnitDrone::OnGameZoneDone();
    HideTarget();
    OnDead();
}
