/*
 * Drives one monster through its phases. SetInfo turns the phase records into phase objects and
 * starts one, OnUpdate advances the current phase, and the phases call back through the functions
 * set in MakePhase to test conditions, switch phase and take or return acts. Unit and animation
 * events travel the other way, through GetCurAct to the running act. Phases and acts are both
 * recycled by kind, but phases change owner between m_listAIPhase and m_dicSparePhase, while acts
 * stay owned by m_listAllAct and only raw pointers move.
 */
#include "Script/Game/AI/AIControl.h"

#include "Script/Game/AI/AIPhase.h"
#include "Script/Game/FSM/Unit/FSMUnitManager.h"
#include "platform/Engine.h"

AIControl::AIControl(UnitMonster* owner, AIUnitMonster* host, FSMUnitManager* fsm)
    : m_UnitOwner(owner), m_Host(host), m_FSMUnitManagerOwner(fsm) {}

AIControl::~AIControl() = default;

void AIControl::SetInfo(std::shared_ptr<AIInfo> info, GameCameraControl* camera, Unit* player) {
    m_UnitPlayer = player;
    m_CameraCtl = camera;
    m_AIInfo = std::move(info);
    // Cleared before the phases are parked, since it points into the old list. The loop over the
    // records also relies on null to recognise the first spawn phase.
    m_curAIPhase = nullptr;
    // The phases of the last set-up are kept by kind and taken again: a
    // pooled monster spawned anew builds no phase objects.
    for (auto& phase : m_listAIPhase) {
        phase->Release();
        m_dicSparePhase[phase->GetAIPhaseType()].push_back(std::move(phase));
    }
    // The moves above left null pointers in the list, so it is emptied before anything walks it
    // again.
    m_listAIPhase.clear();
    if (!m_AIInfo) return;

    for (const auto& record : m_AIInfo->m_listAIPhaseInfo) {
        if (!record) continue;
        std::unique_ptr<AIPhase> phase = TakePhase(record->m_eConditionType, player);
        // The first spawn record in file order becomes the starting phase; later ones are built
        // and listed but not started here.
        if (!m_curAIPhase && record->m_eConditionType == PhaseConditionType::PCT_Spawn) {
            m_curAIPhase = phase.get();
            if (m_FSMUnitManagerOwner) m_FSMUnitManagerOwner->OnSpawn();
        }
        // The phase gets a raw record pointer, and m_AIInfo keeps that record alive during this
        // set-up.
        phase->SetInfo(record.get());
        m_listAIPhase.push_back(std::move(phase));
    }
    // Without a spawn record the first none phase starts. A file holding only time attack and dead
    // phases leaves no current phase, and OnUpdate then does nothing.
    if (!m_curAIPhase) {
        m_curAIPhase = GetPhase(PhaseConditionType::PCT_None);
        if (m_curAIPhase && m_FSMUnitManagerOwner) m_FSMUnitManagerOwner->OnPlay();
    }
    // Started last, when every phase has its record and is in the list, because a starting phase
    // may call back into code that searches the list.
    if (m_curAIPhase) m_curAIPhase->OnStart();
}

void AIControl::OnUpdate() {
    if (!m_curAIPhase) return;
    const PhaseConditionType type = m_curAIPhase->GetAIPhaseType();
    if (type != PhaseConditionType::PCT_Spawn && type != PhaseConditionType::PCT_Dead) {
        const float dt = eng::Time().deltaTime;
        // Every listed phase gets the frame time, the current one included. The test above keeps
        // these conditions from advancing during spawn and death.
        for (auto& phase : m_listAIPhase) phase->OnUpdatePhaseCondition(dt);
    }
    m_curAIPhase->OnUpdate();
}

AIPhase* AIControl::GetPhase(PhaseConditionType type) const {
    for (const auto& phase : m_listAIPhase)
        if (phase->GetAIPhaseType() == type) return phase.get();
    return nullptr;
}

bool AIControl::ChangePhase(AIPhase* phase) {
    if (!phase) return false;
    // Death is final: once a dead phase is current no switch succeeds, and only SetInfo replaces
    // it.
    if (m_curAIPhase && m_curAIPhase->GetAIPhaseType() == PhaseConditionType::PCT_Dead) return false;
    // Set before OnStart, so callbacks and GetCurAct already see the new phase while it starts.
    m_curAIPhase = phase;
    phase->OnStart();
    if (phase->GetAIPhaseType() != PhaseConditionType::PCT_Dead && m_FSMUnitManagerOwner)
        m_FSMUnitManagerOwner->OnPlay();
    return true;
}

// The first ready phase in file order wins, and phases of the current kind are skipped. With time
// attacks A and B both ready during a none phase, A is entered; while A runs, B is not even asked.
bool AIControl::CheckPhaseCondition() {
    const PhaseConditionType current = GetAIPhaseConditionType();
    for (auto& phase : m_listAIPhase)
        if (phase->GetAIPhaseType() != current && phase->CheckPhaseCondition()) return ChangePhase(phase.get());
    return false;
}

