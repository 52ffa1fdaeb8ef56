/*
 * Drives the stage mode's flow by mapping each change request to a numbered state, and sends the
 * run's reports to the server. Reports are copied into a queue when issued, and only the front one
 * is out at a time, guarded by m_bSending. A report leaves the queue when it is answered, so a
 * failed one stays in front and is sent again before anything behind it. The answers come back
 * through callbacks that first check whether the machine still exists.
 */
#include "Script/Game/FSM/Game/FSMStageGameManager.h"

#include <algorithm>

#include "Script/Game/FSM/Game/FSMStageGameStates.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "framework/core/TimeManager.h"
#include "platform/Log.h"

namespace CommDefine = tamrelData::CommDefine;

namespace {
constexpr int Id(StageGameStateType t) { return static_cast<int>(t); }
}  // namespace

void FSMStageGameManager::Init(IGameFlowHost* host, StageGamePlayInfo* record) {
    // Set before the base Init, which creates the states, so that the typed record is in place by
    // then. Both pointers refer to the same object.
    m_StageGamePlayInfo = record;
    FSMGameManager::Init(host, record);
}

// The class added under an id must match the casts in the Play, BossDead, Result and boss battle
// methods below; those casts are unchecked, so swapping a class here means changing them too.
void FSMStageGameManager::CreateState() {
    GamePlayInfo* r = m_GamePlayInfo;
    using T = StageGameStateType;
    AddState<FSMStageGameReady>(Id(T::SGST_Ready), this, r);
    AddState<FSMStageGameAppear>(Id(T::SGST_Appear), this, r);
    AddState<FSMStageGameStartSkillSelect>(Id(T::SGST_StartSkillSelect), this, r);
    AddState<FSMStageGamePlay>(Id(T::SGST_Play), this, r);
    AddState<FSMStageGameZoneDone>(Id(T::SGST_ZoneDone), this, r);
    AddState<FSMStageGameSkillLevelUp>(Id(T::SGST_SkillLevelUp), this, r);
    AddState<FSMStageGameBonusZone>(Id(T::SGST_BonusZone), this, r);
    AddState<FSMStageGameZoneChange>(Id(T::SGST_ZoneChange), this, r);
    AddState<FSMStageGameBossSpawn>(Id(T::SGST_BossSpawn), this, r);
    AddState<FSMStageGameBossDead>(Id(T::SGST_BossDead), this, r);
    AddState<FSMStageGameOver>(Id(T::SGST_GameOver), this, r);
    AddState<FSMStageGameDisappear>(Id(T::SGST_Disappear), this, r);
    AddState<FSMStageGameResult>(Id(T::SGST_Result), this, r);
}

void FSMStageGameManager::OnChangeStateReady() { ChangeState(Id(StageGameStateType::SGST_Ready)); }
void FSMStageGameManager::OnChangeStateAppear() { ChangeState(Id(StageGameStateType::SGST_Appear)); }
void FSMStageGameManager::OnChangeStateStartSkillSelect() {
    ChangeState(Id(StageGameStateType::SGST_StartSkillSelect));
}
void FSMStageGameManager::OnChangeStateZoneDone() { ChangeState(Id(StageGameStateType::SGST_ZoneDone)); }
void FSMStageGameManager::OnChangeStateSkillLevelUp() { ChangeState(Id(StageGameStateType::SGST_SkillLevelUp)); }
void FSMStageGameManager::OnChangeStateBonusZone() { ChangeState(Id(StageGameStateType::SGST_BonusZone)); }
void FSMStageGameManager::OnChangeStateZoneChange() { ChangeState(Id(StageGameStateType::SGST_ZoneChange)); }
void FSMStageGameManager::OnChangeStateBossSpawn() { ChangeState(Id(StageGameStateType::SGST_BossSpawn)); }
void FSMStageGameManager::OnChangeStateGameOver() { ChangeState(Id(StageGameStateType::SGST_GameOver)); }
void FSMStageGameManager::OnChangeStateDisappear() { ChangeState(Id(StageGameStateType::SGST_Disappear)); }

void FSMStageGameManager::OnChangeStatePlay(bool continued) {
    // This change does not start the state, so the start is called here to pass on whether the run
    // continues after a revive.
    if (auto* play = static_cast<FSMStageGamePlay*>(ChangeState(Id(StageGameStateType::SGST_Play), false)))
        play->OnStart(continued);
}

void FSMStageGameManager::OnChangeStateBossDead() {
    // Once the boss timer has run out and GameOver is active, for example, a late boss death
    // cannot turn the loss into a clear.
    if (GetActiveStateType() != Id(StageGameStateType::SGST_Play)) return;
    if (auto* dead = static_cast<FSMStageGameBossDead*>(ChangeState(Id(StageGameStateType::SGST_BossDead), false)))
        dead->OnStartBossDead();
}

void FSMStageGameManager::OnChangeStateResult(GameResultType result) {
    if (auto* state = static_cast<FSMStageGameResult*>(ChangeState(Id(StageGameStateType::SGST_Result), false)))
        state->OnStart(result);
}

