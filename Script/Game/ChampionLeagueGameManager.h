#pragma once
// The champion league's battle root. It plays the current league row's stage
// in the same world the stage flow acts on (the craft, the zone runner, the
// units, the battle UI), so it builds on the stage root's side of that world,
// and changes what the league changes: the league's skill list, the penalty
// skill on every monster, the score from boss damage and kills, the airship
// that carries the craft in and takes it off, the disappear that leaves the
// craft in place, and popups 122, 123 and 126 with the league result.

#include "Script/Game/FSM/Game/ModeFlowHost.h"
#include "Script/Game/StageGameManager.h"

class AirshipChampion;
class ChampionLeagueGamePlayInfo;
class FSMChampionLeagueGameManager;
class UIChampionLeagueGameManager;

class ChampionLeagueGameManager : public StageGameManager, public ILeagueFlowHost {
public:
    using StageGameManager::Done;

    // Set by the scene.
    eng::Ref<AirshipChampion> m_AirshipChampion;

    GameModeType GetGameModeType() const override { return GameModeType::GM_ChampionLeague; }
    void CreateGameModeInit() override;
    void SetGameToLobby() override;
    const SkillRowList* GetDataSkillForMonster() const override { return &m_listDataSkillPanalty; }

    // The base, then boss damage into the score.
    void OnUnitHit(Unit* unit, float damage) override;
    // The base, then the score for a monster (a boss's kill counts through its damage).
    void OnUnitDead(Unit* unit) override;
    // The airship's own flight carries the craft in.
    void OnStartPlayerAppear(Done done) override;
    void OnStartFightAirShip(const Done& done) override;

    FSMChampionLeagueGameManager* GetFSMChampionLeagueGameManager() const { return m_FSMChampionLeagueGameManager; }
    ChampionLeagueGamePlayInfo* GetChampionLeagueGamePlayInfo() const { return m_ChampionLeagueGamePlayInfo; }

    // ---- the league flow's world -----------------------------------------------------------
    void AddSkillRow(const qlData::rtDataSkill* row) override { AddSkillRowToPlayer(row); }
    const qlData::rtDataSkill* GetLeagueBonusSkill() const override;
    const qlData::rtDataSkill* GetLeaguePenaltySkill() const override;
    void ReplayZone() override;
    void OpenLeagueCondition(Done close) override;
    void OpenLeagueStartSkill(int32_t count, std::function<void(const SkillRows&)> chosen, Done close) override;
    int32_t GetLeagueStartSkillCount() const override;
    void UIChangeHPUpGauge() override;
    void OnPlayerSkillLevelUpEffect() override;
    bool SendLeagueResult(const LeagueResultReport& report, std::function<void(const JsonPtr&)> reply,
                          std::function<void(const std::string&)> fail) override;
    void OnShowGameChampionLeagueResult(const JsonPtr& reply) override;

    // A league run has no save.
    const GDStageSaveGameInfo* GetStageSave() const override { return nullptr; }
    bool HasStageSave() const override { return false; }
    void StartFightAirShip(Done done) override { OnStartFightAirShip(done); }

protected:
    void CollectPlayerSkill() override;
    eng::Routine coStartPlayerDisappear(Done done) override;
    eng::Routine coWaitPlayerTakeOff(Done done);

    UIChampionLeagueGameManager* m_UIChampionLeagueGameManager = nullptr;
    FSMChampionLeagueGameManager* m_FSMChampionLeagueGameManager = nullptr;
    ChampionLeagueGamePlayInfo* m_ChampionLeagueGamePlayInfo = nullptr;
    SkillRowList m_listDataSkillPanalty;
};
