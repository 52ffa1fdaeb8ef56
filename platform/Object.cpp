/*
 * Carries out what components, scene objects and transforms need from the engine or from the
 * parent chain. Activity changes set a flag here and then pass to the engine, which calls the
 * hooks. World placement is not stored: reads walk up the parents, and writes turn the world value
 * back into a local one. Since a position may be held in its holder's memory, the placement
 * setters call BeforePlacementChange before they write a field.
 */
#include "platform/Object.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

void AbortOnDeadRef(const std::type_info& type) {
    Log::Error("A handle to " + TypeName(type) + " was dereferenced after its target was destroyed");
    std::abort();
}

Transform* Component::transform() const { return m_object ? m_object->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so a component that has no object yet can still return a reference.
    static const std::string kNone;
    return m_object ? m_object->name() : kNone;
}

// Needs an attached component. The routine methods below test m_object first, directly or through
// isActiveAndEnabled.
Engine& Component::engine() const { return m_object->engine(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // On an inactive object, or once destruction is pending, only the flag changes and the engine
    // is not told; isActiveAndEnabled reads the flag later.
    if (!m_object || !m_object->activeInHierarchy() || m_destroyPending) return;
    if (enabled)
        m_object->engine().EnableComponent(this);
    else
        m_object->engine().DisableComponent(this);
}

void Component::SetUpdateDispatched(bool on) {
    if (!m_object || !(m_hookBits & kHookUpdate)) return;
    if (on)
        m_object->engine().AddToList(Engine::kUpdateList, this);
    else
        m_object->engine().RemoveFromList(Engine::kUpdateList, this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled() || m_destroyPending) {
        Log::Warning("Routine couldn't be started because the scene object '" + name() + "' is inactive");
        return {};
    }
    return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (m_object) engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (m_object) engine().routines().StopAll(this);
}

// --- SceneObject ---

bool SceneObject::SurvivesSceneLoad() const { return m_transform->root()->sceneObject()->m_surviveSceneLoad; }

bool SceneObject::TogglesQuietly() const {
    if (m_transform->childCount() > 0) return false;
    for (const auto& c : m_components) {
        if (c.get() == m_transform) continue;
        if (!c->m_awoken || c->m_enableHooks || c->m_routineCount > 0 || c->m_destroyPending) return false;
        if (!c->m_started && (c->m_hookBits & kHookStart)) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    bool was = activeInHierarchy();
    m_activeSelf = active;
    m_engine->PropagateActive(this, was);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before the engine hears of the component, because transform(), name() and engine() all
    // read through it.
    c->m_object = this;
    m_components.push_back(std::move(component));
    m_engine->OnComponentAttached(c);
}

// --- Transform ---

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    // A root is in no parent's child list, so its index is its place among the engine's root
    // objects.
    if (!m_parent) {
        auto roots = sceneObject()->engine().RootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == sceneObject()) return static_cast<int>(i);
        return 0;
    }
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped to the list without this transform, so a large index appends: among three siblings,
    // SetAsLastSibling's 1 << 30 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, so SetParent also refuses to make one its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // Each pass takes one name and steps down to the first child that bears it: "a/b" looks for a,
    // then for b below it. An empty path gives this transform, and so "a/" gives a.
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->m_children)
            if (c->sceneObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make '" + name() + "' a child of its own descendant '" + parent->name() + "'");
        return;
    }
    BeforePlacementChange();
    // The world values must be read while the old parent is still linked; after the switch they
    // would be worked out through the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = sceneObject()->activeInHierarchy();
    if (m_parent) {
        auto& s = m_parent->m_children;
        s.erase(std::find(s.begin(), s.end(), this));
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // Under a parent scale of 2, a world scale of 6 becomes a local 3. A zero parent scale
        // cannot be divided out, so the world value is used unchanged.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    sceneObject()->engine().PropagateActive(sceneObject(), wasActive);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (const Transform* p = m_parent; p; p = p->m_parent) s = Vector3::Scale(s, p->m_localScale);
    return s;
}

// A transform that neither turns nor scales (most parents: pool and scene
// roots) only moves a point; the full forms give the same values for it (a
// zero coordinate may differ in its sign).

Quaternion Transform::rotation() const {
    Quaternion q = m_localRotation;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        if (!p->m_onlyMoves) q = p->m_localRotation * q;
    return q;
}

