/*
 * Turns a request to fire into pooled attackers and keeps a list of those still running. The
 * OnFireAttack overloads fill in neutral values and end in the virtual FireAttack, which wires
 * each attacker back to this controller: hits go on to the skill chain, and an attacker's end
 * takes it off the list. Collision questions and the forced stop walk that same list. Init comes
 * first, since FireAttack hands its owner to each attacker.
 */
#include "Script/Game/Bullet/BulletController.h"

#include <algorithm>

#include "Script/Game/Bullet/BulletAttacker.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/IBulletHitChain.h"

void BulletController::Init(Unit* owner, IBulletHitChain* skillManager) {
    m_UnitOwner = owner;
    m_SkillManager = skillManager;
    m_listBulletAttacker.clear();
}

void BulletController::OnFireAttack(const BulletAttackInfo* pattern, Unit* target, eng::Transform* attach) {
    FireAttack(pattern, target, eng::Vector3::zero(), attach, eng::Vector3::zero(), 0, 0, nullptr);
}

void BulletController::OnFireAttack(const BulletAttackInfo* pattern, Unit* target, const eng::Vector3& targetPos,
                                    eng::Transform* attach, Skill* skill) {
    FireAttack(pattern, target, targetPos, attach, eng::Vector3::zero(), 0, 0, skill);
}

void BulletController::OnFireAttack(const BulletAttackInfo* pattern, Unit* target, eng::Transform* attach,
                                    const eng::Vector3& offset) {
    FireAttack(pattern, target, eng::Vector3::zero(), attach, offset, 0, 0, nullptr);
}

void BulletController::FireAttack(const BulletAttackInfo* pattern, Unit* target, const eng::Vector3& targetPos,
                                  eng::Transform* attach, const eng::Vector3& offset, int32_t volleyIndex,
                                  float externalSpeed, Skill* skill) {
    BulletManager* manager = BulletManager::Instance();
    if (!manager || !pattern) return;
    // A count of 3 with a delay of 0.2 gives start delays of 0, 0.2 and 0.4; a count of zero or
    // less starts nothing.
    const auto [count, delay] = GetBulletShot();
    for (int32_t shot = 0; shot < count; ++shot) {
        BulletAttacker* attacker = manager->GetBulletAttacker();
        attacker->SetEventUnit(
            Bullet::HitSink{this}, [this](BulletAttacker* ended) { OnDelBulletAttacker(ended); },
            Bullet::GaugeSink{this});
        attacker->OnStart(m_UnitOwner, attach, pattern, target, targetPos, offset, volleyIndex,
                          delay * static_cast<float>(shot), externalSpeed, true, skill);
        m_listBulletAttacker.push_back(attacker);
    }
}

void Bullet::HitSink::operator()(BulletHitInfo& hit) const { controller->OnBulletEnemyHit(hit); }

void Bullet::GaugeSink::operator()() const { controller->OnUpdateUltimateGaugeByHit(); }

void BulletController::OnBulletEnemyHit(BulletHitInfo& hit) {
    if (m_SkillManager) m_SkillManager->OnApplySkillToBullet(hit);
}

bool BulletController::OnColBulletTest(const std::vector<iColliderObject*>& colliders, eng::Vector3& hitPosition) {
    bool hit = false;
    // The call stands left of the ||, so an earlier hit does not keep the remaining attackers from
    // being tested.
    for (size_t i = m_listBulletAttacker.size(); i-- > 0;)
        hit = m_listBulletAttacker[i]->OnColBulletTest(colliders, hitPosition) || hit;
    return hit;
}

bool BulletController::SurelyMissesBound(const stColBound& bound) {
    // One attacker that cannot rule out a touch settles the answer; an empty list surely misses.
    for (size_t i = m_listBulletAttacker.size(); i-- > 0;)
        if (!m_listBulletAttacker[i]->SurelyMissesBound(bound)) return false;
    return true;
}

void BulletController::OnStopAttack() {
    // An ending attacker may call OnDelBulletAttacker and shrink the list during this walk, so the
    // index is checked again before use. The clear afterwards drops those that did not report.
    for (size_t i = m_listBulletAttacker.size(); i-- > 0;)
        if (i < m_listBulletAttacker.size()) m_listBulletAttacker[i]->OnForceEnd();
    m_listBulletAttacker.clear();
}

void BulletController::OnDelBulletAttacker(BulletAttacker* attacker) {
    // An attacker no longer listed, for instance after OnStopAttack cleared the list, is ignored.
    auto it = std::find(m_listBulletAttacker.begin(), m_listBulletAttacker.end(), attacker);
    if (it != m_listBulletAttacker.end()) m_listBulletAttacker.erase(it);
}
