#include "Script/Game/Bullet/BulletAttacker.h"

#include <algorithm>

#include "Script/Game/Bullet/BulletLaser.h"
#include "Script/Game/Skill/Skill.h"
#include "framework/core/PoolManagers.h"
#include "platform/Engine.h"

using tamrelData::CommDefine::SkillType;

void BulletAttacker::SetEvent(Bullet::CheckInCameraEvent checkInCamera, Bullet::EnemyGetEvent enemyGet) {
    EventCheckInCamera = std::move(checkInCamera);
    EventEnemyGet = std::move(enemyGet);
}

void BulletAttacker::SetEventUnit(Bullet::EnemyHitEvent enemyHit, DelAttackerEvent delAttacker,
                                  Bullet::UltimateGaugeEvent ultimateGauge) {
    EventEnemyHit = std::move(enemyHit);
    EventDelBulletAttacker = std::move(delAttacker);
    EventUpdateUltimateGauge = std::move(ultimateGauge);
}

bool BulletAttacker::IsVolleyBullet(const BulletAttackInfo& pattern, const BulletInfo& entry, int32_t volleyIndex) {
    if (pattern.m_nTenMaxIndex <= 0 || entry.m_nTenIndex <= 0) return true;
    return entry.m_nTenIndex == volleyIndex % pattern.m_nTenMaxIndex + 1;
}

void BulletAttacker::OnStart(Unit* owner, eng::Transform* attach, const BulletAttackInfo* pattern, Unit* target,
                             const eng::Vector3& targetPos, const eng::Vector3& offset, int32_t volleyIndex,
                             float startDelay, float externalSpeed, bool ownerFire, Skill* skill) {
    m_UnitOwner = UnitRef(owner);
    m_BulletAttackInfo = pattern;
    m_fStartTime = 0;
    m_fDelayTime = startDelay;
    m_bOwnerFire = ownerFire;
    m_bForceEnd = false;
    m_listBullet.clear();
    LetFlyingGo();

    if (skill && skill->GetSkillType() == SkillType::ST_ArmorPiercing) {
        if (auto* counted = dynamic_cast<IBulletCountSkill*>(skill); counted && counted->OnUpdateBulletCount()) {
            const BulletAttackInfo* own = counted->GetSkillBulletAttackInfo();
            if (own && !own->m_listBulletInfo.empty())
                AddBullet(*own->m_listBulletInfo.front(), owner, target, targetPos, attach, offset, externalSpeed,
                          skill);
            counted->ReloadBullet();
        }
        // The regular bullets of this firing carry no skill.
        skill = nullptr;
    }

    if (pattern)
        for (const auto& entry : pattern->m_listBulletInfo)
            if (entry && IsVolleyBullet(*pattern, *entry, volleyIndex))
                AddBullet(*entry, owner, target, targetPos, attach, offset, externalSpeed, skill);
    m_bActive = true;
    WakeWalk();
}

void BulletAttacker::AddBullet(const BulletInfo& entry, Unit* owner, Unit* target, const eng::Vector3& targetPos,
                               eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) {
    // The entry's group from its note and the bullet kept with the pooled instance: what taking
    // the object by name and asking it for its bullet component gives, without either search.
    // The bullet is set up hidden (SetInfo hides it), so a parked one stays hidden.
    PoolGroup* group = ObjectPoolManager::GroupOf(entry.m_strPrefab, entry.m_PoolGroupNote, true);
    Pool* taken = group ? group->AddResource(entry.m_strPrefab, false) : nullptr;
    eng::SceneObject* object = taken ? taken->LiveObject() : nullptr;
    if (!object) return;
    auto* bullet = taken->KeptComponent<Bullet>();
    if (!bullet) {
        group->PopUseResource(object);
        return;
    }
    bullet->m_PoolRecord = group->NoteOf(*taken);
    bullet->SetEvent(EventCheckInCamera, EventEnemyGet);
    bullet->SetEventUnit(EventEnemyHit, EventUpdateUltimateGauge);
    bullet->SetInfo(owner, &entry, target, targetPos, attach, offset, externalSpeed, skill);
    m_listBullet.emplace_back(bullet);
}

bool BulletAttacker::CanOwnerFire() const {
    if (!m_bOwnerFire) return true;
    const Unit* owner = m_UnitOwner.Get();
    return owner && !owner->IsDead() && !owner->IsDestroy() && owner->IsAttackable();
}

void BulletAttacker::OnUpdate() { OnUpdate(eng::Time().deltaTime); }

