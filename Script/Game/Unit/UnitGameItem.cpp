#include "Script/Game/Unit/UnitGameItem.h"

void UnitGameItem::SetEvent(HitEvent evtHit, DeadEvent evtDead, GetPlayerEvent evtGetPlayer,
                            UnitListEvent evtGetItems) {
    Unit::SetEvent(std::move(evtHit), std::move(evtDead), nullptr, nullptr);
    EventGetPlayer = std::move(evtGetPlayer);
    EventGetItems = std::move(evtGetItems);
}

void UnitGameItem::InitInfo(const qlData::rtDataGameItem* row, eng::Vector2 start, eng::Vector2 target, int32_t count,
                            Unit* player, GameCameraControl* camera) {
    m_dataGameItem = row;
    m_vStart = start;
    m_vTarget = target;
    m_nGetItemCount = count;
    m_bAbsorb = false;
    Unit::InitInfo(camera, m_eGameModeType);
}
