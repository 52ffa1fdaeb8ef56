#pragma once
// Static vector geometry, screen mapping, layout, colour and curve helpers, and
// the easing curves. Everything computes in single precision. Implemented by
// topic: TamrelMathGeometry.cpp (nearest points, distances, ray and line
// hits), TamrelMathLayout.cpp (screen and layout), TamrelMathColour.cpp,
// TamrelMathCurve.cpp (Bezier and Catmull-Rom, lists) and
// TamrelMathEasing.cpp (the easing curves).

#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/EaseType.h"
#include "platform/Math.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace eng {
class Transform;
}

// One candidate of the nearest-point search between parallel segments.
struct stSegment {
    eng::Vector3 vF;     // the nearest point on the segment
    eng::Vector3 p;      // the query point
    eng::Vector3 a, aa;  // the segment's ends
    float f = 0;         // the distance from p to vF
};

class TamrelMath {
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float HALF_PI = 1.5707964f;

    // Shared scratch lists: the segment, Bezier and control-point operations
    // are not re-entrant.
    static std::vector<stSegment> g_listSegment;
    static std::vector<eng::Vector3> listPoint;
    static std::vector<eng::Vector3> listResult;

    // ---- Nearest points and distances ------------------------------------------
    // The segment a-aa (despite the name); a degenerate segment gives a.
    static eng::Vector3 GetNearestPointOnLine(const eng::Vector3& p, const eng::Vector3& a, const eng::Vector3& aa);
    static eng::Vector3 GetNearestPointOnRay(const eng::Vector3& p, const eng::Vector3& o,
                                             const eng::Vector3& direction);
    static float GetDistancePointLine(const eng::Vector3& p, const eng::Vector3& a, const eng::Vector3& aa,
                                      eng::Vector3& n);
    static float GetDistancePointRay(const eng::Vector3& p, const eng::Vector3& o, const eng::Vector3& direction);
    // Whether the projection of p falls within the segment's extent.
    static bool IsInLine(const eng::Vector3& p, const eng::Vector3& a, const eng::Vector3& aa);
    static stSegment GetDistancePointLineToSegmentStruct(const eng::Vector3& p, const eng::Vector3& a,
                                                         const eng::Vector3& aa);
    // Nearest points I0 on segment a-b and I1 on segment c-d. True when the
    // segments touch or both points lie strictly inside their segments.
    static bool GetNearestPointOnSegment(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c,
                                         const eng::Vector3& d, eng::Vector3& I0, eng::Vector3& I1, float& distance);
    static float GetDistanceSegment(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c,
                                    const eng::Vector3& d, eng::Vector3& I0, eng::Vector3& I1);
    static float GetDistanceSegment(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c,
                                    const eng::Vector3& d);

    // ---- Ray and line hits -----------------------------------------------------------
    // The hit distance along the ray against the triangle's plane; whether the
    // point lies inside the triangle is not tested.
    static bool GetPointRayOnTriangle(const eng::Vector3& o, const eng::Vector3& direction, const eng::Vector3& a,
                                      const eng::Vector3& b, const eng::Vector3& c, eng::Vector3& r);
    static bool GetPointLineOnTriangle(const eng::Vector3& p, const eng::Vector3& pp, const eng::Vector3& a,
                                       const eng::Vector3& b, const eng::Vector3& c, eng::Vector3& r);
    // The plane holds the points x with n . x + d = 0.
    static bool GetPointRayOnPlan(const eng::Vector3& o, const eng::Vector3& direction, const eng::Vector3& n, float d,
                                  eng::Vector3& r);

    // ---- Screen ----------------------------------------------------------------------
    // The UI camera's world point over the target as the game camera sees it (z 0);
    // zero when either camera is missing. Keeps UI markers over world objects.
    static eng::Vector3 CalcFollowPosition(const eng::Camera* gameCamera, const eng::Camera* uiCamera,
                                           const eng::Transform* target);
    // The same for a world point; `viewport`, when given, gets the point's place on the
    // game camera's viewport (zero without that camera), for a view test without a second pass.
    static eng::Vector3 CalcFollowPosition(const eng::Camera* gameCamera, const eng::Camera* uiCamera,
                                           const eng::Vector3& target, eng::Vector3* viewport = nullptr);
    // A world position as seen by the camera, relative to the centre of the registry's resolution.
    static eng::Vector3 GetLocalPositionFromWorldPosition(const eng::Camera& camera, const eng::Vector3& world);

    // ---- Layout ----------------------------------------------------------------------
    // The offset of item _nIndex in a row of _nFullCount items centred on 0.
    static float GetPosForCenterSort(int _nFullCount, int _nIndex, float _fGap);
    static float GetPosForCenterSortStart(int _nFullCount, int _nIndex, float _fGap);
    // Average world (or local) position; callers pass at least one transform.
    static eng::Vector3 GetCenterPosition(std::span<eng::Transform* const> _trans);
    static eng::Vector3 GetCenterLocalPosition(std::span<eng::Transform* const> _trans);
    // Items fill columns of _nRowCount rows; _nCurCount counts from 1.
    static void GetRowColumnIndex(int _nFullCount, int _nCurCount, int _nRowCount, int& _nRow, int& _nCurRow,
                                  int& _nColumn, int& _nCurColumn);
    // A bar length for a value: 0 for 0, else current * full length / maximum.
    static float LengthScale(float _fCur, float _fFullLength, float _fMax);
    // The smallest power of two not below x; 0 for 0 and above 2^31.
    static uint32_t RoundUpToNextPowerOfTwo(uint32_t x);

