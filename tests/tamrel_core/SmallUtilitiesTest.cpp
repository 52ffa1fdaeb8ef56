/*
 * Tests three unrelated helpers: a queue of timed debug drawings, a wait that polls a condition,
 * and a texture copy. TestEngine steps supply the passing time, so the timings are exact and need
 * no real waiting. Drawn shapes are read back from DebugDraw's shared record, which is cleared
 * before each drawing whose shapes are counted.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/GizmosUtil.h"
#include "framework/core/TextureTool.h"
#include "framework/core/iThreading.h"
#include "platform/DebugDraw.h"
#include "platform/testing/TestEngine.h"

using eng::Color;
using eng::DebugDraw;
using eng::Vector3;
using eng::test::TestEngine;

namespace {

TEST(GizmosUtilTest, QueuedDrawingsLastTheirSecondsAndOnePassMore) {
    TestEngine t;  // 1/60 s frames
    GizmosUtil* g = GizmosUtil::Instance();
    ASSERT_TRUE(g);
    g->DrawWireCube({1, 2, 3}, {1, 1, 1}, Color(0, 1, 0, 1), 0.02f);
    g->DrawLine({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1), 1.0f);
    ASSERT_EQ(g->m_listGizmosInfo.size(), 2u);
    EXPECT_EQ(g->m_listGizmosInfo[0].eType, GIZEMOS_TYPE::GT_WireCube);

    t.Step();
    DebugDraw::Clear();
    g->OnDrawGizmos();  // the cube has 0.0033 s left
    EXPECT_EQ(DebugDraw::Recorded().size(), 2u);
    EXPECT_EQ(g->m_listGizmosInfo.size(), 2u);
    // The second frame takes the cube from 0.0033 s to about -0.0133 s. The pass that finds it
    // expired still draws it and then removes it, so two shapes are recorded but one entry stays
    // queued.
    t.Step();
    DebugDraw::Clear();
    g->OnDrawGizmos();  // it runs out, and is drawn this last time; last queued is drawn first
    ASSERT_EQ(DebugDraw::Recorded().size(), 2u);
    EXPECT_EQ(DebugDraw::Recorded()[0].kind, DebugDraw::Kind::Line);
    EXPECT_EQ(DebugDraw::Recorded()[1].kind, DebugDraw::Kind::WireCube);
    EXPECT_EQ(DebugDraw::Recorded()[1].color, Color(0, 1, 0, 1));
    ASSERT_EQ(g->m_listGizmosInfo.size(), 1u);
    EXPECT_EQ(g->m_listGizmosInfo[0].eType, GIZEMOS_TYPE::GT_Line);

    // Time stands still while the time scale is zero.
    t->SetTimeScale(0);
    // A hundred frames are about 1.67 s, longer than the line's whole second, so it survives only
    // because scaled time is what counts.
    t.Step(100);
    g->OnDrawGizmos();
    EXPECT_EQ(g->m_listGizmosInfo.size(), 1u);
}

TEST(GizmosUtilTest, FlatBoxIsAQuadAroundTheSegment) {
    DebugDraw::Clear();
    GizmosUtil::DrawBox2D({0, 0, 0}, {2, 0, 0}, 0.5f, Color(0, 0, 1, 1));
    ASSERT_EQ(DebugDraw::Recorded().size(), 1u);
    const DebugDraw::Shape& mesh = DebugDraw::Recorded()[0];
    EXPECT_EQ(mesh.kind, DebugDraw::Kind::Mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The size is applied to each side of the segment: 0.5 puts the corners at y = 0.5 and y =
    // -0.5, a full width of 1.
    EXPECT_EQ(mesh.vertices[0], Vector3(0, 0.5f, 0));
    EXPECT_EQ(mesh.vertices[1], Vector3(0, -0.5f, 0));
    EXPECT_EQ(mesh.vertices[2], Vector3(2, 0.5f, 0));
    EXPECT_EQ(mesh.vertices[3], Vector3(2, -0.5f, 0));
    // The first two triangles wind clockwise in the xy plane and the last two the other way, so
    // the quad has a face on both sides.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1, 2, 3, 1, 1, 3, 0, 3, 2, 0}));
    EXPECT_EQ(mesh.normals, std::vector<Vector3>(4, Vector3(0, 0, -1)));
    EXPECT_EQ(mesh.color, Color(0, 0, 1, 1));
}

TEST(iThreadingTest, WaitsUntilTheConditionHolds) {
    TestEngine t;
    int calls = 0;
    bool ready = false;
    auto task = iThreading::WaitUntilAsync([&] {
        ++calls;
        return ready;
    });
    EXPECT_EQ(calls, 1);  // tested at once
    EXPECT_FALSE(task->IsCompleted());
    t.Step(3);  // 50 ms: too early for another test
    EXPECT_EQ(calls, 1);
    t.StepSeconds(0.1f);
    // The second test of the condition falls between 50 ms and 150 ms after the first, and a third
    // must not have happened by then.
    EXPECT_EQ(calls, 2);
    ready = true;
    t.StepSeconds(0.2f);
    EXPECT_TRUE(task->IsCompleted());
    const int done = calls;
    t.StepSeconds(0.5f);
    // Polling has to stop once the task completes; half a second more adds no call.
    EXPECT_EQ(calls, done);

    EXPECT_TRUE(iThreading::WaitUntilAsync([] { return true; })->IsCompleted());
    // The exception is kept in the task and does not reach the caller, and the task counts as
    // completed as well as faulted.
    auto faulted = iThreading::WaitUntilAsync([]() -> bool { throw std::runtime_error("bad"); });
    EXPECT_TRUE(faulted->IsCompleted());
    EXPECT_TRUE(faulted->IsFaulted());
}

TEST(TextureToolTest, CopyHasTheRectangleSize) {
    const eng::Texture source("atlas", 256, 128);
    const auto copy = TextureTool::CopyTexture(source, eng::Rect(10, 20, 32.7f, 16.2f));
    // The fraction is dropped, not rounded: 32.7 gives 32, where rounding would give 33.
    EXPECT_EQ(copy->width(), 32);
    EXPECT_EQ(copy->height(), 16);
    EXPECT_EQ(copy->name(), "atlas");
}

}  // namespace
