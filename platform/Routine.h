#pragma once
// Routines: C++20 coroutines run by the frame loop on behalf of a component.
//
//   eng::Routine coBlink() {
//       co_await eng::WaitSeconds(1.0f);   // scaled game time
//       co_await eng::NextFrame{};
//       co_await coOther();                // runs the child; resumes in the frame it ends
//   }
//   StartRoutine(coBlink());
//
// A routine runs synchronously up to its first wait. Write routines as member
// functions or free functions taking their arguments by value; a lambda's
// captures do not live in the coroutine frame.
//
// Awaited temporaries may own things (`co_await eng::WaitUntil([req] {...})`)
// because the project builds with clang; GCC 12 destroys such temporaries
// twice. A child routine is awaited as `co_await coChild()` or, holding it
// first, `co_await std::move(child)`.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"

namespace eng {

struct RoutineState;
class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from per-size free lists: popups and flows start routines
        // all through a battle, and a frame freed is reused by the next of its size.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }
    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

// Identifies a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return !m_state.expired(); }
    std::shared_ptr<RoutineState> Lock() const { return m_state.lock(); }

private:
    std::weak_ptr<RoutineState> m_state;
};

struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, ScaledUntil, RealUntil, Predicate, Child };
    RoutineWait() = default;
    RoutineWait(Kind k) : kind(k) {}  // NOLINT: waits are written as their kind
    Kind kind = Kind::None;
    int64_t frame = 0;
    bool beforeEndOfFrame = false;
    double until = 0;
    std::function<bool()> predicate;
};

struct RoutineState {
    // What every resume reads comes first, so it shares the fewest cache lines.
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    uint64_t order = 0;  // start order: routines ready together resume in it
    // Bumped at every new wait and every resume: an entry of the scheduler's
    // wait lists with an older number is stale and skipped.
    uint32_t waitNumber = 0;
    bool running = false;
    bool done = false;
    bool stopped = false;
    Ref<Component> owner;
    RoutineWait wait;
    std::weak_ptr<RoutineState> self;
    std::weak_ptr<RoutineState> waiter;  // a parent awaiting this routine
};

// Awaitables. Each sets the routine's wait; the scheduler resumes it.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of scaled game time: never elapses while the time scale is zero.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of unscaled real time.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Continues at once when the predicate already holds, else checked every frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> p) : WaitUntil([p = std::move(p)] { return !p(); }) {}
};

// Awaiting a routine starts it as a child on the same component.
struct ChildRoutineAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline ChildRoutineAwaiter operator co_await(Routine&& r) { return ChildRoutineAwaiter{std::move(r), nullptr}; }

// Awaiting a handle waits for an already started routine to end.
struct RoutineHandleAwaiter {
    RoutineHandle target;
    bool await_ready() const { return !target.IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline RoutineHandleAwaiter operator co_await(const RoutineHandle& r) { return RoutineHandleAwaiter{r}; }

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : m_engine(engine) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    void StopEverything();
    // Resumes every routine whose wait is over in this phase.
    void RunNextFramePhase();
    void RunEndOfFramePhase();
    size_t ActiveCount() const;

    // Used by the awaitables.
    void SetWait(RoutineState& s, RoutineWait&& wait);
    // SetWait for the commonest wait, the next frame, without building one.
    void SetNextFrameWait(RoutineState& s);
    std::shared_ptr<RoutineState> StartChild(RoutineState& parent, Routine child);
    bool InEndOfFramePhase() const { return m_inEndOfFrame; }

private:
    // One routine's place in a wait list: valid while the routine is not
    // done and its waitNumber is still the one recorded.
    struct WaitEntry {
        WaitEntry() = default;
        WaitEntry(RoutineState* s, uint64_t o, double u, uint32_t n) : state(s), order(o), until(u), waitNumber(n) {}
        RoutineState* state = nullptr;
        uint64_t order = 0;  // the routine's start order, kept here to sort without reaching the state
        double until = 0;    // timed waits only
        uint32_t waitNumber = 0;
        bool Valid() const { return !state->done && state->waitNumber == waitNumber; }
    };
    static bool LaterDue(const WaitEntry& a, const WaitEntry& b) {
        return a.until != b.until ? a.until > b.until : a.order > b.order;
    }

    void Resume(RoutineState& s);
    void MarkDone(RoutineState& s);
    void Finish(RoutineState& s);
    void Kill(RoutineState& s);
    std::shared_ptr<RoutineState> Register(Component* owner, Routine::Handle h);
    // Adds to m_frameWaits, noting when it stops being in start order. The
    // entry is built in place from its fields: copying one just built on the
    // stack would reload it before its stores have landed.
    void AddFrameWait(RoutineState& s, uint32_t waitNumber);
    void AddFrameWait(const WaitEntry& e);
    // Moves the due entries of a timer heap into m_ready.
    void TakeDueTimers(std::vector<WaitEntry>& heap, double now, int64_t frame);
    // Resumes the routine of a ready entry at its turn (a predicate is
    // checked first; one that does not hold waits on).
    void GoOn(const WaitEntry& e);
    void ResumeReady();
    // Frees the states of ended routines once no list refers to them.
    void Sweep();

    Engine& m_engine;
    // Owns every routine not yet swept, in start order.
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    // What each routine waits on, so a frame touches only the routines that
    // may go on: next-frame and predicate waits are checked every frame,
    // end-of-frame waits at its end, timed waits only once due (min-heaps
    // by time). Entries point into m_routines' states; Sweep drops the
    // entries of ended routines before their states are freed.
    std::vector<WaitEntry> m_frameWaits;
    std::vector<WaitEntry> m_endWaits;
    std::vector<WaitEntry> m_scaledTimers;
    std::vector<WaitEntry> m_realTimers;
    std::vector<WaitEntry> m_ready;    // scratch of one phase
    std::vector<WaitEntry> m_walking;  // scratch of one phase
    // Whether m_frameWaits is in start order: then a frame with no timer
    // due resumes its routines straight from it, with no sort.
    bool m_frameWaitsInOrder = true;
    uint64_t m_nextOrder = 0;
    size_t m_ended = 0;  // ended routines not yet swept
    bool m_inEndOfFrame = false;
};

}  // namespace eng
