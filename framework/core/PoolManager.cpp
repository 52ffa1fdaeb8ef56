#include "framework/core/PoolManager.h"

#include "framework/core/AssetBundleResourceManager.h"
#include "framework/core/ManagedParticleRes.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Engine.h"
#include "platform/Particles.h"

// --- Pool ---

void Pool::Instantiate(const eng::Template* tpl) { m_objResource = tpl ? tpl->Instantiate(nullptr) : nullptr; }

void Pool::Active() {
    if (eng::SceneObject* o = m_objResource.Get()) o->SetActive(true);
}

void Pool::Inactive() {
    if (eng::SceneObject* o = m_objResource.Get()) o->SetActive(false);
}

void Pool::Destroy() {
    if (eng::SceneObject* o = m_objResource.Get()) o->engine().Destroy(o);
}

void Pool::SetPosition(const eng::Vector3& position) {
    if (eng::SceneObject* o = m_objResource.Get()) o->transform()->SetPosition(position);
}

void Pool::SetRotation(const eng::Quaternion& rotation) {
    if (eng::SceneObject* o = m_objResource.Get()) o->transform()->SetRotation(rotation);
}

// --- PoolGroup ---

void PoolGroup::Init(int32_t max, bool overCreate, bool nonDestroy) {
    m_nCreateMaxCount = max;
    m_bOverCreate = max == 0 ? true : overCreate;
    m_bNonDestroy = nonDestroy;
}

void PoolGroup::Destroy() {
    if (eng::Transform* node = m_tranParent.Get()) TamrelFunction::DeleteObject(node);
}

std::shared_ptr<Pool> PoolGroup::TakeParked() {
    // An instance destroyed while parked is forgotten.
    while (!m_stackUnuseResource.empty()) {
        std::shared_ptr<Pool> top = std::move(m_stackUnuseResource.back());
        m_stackUnuseResource.pop_back();
        // Takes come in runs (a volley's bullets), and each reads a chain of lines that lie apart:
        // the record, then its object, the life blocks and the kept component. Each take asks for
        // the record two under it, and for the chain's next links of the record just under it
        // (whose own line the take before asked for), so the next take finds them.
        const size_t parked = m_stackUnuseResource.size();
        if (parked >= 2) __builtin_prefetch(m_stackUnuseResource[parked - 2].get());
        if (parked >= 1) m_stackUnuseResource[parked - 1]->WarmLinks();
        if (top->LiveObject()) return top;
        Unindex(*top);
    }
    return nullptr;
}

std::shared_ptr<Pool> PoolGroup::GetUnuseResource() {
    // The caller owns the record now: it leaves the group.
    std::shared_ptr<Pool> pool = TakeParked();
    if (pool) Unindex(*pool);
    return pool;
}

Pool* PoolGroup::AddResource(const std::string& name, bool show) {
    std::shared_ptr<Pool> pool = TakeParked();
    if (!pool) {
        if (!m_bOverCreate && static_cast<int32_t>(UseCount() + m_stackUnuseResource.size()) >= m_nCreateMaxCount)
            return nullptr;
        pool = CreateResourcePool(name);
        if (!pool) return nullptr;
        Index(*pool);
    }
    // Emptied slots are closed once they are half the list (each closing then pays for as many
    // hand-backs as it moves records), or where the list would otherwise have to grow.
    if (m_nUseHoles > 0 &&
        (2 * m_nUseHoles >= m_listUseResource.size() || m_listUseResource.size() == m_listUseResource.capacity()))
        Compact();
    Pool* const taken = pool.get();
    taken->m_nUseSlot = m_listUseResource.size();
    m_listUseResource.push_back(std::move(pool));
    const eng::SceneObject* object = taken->LiveObject();
    if (show || !object || object->activeSelf() || !object->TogglesQuietly()) taken->Active();
    return taken;
}

void PoolGroup::Reserve(const std::string& name, size_t count) {
    // Instances destroyed with an earlier scene (handed out ones go with it) no longer count.
    ForgetDestroyed();
    m_listUseResource.reserve(count);
    m_stackUnuseResource.reserve(count);
    m_mapPoolOfObject.Reserve(count);
    for (size_t made = UseCount() + m_stackUnuseResource.size(); made < count; ++made) {
        if (!m_bOverCreate && static_cast<int32_t>(made) >= m_nCreateMaxCount) break;
        std::shared_ptr<Pool> pool = CreateResourcePool(name);
        if (!pool) break;
        Index(*pool);
        PushUnuseResource(std::move(pool));
    }
}

