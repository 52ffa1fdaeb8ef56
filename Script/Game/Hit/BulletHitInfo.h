#pragma once
// The hit record a bullet fills for each of its hits and hands through the
// skill hooks to the unit it hits. Each bullet owns one and reuses it, so a
// hit allocates nothing; what a hook changes on one hit never reaches the
// next, because the value and the keep-flying flag are reset before each.

class Bullet;
class Unit;

class BulletHitInfo {
public:
    // Fixed when the bullet is set up: the owner's roll times the bullet's factor.
    void SetInfo(Bullet* bullet, float value, bool critical, bool subBullet) {
        m_bullet = bullet;
        m_unitHit = nullptr;
        m_fOrgHitValue = value;
        m_fHitValue = value;
        m_bLive = false;
        m_bSubBullet = subBullet;
        m_bApBullet = false;
        m_bCritical = critical;
        m_bHUDShow = !subBullet;
    }
    // Before a hit's hooks run.
    void OnStartHit(Unit* unit) {
        m_unitHit = unit;
        m_bLive = false;
        m_fHitValue = m_fOrgHitValue;
    }

    Bullet* m_bullet = nullptr;
    Unit* m_unitHit = nullptr;
    float m_fOrgHitValue = 0;
    float m_fHitValue = 0;
    // A hook sets it to keep the bullet flying after this hit.
    bool m_bLive = false;
    bool m_bSubBullet = false;
    bool m_bApBullet = false;
    bool m_bCritical = false;
    bool m_bHUDShow = true;
};
