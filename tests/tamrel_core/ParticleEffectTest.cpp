/*
 * Drives effects built from small templates: scaling, playing and stopping, sphere hit tests, and
 * a pooled effect shown by animation events. The fixture gives each test a fresh engine. The first
 * three tests instantiate their templates directly, so those effects belong to no pool group, and
 * what happens once they stop depends on that. The last test takes its effect from the pool and
 * gives it back.
 */
#include <gtest/gtest.h>

#include "ResourceTestKit.h"
#include "framework/core/ManagedParticleRes.h"
#include "framework/core/PoolManagers.h"
#include "platform/Animation.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

struct ParticleEffectTest : ::testing::Test {
    test::TestEngine t;
};

TEST_F(ParticleEffectTest, ScalingUndoesTheFactorAppliedBefore) {
    Template tpl("fx", [](SceneObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->main.startSize = 2.0f;
        ps->main.startSpeed = MinMaxCurve(1.0f, 4.0f);
        root.AddComponent<TrailRenderer>()->time = 1.0f;
        SceneObject* child = root.engine().CreateObject("spark", root.transform());
        child->transform()->SetLocalPosition({1, 0, 0});
        child->AddComponent<ParticleSystem>()->main.gravityModifier = 1.0f;
        // The scaler is what lets SetScale reach the systems, the trail and the child positions;
        // an effect without it is tested further down.
        root.AddComponent<CompParticleScaler>();
        root.AddComponent<ManagedParticleRes>();
    });
    SceneObject* o = tpl.Instantiate();
    auto* fx = o->GetComponent<ManagedParticleRes>();
    auto* root = o->GetComponent<ParticleSystem>();
    auto* spark = o->transform()->Find("spark")->sceneObject()->GetComponent<ParticleSystem>();
    auto* trail = o->GetComponent<TrailRenderer>();

    fx->SetScale(2.0f);
    // The factors do not pile up: the size goes from 2 to 4, then back by 2 and up by 3 to 6, not
    // to 12.
    fx->SetScale(3.0f);
    EXPECT_FLOAT_EQ(root->main.startSize.constant(), 6.0f);
    EXPECT_FLOAT_EQ(root->main.startSpeed.constantMin, 3.0f);
    EXPECT_FLOAT_EQ(root->main.startSpeed.constantMax, 12.0f);
    EXPECT_FLOAT_EQ(spark->main.gravityModifier.constant(), 3.0f);
    EXPECT_NEAR(spark->transform()->localPosition().x, 3.0f, 1e-5);  // child positions scale too
    EXPECT_FLOAT_EQ(trail->time, 3.0f);
    // A factor of 1 restores the values of the template, within rounding.
    fx->SetScale(1.0f);
    EXPECT_NEAR(root->main.startSize.constant(), 2.0f, 1e-5);
    EXPECT_NEAR(trail->time, 1.0f, 1e-5);
    EXPECT_TRUE(root->isPlaying());  // restarted after scaling

    EXPECT_EQ(ParticleScaler::ScaleMinMaxCurve(MinMaxCurve(2.0f), 0.5f).constant(), 1.0f);
}

