#pragma once
// The lines the tools draw over the scene, as an SVG picture for a visual
// check: the path (its curves as the game samples them, its straight joins)
// in yellow, each node as a square of 0.2 world units in its kind's colour,
// and the camera's visible rectangle in magenta. World units are 100 pixels,
// y up.

#include <string>

class PathInfo;
class BulletAttackInfo;

namespace ZM4Tool {
struct ToolCameraRect;
}

namespace author {

// A prepared path (world positions, lines built).
std::string PathSvg(const PathInfo& path, const ZM4Tool::ToolCameraRect& rect);
// Every bullet's path from the shooter at the origin, points in green.
std::string BulletSvg(const BulletAttackInfo& attack, const ZM4Tool::ToolCameraRect& rect);

}  // namespace author
