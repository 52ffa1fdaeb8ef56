/*
 * Works out a rectangle's size and placement on demand from its anchors, pivot and stored size,
 * with nothing cached. rect() asks the parent's rect() in turn, up to the first parent without a
 * UIRect, and feeds both AnchorReference and WorldCorners. A change to a parent's size or anchors
 * therefore shows in the next call on a child.
 */
#include "platform/UIRect.h"

namespace eng {

UIRect* UIRect::Of(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* r = object->GetComponent<UIRect>()) return r;
    return object->AddComponent<UIRect>();
}

UIRect* UIRect::parentRect() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return p ? p->sceneObject()->GetComponent<UIRect>() : nullptr;
}

Vector2 UIRect::AnchorReference() const {
    UIRect* parent = parentRect();
    if (!parent) return Vector2::zero();
    Rect pr = parent->rect();
    // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.25 give
    // 0.25, which is 50 units into a parent 200 wide.
    float ax = m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x;
    float ay = m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y;
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

Vector2 UIRect::anchoredPosition() const { return transform()->localPosition().xy() - AnchorReference(); }

void UIRect::SetAnchoredPosition(Vector2 position) {
    Vector2 p = AnchorReference() + position;
    transform()->SetLocalPosition({p.x, p.y, transform()->localPosition().z});
}

Rect UIRect::rect() const {
    Vector2 span = Vector2::zero();
    if (UIRect* parent = parentRect()) {
        Rect pr = parent->rect();
        span = {pr.width * (m_anchorMax.x - m_anchorMin.x), pr.height * (m_anchorMax.y - m_anchorMin.y)};
    }
    // With anchors 0 and 1 under a parent 200 wide the span is 200, so a size of -20 gives a width
    // of 180 and, with pivot 0.5, x = -90.
    Vector2 size = span + m_size;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> UIRect::WorldCorners() const {
    Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
}

}  // namespace eng
