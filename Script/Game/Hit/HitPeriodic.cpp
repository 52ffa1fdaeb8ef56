#include "Script/Game/Hit/HitPeriodic.h"

#include <algorithm>

#include "platform/Engine.h"

void HitPeriodic::OnUpdatePeriodicHitUser(std::vector<Unit*>& inside) {
    for (size_t i = m_listPeriodicHitUser.size(); i-- > 0;) {
        Unit* unit = m_listPeriodicHitUser[i].m_unit.Get();
        if (!unit || std::find(inside.begin(), inside.end(), unit) == inside.end())
            m_listPeriodicHitUser.erase(m_listPeriodicHitUser.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = inside.size(); i-- > 0;) {
        const bool known = std::any_of(m_listPeriodicHitUser.begin(), m_listPeriodicHitUser.end(),
                                       [&](const stPeriodicHitInfo& e) { return e.m_unit.Get() == inside[i]; });
        if (known) inside.erase(inside.begin() + static_cast<std::ptrdiff_t>(i));
    }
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
