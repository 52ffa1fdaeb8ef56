#pragma once
// One stretch of a monster's path being travelled: its line (shared with the
// path record, never copied), the speed easing in from the previous
// stretch's speed, an optional wait at its start, and the distance covered.
// Pooled by the monster's movement and set up again for every use.

#include <cstdint>
#include <string>

#include "Script/Game/Level/PathInfo.h"
#include "framework/ui/Fader.h"
#include "platform/Math.h"

class MovePath {
public:
    // Stores the line and the speed bonus (1/100,000 units); idle fader, no wait, speed and distance 0.
    void SetInfo(const PathLine* line, int32_t speedPer);
    // Eases from the current speed to the start node's speed, takes a wait node's
    // wait, and places the position the carried distance along the line.
    void OnStart(const eng::Vector2& direction, float currentSpeed, float carriedDistance);
    // Whether the position is still on the stretch after this frame.
    bool OnUpdate();

    PathInfoType GetStartPathInfoType() const;
    const std::string& GetPlayAniName() const;
    bool IsAttackStart() const;
    bool IsEndPointAttackStart() const;
    // No end node, or an end node of the end kind.
    bool IsPathEnd() const;
    float GetOverMoveLen() const { return m_fMoveLen - (m_PathLine ? m_PathLine->GetPathLen() : 0.0f); }

    const PathLine* GetPathLine() const { return m_PathLine; }
    const eng::Vector2& GetPos() const { return m_vPos; }
    const eng::Vector2& GetDir() const { return m_vDir; }
    float GetSpeed() const { return m_fSpeed; }
    float GetWaitTime() const { return m_fWaitTime; }
    float GetMoveLen() const { return m_fMoveLen; }

private:
    const PathLine* m_PathLine = nullptr;
    Fader m_faderSpeed;
    eng::Vector2 m_vPos;
    eng::Vector2 m_vDir;
    float m_fWaitTime = 0;
    float m_fSpeed = 0;
    int32_t m_nSpeedPer = 0;
    float m_fMoveLen = 0;
};
