/*
 * Assembles the app's scenes in code and registers the templates and sounds they look up by path.
 * Screens and battles follow the same pattern: a root object is created inactive, its components
 * and references are put in place, and it is activated last so that nothing on it starts half
 * wired. The battle modes share one template for camera, background, bullets and canvas, and then
 * add what is their own.
 */
#include "Script/Loading/GameScenes.h"

#include "Script/Common/PopupWindow.h"
#include "Script/Common/ScreenCanvasFit.h"
#include "Script/Game/Airship/AirshipCarryPath.h"
#include "Script/Game/Airship/AirshipChampion.h"
#include "Script/Game/Airship/AirshipStage.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/ChampionLeagueGameManager.h"
#include "Script/Game/StageGameManager.h"
#include "Script/Game/TrialsMainGameManager.h"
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
    // Whoever calls this must activate the root once its parts are in place.
    root->SetActive(false);
    root->AddComponent<eng::Canvas>();
    root->AddComponent<ScreenCanvasFit>()->Fit();
    return root;
}

// Makes a child whose rectangle is given by its anchors alone, as fractions of the parent; zero
// size and offset add nothing to them. Anchors {0.1, 0.45} to {0.9, 0.55} in a 1000 by 2000 parent
// give a strip 800 wide and 200 high.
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
    // Uses the same constant as the intro animation clip, so sound and cut-scene have equal
    // length.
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
        // An existing template is left alone; only paths without a builder get an empty one, which
        // adds nothing to the object it is given.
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
    // IntroManager is added before its references are filled in, which works because the root is
    // still inactive.
    auto* intro = root->AddComponent<IntroManager>();
    intro->m_aniEvent = root->AddComponent<AnimationEvent>();
    intro->m_ani = root->AddComponent<eng::Animation>();
    auto clip = eng::AnimationClip::Make("intro", kIntroClipSeconds);
    // These names must match the ones IntroManager registers with AnimationEvent. The last event
    // sits at the very end of the clip, so the intro counts as done only when the clip has played
    // through.
    clip->AddEvent(0.0f, "OnAnimationEvent", std::string("intro_start"));
    clip->AddEvent(kIntroClipSeconds, "OnAnimationEvent", std::string("intro_done"));
    intro->m_ani->SetDefaultClip(clip);
    // The clip starts by itself, so activating the root below is what sets the cut-scene going.
    intro->m_ani->SetAutoPlay(true);
    root->SetActive(true);
}

void BuildLobbyScene(eng::Engine& engine) {
    eng::SceneObject* root = ScreenRoot(engine, "Lobby");
    Background(*root, eng::Color(0.1f, 0.18f, 0.3f));
    // The screens are built first so that LobbyManager has its UILobbyManager before the root
    // becomes active.
    UILobbyManager* screens = BuildLobbyScreens(*root);
    auto* lobby = root->AddComponent<LobbyManager>();
    lobby->m_UILobbyManager = screens;
    root->SetActive(true);
}

