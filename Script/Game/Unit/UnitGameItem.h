#pragma once
// A game item a dead monster drops: it flies out, drifts and is pulled in by
// the craft. Its flight and pick-up come with the drops part; the set-up the
// unit manager calls stands here.

#include <functional>

#include "Script/Game/Unit/Unit.h"

namespace qlData {
class rtDataGameItem;
}

class UnitGameItem : public Unit {
public:
    using GetPlayerEvent = std::function<Unit*()>;

    UnitType GetUnitType() const override { return UnitType::UT_GameItem; }
    void CreateInfo() override {}

    void SetEvent(HitEvent evtHit, DeadEvent evtDead, GetPlayerEvent evtGetPlayer, UnitListEvent evtGetItems);
    using Unit::SetEvent;
    void InitInfo(const qlData::rtDataGameItem* row, eng::Vector2 start, eng::Vector2 target, int32_t count,
                  Unit* player, GameCameraControl* camera);
    using Unit::InitInfo;
    // Starts flying to the craft; collected on arrival.
    void OnAbsorb() { m_bAbsorb = true; }

    const qlData::rtDataGameItem* m_dataGameItem = nullptr;
    int32_t m_nGetItemCount = 0;
    eng::Vector2 m_vStart;
    eng::Vector2 m_vTarget;
    eng::Vector3 m_vMoveDirection;
    GetPlayerEvent EventGetPlayer;
    UnitListEvent EventGetItems;

private:
    bool m_bAbsorb = false;
};
