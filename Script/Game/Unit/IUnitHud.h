#pragma once
// What the units show on the battle HUD (miss texts, damage and heal numbers,
// the enemies' small HP gauges). The in-battle HUD installs itself here when
// it is built; without one nothing is shown.

class Unit;

class IUnitHud {
public:
    virtual ~IUnitHud() = default;
    virtual void OnShowMiss(Unit& unit) = 0;
    virtual void OnShowDamage(Unit& unit, int damage, bool critical, bool armorPiercing) = 0;
    virtual void OnShowHPGauge(Unit& unit) = 0;
    virtual void OnShowHeal(Unit& unit, int amount) = 0;

    // The installed HUD, or null. Install(nullptr) takes it away (a scene change, a test's end).
    static IUnitHud* Get() { return s_hud; }
    static void Install(IUnitHud* hud) { s_hud = hud; }

private:
    static inline IUnitHud* s_hud = nullptr;
};
