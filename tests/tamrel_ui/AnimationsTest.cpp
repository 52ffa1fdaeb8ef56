#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "framework/ui/AnimationEvent.h"
#include "framework/ui/SpriteAnimation.h"
#include "framework/ui/iAni.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

// Adds the animation to an inactive object so its settings are in place
// before it is enabled, as a template would.
template <class T>
T* Attach(SceneObject* o, LoopType style, int count, float duration = 1.0f) {
    o->SetActive(false);
    T* a = o->AddComponent<T>();
    a->m_PlayStyle = style;
    a->m_LoopCount = count;
    a->m_Duration = duration;
    return a;
}

TEST(UIAniTest, LoopCountsPassesThenFinishes) {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* o = uitest::MakeUI(t.engine(), "pulse");
    auto* a = Attach<iUIAniScale>(o, LoopType::LT_Loop, 3);
    a->m_From = {0, 0, 0};
    a->m_To = {4, 4, 4};
    a->m_bAutoInactive = true;
    int done = 0;
    a->SetEvent([&] { ++done; });
    o->SetActive(true);
    EXPECT_EQ(o->transform()->localScale(), Vector3::zero());  // first pose at once
    t.Step(4);  // end of the first pass: restarted, so the pose is the one at 0
    EXPECT_EQ(o->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(a->GetCurLoopCount(), 1);
    t.Step(8);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform()->localScale(), Vector3(4, 4, 4));  // the last pass ends at 1
}

TEST(UIAniTest, PingPongRoundTrips) {
    struct Case {
        int count;
        int frames;
        bool done;
        float progress;
    };
    // One pass is four frames; a round trip eight.
    const Case cases[] = {{0, 80, false, 0}, {2, 16, true, 0}, {-1, 4, true, 1}};
    for (const Case& c : cases) {
        TestEngine t{uitest::QuarterSecondFrames()};
        SceneObject* o = uitest::MakeUI(t.engine(), "swing");
        auto* a = Attach<iUIAniAlpha>(o, LoopType::LT_PingPong, c.count);
        auto* group = o->AddComponent<CanvasGroup>();
        a->m_canvasGroup = group;
        a->m_From = 0.2f;
        a->m_To = 1.0f;
        int done = 0;
        a->SetEvent([&] { ++done; });
        o->SetActive(true);
        t.Step(c.frames);
        EXPECT_EQ(done, c.done ? 1 : 0) << c.count;
        EXPECT_EQ(a->IsPlaying(), !c.done) << c.count;
        EXPECT_FLOAT_EQ(a->GetProgress(), c.progress) << c.count;
        EXPECT_FLOAT_EQ(group->alpha(), 0.2f + 0.8f * c.progress) << c.count;
        EXPECT_TRUE(o->activeSelf());
    }
}

TEST(UIAniTest, ColorAndMoveFollowTheProgress) {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* o = uitest::MakeUI(t.engine(), "blink");
    auto* color = Attach<iUIAniColor>(o, LoopType::LT_Once, 0);
    auto* img = o->AddComponent<Image>();
    color->m_graphic = img;
    color->m_From = Color(0, 0, 0, 0);
    color->m_To = Color(1, 0.5f, 0, 1);
    auto* move = o->AddComponent<iUIAniMove>();
    move->m_Duration = 1;
    move->m_From = {0, 0, 0};
    move->m_To = {40, -20, 7};
    o->SetActive(true);
    t.Step(2);
    EXPECT_EQ(img->color(), Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(UIRect::Of(o)->anchoredPosition(), Vector2(20, -10));
    EXPECT_EQ(o->transform()->localPosition().z, 0);
}

TEST(AniTest, OnceStopsAtTheEndPoseAndLoopSwitchesOff) {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* once = t->CreateObject("once");
    auto* a = Attach<iAniLocalMove>(once, LoopType::LT_Once, 0);
    a->m_From = {0, 0, 0};
    a->m_To = {8, 0, 0};
    once->SetActive(true);
    SceneObject* looped = t->CreateObject("looped");
    auto* b = Attach<iAniScale>(looped, LoopType::LT_Loop, 2);
    b->m_From = {1, 1, 1};
    b->m_To = {3, 3, 3};
    looped->SetActive(true);
    t.Step(4);
    EXPECT_EQ(once->transform()->localPosition(), Vector3(8, 0, 0));
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(a->isActiveAndEnabled());
    EXPECT_TRUE(looped->activeSelf());
    t.Step(4);
    EXPECT_FALSE(looped->activeSelf());
    EXPECT_EQ(b->GetCurLoopCount(), 2);
    looped->SetActive(true);  // enabling again starts over
    EXPECT_EQ(b->GetCurLoopCount(), 0);
    EXPECT_TRUE(b->IsPlaying());
}

TEST(AniTest, RotationTurnsByTheDifferenceOnly) {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* o = t->CreateObject("spin");
    auto* a = Attach<iAniRotation>(o, LoopType::LT_Once, 0);
    a->m_From = {0, 0, 10};
    a->m_To = {0, 0, 90};
    o->SetActive(true);
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 0, 1e-3f);
    t.Step(4);
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 80, 1e-3f);
}

