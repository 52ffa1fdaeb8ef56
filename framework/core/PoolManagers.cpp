#include "framework/core/PoolManagers.h"

#include "framework/core/TamrelFunction.h"

namespace {

eng::SceneObject* ObjectOf(Pool* pool) { return pool ? pool->GetGameObject() : nullptr; }

ManagedParticleRes* EffectOf(eng::SceneObject* o) { return o ? o->GetComponent<ManagedParticleRes>() : nullptr; }

void ApplyLayer(eng::SceneObject* o, const std::string& layer, bool always) {
    if (o && (always || !layer.empty())) TamrelFunction::ChangeLayers(o, layer);
}

// World placement, local scale one.
void PlaceInWorld(eng::SceneObject* o, const eng::Vector3& position, const eng::Quaternion& rotation) {
    eng::Transform* t = o->transform();
    t->SetPosition(position);
    t->SetRotation(rotation);
    t->SetLocalScale(eng::Vector3::one());
}

eng::Quaternion Look(const eng::Vector3& direction) { return eng::Quaternion::LookRotation(direction, eng::Vector3::up()); }

}  // namespace

// --- ObjectPoolManager ---

std::shared_ptr<PoolGroup> ObjectPoolManager::CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                                              bool nonDestroy) {
    return MakeGroup<ObjectPoolGroup>(name, max, overCreate, nonDestroy, "POOL_Object_" + name);
}

eng::SceneObject* ObjectPoolManager::CreateObject(const std::string& name) {
    PoolGroup* group = GetPoolGroup(name);
    if (!group) group = CreatePoolGroup(name, 0, true, false).get();
    return static_cast<ObjectPoolGroup*>(group)->AddObjectPool(name);
}

eng::SceneObject* ObjectPoolManager::CreateObject(const std::string& name, eng::Transform* parent) {
    eng::SceneObject* o = CreateObject(name);
    if (o) TamrelFunction::AttachParentObject(o->transform(), parent, true);
    return o;
}

void ObjectPoolManager::SubObjectResource(const eng::SceneObject* object, const std::string& name) {
    if (PoolGroup* group = GetPoolGroup(name)) group->PopUseResource(object);
}

void ObjectPoolManager::AllDeleteObject() {
    for (const std::string& name : m_listGroupOrder) m_dicPoolGroup[name]->AllDeleteResource();
}

// --- EffectPoolManager ---

std::shared_ptr<PoolGroup> EffectPoolManager::CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                                              bool nonDestroy) {
    return MakeGroup<EffectPoolGroup>(name, max, overCreate, nonDestroy, "POOL_Effect_" + name);
}

ManagedParticleRes* EffectPoolManager::AddEffectParticle(const std::string& name) {
    return EffectOf(ObjectOf(AddResource(name)));
}

eng::SceneObject* EffectPoolManager::AddEffectObject(const std::string& name) { return ObjectOf(AddResource(name)); }

ManagedParticleRes* EffectPoolManager::AddEffectParticle(const std::string& name, eng::Transform* parent,
                                                         const std::string& layer) {
    if (name.empty()) return nullptr;
    EffectPoolManager* pool = Instance();
    ManagedParticleRes* effect = pool ? pool->AddEffectParticle(name) : nullptr;
    if (!effect) return nullptr;
    eng::Transform* t = effect->transform();
    t->SetParent(parent, true);
    t->SetLocalPosition(eng::Vector3::zero());
    t->SetLocalRotation(eng::Quaternion::identity());
    t->SetLocalScale(eng::Vector3::one());
    ApplyLayer(effect->sceneObject(), layer, false);
    return effect;
}

ManagedParticleRes* EffectPoolManager::AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                         const eng::Quaternion& rotation, const std::string& layer) {
    if (name.empty()) return nullptr;
    EffectPoolManager* pool = Instance();
    ManagedParticleRes* effect = pool ? pool->AddEffectParticle(name) : nullptr;
    if (!effect) return nullptr;
    PlaceInWorld(effect->sceneObject(), position, rotation);
    ApplyLayer(effect->sceneObject(), layer, false);
    return effect;
}

ManagedParticleRes* EffectPoolManager::AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                         const eng::Vector3& direction, const std::string& layer) {
    return AddEffectParticle(name, position, Look(direction), layer);
}

