#pragma once
// A unit actor's movement and body collision. The unit actor wires it, ticks
// it and warps it; the player's drag movement and the monsters' path
// movement derive from it. The base keeps the previous and the current
// movement position and places the owner there each tick.

#include "platform/Math.h"

class RectPoint;
class Unit;

class MoveUnit {
public:
    virtual ~MoveUnit() = default;
    // Owner and rectangle; both positions at the owner's, facing down, not moving, enabled.
    virtual void Init(Unit* owner, const RectPoint* rect);
    // Nothing while not updatable or dead; else the path step, the facing, the placement, the body test.
    virtual void OnUpdate();
    virtual void UpdateMove() {}
    // The owner faces the movement direction.
    virtual void UpdateTransRotate();
    virtual void ColTestUnit(const eng::Vector3& previous, const eng::Vector3& current) {}
    // The previous and the current movement position both become the position.
    virtual void SetMoveForce(const eng::Vector3& position) {
        m_vPrevPos = position;
        m_vCurPos = position;
    }
    // Movement disabled, the owner paused, or a buff (a stun) holds it.
    virtual bool IsNotUpdatable() const;
    virtual bool IsMove() const { return m_bMove; }

    // The owner is placed at the current position; the previous position catches up.
    void UpdateTransPosition();
    void SetRotateForce(const eng::Vector3& direction) { m_vMoveDirection = direction; }
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    Unit* GetUnitOwner() const { return m_UnitOwner; }

    eng::Vector3 m_vMoveDirection{0, -1, 0};
    eng::Vector3 m_vPrevPos;
    eng::Vector3 m_vCurPos;

protected:
    Unit* m_UnitOwner = nullptr;
    const RectPoint* m_RectPoint = nullptr;
    bool m_bMove = false;
    bool m_bActive = true;
};
