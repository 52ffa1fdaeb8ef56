// Pictures of the skill popups of a run before the battle flow opens them:
// the client's engine, settings and templates, a scene with the first
// stages' battle background, and the start-skill offer (popup 112) or the
// double level-up offer (popup 113) opened over it with the sample skills.
// In a window when a display is present (a virtual one under xvfb-run), off
// screen otherwise; the picture of frame N and its widget list are written.
//
//   skill_popup_pictures --settings config/settings.json --popup 112 --frames 70 \
//       --screenshot skill_112.png --screenshot-frame 60

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/UI/UIGameBonusSkillSelect.h"
#include "Script/Game/UI/UIGameStageSkillDoubleLevelUp.h"
#include "Script/GameApp.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/Tamrel.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {

using tamrelData::rtDataEnum::TABLE;

// The background row, the run record and the skill filter in PreviewDriver all use this stage. The
// player JSON in BuildPreviewScene repeats it as a plain "stageIdx":3, so the two have to be
// changed together.
constexpr int32_t kStage = 3;

// An empty screenshot name means that no picture is wanted. With the defaults the picture is taken
// at frame 60 of 70; a smaller frame count needs a smaller screenshotFrame as well, or the run
// ends with status 1.
struct Options {
    std::string settings = "config/settings.json";
    int popup = 112;
    long frames = 70;
    std::string screenshot;
    long screenshotFrame = 60;
};

// Opens the popup once the scene runs, and keeps what the popup reads.
class PreviewDriver : public eng::Component {
public:
    // BuildPreviewScene assigns this after AddComponent has returned, so the value may be read in
    // Start but not while the component is being constructed.
    int m_nPopup = 112;

    // Prepares the run record and the skill list first, since both popups are given pointers to
    // them, then opens the one popup that m_nPopup selects. Any value other than 113 takes the
    // path of popup 112.
    void Start() override {
        const auto* stage =
            dynamic_cast<const qlData::rtDataStage*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, kStage));
        m_record.Init(nullptr, stage);
        // The run's usable skills: every level-1 row the stage has opened.
        if (const auto* rows = QLDataManager::GetMethod()->GetTable(TABLE::SkillPlayer)) {
            // The cast skips rows of another type. Of the level-1 rows, one with m_nOpenStage 3 is
            // kept and one with 4 is left out, because kStage is 3.
            for (const auto& [index, data] : *rows) {
                const auto* row = dynamic_cast<const qlData::rtDataSkillPlayer*>(data);
                if (row && row->m_nLevel == 1 && row->m_nOpenStage <= kStage) m_usable.push_back(row);
            }
        }
        GamePopupManager* popups = GamePopupManager::Instance();
        if (m_nPopup == 113) {
            auto* popup = dynamic_cast<UIGameStageSkillDoubleLevelUp*>(
                popups->OpenPopup(PopupId(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP)));
            // This popup takes a single skill, so the first usable row in table order stands for
            // the choice; with no usable row it is given null.
            if (popup) popup->SetInfo(m_usable.empty() ? nullptr : m_usable.front(), &m_record);
            return;
        }
        auto* popup =
            dynamic_cast<UIGameBonusSkillSelect*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT)));
        if (!popup) return;
        // Both callbacks only write to the log, so a pick made in the window leaves the record and
        // the skill list as they are.
        popup->SetEvent(
            [](const qlData::rtDataSkillPlayer* row) { eng::Log::Info("Picked " + std::to_string(row->Index)); },
            [] { eng::Log::Info("Run starts"); });
        popup->SetInfo(tamrelData::CommDefine::GameModeType::GM_Stage, 1, nullptr, &m_record, &m_usable);
    }

private:
    // The popups receive the addresses of this record and of the list below. As members they last
    // as long as the component, whereas locals would be gone once Start returns.
    StageGamePlayInfo m_record;
    std::vector<const qlData::rtDataSkillPlayer*> m_usable;
};

