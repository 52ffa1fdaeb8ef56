#pragma once
// What the game-flow states act on, as one interface: the craft, the stage's
// zone runner, the unit register, the battle root's scripted routines, the
// battle UI, the popups, the sounds, the clock and the two run reports. The
// battle scene root implements it over the real pieces; tests give a stand-in
// that records what the flow asked for, so every transition runs headless.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "framework/core/SerializerJson.h"
#include "platform/Math.h"

class GDStageSaveGameInfo;
class UnitPlayer;
namespace qlData {
class rtDataBonusZone;
class rtDataMode;
class rtDataSkillPlayer;
}  // namespace qlData

// The moments at which the flow changes the background's scroll speed.
enum class FlowSpeedMoment {
    Ready,      // the stage's start block, at once
    PlayStart,  // the zone's block, else the stage's start block fading out
    ZoneEnd,    // the zone's block fading out (zone done, game over)
    Disappear,  // the stage's end block
};

// The zone clear as sent: the craft's and the run's figures when the zone ended.
struct ZoneClearReport {
    int32_t stageNum = 0;
    int32_t zoneNum = 0;
    tamrelData::CommDefine::ZoneType zoneType{};
    tamrelData::CommDefine::GameResultType result{};
    double zoneMilliseconds = 0;
    int32_t inGameLevel = 0;
    int32_t exp = 0;        // "inGameExp": the run's total
    int32_t earnedExp = 0;  // "earnedInGameExp": applied at the last zone end
    int32_t gold = 0;
    int32_t remainHp = 0;
    int32_t ultimate = 0;
};

// The stage result as sent.
struct StageResultReport {
    int32_t stageNum = 0;
    int32_t trialsMainStageIdx = 0;  // the trial's row in a trials run
    int32_t zoneNum = 0;
    tamrelData::CommDefine::GameResultType result{};
    int32_t gold = 0;
    int32_t accountExp = 0;
    int32_t inGameLevel = 0;
    int32_t exp = 0;       // "inGameExp": pending
    int32_t totalExp = 0;  // "earnedInGameExp": the run's total
    int32_t remainHp = 0;
    int32_t chipRewardRate = 0;
    int32_t normalKills = 0;
    int32_t eliteKills = 0;
    int32_t bossKills = 0;
    bool continued = false;
    std::vector<std::pair<int32_t, int32_t>> bonusItems;  // item index, count, in the order first won
};

class IGameFlowHost {
public:
    using Done = std::function<void()>;
    using SkillType = tamrelData::CommDefine::SkillType;
    using SkillRow = const qlData::rtDataSkillPlayer*;
    virtual ~IGameFlowHost() = default;

    // ---- the craft -------------------------------------------------------------------------
    // Makes the craft of the equipped flight item and hands it to the UI with the flow's handlers.
    virtual UnitPlayer* CreatePlayer() = 0;
    virtual const qlData::rtDataMode* GetModeData() const = 0;
    virtual void WarpPlayer(const eng::Vector3& position) = 0;
    virtual bool IsPlayerDead() const = 0;
    virtual double GetPlayerHp() const = 0;
    virtual double GetPlayerMaxHp() const = 0;
    virtual double GetPlayerUltimate() const = 0;
    virtual void SetPlayerHp(double hp) = 0;
    virtual void SetPlayerUltimate(float value) = 0;
    virtual void AddPlayerSkill(int32_t skillPlayerIndex) = 0;
    virtual bool HasPlayerSkill(SkillType type) const = 0;
    // Value 1 of the craft's skill of that type; none without the skill or its item value.
    virtual std::optional<int32_t> GetPlayerSkillValue1(SkillType type) const = 0;
    virtual void ForceEndPlayerSkill(SkillType type) = 0;
    virtual void OnPlayerZoneStart() = 0;
    virtual void OnPlayerZoneDone() = 0;
    virtual void OnPlayerStop() = 0;
    virtual void OnPlayerOpenSkillEffect() = 0;
    virtual void OnPlayerSkillLevelUp(SkillRow row) = 0;
    virtual void OnPlayerHeal(int32_t amount) = 0;
    virtual void OnPlayerEffect(const std::string& name) = 0;
    // The revive skill allows one more revive.
    virtual bool IsRebirthUsable() const = 0;
    // The revive's effect and its share of the craft's maximum HP.
    virtual void OnPlayerRebirth() = 0;
    virtual int32_t GetAddStageChipRewardRate() const = 0;
    // The state type the unit register records on the craft.
    virtual void OnChangeGameState(int state) = 0;

