/*
 * Implements the object, effect and canvas pool managers: each makes its own kind of group and
 * hands out instances by template name. The placed effect and canvas overloads take from the
 * manager's singleton through the one-argument overload, which gets a record from the group and
 * turns it into a scene object or effect component. A shared helper then sets parent, placement
 * and layer. A take that yields nothing passes through these steps as null, so callers must check
 * the result. Instances stay listed as in use in their group until they are handed back.
 */
#include "framework/core/PoolManagers.h"

#include "framework/core/TamrelFunction.h"
#include "framework/core/WarmObject.h"

namespace {

eng::SceneObject* ObjectOf(Pool* pool) { return pool ? pool->GetGameObject() : nullptr; }

// Kept with the pool record, so a take does not search the instance's components.
ManagedParticleRes* EffectOf(Pool* pool) { return pool ? pool->KeptComponent<ManagedParticleRes>() : nullptr; }

// An empty layer means the object keeps the layers it has, unless always is set; then ChangeLayers
// is called with the empty name too.
void ApplyLayer(eng::SceneObject* o, const std::string& layer, bool always) {
    if (o && (always || !layer.empty())) TamrelFunction::ChangeLayers(o, layer);
}

// World placement, local scale one.
void PlaceInWorld(eng::SceneObject* o, const eng::Vector3& position, const eng::Quaternion& rotation) {
    // Position and rotation are in world space but the scale is local, so under a parent the
    // visible size still follows the parent's scale.
    eng::Transform* t = o->transform();
    t->SetPosition(position);
    t->SetRotation(rotation);
    t->SetLocalScale(eng::Vector3::one());
}

eng::Quaternion Look(const eng::Vector3& direction) {
    return eng::Quaternion::LookRotation(direction, eng::Vector3::up());
}

// An instance from the manager's singleton through take(manager); null for an empty name.
template <class M, class Take>
auto TakeFrom(const std::string& name, Take take) -> decltype(take(*M::Instance())) {
    // The name is tested before Instance() is called, so an empty name never reaches the
    // singleton. The call in the return type is not evaluated; it only gives the pointer type that
    // take returns.
    if (name.empty()) return nullptr;
    M* pool = M::Instance();
    return pool ? take(*pool) : nullptr;
}

// The object of an instance, or of its pooled-effect component.
eng::SceneObject* SceneObjectOf(eng::SceneObject* o) { return o; }
// This pair of overloads lets PlaceUnder and PlaceAt serve both result types. A null component
// would be dereferenced here, so both templates test the taken pointer first.
eng::SceneObject* SceneObjectOf(ManagedParticleRes* fx) { return fx->sceneObject(); }

// Under the parent (world placement kept), then local position zero, scale one
// and the rotation identity, locally or in the world.
template <class R>
R* PlaceUnder(R* taken, eng::Transform* parent, bool worldRotation, const std::string& layer) {
    if (!taken) return nullptr;
    eng::Transform* t = SceneObjectOf(taken)->transform();
    // Reparenting comes first because keeping the world placement rewrites the local values, and
    // an earlier reset would be lost. With an unturned parent of scale one at (10, 0, 0), an
    // instance at (0, -2000, 0) gets local position (-10, -2000, 0) here; the next line then
    // brings it onto the parent.
    t->SetParent(parent, true);
    t->SetLocalPosition(eng::Vector3::zero());
    // Under a parent turned 90 degrees about Y, local identity leaves the instance turned 90
    // degrees with it, while world identity leaves it unturned and holding -90 degrees locally.
    if (worldRotation)
        t->SetRotation(eng::Quaternion::identity());
    else
        t->SetLocalRotation(eng::Quaternion::identity());
    t->SetLocalScale(eng::Vector3::one());
    ApplyLayer(SceneObjectOf(taken), layer, false);
    return taken;
}

// Under the canvas parent when one is given, then the world placement.
template <class R>
R* PlaceAt(R* taken, eng::Transform* canvas, const eng::Vector3& position, const eng::Quaternion& rotation,
           const std::string& layer, bool alwaysLayer) {
    if (!taken) return nullptr;
    eng::SceneObject* o = SceneObjectOf(taken);
    // The parent must be set before the scale. Under a canvas of scale 0.01, the local scale of
    // one set afterwards shows at 0.01 of full size; set beforehand, keeping the world size would
    // turn it into a local scale of 100.
    if (canvas) o->transform()->SetParent(canvas, true);
    PlaceInWorld(o, position, rotation);
    ApplyLayer(o, layer, alwaysLayer);
    return taken;
}

// Attached under the parent with the placement reset.
eng::SceneObject* Attach(eng::SceneObject* o, eng::Transform* parent, const std::string& layer, bool alwaysLayer) {
    if (!o) return nullptr;
    TamrelFunction::AttachParentObject(o->transform(), parent, true);
    ApplyLayer(o, layer, alwaysLayer);
    return o;
}

}  // namespace

