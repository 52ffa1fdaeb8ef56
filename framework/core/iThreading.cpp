/*
 * Polls a condition from a per-frame engine hook and records the outcome in a shared task. The
 * first test runs inside the call itself, and only an unmet condition installs a hook, which
 * removes itself once the condition holds or throws.
 */
#include "framework/core/iThreading.h"

#include "platform/Engine.h"

namespace {
// True when the wait is over (the condition held or threw).
bool Check(const std::function<bool()>& condition, bool& completed, std::exception_ptr& error) {
    try {
        if (condition()) completed = true;
    } catch (...) {
        // A throw ends the wait too, so a faulted task also reports completed.
        error = std::current_exception();
        completed = true;
    }
    return completed;
}
}  // namespace

std::shared_ptr<iThreading::Task> iThreading::WaitUntilAsync(std::function<bool()> condition, int interval) {
    auto task = std::make_shared<Task>();
    if (Check(condition, task->m_completed, task->m_exception)) return task;

    eng::Engine& engine = eng::Engine::Get();
    // The hook needs its own id to remove itself, but the id exists only once AddFrameHook
    // returns, so the lambda captures a shared cell that is filled afterwards.
    auto hookId = std::make_shared<int>(0);
    const double wait = interval > 0 ? interval / 1000.0 : 0.0;
    // Shared, since the engine runs a copy of the hook.
    auto due = std::make_shared<double>(engine.time().unscaledTime + wait);
    *hookId =
        engine.AddFrameHook(eng::FramePhase::Routines, [task, condition = std::move(condition), hookId, wait, due] {
            eng::Engine& e = eng::Engine::Get();
            if (e.time().unscaledTime < *due) return;
            if (Check(condition, task->m_completed, task->m_exception))
                e.RemoveFrameHook(*hookId);
            else
                *due = e.time().unscaledTime + wait;
        });
    return task;
}
