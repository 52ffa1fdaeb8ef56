#pragma once
// A list of listeners, as widgets and players keep them (click, value
// changed, clip ended).

#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of listeners. Invoke runs over a copy, so a listener may add or
// remove listeners (removals take effect from the next invoke).
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) {
        int id = m_nextId++;
        m_listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }
    void Invoke(Args... args) const {
        auto copy = m_listeners;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 1;
};

}  // namespace eng
