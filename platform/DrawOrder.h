#pragma once
// The order in which things are drawn, shared by the pointer hit test (which
// finds the topmost) and the renderers (which draw the lowest first), so a
// finger always reaches what the eye sees on top.
//
// Everything is ordered by the depth of the camera that draws it (highest on
// top). A screen canvas (one with no camera: a scene's root, its backdrop and
// fixed screens) counts as drawn at kScreenCanvasDepth, below every camera, so
// every popup (each with a camera of its own) lands above every scene, whatever
// the scene or the popup. Within one depth, the sort order (a canvas's, or a
// world renderer's); then the later object in the hierarchy (depth first,
// children after their parent) above the earlier.

#include <limits>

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

// The depth a screen canvas is drawn at: below every camera.
inline constexpr float kScreenCanvasDepth = std::numeric_limits<float>::lowest();

struct DrawKey {
    float depth = 0;  // the drawing camera's depth, kScreenCanvasDepth for a screen canvas
    int sortOrder = 0;
    int order = 0;  // position in the depth-first walk of the hierarchy
};

// The key of a widget at that placement and walk position; the one place the
// depth of a screen canvas is decided.
DrawKey WidgetDrawKey(const CanvasPlacement& placement, int order);

// Whether a is drawn above (after) b.
inline bool DrawnAbove(const DrawKey& a, const DrawKey& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sortOrder != b.sortOrder) return a.sortOrder > b.sortOrder;
    return a.order > b.order;
}

}  // namespace eng
