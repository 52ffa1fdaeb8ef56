#pragma once
// The zone runner of a battle: the current zone number, the zone clock, the
// zone's pending spawns (each fires when the clock reaches its time) and the
// caution and red-line alerts a second ahead of them. The spawned monsters
// get the mode's monster skills; a boss spawn starts the boss battle.
//
// The clock runs only once the play state started the manager and only in
// the frames that state ticks it, so it stands still during popups, zone
// changes and boss alerts. Preparing a zone (the start zone, the next one, a
// replay) drops whatever was pending and starts the clock at 0; the spawn
// and alert controls are pooled across zones.
//
// A zone the stage does not hold reads as "no zone" everywhere: nothing is
// pending, the zone is done and it is the last, so the run ends.

#include <cstdint>

#include "Script/Game/Stage/AlertControl.h"
#include "Script/Game/Stage/SpawnControl.h"
#include "Script/Game/Stage/StageManagerSeams.h"
#include "framework/core/ClassPoolManager.h"

class BonusZoneInfo;
class GameCameraControl;
class StageEndSpeedInfo;
class StageInfo;
class StageSpeedInfo;
class StageStartSpeedInfo;
class ZoneInfo;

class StageManager {
public:
    StageManager(IStageGameManager* gameManager, IStageUIGameManager* uiGameManager, IStageUnitManager* unitManager,
                 GameCameraControl* cameraControl);

    // The flow is made after the stage manager; it starts the boss battles.
    void SetGameFlow(IStageGameFlow* flow) { m_FSMGameManager = flow; }
    void SetEvent(AlertControl::AlertEvent evtAlert) { EventAlert = std::move(evtAlert); }

    // Keeps the stage (it must outlive the manager) and prepares the start
    // zone: 1, or the zone of the running mode's own saved run (stage: the
    // stage save, trials: the trials save, the league none). A saved zone the
    // stage does not hold starts at 1, with a warning.
    void SetInfo(const StageInfo* stage);
    // Prepares that zone and returns it; none, with an error log, when the stage lacks it.
    const ZoneInfo* CreateSpawnControl(int32_t zoneIndex);
    const ZoneInfo* OnStartNextZone() { return CreateSpawnControl(m_nZoneIndex + 1); }
    const ZoneInfo* OnStartReplayZone() { return CreateSpawnControl(m_nZoneIndex); }
    void OnStart() { m_bActive = true; }
    // The zone clock, then the pending spawns from last to first, then the alerts from last to first.
    void OnUpdate();
    // The spawn callback of every pending spawn.
    void OnSpanwMonster(const SpawnInfo& spawn, float rowInterval, int32_t index);

    // No spawn is pending (alerts are not counted).
    bool IsZonePlayDone() const { return m_poolSpawnControl.GetActiveCount() == 0; }
    // The zone number reached the stage's zone count, or the zone is missing.
    bool IsLastZone() const;
    bool IsActive() const { return m_bActive; }
    const ZoneInfo* GetCurZoneInfo() const { return m_CurZoneInfo; }
    // A boss zone; false with no zone.
    bool IsBossZone() const;
    // The current zone's speed block; none with no zone.
    const StageSpeedInfo* GetCurZoneSpeedInfo() const;
    const BonusZoneInfo* GetBonusZoneInfo(int32_t zoneIndex) const;
    int32_t GetMaxZoneIndex() const;
    float GetZonePlayTime() const { return m_fZonePlayTime; }
    int32_t GetZoneIndex() const { return m_nZoneIndex; }
    int32_t GetZoneMonsterCount() const { return m_nSpawnMonsterCount; }
    // None before a stage was given.
    const StageStartSpeedInfo* GetStageStartSpeedInfo() const;
    const StageEndSpeedInfo* GetStageEndSpeedInfo() const;
    const StageInfo* GetStageInfo() const { return m_StageInfo; }
    const ClassPoolManager<SpawnControl>& GetSpawnControlPool() const { return m_poolSpawnControl; }
    const ClassPoolManager<AlertControl>& GetAlertControlPool() const { return m_poolAlertControl; }

    AlertControl::AlertEvent EventAlert;

private:
    int32_t GetStartZoneIndex() const;

    const StageInfo* m_StageInfo = nullptr;
    const ZoneInfo* m_CurZoneInfo = nullptr;
    ClassPoolManager<SpawnControl> m_poolSpawnControl;
    ClassPoolManager<AlertControl> m_poolAlertControl;
    IStageGameManager* m_GameManager;
    IStageUIGameManager* m_UIGameManager;
    IStageUnitManager* m_UnitManager;
    GameCameraControl* m_CameraControl;
    IStageGameFlow* m_FSMGameManager = nullptr;
    int32_t m_nZoneIndex = 0;
    float m_fZonePlayTime = 0;
    int32_t m_nSpawnMonsterCount = 0;
    bool m_bActive = false;
    // Counts zone preparations, so a walk that a callback interrupted by preparing a zone stops.
    uint32_t m_nPrepareCount = 0;
};
