/*
 * Forwards frame calls to the one active state and switches between states; the list owns them,
 * while the type table and the active pointer only refer to them.
 */
#include "framework/core/StateManager.h"

void StateManager::OnUpdate() {
    if (m_stateActive) m_stateActive->OnUpdate();
}

void StateManager::OnFixedUpdate() {
    if (m_stateActive) m_stateActive->OnFixedUpdate();
}

void StateManager::ChangeState(int type) { ChangeState(type, true); }

State* StateManager::ChangeState(int type, bool startImmediately) {
    // Changing to the type already active skips OnPostEnd but still runs OnReady, and OnStart if
    // asked.
    if (m_stateActive && m_stateActive->GetStateType() != type) m_stateActive->OnPostEnd();
    // An unknown type leaves no state active, though the old one has ended.
    m_stateActive = GetState(type);
    if (m_stateActive) {
        m_stateActive->OnReady();
        if (startImmediately) m_stateActive->OnStart();
    }
    return m_stateActive;
}

void StateManager::ActiveStatePostEnd(int type) {
    // The state stays the active one here and keeps receiving frame calls.
    if (m_stateActive && m_stateActive->GetStateType() != type) m_stateActive->OnPostEnd();
}

void StateManager::Index(State* state) {
    const int type = state->GetStateType();
    if (type < 0 || type >= kIndexedTypes) return;
    if (m_stateOfType.size() <= static_cast<size_t>(type)) m_stateOfType.resize(static_cast<size_t>(type) + 1);
    if (!m_stateOfType[static_cast<size_t>(type)]) m_stateOfType[static_cast<size_t>(type)] = state;
}

State* StateManager::GetState(int type) const {
    // A miss in this range is final; the list is searched only for types outside the table.
    if (type >= 0 && type < kIndexedTypes)
        return static_cast<size_t>(type) < m_stateOfType.size() ? m_stateOfType[static_cast<size_t>(type)] : nullptr;
    for (auto& s : m_listState)
        if (s->GetStateType() == type) return s.get();
    return nullptr;
}
