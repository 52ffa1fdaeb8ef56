/*
 * Drives the path tool without a screen and returns what happened as lines of text. RunPathPlay
 * builds a manager whose factory makes MoverMonster objects, starts the set, then ticks the engine
 * and the tool in turn. Each monster passes its calls on to the game's mover and writes its start
 * and finish into the log of the run.
 */
#include "tools/author/PathPlay.h"

#include <cmath>
#include <cstdio>

#include "Script/Game/Camera/RectPoint.h"
#include "Script/Game/Move/MoveUnitMonster.h"
#include "platform/Engine.h"

namespace author {
namespace {

using Log = std::vector<std::string>;

// A test monster with no body: the game's mover alone, ticked by the tool.
class MoverMonster final : public ZM4Tool::ToolUnitMonster {
public:
    MoverMonster(int id, Log& log) : m_id(id), m_log(log) {}

    void OnMovePath(std::shared_ptr<const PathInfo> path, const ZM4Tool::ToolCameraRect& rect, float rowOffset,
                    float startDelay) override {
        // The mover is given the address of this member, so the rectangle is filled in before Init
        // and the path start.
        m_rect.SetInfo({rect.center.x, rect.center.y, 0}, rect.halfWidth, rect.halfHeight);
        m_move.Init(nullptr, &m_rect, {}, rowOffset, startDelay);
        m_move.SetEvent(
            nullptr, nullptr, [this] { OnDone(); }, nullptr);
        m_move.OnMovePath(std::move(path));
        char line[160];
        std::snprintf(line, sizeof line, "%8.3f s  start  monster %d  offset %.2f  delay %.2f  at (%.3f, %.3f)",
                      eng::Time().time, m_id, static_cast<double>(rowOffset), static_cast<double>(startDelay),
                      static_cast<double>(m_move.m_vCurPos.x), static_cast<double>(m_move.m_vCurPos.y));
        m_log.emplace_back(line);
    }

    void OnUpdate() override { m_move.UpdateMove(); }

private:
    void OnDone() {
        char line[160];
        std::snprintf(line, sizeof line, "%8.3f s  finish monster %d  at (%.3f, %.3f)", eng::Time().time, m_id,
                      static_cast<double>(m_move.m_vCurPos.x), static_cast<double>(m_move.m_vCurPos.y));
        m_log.emplace_back(line);
        // Comes after the log line because the manager parks the monster inside this call.
        if (EventMoveDone) EventMoveDone(this);
    }

    int m_id;
    Log& m_log;
    RectPoint m_rect;
    MoveUnitMonster m_move;
};

}  // namespace

std::vector<std::string> RunPathPlay(ZM4Tool::PathTool& tool, const ZM4Tool::ToolCameraControl& camera,
                                     const std::shared_ptr<const PathInfo>& path, const PlaySettings& settings) {
    // Declared before the manager so that it outlives the monsters, which hold a reference to it.
    Log log;
    int made = 0;
    ZM4Tool::ToolUnitManager manager(camera,
                                     [&](const std::string&) { return std::make_unique<MoverMonster>(++made, log); });
    eng::Engine& engine = eng::Engine::Get();
    tool.StartMonsterSet(manager, path);
    // Rounded, so a quotient just under a whole number loses no frame: 10 s at 1/60 s gives 600.
    const long frames = std::lround(settings.seconds / settings.step);
    for (long frame = 0; frame < frames; ++frame) {
        // The mover reads the frame time, so the engine ticks before the monsters move.
        engine.Tick(settings.step);
        tool.OnUpdate(manager, path);
    }
    char line[160];
    std::snprintf(line, sizeof line, "%8.3f s  end: %d sets started, %zu monsters made, %zu moving, %zu parked",
                  eng::Time().time, tool.GetSetStartCount(), manager.GetCreatedCount(), manager.GetMovingList().size(),
                  manager.GetParkedCount());
    log.emplace_back(line);
    return log;
}

}  // namespace author
