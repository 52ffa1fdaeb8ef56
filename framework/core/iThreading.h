#pragma once
// An asynchronous wait that polls a condition.

#include <exception>
#include <functional>
#include <memory>

class iThreading {
public:
    // The state of one wait: done when the condition held, faulted when it threw.
    class Task {
    public:
        bool IsCompleted() const { return m_completed; }
        bool IsFaulted() const { return static_cast<bool>(m_exception); }
        std::exception_ptr Exception() const { return m_exception; }

    private:
        friend class iThreading;
        bool m_completed = false;
        std::exception_ptr m_exception;
    };

    // Tests the condition at once, then again after every `interval`
    // milliseconds of real time, on the main thread between frames.
    static std::shared_ptr<Task> WaitUntilAsync(std::function<bool()> condition, int interval = 100);
};
