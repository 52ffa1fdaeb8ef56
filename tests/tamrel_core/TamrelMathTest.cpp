/*
 * Checks the geometry, screen, layout, colour, curve, list and matrix helpers against inputs small
 * enough to work out by hand. The curve tests follow the data through its stages: a path gains one
 * control point at each end, those points are interpolated, and the spline is sampled and split
 * into sections, which the buffer form must reproduce. Some calls leave their results in shared
 * places, such as the candidate list of the segment search and the recorded debug lines, and these
 * are read straight after the call. Tests that need cameras, transforms or the log create an
 * engine of their own.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/core/Tamrel.h"
#include "framework/core/TamrelMath.h"
#include "framework/core/TamrelMatrix.h"
#include "framework/core/TurnInLanes.h"
#include "platform/Camera.h"
#include "platform/DebugDraw.h"
#include "platform/testing/ExpectVector.h"
#include "platform/testing/TestEngine.h"

using eng::Color;
using eng::Color32;
using eng::Vector3;
using TM = TamrelMath;

namespace {

using eng::test::ExpectNear;

TEST(TamrelMathTest, NearestPointsAndDistances) {
    // Ends of a segment of length 4 on the x axis, used by all checks in this test.
    const Vector3 a(0, 0, 0), aa(4, 0, 0);
    ExpectNear(TM::GetNearestPointOnLine({6, 1, 0}, a, aa), aa);
    ExpectNear(TM::GetNearestPointOnLine({-1, 1, 0}, a, aa), a);
    ExpectNear(TM::GetNearestPointOnLine({2, 3, 0}, a, aa), {2, 0, 0});
    // A segment of no length has no direction to project on, so its single point is the answer.
    ExpectNear(TM::GetNearestPointOnLine({2, 3, 0}, a, a), a);
    // The ray starts at a and has no far end: points behind it map to a, and x = 9 is reached. The
    // direction has length 2, which must not stretch the result.
    ExpectNear(TM::GetNearestPointOnRay({-2, 1, 0}, a, {2, 0, 0}), a);
    ExpectNear(TM::GetNearestPointOnRay({9, 1, 0}, a, {2, 0, 0}), {9, 0, 0});
    EXPECT_FLOAT_EQ(TM::GetDistancePointRay({9, 1, 0}, a, {2, 0, 0}), 1.0f);
    Vector3 n;
    // The foot would lie at x = 7, past the end, so the distance is taken to (4, 0, 0): sides 3
    // and 4 give 5. The nearest point comes back in n.
    EXPECT_FLOAT_EQ(TM::GetDistancePointLine({7, 4, 0}, a, aa, n), 5.0f);
    ExpectNear(n, aa);
    // Only the position along the segment counts, not the distance from it, and the end itself is
    // still inside.
    EXPECT_TRUE(TM::IsInLine({4, 9, 0}, a, aa));
    EXPECT_FALSE(TM::IsInLine({4.1f, 0, 0}, a, aa));
    const stSegment s = TM::GetDistancePointLineToSegmentStruct({1, 2, 0}, a, aa);
    ExpectNear(s.vF, {1, 0, 0});
    EXPECT_FLOAT_EQ(s.f, 2.0f);
}

TEST(TamrelMathTest, NearestPointsBetweenSegments) {
    Vector3 I0, I1;
    // No distance is negative, so a call that fails to write d is noticed.
    float d = -1;
    // Crossing segments in a plane touch at the crossing.
    EXPECT_TRUE(TM::GetNearestPointOnSegment({-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, I0, I1, d));
    EXPECT_FLOAT_EQ(d, 0.0f);
    ExpectNear(I0, {0, 0, 0});
    ExpectNear(I1, {0, 0, 0});
    // Skew segments: nearest points strictly inside both.
    EXPECT_TRUE(TM::GetNearestPointOnSegment({-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, I0, I1, d));
    // The segments cross when seen along z and lie 2 apart in depth, so the nearest points are the
    // two crossing points.
    EXPECT_FLOAT_EQ(d, 2.0f);
    ExpectNear(I1, {0, 0, 2});
    // The nearest point at an end gives false.
    EXPECT_FALSE(TM::GetNearestPointOnSegment({0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, I0, I1, d));
    // One nearest point at an end is enough for false: (3, 0, 0) lies inside the second segment,
    // but (1, 0, 0) is the end of the first. The outputs are filled all the same.
    ExpectNear(I0, {1, 0, 0});
    ExpectNear(I1, {3, 0, 0});
    EXPECT_FLOAT_EQ(d, 2.0f);
    // Parallel side by side: b against segment 2 and c against segment 1 tie at 1; b comes first.
    EXPECT_FALSE(TM::GetNearestPointOnSegment({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}, I0, I1, d));
    ExpectNear(I0, {2, 0, 0});
    ExpectNear(I1, {2, 1, 0});
    EXPECT_FLOAT_EQ(d, 1.0f);
    // Each of the four segment ends gives one candidate against the other segment. The list is
    // shared between calls and starts afresh each time, and the nearest candidate must come first.
    ASSERT_EQ(TM::g_listSegment.size(), 4u);
    EXPECT_LE(TM::g_listSegment[0].f, TM::g_listSegment[3].f);
    // A candidate from segment 2's end: the nearest point lies on segment 1.
    EXPECT_FALSE(TM::GetNearestPointOnSegment({0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {2, 1, 0}, I0, I1, d));
    // Whichever segment supplied the end, the first output stays on the first segment and the
    // second on the second.
    ExpectNear(I0, {1, 0, 0});
    ExpectNear(I1, {1, 1, 0});
    EXPECT_FLOAT_EQ(TM::GetDistanceSegment({0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {2, 1, 0}), 1.0f);
}

TEST(TamrelMathTest, RayAndPlaneHits) {
    Vector3 r(9, 9, 9);
    // The ray runs down the z axis at (0.2, 0.2), inside the triangle because both values are
    // positive and their sum is below 1.
    EXPECT_TRUE(TM::GetPointRayOnTriangle({0.2f, 0.2f, 5}, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, r));
    ExpectNear(r, {0.2f, 0.2f, 0});
    // Refilled so that the next check can show that a miss leaves the output untouched.
    r = {9, 9, 9};
    EXPECT_FALSE(TM::GetPointRayOnTriangle({0, 0, 5}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, r));
    ExpectNear(r, {9, 9, 9});
    // Unlike the ray, the line ends at its second point: stopping at z = 1 misses the triangle,
    // and going on to z = -1 crosses it.
    EXPECT_FALSE(TM::GetPointLineOnTriangle({0.2f, 0.2f, 5}, {0.2f, 0.2f, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, r));
    EXPECT_TRUE(TM::GetPointLineOnTriangle({0.2f, 0.2f, 5}, {0.2f, 0.2f, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, r));
    ExpectNear(r, {0.2f, 0.2f, 0});
    // The plane y = 2 (n = up, d = -2), met from above only.
    EXPECT_TRUE(TM::GetPointRayOnPlan({1, 5, 0}, {0, -1, 0}, {0, 1, 0}, -2, r));
    // From height 5 the ray falls 3 units to the plane, and x does not change. The same start with
    // an upward ray moves away and gives false.
    ExpectNear(r, {1, 2, 0});
    EXPECT_FALSE(TM::GetPointRayOnPlan({1, 5, 0}, {0, 1, 0}, {0, 1, 0}, -2, r));
}

TEST(TamrelMathTest, ScreenPositionsThroughCameras) {
    eng::test::TestEngine t;
    t->display().screenWidth = 720;
    t->display().screenHeight = 1280;
    Tamrel::SetResolution(720, 1280, Tamrel::ResolutionStandardType::RST_Base);
    auto* game = t->CreateObject("GameCamera")->AddComponent<eng::Camera>();
    game->transform()->SetPosition({0, 0, -10});
    // Half the view height is 5, so the target at y = 5 sits exactly on the upper edge.
    game->SetOrthographicSize(5);
    auto* ui = t->CreateObject("UICamera")->AddComponent<eng::Camera>();
    ui->transform()->SetPosition({100, 0, -10});
    // Half of 1280 pixels, which makes one UI unit as large as one pixel.
    ui->SetOrthographicSize(640);
    auto* target = t->CreateObject("Target")->transform();
    target->SetPosition({0, 5, 0});  // top centre of the game camera's view

    // The top centre of one view maps to the top centre of the other: x is the UI camera's own 100
    // and y is 640. Without a game camera the result is zero.
    ExpectNear(TM::CalcFollowPosition(game, ui, target), Vector3(100, 640, 0));
    ExpectNear(TM::CalcFollowPosition(nullptr, ui, target), Vector3::zero());
    // This form measures from the screen centre and knows no UI camera, so x is 0 here and not
    // 100.
    Vector3 local = TM::GetLocalPositionFromWorldPosition(*game, target->position());
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 640, 1e-3f);
}

TEST(TamrelMathTest, Layout) {
    // The offset is (index - (count - 1) / 2) * spacing: index 0 of 3 gives -10, index 0 of 4
    // gives -15, and index 3 of 4 gives 15, so the row is centred on zero.
    EXPECT_FLOAT_EQ(TM::GetPosForCenterSort(3, 0, 10), -10);
    EXPECT_FLOAT_EQ(TM::GetPosForCenterSort(4, 0, 10), -15);
    EXPECT_FLOAT_EQ(TM::GetPosForCenterSort(4, 3, 10), 15);
    EXPECT_FLOAT_EQ(TM::GetPosForCenterSort(1, 0, 10), 0);
    // The start form gives the place of the first element whatever index is passed; 99 changes
    // nothing.
    EXPECT_FLOAT_EQ(TM::GetPosForCenterSortStart(4, 99, 10), -15);
    int rows, curRow, columns, curColumn;
    // The last input is a place counted from 1, while the results count from 0. Place 3 in rows of
    // 7 is column 2 of row 0; in rows of 2 it is column 0 of row 1.
    TM::GetRowColumnIndex(7, 7, 3, rows, curRow, columns, curColumn);
    EXPECT_EQ(curColumn, 2);
    EXPECT_EQ(curRow, 0);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 1);
    TM::GetRowColumnIndex(7, 2, 3, rows, curRow, columns, curColumn);
    EXPECT_EQ(curColumn, 0);
    EXPECT_EQ(curRow, 1);
    EXPECT_EQ(rows, 3);
    // A zero divisor yields 0, where 0 * 100 / 0 would be NaN. The next line shows the normal
    // case, 25 * 200 / 50.
    EXPECT_EQ(TM::LengthScale(0, 100, 0), 0.0f);
    EXPECT_FLOAT_EQ(TM::LengthScale(25, 200, 50), 100.0f);
    EXPECT_EQ(TM::RoundUpToNextPowerOfTwo(5), 8u);
    EXPECT_EQ(TM::RoundUpToNextPowerOfTwo(8), 8u);
    EXPECT_EQ(TM::RoundUpToNextPowerOfTwo(0), 0u);
    // The next power of two would be 2 to the 32nd, which does not fit 32 bits, so the result is
    // 0.
    EXPECT_EQ(TM::RoundUpToNextPowerOfTwo(0x80000001u), 0u);

    eng::test::TestEngine t;
    auto* p = t->CreateObject("p")->transform();
    auto* q = t->CreateObject("q")->transform();
    p->SetPosition({0, 0, 0});
    q->SetPosition({4, 2, 0});
    eng::Transform* list[] = {p, q};
    // The centre is the mean of the positions. Neither object has a parent, so the local and the
    // world centre agree.
    ExpectNear(TM::GetCenterPosition(list), {2, 1, 0});
    ExpectNear(TM::GetCenterLocalPosition(list), {2, 1, 0});
}

TEST(TamrelMathTest, Colours) {
    // Six digits are red, green and blue; 80 is 128, and 128 / 255 gives 0.50196. Alpha is always
    // full in this form.
    const Color orange = TM::ToColor(std::string_view("FF8000"));
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_FLOAT_EQ(orange.g, 0.5019608f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    EXPECT_EQ(TM::ToColor(std::string_view("7FFF8000")), orange);  // higher bits are ignored
    EXPECT_EQ(TM::ToHexString(Color32(255, 128, 0, 255)), "FF8000");
    EXPECT_EQ(TM::ToHexString(orange), "FF8000");
    // Alpha is the last argument but goes into the highest byte. The form with three arguments
    // leaves that byte at 0, not at full alpha.
    EXPECT_EQ(TM::ToInt(uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4}), 0x04010203);
    EXPECT_EQ(TM::ToInt(uint8_t{1}, uint8_t{2}, uint8_t{3}), 0x00010203);
    EXPECT_EQ(TM::ToInt(Color32(255, 0, 0, 255)), static_cast<int32_t>(0xFFFF0000u));
    // The signed form reads red from the highest byte and alpha from the lowest, which differs
    // from the order ToInt packs.
    EXPECT_EQ(TM::ToColor32(static_cast<int32_t>(0x11223344)), Color32(0x11, 0x22, 0x33, 0x44));
    // The unsigned form takes the highest byte as alpha, so the type of the number decides how its
    // bytes are read. Changing a variable between signed and unsigned changes the colour.
    EXPECT_EQ(TM::ToColor(0x80FF0000u), TM::ToColor(uint8_t{255}, uint8_t{0}, uint8_t{0}, uint8_t{128}));
    EXPECT_EQ(TM::ToColor(255, 0, 510, 255), Color(1, 0, 2, 1));  // ints are not limited
    // 0.5 * 255 is 127.5 and rounds up to 128. Unlike the integer form above, values outside 0 to
    // 1 are limited before they become bytes.
    EXPECT_EQ(TM::ToColor32(Color(0.5f, 1, 0, 1)), Color32(128, 255, 0, 255));
    EXPECT_EQ(TM::ToColor32(Color(-1, 2, 0, 1)), Color32(0, 255, 0, 255));
    EXPECT_EQ(TM::ToColor(Vector3(0.1f, 0.2f, 0.3f)), Color(0.1f, 0.2f, 0.3f, 1));
    // The bytes keep their scale here and are not divided by 255.
    EXPECT_EQ(TM::ToVector3(Color32(1, 2, 3, 4)), Vector3(1, 2, 3));
    EXPECT_EQ(TM::ToVector4(Color(1, 2, 3, 4)), eng::Vector4(1, 2, 3, 4));

    eng::test::TestEngine t;
    // A leading # is not accepted, and nine digits are more than 32 bits hold. Both give opaque
    // black and log an error.
    EXPECT_EQ(TM::ToColor(std::string_view("#FF8000")), Color(0, 0, 0, 1));
    EXPECT_EQ(TM::ToColor(std::string_view("123456789")), Color(0, 0, 0, 1));
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "is not a hexadecimal colour"));
}

TEST(TamrelMathTest, BezierCurves) {
    EXPECT_EQ(TM::BezierCurve(std::vector<Vector3>{}, 0.5f), Vector3::zero());
    EXPECT_EQ(TM::BezierCurve(std::vector<Vector3>{{1, 2, 3}}, 0.5f), Vector3(1, 2, 3));
    const std::vector<Vector3> quad = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    // At the middle the three weights are 0.25, 0.5 and 0.25, so y is 0.5 * 2 = 1: the curve only
    // leans towards its middle point.
    ExpectNear(TM::BezierCurve(quad, 0.5f), {1, 1, 0});
    ExpectNear(TM::BezierCurve(quad, 2.0f), {2, 0, 0});  // t is limited to [0, 1]
    const Vector3 arr[] = {{0, 0, 0}, {4, 0, 0}};
    ExpectNear(TM::BezierCurve(std::span<const Vector3>(arr), 0.25f), {1, 0, 0});
}

TEST(TamrelMathTest, CatmullRomPaths) {
    const std::vector<Vector3> path = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    const auto pts = TM::PathControlPointGenerator_CatmullRom(path);
    ASSERT_EQ(pts.size(), 5u);
    // An open path is extended by mirroring its last step at each end: (0, 0, 0) minus the step
    // (1, 0, 0) in front, and (2, 1, 0) plus (1, 1, 0) behind.
    ExpectNear(pts[0], {-1, 0, 0});
    ExpectNear(pts[4], {3, 2, 0});
    int section = -1;
    // Two sections cover the range 0 to 1. At exactly 1 the plain product would name section 2,
    // which does not exist, so the last section is used up to its end.
    ExpectNear(TM::Interp_CatmullRom(pts, 1.0f, section), {2, 1, 0});  // the last section, u = 1
    EXPECT_EQ(section, 1);
    ExpectNear(TM::Interp_CatmullRom(pts, 0.0f), {0, 0, 0});
    // Half of two sections is 1.0, the start of section 1, so the curve passes exactly through the
    // middle path point.
    ExpectNear(TM::Interp_CatmullRom(pts, 0.5f), {1, 0, 0});

    const std::vector<Vector3> closed = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    const auto loop = TM::PathControlPointGenerator_CatmullRom(closed);
    // When the first and last path points are equal, the extra points are taken from the other end
    // of the loop: the last but one in front and the second behind. This lets the curve run
    // smoothly through the joint.
    ExpectNear(loop[0], {1, 1, 0});
    ExpectNear(loop[5], {1, 0, 0});

    TM::PartLines parts;
    // The recorded lines are shared by all callers, so they are cleared to count only those of the
    // next call.
    eng::DebugDraw::Clear();
    const auto spline = TM::GetSpline_CatmullRom(path, Color(1, 0, 0, 1), 2, true, 3.0f, &parts);
    // Three path points times 2 give 6 steps and therefore 7 points, joined by the 6 recorded
    // lines.
    ASSERT_EQ(spline.size(), 7u);
    ExpectNear(spline.front(), path.front());
    ExpectNear(spline.back(), path.back());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].front(), spline[0]);
    EXPECT_EQ(parts[1].back(), spline[6]);
    EXPECT_EQ(parts[0].size() + parts[1].size(), 8u);  // each section starts with the previous point
    ASSERT_EQ(eng::DebugDraw::Recorded().size(), 6u);
    EXPECT_EQ(eng::DebugDraw::Recorded()[0].duration, 3.0f);

    // Paths too short for a curve stay at their point instead of reading past the list.
    const auto one = TM::PathControlPointGenerator_CatmullRom({{5, 5, 5}});
    ExpectNear(TM::Interp_CatmullRom(one, 0.5f), {5, 5, 5});
    EXPECT_TRUE(TM::GetSpline_CatmullRom(std::vector<Vector3>{}, Color(), 3, false, 0).empty());
}

// The buffer form gives exactly the dictionary's polylines of the asked
// sections, joined in order, and reuses its buffers.
TEST(TamrelMathTest, CatmullRomSectionsMatchTheDictionary) {
    struct Row {
        std::vector<Vector3> path;
        // Both section numbers are included in the range.
        int first, last;
    };
    // The closed path has four points and so the sections 0 to 2; asking for section 3 checks that
    // a missing one adds nothing.
    const Row rows[] = {
        {{{0, 5, 0}, {1, 0, 0}, {1.5f, -0.3f, 0}, {2, -0.1f, 0}, {2, 0.1f, 0}}, 1, 2},
        {{{0, 5, 0}, {1, 0, 0}, {2, -0.2f, 0}, {3, 4, 0}}, 1, 1},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 0, 3},  // closed
        {{{0, 0, 0}, {1, 0, 0}}, 0, 0},
        {{{5, 5, 5}}, 0, 0},
        {{}, 0, 0},
    };
    // Kept outside the loop on purpose: the later rows are shorter, so points left over from an
    // earlier row would show up as a mismatch.
    std::vector<Vector3> scratch, out;
    for (const Row& row : rows) {
        TM::PartLines parts;
        TM::GetSpline_CatmullRom(row.path, Color(), 20, false, 0, &parts);
        std::vector<Vector3> joined;
        for (int section = row.first; section <= row.last; ++section)
            if (auto found = parts.find(section); found != parts.end())
                joined.insert(joined.end(), found->second.begin(), found->second.end());
        TM::GetSplineSections_CatmullRom(row.path, 20, row.first, row.last, scratch, out);
        EXPECT_EQ(out, joined) << "path of " << row.path.size() << " points";
    }
}

TEST(TamrelMathTest, ListMoves) {
    std::vector<int> list = {0, 1, 2, 3, 4};
    // The target index is counted before the element is taken out. Moving from 1 to 3 puts the
    // value in front of the old element 3, so it ends at index 2; a move towards the front lands
    // exactly on its target.
    TM::Move(list, 1, 3);
    EXPECT_EQ(list, (std::vector<int>{0, 2, 1, 3, 4}));
    TM::Move(list, 4, 0);
    EXPECT_EQ(list, (std::vector<int>{4, 0, 2, 1, 3}));
    TM::Swap(list, 0, 4);
    EXPECT_EQ(list, (std::vector<int>{3, 0, 2, 1, 4}));
    int a = 1, b = 2;
    TM::Swap(a, b);
    EXPECT_EQ(a, 2);
}

TEST(TamrelMatrixTest, AxesRotationsAndLookRotation) {
    // Direction and up have lengths 2 and 3, and the axes must come back with length 1. Right is
    // direction x up, here (-1, 0, 0).
    const auto m = TamrelMatrix::SetLocalMatrix({1, 2, 3}, {0, 0, 2}, {0, 3, 0});
    ExpectNear(TamrelMatrix::GetDirection(m), {0, 0, 1});
    ExpectNear(TamrelMatrix::GetRight(m), {-1, 0, 0});
    ExpectNear(TamrelMatrix::GetUp(m), {0, 1, 0});
    ExpectNear(TamrelMatrix::GetPosition(m), {1, 2, 3});
    EXPECT_EQ(m(3, 3), 1.0f);
    // Direction along up: right falls back to direction x world up.
    const auto fallback = TamrelMatrix::SetLocalMatrix({}, {1, 0, 0}, {1, 0, 0});
    ExpectNear(TamrelMatrix::GetRight(fallback), {0, 0, 1});
    // A right axis passed in is used as it is, although direction x up would point the other way.
    const auto given = TamrelMatrix::SetLocalMatrix({7, 8, 9}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    ExpectNear(TamrelMatrix::GetRight(given), {1, 0, 0});

    // The angle is in degrees, and a quarter turn about z carries the x axis to the y axis.
    const auto z90 = TamrelMatrix::AxisAngle(90, {0, 0, 1});
    EXPECT_NEAR(z90(0, 1), -1.0f, 1e-6f);
    EXPECT_NEAR(z90(1, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(z90(0, 0), 0.0f, 1e-6f);
    const auto q = TamrelMatrix::QuaternionFromMatrix(TamrelMatrix::AxisAngle(90, {0, 1, 0}));
    EXPECT_EQ(q, eng::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(TamrelMatrix::QuaternionFromMatrix(eng::Matrix4x4::identity()), eng::Quaternion::identity());
    // This one takes radians, and its signs are opposite to those of AxisAngle above, so
    // exchanging the two functions would reverse the turn.
    const auto rot = TamrelMatrix::SetRotationMatrix({0, 0, TamrelMath::HALF_PI});
    EXPECT_NEAR(rot(0, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(rot(1, 0), -1.0f, 1e-6f);
}

// The lane form must give the component form's bits: every bullet's position on its path goes
// through it and a seeded battle replays through those bits. Zeros of either sign, tiny, huge and
// not-finite inputs alike.
TEST(TamrelMathTest, TurnInLanesIsTheComponentFormToTheBit) {
    using eng::Quaternion;
    // Copies the raw bits, because a plain comparison treats 0 and -0 as equal and would hide a
    // lost sign.
    auto bits = [](float value) {
        uint32_t out = 0;
        std::memcpy(&out, &value, sizeof(out));
        return out;
    };
    // 1e-40 is smaller than the smallest normal float, so code that rounds such values to zero is
    // found out.
    const float inf = INFINITY, nan = NAN, tiny = 1e-40f;
    // The last two are no rotations at all; they drive the arithmetic into overflow and infinity,
    // where a different order of operations shows.
    const std::array<Quaternion, 7> turns{
        Quaternion::identity(),          Quaternion::Euler(0, 0, 37),          Quaternion::Euler(0, 0, -180),
        Quaternion::Euler(12, -70, 200), Quaternion{-0.0f, -0.0f, 0.6f, 0.8f}, Quaternion{tiny, -3e30f, 0.5f, -0.0f},
        Quaternion{0, 0, inf, 1}};
    const std::array<Vector3, 7> points{Vector3{0, 0, 0},        Vector3{-0.0f, -0.0f, 0},  Vector3{1.5f, -2.25f, 0},
                                        Vector3{tiny, -tiny, 0}, Vector3{3e38f, -3e38f, 1}, Vector3{inf, 0, -0.0f},
                                        Vector3{nan, 1, 2}};
    for (const Quaternion& q : turns)
        for (const Vector3& v : points) {
            // The operator is the reference, and both forms get the very same inputs.
            const Vector3 got = TurnInLanes(q, v), want = q * v;
            const std::array<float, 3> gotLanes{got.x, got.y, got.z}, wantLanes{want.x, want.y, want.z};
            // NaN values may differ in their bits, so they are compared by kind. If only one side
            // is NaN, the bit check still runs and fails.
            for (size_t i = 0; i < 3; ++i) {
                // Any NaN is the same answer.
                if (std::isnan(gotLanes[i]) && std::isnan(wantLanes[i])) continue;
                EXPECT_EQ(bits(gotLanes[i]), bits(wantLanes[i])) << "lane " << i;
            }
        }
}

}  // namespace
