/*
 * Registers one handler under the name OnAnimationEvent and keeps two maps from event name to
 * callback list, one persistent and one one-shot. Both add methods go through Add, which keeps the
 * lists free of equal callbacks. A firing runs from a copy or a moved-out list, so callbacks may
 * add, delete or fire events while it walks, and may even destroy the component.
 */
#include "framework/ui/AnimationEvent.h"

#include <algorithm>

#include "platform/Animation.h"

AnimationEvent::AnimationEvent() {
    // The local static runs the lambda on the first construction only, however many components are
    // made.
    static const bool registered = [] {
        eng::AnimationMethods::Register<AnimationEvent>("OnAnimationEvent", &AnimationEvent::OnAnimationEvent);
        return true;
    }();
    (void)registered;
}

void AnimationEvent::Add(Dictionary& d, const std::string& name, AniCallback callback) {
    auto& list = d[name];
    // Equality needs a non-null target or key, so a plain function without a key never matches,
    // not even itself, and is appended on each call.
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(std::move(callback));
}

void AnimationEvent::AddEvent(const std::string& name, AniCallback callback) {
    Add(m_dicEventTrigger, name, std::move(callback));
    // The outermost firing's copy has room for the longest list, so a
    // component's first firing allocates no list either. Not while a firing
    // walks that copy: growing it then would move the callbacks under the walk.
    if (m_running.empty()) m_running.push_back(std::make_unique<std::vector<AniCallback>>());
    if (m_runDepth == 0) m_running.front()->reserve(m_dicEventTrigger[name].size());
}

void AnimationEvent::AddEventOnce(const std::string& name, AniCallback callback) {
    Add(m_dicEventTriggerOnce, name, std::move(callback));
}

void AnimationEvent::DelEvent(const std::string& name, const AniCallback& callback) {
    auto it = m_dicEventTrigger.find(name);
    if (it == m_dicEventTrigger.end()) return;
    auto at = std::find(it->second.begin(), it->second.end(), callback);
    if (at != it->second.end()) it->second.erase(at);
}

void AnimationEvent::DelEvent(const std::string& name) { m_dicEventTrigger.erase(name); }

void AnimationEvent::OnAnimationEvent(const std::string& name) {
    // A callback may destroy this component. After each call self is tested, and on null the
    // method returns without touching another member.
    eng::Ref<AnimationEvent> self(this);
    if (auto it = m_dicEventTrigger.find(name); it != m_dicEventTrigger.end()) {
        // Each nesting depth has its own list behind a unique_ptr, so growing m_running for a
        // nested firing leaves the outer run reference valid.
        if (m_running.size() <= m_runDepth) m_running.push_back(std::make_unique<std::vector<AniCallback>>());
        std::vector<AniCallback>& run = *m_running[m_runDepth];
        run.assign(it->second.begin(), it->second.end());
        ++m_runDepth;
        for (const AniCallback& cb : run) {
            cb();
            if (!self) return;
        }
        --m_runDepth;
        run.clear();
    }
    auto it = m_dicEventTriggerOnce.find(name);
    if (it == m_dicEventTriggerOnce.end()) return;
    // The list is moved out and its entry erased before the first call, so a nested firing of the
    // same name cannot run these callbacks again.
    const std::vector<AniCallback> run = std::move(it->second);
    m_dicEventTriggerOnce.erase(it);
    for (const AniCallback& cb : run) {
        cb();
        if (!self) return;
    }
}

size_t AnimationEvent::EventCount(const std::string& name) const {
    auto it = m_dicEventTrigger.find(name);
    return it == m_dicEventTrigger.end() ? 0 : it->second.size();
}

size_t AnimationEvent::EventOnceCount(const std::string& name) const {
    auto it = m_dicEventTriggerOnce.find(name);
    return it == m_dicEventTriggerOnce.end() ? 0 : it->second.size();
}
