#pragma once
// Pools of template instances keyed by template name. A pool manager (one
// scene singleton per kind) owns its groups; a group owns the records of all
// instances of one template: those handed out (in use, anywhere in the
// scene) and those parked (hidden under the group's node, 2000 units below
// it, the most recently parked on top and reused first).
//
// A group is shared: pooled effects keep a weak handle to theirs, so an
// instance whose group was destroyed at the end of a preload pass destroys
// itself instead of returning to a group that is gone.
//
// Handing an instance back is constant time: the group finds its record by
// the object's address in a flat table, and the record knows its slot in the
// in-use list (a caller that kept the record it was handed, with the
// generation it was handed in, hands back through it, without the table).
// The slot is emptied and the list compacted once half of it is empty slots
// (or when it is read, or would have to grow), so the in-use order, which the
// order of later hand-backs depends on, is the order the instances were taken.
//
// A preload pass (StartPreLoad, CreatePreResource per template, EndPreLoad)
// stocks each named group to its limit and destroys the groups it did not
// name (unless they are non-destroy).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/core/AddressIndex.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/core/PoolGroupNote.h"
#include "platform/Object.h"
#include "platform/Template.h"

// One pooled instance.
class Pool {
public:
    virtual ~Pool() = default;
    // Makes an instance of the template at the scene root.
    virtual void Instantiate(const eng::Template* tpl);
    virtual void Active();
    virtual void Inactive();
    virtual void Destroy();
    eng::SceneObject* GetGameObject() const { return m_objResource.Get(); }
    // The same, asked through the kept component when there is one: a live component is on this
    // object, which lives then too, and a take reads the component next anyway.
    eng::SceneObject* LiveObject() const {
        if (m_pKeptType)
            if (eng::Component* kept = m_kept.Get()) return kept->sceneObject();
        return m_objResource.Get();
    }
    void SetPosition(const eng::Vector3& position);
    void SetRotation(const eng::Quaternion& rotation);
    // The first component of type T on the instance's object (as GetComponent finds it), found
    // once and kept with the record: every take of a pooled bullet asks for the same one.
    template <class T>
    T* KeptComponent() {
        if (m_pKeptType && *m_pKeptType == typeid(T))
            if (eng::Component* kept = m_kept.Get(); kept && !kept->IsDestroyPending()) return static_cast<T*>(kept);
        eng::SceneObject* o = GetGameObject();
        T* found = o ? o->GetComponent<T>() : nullptr;
        m_kept = found;
        m_pKeptType = found ? &typeid(T) : nullptr;
        m_pKeptAt = found;
        m_pKeptLife = found ? found->Life().get() : nullptr;
        m_nKeptLines = found ? static_cast<uint32_t>(std::min<size_t>(sizeof(T) / kLine, kWarmLines)) : 0;
        return found;
    }
    // Asks the memory for what a take of this record reads after the record itself: the object's
    // first lines, its and the kept component's life blocks, and the kept component's lines (what a
    // take and the set-up after it read and write first). Only addresses noted while they were
    // live are asked for, and nothing is read through them.
    void WarmLinks() const {
        const char* object = static_cast<const char*>(static_cast<const void*>(m_pObjectKey));
        __builtin_prefetch(object);
        __builtin_prefetch(object + kLine);
        __builtin_prefetch(m_pObjectLife);
        __builtin_prefetch(m_pKeptLife);
        const char* kept = static_cast<const char*>(m_pKeptAt);
        for (uint32_t line = 0; line < m_nKeptLines; ++line) __builtin_prefetch(kept + line * kLine, 1);
    }

    eng::Ref<eng::SceneObject> m_objResource;

private:
    friend class PoolGroup;
    eng::Ref<eng::Component> m_kept;
    const std::type_info* m_pKeptType = nullptr;
    static constexpr size_t kLine = 64;
    // The most lines of the kept component WarmLinks asks for.
    static constexpr size_t kWarmLines = 16;
    // Where the object's life block and the kept component (its life block and how many lines it
    // spans) lay when they were noted: for WarmLinks only, never read through (they may be stale).
    const void* m_pObjectLife = nullptr;
    const void* m_pKeptAt = nullptr;
    const void* m_pKeptLife = nullptr;
    uint32_t m_nKeptLines = 0;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    // The object's address when it was made (the group's index key) and the slot in the in-use list.
    const eng::SceneObject* m_pObjectKey = nullptr;
    size_t m_nUseSlot = kNoSlot;
};

class ObjectPool : public Pool {};

class PoolGroup : public std::enable_shared_from_this<PoolGroup> {
public:
    using Loader = std::function<const eng::Template*(const std::string& name)>;

    explicit PoolGroup(Loader loader) : EventLoadResource(std::move(loader)) {}
    // A group going makes every caller's note look its group up again.
    virtual ~PoolGroup() { ++s_nGeneration; }
    PoolGroup(const PoolGroup&) = delete;
    PoolGroup& operator=(const PoolGroup&) = delete;
    // Grows whenever a group goes (or leaves its manager) and whenever a record leaves its group:
    // notes and records kept before then are stale. While it holds, a group and the records it
    // handed out all live.
    static uint64_t Generation() { return s_nGeneration; }
    static void NoteGone() { ++s_nGeneration; }

