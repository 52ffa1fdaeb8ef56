/*
 * Pins the craft to the carrying point on each update until it is detached or its reference no
 * longer resolves.
 */
#include "Script/Game/Airship/AirshipChampion.h"

void AirshipChampion::OnAttachPlayer(Unit* craft) {
    m_UnitPlayer = UnitRef(craft);
    m_bActAppear = true;
}

void AirshipChampion::Update() {
    if (!m_bActAppear || !m_tranMove) return;
    Unit* craft = m_UnitPlayer.Get();
    if (!craft) {
        m_bActAppear = false;
        return;
    }
    craft->SetWarp(m_tranMove->position(), craft->GetDirection());
}
