/*
 * Runs coroutines as routines that start at once and are resumed in two phases, the next-frame
 * phase and the end-of-frame phase. An awaitable records a wait through the scheduler, which files
 * an entry in a frame list, an end-of-frame list or one of two timer heaps; a phase collects the
 * entries that are due and resumes their routines in start order. Entries point at states owned by
 * m_routines, so ended states are removed only by Sweep, after their entries. Coroutine frames and
 * states draw their memory from per-thread free lists.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

namespace {

// Frames up to kLargest bytes, in steps of kStep; larger ones use the heap directly.
constexpr std::size_t kStep = 64, kLargest = 4096;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the address checker sees every frame freed
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Rounds up to whole steps: 1 to 64 bytes give class 1, 65 gives 2, and 4096 gives 64, the last
// index of the lists.
std::size_t SizeClass(std::size_t size) { return (size + kStep - 1) / kStep; }

// The blocks of one size: those free, and how many were ever made.
struct FreeList {
    std::vector<void*> blocks;
    std::size_t made = 0;
};

FreeList& FreeFrames(std::size_t sizeClass) {
    thread_local std::array<FreeList, kLargest / kStep + 1> lists;
    return lists[sizeClass];
}

void* TakeBlock(std::size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size);
    FreeList& list = FreeFrames(SizeClass(size));
    std::vector<void*>& free = list.blocks;
    if (free.empty()) {
        // Room in the list for every block made, so that handing one back
        // never grows it (a routine ending allocates nothing).
        if (free.capacity() < ++list.made) free.reserve(std::max<std::size_t>(2 * free.capacity(), 8));
        // The block gets the full size of its class, not the size asked for, so any later request
        // of the class can reuse it: 65 and 128 bytes both take 128.
        return ::operator new(SizeClass(size) * kStep);
    }
    void* block = free.back();
    free.pop_back();
    return block;
}

// The size must be the one the block was taken with, since it alone decides between heap and list,
// and which list. The block joins the list of the thread that gives it back.
void GiveBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size > kLargest) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& free = FreeFrames(SizeClass(size)).blocks;
    try {
        free.push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

// A routine's shared state (with its count block) from the same free lists as
// the frames: starting a routine allocates nothing once one of its size ended.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    explicit BlockAllocator(const BlockAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { GiveBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const {
        // The allocators hold no state, so memory taken through one may be given back through
        // another, also after a rebind to a different type.
        return true;
    }
};

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return TakeBlock(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { GiveBlock(frame, size); }

void Routine::promise_type::unhandled_exception() {
    const Component* owner = state ? state->owner.Get() : nullptr;
    std::string where = owner ? TypeName(typeid(*owner)) : std::string("routine");
    try {
        // Rethrows the current exception only to learn its type. Nothing leaves this function, so
        // the coroutine goes on to its final suspend point and ends like one that returned, and a
        // waiting parent goes on.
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

// True also while the routine is waiting, not just while its body executes. Once the state has
// been freed the lock fails and the answer is false.
bool RoutineHandle::IsRunning() const {
    auto s = m_state.lock();
    return s && !s->done;
}

// --- awaitables ---

namespace {
// Valid only after Register has set the promise's state, which happens before the first resume.
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.scheduler->SetNextFrameWait(s);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.scheduler->SetWait(s, {RoutineWait::Kind::EndOfFrame});
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    RoutineWait w{RoutineWait::Kind::ScaledUntil};
    // The deadline is absolute: 0.5 seconds awaited at time 10 are due in the first next-frame
    // phase whose time is 10.5 or more. A zero or negative wait is due at once but still lasts
    // into the next frame.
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
    // Copied, as the awaitable is const here. The scheduler first calls it in a later frame and
    // drops its copy when the routine resumes.
    w.predicate = predicate;
    s.scheduler->SetWait(s, std::move(w));
}

bool ChildRoutineAwaiter::await_suspend(Routine::Handle h) {
    auto& parent = StateOf(h);
    // StartChild runs the child up to its first suspension. An empty child gives null, and the
    // parent then goes on without suspending.
    started = parent.scheduler->StartChild(parent, std::move(child));
    // A child that ended in its synchronous run lets the parent go on at once.
    return started && !started->done;
}

void RoutineHandleAwaiter::await_suspend(Routine::Handle h) const {
    auto& parent = StateOf(h);
    auto target = this->target.Lock();
    // Finish and Kill wake a waiter only while its wait kind is Child, so the parent needs this
    // wait as well as the link set below.
    parent.scheduler->SetWait(parent, {RoutineWait::Kind::Child});
    if (target) target->waiter = parent.self;
}

// --- scheduler ---

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

std::shared_ptr<RoutineState> RoutineScheduler::Register(Component* owner, Routine::Handle h) {
    auto s = std::allocate_shared<RoutineState>(BlockAllocator<RoutineState>());
    s->handle = h;
    s->owner = owner;
    s->scheduler = this;
    s->self = s;
    // Start order, which decides who goes first among routines due in the same phase.
    s->order = m_nextOrder++;
    h.promise().state = s.get();
    // Counts the owner's routines that have not ended. MarkDone takes it down again, and StopAll
    // relies on it to return early.
    if (owner) owner->m_routineCount++;
    m_routines.push_back(s);
    return s;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto s = Register(owner, h);
    // The body runs here up to its first suspension, so the handle returned may already belong to
    // an ended routine.
    Resume(*s);
    return RoutineHandle(s);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
    Routine::Handle h = child.Release();
    if (!h) return nullptr;
    // The child shares the parent's owner, so StopAll for that owner reaches both.
    auto s = Register(parent.owner.Get(), h);
    s->waiter = parent.self;
    SetWait(parent, {RoutineWait::Kind::Child});
    // If the child ends in this call, Finish tries to resume the parent, but the parent is still
    // marked running and Resume returns. The parent goes on through the awaiter's result instead.
    Resume(*s);
    return s;
}

void RoutineScheduler::SetWait(RoutineState& s, RoutineWait&& wait) {
    const int64_t frame = m_engine.time().frameCount;
    // Field by field: only a predicate wait carries a function to move.
    s.wait.kind = wait.kind;
    s.wait.until = wait.until;
    if (wait.kind == RoutineWait::Kind::Predicate) s.wait.predicate = std::move(wait.predicate);
    s.wait.frame = frame;
    // Lets the end-of-frame phase tell a wait set earlier in the frame, which it may end in that
    // same frame, from one set during the phase itself, which must last until the next frame's.
    s.wait.beforeEndOfFrame = !m_inEndOfFrame;
    // Each wait gets a fresh number that its entry carries, so an entry left over from an earlier
    // wait can be told from the current one.
    const uint32_t number = ++s.waitNumber;
    switch (s.wait.kind) {
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::Predicate: AddFrameWait(s, number); break;
        case RoutineWait::Kind::EndOfFrame: m_endWaits.emplace_back(&s, s.order, s.wait.until, number); break;
        case RoutineWait::Kind::ScaledUntil:
            m_scaledTimers.emplace_back(&s, s.order, s.wait.until, number);
            std::push_heap(m_scaledTimers.begin(), m_scaledTimers.end(), LaterDue);
            break;
        case RoutineWait::Kind::RealUntil:
            m_realTimers.emplace_back(&s, s.order, s.wait.until, number);
            std::push_heap(m_realTimers.begin(), m_realTimers.end(), LaterDue);
            break;
        default: break;  // a child wait is ended by the child
    }
}

// Does what SetWait does for a next-frame wait, without building a RoutineWait or choosing a list.
void RoutineScheduler::SetNextFrameWait(RoutineState& s) {
    s.wait.kind = RoutineWait::Kind::NextFrame;
    s.wait.until = 0;
    s.wait.frame = m_engine.time().frameCount;
    s.wait.beforeEndOfFrame = !m_inEndOfFrame;
    AddFrameWait(s, ++s.waitNumber);
}

void RoutineScheduler::AddFrameWait(RoutineState& s, uint32_t waitNumber) {
    // Orders 3, 7, 5 clear the flag at the 5, and the next phase then sorts instead of walking the
    // list as it stands. The flag stays cleared until that phase takes the list.
    if (!m_frameWaits.empty() && m_frameWaits.back().order > s.order) m_frameWaitsInOrder = false;
    m_frameWaits.emplace_back(&s, s.order, s.wait.until, waitNumber);
}

void RoutineScheduler::AddFrameWait(const WaitEntry& e) {
    if (!m_frameWaits.empty() && m_frameWaits.back().order > e.order) m_frameWaitsInOrder = false;
    m_frameWaits.push_back(e);
}

void RoutineScheduler::Resume(RoutineState& s) {
    // The running check stops a routine from being entered again from within its own body, for
    // example by a child that ends during its synchronous start.
    if (s.done || s.stopped || s.running || !s.handle) return;
    if (s.wait.kind == RoutineWait::Kind::Predicate) s.wait.predicate = nullptr;
    s.wait.kind = RoutineWait::Kind::None;
    // Outdates any entry still filed for the wait that ends here.
    ++s.waitNumber;
    s.running = true;
    s.handle.resume();
    s.running = false;
    // A routine stopped from within its own body is freed only now that it has suspended. If it
    // reached its end instead, it finishes normally.
    if (s.handle.done())
        Finish(s);
    else if (s.stopped)
        Kill(s);
}

void RoutineScheduler::MarkDone(RoutineState& s) {
    s.done = true;
    ++m_ended;
    if (Component* owner = s.owner.Get()) owner->m_routineCount--;
}

void RoutineScheduler::Finish(RoutineState& s) {
    // Marked done before the frame is destroyed, so a destructor in the frame that stops this
    // routine finds nothing left to do.
    MarkDone(s);
    if (s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
    }
    auto parent = s.waiter.lock();
    if (parent && !parent->done && !parent->stopped && parent->wait.kind == RoutineWait::Kind::Child)
        Resume(*parent);  // in the same frame the child ended
}

// Ends only this routine: a child it awaits stays registered and later finds its waiter done. The
// state itself remains in m_routines until Sweep.
void RoutineScheduler::Kill(RoutineState& s) {
    if (s.done) return;
    s.stopped = true;
    if (s.running) return;  // freed once it next suspends
    MarkDone(s);
    if (s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
    }
    // A parent waiting on a stopped routine goes on next frame.
    auto parent = s.waiter.lock();
    if (parent && !parent->done && !parent->stopped && parent->wait.kind == RoutineWait::Kind::Child)
        SetWait(*parent, {RoutineWait::Kind::NextFrame});
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.Lock()) Kill(*s);
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner || owner->m_routineCount == 0) return;
    // Walks by index because destroying a frame runs destructors, and a routine started by one
    // would grow m_routines and invalidate iterators.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        RoutineState& s = *m_routines[i];
        if (!s.done && s.owner.Get() == owner) Kill(s);
    }
}

void RoutineScheduler::StopEverything() {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        RoutineState& s = *m_routines[i];
        // Without a waiter, Kill does not file a new wait for a parent that is about to be stopped
        // too.
        s.waiter.reset();
        Kill(s);
    }
    Sweep();
}

void RoutineScheduler::TakeDueTimers(std::vector<WaitEntry>& heap, double now, int64_t frame) {
    // The end of m_walking serves as scratch space for entries that are due but were set this
    // frame. Pushed straight back, they would be at the front of the heap again and the loop would
    // not end.
    size_t kept = m_walking.size();
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterDue);
        WaitEntry e = heap.back();
        heap.pop_back();
        if (!e.Valid()) continue;
        // Every wait lasts at least into the next frame, however short.
        if (frame <= e.state->wait.frame)
            m_walking.push_back(e);
        else
            m_ready.push_back(e);
    }
    for (size_t i = kept; i < m_walking.size(); ++i) {
        heap.push_back(m_walking[i]);
        std::push_heap(heap.begin(), heap.end(), LaterDue);
    }
    m_walking.resize(kept);
}

void RoutineScheduler::GoOn(const WaitEntry& e) {
    if (!e.Valid()) return;  // stopped or resumed by one before it
    RoutineState& s = *e.state;
    if (s.running) return;
    // A routine whose owner reads null is not resumed but freed at its turn.
    if (!s.owner) {
        Kill(s);
        return;
    }
    if (s.wait.kind == RoutineWait::Kind::Predicate) {
        bool ready = false;
        try {
            ready = s.wait.predicate();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in routine wait predicate: ") + ex.what());
            Kill(s);
            return;
        }
        if (!ready) {
            // The same entry is filed again with its number unchanged, as the wait goes on. The
            // check is needed because the predicate may have stopped its own routine.
            if (e.Valid()) AddFrameWait(e);
            return;
        }
        if (!e.Valid()) return;
    }
    Resume(s);
}

void RoutineScheduler::ResumeReady() {
    // Routines that may go on together go on in the order they were started.
    auto byOrder = [](const WaitEntry& a, const WaitEntry& b) { return a.order < b.order; };
    // A timer of order 9 and a frame wait of order 4 resume as 4, then 9, whichever list they came
    // from.
    if (!std::is_sorted(m_ready.begin(), m_ready.end(), byOrder)) std::sort(m_ready.begin(), m_ready.end(), byOrder);
    for (size_t i = 0; i < m_ready.size(); ++i) GoOn(m_ready[i]);
    m_ready.clear();
}

void RoutineScheduler::RunNextFramePhase() {
    m_inEndOfFrame = false;
    const FrameTime& t = m_engine.time();
    const int64_t frame = t.frameCount;
    // Waits set by the routines resumed below go into the list swapped in, so the walk neither
    // sees them nor is disturbed by them.
    m_walking.swap(m_frameWaits);
    const bool inOrder = m_frameWaitsInOrder;
    m_frameWaitsInOrder = true;
    auto due = [](const std::vector<WaitEntry>& heap, double now) {
        return !heap.empty() && heap.front().until <= now;
    };
    // Any due timer rules this path out, since its routine may have to go on between two of the
    // frame waits.
    if (inOrder && !due(m_scaledTimers, t.time) && !due(m_realTimers, t.unscaledTime)) {
        // The usual frame: the waits are already in start order and no timer
        // is due, so each routine goes on at its turn as the list is walked.
        // The states and coroutine frames of the routines a few places ahead
        // are fetched early: a thousand routines fill more than the first
        // cache level, and each resume would otherwise wait on its own.
        const size_t count = m_walking.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + 8 < count) {
                const auto* ahead = reinterpret_cast<const char*>(m_walking[i + 8].state);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
            if (i + 4 < count) __builtin_prefetch(m_walking[i + 4].state->handle.address());
            const WaitEntry& e = m_walking[i];
            if (!e.Valid()) continue;
            if (frame <= e.state->wait.frame)
                AddFrameWait(e);  // set this frame: next frame at the earliest
            else
                GoOn(e);
        }
        m_walking.clear();
        // Must follow the walk, whose entries point into the states freed here.
        Sweep();
        return;
    }
    for (const WaitEntry& e : m_walking) {
        if (!e.Valid()) continue;
        if (frame <= e.state->wait.frame)
            AddFrameWait(e);  // set this frame: next frame at the earliest
        else
            m_ready.push_back(e);
    }
    m_walking.clear();
    TakeDueTimers(m_scaledTimers, t.time, frame);
    TakeDueTimers(m_realTimers, t.unscaledTime, frame);
    ResumeReady();
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    m_inEndOfFrame = true;
    const int64_t frame = m_engine.time().frameCount;
    m_walking.swap(m_endWaits);
    for (const WaitEntry& e : m_walking) {
        if (!e.Valid()) continue;
        // A wait set in frame 12 before this phase ends in frame 12; one set during the phase is
        // filed again and ends in frame 13.
        if (frame > e.state->wait.frame || e.state->wait.beforeEndOfFrame)
            m_ready.push_back(e);
        else
            m_endWaits.push_back(e);
    }
    m_walking.clear();
    ResumeReady();
    m_inEndOfFrame = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (m_ended == 0) return;
    auto ended = [](const WaitEntry& e) { return e.state->done; };
    // Entries go before the states, because the test reads the state each entry points at. Erasing
    // keeps the remaining frame waits in their order, so m_frameWaitsInOrder still holds.
    std::erase_if(m_frameWaits, ended);
    std::erase_if(m_endWaits, ended);
    for (auto* heap : {&m_scaledTimers, &m_realTimers}) {
        std::erase_if(*heap, ended);
        // Erasing from the middle breaks the heap order, which the timer code needs to find the
        // earliest deadline at the front.
        std::make_heap(heap->begin(), heap->end(), LaterDue);
    }
    std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) { return s->done && !s->running; });
    // Counted anew rather than set to zero, so an ended state that was kept makes the next Sweep
    // look again.
    m_ended = static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                [](const std::shared_ptr<RoutineState>& s) { return s->done; }));
}

// Tests each state, as ended ones may stay in m_routines until the next Sweep.
size_t RoutineScheduler::ActiveCount() const {
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                             [](const std::shared_ptr<RoutineState>& s) { return !s->done; }));
}

}  // namespace eng
