#pragma once
// Turns the named events of the engine's animation clips into code callbacks.
// A clip calls OnAnimationEvent with the event's text; the persistent
// callbacks of that name run in order, then the one-shot callbacks.

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Object.h"

// A callback that can be compared: two made from the same target and method
// are the same callback. A method of an engine object does nothing once the
// object is gone. A plain function compares equal only to one made with the
// same non-null key. The callable is shared by the copies: a firing copies
// its list, and a copy must not copy a callable too big for std::function's
// own room.
class AniCallback {
public:
    AniCallback() = default;
    AniCallback(std::nullptr_t) {}  // NOLINT
    template <class T>
    AniCallback(T* target, void (T::*method)()) : m_target(target) {
        static_assert(sizeof(method) <= sizeof(m_method), "method pointer too large");
        std::memcpy(m_method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<eng::Object, T>) {
            m_fn = std::make_shared<const std::function<void()>>([ref = eng::Ref<T>(target), method] {
                if (T* t = ref.Get()) (t->*method)();
            });
        } else {
            m_fn = std::make_shared<const std::function<void()>>([target, method] { (target->*method)(); });
        }
    }
    AniCallback(std::function<void()> fn, const void* key = nullptr)  // NOLINT
        : m_fn(fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr), m_target(key) {}

    explicit operator bool() const { return m_fn != nullptr; }
    void operator()() const {
        if (m_fn) (*m_fn)();
    }
    bool operator==(const AniCallback& o) const { return m_target && m_target == o.m_target && m_method == o.m_method; }

private:
    std::shared_ptr<const std::function<void()>> m_fn;
    const void* m_target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> m_method{};
};

class AnimationEvent : public eng::Component {
public:
    AnimationEvent();

    // Adds to the persistent or the one-shot list of the name; a callback
    // already in that list is not added twice.
    void AddEvent(const std::string& name, AniCallback callback);
    void AddEventOnce(const std::string& name, AniCallback callback);
    // Persistent list only: removes the callback's first occurrence.
    void DelEvent(const std::string& name, const AniCallback& callback);
    // Removes the name and all its persistent callbacks.
    void DelEvent(const std::string& name);
    // Empties the persistent callbacks (the one-shot ones stay).
    void Init() { m_dicEventTrigger.clear(); }

    // Called by the clips. The persistent callbacks of the name run in order,
    // then the one-shot ones, which are then dropped. Each list runs as it was
    // when the run began: callbacks added meanwhile wait for the next firing.
    void OnAnimationEvent(const std::string& name);

    size_t EventCount(const std::string& name) const;
    size_t EventOnceCount(const std::string& name) const;

private:
    using Dictionary = std::map<std::string, std::vector<AniCallback>>;
    static void Add(Dictionary& d, const std::string& name, AniCallback callback);

    Dictionary m_dicEventTrigger;
    Dictionary m_dicEventTriggerOnce;
    // The persistent list as the run began, kept per nesting depth (a callback
    // may fire another event), so a firing allocates no list.
    std::vector<std::unique_ptr<std::vector<AniCallback>>> m_running;
    size_t m_runDepth = 0;
};
