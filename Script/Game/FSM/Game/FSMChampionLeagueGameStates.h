#pragma once
// The champion league's states (their ids are ChampionLeagueGameStateType).

#include <vector>

#include "Script/Game/FSM/Game/FSMChampionLeagueGameManager.h"

class FSMChampionLeagueGameReady : public FSMGameReady {
public:
    using FSMGameReady::FSMGameReady;
    // The shared entry (no saved run), the HP shown, then the league's bonus and penalty skills.
    void OnStart() override;
};

class FSMChampionLeagueGameAppear : public FSMGameAppear {
public:
    using FSMGameAppear::FSMGameAppear;
    void OnAppearDone() override;
};

class FSMChampionLeagueGameMissionCondition : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    bool OnUpdate() override;
    void OnPause(bool) override {}
};

class FSMChampionLeagueGameStartSkillSelect : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    void OnPause(bool) override {}
    const std::vector<const qlData::rtDataSkillPlayer*>& GetStartPlayerSkills() const { return m_listStartPlayerSkill; }

private:
    void OnTakeOffDone();
    std::vector<const qlData::rtDataSkillPlayer*> m_listStartPlayerSkill;
};

class FSMChampionLeagueGamePlay : public FSMGamePlay {
public:
    using FSMGamePlay::FSMGamePlay;
    // The shared work, and the time survived on the frames it ran.
    bool OnUpdate() override;
    // A zone ends only by its boss's death, and there is no boss timer.
    void CheckZoneDone() override {}
    void CheckBossBattleDone() override {}
};

class FSMChampionLeagueGameZoneDone : public FSMGameZoneDone {
public:
    using FSMGameZoneDone::FSMGameZoneDone;
    bool IsGameDone() const override { return false; }
    void NextChangeStage() override;
};

class FSMChampionLeagueGameSkillLevelUp : public FSMGameSkillLevelUp {
public:
    using FSMGameSkillLevelUp::FSMGameSkillLevelUp;
    bool CheckActiveStateType() const override;
    void OpenZoneClear() override {}
    void OnNextZone() override;
};

class FSMChampionLeagueGameZoneChange : public FSMGameZoneChange {
public:
    using FSMGameZoneChange::FSMGameZoneChange;
    // The last zone again, else the next; then Play, whatever the zone's kind.
    void StartNextZone() override;
};

class FSMChampionLeagueGameBossSpawn : public FSMGameBossSpawn {
public:
    using FSMGameBossSpawn::FSMGameBossSpawn;
};

class FSMChampionLeagueGameBossDead : public FSMGameBossDead {
public:
    using FSMGameBossDead::FSMGameBossDead;
};

class FSMChampionLeagueGameOver : public FSMGameGameOver {
public:
    using FSMGameGameOver::FSMGameGameOver;
    // No revive: Disappear, then the zone's speed fades out.
    void OnStart() override;
    void OnGameOver() override;
};

class FSMChampionLeagueGameDisappear : public FSMGameDisappear {
public:
    using FSMGameDisappear::FSMGameDisappear;
    void OnDisappearDone() override;
};

class FSMChampionLeagueGameResult : public FSMGameResult {
public:
    using FSMGameResult::FSMGameResult;
    void OnStart(tamrelData::CommDefine::GameResultType result);
    using FSMGameResult::OnStart;

private:
    tamrelData::CommDefine::GameResultType m_eGameResultType{};
};