    // ---- Colours ---------------------------------------------------------------------
    // Integer colours: ARGB is alpha in bits 24-31 down to blue in 0-7; RGBA
    // is red in bits 24-31 down to alpha in 0-7.
    static int32_t ToInt(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    static int32_t ToInt(uint8_t r, uint8_t g, uint8_t b);
    static int32_t ToInt(const eng::Color32& c);
    static int32_t ToInt(const eng::Color& c);
    // Channels times 255, rounded half to even (held within 0..255).
    static eng::Color32 ToColor32(const eng::Color& c);
    static eng::Color32 ToColor32(int32_t rgba);
    static eng::Color32 ToColor32(uint32_t rgba);
    static eng::Color ToColor(int32_t rgba);
    static eng::Color ToColor(uint32_t argb);
    static eng::Color ToColor(const eng::Color32& c);
    static eng::Color ToColor(float r, float g, float b, float a);
    static eng::Color ToColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    static eng::Color ToColor(int r, int g, int b, int a);
    static eng::Color ToColor(const eng::Vector3& v);
    static eng::Color ToColor(const eng::Vector4& v);
    // Hexadecimal RGB text such as "FF8000", alpha 1. A text that is not
    // hexadecimal (at most 8 digits) is logged and gives opaque black.
    static eng::Color ToColor(std::string_view _strHex);
    static eng::Vector3 ToVector3(const eng::Color& c);
    static eng::Vector4 ToVector4(const eng::Color& c);
    // The bytes 0-255 as floats.
    static eng::Vector3 ToVector3(const eng::Color32& c);
    static eng::Vector4 ToVector4(const eng::Color32& c);
    // Six upper-case hexadecimal digits of red, green and blue.
    static std::string ToHexString(const eng::Color32& c);
    static std::string ToHexString(const eng::Color& c);

    // ---- Curves ----------------------------------------------------------------------
    // De Casteljau's construction with t limited to [0, 1].
    static eng::Vector3 BezierCurve(const std::vector<eng::Vector3>& _listPoint, float t);
    static eng::Vector3 BezierCurve(std::span<const eng::Vector3> _arrPoint, float t);
    static eng::Vector3 BezierCurve(std::span<eng::Transform* const> _arrTran, float t);
    // The path with one extra control point at each end (n + 2 points).
    static std::vector<eng::Vector3> PathControlPointGenerator_CatmullRom(const std::vector<eng::Vector3>& path);
    static eng::Vector3 Interp_CatmullRom(const std::vector<eng::Vector3>& pts, float t, int& _nSection);
    static eng::Vector3 Interp_CatmullRom(const std::vector<eng::Vector3>& pts, float t);
    // smoothness * n + 1 points along the path; with a parts dictionary each
    // section maps to the polyline drawn inside it.
    using PartLines = std::map<int, std::vector<eng::Vector3>>;
    static std::vector<eng::Vector3> GetSpline_CatmullRom(const std::vector<eng::Vector3>& path,
                                                          const eng::Color& color, int smoothness, bool bDebugDraw,
                                                          float fDebugDuration, PartLines* dicPart = nullptr);
    static std::vector<eng::Vector3> GetSpline_CatmullRom(std::span<eng::Transform* const> path,
                                                          const eng::Color& color, int smoothness, bool bDebugDraw,
                                                          float fDebugDuration, PartLines* dicPart = nullptr);
    static void SetDictionaryPartLine(PartLines* dicPart, int nSection, const eng::Vector3& v,
                                      const eng::Vector3& vPrev);
    // The polylines of sections first..last of the same sampling, joined in
    // section order, into caller-owned buffers: what the parts dictionary
    // gives for those sections, without allocating once the buffers have
    // grown (the battle samples launch curves every frame).
    static void PathControlPointGenerator_CatmullRom(const std::vector<eng::Vector3>& path,
                                                     std::vector<eng::Vector3>& pts);
    static void GetSplineSections_CatmullRom(const std::vector<eng::Vector3>& path, int smoothness, int firstSection,
                                             int lastSection, std::vector<eng::Vector3>& controlPoints,
                                             std::vector<eng::Vector3>& out);

    // ---- Lists -----------------------------------------------------------------------
    template <class T>
    static void Swap(T& first, T& second) {
        std::swap(first, second);
    }
    template <class T>
    static void Swap(std::vector<T>& list, int index1, int index2) {
        if (InRange(list, index1) && InRange(list, index2)) std::swap(list[index1], list[index2]);
    }
    // Removes the entry at oldIndex and inserts it at newIndex - 1 when
    // oldIndex < newIndex, else at newIndex.
    template <class T>
    static void Move(std::vector<T>& list, int oldIndex, int newIndex) {
        if (!InRange(list, oldIndex)) return;
        T item = std::move(list[oldIndex]);
        list.erase(list.begin() + oldIndex);
        int at = oldIndex < newIndex ? newIndex - 1 : newIndex;
        if (at < 0) at = 0;
        if (at > static_cast<int>(list.size())) at = static_cast<int>(list.size());
        list.insert(list.begin() + at, std::move(item));
    }

    // ---- Easing curves -------------------------------------------------------
    // Each curve maps progress `value` (0 at the start, 1 at the end) to a value
    // between `start` and `end`. `punch` and numbers outside the enumeration give
    // `value` back unchanged.
    static float EasingCurves(float start, float end, float value, EaseType type);

    static float linear(float start, float end, float value);
    static float spring(float start, float end, float value);
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
    // start up to end at 0.5 and back to start at 1.
    static float bound(float start, float end, float value);
    // The in-out back curve with a smaller overshoot in its second half.
    static float easeInOutBackForTitle(float start, float end, float value);
    // A decaying shake around 0; 0 at exactly 0 and 1.
    static float punch(float amplitude, float value);
    // Interpolation of angles in degrees along the shorter arc.
    static float clerp(float start, float end, float value);

private:
    template <class T>
    static bool InRange(const std::vector<T>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size());
    }
};
