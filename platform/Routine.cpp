#include "platform/Routine.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    const Component* owner = state ? state->owner.Get() : nullptr;
    std::string where = owner ? TypeName(typeid(*owner)) : std::string("routine");
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in routine of " + where + ": " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in routine of " + where);
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

bool RoutineHandle::IsRunning() const {
    auto s = m_state.lock();
    return s && !s->done;
}

// --- awaitables ---

namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.scheduler->SetWait(s, {RoutineWait::Kind::NextFrame});
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.scheduler->SetWait(s, {RoutineWait::Kind::EndOfFrame});
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    RoutineWait w{RoutineWait::Kind::ScaledUntil};
    w.until = Engine::Get().time().time + seconds;
    s.scheduler->SetWait(s, std::move(w));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    RoutineWait w{RoutineWait::Kind::RealUntil};
    w.until = Engine::Get().time().unscaledTime + seconds;
    s.scheduler->SetWait(s, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    RoutineWait w{RoutineWait::Kind::Predicate};
    w.predicate = predicate;
    s.scheduler->SetWait(s, std::move(w));
}

bool ChildRoutineAwaiter::await_suspend(Routine::Handle h) {
    auto& parent = StateOf(h);
    started = parent.scheduler->StartChild(parent, std::move(child));
    // A child that ended in its synchronous run lets the parent go on at once.
    return started && !started->done;
}

void RoutineHandleAwaiter::await_suspend(Routine::Handle h) const {
    auto& parent = StateOf(h);
    auto target = this->target.Lock();
    parent.scheduler->SetWait(parent, {RoutineWait::Kind::Child});
    if (target) target->waiter = parent.self;
}

// --- scheduler ---

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    s->scheduler = this;
    s->self = s;
    h.promise().state = s.get();
    if (owner) owner->m_routineCount++;
    m_routines.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
    Routine::Handle h = child.Release();
    if (!h) return nullptr;
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = parent.owner;
    s->scheduler = this;
    s->self = s;
    s->waiter = parent.self;
    h.promise().state = s.get();
    if (Component* owner = s->owner.Get()) owner->m_routineCount++;
    m_routines.push_back(s);
    SetWait(parent, {RoutineWait::Kind::Child});
    Resume(s);
    return s;
}

void RoutineScheduler::SetWait(RoutineState& s, RoutineWait wait) {
    wait.frame = m_engine.time().frameCount;
    wait.beforeEndOfFrame = !m_inEndOfFrame;
    s.wait = std::move(wait);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || s->running || !s->handle) return;
    s->wait = {};
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done())
        Finish(s);
    else if (s->stopped)
        Kill(s);
}

void RoutineScheduler::MarkDone(RoutineState& s) {
    s.done = true;
    if (Component* owner = s.owner.Get()) owner->m_routineCount--;
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    MarkDone(*s);
    if (s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
    auto parent = s->waiter.lock();
    if (parent && !parent->done && !parent->stopped && parent->wait.kind == RoutineWait::Kind::Child)
        Resume(parent);  // in the same frame the child ended
}

void RoutineScheduler::Kill(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    s->stopped = true;
    if (s->running) return;  // freed once it next suspends
    MarkDone(*s);
    if (s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
    // A parent waiting on a stopped routine goes on next frame.
    auto parent = s->waiter.lock();
    if (parent && !parent->done && !parent->stopped && parent->wait.kind == RoutineWait::Kind::Child)
        SetWait(*parent, {RoutineWait::Kind::NextFrame});
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.Lock()) Kill(s);
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner || owner->m_routineCount == 0) return;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        auto s = m_routines[i];
        if (!s->done && s->owner.Get() == owner) Kill(s);
    }
}

void RoutineScheduler::StopEverything() {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        auto s = m_routines[i];
        s->waiter.reset();
        Kill(s);
    }
    Sweep();
}

void RoutineScheduler::RunNextFramePhase() {
    m_inEndOfFrame = false;
    const FrameTime& t = m_engine.time();
    for (size_t i = 0, n = m_routines.size(); i < n; ++i) {
        auto s = m_routines[i];
        if (s->done || s->running) continue;
        if (!s->owner) {
            Kill(s);
            continue;
        }
        const RoutineWait& w = s->wait;
        if (t.frameCount <= w.frame) continue;  // every wait lasts at least into the next frame
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame: ready = true; break;
            case RoutineWait::Kind::ScaledUntil: ready = t.time >= w.until; break;
            case RoutineWait::Kind::RealUntil: ready = t.unscaledTime >= w.until; break;
            case RoutineWait::Kind::Predicate: try { ready = w.predicate();
                } catch (const std::exception& e) {
                    Log::Error(std::string("Exception in routine wait predicate: ") + e.what());
                    Kill(s);
                }
                break;
            default: break;
        }
        if (ready && !s->done) Resume(s);
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    m_inEndOfFrame = true;
    const int64_t frame = m_engine.time().frameCount;
    for (size_t i = 0, n = m_routines.size(); i < n; ++i) {
        auto s = m_routines[i];
        if (s->done || s->running || s->wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        if (!s->owner) {
            Kill(s);
            continue;
        }
        if (frame > s->wait.frame || s->wait.beforeEndOfFrame) Resume(s);
    }
    m_inEndOfFrame = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) { return s->done && !s->running; });
}

size_t RoutineScheduler::ActiveCount() const {
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                             [](const std::shared_ptr<RoutineState>& s) { return !s->done; }));
}

}  // namespace eng
