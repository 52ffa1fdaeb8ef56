#include "Script/Game/Bullet/BulletNormal.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/InfoRanges.h"

void BulletNormal::SetEventUnit(const EnemyHitEvent& enemyHit, const UltimateGaugeEvent& ultimateGauge) {
    Bullet::SetEventUnit(enemyHit, nullptr);
    const auto* sink = ultimateGauge.target<GaugeSink>();
    if (sink && m_pGaugeSink) {
        *m_pGaugeSink = *sink;
        return;
    }
    EventUpdateUltimateGauge = ultimateGauge;
    m_pGaugeSink = EventUpdateUltimateGauge.target<GaugeSink>();
}

void BulletNormal::OnFire(Unit* owner) {
    // The common bullet facing its direction is stepped by the batch without its virtual calls
    // (and placed so at its fire).
    m_bPlain = typeid(*this) == typeid(BulletNormal) && m_BulletInfo && m_BulletInfo->m_fRotSpeed <= 0;
    Bullet::OnFire(owner);
    if (!HasLengthToTravel()) OnEnd();
}

bool BulletNormal::HasLengthToTravel() const {
    if (!m_BulletInfo) return false;
    const auto& lines = m_BulletInfo->m_listBulletPathLine;
    if (!lines.empty())
        return std::any_of(lines.begin(), lines.end(),
                           [](const BulletPathLine& line) { return line.GetPathLen() > 0 && line.GetSpeed() > 0; });
    return GetSpeed() > 0 || m_fBulletSpeed > 0;
}

void BulletNormal::UpdateMove() { MovePathOrStraight(); }

void BulletNormal::UpdateUltimateGauge() {
    if (EventUpdateUltimateGauge) EventUpdateUltimateGauge();
}

void BulletNormal::UpdateTransform() {
    const float rotSpeed = m_BulletInfo ? m_BulletInfo->m_fRotSpeed : 0.0f;
    if (rotSpeed <= 0) {
        Bullet::UpdateTransform();
        return;
    }
    // A spinning sprite turns on from the angle it was last given instead of facing its direction.
    PlaceTransform(false);
    m_fSpinAngle = std::fmod(m_fSpinAngle + std::fmod(rotSpeed * DeltaTime(), 360.0f), 360.0f);
    GetTransform()->SetLocalRotation(eng::Quaternion::AngleAxis(m_fSpinAngle, eng::Vector3::forward()));
}

void BulletNormal::OnUnitOwnerStop() {
    Bullet::OnUnitOwnerStop();
    EventUpdateUltimateGauge = nullptr;
    m_pGaugeSink = nullptr;
}

void BulletSpecial::OnFire(Unit* owner) {
    // Nearness is measured from where the pooled object stands now; the
    // bullet then aims at that monster from its fire position.
    if (EventEnemyGet)
        if (const UnitList* monsters = EventEnemyGet(UnitType::UT_Player))
            m_UnitTarget = UnitRef(GlobalFunction::GetFindNearPointUnit(*monsters, GetPosition(), 1e9f));
    m_fCurAddSpeed = 0;
    BulletNormal::OnFire(owner);
    m_faderSpeed.Start(0, m_fAddSpeed, m_fFadeTime, EaseType::easeInQuad, nullptr);
    m_fCurAddSpeed = 0;
}

void BulletSpecial::UpdateMove() {
    m_faderSpeed.Update(DeltaTime());
    m_fCurAddSpeed = m_faderSpeed.GetCurValue();
    m_vPos += m_vMoveDir * (GetSpeed() * DeltaTime());
}
