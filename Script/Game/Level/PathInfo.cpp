/*
 * Reads and writes monster paths as JSON and turns them into lines that can be walked.
 * PathInfo::JsonDecode builds the nodes; OnStartPathInfoTransform then moves them from anchor to
 * world coordinates, closes a loop, cuts the lines and looks for the alert point, each step using
 * the result of the one before. The lines keep plain pointers to the nodes, so the nodes must
 * outlive them. MovePath follows a finished line through PathLine::OnPathMove.
 */
#include "Script/Game/Level/PathInfo.h"

#include "framework/core/SerializerJsonFields.h"
#include "framework/core/TamrelMath.h"

// ---- nodes ----------------------------------------------------------------------------

void PathBaseInfo::CopyPathInfo(PathBaseInfo& target) const {
    // Animation name and attack flag are not copied; the target keeps its own.
    target.m_eAnchor = m_eAnchor;
    target.m_vPos = m_vPos;
    target.m_bStraight = m_bStraight;
}

// The node's kind is written for the path, which reads it to make the node.
void PathBaseInfo::JsonFields(Fields& f) {
    f.Written("type", GetPathInfoType());
    f("eAnchor", m_eAnchor);
    f("pos_x", m_vPos.x);
    f("pos_y", m_vPos.y);
    f("aniName", m_strPlayAniName);
    f("straight", m_bStraight);
    f("attackStart", m_bAttackStart);
}

JsonPtr PathBaseInfo::JsonEncode() {
    Fields f(*this, Fields::Direction::Encode);
    JsonFields(f);
    return m_JsonObject;
}

void PathBaseInfo::JsonDecode() {
    Fields f(*this, Fields::Direction::Decode);
    JsonFields(f);
}

// The y axis points up. For half sizes 360 and 640, PSA_TopRight gives (360, 640), so a node
// stored as (-10, 20) lands at (350, 660), 20 above the top edge.
eng::Vector2 PathBaseInfo::GetAnchorPoint(PathScreenAnchor anchor, float w, float h) {
    switch (anchor) {
        case PathScreenAnchor::PSA_TopLeft: return {-w, h};
        case PathScreenAnchor::PSA_Top: return {0, h};
        case PathScreenAnchor::PSA_TopRight: return {w, h};
        case PathScreenAnchor::PSA_Left: return {-w, 0};
        case PathScreenAnchor::PSA_Right: return {w, 0};
        case PathScreenAnchor::PSA_BottomLeft: return {-w, -h};
        case PathScreenAnchor::PSA_Bottom: return {0, -h};
        case PathScreenAnchor::PSA_BottomRight: return {w, -h};
        default: return {0, 0};
    }
}

// Each number must give the class whose GetPathInfoType returns it, since AsMoveNode in MovePath
// picks its static_cast by that value.
std::shared_ptr<PathBaseInfo> PathBaseInfo::Create(PathInfoType type) {
    switch (type) {
        case PathInfoType::PIT_Start: return std::make_shared<PathStartInfo>();
        case PathInfoType::PIT_Move: return std::make_shared<PathMoveInfo>();
        case PathInfoType::PIT_Wait: return std::make_shared<PathWaitInfo>();
        case PathInfoType::PIT_Stop: return std::make_shared<PathStopInfo>();
        case PathInfoType::PIT_End: return std::make_shared<PathEndInfo>();
        default: return nullptr;
    }
}

void PathMoveInfo::CopyPathInfo(PathBaseInfo& target) const {
    PathBaseInfo::CopyPathInfo(target);
    // A stop or end node as target has no speed to fill and gets the base part only.
    if (auto* move = dynamic_cast<PathMoveInfo*>(&target)) {
        move->m_fSpeed = m_fSpeed;
        move->m_fSpeedFadeTime = m_fSpeedFadeTime;
    }
}

void PathMoveInfo::JsonFields(Fields& f) {
    PathBaseInfo::JsonFields(f);
    f("speed", m_fSpeed);
    f("fadeTime", m_fSpeedFadeTime);
}

