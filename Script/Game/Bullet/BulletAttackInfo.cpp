/*
 * Turns a bullet pattern into JSON and back, and works out the geometry of each bullet's path.
 * Decoding nests: the pattern decodes its bullets, and each bullet decodes its path nodes and then
 * joins neighbouring nodes into path lines. Each class's JsonFields serves both directions, so a
 * key listed there is written and read by the same line. The lines point at the bullet's nodes
 * without owning them, so a change to the node list has to be followed by OnCalSplinePath.
 */
#include "Script/Game/Bullet/BulletAttackInfo.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "framework/core/SerializerJsonFields.h"
#include "platform/Log.h"

// ---- nodes and lines ------------------------------------------------------------------

void BulletPathInfo::JsonFields(Fields& f) {
    f("pos_x", m_vPos.x);
    f("pos_y", m_vPos.y);
    f("speed", m_fMoveSpeed);
    f("fadeTime", m_fMoveSpeedFadeTime);
    f("rotSpeed", m_fRotationSpeed);
    f("rotFadeTime", m_fRotationSpeedFadeTime);
    f("angle", m_fAngle);
    f("waitTime", m_fWaitTime);
    f("straight", m_bStraight);
}

// Works the rotation out on the first call and again once m_fAngle differs from the angle it was
// last made for. The reference is to the kept value, which a later call rewrites after such a
// change.
const eng::Quaternion& BulletPathInfo::AngleRotation() const {
    // Kept for the angle's bits: a zero of the other sign turns by another zero.
    if (!m_bRotationKept || std::bit_cast<uint32_t>(m_fRotationAngle) != std::bit_cast<uint32_t>(m_fAngle)) {
        m_qAngleRotation = eng::Quaternion::AngleAxis(m_fAngle, eng::Vector3::forward());
        m_fRotationAngle = m_fAngle;
        m_bRotationKept = true;
    }
    return m_qAngleRotation;
}

JsonPtr BulletPathInfo::JsonEncode() {
    Fields f(*this, Fields::Direction::Encode);
    JsonFields(f);
    return m_JsonObject;
}

void BulletPathInfo::JsonDecode() {
    Fields f(*this, Fields::Direction::Decode);
    JsonFields(f);
}

// Both nodes are read here, so neither may be null, and they must outlive the line.
void BulletPathLine::SetInfo(const BulletPathInfo* start, const BulletPathInfo* end) {
    m_infoStart = start;
    m_infoEnd = end;
    SetLine(start->m_vPos, end->m_vPos);
}

