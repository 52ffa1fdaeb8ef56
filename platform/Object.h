#pragma once
// Scene objects, components, transforms and the handles that refer to them.
//
// Lifetime rules:
//  - The engine owns every scene object; an object owns its components.
//  - Destroy is deferred to the end of the frame; until then the target stays usable.
//  - Anything that may outlive its target holds a Ref<T>, which reads as null
//    once the target has been destroyed. Never keep a raw pointer across frames
//    unless the target is known to outlive the holder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Engine;
class SceneObject;
class Component;
class Transform;
class Routine;
class RoutineHandle;

// Shared between an object and its handles; cleared when the object dies.
struct LifeBlock {
    bool alive = true;
};

class Object {
public:
    Object() : m_life(std::make_shared<LifeBlock>()) {}
    virtual ~Object() { m_life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeBlock>& Life() const { return m_life; }

private:
    std::shared_ptr<LifeBlock> m_life;
};

// Reports a dereference of a handle whose target is gone, then aborts: going
// on would read through null in every build.
[[noreturn]] void AbortOnDeadRef(const std::type_info& type);

// A handle that reads as null once its target is destroyed. Get() and -> read
// as null; * requires a live target.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                    // NOLINT
    Ref(T* p) : m_ptr(p), m_life(p ? p->Life() : nullptr) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : m_ptr(o.Get()), m_life(o.Get() ? o.Get()->Life() : nullptr) {}  // NOLINT

    T* Get() const { return m_life && m_life->alive ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const {
        T* p = Get();
        if (!p) AbortOnDeadRef(typeid(T));
        return *p;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        m_ptr = nullptr;
        m_life.reset();
    }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<LifeBlock> m_life;
};

// The per-frame hooks a component's class overrides. The engine lists a
// component only for the hooks it has, so a component without an Update costs
// nothing in the Update phase.
enum ComponentHook : uint8_t {
    kHookStart = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kFrameHooks = kHookStart | kHookUpdate | kHookLateUpdate,
    // Not a frame hook: the component asked to hear of every change of what IsRunning reads.
    kHookRunning = 8,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject* sceneObject() const { return m_object; }
    Transform* transform() const;
    const std::string& name() const;
    Engine& engine() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    inline bool isActiveAndEnabled() const;
    bool IsDestroyPending() const { return m_destroyPending; }
    // Started, enabled and not being destroyed: what the Update phase asks of
    // a component before it calls it. An owner that steps its components in
    // a batch of its own asks the same.
    bool IsRunning() const { return m_started && m_enableNotified && !m_destroyPending; }
    // From now on the engine calls OnRunningChanged at every change of a flag IsRunning reads (an
    // owner that steps its components itself keeps its own list of the running ones).
    void WatchRunning() { m_hookBits |= kHookRunning; }
    virtual void OnRunningChanged() const {}
    // Whether the Update phase calls this component (on by default for a class
    // that has an Update). Off, it leaves the update list and its owner steps
    // it; on again, it joins the list at the end.
    void SetUpdateDispatched(bool on);

    template <class T>
    T* GetComponent() const;

    // Runs the routine synchronously up to its first wait; it is resumed by the
    // frame loop and stops when this component is disabled or destroyed.
    // On an inactive component nothing is started and a warning is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class RoutineScheduler;
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    SceneObject* m_object = nullptr;
    // Index of this component in each of the engine's dispatch lists (starts
    // waiting, Update, LateUpdate), or kNoSlot when it is not in that list.
    // Rewritten whenever the engine compacts a list.
    uint32_t m_slots[3] = {kNoSlot, kNoSlot, kNoSlot};
    // Routines started on this component and not yet ended, so that stopping
    // them on disable costs nothing for a component that has none.
    uint32_t m_routineCount = 0;
    uint8_t m_hookBits = 0;      // ComponentHook bits of the concrete class
    bool m_enableHooks = false;  // the concrete class overrides OnEnable or OnDisable
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false;  // OnEnable ran and OnDisable has not yet
    bool m_destroyPending = false;
    bool m_destroyNotified = false;  // OnDestroy ran; it never runs twice
};

namespace detail {
// True when T (or a base between it and Component) overrides the hook. A hook
// that T hides from outside access counts as overridden.
#define ENG_OVERRIDES_HOOK(Hook)                                               \
    template <class T>                                                         \
    constexpr bool Overrides##Hook() {                                         \
        if constexpr (requires { &T::Hook; })                                  \
            return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>; \
        else                                                                   \
            return true;                                                       \
    }
ENG_OVERRIDES_HOOK(Start)
ENG_OVERRIDES_HOOK(Update)
ENG_OVERRIDES_HOOK(LateUpdate)
ENG_OVERRIDES_HOOK(OnEnable)
ENG_OVERRIDES_HOOK(OnDisable)
#undef ENG_OVERRIDES_HOOK

template <class T>
constexpr uint8_t FrameHooksOf() {
    return (OverridesStart<T>() ? kHookStart : 0) | (OverridesUpdate<T>() ? kHookUpdate : 0) |
           (OverridesLateUpdate<T>() ? kHookLateUpdate : 0);
}
}  // namespace detail

