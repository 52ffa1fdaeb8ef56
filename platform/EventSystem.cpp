/*
 * Turns a frame's pointer reports into handler calls on scene objects. Process feeds each report
 * to Down, Move, Up or Wheel. Down and Wheel find their target by a raycast over the active
 * objects, sorted so that the one drawn on top comes first. Between reports, m_pointers keeps one
 * entry per pressed pointer with its press, drag target and last position; Down makes it, Move
 * updates it and Up removes it. Handlers run through Execute and may change the scene, so targets
 * are held as handles and read again after calls.
 */
#include "platform/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/Camera.h"
#include "platform/DrawOrder.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/WidgetList.h"

namespace eng {

namespace pointer_detail {
bool Takes(const Component* c) { return c && !c->IsDestroyPending() && c->isActiveAndEnabled(); }
}  // namespace pointer_detail

namespace {

// Sends the event to every component of the object that takes it; false when none does.
template <class H>
bool Execute(SceneObject* object, const char* what, const std::function<void(H&)>& send) {
    // The targets are gathered before any handler runs, so a handler that adds or removes
    // components does not disturb the loop that sends.
    if (!object || object->IsDestroyPending()) return false;
    std::vector<std::pair<Component*, H*>> targets;
    for (auto& c : object->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && pointer_detail::Takes(c.get())) targets.push_back({c.get(), h});
    for (auto& target : targets) {
        // An earlier handler may have switched this one off (components are freed only at the frame's end).
        if (!pointer_detail::Takes(target.first)) continue;
        H* handler = target.second;
        Engine::Guard(what, target.first, [&] { send(*handler); });
    }
    // Counts the targets found at the start: true even if an earlier handler switched a later one
    // off, or if a handler threw, since Guard swallows that.
    return !targets.empty();
}

Vector3 ForwardOf(const Camera* camera) { return camera ? camera->transform()->forward() : Vector3::forward(); }

}  // namespace

Camera* EventSystem::CameraOf(const SceneObject* object) { return PlacementOf(object).camera; }

// Without a camera, world x and y are the screen position; ScreenToWorld makes the same assumption
// in reverse.
Vector2 EventSystem::WorldToScreen(const Camera* camera, const Vector3& world) {
    if (!camera) return world.xy();
    return camera->WorldToScreenPoint(world).xy();
}

Vector3 EventSystem::ScreenToWorld(const Camera* camera, Vector2 screen, const Vector3& planePoint) {
    Vector3 origin = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3(screen.x, screen.y, 0);
    Vector3 dir = ForwardOf(camera);
    // The plane faces the camera: its normal is the line of sight.
    float t = Vector3::Dot(planePoint - origin, dir);
    return origin + dir * t;
}

// Leaves screen untouched when it returns false. The centre is the midpoint of two opposite
// corners: (0, 0) and (100, 40) give (50, 20).
bool EventSystem::ScreenPointOf(const SceneObject* object, Vector2& screen) {
    const UIRect* rect = object ? object->GetComponent<UIRect>() : nullptr;
    if (!rect) return false;
    auto corners = rect->WorldCorners();
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    screen = WorldToScreen(CameraOf(object), centre);
    return true;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    struct Hit {
        RaycastResult result;
        DrawKey key;
    };
    std::vector<Hit> hits;
    // Advances once per visited object, before its children, so a parent has a lower number than
    // its descendants and later siblings a higher one than earlier ones.
    int order = 0;
    ViewportClips clips;
    std::function<void(SceneObject*)> visit = [&](SceneObject* o) {
        // Returning here skips the whole subtree, not just this object.
        if (!o->activeInHierarchy() || o->IsDestroyPending()) return;
        const ViewportClips::Mark mark = clips.Enter(o);
        const std::optional<Rect>& clip = clips.Current();
        for (Graphic* g : o->GetComponents<Graphic>()) {
            // Rows a scroll view's viewport does not show take no finger.
            if (clip && !clip->Contains(screen)) break;
            if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
            const UIRect* rect = o->GetComponent<UIRect>();
            CanvasPlacement info = PlacementOf(o);
            // The placement is checked per graphic, and a graphic that fails leaves the object's
            // next one its chance; an object gives at most one hit.
            if (!rect || !info.canvas || !info.drawn || !info.canvas->isActiveAndEnabled()) continue;
            if (info.camera && !info.camera->Culls(o->layer())) continue;
            Vector3 world = ScreenToWorld(info.camera, screen, o->transform()->position());
            // The test is done in the object's own space, so its rotation and scale need no
            // special handling. Edges count as inside: x = -50 with width 100 accepts -50 to 50.
            Vector3 local = o->transform()->InverseTransformPoint(world);
            Rect r = rect->rect();
            if (local.x < r.x || local.x > r.x + r.width || local.y < r.y || local.y > r.y + r.height) continue;
            hits.push_back({{o, g, info.canvas, info.camera, world}, WidgetDrawKey(info, order)});
            break;
        }
        ++order;
        for (Transform* child : o->transform()->children()) visit(child->sceneObject());
        // Must pair with the Enter above, after the children, so that a clip reaches the
        // descendants but not the next sibling.
        clips.Leave(mark);
    };
    for (SceneObject* root : engine->RootObjects()) visit(root);
    // Topmost first, which Raycast relies on when it takes the front. Stable, so hits with equal
    // keys keep the order of the walk.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return DrawnAbove(a.key, b.key); });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (Hit& h : hits) out.push_back(h.result);
    return out;
}

std::optional<RaycastResult> EventSystem::Raycast(Vector2 screen) {
    auto all = RaycastAll(screen);
    if (all.empty()) return std::nullopt;
    return all.front();
}

bool EventSystem::IsDragging(int id) const {
    auto it = m_pointers.find(id);
    return it != m_pointers.end() && it->second.dragging;
}

// Handles are resolved now, so the data shows the targets as they stand at this call. Callers
// build it after updating the pointer's state.
PointerEventData EventSystem::MakeData(int id, const Pointer& p, Vector2 delta) {
    PointerEventData e;
    e.pointerId = id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pressEventCamera = p.pressCamera.Get();
    e.pointerPressRaycast = p.raycast.Get();
    e.pointerPress = p.press.Get();
    e.pointerDrag = p.drag.Get();
    e.dragging = p.dragging;
    e.eligibleForClick = p.eligibleForClick;
    return e;
}

void EventSystem::Process(const std::vector<Input::PointerReport>& reports) {
    // Presses noted by Down last only until the next call.
    m_presses.clear();
    for (const auto& r : reports) {
        switch (r.action) {
            case Input::PointerAction::Down: Down(r.pointerId, r.position); break;
            case Input::PointerAction::Move: Move(r.pointerId, r.position); break;
            case Input::PointerAction::Up: Up(r.pointerId, r.position); break;
            case Input::PointerAction::Scroll: Wheel(r.pointerId, r.position, r.scroll); break;
        }
    }
}

void EventSystem::Down(int id, Vector2 position) {
    // Ending it at its last known position sends no extra move, but may still deliver a click or
    // an end of drag.
    if (m_pointers.count(id)) Up(id, m_pointers[id].position);  // a down without its up: end the old press
    Pointer& p = m_pointers[id];
    p.position = p.pressPosition = position;
    auto hit = Raycast(position);
    SceneObject* over = hit ? hit->gameObject : nullptr;
    if (m_notePresses) m_presses.push_back({id, over ? ObjectPath(over) : std::string()});
    p.raycast = over;
    p.pressCamera = hit ? hit->camera : nullptr;
    p.eligibleForClick = true;
    // Built before press and drag are chosen, so OnPointerDown sees neither of the new ones.
    PointerEventData e = MakeData(id, p, {});
    SceneObject* press = GetEventHandler<IPointerDownHandler>(over);
    // Without a down handler the click handler becomes the pressed object, so that Up can still
    // match it for a click.
    if (press)
        Execute<IPointerDownHandler>(press, "OnPointerDown", [&](auto& h) { h.OnPointerDown(e); });
    else
        press = GetEventHandler<IPointerClickHandler>(over);
    p.press = press;
    p.drag = GetEventHandler<IDragHandler>(over);
}

// Needs no pressed pointer and leaves m_pointers alone, so scrolling never disturbs a press or
// drag.
void EventSystem::Wheel(int id, Vector2 position, Vector2 notches) {
    auto hit = Raycast(position);
    SceneObject* target = GetEventHandler<IScrollHandler>(hit ? hit->gameObject : nullptr);
    if (!target) return;
    PointerEventData e;
    e.pointerId = id;
    e.position = e.pressPosition = position;
    e.scrollDelta = notches;
    e.pressEventCamera = hit->camera;
    Execute<IScrollHandler>(target, "OnScroll", [&](auto& h) { h.OnScroll(e); });
}

void EventSystem::Move(int id, Vector2 position) {
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) return;
    Pointer& p = it->second;
    // Measured from the last report, not from the press. If moves to x = 3 and then x = 10 follow
    // a press at 0 and only the second crosses the threshold, the drag begins with a delta of 7.
    Vector2 delta = position - p.position;
    p.position = position;
    SceneObject* drag = p.drag.Get();
    if (!drag) return;
    if (!p.dragging) {
        // Distance from the press point, so slow movement adds up over several reports; reaching
        // the threshold exactly starts the drag.
        if ((position - p.pressPosition).magnitude() < kDragThreshold) return;
        p.dragging = true;
        PointerEventData begin = MakeData(id, p, delta);
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(begin); });
        // The drag takes the finger over from a different pressed object.
        if (SceneObject* press = p.press.Get(); press && press != drag) {
            PointerEventData up = MakeData(id, p, delta);
            Execute<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(up); });
            p.press.Reset();
        }
        // Once a drag has begun the release never clicks, even back at the press point.
        p.eligibleForClick = false;
    }
    PointerEventData e = MakeData(id, p, delta);
    // The handle is read again because OnBeginDrag may have destroyed the target; Execute ignores
    // null. The report that begins a drag also sends its first OnDrag.
    Execute<IDragHandler>(p.drag.Get(), "OnDrag", [&](auto& h) { h.OnDrag(e); });
}

