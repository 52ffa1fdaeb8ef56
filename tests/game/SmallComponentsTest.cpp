/*
 * Runs small scene components inside a test engine and checks the state they leave behind. Each
 * test owns its engine; most attach a component, fill its public fields and then step frames,
 * since the work under test happens as time passes. The effect tests share a fixture whose
 * templates feed an object pool: an object is taken, its hit callback counts into a fixture
 * counter, and the object is parked, inactive, once its clip ends or it is forced to end. Later
 * requests for the same name must get the parked object back.
 */
#include <gtest/gtest.h>

#include "Script/Common/CurveMove.h"
#include "Script/Common/EffectAnimationObject.h"
#include "Script/Common/SpineAnimation.h"
#include "Script/Common/SpriteRendererColor.h"
#include "Script/Common/TransformLinkList.h"
#include "framework/core/PoolManagers.h"
#include "platform/UI.h"
#include "platform/testing/TestEngine.h"
#include "tests/tamrel_core/ResourceTestKit.h"

using namespace eng;

namespace {

struct EffectTest : ::testing::Test {
    // Before the engine: an effect still out fires its hit while the engine goes.
    int hits = 0;
    // Kept apart from hits so that a looped effect's zero and a forced end's one can be checked in
    // the same test.
    int boomHits = 0;
    test::TestEngine t;
    testkit::FakeResourceManager res;

    void SetUp() override {
        Effect("boom", WrapMode::Once, false);
        Effect("aura", WrapMode::Loop, true);
    }
    // Registers a template whose 0.5 s clip sets how long a non-looped effect lives. The builder
    // captures mode and loop by value because it runs when the pool makes an object, after this
    // call has returned.
    void Effect(const std::string& name, WrapMode mode, bool loop) {
        res.effects[name] = std::make_shared<Template>(name, [mode, loop](SceneObject& root) {
            auto* ani = root.AddComponent<Animation>();
            ani->SetDefaultClip(AnimationClip::Make("play", 0.5f, mode));
            root.AddComponent<EffectAnimationObject>()->SetLoop(loop);
        });
    }
    // The parameter hides the fixture's own hits, so the callback counts into whichever counter
    // the caller passed. It keeps the pointer, so the counter must outlive the effect.
    EffectAnimationObject* Take(const std::string& name, int* hits) {
        SceneObject* fx = EffectPoolManager::AddEffectObject(name, nullptr, "");
        auto* effect = fx->GetComponent<EffectAnimationObject>();
        effect->SetEvent([hits] { ++*hits; });
        return effect;
    }
};

TEST_F(EffectTest, AnEffectFiresItsHitOnceAndReturnsToThePoolWhenItsClipEnds) {
    EffectAnimationObject* effect = Take("boom", &hits);
    t.Step(2);
    EXPECT_TRUE(effect->m_bPlay);
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    effect->OnHit();  // an animation event at the impact
    // One second runs well past the 0.5 s clip, so both the clip's end and the parking happen
    // here.
    t.StepSeconds(1);
    EXPECT_EQ(hits, 1);  // neither the end nor the parking fires it again
    EXPECT_FALSE(effect->sceneObject()->activeSelf());

    // Taken again: the old callback is gone.
    SceneObject* again = EffectPoolManager::AddEffectObject("boom", nullptr, "");
    // The parked object is deactivated, not destroyed, so effect still points at a live component
    // and can be compared and read.
    EXPECT_EQ(again, effect->sceneObject());
    EXPECT_FALSE(static_cast<bool>(effect->EventHit));
}

TEST_F(EffectTest, ALoopedEffectStaysAndAForcedEndSkipsTheHit) {
    EffectAnimationObject* aura = Take("aura", &hits);
    // Six lengths of the 0.5 s clip: a looped effect neither parks nor fires its hit when the clip
    // comes round.
    t.StepSeconds(3);
    EXPECT_TRUE(aura->sceneObject()->activeSelf());
    EXPECT_EQ(hits, 0);

    EffectAnimationObject* boom = Take("boom", &boomHits);
    t.Step();
    // No frame is stepped before the checks, so the parking and the hit must both happen inside
    // this call.
    boom->OnForceEnd();
    EXPECT_FALSE(boom->sceneObject()->activeSelf());
    // Parking disables it, and a pending hit fires on disable.
    EXPECT_EQ(boomHits, 1);
}

TEST(TransformLinkListTest, GroupsAreFoundByExactNameAndIndexedSafely) {
    test::TestEngine t;
    SceneObject* model = t->CreateObject("Model");
    auto* list = model->AddComponent<TransformLinkList>();
    EXPECT_EQ(list->GetTransformLink("Fire"), nullptr);
    TransformLinkItem item;
    item.m_strName = "Fire";
    item.AddTransform(t->CreateObject("a", model->transform())->transform());
    // push_back stores a copy, so the item has to be complete, with its transform added, before it
    // goes into the list.
    list->m_arrLinkItem.push_back(item);
    ASSERT_NE(list->GetTransformLink("Fire"), nullptr);
    EXPECT_EQ(list->GetTransformLink("fire"), nullptr);
    EXPECT_NE(list->GetTransformLink("Fire")->GetTransformByIndex(0), nullptr);
    // With one transform in the group, index 0 is the only valid one; both sides of the range give
    // null instead of reading outside it.
    EXPECT_EQ(list->GetTransformLink("Fire")->GetTransformByIndex(1), nullptr);
    EXPECT_EQ(list->GetTransformLink("Fire")->GetTransformByIndex(-1), nullptr);
}

TEST(SpriteRendererColorTest, RenderersAreTouchedOnlyWhenTheColourLeavesWhite) {
    test::TestEngine t;
    SceneObject* root = t->CreateObject("Ship");
    auto* hull = t->CreateObject("Hull", root->transform())->AddComponent<SpriteRenderer>();
    // A colour far from white, so that a white written over it would show: r would read 1 instead
    // of 0.2.
    hull->SetColor(Color(0.2f, 0.3f, 0.4f, 1));
    auto* tint = root->AddComponent<SpriteRendererColor>();
    t.Step(2);
    EXPECT_FLOAT_EQ(hull->color().r, 0.2f);  // white never applied

    tint->m_color = Color(1, 0, 0, 0.5f);
    t.Step();
    EXPECT_FLOAT_EQ(hull->color().g, 0);
    EXPECT_FLOAT_EQ(hull->color().a, 0.5f);
    // Changed behind the component's back. If the red tint were written again each frame, b would
    // fall back to 0.
    hull->SetColor(Color(0, 0, 1, 1));
    t.Step();
    EXPECT_FLOAT_EQ(hull->color().b, 1);  // unchanged colour: left alone
}

TEST(SpineAnimationTest, EnteringTheStatePlaysTheClipOfTheSameNameOnItsTrack) {
    test::TestEngine t;
    SceneObject* body = t->CreateObject("Boss");
    body->SetActive(false);  // fields are set before anything wakes, as a template does
    auto* skeleton = t->CreateObject("Skeleton", body->transform())->AddComponent<SkeletonAnimation>();
    auto idle = AnimationClip::Make("Idle", 1.0f, WrapMode::Loop);
    auto attack = AnimationClip::Make("Attack", 0.5f, WrapMode::Once);
    auto graph = std::make_shared<AnimatorGraph>();
    graph->AddState("Idle", idle).AddState("Attack", attack).AddParameter("attack", AnimatorParameterType::Trigger);
    graph->AddTransition({"Idle", "Attack", {{AnimatorConditionMode::IsTrue, "attack", 0}}});
    auto* animator = body->AddComponent<Animator>();
    // One bridge per state, both on the animator's object: each ties a state name to a clip, a
    // skeleton track and a time scale. Idle uses track 0 and Attack track 1, so the two can be
    // checked separately.
    for (auto [state, clip, track, scale] :
         {std::tuple{"Idle", idle, 0, 1.0f}, std::tuple{"Attack", attack, 1, 2.0f}}) {
        auto* bridge = body->AddComponent<SpineAnimation>();
        bridge->m_strStateName = state;
        bridge->m_clipMotion = clip;
        bridge->m_nLayer = track;
        bridge->m_fTimeScale = scale;
    }
    body->SetActive(true);
    animator->SetController(graph);
    t.Step();
    const SkeletonTrackEntry* current = skeleton->AnimationState().GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animationName, "Idle");
    EXPECT_TRUE(current->loop);

