#include "platform/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Log.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
uint64_t g_runId = 0;

void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* c : o->transform()->children()) CollectSubtree(c->sceneObject(), out);
}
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
    if (g_current) {
        Log::Error("A second engine was created while one is running");
        std::abort();
    }
    g_current = this;
    ++g_runId;
    m_random.Seed(options.randomSeed ? options.randomSeed : static_cast<uint64_t>(m_clock->NowUtc().Ticks()));
    m_layers.ReadSettings(m_settings);
}

Engine::~Engine() {
    m_routines.StopEverything();
    m_web.reset();
    m_frameRenderer.reset();
    m_inputSources.clear();
    for (SceneObject* root : RootObjects()) DestroyImmediate(root);
    // Destroy hooks may have made new objects; they go without hooks now.
    m_objects.clear();
    g_current = nullptr;
}

Engine& Engine::Get() {
    if (!g_current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::Current() { return g_current; }
uint64_t Engine::RunId() { return g_runId; }

void Engine::Guard(const char* what, const Component* c, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + (c ? TypeName(typeid(*c)) : std::string("engine")) + "." + what +
                   ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + (c ? TypeName(typeid(*c)) : std::string("engine")) + "." +
                   what);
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
    m_objects.push_back(std::move(owned));
    if (parent) {
        o->m_transform->m_parent = parent;
        parent->m_children.push_back(o->m_transform);
        o->m_layer = parent->sceneObject()->layer();
    }
    return o;
}

void Engine::OnComponentAttached(Component* c) {
    m_updateList.push_back(c);
    SceneObject* o = c->m_object;
    if (!o->activeInHierarchy() || o->m_destroyPending) return;
    c->m_awoken = true;
    Guard("Awake", c, [c] { c->Awake(); });
    if (c->m_enabled && !c->m_destroyPending) EnableComponent(c);
}

void Engine::EnableComponent(Component* c) {
    if (!c->m_awoken) {
        c->m_awoken = true;
        Guard("Awake", c, [c] { c->Awake(); });
    }
    if (c->m_enableNotified || !c->m_enabled) return;
    c->m_enableNotified = true;
    Guard("OnEnable", c, [c] { c->OnEnable(); });
}

void Engine::DisableComponent(Component* c) {
    if (!c->m_enableNotified) return;
    c->m_enableNotified = false;
    m_routines.StopAll(c);
    Guard("OnDisable", c, [c] { c->OnDisable(); });
}

void Engine::PropagateActive(SceneObject* o, bool wasActive) {
    bool now = o->activeInHierarchy();
    if (now == wasActive) return;
    std::vector<SceneObject*> affected;
    // Children that are inactive themselves stay inactive either way.
    std::function<void(SceneObject*)> visit = [&](SceneObject* s) {
        affected.push_back(s);
        for (Transform* c : s->m_transform->children())
            if (c->sceneObject()->m_activeSelf) visit(c->sceneObject());
    };
    visit(o);
    for (SceneObject* s : affected) {
        std::vector<Ref<Component>> comps;
        for (auto& c : s->m_components)
            if (!dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c || c->m_destroyPending) continue;
            if (now)
                EnableComponent(c);
            else
                DisableComponent(c);
            // A hook may have flipped the object again; stop following a stale state.
            if (s->activeInHierarchy() != now) return;
        }
    }
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->m_destroyPending) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* s : subtree) s->m_destroyPending = true;
    m_pendingDestroyObjects.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->m_destroyPending) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("A transform cannot be destroyed on its own; destroy its scene object instead");
        return;
    }
    component->m_destroyPending = true;
    m_pendingDestroyComponents.push_back(component);
}

void Engine::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* s : subtree) s->m_destroyPending = true;
    DestroySubtree(object);
    CompactLists();
}

void Engine::DestroySubtree(SceneObject* root) {
    Ref<SceneObject> keep(root);
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<Component>> comps;
    for (SceneObject* s : subtree)
        for (auto& c : s->m_components) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.Get()) {
            c->m_destroyPending = true;
            DisableComponent(c);
        }
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && c->m_awoken && !dynamic_cast<Transform*>(c))
            Guard("OnDestroy", c, [c] { c->OnDestroy(); });
    if (!keep) return;
    // Hooks may have changed the hierarchy; free what is under the root now.
    subtree.clear();
    CollectSubtree(root, subtree);
    if (Transform* p = root->m_transform->m_parent) {
        auto& s = p->m_children;
        s.erase(std::find(s.begin(), s.end(), root->m_transform));
        root->m_transform->m_parent = nullptr;
    }
    for (SceneObject* s : subtree) {
        for (auto& c : s->m_components) {
            auto it = std::find(m_updateList.begin(), m_updateList.end(), c.get());
            if (it != m_updateList.end()) *it = nullptr;
        }
    }
    std::erase_if(m_objects, [&](const std::unique_ptr<SceneObject>& o) {
        return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end();
    });
    m_listsDirty = true;
}

