#pragma once
// The common bullet: along its path, then straight on; its hits that count
// fill the owner's ultimate gauge. The special bullet aims at the nearest
// monster and speeds up over its fade time; it never follows a path.

#include "Script/Game/Bullet/Bullet.h"
#include "framework/ui/Fader.h"

class BulletNormal : public Bullet {
public:
    // A bullet with nothing to travel (a path whose lines have no length, or no path and no
    // speed) would hang at its firing point, holding its attacker: it ends at once.
    void OnFire(Unit* owner) override;
    virtual bool HasLengthToTravel() const;
    BulletType GetBulletType() const override { return BulletType::BT_BulletNormal; }
    void SetEventUnit(const EnemyHitEvent& enemyHit, const UltimateGaugeEvent& ultimateGauge) override;
    void UpdateMove() override;
    void UpdateUltimateGauge() override;
    void UpdateTransform() override;
    void OnUnitOwnerStop() override;

protected:
    UltimateGaugeEvent EventUpdateUltimateGauge;
    // The sink EventUpdateUltimateGauge holds, when it is a controller's (none for any other).
    GaugeSink* m_pGaugeSink = nullptr;
    // A spinning sprite's angle about its axis, in degrees, kept from frame to frame (read back
    // from its rotation it would cost an inverse trigonometric round trip per frame).
    float m_fSpinAngle = 0;
};

class BulletSpecial : public BulletNormal {
public:
    BulletType GetBulletType() const override { return BulletType::BT_BulletSpecial; }
    bool HasLengthToTravel() const override { return m_fAddSpeed > 0 || BulletNormal::HasLengthToTravel(); }
    void OnFire(Unit* owner) override;
    void UpdateMove() override;
    float GetSpeed() const override { return m_fOrgSpeed + m_fRanSpeed + m_fCurAddSpeed; }

    // Template settings.
    float m_fAddSpeed = 0;
    float m_fFadeTime = 0;

protected:
    Fader m_faderSpeed;
    float m_fCurAddSpeed = 0;
};
