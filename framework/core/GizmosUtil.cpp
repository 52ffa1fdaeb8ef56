/*
 * Keeps a list of timed shapes and draws them from OnDrawGizmos. The overloads that take seconds
 * store an entry through Queue; the pass later spends each entry's time and hands a copy to Draw,
 * which picks the matching static overload by type. The static overloads store nothing and go
 * straight to DebugDraw.
 */
#include "framework/core/GizmosUtil.h"

#include "platform/DebugDraw.h"

using eng::DebugDraw;
using eng::Vector3;

bool GizmosUtil::GizmosInfo::OnUpdate() {
    fTime -= eng::Time().deltaTime;
    // Exactly 0 counts as spent. With 0.05 s queued and 0.02 s per pass, an entry is drawn with
    // 0.03 and 0.01 left, then a last time at -0.01.
    return fTime > 0;
}

// The meaning of v1, v2 and f depends on the type, so each caller must fill them the way Draw
// reads them back: a sphere has its centre in v1 and its radius in f, and its v2 is not used.
void GizmosUtil::Queue(GIZEMOS_TYPE type, const Vector3& v1, const Vector3& v2, float f, const eng::Color& c,
                       float seconds) {
    GizmosInfo info;
    info.v1 = v1;
    info.v2 = v2;
    info.f = f;
    info.c = c;
    info.fTime = seconds;
    info.eType = type;
    m_listGizmosInfo.push_back(info);
}

void GizmosUtil::DrawLine(const Vector3& v1, const Vector3& v2, const eng::Color& c, float seconds) {
    Queue(GIZEMOS_TYPE::GT_Line, v1, v2, 0, c, seconds);
}
void GizmosUtil::DrawRay(const Vector3& from, const Vector3& direction, const eng::Color& c, float seconds) {
    Queue(GIZEMOS_TYPE::GT_Ray, from, direction, 0, c, seconds);
}
void GizmosUtil::DrawCube(const Vector3& centre, const Vector3& size, const eng::Color& c, float seconds) {
    Queue(GIZEMOS_TYPE::GT_Cube, centre, size, 0, c, seconds);
}
void GizmosUtil::DrawWireCube(const Vector3& centre, const Vector3& size, const eng::Color& c, float seconds) {
    Queue(GIZEMOS_TYPE::GT_WireCube, centre, size, 0, c, seconds);
}
void GizmosUtil::DrawShpere(const Vector3& centre, float radius, const eng::Color& c, float seconds) {
    Queue(GIZEMOS_TYPE::GT_Shpere, centre, {}, radius, c, seconds);
}
void GizmosUtil::DrawWireSphere(const Vector3& centre, float radius, const eng::Color& c, float seconds) {
    Queue(GIZEMOS_TYPE::GT_WireSphere, centre, {}, radius, c, seconds);
}
void GizmosUtil::DrawBox2D(const Vector3& v1, const Vector3& v2, float thickness, const eng::Color& c, float seconds) {
    Queue(GIZEMOS_TYPE::GT_Box2D, v1, v2, thickness, c, seconds);
}

void GizmosUtil::DrawLine(const Vector3& v1, const Vector3& v2, const eng::Color& c) {
    // The colour is DebugDraw state rather than an argument of the shape call, so it has to be set
    // first here and in the other static forms.
    DebugDraw::SetColor(c);
    DebugDraw::DrawLine(v1, v2);
}
void GizmosUtil::DrawRay(const Vector3& from, const Vector3& direction, const eng::Color& c) {
    DebugDraw::SetColor(c);
    DebugDraw::DrawRay(from, direction);
}
void GizmosUtil::DrawCube(const Vector3& centre, const Vector3& size, const eng::Color& c) {
    DebugDraw::SetColor(c);
    DebugDraw::DrawCube(centre, size);
}
void GizmosUtil::DrawWireCube(const Vector3& centre, const Vector3& size, const eng::Color& c) {
    DebugDraw::SetColor(c);
    DebugDraw::DrawWireCube(centre, size);
}
void GizmosUtil::DrawShpere(const Vector3& centre, float radius, const eng::Color& c) {
    DebugDraw::SetColor(c);
    DebugDraw::DrawSphere(centre, radius);
}
void GizmosUtil::DrawWireSphere(const Vector3& centre, float radius, const eng::Color& c) {
    DebugDraw::SetColor(c);
    DebugDraw::DrawWireSphere(centre, radius);
}

void GizmosUtil::DrawBox2D(const Vector3& v1, const Vector3& v2, float thickness, const eng::Color& c) {
    // With v1 (0,0,0), v2 (4,0,0) and thickness 0.5, d is (1,0,0) and the corners are (0,0.5),
    // (0,-0.5), (4,0.5), (4,-0.5), a band 1 wide. The cross products drop d's z part, so a line
    // tilted out of the x-y plane gives a narrower band, and one along z gives no area.
    const Vector3 d = (v2 - v1).normalized();
    const Vector3 forward = Vector3::forward();
    const Vector3 back(0, 0, -1);
    std::vector<Vector3> vertices = {
        v1 + Vector3::Cross(d, back) * thickness, v1 + Vector3::Cross(d, forward) * thickness,
        v2 + Vector3::Cross(forward, d) * thickness, v2 + Vector3::Cross(back, d) * thickness};
    // The first two triangles wind one way and the last two the opposite way over the same four
    // corners, which makes the quad visible from both sides.
    std::vector<int> triangles = {0, 2, 1, 2, 3, 1, 1, 3, 0, 3, 2, 0};
    std::vector<Vector3> normals(4, back);
    DebugDraw::SetColor(c);
    DebugDraw::DrawMesh(std::move(vertices), std::move(triangles), std::move(normals));
}

void GizmosUtil::Draw(const GizmosInfo& info) {
    // The calls pass no seconds, so they resolve to the static overloads; a timed one would queue
    // the shape again.
    switch (info.eType) {
        case GIZEMOS_TYPE::GT_Line: DrawLine(info.v1, info.v2, info.c); break;
        case GIZEMOS_TYPE::GT_Ray: DrawRay(info.v1, info.v2, info.c); break;
        case GIZEMOS_TYPE::GT_Cube: DrawCube(info.v1, info.v2, info.c); break;
        case GIZEMOS_TYPE::GT_WireCube: DrawWireCube(info.v1, info.v2, info.c); break;
        case GIZEMOS_TYPE::GT_Shpere: DrawShpere(info.v1, info.f, info.c); break;
        case GIZEMOS_TYPE::GT_WireSphere: DrawWireSphere(info.v1, info.f, info.c); break;
        case GIZEMOS_TYPE::GT_Box2D: DrawBox2D(info.v1, info.v2, info.f, info.c); break;
    }
}

void GizmosUtil::OnDrawGizmos() {
    // Walking from the end lets the erase shift only entries already visited. The test comes
    // before the decrement, so i never wraps inside the body and an empty list is skipped.
    for (size_t i = m_listGizmosInfo.size(); i-- > 0;) {
        // Copied because the erase below may remove the element before it is drawn; the time is
        // spent on the stored entry, not on this copy.
        const GizmosInfo info = m_listGizmosInfo[i];
        if (!m_listGizmosInfo[i].OnUpdate()) m_listGizmosInfo.erase(m_listGizmosInfo.begin() + static_cast<long>(i));
        Draw(info);
    }
}
