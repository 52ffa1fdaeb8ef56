/*
 * Holds one spawn back until the zone clock reaches its time, then reports every unit of it
 * through the callback.
 */
#include "Script/Game/Stage/SpawnControl.h"

#include "Script/Game/Level/StageInfo.h"
#include "framework/core/TamrelMath.h"

bool SpawnControl::OnUpdate(float zoneClock) {
    if (!m_SpawnInfo) return true;
    if (zoneClock < m_SpawnInfo->m_fSpawnTime) return false;
    // m_nMonsterCount counts rows and m_nRowCount the places in each: 2 and 3 make six calls.
    for (int32_t row = 0; row < m_SpawnInfo->m_nMonsterCount; ++row) {
        for (int32_t at = 0; at < m_SpawnInfo->m_nRowCount; ++at) {
            const float offset =
                TamrelMath::GetPosForCenterSort(m_SpawnInfo->m_nRowCount, at, m_SpawnInfo->m_fRowInterval);
            if (EventCreateMonster) EventCreateMonster(*m_SpawnInfo, offset, row);
        }
    }
    return true;
}
