#include <gtest/gtest.h>

#include <vector>

#include "framework/core/TamrelMath.h"
#include "framework/core/iColliderObject.h"
#include "platform/DebugDraw.h"
#include "platform/testing/ExpectVector.h"
#include "platform/testing/TestEngine.h"

using eng::Quaternion;
using eng::Vector3;

namespace {

using eng::test::ExpectNear;

iColliderSphere Sphere(const Vector3& centre, float radius) {
    iColliderSphere s;
    s.SetInfo(centre, {}, Quaternion::identity(), radius);
    return s;
}

iColliderCapsule Capsule(const Vector3& p1, const Vector3& p2, float radius) {
    iColliderCapsule c;
    c.SetInfo(p1, {}, Quaternion::identity(), p2, {}, Quaternion::identity(), radius);
    return c;
}

struct Hit {
    Vector3 direction{7, 7, 7};
    Vector3 position{7, 7, 7};
    float length = -1;
};

TEST(ColliderTest, SpheresHitUpToTheSumOfTheRadii) {
    iColliderSphere own = Sphere({0, 0, 0}, 1);
    Hit h;
    const iColliderSphere touching = Sphere({3, 0, 0}, 2);
    EXPECT_TRUE(own.ColTestActorCollider(&touching, h.direction, h.position, h.length));
    EXPECT_TRUE(own.m_bCol);
    ExpectNear(h.direction, {1, 0, 0});
    ExpectNear(h.position, {1, 0, 0});
    EXPECT_FLOAT_EQ(h.length, 3.0f);

    Hit miss;
    const iColliderSphere apart = Sphere({3.001f, 0, 0}, 2);
    EXPECT_FALSE(own.ColTestActorCollider(&apart, miss.direction, miss.position, miss.length));
    EXPECT_FALSE(own.m_bCol);
    EXPECT_EQ(miss.length, -1.0f);  // outputs untouched
    ExpectNear(miss.direction, {7, 7, 7});

    // Concentric: a zero direction and the hit position at the own centre.
    const iColliderSphere same = Sphere({0, 0, 0}, 0.5f);
    EXPECT_TRUE(own.ColTestActorCollider(&same, h.direction, h.position, h.length));
    ExpectNear(h.direction, {0, 0, 0});
    ExpectNear(h.position, {0, 0, 0});
    EXPECT_FALSE(own.ColTestActorCollider(nullptr, h.direction, h.position, h.length));
}

TEST(ColliderTest, CapsulePairsAtTheSumOfTheRadii) {
    iColliderCapsule own = Capsule({0, 0, 0}, {2, 0, 0}, 0.5f);
    Hit h;
    // Parallel side by side: the end-point candidates decide; direction toward the other.
    const iColliderCapsule other = Capsule({1, 1, 0}, {3, 1, 0}, 0.5f);
    EXPECT_TRUE(own.ColTestActorCollider(&other, h.direction, h.position, h.length));
    ExpectNear(h.direction, {0, 1, 0});
    ExpectNear(h.position, {2, 0.5f, 0});
    EXPECT_FLOAT_EQ(h.length, 1.0f);
    const iColliderCapsule far = Capsule({1, 1.01f, 0}, {3, 1.01f, 0}, 0.5f);
    EXPECT_FALSE(own.ColTestActorCollider(&far, h.direction, h.position, h.length));

    // Capsule against sphere and sphere against capsule.
    const iColliderSphere ball = Sphere({1, -2, 0}, 1.5f);
    EXPECT_TRUE(own.ColTestActorCollider(&ball, h.direction, h.position, h.length));
    ExpectNear(h.direction, {0, -1, 0});
    ExpectNear(h.position, {1, -0.5f, 0});
    iColliderSphere ownBall = ball;
    EXPECT_TRUE(ownBall.ColTestActorCollider(&own, h.direction, h.position, h.length));
    ExpectNear(h.direction, {0, 1, 0});
    ExpectNear(h.position, {1, -0.5f, 0});
    EXPECT_FLOAT_EQ(h.length, 2.0f);

    // A capsule of zero length is a sphere at its end point.
    iColliderCapsule dot = Capsule({5, 0, 0}, {5, 0, 0}, 1);
    const iColliderSphere near = Sphere({7, 0, 0}, 1);
    EXPECT_TRUE(dot.ColTestActorCollider(&near, h.direction, h.position, h.length));
    ExpectNear(h.direction, {1, 0, 0});
    ExpectNear(h.position, {6, 0, 0});
    EXPECT_FLOAT_EQ(dot.GetMaxLen({0, 0, 0}), 6.0f);
    EXPECT_FLOAT_EQ(own.GetMaxLen({0, 0, 0}), 2.5f);
    EXPECT_FLOAT_EQ(near.GetMaxLen({0, 0, 0}), 8.0f);
}

// A long slanted beam against spheres around its ends and sides, at the reach
// and just past it on each axis: the test hits exactly where the distance to
// the segment is within the reach (the quick rejection outside the segment's
// box never turns a hit into a miss), and a miss clears the beam's mark.
TEST(ColliderTest, CapsuleAgainstSpheresHitsExactlyWithinReach) {
    const Vector3 a{0.5f, -3, 0}, b{0.9f, 9, 0};
    iColliderCapsule beam = Capsule(a, b, 0.3f);
    constexpr float r = 0.1f, reach = 0.3f + r;
    const auto distance = [&](const Vector3& p) {
        Vector3 n;
        return TamrelMath::GetDistancePointLine(p, a, b, n);
    };
    const std::vector<Vector3> centres = {
        {0.5f - reach, -3, 0},
        {0.5f - reach * 1.01f, -3, 0},
        {0.9f + reach, 9, 0},
        {0.9f + reach * 1.01f, 9, 0},
        {0.5f, -3 - reach, 0},
        {0.5f, -3 - reach * 1.01f, 0},
        {0.9f, 9 + reach * 0.99f, 0},
        {0.9f, 9 + reach * 1.01f, 0},
        {0.7f, 3, reach * 0.99f},
        {0.7f, 3, -reach * 1.01f},
        {0.7f + reach * 0.9f, 3, 0},
        {5, 3, 0},
        {0.7f, 40, 0},
        {-6, -30, 2},
    };
    for (const Vector3& c : centres) {
        const iColliderSphere ball = Sphere(c, r);
        beam.m_bCol = true;
        Hit h;
        const bool hit = beam.ColTestActorCollider(&ball, h.direction, h.position, h.length);
        EXPECT_EQ(hit, distance(c) <= reach) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(beam.m_bCol, hit);
        if (hit) EXPECT_FLOAT_EQ(h.length, distance(c));
    }
}

TEST(ColliderTest, ScaleAppliesToRadiusAndOffsetsAndSurvivesRefreshes) {
    iColliderCapsule c;
    c.SetInfo({0, 0, 0}, {1, 0, 0}, Quaternion::identity(), {0, 0, 0}, {0, 2, 0}, Quaternion::identity(), 0.5f);
    c.SetScale(2);
    EXPECT_FLOAT_EQ(c.GetRadius(), 1.0f);
    ExpectNear(c.GetOffset().first, {2, 0, 0});
    ExpectNear(c.GetOffset().second, {0, 4, 0});
    c.OnUpdate({10, 0, 0}, Quaternion::Euler(0, 0, 90), {3, 0, 0}, {0, 0, 0}, Quaternion::identity(), {0, 1, 0});
    EXPECT_FLOAT_EQ(c.m_fScale, 2.0f);
    ExpectNear(c.GetOffset().first, {6, 0, 0});
    ExpectNear(c.GetP1Pos(), {10, 6, 0});  // the offset turns with the anchor
    ExpectNear(c.GetP2Pos(), {0, 2, 0});

    iColliderSphere s = Sphere({0, 0, 0}, 1);
    s.SetInfo({0, 0, 0}, {1, 0, 0}, Quaternion::identity(), 1);
    s.SetScale(3);
    EXPECT_FLOAT_EQ(s.GetRadius(), 3.0f);
    ExpectNear(s.GetPos(), {3, 0, 0});
}

TEST(ColliderTest, MovingTests) {
    Hit h;
    // A sphere sweeping past the own sphere within reach.
    iColliderSphere own = Sphere({0, 0, 0}, 1);
    const iColliderSphere mover = Sphere({-5, 0.5f, 0}, 0.5f);
    Vector3 current(5, 0.5f, 0);
    EXPECT_TRUE(own.ColTestActorColliderMoving(&mover, {-5, 0.5f, 0}, current, h.direction, h.position, h.length));
    ExpectNear(h.direction, {0, 1, 0});
    ExpectNear(h.position, {0, 1, 0});
    ExpectNear(current, {0, 1.5f, 0});

    // A capsule stepping toward the own capsule stops where the two just touch.
    iColliderCapsule wall = Capsule({0, 0, -1}, {0, 0, 1}, 0.5f);
    const iColliderCapsule bar = Capsule({-5, 0, -1}, {-5, 0, 1}, 0.5f);
    current = {5, 0, 0};
    EXPECT_TRUE(wall.ColTestActorColliderMoving(&bar, {-5, 0, 0}, current, h.direction, h.position, h.length));
    ExpectNear(h.direction, {-1, 0, 0});
    EXPECT_FLOAT_EQ(h.length, 1.0f);
    ExpectNear(current, {-1, 0, 0});

    // A sphere sweeping far past a capsule is no hit, though the nearest
    // points of the sweep and the capsule lie inside both.
    const iColliderSphere farBall = Sphere({-5, 5, 0}, 0.5f);
    current = {5, 5, 0};
    EXPECT_FALSE(wall.ColTestActorColliderMoving(&farBall, {-5, 5, 0}, current, h.direction, h.position, h.length));
    ExpectNear(current, {5, 5, 0});
    const iColliderSphere nearBall = Sphere({-5, 0.8f, 0}, 0.5f);
    current = {5, 0.8f, 0};
    EXPECT_TRUE(wall.ColTestActorColliderMoving(&nearBall, {-5, 0.8f, 0}, current, h.direction, h.position, h.length));
    // Pushed back along the move, to where it would meet the capsule's axis.
    ExpectNear(h.position, {-0.5f, 0, 0});
    ExpectNear(current, {-1, 0, 0});

    // A sphere against a capsule moving onto it; no move is no hit.
    iColliderSphere post = Sphere({0, 0, 0}, 0.5f);
    current = {4, 0, 0};
    EXPECT_TRUE(post.ColTestActorColliderMoving(&bar, {-5, 0, 0}, current, h.direction, h.position, h.length));
    ExpectNear(h.direction, {-1, 0, 0});
    current = {-5, 0, 0};
    EXPECT_FALSE(post.ColTestActorColliderMoving(&bar, {-5, 0, 0}, current, h.direction, h.position, h.length));
}

TEST(ColliderComponentTest, ShapesFollowTheirAnchors) {
    eng::test::TestEngine t;
    auto* root = t->CreateObject("unit");
    auto* a1 = t->CreateObject("p1", root->transform())->transform();
    auto* a2 = t->CreateObject("p2", root->transform())->transform();
    a2->SetLocalPosition({0, 2, 0});
    auto* capsule =
        root->AddComponent<iColliderCapsuleObject>(stColPosition{a1, {1, 0, 0}}, stColPosition{a2, {}}, 0.5f);
    ASSERT_TRUE(capsule->GetCollider());
    EXPECT_EQ(capsule->GetColliderType(), ColliderType::CT_Capsule);
    ExpectNear(capsule->GetP1Pos(), {1, 0, 0});
    ExpectNear(capsule->GetP2Pos(), {0, 2, 0});

    capsule->SetScale(2);
    root->transform()->SetPosition({10, 0, 0});
    capsule->SetOffsetP1({0, 0, 1});
    ExpectNear(capsule->GetP1Pos(), {2, 0, 0});  // seen at the next refresh only
    capsule->OnUpdate();
    ExpectNear(capsule->GetP1Pos(), {10, 0, 2});
    EXPECT_FLOAT_EQ(capsule->GetRadius(), 1.0f);

    auto* ballObject = t->CreateObject("ball");
    auto* sphere =
        ballObject->AddComponent<iColliderSphereObject>(stColPosition{ballObject->transform(), {0, 1, 0}}, 1.0f);
    sphere->SetOffset({0, 5, 0});
    ballObject->transform()->SetPosition({3, 0, 0});
    sphere->OnUpdate();
    ExpectNear(sphere->GetPos(), {3, 1, 0});  // the offset of its creation

    // Auto update refreshes every frame.
    sphere->SetAutoUpdate(true);
    ballObject->transform()->SetPosition({4, 0, 0});
    t.Step();
    ExpectNear(sphere->GetPos(), {4, 1, 0});

    Vector3 dir, pos;
    float len = 0;
    EXPECT_FALSE(sphere->ColTestActorCollider(capsule->GetCollider(), dir, pos, len));
    ballObject->transform()->SetPosition({10, -1.5f, 2});
    sphere->OnUpdate();
    EXPECT_TRUE(sphere->ColTestActorCollider(capsule->GetCollider(), dir, pos, len));

    // A destroyed anchor leaves the last placement.
    t->Destroy(a2->sceneObject());
    t.Step();
    capsule->OnUpdate();
    ExpectNear(capsule->GetP2Pos(), {10, 2, 0});
}

TEST(ColliderComponentTest, DebugDrawing) {
    eng::test::TestEngine t;
    auto* o = t->CreateObject("o");
    auto* capsule = o->AddComponent<iColliderCapsuleObject>(stColPosition{o->transform(), {}},
                                                            stColPosition{o->transform(), {0, 1, 0}}, 0.5f);
    auto* viewer = o->AddComponent<iColliderViewer>();
    viewer->SetCollider(capsule->m_collider);
    eng::DebugDraw::Clear();
    viewer->OnDrawGizmos();
    ASSERT_EQ(eng::DebugDraw::Recorded().size(), 8u);  // two spheres, six lines
    EXPECT_EQ(eng::DebugDraw::Recorded()[0].color, eng::Color(1, 0, 0, 1));
    EXPECT_EQ(eng::DebugDraw::color(), eng::Color::white());

    Vector3 dir, pos;
    float len = 0;
    capsule->ColTestSphere({0, 0, 0}, 1, dir, pos, len);
    eng::DebugDraw::Clear();
    capsule->OnDrawGizmos();
    EXPECT_EQ(eng::DebugDraw::Recorded()[0].color, eng::Color(1, 0.92156863f, 0.015686275f, 1));

    // Without a shape yet (an inactive template) the anchors are drawn in red.
    auto* idle = t->CreateObject("idle");
    idle->SetActive(false);
    auto* pending = idle->AddComponent<iColliderSphereObject>(stColPosition{idle->transform(), {}}, 2.0f);
    EXPECT_EQ(pending->GetCollider(), nullptr);
    eng::DebugDraw::Clear();
    pending->OnDrawGizmos();
    ASSERT_EQ(eng::DebugDraw::Recorded().size(), 1u);
    EXPECT_EQ(eng::DebugDraw::Recorded()[0].kind, eng::DebugDraw::Kind::WireSphere);
    EXPECT_EQ(eng::DebugDraw::Recorded()[0].radius, 2.0f);

    // A viewer whose shape is gone draws nothing.
    t->Destroy(o);
    t.Step();
    eng::DebugDraw::Clear();
    auto* lone = t->CreateObject("lone")->AddComponent<iColliderViewer>();
    lone->OnDrawGizmos();
    EXPECT_TRUE(eng::DebugDraw::Recorded().empty());
}

}  // namespace
