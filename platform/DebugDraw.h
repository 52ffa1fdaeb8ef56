#pragma once
// The debug-drawing pass of the editor. Headless, the shapes drawn in it are
// recorded so a test can read them back; nothing is shown.

#include <vector>

#include "platform/Math.h"

namespace eng {

class DebugDraw {
public:
    enum class Kind { Line, Ray, Cube, WireCube, Sphere, WireSphere, Mesh };
    struct Shape {
        Kind kind = Kind::Line;
        Vector3 a, b;  // line ends, ray origin and direction, cube centre and size, sphere centre
        float radius = 0;
        Color color;
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        std::vector<Vector3> normals;
        float duration = 0;  // seconds shown; 0 for one pass
    };

    // The colour of the shapes drawn next.
    static void SetColor(const Color& color) { s_color = color; }
    static const Color& color() { return s_color; }

    static void DrawLine(const Vector3& from, const Vector3& to) { Add(Make(Kind::Line, from, to)); }
    // A line shown for some seconds in the given colour, outside the pass.
    static void DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration) {
        Shape s = Make(Kind::Line, from, to);
        s.color = color;
        s.duration = duration;
        s_shapes.push_back(std::move(s));
    }
    static void DrawRay(const Vector3& from, const Vector3& direction) { Add(Make(Kind::Ray, from, direction)); }
    static void DrawCube(const Vector3& centre, const Vector3& size) { Add(Make(Kind::Cube, centre, size)); }
    static void DrawWireCube(const Vector3& centre, const Vector3& size) { Add(Make(Kind::WireCube, centre, size)); }
    static void DrawSphere(const Vector3& centre, float radius) { Add(Make(Kind::Sphere, centre, {}, radius)); }
    static void DrawWireSphere(const Vector3& centre, float radius) { Add(Make(Kind::WireSphere, centre, {}, radius)); }
    static void DrawMesh(std::vector<Vector3> vertices, std::vector<int> triangles, std::vector<Vector3> normals) {
        Shape s = Make(Kind::Mesh, {}, {});
        s.vertices = std::move(vertices);
        s.triangles = std::move(triangles);
        s.normals = std::move(normals);
        Add(std::move(s));
    }

    static const std::vector<Shape>& Recorded() { return s_shapes; }
    static void Clear() { s_shapes.clear(); }

private:
    static Shape Make(Kind kind, const Vector3& a, const Vector3& b, float radius = 0) {
        Shape s;
        s.kind = kind;
        s.a = a;
        s.b = b;
        s.radius = radius;
        return s;
    }
    static void Add(Shape shape) {
        shape.color = s_color;
        s_shapes.push_back(std::move(shape));
    }
    static inline Color s_color = Color::white();
    static inline std::vector<Shape> s_shapes;
};

}  // namespace eng
