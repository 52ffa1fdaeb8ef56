#pragma once
// The battle scene's bullet runtime: the pool of attackers, the live ones
// stepped once a frame, pause, and the deletion of every bullet at a zone's
// end. The step walks the pool's active list by index from last to first, so
// the order is fixed and a battle with the same seed and inputs runs alike;
// it visits only the slots AttackerWalkBits marks (an attacker that only waits
// for its flying bullets is passed over: its step would change nothing read).

#include <cstddef>

#include "Script/Game/Bullet/BulletAttacker.h"
#include "framework/core/ClassPoolManager.h"
#include "platform/Engine.h"

class GameCameraControl;
class UnitManager;

class BulletManager : public eng::Component {
public:
    // The scene's manager; none when the scene has none.
    static BulletManager* Instance() { return m_Instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init(GameCameraControl* camera, UnitManager* unitManager);
    // An attacker from the pool with the screen test and, with a unit manager, the enemy query.
    BulletAttacker* GetBulletAttacker();
    // Inside the camera rectangle widened by 1 on every side.
    bool CheckInCamera(const eng::Vector3& position, float margin = Bullet::kScreenMargin) const;
    void OnPause(bool pause);
    void OnDeleteAllBullet();
    void OnUpdate(float deltaTime);
    // Room made at a stage's load: this many attackers in the pool, each with room for this
    // many bullets, so a battle within those marks allocates nothing here.
    void Reserve(size_t attackers, size_t bulletsEach);

    bool IsPause() const { return m_bPause; }
    int GetActiveAttackerCount() const { return m_poolBulletAttacker.GetActiveCount(); }
    // Attackers made so far, in use or waiting.
    size_t GetAttackerPoolSize() const { return m_poolBulletAttacker.GetMadeCount(); }

private:
    static inline eng::Ref<BulletManager> m_Instance;
    GameCameraControl* m_CameraCtl = nullptr;
    UnitManager* m_UnitManager = nullptr;
    // Closes the attacker list's emptied slots (always, or once they are half of it) and notes the
    // slots again where it did.
    void CloseGaps(bool always);
    // Every listed attacker's walk slot, and which of them the walk visits.
    void NoteWalk();
    // An attacker leaving the list at that slot (handed back to the pool).
    void LeaveWalk(size_t slot);

    // Declared before the pool, so the attackers go first.
    AttackerWalkBits m_walk;
    ClassPoolManager<BulletAttacker> m_poolBulletAttacker;
    bool m_bPause = false;
    // While the step walks the attackers by index.
    bool m_bWalking = false;
};
