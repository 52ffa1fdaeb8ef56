/*
 * Works out where a widget stands in the drawing order and which part of the screen it shows
 * through. Climbing the parents yields a canvas and a camera, which give the key its depth and
 * sort order. The same climb picks the camera that turns a viewport's corners into a screen box,
 * kept by the clip walk until it reaches the scroll view's content.
 */
#include "platform/DrawOrder.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace eng {

CanvasPlacement PlacementOf(const SceneObject* object) {
    CanvasPlacement info;
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        Canvas* c = t->sceneObject()->GetComponent<Canvas>();
        if (!c) continue;
        if (!info.canvas) info.canvas = c;
        // A nested canvas without a camera stays the nearest one but takes the camera of the
        // closest canvas above that has one.
        if (c->worldCamera()) {
            info.camera = c->worldCamera();
            info.drawn = info.camera->isActiveAndEnabled();
            return info;
        }
    }
    info.drawn = info.canvas != nullptr;
    return info;
}

DrawKey WidgetDrawKey(const CanvasPlacement& placement, int order) {
    float depth = placement.camera ? placement.camera->depth() : kScreenCanvasDepth;
    int sortOrder = placement.canvas ? placement.canvas->sortOrder() : 0;
    return {depth, sortOrder, order};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Spans 0 to 100 and 150 to 200 give x0 = 150 and x1 = 100; the width of -50 becomes 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

// The screen box around a placed rectangle, seen through the camera drawing its canvas.
Rect ScreenBoxOf(const UIRect& rect) {
    const Camera* camera = PlacementOf(rect.sceneObject()).camera;
    const auto corners = rect.WorldCorners();
    Vector2 low = EventSystem::WorldToScreen(camera, corners[0]), high = low;
    for (const Vector3& corner : corners) {
        const Vector2 p = EventSystem::WorldToScreen(camera, corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

ViewportClips::Mark ViewportClips::Enter(const SceneObject* object) {
    const Mark mark{m_pending.size(), m_clips.size()};
    // Starts from the parent's clip, so nested viewports can only narrow it.
    std::optional<Rect> clip = m_clips.empty() ? std::nullopt : m_clips.back();
    for (const Pending& p : m_pending)
        if (p.content == object) clip = clip ? Intersect(*clip, p.viewport) : p.viewport;
    m_clips.push_back(clip);
    for (ScrollView* view : object->GetComponents<ScrollView>()) {
        const UIRect* content = view->content();
        const UIRect* viewport = view->viewport();
        // The object's own clip is already pushed, so an entry for itself would come too late.
        if (!content || !viewport || content->sceneObject() == object) continue;
        m_pending.push_back({content->sceneObject(), ScreenBoxOf(*viewport)});
    }
    return mark;
}

void ViewportClips::Leave(const Mark& mark) {
    // Marks must be left in reverse order of entering, since this cuts off everything added since.
    m_pending.resize(mark.pending);
    m_clips.resize(mark.clips);
}

const std::optional<Rect>& ViewportClips::Current() const {
    static const std::optional<Rect> kNone;
    return m_clips.empty() ? kNone : m_clips.back();
}

}  // namespace eng