    animator->SetTrigger("attack");
    // The trigger meets the transition's condition. Loop is false because the Attack clip is
    // WrapMode::Once, and the scale of 2 comes from the second bridge.
    t.Step(2);
    const SkeletonTrackEntry* hit = skeleton->AnimationState().GetCurrent(1);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->animationName, "Attack");
    EXPECT_FALSE(hit->loop);
    EXPECT_FLOAT_EQ(hit->timeScale, 2.0f);
}

TEST(CurveMoveTest, BezierMoveEndsOnTheLastPointAndCallsItsCompletion) {
    test::TestEngine t;
    SceneObject* mover = t->CreateObject("Mover");
    auto* move = mover->AddComponent<BezierMove>();
    // The points are objects of their own, not children of the mover, so they stay put while it
    // moves.
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(5, 10, 0), Vector3(10, 0, 0)}) {
        SceneObject* point = t->CreateObject("p");
        point->transform()->SetPosition(p);
        move->m_arrPoint.emplace_back(point->transform());
    }
    int done = 0;
    t.Step();
    move->OnMove(1.0f, EaseType::linear, [&] { ++done; });
    t.StepSeconds(0.5f);
    // Halfway along a quadratic curve y is 0.25 x 0 + 0.5 x 10 + 0.25 x 0 = 5: the middle point
    // pulls the path but is not passed through. The curve is flat there, so a frame more or less
    // hardly changes y.
    EXPECT_NEAR(mover->transform()->position().y, 5, 0.6f);
    t.StepSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(mover->transform()->position().x, 10, 1e-4);
    EXPECT_FALSE(move->IsDoing());
}

}  // namespace

namespace {

TEST_F(EffectTest, TheUIVariantReturnsToTheUIObjectPool) {
    res.ui["UI_Effect_Star"] = std::make_shared<Template>("UI_Effect_Star", [](SceneObject& root) {
        auto* ani = root.AddComponent<Animation>();
        ani->SetDefaultClip(AnimationClip::Make("play", 0.5f));
        root.AddComponent<UIEffectAnimationObject>();
    });
    // The lookup captures the fixture and reads its res.ui, so it must not be called after this
    // test ends.
    CanvasObjectPoolManager::Instance()->Init(
        [this](const std::string& name) { return testkit::FakeResourceManager::Find(res.ui, name); });
    SceneObject* star = CanvasObjectPoolManager::AddObject("UI_Effect_Star", nullptr, "");
    ASSERT_NE(star, nullptr);
    star->GetComponent<UIEffectAnimationObject>()->SetEvent([this] { ++hits; });
    // Nothing calls OnHit here, so the single hit comes from the effect's own end within this
    // second.
    t.StepSeconds(1);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(CanvasObjectPoolManager::AddObject("UI_Effect_Star", nullptr, ""), star);  // parked, then reused
}

}  // namespace