// Carries a point beyond the line's end by the remaining distance, along the last direction turned
// by the end node's angle. It returns false on both routes, so the result is in the two output
// arguments. With fewer than two points there is no direction, and both come back zero.
bool BulletPathLine::MovePointPast(float remaining, eng::Vector2& position, eng::Vector2& direction) const {
    if (m_listPathPos.size() < 2) {
        position = eng::Vector2::zero();
        direction = eng::Vector2::zero();
        return false;
    }
    direction = LastDirection();
    const float angle = m_infoEnd ? m_infoEnd->m_fAngle : 0.0f;
    if (angle != 0) {
        const double radians = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
        const auto c = static_cast<float>(std::cos(radians));
        const auto s = static_cast<float>(std::sin(radians));
        // Positive angles turn counter-clockwise: at 90 degrees (1, 0) becomes about (0, 1), so a
        // remaining distance of 2 ends 2 above the last point.
        direction = {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
    }
    position = m_listPathPos.back() + direction * remaining;
    return false;
}

// ---- one bullet -----------------------------------------------------------------------

BulletType BulletInfo::ToBulletType(const std::string& text) {
    if (text == "laser") return BulletType::BT_BulletLaser;
    if (text == "missile") return BulletType::BT_BulletMissile;
    // Unknown or empty text, and text in another letter case, reads as a normal bullet and is not
    // reported as an error.
    return BulletType::BT_BulletNormal;
}

const char* BulletInfo::ToBulletTypeText(BulletType type) {
    switch (type) {
        case BulletType::BT_BulletLaser: return "laser";
        case BulletType::BT_BulletMissile: return "missile";
        default: return "normal";
    }
}

void BulletInfo::JsonFields(Fields& f) {
    f.Text("bulletType", m_eBulletType, ToBulletTypeText, ToBulletType);
    f("prefab", m_strPrefab);
    f("scale", m_fScale);
    f("fireEffect", m_strFireEffect);
    f("fireSound", m_strFireSound);
    f("hitEffect", m_strHitEffect);
    f("hitSound", m_strHitSound);
    f("startTime", m_fStartTime);
    f("ranStartMaxTime", m_fRanStartMaxTime);
    f("ranMinSpeed", m_fRanMinSpeed);
    f("ranMaxSpeed", m_fRanMaxSpeed);
    f("missileRotSpeed", m_fMissileRotSpeed);
    f("missileTrackingTime", m_fMissileTrackingTime);
    f("ranMinAngle", m_fRanMinAngle);
    f("ranMaxAngle", m_fRanMaxAngle);
    f("pos_x", m_vOffsetPos.x);
    f("pos_y", m_vOffsetPos.y);
    f("ranPosRadius", m_fRanPosRadius);
    f("rotSpeed", m_fRotSpeed);
    f("useAttackRot", m_bUseAttackRot);
    f("main_atkPer", m_fMainAtkPer);
    f("sub_bullet", m_bSubBullet);
    f("sub_atkPer", m_fSubAtkPer);
    f("ten_index", m_nTenIndex);
    f.Array(
        "path",
        [this](JsonValue& nodes) {
            for (const auto& node : m_listBulletPathInfo) nodes.push_back(*node->StartJsonEncode());
        },
        [this](const JsonPtr& nodes) {
            for (const JsonValue& element : *nodes) {
                auto node = std::make_shared<BulletPathInfo>();
                // A node that stops part-way keeps what it read; the bullet stays.
                node->StartJsonDecode(ShareJsonPart(nodes, element));
                m_listBulletPathInfo.push_back(std::move(node));
            }
        });
}

JsonPtr BulletInfo::JsonEncode() {
    Fields f(*this, Fields::Direction::Encode);
    JsonFields(f);
    return m_JsonObject;
}

void BulletInfo::JsonDecode() {
    // The path reader appends, so without this a second decode would add its nodes after the old
    // ones.
    m_listBulletPathInfo.clear();
    Fields f(*this, Fields::Direction::Decode);
    JsonFields(f);
    // Has to come last: it builds from the nodes just read and replaces lines that still point at
    // the cleared ones.
    OnCalSplinePath();
}

void BulletInfo::OnCalSplinePath() {
    m_listBulletPathLine.clear();
    const size_t n = m_listBulletPathInfo.size();
    // Four nodes give three lines; none or one gives no line, since the count starts at 1.
    for (size_t i = 1; i < n; ++i)
        m_listBulletPathLine.emplace_back().SetInfo(m_listBulletPathInfo[i - 1].get(), m_listBulletPathInfo[i].get());
    const auto runs = path_stretch::CollectRuns(
        n, [this](size_t i) { return m_listBulletPathInfo[i]->m_bStraight; },
        [this](size_t i) { return eng::Vector3(m_listBulletPathInfo[i]->m_vPos); });
    // Works on the finished lines, so the loop above must have run first.
    path_stretch::ApplyRuns(runs, m_listBulletPathLine,
                            [](const BulletPathLine& line) { return line.GetBulletPathInfoStart()->m_vPos; });
}

// ---- the pattern ----------------------------------------------------------------------

void BulletAttackInfo::JsonFields(Fields& f) {
    f.Array(
        "bullet",
        [this](JsonValue& bullets) {
            for (const auto& bullet : m_listBulletInfo) bullets.push_back(*bullet->StartJsonEncode());
        },
        [this](const JsonPtr& bullets) {
            // The highest index starts again at 0, so it belongs to this array alone: entries with
            // 0, 3 and 2 give 3.
            m_nTenMaxIndex = 0;
            for (const JsonValue& element : *bullets) {
                auto bullet = std::make_shared<BulletInfo>();
                if (!bullet->StartJsonDecode(ShareJsonPart(bullets, element))) {
                    eng::Log::Error("Bullet Parse Error");
                    // One bullet that fails to decode empties the whole pattern, including those
                    // read before it, whereas a failed path node leaves its bullet in place.
                    m_listBulletInfo.clear();
                    return;
                }
                if (bullet->m_nTenIndex > 0 && bullet->m_nTenIndex > m_nTenMaxIndex)
                    m_nTenMaxIndex = bullet->m_nTenIndex;
                m_listBulletInfo.push_back(std::move(bullet));
            }
        });
}

JsonPtr BulletAttackInfo::JsonEncode() {
    Fields f(*this, Fields::Direction::Encode);
    JsonFields(f);
    return m_JsonObject;
}

void BulletAttackInfo::JsonDecode() {
    m_listBulletInfo.clear();
    Fields f(*this, Fields::Direction::Decode);
    JsonFields(f);
}

void BulletAttackInfo::GetPreLoadingData(std::map<std::string, int>& prefabUses) const {
    // Adds to the counts already in the map, so one map can gather several patterns: three entries
    // with the same prefab raise its count by 3.
    for (const auto& bullet : m_listBulletInfo) ++prefabUses[bullet->m_strPrefab];
}

// True as soon as one entry is a laser, whatever the others are; an empty pattern gives false. No
// side or owner is looked at.
bool BulletAttackInfo::IsLaserForPlayer() const {
    for (const auto& bullet : m_listBulletInfo)
        if (bullet->m_eBulletType == BulletType::BT_BulletLaser) return true;
    return false;
}
