#pragma once
// A state of a StateManager, identified by an integer type.

class StateManager;

class State {
public:
    State(int type, StateManager* owner) : m_owner(owner), m_nStateType(type) {}
    virtual ~State() = default;

    // About to start: marks the state active.
    virtual void OnReady() { m_bActive = true; }
    virtual void OnStart() {}
    // Per-frame hook; the base answers whether the state is active.
    virtual bool OnUpdate() { return m_bActive; }
    virtual bool OnFixedUpdate() { return m_bActive; }
    // Never called by the manager; a state or its owner may end it.
    virtual void End() { m_bActive = false; }
    // Left for another state.
    virtual void OnPostEnd() { m_bActive = false; }

    int GetStateType() const { return m_nStateType; }
    bool IsAcitve() const { return m_bActive; }

protected:
    StateManager* m_owner;
    const int m_nStateType;
    bool m_bActive = false;
};
