#pragma once
// The shadow clone the shadow skill gives the craft: a second craft mirrored
// across the screen's vertical centre line that fires the craft's main gun
// whenever the craft does. It has no stats, HP, movement, skills or buffs of
// its own, cannot be hit and is in none of the unit manager's lists.

#include <memory>

#include "Script/Game/Unit/Unit.h"

class PlayerBulletController;

class UnitShadow : public Unit {
public:
    UnitShadow();
    ~UnitShadow() override;

    UnitType GetUnitType() const override { return UnitType::UT_Shadow; }
    void CreateInfo() override;
    // Its own controller for this unit (no skill manager) with the owner controller's main row.
    void InitInfo(Unit* owner, GameCameraControl* camera, const PlayerBulletController* ownerController,
                  GameModeType mode);
    using Unit::InitInfo;
    // Mirrored to (-x, y, z) of the owner, facing the owner's way.
    void OnUpdate() override;
    void OnFireAttack();
    // The owner's total stats, so its bullets are as strong as the craft's.
    const AbilityInfo* GetTotalAbilityInfo() const;

    Unit* GetUnitOwner() const { return m_UnitOwner; }
    PlayerBulletController& GetPlayerBulletController() const { return *m_PlayerBulletManager; }

private:
    Unit* m_UnitOwner = nullptr;
    std::unique_ptr<PlayerBulletController> m_PlayerBulletManager;
};
