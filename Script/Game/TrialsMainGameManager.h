#pragma once
// The trials mode's battle root: the stage root replaying the trial's linked
// stage, with the trial's enemy skills on every spawned monster, its player
// skills on the craft, the trials save, popups 119 and 121, and the trials
// zone-clear and result requests.

#include "Script/Game/FSM/Game/ModeFlowHost.h"
#include "Script/Game/StageGameManager.h"

class FSMTrialsMainGameManager;
class TrialsMainGamePlayInfo;
class UITrialsMainGameManager;

class TrialsMainGameManager : public StageGameManager, public ITrialsFlowHost {
public:
    using StageGameManager::Done;

    GameModeType GetGameModeType() const override { return GameModeType::GM_TrialsMain; }
    void CreateGameModeInit() override;
    void SetGameToLobby() override;
    const SkillRowList* GetDataSkillForMonster() const override { return &m_listDataSkillMonster; }

    FSMTrialsMainGameManager* GetFSMTrialsMainGameManager() const { return m_FSMTrialsMainGameManager; }
    TrialsMainGamePlayInfo* GetTrialsMainGamePlayInfo() const { return m_TrialsMainGamePlayInfo; }

    // ---- the trials flow's world -----------------------------------------------------------
    void AddSkillRow(const qlData::rtDataSkill* row) override { AddSkillRowToPlayer(row); }
    const qlData::rtDataTrialsMainStage* GetTrialsRow() const override;
    const GDStageSaveInfo* GetTrialsSave() const override;
    void OpenTrialsCondition(Done close) override;

    // The trials save stands for the stage save: the stage's is not this run's.
    const GDStageSaveGameInfo* GetStageSave() const override { return nullptr; }
    bool HasStageSave() const override;
    void OnShowGameResult(const JsonPtr& reply, tamrelData::CommDefine::GameResultType result) override;
    bool SendZoneClear(const ZoneClearReport& report, std::function<void(bool)> done) override;
    bool SendResult(const StageResultReport& report, std::function<void(const JsonPtr&)> reply,
                    std::function<void(const std::string&)> fail) override;

protected:
    UITrialsMainGameManager* m_UITrialsMainGameManager = nullptr;
    FSMTrialsMainGameManager* m_FSMTrialsMainGameManager = nullptr;
    TrialsMainGamePlayInfo* m_TrialsMainGamePlayInfo = nullptr;
    SkillRowList m_listDataSkillMonster;
};
