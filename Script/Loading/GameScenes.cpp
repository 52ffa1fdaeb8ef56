#include "Script/Loading/GameScenes.h"

#include "Script/Common/PopupWindow.h"
#include "Script/Common/ScreenCanvasFit.h"
#include "Script/Game/Airship/AirshipStage.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/StageGameManager.h"
#include "Script/Game/UI/BattleUITemplates.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Intro/IntroManager.h"
#include "Script/Loading/LoadingManager.h"
#include "Script/Lobby/LobbyManager.h"
#include "Script/Lobby/LobbySceneBuilder.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UIPurchaseEnergy.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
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
    root->AddComponent<ScreenCanvasFit>()->Fit();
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
    label->SetFontSize(kLabelFontSize);
    return label;
}

void Background(eng::SceneObject& root, eng::Color color) {
    Part(root, "Background", {0, 0}, {1, 1})->AddComponent<eng::Image>()->SetColor(color);
}

}  // namespace

void RegisterAppFlowAssets(eng::Resources& store) {
    store.AddTemplate("UI/Popup/UIPurchaseEnergy", BuildPurchaseEnergyTemplate);
    RegisterLobbyTemplates(store);
    // The sounds the title, intro, loading and lobby play by name (placeholders of fixed lengths).
    store.AddAudioClip("Sound/Effect/sfx_title", 2.0f);
    store.AddAudioClip("Sound/Effect/sfx_introcutscene", kIntroClipSeconds);
    store.AddAudioClip("Sound/Effect/sfx_planetakeoff", 1.5f);
    store.AddAudioClip("Sound/BGM/bgm_lobby", 60.0f);
    // The monster and enemy bullet templates the sample stages name, so the
    // loading scene's preload finds them; the battle's own art replaces them.
    for (const char* path :
         {"Model/Monster/Normal/Monster_Normal_01", "Model/Monster/Normal/Monster_Normal_02",
          "Model/Monster/Normal/Monster_Wall_01", "Model/Monster/Elite/Monster_Elite_01",
          "Model/Monster/Boss/Monster_Boss_01", "Model/Monster/Boss/Monster_Boss_02",
          "Model/Bullet/Enemy/Bullet_Enemy_Small", "Model/Bullet/Enemy/Bullet_Enemy_Medium",
          "Model/Bullet/Enemy/Bullet_Enemy_Large",
          // The item tooltip the lobby road keeps one of; its screen comes with the lobby's item views.
          "UI/Prefab/UI_ItemDescription"}) {
        if (!store.FindBuilder(path)) store.AddTemplate(path, [](eng::SceneObject&) {});
    }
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
    UILobbyManager* screens = BuildLobbyScreens(*root);
    auto* lobby = root->AddComponent<LobbyManager>();
    lobby->m_UILobbyManager = screens;
    root->SetActive(true);
}

void BuildBattleScene(eng::Engine& engine, const char* name) {
    if (std::string(name) != "StageGame") {
        engine.CreateObject(name);
        eng::Log::Info(std::string("Scene ") + name + " started (the battle is not built yet)");
        return;
    }
    BuildStageGameScene(engine);
}

void BuildStageGameScene(eng::Engine& engine) {
    // The battle camera, as the title sized the screen.
    eng::SceneObject* cameraObject = engine.CreateObject("GameCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    auto* cameraControl = cameraObject->AddComponent<GameCameraControl>();
    cameraControl->m_camera = camera;

    auto* background = engine.CreateObject("StageBackground")->AddComponent<StageBackground>();
    background->m_camera = camera;
    engine.CreateObject("BulletManager")->AddComponent<BulletManager>();

    // Kept where its template puts it: its camera looks far away from the battle's world.
    const eng::Template* canvasTemplate =
        Tamrel::g_res->GetUIPrefab(BattleCanvasPrefab(tamrelData::CommDefine::GameModeType::GM_Stage));
    eng::SceneObject* canvas = canvasTemplate ? canvasTemplate->Instantiate() : nullptr;
    auto* ui = canvas ? canvas->GetComponent<UIGameManager>() : nullptr;
    if (!ui) eng::Log::Error("The stage battle's canvas could not be built");

    // The root last and inactive until its references are set: its creation hook reads them.
    eng::SceneObject* rootObject = engine.CreateObject("StageGameManager");
    rootObject->SetActive(false);
    eng::SceneObject* players = engine.CreateObject("Player", rootObject->transform());
    eng::SceneObject* monsters = engine.CreateObject("Monster", rootObject->transform());
    auto* root = rootObject->AddComponent<StageGameManager>();
    root->m_UIGameManager = ui;
    root->m_CameraControl = cameraControl;
    root->m_StageBackground = background;
    root->m_tranPlayer = players->transform();
    root->m_tranMonster = monsters->transform();
    airship::BuildStageAirship(engine, *root);
    rootObject->SetActive(true);
    eng::Log::Info("Scene StageGame built");
}

}  // namespace game_scenes