void EventSystem::Up(int id, Vector2 position) {
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) return;
    // A release somewhere new counts as a move first, so a drag receives its final position and a
    // long jump can still start one.
    if (position != it->second.position) Move(id, position);
    // Handlers run by Move may have changed m_pointers, so the entry is looked up again.
    it = m_pointers.find(id);
    if (it == m_pointers.end()) return;
    // Copied and erased before any handler runs: IsDragging is already false for them, while the
    // event data still tells of the drag.
    Pointer p = it->second;
    m_pointers.erase(it);
    PointerEventData e = MakeData(id, p, {});
    SceneObject* press = p.press.Get();
    if (press) Execute<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(e); });
    // Cast after OnPointerUp, so whatever that handler hid or moved decides the click.
    auto hit = Raycast(position);
    SceneObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit ? hit->gameObject : nullptr);
    // A click needs the release to lead to the same object that took the press; sliding off onto
    // another one cancels it.
    if (press && p.eligibleForClick && clickTarget == press)
        Execute<IPointerClickHandler>(press, "OnPointerClick", [&](auto& h) { h.OnPointerClick(e); });
    if (p.dragging)
        if (SceneObject* drag = p.drag.Get())
            Execute<IEndDragHandler>(drag, "OnEndDrag", [&](auto& h) { h.OnEndDrag(e); });
}

}  // namespace eng
