#pragma once
// The pointer hit test and the delivery of pointer events (the handler
// interfaces and the rules of delivery are in platform/PointerEvents.h).
//
// Hit test: a point on the screen hits every graphic that is a raycast target,
// active and enabled, under an enabled canvas, whose UI rectangle contains the
// point as seen through the camera drawing its canvas (a canvas without a
// camera is drawn straight onto the screen), and whose layer that camera
// draws; under a scroll view's content, the point must lie in the view's
// viewport too (platform/DrawOrder.h). Hits are ordered as they are drawn,
// topmost first: screen canvases above every camera, then the cameras by
// depth (highest first), then canvases by sort order (highest first), then
// the later object in the hierarchy (depth first, children after their
// parent) above the earlier. Only the topmost hit gets the events, so any
// graphic blocks what lies below it, a full-screen blocker image everything
// below.
//
// The engine runs the pointer reports of each frame's input snapshot through
// Process in the Input phase, in the order they were reported.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"

namespace eng {

class Camera;
class Canvas;
class Graphic;

struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // Null for a canvas drawn straight onto the screen.
    Camera* camera = nullptr;
    Vector3 worldPosition;
};

class EventSystem {
public:
    // Pixels a finger moves from its down before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    // Every hit at the screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    static std::optional<RaycastResult> Raycast(Vector2 screenPosition);

    // The camera drawing the object's canvas; null when it has none (drawn
    // straight onto the screen) or is under no canvas.
    static Camera* CameraOf(const SceneObject* object);
    // The screen point of a world point through the camera (or straight, for none).
    static Vector2 WorldToScreen(const Camera* camera, const Vector3& world);
    // Where the line of sight through the screen point meets the plane through
    // planePoint facing the camera.
    static Vector3 ScreenToWorld(const Camera* camera, Vector2 screenPosition, const Vector3& planePoint);
    // The screen point of the centre of the object's UI rectangle; false when
    // it has no rectangle.
    static bool ScreenPointOf(const SceneObject* object, Vector2& screenPosition);

    // The nearest object, from this one up through its parents, with an active
    // and enabled component taking the event H; null when there is none.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* object);

    void Process(const std::vector<Input::PointerReport>& reports);
    // Whether the finger is down (between a down and its up).
    bool IsPointerDown(int pointerId = 0) const { return m_pointers.count(pointerId) != 0; }
    bool IsDragging(int pointerId = 0) const;
    // Forgets every finger (at a scene load nothing held survives).
    void Reset() { m_pointers.clear(); }

    // What each finger down of the last Process reached: the path of the
    // topmost hit, empty for none. Kept only while noting is on (replays
    // compare them with the recorded ones), as the path costs a walk up the tree.
    struct PressHit {
        int pointerId = 0;
        std::string path;
    };
    void SetNotePresses(bool on) { m_notePresses = on; }
    const std::vector<PressHit>& presses() const { return m_presses; }

private:
    struct Pointer {
        Vector2 position;
        Vector2 pressPosition;
        Ref<Camera> pressCamera;
        bool hasPressCamera = false;
        Ref<SceneObject> raycast;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    static PointerEventData MakeData(int id, const Pointer& p, Vector2 delta);
    void Down(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position);
    void Wheel(int id, Vector2 position, Vector2 notches);

    std::map<int, Pointer> m_pointers;
    bool m_notePresses = false;
    std::vector<PressHit> m_presses;
};

namespace pointer_detail {
bool Takes(const Component* c);
}

template <class H>
SceneObject* EventSystem::GetEventHandler(SceneObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->sceneObject()->components())
            if (dynamic_cast<H*>(c.get()) && pointer_detail::Takes(c.get())) return t->sceneObject();
    }
    return nullptr;
}

}  // namespace eng
