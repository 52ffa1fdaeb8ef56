#pragma once
// The stage mode's game-flow machine and its thirteen states, and the run's
// reports to the server. Zone clears and the result leave through one
// outbox, one at a time in the order the flow issued them: a zone clear the
// sender refused (one in flight) or the transport lost is sent again after a
// pause, ahead of whatever follows; a result the server did not take offers
// "retry" (the same body again) and "back to lobby".

#include <deque>
#include <memory>
#include <variant>

#include "Script/Game/FSM/Game/FSMGameStates.h"

class StageGamePlayInfo;

enum class StageGameStateType : int {
    SGST_Ready = 0,
    SGST_Appear = 1,
    SGST_StartSkillSelect = 2,
    SGST_Play = 3,
    SGST_ZoneDone = 4,
    SGST_SkillLevelUp = 5,
    SGST_BonusZone = 6,
    SGST_ZoneChange = 7,
    SGST_BossSpawn = 8,
    SGST_BossDead = 9,
    SGST_GameOver = 10,
    SGST_Disappear = 11,
    SGST_Result = 12,
};

class FSMStageGameManager : public FSMGameManager {
public:
    // Seconds before a lost zone clear is sent again.
    static constexpr float kZoneClearRetrySeconds = 2.0f;

    void Init(IGameFlowHost* host, StageGamePlayInfo* record);
    using FSMGameManager::Init;
    void CreateState() override;

    void OnChangeStateReady() override;
    void OnChangeStateAppear() override;
    void OnChangeStateStartSkillSelect() override;
    void OnChangeStatePlay(bool continued) override;
    void OnChangeStateZoneDone() override;
    void OnChangeStateSkillLevelUp() override;
    void OnChangeStateBonusZone();
    void OnChangeStateZoneChange() override;
    void OnChangeStateBossSpawn() override;
    void OnChangeStateBossDead() override;
    void OnChangeStateGameOver() override;
    void OnChangeStateDisappear() override;
    void OnChangeStateResult(GameResultType result) override;
    void OnBossBattleStart(float bossBattleTime) override;

    // The zone clear of the current zone with that result, queued behind what was issued before.
    void OnSendZoneClear(GameResultType result);
    // The zone clear's figures as the mode reports them.
    virtual ZoneClearReport MakeZoneClearReport(GameResultType result) const;
    // The result, queued behind what was issued before.
    void OnSendResult(const StageResultReport& report);
    StageGamePlayInfo* GetStageGamePlayInfo() const { return m_StageGamePlayInfo; }
    // Reports issued and not yet answered.
    size_t GetOutboxCount() const { return m_queueOutbox.size(); }

private:
    using Report = std::variant<ZoneClearReport, StageResultReport>;
    void SendNext();
    void OnReportDone();
    void OnResultFailed(const std::string& error);
    // Expires with the machine, so a late answer does nothing.
    std::weak_ptr<void> Alive() const { return m_alive; }

    std::shared_ptr<char> m_alive = std::make_shared<char>();

    StageGamePlayInfo* m_StageGamePlayInfo = nullptr;
    std::deque<Report> m_queueOutbox;
    bool m_bSending = false;
};
