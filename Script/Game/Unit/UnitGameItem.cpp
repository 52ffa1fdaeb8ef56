/*
 * Moves a dropped item through its states and ends it by setting m_bDestroy, on which the unit
 * manager's pass releases it. InitInfo picks the first state, and each OnUpdate works out a
 * candidate position, then measures it against the craft to collect, pull or just move. One fader
 * serves two states: slide progress from 0 to 1, then pull speed.
 */
#include "Script/Game/Unit/UnitGameItem.h"

#include "Script/Game/Unit/UnitActor.h"
#include "Script/Info/AbilityInfo.h"
#include "platform/Engine.h"

void UnitGameItem::SetEvent(HitEvent evtHit, DeadEvent evtDead, GetPlayerEvent evtGetPlayerUnit,
                            UnitListEvent evtGetGameItem) {
    Unit::SetEvent(std::move(evtHit), std::move(evtDead), nullptr, nullptr);
    EventGetUnitPlayer = std::move(evtGetPlayerUnit);
    EventGetGameItem = std::move(evtGetGameItem);
}

void UnitGameItem::InitInfo(const qlData::rtDataGameItem* row, eng::Vector2 start, eng::Vector2 target, int32_t count,
                            Unit* player, GameCameraControl* camera) {
    Unit::InitInfo(camera, m_eGameModeType);
    m_dataGameItem = row;
    m_UnitPlayer = player;
    m_vStart = start;
    m_vTarget = target;
    m_nGetItemCount = count;
    m_bInScreen = false;
    m_vMoveDirection = {0, -1, 0};
    const auto* actor = dynamic_cast<const UnitActor*>(player);
    // A null player also fails the cast and gives the distance 1.
    m_fAbsorbDist = actor ? actor->GetAbilityInfo().AbsorbGetItemDist() : 1.0f;
    m_fader.ForceEnd();
    // Squared length: points closer than 0.00001 units skip the slide.
    if ((target - start).sqrMagnitude() < 1e-10f) {
        m_eState = UnitGameItemState::UGIS_Move;
    } else {
        m_eState = UnitGameItemState::UGIS_Spawn;
        m_fader.Start(0, 1, kSpawnTime, nullptr);
    }
}

void UnitGameItem::OnAbsorb() {
    m_eState = UnitGameItemState::UGIS_Absorb;
    m_fader.Start(kAbsorbStartSpeed, kAbsorbEndSpeed, kAbsorbSpeedTime, nullptr);
}

void UnitGameItem::OnUpdate() {
    UpdateMove();
    if (m_bDestroy) return;
    const bool inside = CheckInCamera(GetPosition());
    // An item dropped outside the view survives until it has been seen once.
    if (inside)
        m_bInScreen = true;
    else if (m_bInScreen)
        m_bDestroy = true;
}

void UnitGameItem::Collect(const eng::Vector3& at) {
    SetPosition(at);
    // Runs after the move but before the state changes, so the handler finds the item at its
    // pick-up point.
    if (EventDead) EventDead(this);
    m_eState = UnitGameItemState::UGIS_Done;
    m_bDestroy = true;
}

void UnitGameItem::UpdateMove() {
    if (m_eState == UnitGameItemState::UGIS_Done) return;
    const float dt = eng::Time().deltaTime;
    const eng::Vector3 q = GetPosition();
    const eng::Vector3 p = m_UnitPlayer ? m_UnitPlayer->GetPosition() : q;
    eng::Vector3 c;
    switch (m_eState) {
        case UnitGameItemState::UGIS_Absorb: {
            m_fader.Update(dt);
            const eng::Vector3 toPlayer = p - q;
            const eng::Vector3 u = toPlayer.magnitude() <= 1e-5f ? eng::Vector3::zero() : toPlayer.normalized();
            c = q + u * (m_fader.GetCurValue() * dt);
            break;
        }
        case UnitGameItemState::UGIS_Spawn: {
            m_fader.Update(dt);
            const eng::Vector2 at = m_vStart + (m_vTarget - m_vStart) * m_fader.GetCurValue();
            c = {at.x, at.y, 0};
            // This frame still places the item by the slide; drifting starts with the next.
            if (!m_fader.IsDoing()) m_eState = UnitGameItemState::UGIS_Move;
            break;
        }
        default: c = q + m_vMoveDirection * (kDriftSpeed * dt); break;
    }
    if (!m_UnitPlayer) {
        SetPosition(c);
        return;
    }
    const float e = (c - p).magnitude();
    // Catches a step that jumps past the craft: from 0.3 away, a step of 0.7 lands 0.4 beyond,
    // outside kCollectDistance, yet 0.4 > 0.3 collects it.
    if (m_eState == UnitGameItemState::UGIS_Absorb && e > (p - q).magnitude()) {
        Collect(p);
    } else if (e <= kCollectDistance) {
        Collect(c);
    } else {
        // An item still sliding out can be pulled too.
        if (e <= m_fAbsorbDist) OnAbsorb();
        SetPosition(c);
    }
}