void PathWaitInfo::CopyPathInfo(PathBaseInfo& target) const {
    PathMoveInfo::CopyPathInfo(target);
    if (auto* wait = dynamic_cast<PathWaitInfo*>(&target)) wait->m_fWaitTime = m_fWaitTime;
}

void PathWaitInfo::JsonFields(Fields& f) {
    PathMoveInfo::JsonFields(f);
    f("wait", m_fWaitTime);
}

// ---- lines ----------------------------------------------------------------------------

void PathLine::SetInfo(const PathBaseInfo* start, const PathBaseInfo* end) {
    m_infoStart = start;
    m_infoEnd = end;
    if (start && end)
        SetLine(start->m_vPos, end->m_vPos);
    else if (start)
        SetPoint(start->m_vPos);
}

bool PathLine::OnPathMove(eng::Vector2& position, eng::Vector2& direction, float distance) const {
    // Set before the walk as a fallback: from the first point straight along the caller's
    // direction. From (0, 0) with direction (1, 0), distance 12 gives (12, 0) even if the line is
    // only 10 long.
    if (m_listPathPos.size() == 1)
        position = m_listPathPos.front();
    else if (m_listPathPos.size() > 1)
        position = m_listPathPos.front() + direction * distance;
    // One point has no length to travel, so the answer is false although the position was set.
    // MovePath::OnUpdate therefore tests for a stop node before asking.
    if (m_listPathPos.size() < 2) return false;
    float remaining = 0;
    return Walk(distance, position, direction, remaining);
}

bool PathLine::FindNearCrossPathBaseLineInScreenPosition(float w, float h, eng::Vector3& point,
                                                         eng::Vector3& direction) const {
    if (!m_infoStart || !m_infoEnd) return false;
    // Clockwise from the top left, with the first corner repeated to close the fourth edge. The
    // order matters: the inward direction is worked out from it.
    const eng::Vector3 corners[5] = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}};
    const eng::Vector3 a = m_infoStart->m_vPos;
    const eng::Vector3 b = m_infoEnd->m_vPos;
    for (int edge = 0; edge < 4; ++edge) {
        eng::Vector3 onLine, onEdge;
        float distance = 0;
        // The straight chord between the nodes only selects the edge; the point itself comes from
        // the line's own pieces, which may be curved.
        if (TamrelMath::GetNearestPointOnSegment(a, b, corners[edge], corners[edge + 1], onLine, onEdge, distance))
            return FindNearPathLineInScreenPosition(corners[edge], corners[edge + 1], point, direction);
    }
    return false;
}

bool PathLine::FindNearPathLineInScreenPosition(const eng::Vector3& edgeStart, const eng::Vector3& edgeEnd,
                                                eng::Vector3& point, eng::Vector3& direction) const {
    for (size_t j = 0; j + 1 < m_listPathPos.size(); ++j) {
        eng::Vector3 onPiece, onEdge;
        float distance = 0;
        if (!TamrelMath::GetNearestPointOnSegment(m_listPathPos[j], m_listPathPos[j + 1], edgeStart, edgeEnd, onPiece,
                                                  onEdge, distance))
            continue;
        const eng::Vector3 edge = (edgeEnd - edgeStart).normalized();
        point = {onPiece.x, onPiece.y, 0};
        // Turns the edge a quarter clockwise. The top edge runs along (1, 0) and gives (0, -1),
        // down into the screen; the right edge runs along (0, -1) and gives (-1, 0).
        direction = {edge.y, -edge.x, 0};
        return true;
    }
    return false;
}

// ---- the path -------------------------------------------------------------------------

