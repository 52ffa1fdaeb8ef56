#include "platform/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Log.h"
#include "platform/UI.h"

namespace eng {

namespace {
uint64_t g_runId = 0;
}  // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return out;
}

Engine::Engine(EngineOptions options)
    : m_settings(std::move(options.settings)),
      m_clock(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      m_prefs(options.prefs ? std::move(options.prefs) : std::make_unique<Preferences>()),
      m_device(std::move(options.device)),
      m_display(options.display),
      m_routines(*this) {
    if (s_current) {
        Log::Error("A second engine was created while one is running");
        std::abort();
    }
    s_current = this;
    ++g_runId;
    m_random.Seed(options.randomSeed ? options.randomSeed : static_cast<uint64_t>(m_clock->NowUtc().Ticks()));
    m_layers.ReadSettings(m_settings);
}

Engine::~Engine() {
    m_routines.StopEverything();
    m_web.reset();
    m_frameRenderer.reset();
    m_inputSources.clear();
    DestroyNow(RootObjects());
    // Destroy hooks may have made new objects; they go without hooks now.
    for (auto& list : m_lists) list.clear();
    for (auto& marks : m_running) marks.clear();
    m_objects.clear();
    s_current = nullptr;
}

void Engine::AbortWithoutEngine() {
    Log::Error("No engine is running");
    std::abort();
}

uint64_t Engine::RunId() { return g_runId; }

void Engine::ReportException(const char* what, const Component* c) {
    std::string where = c ? TypeName(typeid(*c)) : std::string("engine");
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in " + where + "." + what + ": " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in " + where + "." + what);
    }
}

// --- objects ---

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject());
    SceneObject* o = owned.get();
    o->m_engine = this;
    o->m_name = std::move(name);
    auto t = std::make_unique<Transform>();
    t->m_object = o;
    t->m_awoken = true;
    o->m_transform = t.get();
    o->m_components.push_back(std::move(t));
    o->m_index = static_cast<uint32_t>(m_objects.size());
    m_objects.push_back(std::move(owned));
    ++m_liveObjects;
    if (parent) {
        o->m_transform->m_parent = parent;
        parent->m_children.push_back(o->m_transform);
        o->m_layer = parent->sceneObject()->layer();
        o->m_activeInHierarchy = parent->sceneObject()->m_activeInHierarchy;
    }
    return o;
}

void Engine::AddToList(List list, Component* c) {
    if (c->m_slots[list] != Component::kNoSlot) return;
    c->m_slots[list] = static_cast<uint32_t>(m_lists[list].size());
    m_lists[list].push_back(c);
    m_running[list].push_back(c->IsRunning() ? 1 : 0);
}

void Engine::RemoveFromList(List list, Component* c) {
    uint32_t& slot = c->m_slots[list];
    if (slot == Component::kNoSlot) return;
    m_lists[list][slot] = nullptr;
    m_running[list][slot] = 0;
    m_firstGap[list] = m_listDirty[list] ? std::min<size_t>(m_firstGap[list], slot) : slot;
    slot = Component::kNoSlot;
    m_listDirty[list] = true;
}

void Engine::NoteRunning(const Component* c) {
    const uint8_t running = c->IsRunning() ? 1 : 0;
    for (List list : {kUpdateList, kLateUpdateList})
        if (const uint32_t slot = c->m_slots[list]; slot != Component::kNoSlot) m_running[list][slot] = running;
    if (c->m_hookBits & kHookRunning) c->OnRunningChanged();
}

void Engine::RemoveFromLists(Component* c) {
    for (int list = 0; list < kListCount; ++list) RemoveFromList(static_cast<List>(list), c);
}

namespace {
// Closes the gaps keeping the order, from the first gap on (no entry ahead of it is null); only
// the entries behind it move, so only they are told their new place (the objects ahead are not
// touched: a scene has thousands of them in pools, and one object destroyed near the end must
// not rewrite them all). `place` moves whatever is kept beside an entry along with it.
template <class Item, class Place>
void CloseGaps(std::vector<Item>& items, size_t firstGap, Place place) {
    size_t kept = std::min(firstGap, items.size());
    for (size_t i = kept; i < items.size(); ++i) {
        if (!items[i]) continue;
        items[kept] = std::move(items[i]);
        place(*items[kept], i, kept);
        ++kept;
    }
    items.resize(kept);
}
}  // namespace