void BulletAttacker::OnUpdate(float deltaTime) {
    if (m_fDelayTime > 0) {
        m_fDelayTime -= deltaTime;
        return;
    }
    m_fStartTime += deltaTime;
    for (size_t i = m_listBullet.size(); i-- > 0;) {
        Bullet* bullet = m_listBullet[i].GetLive();
        if (!bullet) {
            m_listBullet.erase(m_listBullet.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (bullet->IsFire()) continue;  // a laser stays with its attacker
        if (!CanOwnerFire()) {
            bullet->OnEnd();
            m_listBullet.erase(m_listBullet.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m_fStartTime < bullet->GetStartFireTime()) continue;
        bullet->OnFire(m_UnitOwner.Get());
        const BulletType type = bullet->GetBulletType();
        if (type != BulletType::BT_BulletLaser && type != BulletType::BT_BulletLaserPlayer) {
            // One ended at its fire is not kept.
            if (bullet->IsActive()) KeepFlying(*bullet);
            m_listBullet.erase(m_listBullet.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Only whether any fired bullet still flies matters here: the emptied slots at the back go, the
    // ones before the first that flies are passed over wherever the list is read.
    while (!m_listBulletOutControl.empty() && !m_listBulletOutControl.back()) m_listBulletOutControl.pop_back();
    if (m_listBullet.empty() && m_listBulletOutControl.empty()) End();
}

void BulletAttacker::KeepFlying(Bullet& bullet) {
    // A bullet another attacker still counts (its object parked and set up again while it flew)
    // leaves that one first: a slot is only ever held by the attacker the bullet points at.
    if (bullet.m_pWaiter) bullet.m_pWaiter->OnFlyingEnded(bullet);
    // The emptied slots close before the list would grow, keeping the order.
    if (m_listBulletOutControl.size() == m_listBulletOutControl.capacity()) {
        std::erase(m_listBulletOutControl, nullptr);
        for (size_t slot = 0; slot < m_listBulletOutControl.size(); ++slot)
            m_listBulletOutControl[slot]->m_nWaiterSlot = static_cast<uint32_t>(slot);
    }
    bullet.m_pWaiter = this;
    bullet.m_nWaiterSlot = static_cast<uint32_t>(m_listBulletOutControl.size());
    m_listBulletOutControl.push_back(&bullet);
    ++m_nFlying;
}

size_t BulletAttacker::GetOutControlCount() const { return m_nFlying; }

void BulletAttacker::End() {
    for (size_t i = m_listBullet.size(); i-- > 0;)
        if (Bullet* bullet = m_listBullet[i].GetLive()) bullet->OnEnd();
    m_listBullet.clear();
    LetFlyingGo();
    m_bActive = false;
    // The manager's walk hands it back to the pool at its next visit.
    WakeWalk();
    // A force-ended attacker tells nobody: its controller has already forgotten it.
    if (EventDelBulletAttacker) {
        DelAttackerEvent notify = EventDelBulletAttacker;
        notify(this);
    }
}

void BulletAttacker::LetFlyingGo() {
    for (Bullet* bullet : m_listBulletOutControl)
        if (bullet) bullet->m_pWaiter = nullptr;
    m_listBulletOutControl.clear();
    m_nFlying = 0;
}

void BulletAttacker::OnForceEnd() {
    // By index: a bullet that ends meanwhile empties its slot.
    for (size_t i = 0; i < m_listBulletOutControl.size(); ++i)
        if (Bullet* bullet = m_listBulletOutControl[i]) bullet->OnUnitOwnerStop();
    for (size_t i = m_listBullet.size(); i-- > 0;)
        if (Bullet* bullet = m_listBullet[i].GetLive()) bullet->OnEnd();
    m_listBullet.clear();
    EventEnemyGet = nullptr;
    EventDelBulletAttacker = nullptr;
    EventEnemyHit = nullptr;
    EventUpdateUltimateGauge = nullptr;
    m_bForceEnd = true;
    // Without a flying bullet it ends at its next step.
    WakeWalk();
}

void BulletAttacker::OnPause(bool pause) {
    for (Bullet* bullet : m_listBulletOutControl)
        if (bullet) bullet->SetPause(pause);
}

void BulletAttacker::OnDeleteBullet() {
    // By index: each bullet's end empties its slot.
    for (size_t i = 0; i < m_listBulletOutControl.size(); ++i)
        if (Bullet* bullet = m_listBulletOutControl[i]) bullet->OnEnd();
    End();
}

bool BulletAttacker::OnColBulletTest(const std::vector<iColliderObject*>& colliders, eng::Vector3& hitPosition) {
    for (const BulletHandle& handle : m_listBullet) {
        Bullet* bullet = handle.GetLive();
        // An unfired bullet is hidden and stands where its object was parked.
        if (!bullet || !bullet->IsFire()) continue;
        if (bullet->OnColBulletTest(colliders, hitPosition)) return true;
    }
    return false;
}

bool BulletAttacker::SurelyMissesBound(const stColBound& bound) {
    for (const BulletHandle& handle : m_listBullet) {
        Bullet* bullet = handle.GetLive();
        if (!bullet || !bullet->IsFire()) continue;
        if (!bullet->SurelyMissesBound(bound)) return false;
    }
    return true;
}

void BulletAttacker::OnUpdateLaserForPlayer() {
    for (const BulletHandle& handle : m_listBullet) {
        Bullet* bullet = handle.GetLive();
        if (bullet && bullet->GetBulletType() == BulletType::BT_BulletLaserPlayer)
            static_cast<BulletLaserPlayer*>(bullet)->OnUpdateRefreshUseTime();
    }
}
