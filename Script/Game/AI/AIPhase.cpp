/*
 * Steps a phase through its acts. SetInfo fills the list through the create callback, so SetEvent
 * has to come first; OnStart activates the phase, and OnUpdate moves on whenever the current act
 * stops acting. m_nAIActIndex names the act to start next, not the running one.
 */
#include "Script/Game/AI/AIPhase.h"

#include "Script/Game/AI/AIAct.h"
#include "Script/Game/AI/AIBossScript.h"
#include "Script/Game/AI/AIUnitMonster.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "platform/Engine.h"

void AIPhase::SetEvent(CheckEvent evtCheck, ChangeEvent evtChange, CreateActEvent evtCreate,
                       ReleaseActEvent evtRelease) {
    EventCheckPhaseCondition = std::move(evtCheck);
    EventChangePhase = std::move(evtChange);
    EventCreateAIAct = std::move(evtCreate);
    EventReleaseAIAct = std::move(evtRelease);
}

void AIPhase::SetInfo(const AIPhaseInfo* info) {
    m_AIPhaseInfo = info;
    m_listAIAct.clear();
    m_curAIAct = nullptr;
    m_nAIActIndex = 0;
    if (!info || !EventCreateAIAct) return;
    // Null entries and acts the callback could not make are left out, so the list can be shorter
    // than the file's.
    for (const auto& act : info->m_listAIActInfo)
        if (AIAct* made = act ? EventCreateAIAct(act.get()) : nullptr) m_listAIAct.push_back(made);
}

void AIPhase::OnStart() {
    m_curAIAct = nullptr;
    m_bActive = true;
    OnActStart();
}

void AIPhase::StartFirstAct() {
    m_nAIActIndex = 0;
    if (m_listAIAct.empty()) return;
    m_curAIAct = m_listAIAct[0];
    m_curAIAct->OnAct();
    NextActIndex();
}

void AIPhase::OnUpdate() {
    if (!m_bActive) return;
    // A phase that runs its acts once ends at once without any: a spawn phase with none would
    // otherwise hold the monster (and refuse its hits) for ever. The none phase loops and stays.
    if (m_listAIAct.empty() && GetAIPhaseType() != PhaseConditionType::PCT_None) {
        OnEnd();
        return;
    }
    if (!m_listAIAct.empty()) {
        if (!m_curAIAct || !m_curAIAct->IsAct()) {
            if (m_curAIAct) m_curAIAct->OnActEnd();
            // With two acts run once, StartFirstAct leaves the index at 1 and the second start
            // makes it 2, so this ends the phase when the second act is done.
            if (m_nAIActIndex >= static_cast<int>(m_listAIAct.size())) {
                OnEnd();
                return;
            }
            // The check is made only between acts, never while one is acting; a true result starts
            // no new act in this frame.
            if (EventCheckPhaseCondition && EventCheckPhaseCondition()) return;
            m_curAIAct = m_listAIAct[static_cast<size_t>(m_nAIActIndex)];
            m_curAIAct->OnAct();
            NextActIndex();
        }
    }
    if (m_curAIAct) m_curAIAct->OnUpdate();
}

void AIPhase::OnCurActEnd() {
    if (m_curAIAct) m_curAIAct->OnActEnd();
}

void AIPhase::Release() {
    m_curAIAct = nullptr;
    m_nAIActIndex = 0;
    m_bActive = false;
    // The phase keeps its list: it uses the same acts when it starts again.
    if (EventReleaseAIAct)
        for (AIAct* act : m_listAIAct) EventReleaseAIAct(act);
}

void AIPhase::OnEnd() {
    // Release goes first so that the change callback already finds this phase inactive, with no
    // current act and its index at 0.
    Release();
    ChangeNextPhase();
}

bool AIPhase::IsAttackable() const { return m_curAIAct && m_curAIAct->IsAttack(); }

void AIPhaseNone::NextActIndex() {
    ++m_nAIActIndex;
    if (m_nAIActIndex >= static_cast<int>(m_listAIAct.size())) m_nAIActIndex = 0;
}

void AIPhaseSpawn::ChangeNextPhase() {
    if (EventChangePhase) EventChangePhase(PhaseConditionType::PCT_None);
    for (AIBossScript* script : m_UnitOwner->GetAIBossScripts()) script->OnPhaseSpawnDone();
}

void AIPhaseTimeAttack::SetInfo(const AIPhaseInfo* info) {
    AIPhase::SetInfo(info);
    // The base call must come first, since the draw reads its range from m_AIPhaseInfo.
    DrawRandomTime();
}

void AIPhaseTimeAttack::DrawRandomTime() {
    m_fRandomTime =
        m_AIPhaseInfo ? eng::Random().Range(m_AIPhaseInfo->m_fMinRandomTime, m_AIPhaseInfo->m_fMaxRandomTime) : 0;
}

void AIPhaseTimeAttack::OnUpdatePhaseCondition(float deltaTime) {
    // The wait runs down only while the phase is inactive; at 0 or below CheckPhaseCondition turns
    // true.
    if (!m_bActive) m_fRandomTime -= deltaTime;
}

void AIPhaseTimeAttack::ChangeNextPhase() {
    if (EventChangePhase) EventChangePhase(PhaseConditionType::PCT_None);
    DrawRandomTime();
}
