#pragma once
// A bullet-pattern file: the bullets one firing releases, each with its
// template, timing, speed and angle spread, damage factors, volley slot and
// an optional path of nodes (straight, or smoothed where nodes are not
// straight). Shared read-only by every bullet fired from it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Script/Game/Common/PathPolyline.h"
#include "framework/core/PoolGroupNote.h"
#include "framework/core/SerializerJson.h"
#include "platform/Math.h"

enum class BulletType : int32_t {
    BT_BulletNormal = 0,
    BT_BulletSpecial = 1,
    BT_BulletLaser = 2,
    BT_BulletLaserPlayer = 3,
    BT_BulletMissile = 4,
};

class BulletPathInfo : public SerializerJson {
public:
    // Relative to the fire position.
    eng::Vector2 m_vPos;
    float m_fMoveSpeed = 0;
    float m_fMoveSpeedFadeTime = 0;
    float m_fRotationSpeed = 0;
    float m_fRotationSpeedFadeTime = 0;
    // Degrees: on the first node it turns the fire direction; on a line's end
    // node it turns the direction a bullet keeps past that line.
    float m_fAngle = 0;
    float m_fWaitTime = 0;
    bool m_bStraight = false;

    JsonPtr JsonEncode() override;
    void JsonDecode() override;
    // The turn about the z axis by m_fAngle, worked out once for the angle it holds (every bullet
    // fired along the path turns by it).
    const eng::Quaternion& AngleRotation() const;

private:
    void JsonFields(Fields& f);
    mutable eng::Quaternion m_qAngleRotation;
    mutable float m_fRotationAngle = 0;
    mutable bool m_bRotationKept = false;
};

class BulletPathLine : public PathPolyline {
public:
    void SetInfo(const BulletPathInfo* start, const BulletPathInfo* end);

    // The point `distance` along the line and the piece's direction: true on
    // the line; past its end, false with the point continued along the last
    // direction turned by the end node's angle. Fewer than two points: false
    // at the origin with no direction.
    bool GetMovePoint(float distance, eng::Vector2& position, eng::Vector2& direction) const {
        float remaining = 0;
        if (m_listPathPos.size() >= 2 && Walk(distance, position, direction, remaining)) return true;
        return MovePointPast(remaining, position, direction);
    }

    float GetSpeed() const { return m_infoStart->m_fMoveSpeed; }
    float GetSpeedFadeTime() const { return m_infoStart->m_fMoveSpeedFadeTime; }
    float GetWaitTime() const { return m_infoStart->m_fWaitTime; }
    float GetAngle() const { return m_infoStart->m_fAngle; }
    float GetEndSpeed() const { return m_infoEnd->m_fMoveSpeed; }
    const BulletPathInfo* GetBulletPathInfoStart() const { return m_infoStart; }
    const BulletPathInfo* GetBulletPathInfoEnd() const { return m_infoEnd; }

private:
    // GetMovePoint past the line's end by `remaining` (or with fewer than two points).
    bool MovePointPast(float remaining, eng::Vector2& position, eng::Vector2& direction) const;

    const BulletPathInfo* m_infoStart = nullptr;
    const BulletPathInfo* m_infoEnd = nullptr;
};

class BulletInfo : public SerializerJson {
public:
    BulletType m_eBulletType = BulletType::BT_BulletNormal;
    std::string m_strPrefab;
    float m_fScale = 1;
    std::string m_strFireEffect;
    std::string m_strFireSound;
    std::string m_strHitEffect;
    std::string m_strHitSound;
    float m_fStartTime = 0;
    float m_fRanStartMaxTime = 0;
    float m_fRanMinSpeed = 0;
    float m_fRanMaxSpeed = 0;
    float m_fMissileRotSpeed = 0;
    float m_fMissileTrackingTime = 0;
    float m_fRanMinAngle = 0;
    float m_fRanMaxAngle = 0;
    eng::Vector2 m_vOffsetPos;
    float m_fRanPosRadius = 0;
    float m_fRotSpeed = 0;
    bool m_bUseAttackRot = false;
    float m_fMainAtkPer = 1;
    bool m_bSubBullet = false;
    float m_fSubAtkPer = 0;
    // Volley slot; 0 or less fires in every volley.
    int32_t m_nTenIndex = 0;
    std::vector<std::shared_ptr<BulletPathInfo>> m_listBulletPathInfo;
    // One per pair of successive nodes, built while reading.
    std::vector<BulletPathLine> m_listBulletPathLine;
    // The object pool group of m_strPrefab, as the bullets of this entry last found it (not read
    // from the file: each take and hand-back of one of them would look the name up again).
    mutable PoolGroupNote m_PoolGroupNote;

    // "laser" and "missile" exactly; anything else is a normal bullet.
    static BulletType ToBulletType(const std::string& text);
    static const char* ToBulletTypeText(BulletType type);

    JsonPtr JsonEncode() override;
    void JsonDecode() override;

    // Rebuilds the lines and the smoothed stretches from the nodes.
    void OnCalSplinePath();

private:
    void JsonFields(Fields& f);
};

class BulletAttackInfo : public SerializerJson {
public:
    static constexpr const char* kFolder = "Info/Bullet/";

    std::vector<std::shared_ptr<BulletInfo>> m_listBulletInfo;
    // The largest positive volley slot of the pattern; 0 when none.
    int32_t m_nTenMaxIndex = 0;

    JsonPtr JsonEncode() override;
    // A bullet that does not read (not an object, or a value of the wrong
    // kind) empties the whole pattern with the error "Bullet Parse Error".
    void JsonDecode() override;

    // Adds one use of each bullet's template name.
    void GetPreLoadingData(std::map<std::string, int>& prefabUses) const;
    bool IsLaserForPlayer() const;

private:
    void JsonFields(Fields& f);
};