PhaseConditionType AIControl::PhaseKind(PhaseConditionType condition) {
    switch (condition) {
        case PhaseConditionType::PCT_Spawn:
        case PhaseConditionType::PCT_TimeAttack:
        case PhaseConditionType::PCT_Dead: return condition;
        default: return PhaseConditionType::PCT_None;
    }
}

std::unique_ptr<AIPhase> AIControl::TakePhase(PhaseConditionType condition, Unit* player) {
    // Reduced to the kind first, so the spare lookup and MakePhase use the same key that Reserve
    // fills.
    condition = PhaseKind(condition);
    std::vector<std::unique_ptr<AIPhase>>& spare = m_dicSparePhase[condition];
    if (!spare.empty()) {
        std::unique_ptr<AIPhase> phase = std::move(spare.back());
        spare.pop_back();
        // A spare still has the player it was made or last used with; a new phase gets its player
        // in the constructor.
        phase->SetPlayer(player);
        return phase;
    }
    return MakePhase(condition, player);
}

// Counts what the file needs, then makes only the shortfall. With three none phases needed, one
// spare and one in use, one more is made; a second call for the same file makes none.
void AIControl::Reserve(const AIInfo& info) {
    std::map<PhaseConditionType, size_t> phases;
    std::map<PhaseConditionType, size_t> mostActs;
    std::map<AIActType, size_t> acts;
    size_t phaseCount = 0, mostBullets = 0;
    for (const auto& record : info.m_listAIPhaseInfo) {
        if (!record) continue;
        const PhaseConditionType kind = PhaseKind(record->m_eConditionType);
        ++phases[kind];
        ++phaseCount;
        // Spares of one kind are interchangeable, so each needs room for the longest act list of
        // that kind: with lists of 2 and 5 acts, both phases get room for 5.
        mostActs[kind] = std::max(mostActs[kind], record->m_listAIActInfo.size());
        for (const auto& act : record->m_listAIActInfo)
            if (act) {
                ++acts[act->GetAIActType()];
                mostBullets = std::max(mostBullets, act->m_listBulletInfo.size());
            }
    }
    // Phases in use now go back to the spares at the next set-up: they count.
    std::map<PhaseConditionType, size_t> held;
    for (const auto& phase : m_listAIPhase) ++held[PhaseKind(phase->GetAIPhaseType())];
    m_listAIPhase.reserve(phaseCount);
    for (const auto& [kind, count] : phases) {
        std::vector<std::unique_ptr<AIPhase>>& spare = m_dicSparePhase[kind];
        spare.reserve(count + held[kind]);
        for (std::unique_ptr<AIPhase>& phase : spare) phase->ReserveActs(mostActs[kind]);
        while (spare.size() + held[kind] < count) {
            // The player may still be null here; TakePhase sets the real one when the phase is
            // used.
            spare.push_back(MakePhase(kind, m_UnitPlayer));
            spare.back()->ReserveActs(mostActs[kind]);
        }
    }
    // Acts handed out now come back to their stacks when their phases are released.
    std::map<AIActType, size_t> out;
    for (const auto& act : m_listAllAct)
        if (!act->m_bPooled) ++out[act->GetAIActType()];
    // Acts are counted over the whole file because all phases draw on the same stacks. With four
    // wait acts needed, one parked and two handed out, one is made.
    for (const auto& [type, count] : acts) {
        std::vector<AIAct*>& stack = m_dicInactiveAct[type];
        stack.reserve(count + out[type]);
        while (stack.size() + out[type] < count) {
            m_listAllAct.push_back(MakeAct(type));
            // The raw pointer survives growth of m_listAllAct, which moves the owning pointers and
            // not the acts.
            AIAct* act = m_listAllAct.back().get();
            act->m_bPooled = true;
            stack.push_back(act);
        }
    }
    for (const auto& act : m_listAllAct) act->ReserveBullets(mostBullets);
}

// The callbacks capture this, so the control must stay at its address while its phases exist.
std::unique_ptr<AIPhase> AIControl::MakePhase(PhaseConditionType condition, Unit* player) {
    std::unique_ptr<AIPhase> phase;
    switch (condition) {
        case PhaseConditionType::PCT_Spawn: phase = std::make_unique<AIPhaseSpawn>(m_UnitOwner, player); break;
        case PhaseConditionType::PCT_TimeAttack:
            phase = std::make_unique<AIPhaseTimeAttack>(m_UnitOwner, player);
            break;
        case PhaseConditionType::PCT_Dead: phase = std::make_unique<AIPhaseDead>(m_UnitOwner, player); break;
        default: phase = std::make_unique<AIPhaseNone>(m_UnitOwner, player); break;
    }
    // A phase serves only this control (spares stay with it), so its events are set once.
    phase->SetEvent(
        [this] { return CheckPhaseCondition(); }, [this](PhaseConditionType type) { return ChangePhase(type); },
        [this](const AIActInfo* act) { return CreateAIAct(act); }, [this](AIAct* act) { ReleaseAIAct(act); });
    return phase;
}

