#pragma once
// A monster's path movement: the path cut into stretches travelled one at a
// time, the speed easing in per stretch and carried into the next, the
// overshoot of a frame carried too, a lead-in before the first node for
// monsters flying one behind the other, a sideways offset for monsters
// flying side by side, loops and looping spawns, attack starts and ends at
// marked nodes and at the screen edges, and the body hit on the player.
//
// Stretches come from a pool the movement owns: finished ones go back to it,
// so a looping monster reuses the same few objects lap after lap.

#include <cstdint>
#include <functional>
#include <memory>

#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Move/MovePath.h"
#include "Script/Game/Move/MoveUnit.h"
#include "framework/core/ClassPoolManager.h"

class SpawnInfo;
class UnitMonster;
namespace eng {
class Transform;
}

class MoveUnitMonster : public MoveUnit {
public:
    using AttackStartEvent = std::function<void(eng::Transform*)>;
    using PlainEvent = std::function<void()>;

    static constexpr float kTakleImmuneTime = 0.2f;

    // The spawn's looping flags, then the plain form.
    void Init(Unit* owner, const SpawnInfo* spawn, const RectPoint* rect, eng::Vector2 pathOffset, float rowInterval,
              float startMoveDistance);
    void Init(Unit* owner, const RectPoint* rect, eng::Vector2 pathOffset, float rowInterval, float startMoveDistance);
    using MoveUnit::Init;
    void SetEvent(AttackStartEvent evtAttackStart, PlainEvent evtAttackEnd, PlainEvent evtMoveDone,
                  PlainEvent evtMoveEnd);

    // Starts following the path (kept by the caller's cache; shared, read-only).
    void OnMovePath(std::shared_ptr<const PathInfo> path);
    // Ahead of the first spawn: cursors for every stretch of that path and its
    // lead-in, and the lead-in node, so starting it makes none.
    void Reserve(const PathInfo& path);

    void UpdateMove() override;
    void UpdateTransRotate() override;
    void ColTestUnit(const eng::Vector3& previous, const eng::Vector3& current) override;
    // Moving, and the current stretch does not start at a stop node.
    bool IsMove() const override;
    // The current stretch ends the path, or there is none.
    bool IsLastMove() const;
    bool UpdateMoveWaitTime();

    int GetMovePathCount() const { return m_poolMovePath.GetActiveCount(); }
    const ClassPoolManager<MovePath>& GetMovePathPool() const { return m_poolMovePath; }
    const std::shared_ptr<const PathInfo>& GetPathInfo() const { return m_PathInfo; }
    float GetSpeed() const { return m_fSpeed; }
    float GetMoveWaitTime() const { return m_fMoveWaitTime; }
    float GetTakleImmuneTime() const { return m_fTakleImmuneTime; }
    bool IsInCameraRect() const { return m_bInCameraRect; }

private:
    void MakeMovePathInfo(int32_t speedPer);
    // The stretch's position plus the spawn offset plus the sideways row offset.
    eng::Vector3 PlaceOnPath(const eng::Vector2& position, const eng::Vector2& direction) const;
    void PlayNodeAnimation(const MovePath& path);
    void ReportAttackStart();

    UnitMonster* m_UnitMonster = nullptr;
    std::shared_ptr<const PathInfo> m_PathInfo;
    // The lead-in stretch's first node and line (made once per use of the monster).
    std::shared_ptr<PathBaseInfo> m_LeadInNode;
    PathLine m_LeadInLine;
    eng::Vector2 m_vPathOffset;
    float m_fSpeed = 0;
    float m_fRowMoveInterval = 0;
    float m_fStartMoveInterval = 0;
    float m_fTakleImmuneTime = 0;
    float m_fLoopingStartDelay = 0;
    float m_fMoveWaitTime = 0;
    bool m_bAttackStart = false;
    bool m_bInCameraRect = false;
    bool m_bLooping = false;
    // The path given cannot be walked to its end (no stretch, or a stretch without speed).
    bool m_bUnreachable = false;
    ClassPoolManager<MovePath> m_poolMovePath;
    AttackStartEvent EventAttackStart;
    PlainEvent EventAttackEnd;
    PlainEvent EventMoveDone;
    PlainEvent EventMoveEnd;
};