TEST(AniTest, StandsStillAtTimeScaleZero) {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* o = t->CreateObject("still");
    auto* a = Attach<iAniMove>(o, LoopType::LT_Loop, 0);
    a->m_From = {0, 0, 0};
    a->m_To = {4, 0, 0};
    o->SetActive(true);
    t->SetTimeScale(0);
    t.Step(10);
    EXPECT_EQ(o->transform()->position(), Vector3::zero());
}

// --- AnimationEvent ---

struct Listener : Component {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(AnimationEventTest, PersistentRunOncePerEventThenOneShots) {
    TestEngine t;
    SceneObject* o = t->CreateObject("unit");
    auto* ev = o->AddComponent<AnimationEvent>();
    auto* l = o->AddComponent<Listener>();
    std::vector<std::string> order;
    ev->AddEvent("End", AniCallback(l, &Listener::Hit));
    ev->AddEvent("End", AniCallback(l, &Listener::Hit));  // same target and method: once
    ev->AddEvent("End", AniCallback([&] { order.push_back("persistent"); }));
    ev->AddEventOnce("End", AniCallback([&] {
                         order.push_back("once");
                         // Registered during the run: waits for the next firing.
                         ev->AddEventOnce("End", AniCallback([&] { order.push_back("next once"); }));
                     }));
    ev->OnAnimationEvent("End");
    EXPECT_EQ(l->hits, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"persistent", "once"}));
    ev->OnAnimationEvent("End");
    EXPECT_EQ(l->hits, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"persistent", "once", "persistent", "next once"}));
    ev->OnAnimationEvent("End");
    EXPECT_EQ(order.size(), 5u);

    EXPECT_EQ(l->hits, 3);
    ev->DelEvent("End", AniCallback(l, &Listener::Hit));
    ev->OnAnimationEvent("End");
    EXPECT_EQ(l->hits, 3);
    ev->DelEvent("End");
    ev->DelEvent("Nothing");
    EXPECT_EQ(ev->EventCount("End"), 0u);
}

// A persistent callback that changes its own list while it fires: the firing
// runs the list as it began (the one added waits, the one removed still runs),
// the next firing the list as changed; a copy of a callback is the same callback.
TEST(AnimationEventTest, ListChangedWhileFiringTakesEffectAtTheNextFiring) {
    TestEngine t;
    SceneObject* o = t->CreateObject("unit");
    auto* ev = o->AddComponent<AnimationEvent>();
    auto* l = o->AddComponent<Listener>();
    std::vector<std::string> order;
    const int key = 0;
    const AniCallback later([&] { order.push_back("later"); }, &key);
    ev->AddEvent("Hit", AniCallback(
                            [&] {
                                order.push_back("first");
                                if (ev->EventCount("Hit") == 3) {
                                    ev->AddEvent("Hit", AniCallback(l, &Listener::Hit));
                                    ev->DelEvent("Hit", later);
                                }
                            },
                            &order));
    ev->AddEvent("Hit", AniCallback([&] { order.push_back("second"); }));
    ev->AddEvent("Hit", later);
    ev->OnAnimationEvent("Hit");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "later"}));
    EXPECT_EQ(l->hits, 0);
    order.clear();
    ev->OnAnimationEvent("Hit");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(l->hits, 1);
    const AniCallback copy = later;
    ev->AddEvent("Hit", copy);
    ev->AddEvent("Hit", later);  // the same callback: not added twice
    EXPECT_EQ(ev->EventCount("Hit"), 4u);
}

TEST(AnimationEventTest, ClipEventsReachItThroughTheEngine) {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* o = t->CreateObject("intro");
    auto* ev = o->AddComponent<AnimationEvent>();
    auto* anim = o->AddComponent<Animation>();
    auto clip = AnimationClip::Make("Intro", 1.0f);
    clip->AddEvent(0.5f, "OnAnimationEvent", "Half").AddEvent(1.0f, "OnAnimationEvent", "End");
    anim->AddClip(clip);
    std::vector<std::string> got;
    ev->AddEvent("Half", AniCallback([&] { got.push_back("Half"); }));
    ev->AddEventOnce("End", AniCallback([&] { got.push_back("End"); }));
    anim->Play("Intro");
    t.Step(4);
    EXPECT_EQ(got, (std::vector<std::string>{"Half", "End"}));
    Listener* gone = o->AddComponent<Listener>();
    AniCallback cb(gone, &Listener::Hit);
    t->Destroy(gone);
    t.Step();
    cb();  // its target is gone: nothing happens
}

