#pragma once
// The player's craft as the unit manager makes it once per battle: its stats
// from the flight row, the equipped items and the upgrades. Drag movement,
// auto-fire, the ultimate and the craft's skills fill it in with the
// following parts.

#include "Script/Game/Unit/UnitActor.h"

class UnitInfoPlayer;

class UnitPlayer : public UnitActor {
public:
    using UltimateEvent = std::function<void(Unit*, bool)>;
    using UpdateUltimateEvent = std::function<void()>;

    UnitType GetUnitType() const override { return UnitType::UT_Player; }
    void CreateInfo() override;

    void SetEvent(UltimateEvent evtUseUltimate, UpdateUltimateEvent evtUpdateUltimate, HitEvent evtHit,
                  DeadEvent evtDead, UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit);
    using Unit::SetEvent;
    // The mode first, the stats while the stats' own mode is still the stage's, then the mode copied in.
    void InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode) override;
    using UnitActor::InitInfo;
    // One skill per item-granted skill value.
    void StartSkillItem();

    UnitInfoPlayer& GetUnitInfoPlayer() const;
    // The battle flow's current state id.
    void SetGameState(int state) { m_nState = state; }
    int GetGameState() const { return m_nState; }

    UltimateEvent EventUseUltimate;
    UpdateUltimateEvent EventUpdateUltimate;

private:
    int m_nState = -1;
};