// --- ObjectPoolManager ---

std::shared_ptr<PoolGroup> ObjectPoolManager::CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                                              bool nonDestroy) {
    // Call this only when the name has no group yet: MakeGroup replaces the map entry and appends
    // the name to the order list again. The prefix goes into the node's name only; the group is
    // keyed by the bare name.
    return MakeGroup<ObjectPoolGroup>(name, max, overCreate, nonDestroy, "POOL_Object_" + name);
}

eng::SceneObject* ObjectPoolManager::CreateObject(const std::string& name) {
    PoolGroup* group = GetPoolGroup(name);
    if (!group) group = CreatePoolGroup(name, 0, true, false).get();
    // The cast relies on CreatePoolGroup above making ObjectPoolGroup. If it made another class,
    // this cast would have to change with it, as nothing checks the type at run time.
    return static_cast<ObjectPoolGroup*>(group)->AddObjectPool(name);
}

eng::SceneObject* ObjectPoolManager::CreateObject(const std::string& name, eng::Transform* parent) {
    eng::SceneObject* o = CreateObject(name);
    if (o) TamrelFunction::AttachParentObject(o->transform(), parent, true);
    return o;
}

// Asks only the named group, where the inherited SubResource asks every group in turn. An unknown
// name, or an object that group does not list as in use, changes nothing.
void ObjectPoolManager::SubObjectResource(const eng::SceneObject* object, const std::string& name) {
    if (PoolGroup* group = GetPoolGroup(name)) group->PopUseResource(object);
}

void ObjectPoolManager::AllDeleteObject() {
    // The groups stay registered, so a later CreateObject finds the same ones. Indexing the map
    // would insert a null group for a missing name, so the order list and the map must be changed
    // together.
    for (const std::string& name : m_listGroupOrder) m_dicPoolGroup[name]->AllDeleteResource();
}

// --- EffectPoolManager ---

std::shared_ptr<PoolGroup> EffectPoolManager::CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                                              bool nonDestroy) {
    // EffectPoolGroup gives instances with particle systems the component that EffectOf looks for.
    return MakeGroup<EffectPoolGroup>(name, max, overCreate, nonDestroy, "POOL_Effect_" + name);
}

ManagedParticleRes* EffectPoolManager::AddEffectParticle(const std::string& name) {
    // The group is fetched here, not inside the inherited AddResource, because the warm-up after
    // the take needs it as well. GroupOrMake gives null for an empty name.
    PoolGroup* group = GroupOrMake(name);
    ManagedParticleRes* taken = group ? EffectOf(group->AddResource(name)) : nullptr;
    // Effects come in bursts (a beam's hits, a rank's deaths).
    WarmNextTake(group);
    return taken;
}

// Returns the object itself, so it also serves a template whose instances have no effect
// component, where AddEffectParticle would return null.
eng::SceneObject* EffectPoolManager::AddEffectObject(const std::string& name) { return ObjectOf(AddResource(name)); }

ManagedParticleRes* EffectPoolManager::AddEffectParticle(const std::string& name, eng::Transform* parent,
                                                         const std::string& layer) {
    // The lambda passes the name alone, which selects the one-argument overload and keeps this
    // from calling itself.
    auto* fx = TakeFrom<EffectPoolManager>(name, [&](EffectPoolManager& m) { return m.AddEffectParticle(name); });
    return PlaceUnder(fx, parent, false, layer);
}

ManagedParticleRes* EffectPoolManager::AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                         const eng::Quaternion& rotation, const std::string& layer) {
    auto* fx = TakeFrom<EffectPoolManager>(name, [&](EffectPoolManager& m) { return m.AddEffectParticle(name); });
    // With no canvas, the instance keeps the parent it had after the take and is only moved in
    // world space.
    return PlaceAt(fx, nullptr, position, rotation, layer, false);
}

ManagedParticleRes* EffectPoolManager::AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                         const eng::Vector3& direction, const std::string& layer) {
    return AddEffectParticle(name, position, Look(direction), layer);
}