class Transform : public Component {
public:
    Transform* parent() const { return m_parent; }
    // Reparents; with worldPositionStays the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    // A descendant by a "child/grandchild" path of names; null when missing.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return LocalPosition(); }
    void SetLocalPosition(const Vector3& p) {
        BeforePlacementChange();
        m_localPosition = p;
    }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        BeforePlacementChange();
        m_localRotation = q.normalized();
        NoteTurnOrScale();
    }
    // A rotation another transform holds as its own (so normalised already), taken bit for bit:
    // what setting it through the working out that gave it there would give here.
    void TakeLocalRotation(const Quaternion& held) {
        BeforePlacementChange();
        m_localRotation = held;
        NoteTurnOrScale();
    }
    // The identity, which normalising would leave as it is, bit for bit.
    void ResetLocalRotation() {
        BeforePlacementChange();
        m_localRotation = Quaternion::identity();
        NoteTurnOrScale();
    }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) {
        BeforePlacementChange();
        m_localRotation = Quaternion::Euler(e);
        NoteTurnOrScale();
    }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    // Points go by value: in registers, not reread from the caller's memory
    // just after it wrote one coordinate (a stalled load per move).
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return rotation().conjugate() * world; }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) {
        BeforePlacementChange();
        m_localRotation = (m_localRotation * Quaternion::Euler(eulerDegrees)).normalized();
        NoteTurnOrScale();
    }
    // Neither turned nor scaled: placing a point through this transform only adds its position.
    bool OnlyMoves() const { return m_onlyMoves; }
    // Whether every ancestor only moves: then the world rotation is the local one.
    bool AncestorsOnlyMove() const {
        for (const Transform* up = m_parent; up; up = up->m_parent)
            if (!up->m_onlyMoves) return false;
        return true;
    }
    // Under ancestors that all only move (at most a few), sets the world position and gives the
    // world position then read back, with the very operations, in the same order, that SetPosition
    // and position() take (each ancestor's offset taken off from the root down, then added back from
    // the parent up). False, touching nothing, for any other chain.
    bool PlaceAmongMovers(Vector3 world, Vector3& placed);
    // The cache line a placement reads and writes (for asking memory for it ahead).
    static const void* PlacementLine(const Transform& transform) { return &transform.m_localPosition; }
    // Its case of a pooled object under its pool's group and root (two ancestors that only move, the
    // upper one a root), inline: every flying bullet places itself so once a frame. False, touching
    // nothing, for any other chain.
    bool PlaceUnderTwoMovers(const Vector3& world, Vector3& placed) {
        const Transform* parent = m_parent;
        const Transform* grand = parent && parent->m_onlyMoves ? parent->m_parent : nullptr;
        if (!grand || !grand->m_onlyMoves || grand->m_parent) return false;
        BeforePlacementChange();
        const Vector3 grandAt = grand->LocalPosition();
        const Vector3 parentAt = parent->LocalPosition();
        m_localPosition = world - grandAt - parentAt;
        placed = m_localPosition + parentAt + grandAt;
        return true;
    }

    // A held placement. An object that moves every frame and keeps where it stands itself (a flying
    // bullet keeps it in its sphere) may hold its transform's position there instead of writing it
    // into the transform each frame: the transform then reads its local position from `*at` and
    // leaves its own line alone. It is for a transform whose local position is its world position
    // (two ancestors that only move, at exactly zero, the upper one a root: see MayHold), and the
    // holder keeps `*at` equal, bit for bit, to what it would write.
    //
    // Any other change of this transform's placement (position, rotation, scale, parent), and any
    // change of an ancestor's, first takes the held position back as the transform's own and clears
    // `*heldFlag`, so the holder knows it must write again; so does Release. The holder releases
    // before `at` or `heldFlag` goes.
    static bool MayHold(const Transform& transform) {
        const Transform* parent = transform.m_parent;
        const Transform* grand = parent ? parent->m_parent : nullptr;
        return grand && !grand->m_parent && parent->m_onlyMoves && grand->m_onlyMoves && !parent->m_heldAt &&
               SameBits(parent->m_localPosition, Vector3{}) && SameBits(grand->m_localPosition, Vector3{});
    }
    void Hold(const Vector3* at, bool* heldFlag);
    void Release();
    bool IsHeld() const { return m_heldAt != nullptr; }

