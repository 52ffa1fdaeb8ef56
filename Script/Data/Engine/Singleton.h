#pragma once
// A process-wide single object of a plain class, made with its default
// constructor on first use (thread-safe) and never replaced.

namespace tamrelData {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

}  // namespace tamrelData