void Engine::CompactLists() {
    if (m_walkDepth > 0) return;
    for (int list = 0; list < kListCount; ++list) {
        if (!m_listDirty[list]) continue;
        std::vector<uint8_t>& running = m_running[list];
        CloseGaps(m_lists[list], m_firstGap[list], [list, &running](Component& c, size_t from, size_t to) {
            c.m_slots[list] = static_cast<uint32_t>(to);
            running[to] = running[from];
        });
        running.resize(m_lists[list].size());
        m_listDirty[list] = false;
    }
    if (m_objectsDirty) {
        CloseGaps(m_objects, m_firstObjectGap,
                  [](SceneObject& o, size_t, size_t to) { o.m_index = static_cast<uint32_t>(to); });
        m_objectsDirty = false;
    }
}

void Engine::OnComponentAttached(Component* c) {
    if (c->m_hookBits & kHookUpdate) AddToList(kUpdateList, c);
    if (c->m_hookBits & kHookLateUpdate) AddToList(kLateUpdateList, c);
    SceneObject* o = c->m_object;
    if (!o->m_activeInHierarchy || o->m_destroyPending) return;
    AwakeNow(c);
    if (c->m_enabled && !c->m_destroyPending) EnableComponent(c);
}

// The walks over a shown or hidden object's components run these inline (pooled objects are shown
// and hidden thousands of times a second); EnableComponent and DisableComponent are the same code
// for every other caller. Each says whether code outside the engine ran (an Awake, a hook, the end
// of a routine): only such code can change what a walk reads next.
[[gnu::always_inline]] inline bool Engine::EnableNow(Component* c) {
    bool ran = false;
    if (!c->m_awoken) [[unlikely]] {
        AwakeNow(c);
        ran = true;
    }
    if (c->m_enableNotified || !c->m_enabled) return ran;
    c->m_enableNotified = true;
    NoteRunning(c);
    // Waits in the start list from now; the Starts phase drops it if it is
    // disabled again before then.
    if (!c->m_started && (c->m_hookBits & kFrameHooks)) AddToList(kStartList, c);
    // A class that overrides neither hook would run the empty one (pooled objects are shown and
    // hidden thousands of times a second).
    if (!c->m_enableHooks) return ran;
    Guard("OnEnable", c, [c] { c->OnEnable(); });
    return true;
}

[[gnu::always_inline]] inline bool Engine::DisableNow(Component* c) {
    if (!c->m_enableNotified) return false;
    c->m_enableNotified = false;
    NoteRunning(c);
    bool ran = false;
    if (c->m_routineCount > 0) {
        m_routines.StopAll(c);
        ran = true;
    }
    if (!c->m_enableHooks) return ran;
    Guard("OnDisable", c, [c] { c->OnDisable(); });
    return true;
}

[[gnu::noinline]] void Engine::AwakeNow(Component* c) {
    c->m_awoken = true;
    Guard("Awake", c, [c] { c->Awake(); });
}

void Engine::EnableComponent(Component* c) { EnableNow(c); }

void Engine::DisableComponent(Component* c) { DisableNow(c); }

namespace {
// Children that are inactive themselves stay inactive either way.
void CollectActiveSubtree(SceneObject* s, std::vector<SceneObject*>& out) {
    out.push_back(s);
    for (Transform* c : s->transform()->children())
        if (c->sceneObject()->activeSelf()) CollectActiveSubtree(c->sceneObject(), out);
}
}  // namespace

bool Engine::IsLive(const SceneObject* o) const {
    return std::any_of(m_objects.begin(), m_objects.end(), [o](const auto& held) { return held.get() == o; });
}

