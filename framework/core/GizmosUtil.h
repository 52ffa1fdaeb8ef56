#pragma once
// Timed debug drawings (lines, rays, cubes, spheres, flat boxes) queued by
// game code and drawn in the editor's debug-drawing pass, plus static forms
// that draw one shape at once inside that pass.

#include <cstdint>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "platform/Math.h"

enum class GIZEMOS_TYPE : int32_t {
    GT_Line = 0,
    GT_Ray = 1,
    GT_Cube = 2,
    GT_WireCube = 3,
    GT_Shpere = 4,
    GT_WireSphere = 5,
    GT_Box2D = 6,
};

class GizmosUtil : public ComponentSingleton<GizmosUtil> {
public:
    struct GizmosInfo {
        eng::Vector3 v1;  // line start, ray origin, cube or sphere centre, box start
        eng::Vector3 v2;  // line end, ray direction and length, cube size, box end
        float f = 0;      // sphere radius, box half thickness
        eng::Color c;
        float fTime = 0;  // seconds left to show
        GIZEMOS_TYPE eType = GIZEMOS_TYPE::GT_Line;
        // Spends the frame's scaled time; whether time is left.
        bool OnUpdate();
    };

    std::vector<GizmosInfo> m_listGizmosInfo;

    void DrawLine(const eng::Vector3& v1, const eng::Vector3& v2, const eng::Color& c, float seconds);
    void DrawRay(const eng::Vector3& from, const eng::Vector3& direction, const eng::Color& c, float seconds);
    void DrawCube(const eng::Vector3& centre, const eng::Vector3& size, const eng::Color& c, float seconds);
    void DrawWireCube(const eng::Vector3& centre, const eng::Vector3& size, const eng::Color& c, float seconds);
    void DrawShpere(const eng::Vector3& centre, float radius, const eng::Color& c, float seconds);
    void DrawWireSphere(const eng::Vector3& centre, float radius, const eng::Color& c, float seconds);
    void DrawBox2D(const eng::Vector3& v1, const eng::Vector3& v2, float thickness, const eng::Color& c, float seconds);

    // At once, inside the debug-drawing pass.
    static void DrawLine(const eng::Vector3& v1, const eng::Vector3& v2, const eng::Color& c);
    static void DrawRay(const eng::Vector3& from, const eng::Vector3& direction, const eng::Color& c);
    static void DrawCube(const eng::Vector3& centre, const eng::Vector3& size, const eng::Color& c);
    static void DrawWireCube(const eng::Vector3& centre, const eng::Vector3& size, const eng::Color& c);
    static void DrawShpere(const eng::Vector3& centre, float radius, const eng::Color& c);
    static void DrawWireSphere(const eng::Vector3& centre, float radius, const eng::Color& c);
    // A flat quad of the given half thickness around v1-v2 in the x-y plane, both faces.
    static void DrawBox2D(const eng::Vector3& v1, const eng::Vector3& v2, float thickness, const eng::Color& c);

    // The debug-drawing pass: every queued drawing is drawn, once more in the
    // pass in which its time runs out, and then dropped.
    void OnDrawGizmos();

private:
    void Queue(GIZEMOS_TYPE type, const eng::Vector3& v1, const eng::Vector3& v2, float f, const eng::Color& c,
               float seconds);
    static void Draw(const GizmosInfo& info);
};
