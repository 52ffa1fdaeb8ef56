#pragma once
// The UI rectangle: a component beside an object's Transform that places it
// inside its parent's rectangle by anchors, pivot, anchored position and size.
//
// The Transform's local position stays the one truth for placement: the
// anchored position is read from it and written to it (x and y; z is kept),
// relative to the anchor reference point in the parent's rectangle. So world
// placement, reparenting and the Transform setters keep working unchanged, and
// a parent that changes size keeps its children's local positions.

#include <array>

#include "platform/Object.h"

namespace eng {

class UIRect : public Component {
public:
    // The object's rectangle, adding one when it has none.
    static UIRect* Of(SceneObject* object);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The size added to the span of the anchors (the full size when both anchors meet).
    const Vector2& size() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    const Vector2& anchorMin() const { return m_anchorMin; }
    const Vector2& anchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vector2 a) { m_anchorMin = a; }
    void SetAnchorMax(Vector2 a) { m_anchorMax = a; }
    const Vector2& pivot() const { return m_pivot; }
    void SetPivot(Vector2 p) { m_pivot = p; }

    // The parent's rectangle, or null at the root or under a plain transform.
    UIRect* parentRect() const;
    // The rectangle in its own local space, the pivot at the origin.
    Rect rect() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;

private:
    Vector2 AnchorReference() const;

    Vector2 m_size{100.0f, 100.0f};
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
};

}  // namespace eng
