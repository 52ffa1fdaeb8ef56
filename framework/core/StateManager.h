#pragma once
// A state machine: states by integer type, one active; changing state runs
// OnPostEnd on the old state, then OnReady and OnStart on the new one.

#include <memory>
#include <vector>

#include "framework/core/State.h"

class StateManager {
public:
    virtual ~StateManager() = default;

    virtual void Init() { CreateState(); }
    virtual void CreateState() = 0;
    virtual void OnUpdate();
    virtual void OnFixedUpdate();
    virtual void ChangeState(int type);
    // Starts the new state only when startImmediately; returns it (null when no state has the type).
    virtual State* ChangeState(int type, bool startImmediately);

    void ActiveStatePostEnd(int type);
    // The first state added with the type, or null.
    State* GetState(int type) const;
    int GetActiveStateType() const { return m_stateActive ? m_stateActive->GetStateType() : -1; }
    State* GetActiveState() const { return m_stateActive; }

protected:
    template <class S, class... Args>
    S* AddState(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S* raw = s.get();
        m_listState.push_back(std::move(s));
        Index(raw);
        return raw;
    }

    std::vector<std::unique_ptr<State>> m_listState;
    State* m_stateActive = nullptr;

private:
    // The first state of each type at its type's slot: a look-up reads one
    // slot instead of every state object (a pooled unit's states are cold
    // when it is spawned again). Types outside the table are searched for.
    void Index(State* state);
    static constexpr int kIndexedTypes = 64;
    std::vector<State*> m_stateOfType;
};
