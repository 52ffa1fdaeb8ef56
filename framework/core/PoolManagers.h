#pragma once
// The game's four pool managers: model templates (units, bullets, drones,
// dropped items), world effects, canvas effects and UI object templates.
//
// The static placement operations take an instance from the manager's
// singleton and place it; each returns null for an empty name or when no
// instance could be had. The layer is an engine layer name, applied to the
// instance and all its descendants (the effect operations only when it is not
// empty; the canvas-object operations always, so their callers must pass a
// valid name).

#include <string>

#include "framework/core/ManagedParticleRes.h"
#include "framework/core/PoolManager.h"

class ObjectPoolManager : public PoolManager<ObjectPoolManager> {
public:
    // The group of that name, or a new one with limit 0 (over-creation on).
    eng::SceneObject* CreateObject(const std::string& name);
    // The same, attached under the parent with the placement reset.
    eng::SceneObject* CreateObject(const std::string& name, eng::Transform* parent);
    void SubObjectResource(const eng::SceneObject* object, const std::string& name);
    // Destroys every instance of every group; the groups and their nodes stay.
    void AllDeleteObject();

protected:
    std::shared_ptr<PoolGroup> CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                               bool nonDestroy) override;
};

class EffectPoolManager : public PoolManager<EffectPoolManager> {
public:
    // The pooled-effect component on the instance's root; null when refused or when it has none.
    ManagedParticleRes* AddEffectParticle(const std::string& name);
    eng::SceneObject* AddEffectObject(const std::string& name);

    // Parent set, then local position zero, local rotation identity, local scale one.
    static ManagedParticleRes* AddEffectParticle(const std::string& name, eng::Transform* parent,
                                                 const std::string& layer);
    // Parent unchanged; world position and rotation; local scale one.
    static ManagedParticleRes* AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                 const eng::Quaternion& rotation, const std::string& layer);
    static ManagedParticleRes* AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                 const eng::Vector3& direction, const std::string& layer);
    static eng::SceneObject* AddEffectObject(const std::string& name, const eng::Vector3& position,
                                             const eng::Quaternion& rotation, const std::string& layer);
    static eng::SceneObject* AddEffectObject(const std::string& name, const eng::Vector3& position,
                                             const eng::Vector3& direction, const std::string& layer);
    // Attached under the parent with the placement reset.
    static eng::SceneObject* AddEffectObject(const std::string& name, eng::Transform* parent, const std::string& layer);

protected:
    std::shared_ptr<PoolGroup> CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                               bool nonDestroy) override;
};

class CanvasEffectPoolManager : public PoolManager<CanvasEffectPoolManager> {
public:
    void SetCanvasParent(eng::Transform* parent) { m_tranParent = parent; }
    eng::Transform* GetCanvasParent() const { return m_tranParent.Get(); }
    ManagedParticleRes* AddEffectParticle(const std::string& name);

    // Parent set, then local position zero, world rotation identity, local scale one.
    static ManagedParticleRes* AddEffectParticle(const std::string& name, eng::Transform* parent,
                                                 const std::string& layer);
    // Under the canvas parent when one is set; world position and rotation; local scale one.
    static ManagedParticleRes* AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                 const eng::Quaternion& rotation, const std::string& layer);
    static ManagedParticleRes* AddEffectParticle(const std::string& name, const eng::Vector3& position,
                                                 const eng::Vector3& direction, const std::string& layer);

    eng::Ref<eng::Transform> m_tranParent;

protected:
    std::shared_ptr<PoolGroup> CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                               bool nonDestroy) override;
};

class CanvasObjectPoolManager : public PoolManager<CanvasObjectPoolManager> {
public:
    void SetCanvasParent(eng::Transform* parent) { m_tranParent = parent; }
    eng::Transform* GetCanvasParent() const { return m_tranParent.Get(); }
    eng::SceneObject* AddObject(const std::string& name);

    // Under the canvas parent when one is set; world position and rotation; local scale one.
    static eng::SceneObject* AddObject(const std::string& name, const eng::Vector3& position,
                                       const eng::Quaternion& rotation, const std::string& layer);
    static eng::SceneObject* AddObject(const std::string& name, const eng::Vector3& position,
                                       const eng::Vector3& direction, const std::string& layer);
    // Attached under the parent with the placement reset.
    static eng::SceneObject* AddObject(const std::string& name, eng::Transform* parent, const std::string& layer);

    eng::Ref<eng::Transform> m_tranParent;

protected:
    std::shared_ptr<PoolGroup> CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                               bool nonDestroy) override;
};