// --- SpriteAnimation ---

struct SpriteRig {
    TestEngine t{uitest::QuarterSecondFrames()};
    std::vector<std::unique_ptr<Sprite>> sprites;
    SceneObject* o = uitest::MakeUI(t.engine(), "fx");
    Image* img = o->AddComponent<Image>();
    SpriteAnimation* player = o->AddComponent<SpriteAnimation>();
    std::shared_ptr<SpriteAnimationInfo> Clip(const std::string& name, int frames, bool loop) {
        auto info = std::make_shared<SpriteAnimationInfo>();
        info->m_AniamtaionName = name;
        info->m_fAniSpeed = 0.25f;
        info->m_bLoop = loop;
        for (int i = 0; i < frames; ++i) {
            sprites.push_back(std::make_unique<Sprite>(name + std::to_string(i), Rect(0, 0, 10.0f + i, 10)));
            info->m_Sprites.emplace_back(sprites.back().get());
        }
        return info;
    }
    SpriteRig() { player->m_img = img; }
};

TEST(SpriteAnimationTest, OnceClipEndsOnItsLastFrame) {
    SpriteRig r;
    r.player->m_arrSpriteAnimationInfo = {r.Clip("burst", 4, false), r.Clip("idle", 2, true)};
    int done = 0;
    r.player->Play("burst", [&] { ++done; });
    EXPECT_EQ(r.img->sprite()->name(), "burst0");
    r.t.Step(2);
    EXPECT_TRUE(r.player->IsPlay());
    r.t.Step();
    EXPECT_FALSE(r.player->IsPlay());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(r.img->sprite()->name(), "burst3");
    EXPECT_EQ(r.img->uiRect()->size(), Vector2(13, 10));  // native size
    r.t.Step(4);
    EXPECT_EQ(r.img->sprite()->name(), "burst3");
}

TEST(SpriteAnimationTest, UnknownNameKeepsTheClipButReplacesTheCallback) {
    SpriteRig r;
    r.player->m_arrSpriteAnimationInfo = {r.Clip("burst", 3, false)};
    std::vector<std::string> calls;
    r.player->Play("burst", [&] { calls.push_back("first"); });
    r.player->Play("missing", [&] { calls.push_back("second"); });
    r.player->Play("burst", [&] { calls.push_back("third"); });  // already playing: nothing
    r.t.Step(3);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST(SpriteAnimationTest, CallbackMayPlayAgainAndSpeedDividesFrames) {
    SpriteRig r;
    r.player->m_SpriteAnimationInfo = r.Clip("once", 2, false);
    r.player->m_arrSpriteAnimationInfo = {r.Clip("loop", 2, true)};
    r.player->Play([&] { r.player->Play("loop"); });
    r.t.Step();
    EXPECT_TRUE(r.player->IsPlay());
    ASSERT_NE(r.player->GetCurrentClip(), nullptr);
    EXPECT_EQ(r.player->GetCurrentClip()->m_AniamtaionName, "loop");
    r.player->SetSpeed(0.5f);  // a frame now takes two steps
    r.t.Step();
    EXPECT_EQ(r.player->GetFrameIndex(), 0);
    r.t.Step();
    EXPECT_EQ(r.player->GetFrameIndex(), 1);
}

// --- iUIObject ---

TEST(UIObjectTest, AlphaFallsBackFromGroupToGraphicToOne) {
    TestEngine t;
    SceneObject* o = uitest::MakeUI(t.engine(), "item");
    auto* ui = o->AddComponent<iUIObject>();
    EXPECT_EQ(ui->GetAlpha(), 1);
    ui->SetAlpha(0.3f);  // nowhere to put it
    auto* img = o->AddComponent<Image>();
    ui->m_graphic = img;
    ui->SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(ui->GetAlpha(), 0.4f);
    auto* group = o->AddComponent<CanvasGroup>();
    ui->m_canvasGroup = group;
    ui->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(img->color().a, 0.4f);
    ui->InitAlpha();
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(img->color().a, 1);
    ui->SetLocalPosition({5, 6, 7});
    EXPECT_EQ(ui->GetLocalPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(ui->GetRectTransform()->anchoredPosition(), Vector2(5, 6));
}

}  // namespace
