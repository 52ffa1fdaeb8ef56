/*
 * A battle root that is at once the game manager of a stage run and the host its flow runs
 * against. The flow reaches the craft, the zones, the popups and the server through the overridden
 * host calls, and slow steps such as ship scenes, popups and requests report back through the
 * callbacks passed in. The three typed pointers start null, so CreateGameModeInit has to run
 * before they are of use. A root for another mode derives from this one, points them at its own
 * richer objects and overrides the parts that differ.
 */
#pragma once
// The stage mode's battle root: the stage run record, the stage flow, and
// the world that flow acts on (the craft, the zone runner, the units, the
// battle UI, the stage popups, the sounds and the two run reports).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script/Game/FSM/Game/GameFlowHost.h"
#include "Script/Game/GameManager.h"

class AudioManager;
class FSMStageGameManager;
class StageGamePlayInfo;
class UIStageGameManager;
namespace battleroot {
// An incomplete type is enough for the vector member below, as long as the code that builds and
// destroys that vector sees the full definition.
struct SkillEntry;
}

class StageGameManager : public GameManager, public IGameFlowHost {
public:
    using GameManager::Done;
    using GameManager::GameModeType;

    // Constructor and destructor are only declared in this header, since both handle
    // m_listContinueSkill and so need SkillEntry complete. Defaulting them inline would break
    // files that include this header without that definition.
    StageGameManager();
    ~StageGameManager() override;

    GameModeType GetGameModeType() const override { return GameModeType::GM_Stage; }
    void CreateGameModeInit() override;
    void SetGameToLobby() override;
    bool IsGameOver() const override;

    // Borrowed pointer, null until CreateGameModeInit sets it. In a trials run it is the trials
    // flow seen through its stage base.
    FSMStageGameManager* GetFSMStageGameManager() const { return m_FSMStageGameManager; }
    StageGamePlayInfo* GetStageGamePlayInfo() const { return m_StageGamePlayInfo; }

    // ---- the flow's world ------------------------------------------------------------------
    UnitPlayer* CreatePlayer() override;
    const qlData::rtDataMode* GetModeData() const override;
    void WarpPlayer(const eng::Vector3& position) override;
    bool IsPlayerDead() const override;
    double GetPlayerHp() const override;
    double GetPlayerMaxHp() const override;
    double GetPlayerUltimate() const override;
    void SetPlayerHp(double hp) override;
    void SetPlayerUltimate(float value) override;
    void AddPlayerSkill(int32_t skillPlayerIndex) override;
    bool HasPlayerSkill(SkillType type) const override;
    // An empty result is distinct from a stored value of 0, so test the optional before reading
    // it.
    std::optional<int32_t> GetPlayerSkillValue1(SkillType type) const override;
    void ForceEndPlayerSkill(SkillType type) override;
    void OnPlayerZoneStart() override;
    void OnPlayerZoneDone() override;
    void OnPlayerStop() override;
    void OnPlayerOpenSkillEffect() override;
    void OnPlayerSkillLevelUp(SkillRow row) override;
    void OnPlayerHeal(int32_t amount) override;
    void OnPlayerEffect(const std::string& name) override;
    bool IsRebirthUsable() const override;
    void OnPlayerRebirth() override;
    int32_t GetAddStageChipRewardRate() const override;
    void OnChangeGameState(int state) override;

    void PrepareStage() override;
    int32_t GetZoneIndex() const override;
    int32_t GetMaxZoneIndex() const override;
    bool IsLastZone() const override;
    bool IsBossZone() const override;
    bool IsZonePlayDone() const override;
    bool HasBonusZoneAfter(int32_t zoneIndex) const override;
    void StartNextZone() override;
    void StartStageClock() override;
    void UpdateStage() override;
    void ApplySpeed(FlowSpeedMoment moment) override;
    std::string GetStageBGM() const override;
    const GDStageSaveGameInfo* GetStageSave() const override;
    // Asked separately from GetStageSave: the trials root can return true here while its
    // GetStageSave returns null, so a true answer does not permit dereferencing that pointer.
    bool HasStageSave() const override;

    void UpdateUnits() override;
    int32_t GetMonsterCount() const override;
    bool HasBossMonster() const override;
    void ClearMonstersAfterBoss() override;
    void DeleteAllBullets() override;

    float GetCameraHalfHeight() const override;
    void StartPlayerAppear(Done done) override { OnStartPlayerAppear(std::move(done)); }
    void StartPlayerDisappear(Done done) override { OnStartPlayerDisappear(std::move(done)); }
    void StartLandingAirShip(Done done) override { OnStartLandingAirShip(std::move(done)); }
    // Passes done on as an lvalue, unlike the moves in the neighbouring forwarders, so the
    // callback is still intact here during the call.
    void StartFightAirShip(Done done) override { OnStartFightAirShip(done); }
    void StartLevelUpHeal(Done done) override;
    void StartGetAllGameItem(Done done) override { OnStartGetAllGameItem(std::move(done)); }
    // The qualifier is essential: an unqualified call would resolve to this override and recurse
    // without end.
    void GoToLobby() override { GameManager::GoToLobby(); }

    void UIUpdateUltimate() override;
    void UIChangeZone(int32_t current, int32_t max) override;
    void UIActivePlayerInfo(bool shown) override;
    void UIUpdateHp() override;
    void UIUpdateExpCount() override;
    void UIUpdateGoldCount() override;
    void UISetBossBattleTime(float remaining, float total) override;
    void UIShowBossGauge() override;
    void UIHideBossGauge() override;
    void UIBossAlert(bool shown) override;
    void UIAddBossAlertEvent(const std::string& name, Done callback) override;
    void UIAddGaugeEvent(const std::string& name, Done callback) override;

    void PlayBGM(const std::string& name) override;
    void PlaySfx(const std::string& name) override;

    void OpenStartSkillSelect(std::function<void(SkillRow)> levelUp, Done start) override;
    void OpenZoneClear(std::function<void(SkillRow)> levelUp, Done next) override;
    void OpenBonusZone(std::function<void(const qlData::rtDataBonusZone*, int32_t)> claim) override;
    void OpenContinue(Done rebirth, Done gameOver) override;
    void OnShowGameResult(const JsonPtr& reply, tamrelData::CommDefine::GameResultType result) override;
    void OpenResultRetry(const std::string& error, Done retry, Done lobby) override;
    void ShowLoading() override;
    void HideLoading() override;

    float GetDeltaTime() const override;
    // The return value and done answer different questions. In the trials override, false with no
    // network object means nothing was sent and done is not called; otherwise the outcome arrives
    // later through done.
    bool SendZoneClear(const ZoneClearReport& report, std::function<void(bool)> done) override;
    bool SendResult(const StageResultReport& report, std::function<void(const JsonPtr&)> reply,
                    std::function<void(const std::string&)> fail) override;

protected:
    // Views for typed access, not owners. In the trials root the record and the flow are owned by
    // m_GamePlayInfo and m_FSMGameManager, and these pointers stay valid only as long as those
    // owners keep the same objects.
    UIStageGameManager* m_UIStageGameManager = nullptr;
    FSMStageGameManager* m_FSMStageGameManager = nullptr;
    StageGamePlayInfo* m_StageGamePlayInfo = nullptr;

private:
    void PrepareSoundSettings(AudioManager& audio) const;

    // The skills the open continue popup's revive request reports: the popup
    // keeps pointers to them, so they live as long as the root.
    std::vector<battleroot::SkillEntry> m_listContinueSkill;
    // The zone-clear popup's pick, kept for the popup's callback.
    std::function<void(SkillRow)> m_zoneClearLevelUp;
};