void PathInfo::JsonFields(Fields& f) {
    f("userMoveDir", m_bUseMoveDirection);
    f("loop", m_bLoop);
    f.Array(
        "path",
        [this](JsonValue& nodes) {
            for (const auto& node : m_listPathInfo) nodes.push_back(*node->StartJsonEncode());
        },
        [this](const JsonPtr& nodes) {
            for (const JsonValue& element : *nodes) {
                // Starts at 0, outside the valid kinds, so an entry that yields no type is refused
                // below.
                int32_t type = 0;
                GetJsonValue(&element, "type", type);
                std::shared_ptr<PathBaseInfo> node = PathBaseInfo::Create(static_cast<PathInfoType>(type));
                if (!node) throw JsonValueError("path node type " + std::to_string(type) + " is not 1 to 5");
                node->StartJsonDecode(ShareJsonPart(nodes, element));
                // Added after its decode, so a node whose decode throws does not enter the list.
                m_listPathInfo.push_back(std::move(node));
            }
        });
}

JsonPtr PathInfo::JsonEncode() {
    Fields f(*this, Fields::Direction::Encode);
    JsonFields(f);
    return m_JsonObject;
}

void PathInfo::JsonDecode() {
    m_listPathInfo.clear();
    Fields f(*this, Fields::Direction::Decode);
    JsonFields(f);
}

// Call it once per read: a second call would add the anchor offsets again.
void PathInfo::OnStartPathInfoTransform(float halfWidth, float halfHeight) {
    m_bReady = true;
    OnTransformFromPathAnchor(halfWidth, halfHeight);
    // Must follow the transform: the repeated entry is the same node and would be moved twice.
    // With an anchor x of 360, -10 would become 350 and then 710.
    if (m_bLoop && !m_listPathInfo.empty()) m_listPathInfo.push_back(m_listPathInfo.front());
    MakeMovePathLine();
    CalAlertPoint(halfWidth, halfHeight);
}

void PathInfo::OnTransformFromPathAnchor(float halfWidth, float halfHeight) {
    for (const auto& node : m_listPathInfo) node->OnTransformFromPathAnchor(halfWidth, halfHeight);
}

std::shared_ptr<PathBaseInfo> PathInfo::CopyFirstPathInfo() const {
    if (m_listPathInfo.empty()) return nullptr;
    const PathBaseInfo& first = *m_listPathInfo.front();
    std::shared_ptr<PathBaseInfo> copy = PathBaseInfo::Create(first.GetPathInfoType());
    first.CopyPathInfo(*copy);
    return copy;
}

// Nodes Start, Move, Move, Stop give three lines between neighbours and a fourth holding only the
// stop; a single node gives none.
void PathInfo::MakeMovePathLine() {
    m_listPathLine.clear();
    const size_t n = m_listPathInfo.size();
    for (size_t i = 0; i + 1 < n; ++i)
        m_listPathLine.emplace_back().SetInfo(m_listPathInfo[i].get(), m_listPathInfo[i + 1].get());
    const auto runs = path_stretch::CollectRuns(
        n, [this](size_t i) { return m_listPathInfo[i]->m_bStraight; },
        [this](size_t i) { return eng::Vector3(m_listPathInfo[i]->m_vPos); });
    // Runs before the stop line is added, while line i still starts at node i.
    path_stretch::ApplyRuns(runs, m_listPathLine, [](const PathLine& line) { return line.GetPathInfoStart()->m_vPos; });
    if (n > 1 && m_listPathInfo.back()->GetPathInfoType() == PathInfoType::PIT_Stop)
        m_listPathLine.emplace_back().SetInfo(m_listPathInfo.back().get(), nullptr);
}

// The first line in path order with a crossing wins. If there are lines but none crosses, the
// point ends at the origin and the direction keeps its old value.
void PathInfo::CalAlertPoint(float halfWidth, float halfHeight) {
    for (const PathLine& line : m_listPathLine) {
        m_vAlertPoint = eng::Vector3::zero();
        if (line.FindNearCrossPathBaseLineInScreenPosition(halfWidth, halfHeight, m_vAlertPoint, m_vAlertDir)) return;
    }
}