template <bool kEnable>
Engine::WalkStep Engine::SwitchComponents(SceneObject* root, SceneObject* s, ActiveWalk& walk) {
    // In place, with no handles taken: while an object lives its component list only grows
    // (components go only with their object, or at the end of the frame), so the first `count`
    // entries are the ones there when the walk reached it. Only a destroy frees objects, and each
    // starts a new visit epoch: after one, an object is looked for among the live ones before it
    // is read again.
    const size_t count = s->m_components.size();
    for (size_t k = 0; k < count && k < s->m_components.size(); ++k) {
        Component* c = s->m_components[k].get();
        if (c == s->m_transform || c->m_destroyPending) continue;
        if (!(kEnable ? EnableNow(c) : DisableNow(c))) continue;
        if (walk.epoch != m_visitEpoch) walk.checkLive = true;
        if (walk.checkLive) {
            walk.epoch = m_visitEpoch;
            if (!IsLive(root)) return WalkStep::Stop;
            if (s != root && !IsLive(s)) return WalkStep::NextObject;
        }
        // A hook may have flipped the object again; stop following a stale state: all of it when
        // the walk's own object flipped, else the rest of this object (a hook that hides a child
        // of its object must not keep the child's later siblings asleep).
        if (root->m_activeInHierarchy != kEnable) return WalkStep::Stop;
        if (s->m_activeInHierarchy != kEnable) return WalkStep::NextObject;
    }
    return WalkStep::NextObject;
}

void Engine::PropagateActive(SceneObject* o, bool wasActive) {
    Transform* parent = o->m_transform->m_parent;
    bool now = o->m_activeSelf && (!parent || parent->sceneObject()->m_activeInHierarchy);
    if (now == wasActive) return;
    ActiveWalk walk{m_visitEpoch, false};
    if (o->m_transform->m_children.empty()) {
        // An object without children (most pooled ones) needs no list.
        o->m_activeInHierarchy = now;
        if (now)
            SwitchComponents<true>(o, o, walk);
        else
            SwitchComponents<false>(o, o, walk);
        return;
    }
    // Pooled objects are shown and hidden every frame: the lists are kept per
    // nesting depth (a hook may change another object's state), so a steady
    // scene allocates nothing here.
    // Held by pointer: a nested call growing the list must not move an outer call's lists.
    if (m_activeScratch.size() <= m_activeDepth) m_activeScratch.push_back(std::make_unique<ActiveScratch>());
    ActiveScratch& scratch = *m_activeScratch[m_activeDepth];
    ++m_activeDepth;
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } guard{m_activeDepth};
    std::vector<SceneObject*>& affected = scratch.objects;
    affected.clear();
    CollectActiveSubtree(o, affected);
    // Every flag is right before the first hook runs, so a hook sees the new state.
    for (SceneObject* s : affected) s->m_activeInHierarchy = now;
    for (SceneObject* s : affected) {
        // An object a hook destroyed at once is not read again.
        if (walk.checkLive && s != o && !IsLive(s)) continue;
        // A hook flipped this object (or one above it) meanwhile: that change's own walk handled it.
        if (s->m_activeInHierarchy != now) continue;
        if ((now ? SwitchComponents<true>(o, s, walk) : SwitchComponents<false>(o, s, walk)) == WalkStep::Stop) return;
    }
}

void Engine::CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) const {
    if (o->m_visit == m_visitEpoch) return;
    o->m_visit = m_visitEpoch;
    out.push_back(o);
    for (Transform* c : o->m_transform->m_children) CollectSubtree(c->sceneObject(), out);
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->m_destroyPending) return;
    std::vector<SceneObject*>& subtree = m_destroySubtree;
    subtree.clear();
    ++m_visitEpoch;
    CollectSubtree(object, subtree);
    for (SceneObject* s : subtree) s->m_destroyPending = true;
    subtree.clear();
    m_pendingDestroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->m_destroyPending) return;
    if (component == component->transform()) {
        Log::Error("A transform cannot be destroyed on its own; destroy its scene object instead");
        return;
    }
    component->m_destroyPending = true;
    NoteRunning(component);
    m_pendingDestroyComponents.emplace_back(component);
}

void Engine::DestroyImmediate(SceneObject* object) {
    if (!object || object->m_freeing) return;
    DestroyNow({object});
}