private:
    friend class Engine;
    // The local position, held or kept here.
    Vector3 LocalPosition() const { return m_heldAt ? *m_heldAt : m_localPosition; }
    // Every change of the placement: a held position becomes the transform's own first, and so do
    // the ones held below (their placement is worked out through this one).
    void BeforePlacementChange() {
        if (m_heldAt) Release();
        if (m_holdsBelow) ReleaseBelow();
    }
    void ReleaseBelow();
    // What a placement reads and writes comes first, side by side on one cache line of its own
    // (the component's fields before it, the children last: a frame that moves an object reads
    // neither), so a move touches one line of the object.
    alignas(64) Vector3 m_localPosition;
    Quaternion m_localRotation;  // always of unit length
    // Whether the rotation is exactly the identity and the scale exactly one, kept with them: every
    // world placement asks it of each ancestor, and most ancestors (pool and group nodes) only move.
    bool m_onlyMoves = true;
    // Whether a descendant may hold its position (set by Hold on the two ancestors, never cleared).
    bool m_holdsBelow = false;
    Transform* m_parent = nullptr;
    // Where the held position is, and the holder's flag (both null while none is held).
    const Vector3* m_heldAt = nullptr;
    bool* m_heldFlag = nullptr;
    Vector3 m_localScale = Vector3::one();
    // Per axis 1 / scale, or 0 for a zero scale: moving into this space
    // multiplies by it instead of dividing.
    Vector3 m_inverseScale = Vector3::one();
    std::vector<Transform*> m_children;
    void NoteTurnOrScale() {
        const Quaternion& q = m_localRotation;
        const Vector3& s = m_localScale;
        m_onlyMoves = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1 && s.x == 1 && s.y == 1 && s.z == 1;
    }
};

class SceneObject final : public Object {
public:
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Whether showing this object and hiding it again would run no code of its components and
    // leave them as they were: it has no children, and each component is awake, overrides
    // neither OnEnable nor OnDisable, runs no routine and has no Start still to come.
    bool TogglesQuietly() const;
    // Runs the enable or disable hooks of every component whose effective state changes.
    void SetActive(bool active);
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    bool IsDestroyPending() const { return m_destroyPending; }
    bool SurvivesSceneLoad() const;

    Transform* transform() const { return m_transform; }
    Engine& engine() const { return *m_engine; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        static_cast<Component*>(raw)->m_hookBits = detail::FrameHooksOf<T>();
        static_cast<Component*>(raw)->m_enableHooks = detail::OverridesOnEnable<T>() || detail::OverridesOnDisable<T>();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyPending) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyPending) out.push_back(t);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children())
            if (auto* t = child->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = m_transform; t; t = t->parent())
            if (auto* c = t->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Engine;
    friend class Component;
    SceneObject() = default;
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_transform->children())
            child->sceneObject()->CollectInChildren<T>(out, includeInactive);
    }

    Engine* m_engine = nullptr;
    std::string m_name;
    bool m_activeSelf = true;
    // Own flag and every parent's: kept up to date by the engine whenever an
    // object's activity or parent changes, so the frame loop reads one flag.
    bool m_activeInHierarchy = true;
    bool m_surviveSceneLoad = false;
    bool m_destroyPending = false;
    // Set only inside a destroy pass, between the last hook and the free.
    bool m_freeing = false;
    int m_layer = 0;
    // Index in the engine's object list; rewritten when the list is compacted.
    uint32_t m_index = 0;
    // The engine's walk that last visited this object, so a destroy pass
    // collects every object once even when the roots overlap.
    uint32_t m_visit = 0;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

bool Component::isActiveAndEnabled() const { return m_enabled && m_object && m_object->m_activeInHierarchy; }

template <class T>
T* Component::GetComponent() const {
    return m_object ? m_object->GetComponent<T>() : nullptr;
}

}  // namespace eng