// Content, resources, resolution, settings and player data are set up before the first object is
// created, so the components find them in place. A failed content load is only logged and the
// scene is still built.
void BuildPreviewScene(eng::Engine& e, int popupId) {
    if (!QLDataManager::LoadLocalData()) eng::Log::Error("The content did not load");
    GameResourceManager::Instance()->InitAndRegister();
    Tamrel::SetResolution(GlobalFunction::RESOLUTION_SCREEN_WIDTH, GlobalFunction::RESOLUTION_SCREEN_HEIGHT,
                          Tamrel::ResolutionStandardType::RST_Base);
    // The game settings the server's login sends, as the sample server configuration has them.
    QLDataManager::m_GameSetting.m_arrShufflePayRubyCount = {10, 20, 30};
    QLDataManager::m_GameSetting.m_strShuffleAdsPlacement = "stage_shuffle";
    QLDataManager::m_GameSetting.m_strDoubleSkillLevelUpPlacement = "double_level_up";
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    // The player model is filled from a fixed JSON text instead of a login, with Init and the
    // title flag coming before SetMyInfo.
    model->Init(true);
    model->SetTitleLoaded(true);
    model->SetMyInfo(SerializerJson::ParseJson(
        R"({"user":{"loginId":"preview","level":3},"items":[{"id":2,"idx":2,"itemType":3,"count":120}],)"
        R"("userGameStage":{"stageIdx":3,"shuffleState":1,"shufflePayCount":0}})"));

    eng::SceneObject* cameraObject = e.CreateObject("GameCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    auto* control = cameraObject->AddComponent<GameCameraControl>();
    // The control gets its camera by hand here, before the background below is handed the control.
    control->m_camera = camera;
    auto* background = e.CreateObject("StageBackground")->AddComponent<StageBackground>();
    // The row is the one PreviewDriver::Start reads as rtDataStage; here it is passed as
    // rtDataMode.
    background->SetInfoForInGame(
        control, dynamic_cast<const qlData::rtDataMode*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, kStage)),
        false);
    e.CreateObject("Preview")->AddComponent<PreviewDriver>()->m_nPopup = popupId;
}

// Each option needs a following word. An option at the very end of the line, such as a lone
// "--popup", fails its hasValue test and falls through to the final else, as an unknown word does.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--settings" && hasValue)
            o.settings = argv[++i];
        else if (arg == "--popup" && hasValue)
            o.popup = std::atoi(argv[++i]);
        else if (arg == "--frames" && hasValue)
            o.frames = std::atol(argv[++i]);
        else if (arg == "--screenshot" && hasValue)
            o.screenshot = argv[++i];
        else if (arg == "--screenshot-frame" && hasValue)
            o.screenshotFrame = std::atol(argv[++i]);
        else
            return false;
    }
    // atoi and atol give 0 for text that is no number, so "--popup abc" or "--frames abc" is
    // refused here along with real zeros and negatives.
    return (o.popup == 112 || o.popup == 113) && o.frames > 0 && o.screenshotFrame > 0;
}

}  // namespace

// Ends with 2 for a bad command line, with 1 when the engine can't be created or a requested
// picture was not written, and otherwise with the result of RunClient.
int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: skill_popup_pictures [--settings FILE] [--popup 112|113] [--frames N]\n"
                     "                            [--screenshot FILE [--screenshot-frame N]]\n";
        return 2;
    }
    auto engine = game::CreateClientEngine(o.settings);
    if (!engine) return 1;
    const int popup = o.popup;
    engine->RegisterScene("SkillPopupPreview", [popup](eng::Engine& e) { BuildPreviewScene(e, popup); });

    std::shared_ptr<eng::DesktopWindow> window;
    std::shared_ptr<eng::OffscreenRenderer> offscreen;
    // The window pointer stays null both without a display and when opening fails, and either case
    // leads to the off-screen branch. Without a screenshot name that branch is skipped too, and
    // the client runs with no renderer set here.
    if (eng::DesktopDisplayPresent()) window = eng::DesktopWindow::Open(*engine);
    if (window) {
        engine->AddInputSource(window);
        engine->SetFrameRenderer(window);
        if (!o.screenshot.empty()) window->RequestScreenshot(o.screenshot, o.screenshotFrame);
    } else if (!o.screenshot.empty()) {
        // No window supplies a size here, so the output size is taken from the settings, or 450 by
        // 800 where they have none.
        engine->display().outputWidth = static_cast<int>(engine->settings().GetInt("/window/width", 450));
        engine->display().outputHeight = static_cast<int>(engine->settings().GetInt("/window/height", 800));
        offscreen = std::make_shared<eng::OffscreenRenderer>(eng::FontSet::FilesFromSettings(engine->settings()));
        offscreen->RequestScreenshot(o.screenshot, o.screenshotFrame);
        engine->SetFrameRenderer(offscreen);
    }
    int result = game::RunClient(*engine, o.frames, true, "SkillPopupPreview");
    if (!o.screenshot.empty()) {
        // A screenshot name guarantees that one of the two renderers was set above, so the
        // offscreen pointer is valid whenever the window is null.
        const eng::ScreenshotRequest& shot = window ? window->screenshot() : offscreen->screenshot();
        if (!shot.written) {
            eng::Log::Error("No screenshot: frame " + std::to_string(o.screenshotFrame) + " was not drawn");
            result = 1;
        }
    }
    // Locals are destroyed in reverse order, which would release main's hold on the window and the
    // renderer before the engine. The reset ends the engine while both are still held.
    engine.reset();
    return result;
}
