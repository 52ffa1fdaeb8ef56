#pragma once
// What the units show on the battle HUD (miss texts, damage and heal numbers,
// the enemies' small HP gauges). The in-battle HUD installs itself here when
// it is built; without one nothing is shown.

class Unit;
class UIHUDEnemyHpGauge;

class IUnitHud {
public:
    virtual ~IUnitHud() = default;
    virtual void OnShowMiss(Unit& unit) = 0;
    virtual void OnShowDamage(Unit& unit, int damage, bool critical, bool armorPiercing) = 0;
    virtual void OnShowHPGauge(Unit& unit) = 0;
    virtual void OnShowHeal(Unit& unit, int amount) = 0;
    // A monster going back to its pool hands back the gauge it was given, so the gauge stops
    // following it (the reused object is another monster).
    virtual void OnReleaseHPGauge(Unit& unit, UIHUDEnemyHpGauge* gauge) {}

    // The installed HUD, or null. Install(nullptr) takes it away (a scene change, a test's end).
    static IUnitHud* Get() { return s_hud; }
    static void Install(IUnitHud* hud) { s_hud = hud; }

private:
    static inline IUnitHud* s_hud = nullptr;
};
