#pragma once
// A unit actor's movement and body collision. The unit actor wires it, ticks
// it and warps it; the player's drag movement and the monsters' path
// movement derive from it.

#include "platform/Math.h"

class RectPoint;
class Unit;

class MoveUnit {
public:
    virtual ~MoveUnit() = default;
    virtual void Init(Unit* owner, const RectPoint* rect) {
        m_UnitOwner = owner;
        m_RectPoint = rect;
    }
    virtual void OnUpdate() {}
    // The previous and the current movement position both become the position.
    void SetMoveForce(const eng::Vector3& position) {
        m_vPrevPos = position;
        m_vCurPos = position;
    }

    eng::Vector3 m_vMoveDirection{0, -1, 0};
    eng::Vector3 m_vPrevPos;
    eng::Vector3 m_vCurPos;

protected:
    Unit* m_UnitOwner = nullptr;
    const RectPoint* m_RectPoint = nullptr;
};