void PoolGroup::ForgetDestroyed() {
    std::erase_if(m_stackUnuseResource, [this](const std::shared_ptr<Pool>& pool) {
        if (pool->GetGameObject()) return false;
        Unindex(*pool);
        return true;
    });
    bool dropped = false;
    for (std::shared_ptr<Pool>& pool : m_listUseResource)
        if (pool && !pool->GetGameObject()) {
            Unindex(*pool);
            pool->m_nUseSlot = Pool::kNoSlot;
            pool.reset();
            ++m_nUseHoles;
            dropped = true;
        }
    if (dropped) Compact();
}

void PoolGroup::PopUseResource(const eng::SceneObject* object) {
    if (!object) return;
    // A match is confirmed on the live object, since a destroyed one's address may be reused.
    Pool* const* found = m_mapPoolOfObject.Find(object);
    if (!found) return;
    Pool* record = *found;
    const size_t slot = record->m_nUseSlot;
    eng::SceneObject* live = record->GetGameObject();
    if (live != object || slot >= m_listUseResource.size() || m_listUseResource[slot].get() != record) return;
    ParkFromSlot(slot, *live);
}

void PoolGroup::HandBack(Pool& record, eng::SceneObject& object) {
    const size_t slot = record.m_nUseSlot;
    if (slot >= m_listUseResource.size() || m_listUseResource[slot].get() != &record) return;
    ParkFromSlot(slot, object);
}

void PoolGroup::ParkFromSlot(size_t slot, eng::SceneObject& object) {
    std::shared_ptr<Pool> pool = std::move(m_listUseResource[slot]);
    pool->m_nUseSlot = Pool::kNoSlot;
    if (slot + 1 == m_listUseResource.size())
        m_listUseResource.pop_back();
    else
        ++m_nUseHoles;
    Park(std::move(pool), &object);
}

const std::vector<std::shared_ptr<Pool>>& PoolGroup::UseResources() {
    if (m_nUseHoles > 0) Compact();
    return m_listUseResource;
}

void PoolGroup::Compact() {
    size_t kept = 0;
    for (std::shared_ptr<Pool>& pool : m_listUseResource) {
        if (!pool) continue;
        pool->m_nUseSlot = kept;
        if (&m_listUseResource[kept] != &pool) m_listUseResource[kept] = std::move(pool);
        ++kept;
    }
    m_listUseResource.resize(kept);
    m_nUseHoles = 0;
}

void PoolGroup::Index(Pool& pool) {
    pool.m_pObjectKey = pool.GetGameObject();
    pool.m_pObjectLife = pool.m_pObjectKey ? pool.m_pObjectKey->Life().get() : nullptr;
    if (pool.m_pObjectKey) m_mapPoolOfObject.Set(pool.m_pObjectKey, &pool);
}

void PoolGroup::Unindex(const Pool& pool) {
    ++s_nGeneration;
    Pool* const* found = m_mapPoolOfObject.Find(pool.m_pObjectKey);
    if (found && *found == &pool) m_mapPoolOfObject.Erase(pool.m_pObjectKey);
}

void PoolGroup::PushUnuseResource(std::shared_ptr<Pool> pool) {
    eng::SceneObject* object = pool->GetGameObject();
    Park(std::move(pool), object);
}

void PoolGroup::Park(std::shared_ptr<Pool> pool, eng::SceneObject* object) {
    // The placement reset and the record's Inactive, with the object already at hand.
    if (object) {
        MoveUnderNode(m_tranParent.Get(), *object);
        object->SetActive(false);
    }
    m_stackUnuseResource.push_back(std::move(pool));
}

void PoolGroup::MoveObjectPoolParent(Pool& pool) {
    if (eng::SceneObject* o = pool.GetGameObject()) MoveUnderNode(m_tranParent.Get(), *o);
}

void PoolGroup::MoveUnderNode(eng::Transform* node, eng::SceneObject& object) {
    eng::Transform* t = object.transform();
    // Most are parked where they were made, under the node already.
    if (t->parent() != node) t->SetParent(node, true);
    t->SetLocalPosition({0, -2000, 0});
    // Rotation and scale are written only where they differ, bit for bit, from what they would be
    // set to (a bullet handed back keeps scale one): writing them again would change nothing.
    if (!eng::SameBits(t->localRotation(), eng::Quaternion::identity())) t->ResetLocalRotation();
    if (!eng::SameBits(t->localScale(), eng::Vector3::one())) t->SetLocalScale(eng::Vector3::one());
}