void FSMStageGameManager::OnBossBattleStart(float bossBattleTime) {
    // Looks the state up by id rather than taking the active one. A fresh Play start zeroes the
    // battle's time, so the battle must begin after that start to keep its timer.
    if (auto* play = static_cast<FSMStageGamePlay*>(GetState(Id(StageGameStateType::SGST_Play))))
        play->OnBossBattleStart(bossBattleTime);
}

void FSMStageGameManager::OnSendZoneClear(GameResultType result) {
    // The figures are read now, not when the report is sent: by then the flow may be in another
    // zone with other gold and experience.
    m_queueOutbox.emplace_back(MakeZoneClearReport(result));
    SendNext();
}

ZoneClearReport FSMStageGameManager::MakeZoneClearReport(GameResultType result) const {
    IGameFlowHost& host = Host();
    const StageGamePlayInfo& record = *m_StageGamePlayInfo;
    ZoneClearReport r;
    r.stageNum = record.GetStageNumber();
    r.zoneNum = record.GetZoneIndex();
    r.zoneType = host.IsBossZone() ? CommDefine::ZoneType::ZT_Boss : CommDefine::ZoneType::ZT_Normal;
    r.result = result;
    // Without a clock the duration keeps the report's default value.
    if (TimeManager* clock = TimeManager::Instance())
        r.zoneMilliseconds = (clock->GetCurUtcTime() - record.GetZonePlayTime()).TotalMilliseconds();
    r.inGameLevel = record.GetLevel();
    r.exp = record.GetExp();
    r.earnedExp = record.GetGetExpForAE();
    r.gold = static_cast<int32_t>(record.GetGoldCount());
    r.remainHp = static_cast<int32_t>(host.GetPlayerHp());
    r.ultimate = static_cast<int32_t>(host.GetPlayerUltimate());
    return r;
}

void FSMStageGameManager::OnSendResult(const StageResultReport& report) {
    m_queueOutbox.emplace_back(report);
    SendNext();
}

// Does nothing while a report is out or the queue is empty, so it can be called after each event
// that might let a report go.
void FSMStageGameManager::SendNext() {
    if (m_bSending || m_queueOutbox.empty()) return;
    IGameFlowHost& host = Host();
    // Set before the host is called, since the paths that handle a refusal or an answer clear it
    // again.
    m_bSending = true;
    if (const auto* zone = std::get_if<ZoneClearReport>(&m_queueOutbox.front())) {
        auto retry = [this] {
            // Cleared first, or the later SendNext would return at once. A report issued during
            // the pause also calls SendNext, which sends the lost one first; if that is still out
            // when the timer fires, the timer's call does nothing.
            m_bSending = false;
            // Once the run's result waits behind the lost report, the player is
            // told and sends both again with Retry; during play it goes again quietly.
            const bool resultWaits = std::any_of(m_queueOutbox.begin(), m_queueOutbox.end(), [](const Report& r) {
                return std::holds_alternative<StageResultReport>(r);
            });
            if (resultWaits) {
                OnResultFailed("");
                return;
            }
            // Not pausable, so the resend also goes ahead while the game is paused.
            After(
                kZoneClearRetrySeconds, [this] { SendNext(); }, false);
        };
        // The answer may come after the scene (and this machine) is gone: the
        // run's last zone report is often still out when the result's popup
        // sends the player to the lobby.
        const bool accepted = host.SendZoneClear(*zone, [this, retry, alive = Alive()](bool answered) {
            if (alive.expired()) return;
            if (answered)
                OnReportDone();
            else
                retry();
        });
        // A refusal is handled like a lost report, so the zone clear keeps its place in front.
        if (!accepted) {
            eng::Log::Warning("Zone clear not sent now; sending it again shortly");
            retry();
        }
        return;
    }
    // The variant holds one of two types, so what is not a zone clear is the result. The reference
    // stays valid when reports are added, as a deque does not move its elements on a push at the
    // end.
    const auto& result = std::get<StageResultReport>(m_queueOutbox.front());
    // Copied because OnReportDone removes the report from the queue before the popup needs its
    // type.
    const GameResultType type = result.result;
    const bool accepted = host.SendResult(
        result,
        [this, type, alive = Alive()](const JsonPtr& reply) {
            if (alive.expired()) return;
            Host().HideLoading();
            OnReportDone();
            Host().OnShowGameResult(reply, type);
        },
        [this, alive = Alive()](const std::string& error) {
            if (!alive.expired()) OnResultFailed(error);
        });
    if (accepted)
        host.ShowLoading();
    else
        OnResultFailed("The result could not be sent.");
}

// The flag must drop before SendNext. With a zone clear and the result queued, the zone clear's
// answer removes it and sends the result straight away.
void FSMStageGameManager::OnReportDone() {
    if (!m_queueOutbox.empty()) m_queueOutbox.pop_front();
    m_bSending = false;
    SendNext();
}

// Nothing is removed, so Retry sends the front report again. If that is a lost zone clear, the
// result follows once it is answered. No timer runs here; the next attempt waits for the player's
// choice.
void FSMStageGameManager::OnResultFailed(const std::string& error) {
    Host().HideLoading();
    m_bSending = false;
    eng::Log::Warning("Stage result not taken: " +
                      (error.empty() ? std::string("a report before it was lost") : error));
    Host().OpenResultRetry(
        error, [this] { SendNext(); }, [this] { Host().GoToLobby(); });
}
