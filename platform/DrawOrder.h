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
//
// A scroll view shows its content only through its viewport: everything under
// the content is drawn and hit within the viewport's screen rectangle alone
// (nested views meet their rectangles). Both walks follow the clip with one
// ViewportClips, so what takes a tap is what the eye sees.

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Math.h"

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

// The screen clip along a depth-first walk of the hierarchy: Enter an object
// before its widgets are looked at, Leave with the mark once its children are
// done. A scroll view met on the way clips its content's subtree to its
// viewport, whether the view is switched on or not (it stops scrolling, the
// viewport still frames the content).
class ViewportClips {
public:
    struct Mark {
        size_t pending = 0, clips = 0;
    };
    Mark Enter(const SceneObject* object);
    void Leave(const Mark& mark);
    // The screen rectangle (pixels, 0, 0 at the lower left) the entered object
    // shows through; empty for none; a zero-sized one hides it all.
    const std::optional<Rect>& Current() const;

private:
    struct Pending {
        const SceneObject* content;
        Rect viewport;
    };
    // Contents of scroll views above the object being walked, with their viewports' screen rectangles.
    std::vector<Pending> m_pending;
    // The clip of each entered object, innermost last.
    std::vector<std::optional<Rect>> m_clips;
};

// The overlap of two rectangles; zero-sized where they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace eng