void Engine::ReserveDestroy(size_t objects, size_t components) {
    m_destroySubtree.reserve(objects);
    m_destroyingObjects.reserve(objects);
    m_pendingDestroyObjects.reserve(objects);
    // The pending components and the processing ones trade places by a swap.
    m_destroyingComponents.reserve(components);
    m_pendingDestroyComponents.reserve(components);
    if (m_destroyScratch.empty()) m_destroyScratch.push_back(std::make_unique<DestroyScratch>());
    DestroyScratch& scratch = *m_destroyScratch.front();
    scratch.objects.reserve(objects);
    scratch.roots.reserve(objects);
    scratch.components.reserve(components);
    scratch.parents.reserve(objects);
}

void Engine::DestroyNow(const std::vector<SceneObject*>& roots) {
    // Held by pointer: a nested destroy growing the list must not move an outer one's lists.
    if (m_destroyScratch.size() <= m_destroyDepth) m_destroyScratch.push_back(std::make_unique<DestroyScratch>());
    DestroyScratch& scratch = *m_destroyScratch[m_destroyDepth];
    ++m_destroyDepth;
    struct DepthGuard {
        size_t& depth;
        DestroyScratch& scratch;
        ~DepthGuard() {
            --depth;
            scratch.objects.clear();
            scratch.roots.clear();
            scratch.components.clear();
            scratch.parents.clear();
        }
    } guard{m_destroyDepth, scratch};
    // Mark first, so every hook below sees the whole set as going.
    std::vector<SceneObject*>& objects = scratch.objects;
    ++m_visitEpoch;
    for (SceneObject* root : roots)
        if (root && !root->m_freeing) CollectSubtree(root, objects);
    if (objects.empty()) return;
    std::vector<Ref<SceneObject>>& keep = scratch.roots;
    keep.assign(roots.begin(), roots.end());
    std::vector<Ref<Component>>& comps = scratch.components;
    for (SceneObject* s : objects) {
        s->m_destroyPending = true;
        for (auto& c : s->m_components) comps.emplace_back(c.get());
    }
    for (auto& ref : comps)
        if (Component* c = ref.Get()) {
            c->m_destroyPending = true;
            NoteRunning(c);
            DisableComponent(c);
        }
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && c->m_awoken && !c->m_destroyNotified && c != c->m_object->m_transform) {
            c->m_destroyNotified = true;
            Guard("OnDestroy", c, [c] { c->OnDestroy(); });
        }

    // Hooks may have changed the hierarchy (or freed part of it); free what is
    // under the roots now, objects the hooks made there included.
    objects.clear();
    ++m_visitEpoch;
    for (auto& root : keep)
        if (SceneObject* r = root.Get(); r && !r->m_freeing) CollectSubtree(r, objects);
    for (SceneObject* s : objects) s->m_freeing = true;
    // One pass over each surviving parent's children, however many of them go.
    std::vector<Transform*>& parents = scratch.parents;
    ++m_visitEpoch;
    for (SceneObject* s : objects) {
        Transform* p = s->m_transform->m_parent;
        if (!p || p->sceneObject()->m_freeing || p->sceneObject()->m_visit == m_visitEpoch) continue;
        p->sceneObject()->m_visit = m_visitEpoch;
        parents.push_back(p);
    }
    for (Transform* p : parents)
        std::erase_if(p->m_children, [](const Transform* c) { return c->sceneObject()->m_freeing; });
    for (SceneObject* s : objects) {
        s->m_transform->m_parent = nullptr;
        for (auto& c : s->m_components) RemoveFromLists(c.get());
    }
    for (SceneObject* s : objects) {
        m_firstObjectGap = m_objectsDirty ? std::min<size_t>(m_firstObjectGap, s->m_index) : s->m_index;
        m_objectsDirty = true;
        m_objects[s->m_index].reset();
    }
    m_liveObjects -= objects.size();
    CompactLists();
}