eng::SceneObject* EffectPoolManager::AddEffectObject(const std::string& name, const eng::Vector3& position,
                                                     const eng::Quaternion& rotation, const std::string& layer) {
    auto* o = TakeFrom<EffectPoolManager>(name, [&](EffectPoolManager& m) { return m.AddEffectObject(name); });
    return PlaceAt(o, nullptr, position, rotation, layer, false);
}

eng::SceneObject* EffectPoolManager::AddEffectObject(const std::string& name, const eng::Vector3& position,
                                                     const eng::Vector3& direction, const std::string& layer) {
    return AddEffectObject(name, position, Look(direction), layer);
}

eng::SceneObject* EffectPoolManager::AddEffectObject(const std::string& name, eng::Transform* parent,
                                                     const std::string& layer) {
    auto* o = TakeFrom<EffectPoolManager>(name, [&](EffectPoolManager& m) { return m.AddEffectObject(name); });
    // Object takes are attached through TamrelFunction, while the component version above resets
    // the transform itself in PlaceUnder.
    return Attach(o, parent, layer, false);
}

// --- CanvasEffectPoolManager ---

std::shared_ptr<PoolGroup> CanvasEffectPoolManager::CreatePoolGroup(const std::string& name, int32_t max,
                                                                    bool overCreate, bool nonDestroy) {
    return MakeGroup<EffectPoolGroup>(name, max, overCreate, nonDestroy, "POOL_Canvas_Effect_" + name);
}

ManagedParticleRes* CanvasEffectPoolManager::AddEffectParticle(const std::string& name) {
    return EffectOf(AddResource(name));
}

ManagedParticleRes* CanvasEffectPoolManager::AddEffectParticle(const std::string& name, eng::Transform* parent,
                                                               const std::string& layer) {
    auto* fx =
        TakeFrom<CanvasEffectPoolManager>(name, [&](CanvasEffectPoolManager& m) { return m.AddEffectParticle(name); });
    // Passing true gives canvas effects identity rotation in the world, so a turned parent does
    // not turn them; EffectPoolManager passes false and its effects follow the parent.
    return PlaceUnder(fx, parent, true, layer);
}

ManagedParticleRes* CanvasEffectPoolManager::AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                               const eng::Quaternion& rotation,
                                                               const std::string& layer) {
    auto* fx =
        TakeFrom<CanvasEffectPoolManager>(name, [&](CanvasEffectPoolManager& m) { return m.AddEffectParticle(name); });
    // Instance() is dereferenced only after a successful take, which shows the singleton exists.
    // After a failed one the canvas is null and PlaceAt returns null before using it.
    return PlaceAt(fx, fx ? Instance()->GetCanvasParent() : nullptr, position, rotation, layer, false);
}

ManagedParticleRes* CanvasEffectPoolManager::AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                               const eng::Vector3& direction,
                                                               const std::string& layer) {
    return AddEffectParticle(name, position, Look(direction), layer);
}

// --- CanvasObjectPoolManager ---

std::shared_ptr<PoolGroup> CanvasObjectPoolManager::CreatePoolGroup(const std::string& name, int32_t max,
                                                                    bool overCreate, bool nonDestroy) {
    return MakeGroup<ObjectPoolGroup>(name, max, overCreate, nonDestroy, "POOL_Canvas_Object_" + name);
}

eng::SceneObject* CanvasObjectPoolManager::AddObject(const std::string& name) { return ObjectOf(AddResource(name)); }

eng::SceneObject* CanvasObjectPoolManager::AddObject(const std::string& name, const eng::Vector3& position,
                                                     const eng::Quaternion& rotation, const std::string& layer) {
    auto* o = TakeFrom<CanvasObjectPoolManager>(name, [&](CanvasObjectPoolManager& m) { return m.AddObject(name); });
    // Canvas objects always have their layer applied, even an empty one, whereas canvas effects
    // skip an empty layer.
    return PlaceAt(o, o ? Instance()->GetCanvasParent() : nullptr, position, rotation, layer, true);
}

eng::SceneObject* CanvasObjectPoolManager::AddObject(const std::string& name, const eng::Vector3& position,
                                                     const eng::Vector3& direction, const std::string& layer) {
    return AddObject(name, position, Look(direction), layer);
}

eng::SceneObject* CanvasObjectPoolManager::AddObject(const std::string& name, eng::Transform* parent,
                                                     const std::string& layer) {
    auto* o = TakeFrom<CanvasObjectPoolManager>(name, [&](CanvasObjectPoolManager& m) { return m.AddObject(name); });
    // As in the placed version, true sends the layer on even when it is empty.
    return Attach(o, parent, layer, true);
}