    // ---- the stage -------------------------------------------------------------------------
    // Hands the stage to the zone runner (its start zone prepared).
    virtual void PrepareStage() = 0;
    virtual int32_t GetZoneIndex() const = 0;
    virtual int32_t GetMaxZoneIndex() const = 0;
    virtual bool IsLastZone() const = 0;
    virtual bool IsBossZone() const = 0;
    virtual bool IsZonePlayDone() const = 0;
    virtual bool HasBonusZoneAfter(int32_t zoneIndex) const = 0;
    virtual void StartNextZone() = 0;
    virtual void StartStageClock() = 0;
    virtual void UpdateStage() = 0;
    virtual void ApplySpeed(FlowSpeedMoment moment) = 0;
    virtual std::string GetStageBGM() const = 0;
    virtual const GDStageSaveGameInfo* GetStageSave() const = 0;
    virtual bool HasStageSave() const = 0;

    // ---- the units -------------------------------------------------------------------------
    virtual void UpdateUnits() = 0;
    virtual int32_t GetMonsterCount() const = 0;
    virtual bool HasBossMonster() const = 0;
    // Every live on-screen monster takes its whole HP (a kill); then every live monster left goes without one.
    virtual void ClearMonstersAfterBoss() = 0;
    virtual void DeleteAllBullets() = 0;

    // ---- the root's routines ---------------------------------------------------------------
    virtual float GetCameraHalfHeight() const = 0;
    virtual void StartPlayerAppear(Done done) = 0;
    virtual void StartPlayerDisappear(Done done) = 0;
    virtual void StartLandingAirShip(Done done) = 0;
    virtual void StartFightAirShip(Done done) = 0;
    virtual void StartLevelUpHeal(Done done) = 0;
    virtual void StartGetAllGameItem(Done done) = 0;
    virtual void GoToLobby() = 0;

    // ---- the battle UI ---------------------------------------------------------------------
    virtual void UIUpdateUltimate() = 0;
    virtual void UIChangeZone(int32_t current, int32_t max) = 0;
    virtual void UIActivePlayerInfo(bool shown) = 0;
    virtual void UIUpdateHp() = 0;
    virtual void UIUpdateExpCount() = 0;
    virtual void UIUpdateGoldCount() = 0;
    virtual void UISetBossBattleTime(float remaining, float total) = 0;
    virtual void UIShowBossGauge() = 0;
    virtual void UIHideBossGauge() = 0;
    virtual void UIBossAlert(bool shown) = 0;
    virtual void UIAddBossAlertEvent(const std::string& name, Done callback) = 0;
    virtual void UIAddGaugeEvent(const std::string& name, Done callback) = 0;

    // ---- sounds ----------------------------------------------------------------------------
    virtual void PlayBGM(const std::string& name) = 0;
    virtual void PlaySfx(const std::string& name) = 0;

    // ---- popups ----------------------------------------------------------------------------
    virtual void OpenStartSkillSelect(std::function<void(SkillRow)> levelUp, Done start) = 0;
    virtual void OpenZoneClear(std::function<void(SkillRow)> levelUp, Done next) = 0;
    virtual void OpenBonusZone(std::function<void(const qlData::rtDataBonusZone*, int32_t)> claim) = 0;
    virtual void OpenContinue(Done rebirth, Done gameOver) = 0;
    virtual void OnShowGameResult(const JsonPtr& reply, tamrelData::CommDefine::GameResultType result) = 0;
    // A result the server did not take: its error text (empty when a report
    // before it was lost in transport), "retry" and "back to lobby".
    virtual void OpenResultRetry(const std::string& error, Done retry, Done lobby) = 0;
    virtual void ShowLoading() = 0;
    virtual void HideLoading() = 0;

    // ---- clock and reports -----------------------------------------------------------------
    virtual float GetDeltaTime() const = 0;
    // False when refused at once (the same request in flight, no session); else done(answered)
    // follows: true once the server answered (taken, or refused by its rules: nothing to send
    // again), false when the request was lost in transport.
    virtual bool SendZoneClear(const ZoneClearReport& report, std::function<void(bool)> done) = 0;
    // False when refused at once; else reply or fail(error text) follows.
    virtual bool SendResult(const StageResultReport& report, std::function<void(const JsonPtr&)> reply,
                            std::function<void(const std::string&)> fail) = 0;
};
