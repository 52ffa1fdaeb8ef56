#pragma once
// A test monster of the path tool: something that follows a path with a row
// offset and a start delay and reports when its path is over. The tool's
// manager parks finished monsters and hands them out again.

#include <functional>
#include <memory>

class PathInfo;

namespace ZM4Tool {

struct ToolCameraRect;

class ToolUnitMonster {
public:
    using MoveDoneEvent = std::function<void(ToolUnitMonster*)>;

    virtual ~ToolUnitMonster() = default;

    // Starts the path (shared, read-only, prepared for the camera).
    virtual void OnMovePath(std::shared_ptr<const PathInfo> path, const ToolCameraRect& rect, float rowOffset,
                            float startDelay) = 0;
    // One frame of movement; the end of the path is reported through EventMoveDone.
    virtual void OnUpdate() = 0;

    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsVisible() const { return m_bVisible; }

    MoveDoneEvent EventMoveDone;

private:
    bool m_bVisible = false;
};

}  // namespace ZM4Tool
