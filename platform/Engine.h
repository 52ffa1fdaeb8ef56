#pragma once
// The headless engine: owns the scene objects, runs the frame loop, keeps the
// clocks and the process-wide services (random source, preferences, settings,
// device facts). One engine exists at a time; Engine::Get() reaches it.
//
// One Tick is one frame, in this fixed order:
//   1. Input        audio playback advanced, input sources fed, input
//                   snapshot, pointer events, web backend poll, frame hooks
//   2. Starts       Start() of every enabled component not started yet
//   3. Update       Update() of started components, in registration order
//   4. Routines     routines waiting for the next frame, seconds or a predicate
//   5. Animation    frame hooks (clip sampling and events)
//   6. LateUpdate   LateUpdate() in registration order
//   7. EndOfFrame   routines waiting for the end of the frame
//   8. Destroy      deferred destroys (OnDisable, then OnDestroy, then freed)
//   9. SceneLoad    a pending scene load, then the frame renderer draws
// Frame hooks can be added to every phase; they run after the phase's own work.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Audio.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/EventSystem.h"
#include "platform/FrameIO.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "platform/WebRequest.h"

namespace eng {

class InputField;

// Sees each component's Update and LateUpdate as the frame runs it: a
// benchmark's timing by kind of component. None is installed by default.
class UpdateObserver {
public:
    virtual ~UpdateObserver() = default;
    virtual void Enter(const Component& component) = 0;
    virtual void Leave(const Component& component) = 0;
};

enum class FramePhase { Input, Starts, Update, Routines, Animation, LateUpdate, EndOfFrame, Destroy, SceneLoad };

struct FrameTime {
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;  // real
    float timeScale = 1;
    double time = 0;          // scaled time since start
    double unscaledTime = 0;  // real time since start
    int64_t frameCount = 0;
};

// Progress of an asynchronous scene load, polled by the caller each frame.
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    // While false the load stops at 0.9 and waits.
    bool allowSceneActivation = true;
};

using SceneBuilder = std::function<void(Engine&)>;

struct EngineOptions {
    Settings settings;
    std::unique_ptr<WallClock> clock;    // the system clock when empty
    std::unique_ptr<Preferences> prefs;  // in memory when empty
    uint64_t randomSeed = 0;             // 0: seeded from the clock
    DeviceInfo device;
    Display display;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. Calling Get() with none is a programming error. Inline: the battle asks
    // for it (its clock, its frame count) thousands of times a frame.
    static Engine& Get() {
        if (!s_current) [[unlikely]]
            AbortWithoutEngine();
        return *s_current;
    }
    static Engine* Current() { return s_current; }
    // Counts engines made in this process; a new engine is a new run.
    static uint64_t RunId();