    // Makes (but does not list) one instance; null when the template cannot be had.
    virtual std::shared_ptr<Pool> CreateResourcePool(const std::string& name) = 0;
    // A limit of 0 turns over-creation on.
    virtual void Init(int32_t max, bool overCreate, bool nonDestroy);
    // Destroys the group's node and every instance still under it.
    virtual void Destroy();
    virtual void AllDeleteResource();
    // The top of the parked stack, or null.
    virtual std::shared_ptr<Pool> GetUnuseResource();

    // A parked instance, else a new one within the limit; null when refused. Without show the
    // caller hides the instance at once, and a parked one whose showing and hiding again nobody
    // would notice (SceneObject::TogglesQuietly) is left hidden.
    Pool* AddResource(const std::string& name, bool show = true);
    // Makes parked instances until the group holds `count` (within its limit) and room to list
    // that many, so taking and handing back up to that many allocates nothing.
    void Reserve(const std::string& name, size_t count);
    // Parks the in-use instance of that scene object; nothing when none is listed.
    void PopUseResource(const eng::SceneObject* object);
    // PopUseResource(object) for the caller that holds the record this group handed it for that
    // object, in a generation that still holds, and the object live: no look-up by address and
    // no life check. Nothing when the record is not in use (parked meanwhile).
    void HandBack(Pool& record, eng::SceneObject& object);
    // The same through a note of the record; false, doing nothing, when the note is stale.
    static bool HandBack(const PoolRecordNote& note, eng::SceneObject& object) {
        if (!note.record || note.generation != s_nGeneration) return false;
        note.group->HandBack(*note.record, object);
        return true;
    }
    PoolRecordNote NoteOf(Pool& record) { return {this, &record, s_nGeneration}; }
    void PushUnuseResource(std::shared_ptr<Pool> pool);
    // Under the group's node at (0, -2000, 0), rotation identity, scale one; not hidden.
    void MoveObjectPoolParent(Pool& pool);
    void SetAllUnuseResource();
    Pool* CreatePreResource(const std::string& name);
    int32_t ReadyCreatablePreResource();
    void DeleteResourcePool();
    void CreateParent(eng::Transform* parent, const std::string& name);
    bool IsNonDestroy() const { return m_bNonDestroy; }

    eng::Ref<eng::Transform> m_tranParent;
    int32_t m_nCreateMaxCount = 0;
    bool m_bOverCreate = true;
    bool m_bNonDestroy = false;
    bool m_bPreLoadDone = false;
    std::vector<std::shared_ptr<Pool>> m_stackUnuseResource;
    Loader EventLoadResource;

    // The instances in use, in the order they were taken (compacted first).
    const std::vector<std::shared_ptr<Pool>>& UseResources();
    size_t UseCount() const { return m_listUseResource.size() - m_nUseHoles; }

private:
    // What GetUnuseResource gives, without the virtual call a take would pay for.
    std::shared_ptr<Pool> TakeParked();
    // Takes the in-use record out of its slot and parks it; `object` is its live object.
    void ParkFromSlot(size_t slot, eng::SceneObject& object);
    // PushUnuseResource for a record whose object is known to be `object` and live (or null).
    void Park(std::shared_ptr<Pool> pool, eng::SceneObject* object);
    static void MoveUnderNode(eng::Transform* node, eng::SceneObject& object);
    // Lists a made instance under its object's address.
    void Index(Pool& pool);
    // Forgets a made instance that leaves the group (which makes every kept record stale).
    void Unindex(const Pool& pool);
    // Closes the emptied slots of the in-use list, keeping the order.
    void Compact();
    // Forgets the instances, parked or handed out, whose objects were destroyed.
    void ForgetDestroyed();

    std::vector<std::shared_ptr<Pool>> m_listUseResource;
    size_t m_nUseHoles = 0;
    AddressIndex<Pool*> m_mapPoolOfObject;
    static inline uint64_t s_nGeneration = 1;
};

class ObjectPoolGroup : public PoolGroup {
public:
    using PoolGroup::PoolGroup;
    // From the loader; an error log when it has no template of that name.
    std::shared_ptr<Pool> CreateResourcePool(const std::string& name) override;
    eng::SceneObject* AddObjectPool(const std::string& name) {
        Pool* pool = AddResource(name);
        return pool ? pool->GetGameObject() : nullptr;
    }
};

class EffectPoolGroup : public PoolGroup {
public:
    using PoolGroup::PoolGroup;
    // From the registry's effect templates, whatever loader the group holds;
    // an instance with particle systems gets its pooled-effect component.
    std::shared_ptr<Pool> CreateResourcePool(const std::string& name) override;
};

// Tells the asset-bundle manager to drop a unit asset (kept out of this header).
void PoolUnloadUnitAsset(const std::string& name);
// Asks the engine to free the assets nothing holds any more.
void PoolUnloadUnusedAssets();

template <class T>
class PoolManager : public ComponentSingleton<T> {
public:
    using Loader = PoolGroup::Loader;

