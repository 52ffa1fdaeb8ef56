#pragma once
// The craft's drag movement: each input frame moves it by the drag times a
// fixed speed and keeps its whole body inside the camera. It has no
// per-frame behaviour of its own: the craft moves only on input, and the
// monsters test their bodies against it.

#include "Script/Game/Move/MoveUnit.h"

class MoveUnitPlayer : public MoveUnit {
public:
    // World units per unit of drag input. The input is already a per-frame distance, so no frame time applies.
    static constexpr float kMoveSpeed = 7.5f;

    void OnUpdate() override {}
    void UpdateMove() override {}
    void OnMove(const eng::Vector3& move);
    void OnStop() { m_bMove = false; }

    float m_fMoveSpeed = kMoveSpeed;
};