TEST_F(ParticleEffectTest, WithoutARootSystemTheShownSystemsAreDriven) {
    Template tpl("fx", [](SceneObject& root) {
        Engine& e = root.engine();
        e.CreateObject("a", root.transform())->AddComponent<ParticleSystem>();
        SceneObject* hidden = e.CreateObject("hidden", root.transform());
        hidden->SetActive(false);
        auto* ps = hidden->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        SceneObject* hit = e.CreateObject("hit", root.transform());
        hit->AddComponent<iColliderSphereObject>(stColPosition{hit->transform(), {}}, 1.0f);
        root.AddComponent<ManagedParticleRes>();
    });
    SceneObject* o = tpl.Instantiate();
    auto* fx = o->GetComponent<ManagedParticleRes>();
    auto* hidden = o->transform()->Find("hidden")->sceneObject()->GetComponent<ParticleSystem>();
    // The inactive child is left out when the systems are collected, so starting the effect does
    // not start it.
    ASSERT_EQ(fx->m_arrayParticleSystem.size(), 1u);
    EXPECT_EQ(fx->m_ParticleSystem.Get(), nullptr);
    t.Step();
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    fx->Pause();
    EXPECT_TRUE(fx->IsPaused());
    fx->Play();
    // With false the particles already emitted live on, so the effect is still alive though it was
    // told to stop.
    fx->Stop(false);
    EXPECT_TRUE(fx->IsAlive());

    ASSERT_TRUE(fx->IsCollider());
    Vector3 dir, pos;
    float len = 0;
    // Two spheres of radius 1 touch up to a distance of 2: a centre 1.5 away hits, one 5 away
    // misses.
    EXPECT_TRUE(fx->ColTestSphere(Vector3(1.5f, 0, 0), 1.0f, dir, pos, len));
    EXPECT_FALSE(fx->ColTestSphere(Vector3(5, 0, 0), 1.0f, dir, pos, len));
    fx->SetScale(2.0f);  // no scaler: the hit shapes keep their size too
    // Had the shape doubled, its reach would be 2 + 1 = 3 and a distance of 2.5 would hit.
    EXPECT_FALSE(fx->ColTestSphere(Vector3(2.5f, 0, 0), 1.0f, dir, pos, len));

    // Without a group an instance that stops playing destroys itself.
    Ref<SceneObject> ref(o);
    // The Ref turns null once the object is destroyed, while the plain pointer o would dangle.
    EXPECT_TRUE(t.RunUntil([&] { return !ref; }, 1000));
}

TEST_F(ParticleEffectTest, AnEffectWithoutSystemsGoesBackOnStop) {
    Template tpl("fx", [](SceneObject& root) {
        // There is a renderer but no particle system, so nothing can play or be alive.
        Material* m = root.AddComponent<ParticleSystemRenderer>()
                          ->sharedMaterials()
                          .emplace_back(std::make_shared<Material>())
                          .get();
        m->shader = Shader::Find("Additive");
        root.AddComponent<ManagedParticleRes>();
    });
    SceneObject* o = tpl.Instantiate();
    auto* fx = o->GetComponent<ManagedParticleRes>();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->IsAlive());
    EXPECT_FALSE(fx->IsCollider());
    // There is no result to compare; the call has to cope with a renderer that has no system
    // beside it.
    fx->OnShader();
    fx->Stop(true);  // no group: nothing
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(ParticleEffectTest, EventEffectShowsAndHidesAPooledEffectOnAnimationEvents) {
    // Supplies the template by name when the event asks the pool for it.
    testkit::FakeResourceManager provider;
    provider.effects["fx_hit"] =
        std::make_shared<Template>("fx_hit", [](SceneObject& root) { root.AddComponent<ParticleSystem>(); });
    SceneObject* unit = t->CreateObject("unit");
    SceneObject* mount = t->CreateObject("mount", unit->transform());
    auto* ev = unit->AddComponent<EventEffect>();
    ev->m_tran = mount->transform();
    AnimationEventInfo show;
    show.functionName = "OnShowEffect";
    show.stringParameter = "fx_hit";
    // The event reaches the component by its function name, and the string parameter names the
    // effect.
    EXPECT_EQ(AnimationMethods::Send(unit, show), 1);
    ASSERT_TRUE(ev->m_objEffect);
    EXPECT_EQ(ev->m_objEffect->transform()->parent(), mount->transform());
    // Kept because hiding clears m_objEffect. The object itself is parked and not destroyed, so it
    // can still be read below.
    SceneObject* effect = ev->m_objEffect.Get();
    AnimationEventInfo hide;
    hide.functionName = "OnHideEffect";
    AnimationMethods::Send(unit, hide);
    EXPECT_FALSE(ev->m_objEffect);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