namespace {

// Each of these sets both a clip's length and the time of its closing event, which keeps that
// event at the clip's end.
constexpr float kAirshipArriveSeconds = 2.0f;
constexpr float kAirshipTakeOffSeconds = 1.0f;

// The battle camera, the background, the bullets, the mode's canvas, then the
// root last and inactive until its references are set: its creation hook
// reads them.
template <class Root>
Root* BuildBattle(eng::Engine& engine, tamrelData::CommDefine::GameModeType mode, const char* rootName) {
    // The battle camera, as the title sized the screen.
    eng::SceneObject* cameraObject = engine.CreateObject("GameCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    auto* cameraControl = cameraObject->AddComponent<GameCameraControl>();
    // The control is given its camera directly, and the background below gets the same one, so
    // both work from a single view.
    cameraControl->m_camera = camera;

    auto* background = engine.CreateObject("StageBackground")->AddComponent<StageBackground>();
    background->m_camera = camera;
    engine.CreateObject("BulletManager")->AddComponent<BulletManager>();

    // Kept where its template puts it: its camera looks far away from the battle's world.
    const eng::Template* canvasTemplate = Tamrel::g_res->GetUIPrefab(BattleCanvasPrefab(mode));
    // A missing template, or a canvas without a UIGameManager, is logged and not fatal: the root
    // is still built, with a null m_UIGameManager.
    eng::SceneObject* canvas = canvasTemplate ? canvasTemplate->Instantiate() : nullptr;
    auto* ui = canvas ? canvas->GetComponent<UIGameManager>() : nullptr;
    if (!ui) eng::Log::Error(std::string("The battle canvas of ") + rootName + " could not be built");

    eng::SceneObject* rootObject = engine.CreateObject(rootName);
    // Must come before AddComponent<Root>, or the manager would start before the assignments
    // below.
    rootObject->SetActive(false);
    eng::SceneObject* players = engine.CreateObject("Player", rootObject->transform());
    eng::SceneObject* monsters = engine.CreateObject("Monster", rootObject->transform());
    auto* root = rootObject->AddComponent<Root>();
    root->m_UIGameManager = ui;
    root->m_CameraControl = cameraControl;
    root->m_StageBackground = background;
    root->m_tranPlayer = players->transform();
    root->m_tranMonster = monsters->transform();
    // Returned still inactive, so the caller can attach what its mode needs before activating it.
    return root;
}

}  // namespace

// Maps a scene name to its builder. The names are compared exactly, so a new battle scene needs
// its own branch here.
void BuildBattleScene(eng::Engine& engine, const char* name) {
    const std::string scene = name;
    if (scene == "StageGame") {
        BuildStageGameScene(engine);
    } else if (scene == "TrialsMainGame") {
        BuildTrialsMainGameScene(engine);
    } else if (scene == "ChampionLeagueGame") {
        BuildChampionLeagueGameScene(engine);
    } else {
        // An unknown name still yields an object of that name, along with the logged error.
        engine.CreateObject(name);
        eng::Log::Error("No battle scene " + scene);
    }
}

void BuildStageGameScene(eng::Engine& engine) {
    auto* root =
        BuildBattle<StageGameManager>(engine, tamrelData::CommDefine::GameModeType::GM_Stage, "StageGameManager");
    // The airship needs the finished root and has to be in place before activation.
    airship::BuildStageAirship(engine, *root);
    root->sceneObject()->SetActive(true);
    eng::Log::Info("Scene StageGame built");
}

void BuildTrialsMainGameScene(eng::Engine& engine) {
    auto* root = BuildBattle<TrialsMainGameManager>(engine, tamrelData::CommDefine::GameModeType::GM_TrialsMain,
                                                    "TrialsMainGameManager");
    root->sceneObject()->SetActive(true);
    eng::Log::Info("Scene TrialsMainGame built");
}

void BuildChampionLeagueGameScene(eng::Engine& engine) {
    auto* root = BuildBattle<ChampionLeagueGameManager>(engine, tamrelData::CommDefine::GameModeType::GM_ChampionLeague,
                                                        "ChampionLeagueGameManager");
    // The league airship: it carries the craft in on its arrival clip and takes off on "Close".
    eng::SceneObject* airship = engine.CreateObject("AirShip");
    // The child "Move" is the part that travels: the champion component and the carry path are
    // both given this transform, while the animator sits on the parent.
    eng::SceneObject* carry = engine.CreateObject("Move", airship->transform());
    auto arrive = eng::AnimationClip::Make(AirshipCarryPath::kArriveState, kAirshipArriveSeconds);
    // One event marks the start of the arrival and one its end, 2 seconds later; the take-off clip
    // reports only its end, after 1 second.
    arrive->AddEvent(0.0f, "OnAnimationEvent", std::string("airship_arrive_start"));
    arrive->AddEvent(kAirshipArriveSeconds, "OnAnimationEvent", std::string("airship_arrive"));
    // Loops, so the airship can stay in this state for as long as the battle needs.
    auto wait = eng::AnimationClip::Make("Wait", 1.0f, eng::WrapMode::Loop);
    auto takeOff = eng::AnimationClip::Make(AirshipCarryPath::kTakeOffState, kAirshipTakeOffSeconds);
    takeOff->AddEvent(kAirshipTakeOffSeconds, "OnAnimationEvent", std::string("airship_takeoff"));
    auto graph = std::make_shared<eng::AnimatorGraph>();
    graph->AddState(AirshipCarryPath::kArriveState, arrive)
        .AddState("Wait", wait)
        .AddState(AirshipCarryPath::kTakeOffState, takeOff)
        .AddParameter("Close", eng::AnimatorParameterType::Trigger);
    // Has no condition: the arrival passes to "Wait" by itself once its clip has run.
    graph->AddTransition({AirshipCarryPath::kArriveState, "Wait", {}, true, 1.0f});
    // Names no source state, so the trigger is not tied to "Wait".
    graph->AddTransition({"", AirshipCarryPath::kTakeOffState, {{eng::AnimatorConditionMode::IsTrue, "Close", 0}}});
    auto* animator = airship->AddComponent<eng::Animator>();
    animator->SetController(graph);
    auto* events = airship->AddComponent<AnimationEvent>();
    auto* champion = airship->AddComponent<AirshipChampion>();
    champion->m_tranMove = carry->transform();
    auto* path = airship->AddComponent<AirshipCarryPath>();
    path->m_animator = animator;
    path->m_tranMove = carry->transform();
    // From below the screen to where the stage's flight in ends, then off the top.
    path->m_vFrom = {0, -14.0f, 0};
    // The drop point lies 11 units above the start, from -14 to -3, and the exit another 17 above
    // that, at 14.
    path->m_vDrop = {0, -3.0f, 0};
    path->m_vAway = {0, 14.0f, 0};
    // The manager needs these references before it is activated below, so a new one belongs in
    // this block.
    root->m_objAirShip = airship;
    root->m_aniAirShip = animator;
    root->m_aniEventAirShip = events;
    root->m_AirshipChampion = champion;
    root->sceneObject()->SetActive(true);
    eng::Log::Info("Scene ChampionLeagueGame built");
}

}  // namespace game_scenes