void Transform::SetRotation(const Quaternion& q) {
    BeforePlacementChange();
    // The conjugate of a unit quaternion is its inverse, so this takes the parent's world turn off
    // the wanted one. Normalising keeps rounding from drifting the stored rotation away from unit
    // length.
    m_localRotation = m_parent ? (m_parent->rotation().conjugate() * q).normalized() : q.normalized();
    NoteTurnOrScale();
}

void Transform::SetLocalScale(const Vector3& s) {
    // The same scale, bit for bit, leaves everything worked out from it as it is (pooled objects
    // are set to their scale at every use).
    if (SameBits(s, m_localScale)) return;
    BeforePlacementChange();
    m_localScale = s;
    NoteTurnOrScale();
    // A scale of 4 stores 0.25. A zero scale stores 0, so InverseTransformPoint yields 0 on that
    // axis rather than an infinity.
    auto inverse = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    m_inverseScale = {inverse(s.x), inverse(s.y), inverse(s.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    // Each step goes from one space to its parent's by scaling, turning, then moving. Without a
    // turn, x = 1 under scale 2 and position 5 becomes 7.
    for (const Transform* t = this; t; t = t->m_parent)
        p = t->m_onlyMoves ? p + t->LocalPosition()
                           : t->m_localRotation * Vector3::Scale(p, t->m_localScale) + t->LocalPosition();
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The recursion undoes the root first and this transform last. Each level reverses
    // TransformPoint's steps: 7 less position 5, times the inverse scale 0.5, is 1 again.
    Vector3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vector3 at = LocalPosition();
    if (m_onlyMoves) return p - at;
    return Vector3::Scale(m_localRotation.conjugate() * (p - at), m_inverseScale);
}

Vector3 Transform::position() const {
    const Vector3 at = LocalPosition();
    return m_parent ? m_parent->TransformPoint(at) : at;
}

void Transform::SetPosition(Vector3 p) {
    // A placement's fields on one line (see the class).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // (The parent pointer is aligned to its size, so starting on the line it lies within it.)
    static_assert(offsetof(Transform, m_localPosition) % 64 == 0 &&
                  offsetof(Transform, m_parent) / 64 == offsetof(Transform, m_localPosition) / 64);
#pragma GCC diagnostic pop
    // Must come before the write: releasing a held position copies it into m_localPosition and
    // would overwrite the new value.
    BeforePlacementChange();
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
}

bool Transform::PlaceAmongMovers(Vector3 world, Vector3& placed) {
    if (PlaceUnderTwoMovers(world, placed)) return true;
    constexpr size_t kMostAncestors = 8;
    std::array<const Transform*, kMostAncestors> chain{};
    size_t count = 0;
    for (const Transform* up = m_parent; up; up = up->m_parent) {
        // Gives up on a ninth ancestor or on one that turns or scales, before anything has been
        // written.
        if (count == kMostAncestors || !up->m_onlyMoves) return false;
        chain[count++] = up;
    }
    BeforePlacementChange();
    Vector3 local = world;
    // Runs from the root down to the parent. The order matters because float subtraction rounds at
    // each step. With the parent at 2 and the root at 10, world 15 gives 15 - 10 - 2 = 3, and the
    // loop below adds back 2, then 10.
    for (size_t k = count; k-- > 0;) local = local - chain[k]->LocalPosition();
    m_localPosition = local;
    placed = local;
    for (size_t k = 0; k < count; ++k) placed = placed + chain[k]->LocalPosition();
    return true;
}

void Transform::Hold(const Vector3* at, bool* heldFlag) {
    // Ends an earlier hold first, clearing its flag. Done after the new flag is set, this would
    // clear that one too if the holder passes the same flag again.
    BeforePlacementChange();
    m_heldAt = at;
    m_heldFlag = heldFlag;
    *heldFlag = true;
    // Marks the ancestors so that a change to one of them looks for held positions below it.
    // Testing first spares a write to their memory on repeated holds.
    for (Transform* up = m_parent; up; up = up->m_parent)
        if (!up->m_holdsBelow) up->m_holdsBelow = true;
}

void Transform::Release() {
    if (!m_heldAt) return;
    // Reads the holder's memory one last time, so it must still be valid here.
    m_localPosition = *m_heldAt;
    *m_heldFlag = false;
    m_heldAt = nullptr;
    m_heldFlag = nullptr;
}

void Transform::ReleaseBelow() {
    for (Transform* child : m_children) {
        child->Release();
        // Skips subtrees where nothing was ever held. The mark is not cleared, so a walk may find
        // nothing left, and Release then does nothing.
        if (child->m_holdsBelow) child->ReleaseBelow();
    }
}

}  // namespace eng
