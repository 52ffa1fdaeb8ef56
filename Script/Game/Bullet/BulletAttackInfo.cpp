#include "Script/Game/Bullet/BulletAttackInfo.h"

#include <cmath>

#include "platform/Log.h"

// ---- nodes and lines ------------------------------------------------------------------

JsonPtr BulletPathInfo::JsonEncode() {
    SetJsonValue("pos_x", m_vPos.x);
    SetJsonValue("pos_y", m_vPos.y);
    SetJsonValue("speed", m_fMoveSpeed);
    SetJsonValue("fadeTime", m_fMoveSpeedFadeTime);
    SetJsonValue("rotSpeed", m_fRotationSpeed);
    SetJsonValue("rotFadeTime", m_fRotationSpeedFadeTime);
    SetJsonValue("angle", m_fAngle);
    SetJsonValue("waitTime", m_fWaitTime);
    SetJsonValue("straight", m_bStraight);
    return m_JsonObject;
}

void BulletPathInfo::JsonDecode() {
    GetJsonValue("pos_x", m_vPos.x);
    GetJsonValue("pos_y", m_vPos.y);
    GetJsonValue("speed", m_fMoveSpeed);
    GetJsonValue("fadeTime", m_fMoveSpeedFadeTime);
    GetJsonValue("rotSpeed", m_fRotationSpeed);
    GetJsonValue("rotFadeTime", m_fRotationSpeedFadeTime);
    GetJsonValue("angle", m_fAngle);
    GetJsonValue("waitTime", m_fWaitTime);
    GetJsonValue("straight", m_bStraight);
}

void BulletPathLine::SetInfo(const BulletPathInfo* start, const BulletPathInfo* end) {
    m_infoStart = start;
    m_infoEnd = end;
    SetLine(start->m_vPos, end->m_vPos);
}

