#pragma once
// A bullet's cursor on one line of its path: the distance travelled, the
// speed fade of the line and the wait at its start node. Path-space points;
// the bullet turns them by its fire rotation.

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "framework/ui/Fader.h"

class BulletPath {
public:
    // Set up on its line with the fader stopped and speed, distance and wait 0.
    void Init(const BulletPathLine* line);
    // The speed fades from the speed now to the external speed (when above 0)
    // or the start node's speed; a wait at the start node drops the excess.
    void OnStart(float speedNow, float externalSpeed, float excessDistance);
    // One frame; false once the cursor has run past its line's end. Defined here: every bullet on
    // a path calls it once a frame.
    bool OnUpdate(float deltaTime) {
        if (!m_PathLine) return false;
        if (m_fWaitTime > 0) {
            m_fWaitTime -= deltaTime;
            return true;
        }
        if (m_faderSpeed.IsDoing()) m_faderSpeed.Update(deltaTime);
        m_fSpeed = m_faderSpeed.GetCurValue();
        m_fMoveLen += m_fSpeed * deltaTime;
        return m_PathLine->GetMovePoint(m_fMoveLen, m_vPos, m_vDir);
    }
    // OnUpdate where it is the simple case, no wait and no fade on a line of one piece the cursor
    // stays on, with the same operations: true and done; false, touching nothing, otherwise.
    bool StepOnePiece(float deltaTime) {
        if (!m_PathLine || m_fWaitTime > 0 || m_faderSpeed.IsDoing()) return false;
        const float speed = m_faderSpeed.GetCurValue();
        const float moveLen = m_fMoveLen + speed * deltaTime;
        if (!m_PathLine->OnePiecePoint(moveLen, m_vPos, m_vDir)) return false;
        m_fSpeed = speed;
        m_fMoveLen = moveLen;
        return true;
    }
    // Distance travelled beyond the line's end (negative while on it).
    float GetExcess() const { return m_fMoveLen - (m_PathLine ? m_PathLine->GetPathLen() : 0.0f); }

    // What a frame reads first, before the fader (whose callback is never read in a frame).
    const BulletPathLine* m_PathLine = nullptr;
    eng::Vector2 m_vPos;
    eng::Vector2 m_vDir;
    float m_fSpeed = 0;
    float m_fMoveLen = 0;
    float m_fWaitTime = 0;
    Fader m_faderSpeed;
};

// A counter a skill keeps on one bullet.
class SkillInfo {
public:
    int32_t m_nSkillIndex = 0;
    int32_t m_nValue1 = 0;
    float m_fValue1 = 0;
};
