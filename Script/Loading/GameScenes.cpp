#include "Script/Loading/GameScenes.h"

#include "Script/Intro/IntroManager.h"
#include "Script/Lobby/LobbyManager.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Loading/LoadingManager.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace game_scenes {

namespace {

// A screen canvas the size of the screen, its root inactive until wired.
eng::SceneObject* ScreenRoot(eng::Engine& engine, const char* name) {
    eng::SceneObject* root = engine.CreateObject(name);
    root->SetActive(false);
    root->AddComponent<eng::Canvas>();
    const float w = static_cast<float>(engine.display().screenWidth);
    const float h = static_cast<float>(engine.display().screenHeight);
    eng::UIRect::Of(root)->SetSize({w, h});
    root->transform()->SetPosition({w * 0.5f, h * 0.5f, 0});
    return root;
}

eng::SceneObject* Part(eng::SceneObject& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax) {
    eng::SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSize({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return o;
}

eng::TextLabel* Label(eng::SceneObject& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
                      std::string text = {}) {
    auto* label = Part(parent, name, anchorMin, anchorMax)->AddComponent<eng::TextLabel>();
    label->SetText(std::move(text));
    return label;
}

void Background(eng::SceneObject& root, eng::Color color) {
    Part(root, "Background", {0, 0}, {1, 1})->AddComponent<eng::Image>()->SetColor(color);
}

void BuildPurchaseEnergy(eng::SceneObject& root) {
    auto* popup = root.AddComponent<UIPurchaseEnergy>();
    eng::UIRect* rect = eng::UIRect::Of(&root);
    rect->SetSize({600, 400});
    root.AddComponent<eng::Image>()->SetColor(eng::Color(0.15f, 0.15f, 0.2f));
    popup->m_textInfo = Label(root, "Info", {0.1f, 0.5f}, {0.9f, 0.8f});
    eng::SceneObject* close = Part(root, "Close", {0.3f, 0.1f}, {0.7f, 0.3f});
    close->AddComponent<eng::Image>()->SetColor(eng::Color(0.4f, 0.4f, 0.5f));
    eng::Ref<UIPurchaseEnergy> self(popup);
    close->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIPurchaseEnergy* p = self.Get()) p->Close();
    });
}

}  // namespace

void RegisterLobbyTemplates(eng::Resources& store) {
    store.AddTemplate("UI/Popup/UIPurchaseEnergy", BuildPurchaseEnergy);
}

void BuildLoadingScene(eng::Engine& engine) {
    eng::SceneObject* root = ScreenRoot(engine, "Loading");
    Background(*root, eng::Color(0.02f, 0.02f, 0.05f));
    Label(*root, "Text", {0.1f, 0.45f}, {0.9f, 0.55f}, "Loading");
    root->AddComponent<LoadingManager>();
    root->SetActive(true);
}

void BuildIntroScene(eng::Engine& engine) {
    eng::SceneObject* root = ScreenRoot(engine, "Intro");
    Background(*root, eng::Color(0, 0, 0));
    Label(*root, "Text", {0.1f, 0.45f}, {0.9f, 0.55f}, "...");
    auto* intro = root->AddComponent<IntroManager>();
    intro->m_aniEvent = root->AddComponent<AnimationEvent>();
    intro->m_ani = root->AddComponent<eng::Animation>();
    auto clip = eng::AnimationClip::Make("intro", kIntroClipSeconds);
    clip->AddEvent(0.0f, "OnAnimationEvent", std::string("intro_start"));
    clip->AddEvent(kIntroClipSeconds, "OnAnimationEvent", std::string("intro_done"));
    intro->m_ani->SetDefaultClip(clip);
    intro->m_ani->SetAutoPlay(true);
    root->SetActive(true);
}

void BuildLobbyScene(eng::Engine& engine) {
    eng::SceneObject* root = ScreenRoot(engine, "Lobby");
    Background(*root, eng::Color(0.1f, 0.18f, 0.3f));
    auto* screens = root->AddComponent<UILobbyManager>();
    eng::SceneObject* top = Part(*root, "TopInfo", {0, 0.92f}, {1, 1});
    top->AddComponent<eng::Image>()->SetColor(eng::Color(0.05f, 0.08f, 0.15f));
    screens->m_textTopInfo = Label(*top, "Text", {0.05f, 0.1f}, {0.95f, 0.9f});
    screens->m_textStage = Label(*root, "Stage", {0.1f, 0.55f}, {0.9f, 0.65f});
    eng::SceneObject* play = Part(*root, "Play", {0.3f, 0.3f}, {0.7f, 0.38f});
    play->AddComponent<eng::Image>()->SetColor(eng::Color(0.95f, 0.6f, 0.15f));
    Label(*play, "Text", {0, 0}, {1, 1}, "PLAY");
    screens->m_btnPlay = play->AddComponent<eng::Button>();
    auto* lobby = root->AddComponent<LobbyManager>();
    lobby->m_UILobbyManager = screens;
    root->SetActive(true);
}

void BuildBattleScene(eng::Engine& engine, const char* name) {
    engine.CreateObject(name);
    eng::Log::Info(std::string("Scene ") + name + " started (the battle is not built yet)");
}

}  // namespace game_scenes