bool BulletPathLine::GetMovePoint(float distance, eng::Vector2& position, eng::Vector2& direction) const {
    if (m_listPathPos.size() < 2) {
        position = eng::Vector2::zero();
        direction = eng::Vector2::zero();
        return false;
    }
    float remaining = 0;
    if (Walk(distance, position, direction, remaining)) return true;
    direction = LastDirection();
    const float angle = m_infoEnd ? m_infoEnd->m_fAngle : 0.0f;
    if (angle != 0) {
        const double radians = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
        const auto c = static_cast<float>(std::cos(radians));
        const auto s = static_cast<float>(std::sin(radians));
        direction = {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
    }
    position = m_listPathPos.back() + direction * remaining;
    return false;
}

// ---- one bullet -----------------------------------------------------------------------

BulletType BulletInfo::ToBulletType(const std::string& text) {
    if (text == "laser") return BulletType::BT_BulletLaser;
    if (text == "missile") return BulletType::BT_BulletMissile;
    return BulletType::BT_BulletNormal;
}

const char* BulletInfo::ToBulletTypeText(BulletType type) {
    switch (type) {
        case BulletType::BT_BulletLaser: return "laser";
        case BulletType::BT_BulletMissile: return "missile";
        default: return "normal";
    }
}

JsonPtr BulletInfo::JsonEncode() {
    SetJsonValue("bulletType", std::string(ToBulletTypeText(m_eBulletType)));
    SetJsonValue("prefab", m_strPrefab);
    SetJsonValue("scale", m_fScale);
    SetJsonValue("fireEffect", m_strFireEffect);
    SetJsonValue("fireSound", m_strFireSound);
    SetJsonValue("hitEffect", m_strHitEffect);
    SetJsonValue("hitSound", m_strHitSound);
    SetJsonValue("startTime", m_fStartTime);
    SetJsonValue("ranStartMaxTime", m_fRanStartMaxTime);
    SetJsonValue("ranMinSpeed", m_fRanMinSpeed);
    SetJsonValue("ranMaxSpeed", m_fRanMaxSpeed);
    SetJsonValue("missileRotSpeed", m_fMissileRotSpeed);
    SetJsonValue("missileTrackingTime", m_fMissileTrackingTime);
    SetJsonValue("ranMinAngle", m_fRanMinAngle);
    SetJsonValue("ranMaxAngle", m_fRanMaxAngle);
    SetJsonValue("pos_x", m_vOffsetPos.x);
    SetJsonValue("pos_y", m_vOffsetPos.y);
    SetJsonValue("ranPosRadius", m_fRanPosRadius);
    SetJsonValue("rotSpeed", m_fRotSpeed);
    SetJsonValue("useAttackRot", m_bUseAttackRot);
    SetJsonValue("main_atkPer", m_fMainAtkPer);
    SetJsonValue("sub_bullet", m_bSubBullet);
    SetJsonValue("sub_atkPer", m_fSubAtkPer);
    SetJsonValue("ten_index", m_nTenIndex);
    JsonPtr nodes = GetNextJsonArray();
    for (const auto& node : m_listBulletPathInfo) nodes->push_back(*node->StartJsonEncode());
    (*m_JsonObject)["path"] = *nodes;
    return m_JsonObject;
}

void BulletInfo::JsonDecode() {
    std::string type;
    if (GetJsonValue("bulletType", type)) m_eBulletType = ToBulletType(type);
    GetJsonValue("prefab", m_strPrefab);
    GetJsonValue("scale", m_fScale);
    GetJsonValue("fireEffect", m_strFireEffect);
    GetJsonValue("fireSound", m_strFireSound);
    GetJsonValue("hitEffect", m_strHitEffect);
    GetJsonValue("hitSound", m_strHitSound);
    GetJsonValue("startTime", m_fStartTime);
    GetJsonValue("ranStartMaxTime", m_fRanStartMaxTime);
    GetJsonValue("ranMinSpeed", m_fRanMinSpeed);
    GetJsonValue("ranMaxSpeed", m_fRanMaxSpeed);
    GetJsonValue("missileRotSpeed", m_fMissileRotSpeed);
    GetJsonValue("missileTrackingTime", m_fMissileTrackingTime);
    GetJsonValue("ranMinAngle", m_fRanMinAngle);
    GetJsonValue("ranMaxAngle", m_fRanMaxAngle);
    GetJsonValue("pos_x", m_vOffsetPos.x);
    GetJsonValue("pos_y", m_vOffsetPos.y);
    GetJsonValue("ranPosRadius", m_fRanPosRadius);
    GetJsonValue("rotSpeed", m_fRotSpeed);
    GetJsonValue("useAttackRot", m_bUseAttackRot);
    GetJsonValue("main_atkPer", m_fMainAtkPer);
    GetJsonValue("sub_bullet", m_bSubBullet);
    GetJsonValue("sub_atkPer", m_fSubAtkPer);
    GetJsonValue("ten_index", m_nTenIndex);
    m_listBulletPathInfo.clear();
    if (JsonPtr nodes = GetJsonArrayValue("path"); nodes && nodes->is_array()) {
        for (const JsonValue& element : *nodes) {
            auto node = std::make_shared<BulletPathInfo>();
            // A node that stops part-way keeps what it read; the bullet stays.
            node->StartJsonDecode(ShareJsonPart(nodes, element));
            m_listBulletPathInfo.push_back(std::move(node));
        }
    }
    OnCalSplinePath();
}

void BulletInfo::OnCalSplinePath() {
    m_listBulletPathLine.clear();
    const size_t n = m_listBulletPathInfo.size();
    for (size_t i = 1; i < n; ++i)
        m_listBulletPathLine.emplace_back().SetInfo(m_listBulletPathInfo[i - 1].get(), m_listBulletPathInfo[i].get());
    const auto runs = path_stretch::CollectRuns(
        n, [this](size_t i) { return m_listBulletPathInfo[i]->m_bStraight; },
        [this](size_t i) { return eng::Vector3(m_listBulletPathInfo[i]->m_vPos); });
    path_stretch::ApplyRuns(runs, m_listBulletPathLine,
                            [](const BulletPathLine& line) { return line.GetBulletPathInfoStart()->m_vPos; });
}

// ---- the pattern ----------------------------------------------------------------------

JsonPtr BulletAttackInfo::JsonEncode() {
    JsonPtr bullets = GetNextJsonArray();
    for (const auto& bullet : m_listBulletInfo) bullets->push_back(*bullet->StartJsonEncode());
    (*m_JsonObject)["bullet"] = *bullets;
    return m_JsonObject;
}

void BulletAttackInfo::JsonDecode() {
    m_listBulletInfo.clear();
    JsonPtr bullets = GetJsonArrayValue("bullet");
    if (!bullets || !bullets->is_array()) return;
    m_nTenMaxIndex = 0;
    for (const JsonValue& element : *bullets) {
        auto bullet = std::make_shared<BulletInfo>();
        if (!bullet->StartJsonDecode(ShareJsonPart(bullets, element))) {
            eng::Log::Error("Bullet Parse Error");
            m_listBulletInfo.clear();
            return;
        }
        if (bullet->m_nTenIndex > 0 && bullet->m_nTenIndex > m_nTenMaxIndex) m_nTenMaxIndex = bullet->m_nTenIndex;
        m_listBulletInfo.push_back(std::move(bullet));
    }
}

void BulletAttackInfo::GetPreLoadingData(std::map<std::string, int>& prefabUses) const {
    for (const auto& bullet : m_listBulletInfo) ++prefabUses[bullet->m_strPrefab];
}

bool BulletAttackInfo::IsLaserForPlayer() const {
    for (const auto& bullet : m_listBulletInfo)
        if (bullet->m_eBulletType == BulletType::BT_BulletLaser) return true;
    return false;
}
