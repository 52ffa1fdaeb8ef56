#include "Script/Game/FSM/Game/FSMGameManager.h"

FSMGame::FSMGame(int type, FSMGameManager* owner, GamePlayInfo* record)
    : State(type, owner), m_GamePlayInfo(record), m_FSMGameManagerOwner(owner) {}

void FSMGame::SetEvent(PauseEvent pause, std::function<void()> goToLobby) {
    EventPause = std::move(pause);
    EventGoToLobby = std::move(goToLobby);
}

bool FSMGame::OnUpdate() { return m_bActive && !m_FSMGameManagerOwner->IsPause(); }

IGameFlowHost& FSMGame::Host() const { return m_FSMGameManagerOwner->Host(); }

void FSMGameManager::Init(IGameFlowHost* host, GamePlayInfo* record) {
    m_Host = host;
    m_GamePlayInfo = record;
    StateManager::Init();
    // More waits than a flow runs at once (a state's wait, a popup's, a zone's).
    constexpr size_t kDelaysAhead = 16;
    for (auto* list : {&m_listDelay, &m_listDue, &m_listSpare}) list->reserve(kDelaysAhead);
    while (m_listSpare.size() < kDelaysAhead / 2) m_listSpare.push_back(std::make_shared<FlowDelay>());
}

void FSMGameManager::SetEvent(PauseEvent pause, std::function<void()> goToLobby) {
    EventPause = std::move(pause);
    EventGoToLobby = std::move(goToLobby);
    for (auto& s : m_listState) static_cast<FSMGame*>(s.get())->SetEvent(EventPause, EventGoToLobby);
}

void FSMGameManager::OnPause(bool pause) {
    m_bPause = pause;
    for (auto& s : m_listState) static_cast<FSMGame*>(s.get())->OnPause(pause);
}

void FSMGameManager::OnUpdate() {
    StateManager::OnUpdate();
    if (m_listDelay.empty()) return;
    const float dt = m_Host->GetDeltaTime();
    // A delay's callback may add delays: walk a copy taken now.
    m_listDue.clear();
    for (auto& d : m_listDelay) {
        if (d->m_bCancelled || (d->m_bPausable && m_bPause)) continue;
        d->m_fRemain -= dt;
        if (d->m_fRemain <= 0) m_listDue.push_back(d);
    }
    std::erase_if(m_listDelay, [this](const std::shared_ptr<FlowDelay>& d) {
        const bool spent = d->m_bCancelled || d->m_fRemain <= 0;
        // Cancelled and held by no one else: nothing can see it again.
        if (spent && d->m_bCancelled && d.use_count() == 1 && m_listSpare.size() < m_listSpare.capacity()) {
            d->m_fnDone = nullptr;
            m_listSpare.push_back(d);
        }
        return spent;
    });
    for (auto& d : m_listDue)
        if (!d->m_bCancelled) {
            d->m_bCancelled = true;
            d->m_fnDone();
        }
    // Fired ones go back once their callbacks ran (the due list held them meanwhile).
    for (auto& d : m_listDue)
        if (d.use_count() == 1 && m_listSpare.size() < m_listSpare.capacity()) {
            d->m_fnDone = nullptr;
            m_listSpare.push_back(std::move(d));
        }
    m_listDue.clear();
}

void FSMGameManager::ChangeState(int type) {
    // The type is recorded on the craft before the start, so a change made
    // inside that start records its own type last.
    State* state = StateManager::ChangeState(type, false);
    m_Host->OnChangeGameState(type);
    if (state) state->OnStart();
}

std::shared_ptr<FlowDelay> FSMGameManager::After(float seconds, std::function<void()> done, bool pausable) {
    std::shared_ptr<FlowDelay> d;
    if (m_listSpare.empty()) {
        d = std::make_shared<FlowDelay>();
    } else {
        d = std::move(m_listSpare.back());
        m_listSpare.pop_back();
        d->m_bCancelled = false;
    }
    d->m_fRemain = seconds;
    d->m_bPausable = pausable;
    d->m_fnDone = std::move(done);
    m_listDelay.push_back(d);
    return d;
}
