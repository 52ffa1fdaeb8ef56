/*
 * Builds the airship from code: a sprite, an animator graph and the event relay on one object,
 * left inactive for the battle root to show. The clips made here carry timed events and no motion,
 * so they only set the moments of landing, arrival and take-off. Each event calls OnAnimationEvent
 * with its own name as the argument.
 */
#include "Script/Game/Airship/AirshipStage.h"

#include <memory>
#include <string>

#include "Script/Game/GameManager.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace airship {

namespace {

constexpr const char* kSpritePath = "Battle/Texture/AirShip";
constexpr float kSpriteWidth = 280, kSpriteHeight = 140;
// Drawn under the craft that lands on it.
constexpr int kSortOrder = -1;

std::shared_ptr<eng::AnimationClip> EventClip(const char* name, float length,
                                              std::initializer_list<std::pair<float, const char*>> events,
                                              eng::WrapMode wrap = eng::WrapMode::Once) {
    auto clip = eng::AnimationClip::Make(name, length, wrap);
    for (const auto& [at, event] : events) clip->AddEvent(at, "OnAnimationEvent", std::string(event));
    return clip;
}

std::shared_ptr<eng::AnimatorGraph> Graph() {
    auto graph = std::make_shared<eng::AnimatorGraph>();
    // The clip lasts 1.6 seconds, with events at 1.2 and 1.5; the extra 0.1 keeps the last event
    // clear of the clip's end, where Idle takes over.
    graph->AddState(kArriveState,
                    EventClip("airship_arrive", kArriveEventSeconds + 0.1f,
                              {{kLandingEventSeconds, "airship_landing"}, {kArriveEventSeconds, "airship_arrive"}}));
    graph->AddState("Idle", EventClip("airship_idle", 1.0f, {}, eng::WrapMode::Loop));
    // The event sits at the very end of the clip, and Hold keeps the state there instead of
    // looping and sending it again.
    graph->AddState("TakeOff", EventClip("airship_takeoff", kTakeOffSeconds, {{kTakeOffSeconds, "airship_takeoff"}},
                                         eng::WrapMode::Hold));
    graph->AddParameter(kCloseTrigger, eng::AnimatorParameterType::Trigger);
    // No condition is listed, so the arrival passes to Idle by itself once its clip has played
    // through.
    graph->AddTransition({kArriveState, "Idle", {}, true, 1.0f});
    graph->AddTransition({"", "TakeOff", {{eng::AnimatorConditionMode::IsTrue, kCloseTrigger, 0}}, false, 1.0f});
    return graph;
}

}  // namespace

void BuildStageAirship(eng::Engine& engine, GameManager& root) {
    eng::Resources& store = engine.resources();
    store.AddTexture(kSpritePath, static_cast<int>(kSpriteWidth), static_cast<int>(kSpriteHeight));
    eng::Resources::SpriteInfo sprite;
    sprite.texture = kSpritePath;
    sprite.rect = eng::Rect(0, 0, kSpriteWidth, kSpriteHeight);
    sprite.pivot = {0.5f, 0.5f};
    // Texture and sprite share one path as their key, and both must be in the store before the
    // Load below asks for the sprite.
    store.AddSprite(kSpritePath, sprite);
    eng::SceneObject* object = engine.CreateObject("AirShip");
    // Switched off before the animator is added, so the arrival does not start until the airship
    // is shown.
    object->SetActive(false);
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    renderer->SetSprite(store.Load<eng::Sprite>(kSpritePath));
    renderer->SetColor(eng::Color(0.55f, 0.6f, 0.72f));
    renderer->SetSortOrder(kSortOrder);
    auto* animator = object->AddComponent<eng::Animator>();
    animator->SetController(Graph());
    root.m_objAirShip = object;
    root.m_aniAirShip = animator;
    root.m_aniEventAirShip = object->AddComponent<AnimationEvent>();
}

}  // namespace airship
