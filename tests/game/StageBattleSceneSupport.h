#pragma once
// The stage battle scene as the client builds it, over the sample content:
// a test engine at a fixed 1/60 s step sized like a phone, the data loaded,
// the battle's templates and the game services installed, a signed-in player
// on the first stage, and the scene built with its root. Tests step frames.

#include <memory>
#include <string>

#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/FSM/Game/FSMStageGameManager.h"
#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/StageGameManager.h"
#include "Script/Game/UI/BattleUITemplates.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/Unit/BattleUnitTemplates.h"
#include "Script/Game/Unit/DroneTemplates.h"
#include "Script/GameServices.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Loading/GameScenes.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/Tamrel.h"
#include "platform/testing/TestEngine.h"

namespace battlescene {

class StageBattleScene {
public:
    explicit StageBattleScene(int width = 450, int height = 800) {
        eng::test::TestEngineOptions options;
        if (auto settings = eng::Settings::LoadFile(TAMREL_SETTINGS_FILE)) options.settings = std::move(*settings);
        options.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
        test = std::make_unique<eng::test::TestEngine>(std::move(options));
        eng::Engine& engine = test->engine();
        engine.display().screenWidth = width;
        engine.display().screenHeight = height;
        engine.device().systemLanguage = "English";
        Tamrel::SetResolution(GlobalFunction::RESOLUTION_SCREEN_WIDTH, GlobalFunction::RESOLUTION_SCREEN_HEIGHT,
                              Tamrel::ResolutionStandardType::RST_Base);
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        loaded = QLDataManager::LoadLocalData();
        eng::Resources& store = engine.resources();
        RegisterBattleUnitTemplates(store);
        RegisterDroneTemplates(store);
        RegisterStageBackgroundTemplates(store);
        RegisterGamePopupTemplates(store);
        RegisterSkillPopupTemplates(store);
        RegisterStagePopupTemplates(store);
        RegisterBattleUITemplates(store);
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        player->Init(true);
        player->SetTitleLoaded(true);
        player->SetMyInfo(SerializerJson::ParseJson(
            R"({"user":{"loginId":"L1","level":2},"accessToken":"tok","userGameStage":{"stageIdx":1,"rebirthState":0},)"
            R"("items":[{"id":2,"idx":2,"itemType":3,"count":120}]})"));
        const auto* stage = dynamic_cast<const qlData::rtDataMode*>(
            QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::ModeStage, 1));
        if (stage) player->GetLevelInfo().LoadLevelInfo(stage);
        game_scenes::BuildStageGameScene(engine);
        root = engine.FindObjectOfType<StageGameManager>();
    }
    ~StageBattleScene() {
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }

    eng::Engine& engine() { return test->engine(); }
    void Step(int frames = 1) { test->Step(frames); }

    int State() const { return root->GetFSMGameManager()->GetActiveStateType(); }
    // Steps frames until the flow stands in the state; false when `seconds` pass first.
    bool StepUntilState(StageGameStateType state, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (State() == static_cast<int>(state)) return true;
            Step();
        }
        return State() == static_cast<int>(state);
    }
    // The run in play, with enough pending experience for `levels` run levels,
    // sent to the skill level-up state as a cleared zone does.
    void ClearZoneWithLevels(int levels) {
        if (!StepUntilState(StageGameStateType::SGST_Play, 6)) return;
        GamePlayInfo& record = *root->GetGamePlayInfo();
        // The experience at which the level `levels - 1` above the current one is complete.
        const auto* last = GamePlayInfo::GetSkillLevelGaugeData(record.GetLevel() + levels - 1);
        const int32_t need = (last ? last->m_nAccrueExp : record.GetMaxExp()) - record.GetExp();
        record.AddGetExp(need + 1);
        root->GetFSMGameManager()->OnChangeStateSkillLevelUp();
    }

    std::unique_ptr<eng::test::TestEngine> test;
    bool loaded = false;
    StageGameManager* root = nullptr;
};

}  // namespace battlescene