void Engine::ProcessDestroys() {
    while (!m_pendingDestroyComponents.empty() || !m_pendingDestroyObjects.empty()) {
        std::vector<Ref<Component>> comps(m_pendingDestroyComponents.begin(), m_pendingDestroyComponents.end());
        m_pendingDestroyComponents.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            DisableComponent(c);
            if (c->m_awoken) Guard("OnDestroy", c, [c] { c->OnDestroy(); });
            if (!ref) continue;
            auto it = std::find(m_updateList.begin(), m_updateList.end(), c);
            if (it != m_updateList.end()) *it = nullptr;
            auto& owned = c->m_object->m_components;
            std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            m_listsDirty = true;
        }
        std::vector<Ref<SceneObject>> objs(m_pendingDestroyObjects.begin(), m_pendingDestroyObjects.end());
        m_pendingDestroyObjects.clear();
        for (auto& ref : objs)
            if (SceneObject* o = ref.Get()) DestroySubtree(o);
    }
    CompactLists();
}

void Engine::CompactLists() {
    if (!m_listsDirty) return;
    std::erase(m_updateList, nullptr);
    m_listsDirty = false;
}

void Engine::MarkSurviveSceneLoad(SceneObject* object) {
    if (object) object->m_transform->root()->sceneObject()->m_surviveSceneLoad = true;
}

std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : m_objects)
        if (!o->m_transform->parent()) out.push_back(o.get());
    return out;
}

SceneObject* Engine::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& o : m_objects) {
        if (o->m_transform->parent() || o->m_destroyPending || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->m_transform->Find(path.substr(slash + 1))) return t->sceneObject();
    }
    return nullptr;
}

// --- frame loop ---

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = m_nextHookId++;
    m_hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    for (auto& h : m_hooks)
        if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
    m_phase = phase;
    size_t n = m_hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_hooks[i].phase != phase || !m_hooks[i].fn) continue;
        auto fn = m_hooks[i].fn;  // a hook may add or remove hooks
        Guard("frame hook", nullptr, fn);
    }
    std::erase_if(m_hooks, [](const Hook& h) { return !h.fn; });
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
    for (size_t i = 0, n = m_updateList.size(); i < n; ++i) {
        Component* c = m_updateList[i];
        if (!c || c->m_started || c->m_destroyPending || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        Guard("Start", c, [c] { c->Start(); });
    }
    RunHooks(FramePhase::Starts);

    m_phase = FramePhase::Update;
    for (size_t i = 0, n = m_updateList.size(); i < n; ++i) {
        Component* c = m_updateList[i];
        if (!c || !c->m_started || c->m_destroyPending || !c->isActiveAndEnabled()) continue;
        Guard("Update", c, [c] { c->Update(); });
    }
    RunHooks(FramePhase::Update);

    m_phase = FramePhase::Routines;
    m_routines.RunNextFramePhase();
    RunHooks(FramePhase::Routines);

    RunHooks(FramePhase::Animation);

    m_phase = FramePhase::LateUpdate;
    for (size_t i = 0, n = m_updateList.size(); i < n; ++i) {
        Component* c = m_updateList[i];
        if (!c || !c->m_started || c->m_destroyPending || !c->isActiveAndEnabled()) continue;
        Guard("LateUpdate", c, [c] { c->LateUpdate(); });
    }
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
    for (SceneObject* root : RootObjects())
        if (!root->m_surviveSceneLoad && !root->m_destroyPending) DestroyImmediate(root);
    m_activeScene = name;
    auto builder = m_scenes[name];
    Guard(("build scene " + name).c_str(), nullptr, [&] { builder(*this); });
}

// --- application ---

WebBackend& Engine::webBackend() {
    if (!m_web) {
        WebTimeouts t;
        t.connectSeconds = static_cast<int>(m_settings.GetInt("/network/connectTimeoutSeconds", t.connectSeconds));
        t.lowSpeedSeconds = static_cast<int>(m_settings.GetInt("/network/lowSpeedSeconds", t.lowSpeedSeconds));
        int64_t cap = m_settings.GetInt("/network/maxReplyBytes", static_cast<int64_t>(t.maxReplyBytes));
        if (cap > 0) t.maxReplyBytes = static_cast<size_t>(cap);
        m_web = MakeCurlWebBackend(t);
    }
    return *m_web;
}

void Engine::OpenURL(const std::string& url) {
    m_appRecord.openedUrls.push_back(url);
    Log::Info("Open URL: " + url);
}

void Engine::Vibrate() {
    m_appRecord.vibrations++;
    Log::Info("Vibrate");
}

void Engine::SetApplicationPaused(bool paused) {
    m_paused = paused;
    std::vector<Ref<Component>> comps;
    for (auto& o : m_objects)
        if (!o->m_destroyPending && o->activeInHierarchy())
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
        for (auto& c : o->m_components)
            if (c->m_awoken) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.Get()) Guard("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
    m_prefs->Save();
}

}  // namespace eng