void PoolGroup::SetAllUnuseResource() {
    std::vector<std::shared_ptr<Pool>> inUse = std::move(m_listUseResource);
    m_listUseResource.clear();
    m_nUseHoles = 0;
    for (auto& pool : inUse) {
        if (!pool) continue;
        pool->m_nUseSlot = Pool::kNoSlot;
        if (pool->GetGameObject())
            PushUnuseResource(pool);
        else
            Unindex(*pool);
    }
}

int32_t PoolGroup::ReadyCreatablePreResource() {
    SetAllUnuseResource();
    return m_nCreateMaxCount - static_cast<int32_t>(UseCount() + m_stackUnuseResource.size());
}

Pool* PoolGroup::CreatePreResource(const std::string& name) {
    int32_t n = ReadyCreatablePreResource();
    Pool* first = nullptr;
    if (n >= 1) {
        for (int32_t i = 0; i < n; ++i) {
            std::shared_ptr<Pool> pool = CreateResourcePool(name);
            if (!pool) continue;
            if (!first) first = pool.get();
            Index(*pool);
            PushUnuseResource(std::move(pool));
        }
    } else {
        for (int32_t i = 0; i < -n && !m_stackUnuseResource.empty(); ++i) {
            std::shared_ptr<Pool> pool = std::move(m_stackUnuseResource.back());
            m_stackUnuseResource.pop_back();
            Unindex(*pool);
            pool->Destroy();
        }
    }
    m_bPreLoadDone = true;
    return first;
}

void PoolGroup::DeleteResourcePool() {
    if (m_stackUnuseResource.empty()) return;
    std::shared_ptr<Pool> pool = std::move(m_stackUnuseResource.back());
    m_stackUnuseResource.pop_back();
    Unindex(*pool);
    pool->Destroy();
}

void PoolGroup::AllDeleteResource() {
    for (auto& pool : m_listUseResource) {
        if (!pool) continue;
        Unindex(*pool);
        pool->Destroy();
    }
    m_listUseResource.clear();
    m_nUseHoles = 0;
    while (!m_stackUnuseResource.empty()) DeleteResourcePool();
}

void PoolGroup::CreateParent(eng::Transform* parent, const std::string& name) {
    m_tranParent = TamrelFunction::CreateObject(parent, name)->transform();
}

// --- the two group kinds ---

std::shared_ptr<Pool> ObjectPoolGroup::CreateResourcePool(const std::string& name) {
    if (!EventLoadResource) return nullptr;
    const eng::Template* tpl = EventLoadResource(name);
    if (!tpl) {
        eng::Log::Error("Create Unit Resource Failed. name = " + name);
        return nullptr;
    }
    auto pool = std::make_shared<ObjectPool>();
    pool->Instantiate(tpl);
    MoveObjectPoolParent(*pool);
    return pool;
}

std::shared_ptr<Pool> EffectPoolGroup::CreateResourcePool(const std::string& name) {
    const eng::Template* tpl = Tamrel::GetEffectPrefab(name);
    if (!tpl) {
        eng::Log::Error("ResourcePool.DoLoadFailed() - failed. name = " + name);
        return nullptr;
    }
    auto pool = std::make_shared<ObjectPool>();
    pool->Instantiate(tpl);
    if (eng::SceneObject* o = pool->GetGameObject(); o && o->GetComponentInChildren<eng::ParticleSystem>()) {
        auto* managed = o->GetComponent<ManagedParticleRes>();
        if (!managed) managed = o->AddComponent<ManagedParticleRes>();
        managed->SetResourceName(name);
        managed->JoinPoolGroup(shared_from_this());
    }
    MoveObjectPoolParent(*pool);
    return pool;
}

void PoolUnloadUnitAsset(const std::string& name) {
    if (AssetBundleResourceManager* bundles = AssetBundleResourceManager::Instance())
        bundles->OnUnLoadUnitAssetBundle(name);
}

void PoolUnloadUnusedAssets() { eng::Engine::Get().resources().UnloadUnusedAssets(); }