eng::SceneObject* EffectPoolManager::AddEffectObject(const std::string& name, const eng::Vector3& position,
                                                     const eng::Quaternion& rotation, const std::string& layer) {
    if (name.empty()) return nullptr;
    EffectPoolManager* pool = Instance();
    eng::SceneObject* o = pool ? pool->AddEffectObject(name) : nullptr;
    if (!o) return nullptr;
    PlaceInWorld(o, position, rotation);
    ApplyLayer(o, layer, false);
    return o;
}

eng::SceneObject* EffectPoolManager::AddEffectObject(const std::string& name, const eng::Vector3& position,
                                                     const eng::Vector3& direction, const std::string& layer) {
    return AddEffectObject(name, position, Look(direction), layer);
}

eng::SceneObject* EffectPoolManager::AddEffectObject(const std::string& name, eng::Transform* parent,
                                                     const std::string& layer) {
    if (name.empty()) return nullptr;
    EffectPoolManager* pool = Instance();
    eng::SceneObject* o = pool ? pool->AddEffectObject(name) : nullptr;
    if (!o) return nullptr;
    TamrelFunction::AttachParentObject(o->transform(), parent, true);
    ApplyLayer(o, layer, false);
    return o;
}

// --- CanvasEffectPoolManager ---

std::shared_ptr<PoolGroup> CanvasEffectPoolManager::CreatePoolGroup(const std::string& name, int32_t max,
                                                                    bool overCreate, bool nonDestroy) {
    return MakeGroup<EffectPoolGroup>(name, max, overCreate, nonDestroy, "POOL_Canvas_Effect_" + name);
}

ManagedParticleRes* CanvasEffectPoolManager::AddEffectParticle(const std::string& name) {
    return EffectOf(ObjectOf(AddResource(name)));
}

ManagedParticleRes* CanvasEffectPoolManager::AddEffectParticle(const std::string& name, eng::Transform* parent,
                                                               const std::string& layer) {
    if (name.empty()) return nullptr;
    CanvasEffectPoolManager* pool = Instance();
    ManagedParticleRes* effect = pool ? pool->AddEffectParticle(name) : nullptr;
    if (!effect) return nullptr;
    eng::Transform* t = effect->transform();
    t->SetParent(parent, true);
    t->SetLocalPosition(eng::Vector3::zero());
    t->SetRotation(eng::Quaternion::identity());
    t->SetLocalScale(eng::Vector3::one());
    ApplyLayer(effect->sceneObject(), layer, false);
    return effect;
}

ManagedParticleRes* CanvasEffectPoolManager::AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                               const eng::Quaternion& rotation,
                                                               const std::string& layer) {
    if (name.empty()) return nullptr;
    CanvasEffectPoolManager* pool = Instance();
    ManagedParticleRes* effect = pool ? pool->AddEffectParticle(name) : nullptr;
    if (!effect) return nullptr;
    if (eng::Transform* canvas = pool->GetCanvasParent()) effect->transform()->SetParent(canvas, true);
    PlaceInWorld(effect->sceneObject(), position, rotation);
    ApplyLayer(effect->sceneObject(), layer, false);
    return effect;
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
    if (name.empty()) return nullptr;
    CanvasObjectPoolManager* pool = Instance();
    eng::SceneObject* o = pool ? pool->AddObject(name) : nullptr;
    if (!o) return nullptr;
    if (eng::Transform* canvas = pool->GetCanvasParent()) o->transform()->SetParent(canvas, true);
    PlaceInWorld(o, position, rotation);
    ApplyLayer(o, layer, true);
    return o;
}

eng::SceneObject* CanvasObjectPoolManager::AddObject(const std::string& name, const eng::Vector3& position,
                                                     const eng::Vector3& direction, const std::string& layer) {
    return AddObject(name, position, Look(direction), layer);
}

eng::SceneObject* CanvasObjectPoolManager::AddObject(const std::string& name, eng::Transform* parent,
                                                     const std::string& layer) {
    if (name.empty()) return nullptr;
    CanvasObjectPoolManager* pool = Instance();
    eng::SceneObject* o = pool ? pool->AddObject(name) : nullptr;
    if (!o) return nullptr;
    TamrelFunction::AttachParentObject(o->transform(), parent, true);
    ApplyLayer(o, layer, true);
    return o;
}
