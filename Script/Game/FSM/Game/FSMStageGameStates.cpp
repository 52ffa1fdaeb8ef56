/*
 * Adds the stage mode's own rules to the shared flow states: restoring a saved run, the opening
 * skill choice, the boss timer, bonus zones and the reports at the end of a zone or run. A normal
 * zone goes from Play through the zone's end and the skill choice, then by way of a possible bonus
 * zone to the next zone. The last zone goes through the disappear state to the result instead.
 * Reports are built from the record and the host at the moment they are issued, so the order of
 * those calls against state changes and record updates matters.
 */
#include "Script/Game/FSM/Game/FSMStageGameStates.h"

#include <cmath>
#include <string>

#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Info/GDStageInfo.h"
#include "platform/Log.h"

namespace CommDefine = tamrelData::CommDefine;

namespace {
// The states here are created by FSMStageGameManager with itself as owner, which is what makes
// this cast valid.
FSMStageGameManager& Stage(FSMGameManager& owner) { return static_cast<FSMStageGameManager&>(owner); }
}  // namespace

void FSMStageGameReady::OnStart() {
    FSMGameReady::OnStart();
    // The next state's start runs inside this call, so the craft, the record and the restored run
    // must be complete before it.
    Owner().OnChangeStateAppear();
}

// Expects a freshly initialised record, because experience and gold are added to what it holds.
void RestoreSavedRun(IGameFlowHost& host, GamePlayInfo& record, const GDStageSaveInfo& save, bool hpAtAnyZone) {
    if (!save.m_bExist) return;
    record.AddGetExp(save.m_nExp);
    record.SetExpApply();
    record.AddGoldCount(save.m_nGold);
    // Levels are gained one at a time through the record. From level 1 to a saved 4 that takes
    // three calls; if the table ends at 3, the third call changes nothing and the loop stops
    // instead of running forever.
    while (record.GetLevel() < save.m_nLevel) {
        const int32_t before = record.GetLevel();
        record.OnSkillLevelUp();
        if (record.GetLevel() == before) {
            eng::Log::Warning("Saved run level " + std::to_string(save.m_nLevel) +
                              " is above the level table; the run goes on at level " + std::to_string(before));
            break;
        }
    }
    // A run saved in zone 1 keeps the craft's starting HP unless the caller asks for the saved one
    // in any zone.
    if (hpAtAnyZone || save.m_nZoneNum != 1) host.SetPlayerHp(save.m_nHp);
    host.SetPlayerUltimate(static_cast<float>(save.m_nUltimate));
    for (int32_t index : save.m_listSkillPlayerIndex) host.AddPlayerSkill(index);
    host.UIUpdateGoldCount();
}

void FSMStageGameReady::SetStageSaveGameInfo() {
    if (const GDStageSaveGameInfo* save = Host().GetStageSave()) RestoreSavedRun(Host(), *m_GamePlayInfo, *save, false);
}

void FSMStageGameStartSkillSelect::OnStart() {
    IGameFlowHost& host = Host();
    const GDStageSaveGameInfo* save = host.GetStageSave();
    // A run saved in zone 1 is offered the opening choice again, while one saved in zone 3 goes
    // straight to Play.
    const bool resumedPastFirst = save && save->m_bExist && save->m_nZoneNum != 1;
    if (!host.HasPlayerSkill(CommDefine::SkillType::ST_StartSkillOpen) || resumedPastFirst) {
        Owner().OnChangeStatePlay(false);
        return;
    }
    host.OpenStartSkillSelect([&host](const qlData::rtDataSkillPlayer* row) { host.OnPlayerSkillLevelUp(row); },
                              [this] {
                                  Host().OnPlayerOpenSkillEffect();
                                  Owner().OnChangeStatePlay(false);
                              });
}

void FSMStageGamePlay::OnStart(bool continued) {
    // After a revive the timer goes on: a 60 second battle left with 12 seconds resumes at 12.
    if (!continued) m_fBossBattleTime = m_fBossBattleRemainTime = 0;
    FSMGamePlay::OnStart(continued);
}

// Runs after the zone-done check in the same frame, so a zone cleared in the frame the time runs
// out counts as cleared: Play is then inactive and no game over follows.
void FSMStageGamePlay::CheckBossBattleDone() {
    if (!m_bBossBattle) return;
    m_fBossBattleRemainTime -= Host().GetDeltaTime();
    if (m_fBossBattleRemainTime <= 0) {
        m_fBossBattleTime = 0;
        // Once: a frame in which the craft already died has left Play.
        if (m_bActive) Owner().OnChangeStateGameOver();
    }
    Host().UISetBossBattleTime(m_fBossBattleRemainTime, m_fBossBattleTime);
}

void FSMStageGamePlay::OnBossBattleStart(float bossBattleTime) {
    FSMGamePlay::OnBossBattleStart(bossBattleTime);
    m_fBossBattleTime = m_fBossBattleRemainTime = bossBattleTime;
}

bool FSMStageGameSkillLevelUp::CheckActiveStateType() const {
    return Owner().GetActiveStateType() == static_cast<int>(StageGameStateType::SGST_SkillLevelUp);
}

