#pragma once
// Pointer events: what a finger does on the screen, delivered to components.
//
// A component takes an event by deriving from its handler interface. The
// event system (platform/EventSystem.h) finds the topmost UI rectangle under
// the finger and hands each event to the nearest object, from the one hit up
// through its parents, that has a component taking it; every active and
// enabled component of that object taking the event gets it.
//
//  - down:        the finger touches (to the down handler, else remembered
//                 for the click handler);
//  - up:          the finger leaves (to the object that took the down);
//  - click:       down and up on the same click handler with no drag between;
//  - drag begin:  the finger moved 10 pixels or more from where it went down
//                 (to the drag handler found at the down; it cancels the click
//                 and, when another object took the down, sends that one its up);
//  - drag:        each later move while dragging;
//  - drag end:    the finger leaves after a drag.

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/UIEvent.h"

namespace eng {

class Camera;

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, 0, 0 at the lower left.
    Vector2 position;
    // Movement since the previous event of this finger.
    Vector2 delta;
    Vector2 pressPosition;
    // A wheel's turn in notches (scroll events only).
    Vector2 scrollDelta;
    // The camera through which the object under the finger at the down was
    // found; null for a canvas drawn straight onto the screen.
    Camera* pressEventCamera = nullptr;
    // The object hit at the down, and the objects that took the down and the drag.
    SceneObject* pointerPressRaycast = nullptr;
    SceneObject* pointerPress = nullptr;
    SceneObject* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// A wheel turned over the object: the nearest handler from the topmost hit up.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Turns the pointer events of its object into listener lists, so a template
// can bind any component's operation to a down, an up and the rest.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    UIEvent<PointerEventData&>& onPointerDown() { return m_down; }
    UIEvent<PointerEventData&>& onPointerUp() { return m_up; }
    UIEvent<PointerEventData&>& onPointerClick() { return m_click; }
    UIEvent<PointerEventData&>& onBeginDrag() { return m_beginDrag; }
    UIEvent<PointerEventData&>& onDrag() { return m_drag; }
    UIEvent<PointerEventData&>& onEndDrag() { return m_endDrag; }

    void OnPointerDown(PointerEventData& e) override { m_down.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { m_up.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { m_click.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { m_beginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { m_drag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { m_endDrag.Invoke(e); }

private:
    UIEvent<PointerEventData&> m_down, m_up, m_click, m_beginDrag, m_drag, m_endDrag;
};

}  // namespace eng
