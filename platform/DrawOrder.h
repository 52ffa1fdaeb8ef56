#pragma once
// The order in which things are drawn, shared by the pointer hit test (which
// finds the topmost) and the renderers (which draw the lowest first), so a
// finger always reaches what the eye sees on top.
//
// Screen canvases lie above every camera; below them the cameras by depth
// (highest on top); within one, the sort order (a canvas's, or a world
// renderer's); then the later object in the hierarchy (depth first, children
// after their parent) above the earlier.

namespace eng {

class Camera;
class Canvas;
class SceneObject;

// The nearest canvas of an object and the camera that draws it.
struct CanvasPlacement {
    Canvas* canvas = nullptr;
    // Null for a canvas drawn straight onto the screen.
    Camera* camera = nullptr;
    // False when the object is under no canvas, or its canvas's camera is switched off.
    bool drawn = false;
};
CanvasPlacement PlacementOf(const SceneObject* object);

struct DrawKey {
    bool overlay = false;  // drawn straight onto the screen
    float depth = 0;       // the drawing camera's depth
    int sortOrder = 0;
    int order = 0;  // position in the depth-first walk of the hierarchy
};

// Whether a is drawn above (after) b.
inline bool DrawnAbove(const DrawKey& a, const DrawKey& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sortOrder != b.sortOrder) return a.sortOrder > b.sortOrder;
    return a.order > b.order;
}

}  // namespace eng
