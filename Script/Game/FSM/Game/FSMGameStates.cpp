/*
 * Carries out the steps of a battle's flow that modes share: placing the craft, running a zone,
 * ending it, picking skills, moving to the next zone or its boss, and reviving or leaving. Each
 * state acts through the host and asks the owner for the next state, mostly from callbacks the
 * host runs when an animation or popup ends. The run record is filled in the ready state and then
 * updated as zones change and experience is gained. A state change runs inside the caller, so code
 * after it executes when this state is no longer active.
 */
#include "Script/Game/FSM/Game/FSMGameStates.h"

#include <cmath>

#include "Script/Game/Info/GamePlayInfo.h"

namespace CommDefine = tamrelData::CommDefine;

namespace {
constexpr float kAppearBelow = 3.0f;
}

void FSMGameReady::OnStart() {
    IGameFlowHost& host = Host();
    UnitPlayer* player = host.CreatePlayer();
    // The screen's centre is y = 0 here, so a half height of 10 puts the craft at y = -13, three
    // units under the lower edge.
    host.WarpPlayer({0, -(host.GetCameraHalfHeight() + kAppearBelow), 0});
    host.PrepareStage();
    m_GamePlayInfo->Init(player, host.GetModeData());
    m_GamePlayInfo->OnChangeZone(host.GetZoneIndex());
    // Restoring adds to the record and may set the ultimate, so it comes after the record's Init
    // and before the ultimate's UI refresh.
    SetStageSaveGameInfo();
    host.UIUpdateUltimate();
    host.UIChangeZone(host.GetZoneIndex(), host.GetMaxZoneIndex());
    host.UIActivePlayerInfo(false);
    host.ApplySpeed(FlowSpeedMoment::Ready);
}

void FSMGameAppear::OnStart() {
    Host().StartPlayerAppear([this] { OnAppearDone(); });
}

// A revive passes true, which keeps the boss battle flag and the zone's play time running from
// where they were.
void FSMGamePlay::OnStart(bool continued) {
    IGameFlowHost& host = Host();
    if (!continued) {
        m_bBossBattle = false;
        m_GamePlayInfo->StartZonePlayTime();
    }
    host.StartStageClock();
    host.OnPlayerZoneStart();
    host.UIUpdateHp();
    if (host.IsBossZone()) {
        host.PlayBGM("bgm_bossBattle");
    } else if (std::string bgm = host.GetStageBGM(); !bgm.empty()) {
        host.PlayBGM(bgm);
    }
    host.ApplySpeed(FlowSpeedMoment::PlayStart);
}

bool FSMGamePlay::OnUpdate() {
    if (!FSMGame::OnUpdate()) return false;
    Host().UpdateUnits();
    Host().UpdateStage();
    // The unit update can already have ended Play, and this check can too; the boss check still
    // runs afterwards in the same frame, so both test m_bActive before changing state.
    CheckZoneDone();
    CheckBossBattleDone();
    return true;
}

void FSMGamePlay::CheckZoneDone() {
    if (!m_bActive) return;
    // Both are needed: a zone whose runner has finished still waits for its last monster to go.
    if (Host().IsZonePlayDone() && Host().GetMonsterCount() == 0) Owner().OnChangeStateZoneDone();
}

void FSMGamePlay::OnBossBattleStart(float) { m_bBossBattle = true; }

void FSMGameZoneDone::OnStart() {
    IGameFlowHost& host = Host();
    host.DeleteAllBullets();
    host.StartGetAllGameItem([this] { OnZoneDone(); });
    host.OnPlayerStop();
    host.OnPlayerZoneDone();
    host.ApplySpeed(FlowSpeedMoment::ZoneEnd);
}

// Only the units run here; the stage and the zone-done check stand still, so the same zone does
// not end twice.
bool FSMGameZoneDone::OnUpdate() {
    if (!FSMGame::OnUpdate()) return false;
    Host().UpdateUnits();
    return true;
}

void FSMGameZoneDone::OnZoneDone() {
    if (IsGameDone()) {
        // The run's last zone leaves here, before the experience bonus and the skill choice.
        Owner().OnChangeStateDisappear();
        return;
    }
    IGameFlowHost& host = Host();
    if (host.IsBossZone()) host.UIHideBossGauge();
    // The skill value counts in hundred-thousandths and the fraction is dropped: a value of 20000
    // with 333 gained gives 0.2 * 333 = 66.6, so 66 is added.
    if (std::optional<int32_t> v = host.GetPlayerSkillValue1(CommDefine::SkillType::ST_ZoneAllKillSkillExpGain))
        m_GamePlayInfo->AddGetExp(static_cast<int32_t>(std::trunc(*v * 0.00001 * m_GamePlayInfo->GetGetExp())));
    NextChangeStage();
}

