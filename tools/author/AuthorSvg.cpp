/*
 * Turns a path or an attack into SVG text. Both entry points build a Canvas from the camera
 * rectangle, feed it lines and squares, and end with Finish. Each drawing call stores its element
 * as text and widens the shared bounds, so Finish must come last to get a view box that covers
 * everything. Elements come out in the order they were added, and later ones cover earlier ones,
 * which is why lines go in before their squares.
 */
#include "tools/author/AuthorSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "tools/author/PathObject.h"
#include "tools/author/ToolCameraControl.h"

namespace author {
namespace {

// Pixels per world unit, applied when coordinates become text; the bounds stay in world units.
constexpr float kScale = 100;
constexpr float kNodeSize = 0.2f;
constexpr const char* kPathColour = "rgb(255,235,4)";  // (1, 0.92156863, 0.015686275)

// The picture's frame: the camera rectangle and everything drawn, with a margin.
class Canvas {
public:
    // Including two opposite corners first gives finite bounds even when nothing is drawn.
    explicit Canvas(const ZM4Tool::ToolCameraRect& rect) : m_rect(rect) {
        Include({rect.center.x - rect.halfWidth, rect.center.y - rect.halfHeight});
        Include({rect.center.x + rect.halfWidth, rect.center.y + rect.halfHeight});
    }

    void Include(eng::Vector2 p) {
        m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y)};
        m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y)};
    }

    // Fewer than two points make no line, so they add no element and leave the bounds alone.
    void Polyline(const std::vector<eng::Vector2>& points, eng::Vector2 offset) {
        if (points.size() < 2) return;
        std::string line =
            "<polyline fill=\"none\" stroke=\"" + std::string(kPathColour) + "\" stroke-width=\"2\" points=\"";
        for (const eng::Vector2& p : points) {
            Include(p + offset);
            line += X(p.x + offset.x) + "," + Y(p.y + offset.y) + " ";
        }
        m_body.push_back(line + "\"/>");
    }

    // Only the centre widens the bounds; the half side of 0.1 fits within the 0.5 margin that
    // Finish adds.
    void Square(eng::Vector2 at, const ZM4Tool::GizmoColor& colour) {
        Include(at);
        char fill[48];
        std::snprintf(fill, sizeof fill, "rgb(%d,%d,%d)", Channel(colour.r), Channel(colour.g), Channel(colour.b));
        const float half = kNodeSize / 2;
        // SVG places a rectangle by its top left corner, and the top is the larger world y. A
        // centre of (1, 2) gives x 90, y -210 and a side of 20 pixels.
        m_body.push_back("<rect x=\"" + X(at.x - half) + "\" y=\"" + Y(at.y + half) + "\" width=\"" +
                         Number(kNodeSize * kScale) + "\" height=\"" + Number(kNodeSize * kScale) + "\" fill=\"" +
                         fill + "\"/>");
    }

    // With a camera at the origin, half sizes 3 by 5 and nothing outside it, the view box is -350
    // -550 700 1100.
    std::string Finish() const {
        const float margin = 0.5f;
        const float left = (m_min.x - margin) * kScale;
        const float top = -(m_max.y + margin) * kScale;
        const float width = (m_max.x - m_min.x + 2 * margin) * kScale;
        const float height = (m_max.y - m_min.y + 2 * margin) * kScale;
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Number(left) + " " + Number(top) +
                          " " + Number(width) + " " + Number(height) + "\" width=\"" + Number(width) + "\" height=\"" +
                          Number(height) + "\">\n";
        // The background goes first so that it lies beneath the rest.
        svg += "<rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" + Number(width) + "\" height=\"" +
               Number(height) + "\" fill=\"rgb(64,64,64)\"/>\n";
        const ZM4Tool::ToolCameraRect& r = m_rect;
        svg += "<rect x=\"" + X(r.center.x - r.halfWidth) + "\" y=\"" + Y(r.center.y + r.halfHeight) + "\" width=\"" +
               Number(2 * r.halfWidth * kScale) + "\" height=\"" + Number(2 * r.halfHeight * kScale) +
               "\" fill=\"none\" stroke=\"rgb(255,0,255)\" stroke-width=\"2\"/>\n";
        for (const std::string& element : m_body) svg += element + "\n";
        return svg + "</svg>\n";
    }

private:
    // Clamps before scaling, so out of range colours stay within 0 to 255; 0.5 becomes 128.
    static int Channel(float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
    static std::string Number(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
        return text;
    }
    static std::string X(float x) { return Number(x * kScale); }
    // SVG y grows downwards, so world y is negated here; sizes go through Number without the sign
    // change.
    static std::string Y(float y) { return Number(-y * kScale); }

    ZM4Tool::ToolCameraRect m_rect;
    // The bounds start inside out, so the first included point sets both corners.
    eng::Vector2 m_min{1e30f, 1e30f};
    eng::Vector2 m_max{-1e30f, -1e30f};
    std::vector<std::string> m_body;
};

// Builds a short-lived tool node just to ask for its colour, which keeps the colours defined in
// one place. A kind for which Create gives null is drawn white.
ZM4Tool::GizmoColor NodeColour(PathInfoType type) {
    const std::unique_ptr<ZM4Tool::PathObject> node = ZM4Tool::PathObject::Create(type);
    return node ? node->SetDrawGizmoColor() : ZM4Tool::GizmoColor{1, 1, 1};
}

}  // namespace

std::string PathSvg(const PathInfo& path, const ZM4Tool::ToolCameraRect& rect) {
    Canvas canvas(rect);
    for (const PathLine& line : path.m_listPathLine) canvas.Polyline(line.GetPathPos(), {});
    for (const auto& node : path.m_listPathInfo) canvas.Square(node->m_vPos, NodeColour(node->GetPathInfoType()));
    return canvas.Finish();
}

// The fire offset is added to curves and points alike, so the squares stay on their lines. Bullets
// are drawn in list order, so a later bullet's line can cover an earlier one's squares.
std::string BulletSvg(const BulletAttackInfo& attack, const ZM4Tool::ToolCameraRect& rect) {
    Canvas canvas(rect);
    for (const auto& bullet : attack.m_listBulletInfo) {
        for (const BulletPathLine& line : bullet->m_listBulletPathLine)
            canvas.Polyline(line.GetPathPos(), bullet->m_vOffsetPos);
        for (const auto& point : bullet->m_listBulletPathInfo)
            canvas.Square(point->m_vPos + bullet->m_vOffsetPos, {0, 1, 0});
    }
    return canvas.Finish();
}

}  // namespace author
