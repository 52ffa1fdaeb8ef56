#include "Script/Game/Hit/HitPeriodic.h"

#include <algorithm>

#include "platform/Engine.h"

void HitPeriodic::OnUpdatePeriodicHitUser(std::vector<Unit*>& inside) {
    // Entries whose unit is gone or left the area go; the rest keep their
    // order, which is the order the due units are hit in.
    m_known.clear();
    size_t kept = 0;
    for (stPeriodicHitInfo& entry : m_listPeriodicHitUser) {
        Unit* unit = entry.m_unit.Get();
        if (!unit || std::find(inside.begin(), inside.end(), unit) == inside.end()) continue;
        m_known.push_back(unit);
        if (&m_listPeriodicHitUser[kept] != &entry) m_listPeriodicHitUser[kept] = std::move(entry);
        ++kept;
    }
    m_listPeriodicHitUser.resize(kept);
    // Each entry's unit is read once above: a wide beam holds tens of units,
    // and asking every entry's reference again for every unit inside would read
    // their lines over and over in the frames that hit the most.
    inside.erase(
        std::remove_if(inside.begin(), inside.end(),
                       [&](Unit* unit) { return std::find(m_known.begin(), m_known.end(), unit) != m_known.end(); }),
        inside.end());
    for (Unit* unit : inside)
        if (unit) m_listPeriodicHitUser.push_back({UnitRef(unit), 0.0f});
}

void HitPeriodic::OnUpdate() { OnUpdate(eng::Time().deltaTime); }

void HitPeriodic::OnUpdate(float deltaTime) {
    for (size_t i = m_listPeriodicHitUser.size(); i-- > 0;) {
        if (i >= m_listPeriodicHitUser.size()) continue;  // a hit may have cleared the list
        stPeriodicHitInfo& entry = m_listPeriodicHitUser[i];
        const float left = entry.m_fHitTime - deltaTime;
        if (left > 0) {
            entry.m_fHitTime = left;
            continue;
        }
        Unit* unit = entry.m_unit.Get();
        if (unit && unit->IsHitable() && EventHit) EventHit(unit);
        if (i >= m_listPeriodicHitUser.size()) continue;
        if (!unit || unit->IsDead())
            m_listPeriodicHitUser.erase(m_listPeriodicHitUser.begin() + static_cast<std::ptrdiff_t>(i));
        else
            m_listPeriodicHitUser[i].m_fHitTime = m_fPeriodicTime;  // the overshoot is not carried
    }
}
