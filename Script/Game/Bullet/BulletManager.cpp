#include "Script/Game/Bullet/BulletManager.h"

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
    if (!m_bWalking && m_poolBulletAttacker.GetHoleCount() > 0) m_poolBulletAttacker.CompactSparse();
    BulletAttacker* attacker = m_poolBulletAttacker.Pop().get();
    attacker->SetEvent(BulletBatch::ScreenTest{this}, UnitHitTarget::EnemiesOf(m_UnitManager));
    return attacker;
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
    for (size_t i = active.size(); i-- > 0;) {
        // The attackers lie apart in the heap and the walk reads one line of each, most of them
        // only waiting: the line of the one some places on is asked for while this one steps
        // (none near the front, where the index would wrap past it).
        if (i - kWalkAhead < active.size()) __builtin_prefetch(active[i - kWalkAhead].get());
        if (i >= active.size() || !active[i]) continue;
        if (BulletAttacker& attacker = *active[i]; attacker.IsActive()) {
            if (!attacker.StepWaiting(deltaTime)) attacker.OnUpdate(deltaTime);
        } else {
            m_poolBulletAttacker.RecycleAt(i);
            ended = true;
        }
    }
    m_bWalking = false;
    if (ended) m_poolBulletAttacker.CompactSparse();
}

void BulletManager::Reserve(size_t attackers, size_t bulletsEach) {
    m_poolBulletAttacker.Compact();
    m_poolBulletAttacker.Reserve(attackers);
    // The waiting attackers get room for their bullets' handles.
    std::vector<std::shared_ptr<BulletAttacker>> taken;
    taken.reserve(attackers);
    while (static_cast<size_t>(m_poolBulletAttacker.GetActiveCount()) < attackers)
        taken.push_back(m_poolBulletAttacker.Pop());
    for (const auto& attacker : taken) attacker->ReserveBullets(bulletsEach);
    for (size_t i = m_poolBulletAttacker.GetActiveList().size(); i-- > 0;)
        if (!m_poolBulletAttacker.GetActiveList()[i]->IsActive()) m_poolBulletAttacker.RecycleAt(i);
    m_poolBulletAttacker.Compact();
}

void BulletManager::OnPause(bool pause) {
    m_poolBulletAttacker.Compact();
    for (const auto& attacker : m_poolBulletAttacker.GetActiveList()) attacker->OnPause(pause);
    m_bPause = pause;
}

void BulletManager::OnDeleteAllBullet() {
    m_poolBulletAttacker.Compact();
    auto& active = m_poolBulletAttacker.GetActiveList();
    for (size_t i = 0; i < active.size(); ++i) active[i]->OnDeleteBullet();
    m_poolBulletAttacker.Init();
}