void Engine::ProcessDestroys() {
    // The kept lists take the pending ones by a swap (their room goes back and
    // forth); a call inside a call works in lists of its own.
    const bool outer = !m_processingDestroys;
    m_processingDestroys = true;
    struct Done {
        bool outer;
        bool& flag;
        ~Done() {
            if (outer) flag = false;
        }
    } done{outer, m_processingDestroys};
    std::vector<Ref<Component>> ownComps;
    std::vector<SceneObject*> ownObjs;
    std::vector<Ref<Component>>& comps = outer ? m_destroyingComponents : ownComps;
    std::vector<SceneObject*>& objs = outer ? m_destroyingObjects : ownObjs;
    while (!m_pendingDestroyComponents.empty() || !m_pendingDestroyObjects.empty()) {
        comps.clear();
        comps.swap(m_pendingDestroyComponents);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            DisableComponent(c);
            if (c->m_awoken && !c->m_destroyNotified) {
                c->m_destroyNotified = true;
                Guard("OnDestroy", c, [c] { c->OnDestroy(); });
            }
            if (!ref) continue;
            RemoveFromLists(c);
            auto& owned = c->m_object->m_components;
            std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        comps.clear();
        objs.clear();
        for (auto& ref : m_pendingDestroyObjects)
            if (SceneObject* o = ref.Get()) objs.push_back(o);
        m_pendingDestroyObjects.clear();
        DestroyNow(objs);
    }
    CompactLists();
}

void Engine::MarkSurviveSceneLoad(SceneObject* object) {
    if (object) object->m_transform->root()->sceneObject()->m_surviveSceneLoad = true;
}

std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : m_objects)
        if (o && !o->m_transform->parent()) out.push_back(o.get());
    return out;
}

SceneObject* Engine::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& o : m_objects) {
        if (!o || o->m_transform->parent() || o->m_destroyPending || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->m_transform->Find(path.substr(slash + 1))) return t->sceneObject();
    }
    return nullptr;
}

// --- frame loop ---

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = m_nextHookId++;
    if (m_hookWalkDepth > 0) {
        m_pendingHooks.push_back({id, phase, false, std::move(hook)});
    } else {
        m_hooks.push_back({id, phase, false, std::move(hook)});
        ++m_hooksIn[static_cast<size_t>(phase)];
    }
    return id;
}

void Engine::ReserveFrameHooks(size_t count) {
    m_hooks.reserve(count);
    m_pendingHooks.reserve(count);
}

void Engine::RemoveFrameHook(int id) {
    // Only marked: the hook may be the one running. Ids only grow and both
    // lists only ever gain hooks at their ends (the waiting ones in the order
    // they came), so each list is in id order: a clip player going away finds
    // its hook without reading every other one.
    for (auto* list : {&m_hooks, &m_pendingHooks}) {
        auto found =
            std::lower_bound(list->begin(), list->end(), id, [](const Hook& h, int key) { return h.id < key; });
        if (found != list->end() && found->id == id) {
            found->removed = true;
            if (list == &m_hooks) m_hooksRemoved = true;
            return;
        }
    }
}

void Engine::RunHooks(FramePhase phase) {
    m_phase = phase;
    if (m_hooksIn[static_cast<size_t>(phase)] > 0) {
        ++m_hookWalkDepth;
        for (size_t i = 0, n = m_hooks.size(); i < n; ++i) {
            Hook& h = m_hooks[i];
            if (h.phase != phase || h.removed || !h.fn) continue;
            Guard("frame hook", nullptr, h.fn);
        }
        --m_hookWalkDepth;
    }
    if (m_hookWalkDepth > 0) return;
    if (m_hooksRemoved) {
        m_hooksRemoved = false;
        std::erase_if(m_hooks, [this](const Hook& h) {
            if (h.removed) --m_hooksIn[static_cast<size_t>(h.phase)];
            return h.removed;
        });
    }
    for (Hook& h : m_pendingHooks) {
        if (h.removed) continue;
        ++m_hooksIn[static_cast<size_t>(h.phase)];
        m_hooks.push_back(std::move(h));
    }
    m_pendingHooks.clear();
}

void Engine::RunStarts() {
    ++m_walkDepth;
    auto& list = m_lists[kStartList];
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        // Out of the list whether it starts or not: one disabled before its
        // turn comes back through EnableComponent.
        list[i] = nullptr;
        c->m_slots[kStartList] = Component::kNoSlot;
        if (c->m_started || c->m_destroyPending || !c->m_enableNotified) continue;
        c->m_started = true;
        NoteRunning(c);
        if (c->m_hookBits & kHookStart) Guard("Start", c, [c] { c->Start(); });
    }
    if (!list.empty()) {
        m_firstGap[kStartList] = 0;
        m_listDirty[kStartList] = true;
    }
    --m_walkDepth;
    CompactLists();
}

