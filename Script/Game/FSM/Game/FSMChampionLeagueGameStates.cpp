/*
 * Holds what the league's states do on entry, per frame and on leaving. The opening runs from
 * Ready through Appear, MissionCondition and StartSkillSelect to BossSpawn, each step started by
 * the callback or call that ends the one before. Later, ZoneDone leads through ZoneChange back to
 * Play, while GameOver leads through Disappear to Result, which builds the report and gives it to
 * the machine to send.
 */
#include "Script/Game/FSM/Game/FSMChampionLeagueGameStates.h"

#include <algorithm>

#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"

namespace CommDefine = tamrelData::CommDefine;

namespace {
// Unchecked cast: it holds because FSMChampionLeagueGameManager::CreateState passes itself as the
// owner of these states.
FSMChampionLeagueGameManager& League(FSMGameManager& owner) {
    return static_cast<FSMChampionLeagueGameManager&>(owner);
}
}  // namespace

void FSMChampionLeagueGameReady::OnStart() {
    FSMGameReady::OnStart();
    Host().UIUpdateHp();
    ILeagueFlowHost& league = League(Owner()).LeagueHost();
    // Either row may be null and is then skipped. Both are added before the change to Appear.
    if (const qlData::rtDataSkill* bonus = league.GetLeagueBonusSkill()) league.AddSkillRow(bonus);
    if (const qlData::rtDataSkill* penalty = league.GetLeaguePenaltySkill()) league.AddSkillRow(penalty);
    Owner().OnChangeStateAppear();
}

void FSMChampionLeagueGameAppear::OnAppearDone() { League(Owner()).OnChangeStateMissionCondition(); }

void FSMChampionLeagueGameMissionCondition::OnStart() {
    Host().OnPlayerZoneDone();
    League(Owner()).LeagueHost().OpenLeagueCondition([this] { Owner().OnChangeStateStartSkillSelect(); });
}

bool FSMChampionLeagueGameMissionCondition::OnUpdate() {
    if (!FSMGame::OnUpdate()) return false;
    // Keeps the units updated while the condition popup is open, since this state has no Play
    // update behind it.
    Host().UpdateUnits();
    return true;
}

void FSMChampionLeagueGameStartSkillSelect::OnStart() {
    ILeagueFlowHost& league = League(Owner()).LeagueHost();
    int32_t count = league.GetLeagueStartSkillCount();
    // Holding this skill grants one more pick: a count of 3 becomes 4.
    if (Host().HasPlayerSkill(CommDefine::SkillType::ST_ChampionLeagueFirstAddSkill)) ++count;
    league.OpenLeagueStartSkill(
        count,
        [this](const ILeagueFlowHost::SkillRows& chosen) {
            // The picks are only collected here and applied in OnTakeOffDone, so this has to run
            // before the take-off ends.
            m_listStartPlayerSkill.insert(m_listStartPlayerSkill.end(), chosen.begin(), chosen.end());
        },
        [this] { Host().StartFightAirShip([this] { OnTakeOffDone(); }); });
}

void FSMChampionLeagueGameStartSkillSelect::OnTakeOffDone() {
    IGameFlowHost& host = Host();
    ILeagueFlowHost& league = League(Owner()).LeagueHost();
    for (const qlData::rtDataSkillPlayer* row : m_listStartPlayerSkill) {
        host.OnPlayerSkillLevelUp(row);
        const qlData::rtDataBuff* buff = row ? row->linkBuff.GetFirst() : nullptr;
        // Only the row's first linked buff decides whether the HP gauge is refreshed; a null row
        // or a row without a buff leaves it alone.
        if (buff && buff->m_eAbilityType == CommDefine::AbilityType::AT_HpPer) league.UIChangeHPUpGauge();
    }
    // Called once after the loop, however many skills were picked.
    league.OnPlayerSkillLevelUpEffect();
    Owner().OnChangeStateBossSpawn();
}

bool FSMChampionLeagueGamePlay::OnUpdate() {
    if (!FSMGamePlay::OnUpdate()) return false;
    // Among these states only Play adds life time, so popups, zone changes and the boss-death
    // state add nothing.
    League(Owner()).GetChampionLeagueGamePlayInfo()->AddLifeTime(Host().GetDeltaTime());
    return true;
}

void FSMChampionLeagueGameZoneDone::NextChangeStage() { Owner().OnChangeStateZoneChange(); }

bool FSMChampionLeagueGameSkillLevelUp::CheckActiveStateType() const {
    return Owner().GetActiveStateType() == static_cast<int>(ChampionLeagueGameStateType::CLGST_SkillLevelUp);
}

void FSMChampionLeagueGameSkillLevelUp::OnNextZone() { Owner().OnChangeStateZoneChange(); }

void FSMChampionLeagueGameZoneChange::StartNextZone() {
    IGameFlowHost& host = Host();
    if (host.IsLastZone())
        League(Owner()).LeagueHost().ReplayZone();
    else
        host.StartNextZone();
    // The index is read after the zone was started or replayed, and the record takes it before
    // Play begins.
    m_GamePlayInfo->OnChangeZone(host.GetZoneIndex());
    Owner().OnChangeStatePlay(false);
}

void FSMChampionLeagueGameOver::OnStart() {
    // Changes the state to Disappear before the speed is applied, so this object must still be
    // alive after the change.
    OnGameOver();
    Host().ApplySpeed(FlowSpeedMoment::ZoneEnd);
}

void FSMChampionLeagueGameOver::OnGameOver() { Owner().OnChangeStateDisappear(); }

void FSMChampionLeagueGameDisappear::OnDisappearDone() {
    Owner().OnChangeStateResult(CommDefine::GameResultType::GRT_Fail);
}

void FSMChampionLeagueGameResult::OnStart(CommDefine::GameResultType result) {
    FSMChampionLeagueGameManager& owner = League(Owner());
    ILeagueFlowHost& league = owner.LeagueHost();
    const ChampionLeagueGamePlayInfo& record = *owner.GetChampionLeagueGamePlayInfo();
    m_eGameResultType = result;
    const qlData::rtDataSkill* bonus = league.GetLeagueBonusSkill();
    const qlData::rtDataSkill* penalty = league.GetLeaguePenaltySkill();
    LeagueResultReport r;
    r.bossIdx = 0;
    // Crossed as the server reads them: the bonus skill under "penaltyIdx", the penalty skill under "bonusIdx".
    r.penaltyIdx = bonus ? bonus->Index : 0;
    // An index of 0 stands for no row.
    r.bonusIdx = penalty ? penalty->Index : 0;
    // Clamped before the cast, because a negative total would wrap to a huge unsigned number: -5
    // is sent as 0, 1200 stays 1200.
    r.bossDamage = static_cast<uint64_t>(std::max<int64_t>(0, record.GetMonsterBossHitDealt()));
    r.normalKills = record.GetMonsterNormalKillCount();
    r.eliteKills = record.GetMonsterEliteKillCount();
    r.bossKills = record.GetMonsterKillCount(CommDefine::MonsterType::MT_Boss);
    r.survivedTime = record.GetLiefTime();
    owner.OnSendResult(r);
}
