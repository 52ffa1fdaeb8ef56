#include "Script/Game/Bullet/BulletManager.h"

#include <bit>

#include "Script/Game/Bullet/BulletBatch.h"

#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/PoolManagers.h"

void BulletManager::Awake() { m_Instance = this; }

void BulletManager::OnDestroy() {
    // Pooled bullets outlive a scene change, and their screen and enemy
    // callbacks call this manager and the unit manager: end them first. (When
    // the pool goes in the same teardown, so do the bullets.)
    if (ObjectPoolManager::IsInited()) OnDeleteAllBullet();
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void BulletManager::Init(GameCameraControl* camera, UnitManager* unitManager) {
    m_Instance = this;
    m_CameraCtl = camera;
    m_UnitManager = unitManager;
}

BulletAttacker* BulletManager::GetBulletAttacker() {
    // A full list closes its emptied slots before it would grow, except during the step's walk,
    // whose indices they are.
    if (!m_bWalking) CloseGaps(false);
    BulletAttacker* attacker = m_poolBulletAttacker.Pop().get();
    // It joins the walk at the end of the list (past where a walk under way started).
    const size_t slot = m_poolBulletAttacker.GetActiveList().size() - 1;
    m_walk.Cover(slot);
    attacker->JoinWalk(&m_walk, slot);
    m_walk.Set(slot);
    attacker->SetEvent(BulletBatch::ScreenTest{this}, UnitHitTarget::EnemiesOf(m_UnitManager));
    return attacker;
}

void BulletManager::CloseGaps(bool always) {
    if (m_poolBulletAttacker.GetHoleCount() == 0) return;
    if (always)
        m_poolBulletAttacker.Compact();
    else
        m_poolBulletAttacker.CompactSparse();
    if (m_poolBulletAttacker.GetHoleCount() == 0) NoteWalk();
}

void BulletManager::NoteWalk() {
    const auto& active = m_poolBulletAttacker.GetActiveList();
    m_walk.Reset(active.size());
    for (size_t slot = 0; slot < active.size(); ++slot) {
        BulletAttacker* attacker = active[slot].get();
        if (!attacker) continue;
        attacker->JoinWalk(&m_walk, slot);
        if (!attacker->IsActive() || !attacker->OnlyWaits()) m_walk.Set(slot);
    }
}

void BulletManager::LeaveWalk(size_t slot) {
    if (BulletAttacker* attacker = m_poolBulletAttacker.GetActiveList()[slot].get()) attacker->JoinWalk(nullptr, 0);
    m_walk.Clear(slot);
}

bool BulletManager::CheckInCamera(const eng::Vector3& position, float margin) const {
    return m_CameraCtl && m_CameraCtl->GetCameraRectPoint().CheckInRect(position, margin);
}

void BulletManager::Update() {
    OnUpdate(eng::Time().deltaTime);
    // The bullets after the attackers, as the engine called them when each
    // was a component of its own in the update list (made after this
    // manager). A paused bullet holds itself, so the pass runs paused too.
    if (m_Instance.Get() == this) BulletBatch::Step(this, m_CameraCtl ? &m_CameraCtl->GetCameraRectPoint() : nullptr);
}

void BulletManager::OnUpdate(float deltaTime) {
    if (m_bPause) return;
    // An ended attacker goes back to the pool where it is met (the order of
    // the waiting ones is what it was); the gaps close once they are half the
    // list, and the walks meanwhile pass over them.
    auto& active = m_poolBulletAttacker.GetActiveList();
    bool ended = false;
    m_bWalking = true;
    // From the last slot to the first, as far as the list reached when the walk started (an
    // attacker taken during it waits for the next frame), visiting the slots the walk's bits mark:
    // an attacker that only waits for its flying bullets is passed over, as its step would only
    // have moved its clock on; it asks to be visited again once it may do more.
    const size_t count = active.size();
    for (size_t word = (count + 63) / 64; word-- > 0;) {
        const size_t base = word * 64;
        // This word's slots below the one visited last (all within the list at first).
        uint64_t below = count - base >= 64 ? ~uint64_t{0} : (uint64_t{1} << (count - base)) - 1;
        // The word is read again after every visit: a step may wake an attacker further down.
        while (const uint64_t due = m_walk.words[word] & below) {
            const int bit = 63 - std::countl_zero(due);
            below = (uint64_t{1} << bit) - 1;
            const size_t i = base + static_cast<size_t>(bit);
            BulletAttacker* attacker = active[i].get();
            if (attacker && !attacker->IsActive()) {
                LeaveWalk(i);
                m_poolBulletAttacker.RecycleAt(i);
                ended = true;
            } else if (!attacker || attacker->OnlyWaits()) {
                m_walk.Clear(i);
            } else {
                attacker->OnUpdate(deltaTime);
            }
        }
    }
    m_bWalking = false;
    if (ended) CloseGaps(false);
}

void BulletManager::Reserve(size_t attackers, size_t bulletsEach) {
    CloseGaps(true);
    m_poolBulletAttacker.Reserve(attackers);
    m_walk.words.reserve((attackers + 63) / 64);
    // The waiting attackers get room for their bullets' handles.
    std::vector<std::shared_ptr<BulletAttacker>> taken;
    taken.reserve(attackers);
    while (static_cast<size_t>(m_poolBulletAttacker.GetActiveCount()) < attackers)
        taken.push_back(m_poolBulletAttacker.Pop());
    for (const auto& attacker : taken) attacker->ReserveBullets(bulletsEach);
    for (size_t i = m_poolBulletAttacker.GetActiveList().size(); i-- > 0;)
        if (!m_poolBulletAttacker.GetActiveList()[i]->IsActive()) {
            LeaveWalk(i);
            m_poolBulletAttacker.RecycleAt(i);
        }
    m_poolBulletAttacker.Compact();
    // The attackers taken here joined no walk.
    NoteWalk();
}

void BulletManager::OnPause(bool pause) {
    CloseGaps(true);
    for (const auto& attacker : m_poolBulletAttacker.GetActiveList()) attacker->OnPause(pause);
    m_bPause = pause;
}

void BulletManager::OnDeleteAllBullet() {
    CloseGaps(true);
    auto& active = m_poolBulletAttacker.GetActiveList();
    for (size_t i = 0; i < active.size(); ++i) active[i]->OnDeleteBullet();
    for (size_t i = 0; i < active.size(); ++i) LeaveWalk(i);
    m_poolBulletAttacker.Init();
    m_walk.words.clear();
}