template <Engine::List list, void (Component::*hook)()>
void Engine::RunFrameStep(const char* what) {
    ++m_walkDepth;
    const auto& items = m_lists[list];
    const auto& running = m_running[list];
    // Entries appended during the walk wait for the next frame. The running mark is read first
    // (it is exact, see m_running), then the component itself, only for those it calls.
    for (size_t i = 0, n = items.size(); i < n; ++i) {
        if (!running[i]) {
            // Most entries are parked (pools hold thousands): while all are clear, the marks are
            // passed thirty-two at a time, then eight.
            uint64_t marks[4] = {};
            while (i + 1 + sizeof(marks) <= n) {
                std::memcpy(marks, running.data() + i + 1, sizeof(marks));
                if ((marks[0] | marks[1] | marks[2] | marks[3]) != 0) break;
                i += sizeof(marks);
            }
            while (i + 1 + sizeof(marks[0]) <= n) {
                std::memcpy(marks, running.data() + i + 1, sizeof(marks[0]));
                if (marks[0] != 0) break;
                i += sizeof(marks[0]);
            }
            continue;
        }
        Component* c = items[i];
        if (!c || !c->m_started || !c->m_enableNotified || c->m_destroyPending) continue;
        if (UpdateObserver* observer = m_updateObserver) [[unlikely]] {
            observer->Enter(*c);
            Guard(what, c, [c] { (c->*hook)(); });
            observer->Leave(*c);
            continue;
        }
        Guard(what, c, [c] { (c->*hook)(); });
    }
    --m_walkDepth;
}

void Engine::Tick(float unscaledDelta) {
    if (m_inTick) {
        Log::Error("Engine::Tick called from inside a frame");
        return;
    }
    m_inTick = true;
    if (unscaledDelta < 0) unscaledDelta = 0;
    m_time.frameCount++;
    m_time.unscaledDeltaTime = unscaledDelta;
    m_time.unscaledTime += unscaledDelta;
    m_time.deltaTime = unscaledDelta * m_time.timeScale;
    m_time.time += m_time.deltaTime;

    m_phase = FramePhase::Input;
    Guard("audio", nullptr, [this] { m_audio.Advance(m_time.unscaledDeltaTime, m_time.unscaledTime); });
    for (size_t i = 0; i < m_inputSources.size(); ++i) {
        auto source = m_inputSources[i];  // a source may remove itself
        Guard("input source", nullptr, [&] { source->FeedInput(*this); });
    }
    m_input.TakeSnapshot();
    Guard("pointer events", nullptr, [this] { m_eventSystem.Process(m_input.pointerReports()); });
    if (m_web) Guard("web requests", nullptr, [this] { m_web->Poll(); });
    RunHooks(FramePhase::Input);

    m_phase = FramePhase::Starts;
    RunStarts();
    RunHooks(FramePhase::Starts);

    m_phase = FramePhase::Update;
    RunFrameStep<kUpdateList, &Component::Update>("Update");
    RunHooks(FramePhase::Update);

    m_phase = FramePhase::Routines;
    m_routines.RunNextFramePhase();
    RunHooks(FramePhase::Routines);

    RunHooks(FramePhase::Animation);

    m_phase = FramePhase::LateUpdate;
    RunFrameStep<kLateUpdateList, &Component::LateUpdate>("LateUpdate");
    RunHooks(FramePhase::LateUpdate);

    m_phase = FramePhase::EndOfFrame;
    m_routines.RunEndOfFramePhase();
    RunHooks(FramePhase::EndOfFrame);

    m_phase = FramePhase::Destroy;
    ProcessDestroys();
    RunHooks(FramePhase::Destroy);

    m_phase = FramePhase::SceneLoad;
    ProcessSceneLoad();
    RunHooks(FramePhase::SceneLoad);
    if (auto renderer = m_frameRenderer) Guard("frame renderer", nullptr, [&] { renderer->RenderFrame(*this); });
    m_inTick = false;
}

void Engine::AddInputSource(std::shared_ptr<InputSource> source) {
    if (source) m_inputSources.push_back(std::move(source));
}

