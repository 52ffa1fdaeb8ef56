// The trials and league popups as a player meets them: each opened over the
// battle background with the game's own templates and the sample content,
// drawn once its open clip (and, for the league result, its count-up) has
// ended, written as a picture with its widget list and checked by that list.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/UI/ModePopupTemplates.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/UI/UIGameChampionLeagueCondition.h"
#include "Script/Game/UI/UIGameChampionLeagueConditionItem.h"
#include "Script/Game/UI/UIGameChampionLeagueResult.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkill.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkillItem.h"
#include "Script/Game/UI/UIGameTrialsMainStageCondition.h"
#include "Script/Game/UI/UIGameTrialsMainStageResult.h"
#include "Script/GameServices.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/SerializerJson.h"
#include "tests/pictures/PopupPictureCheck.h"

namespace {

namespace CD = tamrelData::CommDefine;
using tamrelData::rtDataEnum::TABLE;

class ModePopupPictures : public ::testing::Test {
protected:
    ModePopupPictures() {
        bed.engine().device().systemLanguage = "English";
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        loaded = QLDataManager::LoadLocalData();
        eng::Resources& store = bed.engine().resources();
        RegisterStageBackgroundTemplates(store);
        RegisterGamePopupTemplates(store);
        RegisterSkillPopupTemplates(store);
        RegisterStagePopupTemplates(store);
        RegisterModePopupTemplates(store);
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        player = PlayerGameInfo::Instance();
        player->Init(true);
        player->SetTitleLoaded(true);
        player->SetMyInfo(SerializerJson::ParseJson(
            R"({"user":{"loginId":"L1","level":2},"accessToken":"tok","userGameStage":{"stageIdx":1,"rebirthState":0},)"
            R"("userChampionLeague":{"shuffleState":0,"shufflePayCount":0},)"
            R"("items":[{"id":2,"idx":2,"itemType":3,"count":120}]})"));
        player->SetChampionLeagueInfo(SerializerJson::ParseJson(R"({"gameChampionLeague":{"stageIdx":201}})"));
        league = dynamic_cast<const qlData::rtDataMode*>(
            QLDataManager::GetMethod()->GetData(TABLE::ModeStageChampionLeague, 201));
        auto* background = bed.engine().CreateObject("StageBackground")->AddComponent<StageBackground>();
        background->m_camera = bed.cameraControl().GetCamera();
        bed.Step();
        backgroundShown = league && background->SetInfoForInGame(&bed.cameraControl(), league, false);
        bed.StepSeconds(1.0f);
    }
    ~ModePopupPictures() override {
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }
    template <class P>
    P* Open(GAME_UI_ID id) {
        return dynamic_cast<P*>(GamePopupManager::Instance()->OpenPopup(PopupId(id)));
    }

    battletest::BattleTestBed bed{battletest::BattleTestBedOptions{450, 800}};
    bool loaded = false, backgroundShown = false;
    PlayerGameInfo* player = nullptr;
    const qlData::rtDataMode* league = nullptr;
};

TEST_F(ModePopupPictures, TrialsCondition) {
    ASSERT_TRUE(loaded && backgroundShown);
    const auto* trial = dynamic_cast<const qlData::rtDataTrialsMainStage*>(
        QLDataManager::GetMethod()->GetData(TABLE::TrialsMainStage, 2));
    ASSERT_TRUE(trial);
    auto* popup = Open<UIGameTrialsMainStageCondition>(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION);
    ASSERT_TRUE(popup);
    popup->SetInfo(trial);
    bed.StepSeconds(0.5f);
    ASSERT_EQ(popup->GetShownLines().size(), trial->linkSkill.ToList().size());
    popuppicture::Picture(bed, "trials_119.png", popup);
}

TEST_F(ModePopupPictures, TrialsResult) {
    ASSERT_TRUE(loaded && backgroundShown);
    auto* popup = Open<UIGameTrialsMainStageResult>(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT);
    ASSERT_TRUE(popup);
    popup->SetInfo(2, 3, CD::GameResultType::GRT_Fail);
    bed.StepSeconds(0.5f);
    EXPECT_FALSE(popup->m_objSuccess->activeSelf());
    popuppicture::Picture(bed, "trials_121.png", popup);
}

TEST_F(ModePopupPictures, LeagueCondition) {
    ASSERT_TRUE(loaded && backgroundShown);
    auto* popup = Open<UIGameChampionLeagueCondition>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION);
    ASSERT_TRUE(popup);
    popup->SetInfo();
    bed.StepSeconds(0.5f);
    ASSERT_TRUE(popup->GetLine(0) && popup->GetLine(1));
    EXPECT_TRUE(popup->GetLine(0)->sceneObject()->activeSelf());
    EXPECT_TRUE(popup->GetLine(1)->sceneObject()->activeSelf());
    popuppicture::Picture(bed, "league_122.png", popup);
}

TEST_F(ModePopupPictures, LeagueStartSkill) {
    ASSERT_TRUE(loaded && backgroundShown);
    std::vector<const qlData::rtDataSkillPlayer*> usable;
    const tamrelData::rtDataRowMap* rows = QLDataManager::GetMethod()->GetTable(TABLE::ChampionLeagueSkillPlayer);
    ASSERT_TRUE(rows);
    for (const auto& entry : *rows)
        if (const auto* text = dynamic_cast<const qlData::rtDataChampionLeagueSkillPlayer*>(entry.second))
            if (text->linkSkillPlayer.GetData()) usable.push_back(text->linkSkillPlayer.GetData());
    ChampionLeagueGamePlayInfo record;
    record.Init(nullptr, league);
    auto* popup = Open<UIGameChampionLeagueStartSkill>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL);
    ASSERT_TRUE(popup);
    popup->SetEvent([](UIGameChampionLeagueStartSkill*, const auto&) {}, [] {});
    popup->SetInfo(CD::GameModeType::GM_ChampionLeague, 1, nullptr, &record, &usable, 3);
    bed.StepSeconds(2.0f);  // the open clip and the six cards, 0.2 s apart
    popup->GetCard(0)->OnClickSelect();
    bed.Step();
    popuppicture::Picture(bed, "league_123.png", popup);
}

TEST_F(ModePopupPictures, LeagueResult) {
    ASSERT_TRUE(loaded && backgroundShown);
    GDChampionLeagueResultInfo info;
    info.Decode(SerializerJson::ParseJson(
        R"({"monsterBossDamagePoint":125000,"monsterKillPointNormal":9000,"monsterKillPointElite":300000,)"
        R"("survivedTimePoint":3600})"));
    auto* popup = Open<UIGameChampionLeagueResult>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT);
    ASSERT_TRUE(popup);
    popup->SetInfo(info);
    bed.StepSeconds(4.0f);  // four parts of 0.3 s clips and 0.5 s counts, then the confirm button
    EXPECT_TRUE(popup->m_objEnter->activeSelf());
    popuppicture::Picture(bed, "league_126.png", popup);
}

}  // namespace
