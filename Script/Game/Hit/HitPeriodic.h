#pragma once
// The repeat-hit timer of area weapons (lasers, the plasma drone's beam): a
// unit inside the area is hit in the frame it enters, then once per period
// while it stays. Entries hold counted references, so a unit that went back
// to its pool while inside is dropped instead of hitting its next user.

#include <functional>
#include <vector>

#include "Script/Game/Unit/UnitRef.h"

struct stPeriodicHitInfo {
    UnitRef m_unit;
    float m_fHitTime = 0;
};

class HitPeriodic {
public:
    using HitEvent = std::function<void(Unit*)>;

    void SetEvent(HitEvent hit) { EventHit = std::move(hit); }
    // Keeps the period and forgets every unit, so a reused weapon starts clean.
    void SetInfo(float period) {
        m_fPeriodicTime = period;
        m_listPeriodicHitUser.clear();
    }
    void End() { m_listPeriodicHitUser.clear(); }
    // Room for that many units inside at once.
    void Reserve(size_t units) {
        m_listPeriodicHitUser.reserve(units);
        m_known.reserve(units);
    }
    // The units the weapon touches this frame. The list is changed (units
    // already inside are taken out of it), so callers pass a scratch list.
    void OnUpdatePeriodicHitUser(std::vector<Unit*>& inside);
    // Counts down with the scaled frame time and hits every unit that is due.
    void OnUpdate();
    void OnUpdate(float deltaTime);

    const std::vector<stPeriodicHitInfo>& GetPeriodicHitUser() const { return m_listPeriodicHitUser; }

private:
    std::vector<stPeriodicHitInfo> m_listPeriodicHitUser;
    std::vector<Unit*> m_known;  // scratch: the units of the entries kept this frame
    float m_fPeriodicTime = 0;
    HitEvent EventHit;
};