void Engine::RemoveInputSource(const InputSource* source) {
    std::erase_if(m_inputSources, [source](const auto& s) { return s.get() == source; });
}

void Engine::WaitForNextFrame(std::chrono::steady_clock::time_point deadline) {
    if (m_web)
        m_web->WaitUntil(deadline);
    else
        std::this_thread::sleep_until(deadline);
}

// --- scenes ---

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { m_scenes[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    m_pendingScene = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    BuildScene(name);
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    m_asyncLoad = std::make_shared<AsyncSceneLoad>();
    m_asyncLoad->sceneName = name;
    return m_asyncLoad;
}

void Engine::ProcessSceneLoad() {
    if (!m_pendingScene.empty()) {
        std::string name = std::move(m_pendingScene);
        m_pendingScene.clear();
        BuildScene(name);
        return;
    }
    if (!m_asyncLoad) return;
    // Loading takes a couple of frames and holds at 0.9 until activation is allowed.
    m_asyncLoad->progress = std::min(0.9f, m_asyncLoad->progress + 0.45f);
    if (m_asyncLoad->progress >= 0.9f && m_asyncLoad->allowSceneActivation) {
        auto load = std::move(m_asyncLoad);
        BuildScene(load->sceneName);
        load->progress = 1.0f;
        load->isDone = true;
    }
}

void Engine::BuildScene(const std::string& name) {
    std::vector<SceneObject*> roots = RootObjects();
    std::erase_if(roots, [](const SceneObject* r) { return r->m_surviveSceneLoad || r->m_destroyPending; });
    DestroyNow(roots);
    m_activeScene = name;
    auto builder = m_scenes[name];
    Guard(("build scene " + name).c_str(), nullptr, [&] { builder(*this); });
}

// --- application ---

std::unique_ptr<WebBackend> Engine::MakeDefaultWebBackend() const {
    WebTimeouts t;
    t.connectSeconds = static_cast<int>(m_settings.GetInt("/network/connectTimeoutSeconds", t.connectSeconds));
    t.lowSpeedSeconds = static_cast<int>(m_settings.GetInt("/network/lowSpeedSeconds", t.lowSpeedSeconds));
    int64_t cap = m_settings.GetInt("/network/maxReplyBytes", static_cast<int64_t>(t.maxReplyBytes));
    if (cap > 0) t.maxReplyBytes = static_cast<size_t>(cap);
    return MakeCurlWebBackend(t);
}

WebBackend& Engine::webBackend() {
    if (!m_web) m_web = MakeDefaultWebBackend();
    return *m_web;
}

bool Engine::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Open URL refused, not an allowed address: " + url);
        return false;
    }
    m_appRecord.openedUrls.push_back(url);
    Log::Info("Open URL: " + url);
    if (m_urlOpener && !m_urlOpener->Open(url)) {
        Log::Error("Open URL: the device could not open " + url);
        return false;
    }
    return true;
}

InputField* Engine::focusedInputField() const { return m_focusedInput.Get(); }

void Engine::SetFocusedInputField(InputField* field) { m_focusedInput = field; }

void Engine::InitAnalytics() {
    m_appRecord.analyticsInitialized = true;
    Log::Info("Analytics initialised");
}

void Engine::RecordDesignEvent(const std::string& name, float value) {
    m_appRecord.designEvents.emplace_back(name, value);
    Log::Info("Analytics design event: " + name + " " + std::to_string(value));
}

void Engine::Vibrate() {
    m_appRecord.vibrations++;
    Log::Info("Vibrate");
}

void Engine::SetApplicationPaused(bool paused) {
    m_paused = paused;
    std::vector<Ref<Component>> comps;
    for (auto& o : m_objects)
        if (o && !o->m_destroyPending && o->activeInHierarchy())
            for (auto& c : o->m_components)
                if (c->m_awoken) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.Get()) Guard("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::NotifyApplicationQuit() {
    if (m_quitting) return;
    m_quitting = true;
    std::vector<Ref<Component>> comps;
    for (auto& o : m_objects)
        if (o)
            for (auto& c : o->m_components)
                if (c->m_awoken) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.Get()) Guard("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
    m_prefs->Save();
}

}  // namespace eng