    // Scene objects.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys at once, with the hooks; for scene loads and teardown.
    void DestroyImmediate(SceneObject* object);
    // Room in the lists a destroy works in for a subtree of this many objects
    // and components, so that destroying one that large allocates no list.
    void ReserveDestroy(size_t objects, size_t components);
    void MarkSurviveSceneLoad(SceneObject* object);
    std::vector<SceneObject*> RootObjects() const;
    // A root object by name, or by "root/child/grandchild" path.
    SceneObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : m_objects) {
            if (!o || o->m_destroyPending || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : m_objects) {
            if (!o || o->m_destroyPending || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    size_t ObjectCount() const { return m_liveObjects; }

    // The frame loop.
    void Tick(float unscaledDelta);
    // Between frames: waits until the deadline while the web backend moves
    // its transfers on (a plain sleep when no backend was made).
    void WaitForNextFrame(std::chrono::steady_clock::time_point deadline);
    const FrameTime& time() const { return m_time; }
    void SetTimeScale(float scale) { m_time.timeScale = scale < 0 ? 0 : scale; }
    FramePhase CurrentPhase() const { return m_phase; }
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);
    // Room for this many hooks in all, added while hooks run or not.
    void ReserveFrameHooks(size_t count);
    size_t FrameHookCount() const { return m_hooks.size() + m_pendingHooks.size(); }
    RoutineScheduler& routines() { return m_routines; }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_scenes.count(name) != 0; }
    // Loads at the end of the current frame (or the next Tick when outside one).
    void LoadScene(const std::string& name);
    // Destroys the current scene and builds the new one at once.
    void LoadSceneNow(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return m_activeScene; }

    // Services.
    WallClock& clock() { return *m_clock; }
    void SetClock(std::unique_ptr<WallClock> clock) { m_clock = std::move(clock); }
    RandomSource& random() { return m_random; }
    Preferences& prefs() { return *m_prefs; }
    Settings& settings() { return m_settings; }
    DeviceInfo& device() { return m_device; }
    Display& display() { return m_display; }
    ApplicationRecord& application() { return m_appRecord; }
    // Keys and touches; the snapshot is taken at the start of each frame.
    Input& input() { return m_input; }
    // The pointer hit test and the delivery of this frame's pointer reports.
    EventSystem& eventSystem() { return m_eventSystem; }
    // What the audio sources play.
    AudioMixer& audio() { return m_audio; }
    LayerTable& layers() { return m_layers; }
    // Textures, sprites, atlases, audio clips, templates and text assets by resource path.
    Resources& resources() { return m_resources; }
    // The web backend; the libcurl one, made on first use, unless a test installed another.
    WebBackend& webBackend();
    void SetWebBackend(std::unique_ptr<WebBackend> backend) { m_web = std::move(backend); }
    // A new libcurl backend with the settings' time-outs and reply bound.
    std::unique_ptr<WebBackend> MakeDefaultWebBackend() const;
    // The device around the frames (platform/FrameIO.h): sources feed the
    // input in the order added, the renderer draws each finished frame.
    void AddInputSource(std::shared_ptr<InputSource> source);
    void RemoveInputSource(const InputSource* source);
    void SetFrameRenderer(std::shared_ptr<FrameRenderer> renderer) { m_frameRenderer = std::move(renderer); }
    FrameRenderer* frameRenderer() const { return m_frameRenderer.get(); }
    // Null removes it; the observer outlives its installation.
    void SetUpdateObserver(UpdateObserver* observer) { m_updateObserver = observer; }
    // Records the address and hands it to the installed opener; an address
    // outside the allowed kinds (platform/UrlOpener.h) is refused and logged.
    bool OpenURL(const std::string& url);
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { m_urlOpener = std::move(opener); }
    Clipboard& clipboard() { return *m_clipboard; }
    void SetClipboard(std::unique_ptr<Clipboard> clipboard) {
        if (clipboard) m_clipboard = std::move(clipboard);
    }
    // The text field being typed into (one at a time): the device's keyboard
    // and input method send their text there. Null when none is.
    InputField* focusedInputField() const;
    void SetFocusedInputField(InputField* field);
    void Vibrate();
    // The analytics SDK stand-in: recorded in application(), and logged.
    void InitAnalytics();
    void RecordDesignEvent(const std::string& name, float value);

    // Application life cycle.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return m_paused; }
    void Quit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    // Sends the quit notice to every component; the owner then destroys the engine.
    void NotifyApplicationQuit();
    bool IsQuitting() const { return m_quitting; }

    // Runs fn, logging and swallowing any exception so one fault does not stop
    // the loop. A template, so the frame loop's calls cost a direct call.
    template <class Fn>
    static void Guard(const char* what, const Component* c, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            ReportException(what, c);
        }
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    // The dispatch lists; see m_lists.
    enum List : uint8_t { kStartList, kUpdateList, kLateUpdateList, kListCount };

    static void ReportException(const char* what, const Component* c);
    [[noreturn]] static void AbortWithoutEngine();
    static inline Engine* s_current = nullptr;
    void OnComponentAttached(Component* c);
    void PropagateActive(SceneObject* o, bool wasActive);
    // What PropagateActive's walk carries from object to object: the visit epoch it last saw, and
    // whether a destroy has run since it started (then each object is found live before it is read).
    struct ActiveWalk {
        uint32_t epoch;
        bool checkLive;
    };
    enum class WalkStep : uint8_t { NextObject, Stop };
    // Runs the enable or disable hooks of one object's components for the walk rooted at `root`.
    template <bool kEnable>
    WalkStep SwitchComponents(SceneObject* root, SceneObject* s, ActiveWalk& walk);
    bool IsLive(const SceneObject* o) const;
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    bool EnableNow(Component* c);
    bool DisableNow(Component* c);
    void AwakeNow(Component* c);
    void AddToList(List list, Component* c);
    void RemoveFromLists(Component* c);
    void RemoveFromList(List list, Component* c);
    // Writes the component's running state into its entries of the Update and LateUpdate lists;
    // called wherever a flag IsRunning reads changes.
    void NoteRunning(const Component* c);
    void RunStarts();
    template <List list, void (Component::*hook)()>
    void RunFrameStep(const char* what);
    void RunHooks(FramePhase phase);
    void ProcessDestroys();
    // Destroys the objects and everything below them at once: every hook of
    // every component first, then one pass frees them all.
    void DestroyNow(const std::vector<SceneObject*>& roots);
    void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) const;
    void ProcessSceneLoad();
    void BuildScene(const std::string& name);
    // Drops the nulls of the lists; does nothing while a phase walks them.
    void CompactLists();

    Settings m_settings;
    std::unique_ptr<WallClock> m_clock;
    std::unique_ptr<Preferences> m_prefs;
    RandomSource m_random;
    DeviceInfo m_device;
    Display m_display;
    ApplicationRecord m_appRecord;
    Input m_input;
    EventSystem m_eventSystem;
    AudioMixer m_audio;
    LayerTable m_layers;
    std::unique_ptr<WebBackend> m_web;
    std::unique_ptr<UrlOpener> m_urlOpener;
    std::unique_ptr<Clipboard> m_clipboard = std::make_unique<RecordingClipboard>();
    Ref<InputField> m_focusedInput;
    std::vector<std::shared_ptr<InputSource>> m_inputSources;
    std::shared_ptr<FrameRenderer> m_frameRenderer;
    UpdateObserver* m_updateObserver = nullptr;

    FrameTime m_time;
    FramePhase m_phase = FramePhase::SceneLoad;
    bool m_inTick = false;
    // Every object in creation order. A freed object's entry is null until
    // CompactLists; SceneObject::m_index is its position here.
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    size_t m_liveObjects = 0;
    bool m_objectsDirty = false;
    // The lowest entry of m_objects freed since its last compaction.
    size_t m_firstObjectGap = 0;
    // m_lists[kStartList]: components that became active and enabled and have
    // not started; m_lists[kUpdateList] / [kLateUpdateList]: every component
    // whose class overrides Update / LateUpdate, in registration order.
    // Invariants, so that any hook may create, destroy or load a scene while a
    // phase walks a list by index:
    //  - while m_walkDepth > 0 entries are only appended or set to null;
    //    nothing moves, and a phase walks only the entries it found at its start
    //  - a component's m_slots[list] is its index in that list or kNoSlot, and
    //    a component is nulled out of every list before it is freed
    //  - nulls are dropped (and the slots rewritten) only by CompactLists, at a
    //    point where no walk is in progress
    std::vector<Component*> m_lists[kListCount];
    // Beside each list, one byte per entry: whether its component runs (Component::IsRunning),
    // rewritten with every change of the flags that reads. A walk dereferences only the entries
    // marked: the lists hold thousands of parked pooled components, and reading each of them
    // was most of a walk's data misses.
    std::vector<uint8_t> m_running[kListCount];
    // The lowest entry nulled since the list was last compacted (its size when none is), so a
    // compaction starts there instead of searching for it.
    size_t m_firstGap[kListCount] = {};
    bool m_listDirty[kListCount] = {};
    int m_walkDepth = 0;
    // Scratch lists of PropagateActive, one per nesting depth.
    struct ActiveScratch {
        std::vector<SceneObject*> objects;
    };
    std::vector<std::unique_ptr<ActiveScratch>> m_activeScratch;
    size_t m_activeDepth = 0;
    // The lists a destroy works in, kept per nesting depth (an OnDestroy may
    // destroy at once), so destroying pooled scenes' objects allocates no list.
    struct DestroyScratch {
        std::vector<SceneObject*> objects;
        std::vector<Ref<SceneObject>> roots;
        std::vector<Ref<Component>> components;
        std::vector<Transform*> parents;
    };
    std::vector<std::unique_ptr<DestroyScratch>> m_destroyScratch;
    size_t m_destroyDepth = 0;
    std::vector<SceneObject*> m_destroySubtree;  // Destroy's marking walk (runs no hook)
    std::vector<Ref<Component>> m_destroyingComponents;
    std::vector<SceneObject*> m_destroyingObjects;
    bool m_processingDestroys = false;
    uint32_t m_visitEpoch = 0;
    // Handles, as a DestroyImmediate later in the frame may free a target first.
    std::vector<Ref<Component>> m_pendingDestroyComponents;
    std::vector<Ref<SceneObject>> m_pendingDestroyObjects;
    RoutineScheduler m_routines;

    struct Hook {
        int id;
        FramePhase phase;
        bool removed;
        std::function<void()> fn;
    };
    // Walked by index; a hook added while hooks run waits in m_pendingHooks
    // until the walk ends, so the running one never moves. Both keep their
    // capacity, so hooks added and removed every frame (clip players of pooled
    // widgets) allocate nothing once the lists have grown.
    std::vector<Hook> m_hooks;
    std::vector<Hook> m_pendingHooks;
    // How many entries of m_hooks (removed ones too, until they are swept) run in each phase:
    // a phase without one is not walked, and most phases have none.
    std::array<uint32_t, static_cast<size_t>(FramePhase::SceneLoad) + 1> m_hooksIn{};
    // Whether an entry of m_hooks was removed since the last sweep.
    bool m_hooksRemoved = false;
    int m_hookWalkDepth = 0;
    int m_nextHookId = 1;

    Resources m_resources;

    std::map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;
    std::shared_ptr<AsyncSceneLoad> m_asyncLoad;

    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_quitting = false;
};

// Short forms for the running engine's clocks and services.
inline const FrameTime& Time() { return Engine::Get().time(); }
inline RandomSource& Random() { return Engine::Get().random(); }
inline Preferences& Prefs() { return Engine::Get().prefs(); }

// The demangled, namespace-qualified name of a type.
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace eng