// The class made must report the type asked for: CreateAIAct searches by the record's type, while
// ReleaseAIAct files by the act's own.
std::unique_ptr<AIAct> AIControl::MakeAct(AIActType type) {
    switch (type) {
        case AIActType::AIAT_Wait: return std::make_unique<AIActWait>(m_UnitOwner, m_Host, EventAttack);
        case AIActType::AIAT_Spawn: return std::make_unique<AIActSpawn>(m_UnitOwner, m_Host, EventAttack);
        case AIActType::AIAT_Repeat: return std::make_unique<AIActRepeat>(m_UnitOwner, m_Host, EventAttack);
        case AIActType::AIAT_Summon: return std::make_unique<AIActSummon>(m_UnitOwner, m_Host, EventAttack);
        case AIActType::AIAT_Dead: return std::make_unique<AIActDead>(m_UnitOwner, m_Host, EventAttack);
        default: return std::make_unique<AIActNormal>(m_UnitOwner, m_Host, EventAttack);
    }
}

AIAct* AIControl::CreateAIAct(const AIActInfo* info) {
    if (!info) return nullptr;
    AIAct* act = nullptr;
    std::vector<AIAct*>& stack = m_dicInactiveAct[info->GetAIActType()];
    if (!stack.empty()) {
        act = stack.back();
        stack.pop_back();
        act->m_bPooled = false;
    } else {
        m_listAllAct.push_back(MakeAct(info->GetAIActType()));
        act = m_listAllAct.back().get();
    }
    // Runs for new and reused acts alike, binding the record and the camera and player of the
    // latest SetInfo.
    act->Init(info, m_CameraCtl, m_UnitPlayer);
    return act;
}

void AIControl::ReleaseAIAct(AIAct* act) {
    // The flag keeps one act from being stacked twice, which would hand the same object to two
    // users.
    if (!act || act->m_bPooled) return;
    act->m_bPooled = true;
    m_dicInactiveAct[act->GetAIActType()].push_back(act);
}

size_t AIControl::GetPooledActCount() const {
    size_t count = 0;
    for (const auto& [type, stack] : m_dicInactiveAct) count += stack.size();
    return count;
}

AIAct* AIControl::GetCurAct() const { return m_curAIPhase ? m_curAIPhase->GetCurAIAct() : nullptr; }

void AIControl::OnAttackStart(const TransformLinkItem* firePoints) {
    if (AIAct* act = GetCurAct()) act->OnAttackStart(firePoints);
}
void AIControl::OnAttackEnd() {
    if (AIAct* act = GetCurAct()) act->OnAttackEnd();
}
void AIControl::OnAttackEvent(const TransformLinkItem* firePoints) {
    if (AIAct* act = GetCurAct()) act->OnAttackEvent(firePoints);
}
void AIControl::OnSubAttackEvent(const TransformLinkItem* firePoints) {
    if (AIAct* act = GetCurAct()) act->OnSubAttackEvent(firePoints);
}
void AIControl::OnUnitMoveDone() {
    if (AIAct* act = GetCurAct()) act->OnUnitMoveDone();
}
// Goes to the phase and not the act, since the phase holds the act list.
void AIControl::OnActEnd() {
    if (m_curAIPhase) m_curAIPhase->OnCurActEnd();
}

bool AIControl::OnUnitDead() {
    // A dead phase without acts has no death animation to wait for: the monster goes at once.
    const AIPhase* dead = GetPhase(PhaseConditionType::PCT_Dead);
    if (dead && dead->GetAIActList().empty()) return false;
    // Also false when the file has no dead phase or one is already running.
    return ChangePhase(PhaseConditionType::PCT_Dead);
}

PhaseConditionType AIControl::GetAIPhaseConditionType() const {
    return m_curAIPhase ? m_curAIPhase->GetAIPhaseType() : PhaseConditionType::PCT_None;
}
// Without an act this is false, whereas the two checks below answer true when there is no phase.
bool AIControl::IsAttackable() const {
    AIAct* act = GetCurAct();
    return act && act->IsAttack();
}
// Without a phase (a file without any) the monster keeps the plain rules: its body hurts, it can be hit.
bool AIControl::IsBodyAttackable() const { return !m_curAIPhase || m_curAIPhase->IsBodyAttackable(); }
bool AIControl::IsHitable() const { return !m_curAIPhase || m_curAIPhase->IsHitable(); }