void FSMGameZoneDone::NextChangeStage() { Owner().OnChangeStateSkillLevelUp(); }

void FSMGameSkillLevelUp::OnStart() {
    m_iSeq = Owner().After(1.0f, [this] { OpenZoneClear(); });
}

bool FSMGameSkillLevelUp::OnUpdate() {
    if (!FSMGame::OnUpdate()) return false;
    Host().UpdateUnits();
    return true;
}

void FSMGameSkillLevelUp::OnPostEnd() {
    // Without the cancel, a wait cut short by another state change would still fire; dropping the
    // handle lets the machine reuse the delay.
    if (m_iSeq) m_iSeq->Cancel();
    m_iSeq.reset();
    FSMGame::OnPostEnd();
}

void FSMGameSkillLevelUp::OpenZoneClear() {
    if (!CheckActiveStateType()) return;
    // The machine's due list still holds the delay while its callback runs, so this does not
    // destroy the running function.
    m_iSeq.reset();
    m_bSkillLevelUp = false;
    Host().PlaySfx("sfx_zoneClear");
    Host().OpenZoneClear([this](const qlData::rtDataSkillPlayer* row) { OnPlayerSkillLevelUp(row); },
                         [this] { OnNextZone(); });
}

void FSMGameSkillLevelUp::OnPlayerSkillLevelUp(const qlData::rtDataSkillPlayer* row) {
    m_bSkillLevelUp = true;
    Host().OnPlayerSkillLevelUp(row);
    Host().UIUpdateHp();
}

void FSMGameZoneChange::OnStart() {
    if (Host().HasPlayerSkill(CommDefine::SkillType::ST_FirstAid))
        Host().StartLevelUpHeal([this] { StartNextZone(); });
    else
        StartNextZone();
}

void FSMGameZoneChange::StartNextZone() {
    IGameFlowHost& host = Host();
    // The host moves on first, because the index and the boss test below must read the new zone.
    host.StartNextZone();
    m_GamePlayInfo->OnChangeZone(host.GetZoneIndex());
    host.UIChangeZone(host.GetZoneIndex(), host.GetMaxZoneIndex());
    if (host.IsBossZone())
        Owner().OnChangeStateBossSpawn();
    else
        Owner().OnChangeStatePlay(false);
}

FSMGameBossSpawn::FSMGameBossSpawn(int type, FSMGameManager* owner, GamePlayInfo* record)
    : FSMGame(type, owner, record) {
    // The host is used during construction, so the machine must have stored it before creating its
    // states. The handlers are registered once and hold the host and the owner, not this state;
    // Play begins when the gauge's event arrives.
    IGameFlowHost& host = Host();
    host.UIAddBossAlertEvent("boss_spawn", [&host] { host.UIShowBossGauge(); });
    host.UIAddBossAlertEvent("boss_alert_done", [&host] { host.UIBossAlert(false); });
    host.UIAddGaugeEvent("boss_gauge_show", [owner] { owner->OnChangeStatePlay(false); });
}

void FSMGameBossSpawn::OnStart() {
    // The alert keeps its beat while the game is paused.
    m_iSeq = Owner().After(
        0.2f,
        [this] {
            m_iSeq.reset();
            Host().UIBossAlert(true);
            Host().PlaySfx("sfx_bossAlert");
        },
        false);
}

void FSMGameBossDead::OnStartBossDead() { Host().ClearMonstersAfterBoss(); }

bool FSMGameBossDead::OnUpdate() {
    if (!FSMGame::OnUpdate()) return false;
    Host().UpdateUnits();
    if (!Host().HasBossMonster()) Owner().OnChangeStateZoneDone();
    return true;
}

bool FSMGameGameOver::OpenContinue() {
    IGameFlowHost& host = Host();
    // The death test rules out a game over caused by the boss timer, where the craft is still
    // alive.
    if (!host.HasPlayerSkill(CommDefine::SkillType::ST_Rebirth) || !host.IsRebirthUsable() || !host.IsPlayerDead())
        return false;
    host.OpenContinue([this] { OnRebirth(); }, [this] { OnGameOver(); });
    return true;
}

void FSMGameGameOver::OnRebirth() {
    Host().OnPlayerRebirth();
    Host().UIUpdateHp();
    Owner().OnChangeStatePlay(true);
}

void FSMGameGameOver::OnGameOver() { Owner().OnChangeStateResult(CommDefine::GameResultType::GRT_Fail); }

void FSMGameDisappear::OnStart() {
    Host().StartPlayerDisappear([this] { OnDisappearDone(); });
    Host().ApplySpeed(FlowSpeedMoment::Disappear);
}