    void Init(Loader loader) { EventLoadResource = std::move(loader); }

    Pool* AddResource(const std::string& name) {
        PoolGroup* group = GroupOrMake(name);
        return group ? group->AddResource(name) : nullptr;
    }
    // The group of that name, made (without a limit) when there is none; null for no name, or
    // where the group cannot be made.
    PoolGroup* GroupOrMake(const std::string& name) {
        if (name.empty()) return nullptr;
        PoolGroup* group = GetPoolGroup(name);
        return group ? group : CreatePoolGroup(name, 0, true, false).get();
    }
    void SubResource(const eng::SceneObject* object) {
        for (const std::string& name : m_listGroupOrder) m_dicPoolGroup[name]->PopUseResource(object);
    }
    void SetAllUnuseResource() {
        for (const std::string& name : m_listGroupOrder) m_dicPoolGroup[name]->SetAllUnuseResource();
    }
    // The group of that name (made as AddResource makes it) holds at least `count` instances.
    void Reserve(const std::string& name, size_t count) {
        if (PoolGroup* group = GroupOrMake(name)) group->Reserve(name, count);
    }
    PoolGroup* GetPoolGroup(const std::string& name) const {
        auto it = m_dicPoolGroup.find(name);
        return it == m_dicPoolGroup.end() ? nullptr : it->second.get();
    }
    // The instance's group of that name, through the caller's note of it while the note is good;
    // with make, one is made as AddResource makes it. Null without an instance (or a group). A
    // note serves one manager kind.
    static PoolGroup* GroupOf(const std::string& name, PoolGroupNote& note, bool make) {
        if (note.group && note.generation == PoolGroup::Generation() && ComponentSingleton<T>::IsInited())
            return note.group;
        T* manager = ComponentSingleton<T>::Instance();
        PoolGroup* group = manager ? manager->GetPoolGroup(name) : nullptr;
        if (!group && manager && make)
            group = static_cast<PoolManager*>(manager)->CreatePoolGroup(name, 0, true, false).get();
        note = group ? PoolGroupNote{group, PoolGroup::Generation()} : PoolGroupNote{};
        return group;
    }
    std::shared_ptr<PoolGroup> SharePoolGroup(const std::string& name) const {
        auto it = m_dicPoolGroup.find(name);
        return it == m_dicPoolGroup.end() ? nullptr : it->second;
    }
    // Group names in the order the groups were made.
    const std::vector<std::string>& GetPoolGroupNames() const { return m_listGroupOrder; }

    void StartPreLoad() {
        m_bPreLoadingReadyDone = true;
        for (auto& [name, group] : m_dicPoolGroup) group->m_bPreLoadDone = false;
    }
    eng::SceneObject* CreatePreResource(const std::string& name, int32_t max, bool overCreate, bool nonDestroy) {
        if (!m_bPreLoadingReadyDone) {
            eng::Log::Error("PreLoading Not Ready!!!! Please StartPreLoad() Call");
            return nullptr;
        }
        PoolGroup* group = GetPoolGroup(name);
        if (group)
            group->Init(max, overCreate, nonDestroy);
        else
            group = CreatePoolGroup(name, max, overCreate, nonDestroy).get();
        if (!group) return nullptr;
        Pool* first = group->CreatePreResource(name);
        return first ? first->GetGameObject() : nullptr;
    }
    void EndPreLoad() {
        m_bPreLoadingReadyDone = false;
        std::vector<std::string> names = m_listGroupOrder;
        for (const std::string& name : names) {
            std::shared_ptr<PoolGroup> group = m_dicPoolGroup[name];
            if (group->m_bPreLoadDone || group->IsNonDestroy()) continue;
            group->Destroy();
            PoolUnloadUnitAsset(name);
            m_dicPoolGroup.erase(name);
            // Another holder may keep the group alive, but it is no longer the name's.
            PoolGroup::NoteGone();
            std::erase(m_listGroupOrder, name);
        }
        PoolUnloadUnusedAssets();
    }

    std::unordered_map<std::string, std::shared_ptr<PoolGroup>> m_dicPoolGroup;
    bool m_bPreLoadingReadyDone = false;
    Loader EventLoadResource;

protected:
    // The manager going takes its groups out of every note, even a group someone still shares.
    void OnDestroyed() override { PoolGroup::NoteGone(); }
    // Makes the manager's group class, initialises it, hangs its node under the manager and lists it.
    virtual std::shared_ptr<PoolGroup> CreatePoolGroup(const std::string& name, int32_t max, bool overCreate,
                                                       bool nonDestroy) = 0;
    template <class G>
    std::shared_ptr<PoolGroup> MakeGroup(const std::string& name, int32_t max, bool overCreate, bool nonDestroy,
                                         const std::string& nodeName) {
        auto group = std::make_shared<G>(EventLoadResource);
        group->Init(max, overCreate, nonDestroy);
        group->CreateParent(this->transform(), nodeName);
        m_dicPoolGroup[name] = group;
        m_listGroupOrder.push_back(name);
        return group;
    }

    std::vector<std::string> m_listGroupOrder;
};
