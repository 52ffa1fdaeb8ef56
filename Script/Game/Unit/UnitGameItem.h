#pragma once
// A game item a dead monster drops (gold, experience fuel): it slides out of
// the monster, drifts down the screen, is pulled to the craft once the craft
// comes within its pick-up distance, and is collected on contact. An item
// that has been on screen and leaves it again is lost.

#include <functional>

#include "Script/Game/Unit/Unit.h"
#include "framework/ui/Fader.h"

namespace qlData {
class rtDataGameItem;
}

enum class UnitGameItemState : int32_t { UGIS_None = 0, UGIS_Spawn = 1, UGIS_Move = 2, UGIS_Absorb = 3, UGIS_Done = 4 };

class UnitGameItem : public Unit {
public:
    using GetPlayerEvent = std::function<Unit*()>;

    static constexpr float kSpawnTime = 0.7f;
    static constexpr float kDriftSpeed = 1.5f;
    static constexpr float kCollectDistance = 0.2f;
    static constexpr float kAbsorbStartSpeed = 10;
    static constexpr float kAbsorbEndSpeed = 30;
    static constexpr float kAbsorbSpeedTime = 2;

    UnitType GetUnitType() const override { return UnitType::UT_GameItem; }
    void CreateInfo() override {}

    void SetEvent(HitEvent evtHit, DeadEvent evtDead, GetPlayerEvent evtGetPlayerUnit, UnitListEvent evtGetGameItem);
    using Unit::SetEvent;
    // Slides from start to target over 0.7 s, or drifts at once when they coincide.
    void InitInfo(const qlData::rtDataGameItem* row, eng::Vector2 start, eng::Vector2 target, int32_t count,
                  Unit* player, GameCameraControl* camera);
    using Unit::InitInfo;
    // Movement, then the screen-in and screen-out checks.
    void OnUpdate() override;
    // Starts flying to the craft at 10 units per second rising to 30 over 2 s.
    void OnAbsorb();
    void SetMoveDir(const eng::Vector3& direction) { m_vMoveDirection = direction; }

    const qlData::rtDataGameItem* GetData() const { return m_dataGameItem; }
    int32_t GetItemCount() const { return m_nGetItemCount; }
    UnitGameItemState GetState() const { return m_eState; }
    bool IsInScreen() const { return m_bInScreen; }
    float GetAbsorbDist() const { return m_fAbsorbDist; }

    const qlData::rtDataGameItem* m_dataGameItem = nullptr;
    int32_t m_nGetItemCount = 0;
    eng::Vector2 m_vStart;
    eng::Vector2 m_vTarget;
    eng::Vector3 m_vMoveDirection{0, -1, 0};
    GetPlayerEvent EventGetUnitPlayer;
    UnitListEvent EventGetGameItem;

private:
    void UpdateMove();
    void Collect(const eng::Vector3& at);

    Unit* m_UnitPlayer = nullptr;
    Fader m_fader;
    float m_fAbsorbDist = 1;
    UnitGameItemState m_eState = UnitGameItemState::UGIS_None;
    bool m_bInScreen = false;
};
