#pragma once
// Base of every long-lived manager component: exactly one component of the
// concrete class, found in the loaded scene or created on first use, kept
// across scene loads, and withheld once the application is quitting.

#include <mutex>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

template <class T>
class ComponentSingleton : public eng::Component {
public:
    // The one component, or null after the quit notice.
    static T* Instance();
    static bool IsInited() { return static_cast<bool>(_instance); }
    static bool IsApplicationIsQuitting() { return applicationIsQuitting && s_quitRun == eng::Engine::RunId(); }
    void InitActive() {}

protected:
    // Runs when this component's scene object is being destroyed.
    virtual void OnDestroyed() {}
    // The quit handler.
    void OnApplicationQuit() override {
        _instance.Reset();
        applicationIsQuitting = true;
        s_quitRun = eng::Engine::RunId();
    }
    void OnDestroy() final {
        if (_instance.Get() == static_cast<const eng::Component*>(this)) _instance.Reset();
        OnDestroyed();
    }

private:
    static inline eng::Ref<T> _instance;
    // Recursive: a component's Awake may itself ask for the instance.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
    // The engine run in which the quit notice came; a new run starts afresh.
    static inline uint64_t s_quitRun = 0;
};

template <class T>
T* ComponentSingleton<T>::Instance() {
    if (IsApplicationIsQuitting()) {
        eng::Log::Warning("[Singleton] Instance '" + eng::TypeName<T>() +
                          "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    // The frame loop is one thread, so a live instance is read without the lock: every pooled
    // effect's take asks for its manager.
    if (T* alive = _instance.Get()) return alive;
    std::lock_guard guard(_lock);
    if (T* alive = _instance.Get()) return alive;

    eng::Engine& engine = eng::Engine::Get();
    std::vector<T*> found = engine.FindObjectsOfType<T>();
    if (!found.empty()) _instance = found.front();
    if (found.size() >= 2) {
        eng::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it.");
        return _instance.Get();
    }
    if (found.empty()) {
        eng::SceneObject* object = engine.CreateObject("(singleton) " + eng::TypeName<T>());
        engine.MarkSurviveSceneLoad(object);
        T* created = object->AddComponent<T>();
        // Awake may already have registered it through a nested Instance call.
        if (!_instance) _instance = created;
    } else {
        engine.MarkSurviveSceneLoad(found.front()->sceneObject());
        eng::Log::Info("[Singleton] Using instance already created: " + found.front()->name());
    }
    return _instance.Get();
}
