#pragma once
// The game's own kinds of battle unit: damage sources, kill handling and
// enemy lookup go by these. Not the template data's unit type, which only
// classifies unit rows (player or monster row).

#include <cstdint>

enum class UnitType : int32_t {
    UT_None = 0,
    UT_Player = 1,
    UT_Monster = 2,
    UT_Boss = 3,
    UT_Shadow = 4,
    UT_DroneGuardian = 5,
    UT_DroneDeathBomb = 6,
    UT_DroneElectric = 7,
    UT_DroneAssault = 8,
    UT_DroneSpinning = 9,
    UT_DroneHunter = 10,
    UT_DroneFirebug = 11,
    UT_GameItem = 12,
};