void FSMStageGameSkillLevelUp::OnNextZone() {
    IGameFlowHost& host = Host();
    if (m_bSkillLevelUp) host.OnPlayerOpenSkillEffect();
    // Issued before either change below, because the report reads the current zone and the zone
    // change moves both host and record to the next one.
    Stage(Owner()).OnSendZoneClear(CommDefine::GameResultType::GRT_Clear);
    if (host.HasBonusZoneAfter(host.GetZoneIndex()))
        Stage(Owner()).OnChangeStateBonusZone();
    else
        Owner().OnChangeStateZoneChange();
}

void FSMStageGameBonusZone::OnStart() {
    // The handle covers only this first second; once the wait has fired, the landing and the popup
    // continue through the host's own callbacks.
    m_iSeq = Owner().After(1.0f, [this] {
        m_iSeq.reset();
        Host().StartLandingAirShip([this] {
            Host().OpenBonusZone(
                [this](const qlData::rtDataBonusZone* row, int32_t count) { OnBonusItemClaim(row, count); });
        });
    });
}

void FSMStageGameBonusZone::OnPostEnd() {
    if (m_iSeq) m_iSeq->Cancel();
    m_iSeq.reset();
    FSMGame::OnPostEnd();
}

// The count is a number of items, an amount of HP or an amount of gold, depending on the row's
// group.
void FSMStageGameBonusZone::OnBonusItemClaim(const qlData::rtDataBonusZone* row, int32_t count) {
    IGameFlowHost& host = Host();
    auto* record = static_cast<StageGamePlayInfo*>(m_GamePlayInfo);
    using G = CommDefine::BonusZoneGroupType;
    switch (row ? row->m_eGroupType : G{}) {
        case G::BZGT_Item:
            // An item link that leads to no data records nothing, though the effect still plays.
            if (const qlData::rtDataItem* item = row->linkItem.GetData()) record->AddBonusItem(item->Index, count);
            host.OnPlayerEffect("Skill_Chip");
            break;
        case G::BZGT_HP:
            host.OnPlayerHeal(count);
            host.OnPlayerEffect("Skill_Heal");
            break;
        case G::BZGT_Gold:
            record->AddBonusGoldCount(count);
            host.UIUpdateGoldCount();
            host.OnPlayerEffect("Skill_Coin");
            break;
        default: break;
    }
    // Reached from each case, so the flow moves on to the next zone even when no reward was given.
    host.StartFightAirShip([this] { Owner().OnChangeStateZoneChange(); });
}

void FSMStageGameOver::OnStart() {
    if (!OpenContinue()) {
        // The Result state's start runs inside this call and issues the result, so the failed zone
        // clear below queues behind it. With the continue popup open, the zone clear is issued
        // while the player is still choosing.
        OnGameOver();
        Host().ApplySpeed(FlowSpeedMoment::ZoneEnd);
    }
    Stage(Owner()).OnSendZoneClear(CommDefine::GameResultType::GRT_Fail);
}

void FSMStageGameDisappear::OnStart() {
    FSMGameDisappear::OnStart();
    // The experience is applied before the report reads it. This state issues the last zone's
    // clear, as that zone skips the skill choice where the others are reported.
    m_GamePlayInfo->SetExpApply();
    Stage(Owner()).OnSendZoneClear(CommDefine::GameResultType::GRT_Clear);
}

void FSMStageGameDisappear::OnDisappearDone() { Owner().OnChangeStateResult(CommDefine::GameResultType::GRT_Clear); }

void FSMStageGameResult::OnStart(CommDefine::GameResultType result) {
    IGameFlowHost& host = Host();
    auto* record = static_cast<StageGamePlayInfo*>(m_GamePlayInfo);
    m_eGameResultType = result;
    int64_t gold = record->GetGoldCount();
    if (std::optional<int32_t> v = host.GetPlayerSkillValue1(CommDefine::SkillType::ST_StageGoldGain))
        gold += static_cast<int64_t>(std::trunc(*v * 0.00001 * static_cast<double>(gold)));
    if (host.HasPlayerSkill(CommDefine::SkillType::ST_SpeedHack))
        host.ForceEndPlayerSkill(CommDefine::SkillType::ST_SpeedHack);
    using MT = CommDefine::MonsterType;
    StageResultReport r;
    r.stageNum = record->GetStageNumber();
    r.zoneNum = record->GetZoneIndex();
    r.result = result;
    r.gold = static_cast<int32_t>(gold);
    r.accountExp = static_cast<int32_t>(record->GetAddUserExp());
    r.inGameLevel = record->GetLevel();
    // The two reports differ here: this exp is the gained amount and totalExp is GetExp, while a
    // zone clear's exp is GetExp.
    r.exp = record->GetGetExp();
    r.totalExp = record->GetExp();
    r.remainHp = static_cast<int32_t>(host.GetPlayerHp());
    r.chipRewardRate = host.GetAddStageChipRewardRate();
    r.normalKills = record->GetMonsterKillCount(MT::MT_Normal);
    r.eliteKills = record->GetMonsterKillCount(MT::MT_Elite);
    r.bossKills = record->GetMonsterKillCount(MT::MT_Boss);
    // True when the run has a stage save; a revive does not set it.
    r.continued = host.HasStageSave();
    for (const auto& [index, count] : record->GetBonusItem()) r.bonusItems.emplace_back(index, count);
    Stage(Owner()).OnSendResult(r);
}
