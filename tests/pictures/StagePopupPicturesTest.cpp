// The stage popups as a player meets them: each opened over the first
// stage's battle background with the game's own templates, drawn by the
// off-screen renderer once its open clip has ended, written as a picture
// with its widget list beside it (platform/WidgetList.h), and checked by that list: the popup's
// widgets are painted above the battle, every text sits inside the screen,
// is large enough to read and is no raw text key.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/UI/UIGameBonusZone.h"
#include "Script/Game/UI/UIGameBonusZoneItem.h"
#include "Script/Game/UI/UIGameContinue.h"
#include "Script/Game/UI/UIGameResult.h"
#include "Script/Game/UI/UIGameZoneClear.h"
#include "Script/GameServices.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/DrawList.h"
#include "platform/WidgetList.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tests/pictures/PopupPictureCheck.h"
#include "tests/support/BattleTestBed.h"

namespace {

namespace CD = tamrelData::CommDefine;
using tamrelData::rtDataEnum::TABLE;

class StagePopupPictures : public ::testing::Test {
protected:
    StagePopupPictures() {
        bed.engine().device().systemLanguage = "English";
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        loaded = QLDataManager::LoadLocalData();
        eng::Resources& store = bed.engine().resources();
        RegisterStageBackgroundTemplates(store);
        RegisterGamePopupTemplates(store);
        RegisterStagePopupTemplates(store);
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        player = PlayerGameInfo::Instance();
        player->Init(true);
        player->SetTitleLoaded(true);
        player->SetMyInfo(SerializerJson::ParseJson(
            R"({"user":{"loginId":"L1","level":2},"accessToken":"tok","userGameStage":{"stageIdx":1,"rebirthState":0},)"
            R"("items":[{"id":2,"idx":2,"itemType":3,"count":120},{"id":4,"idx":4,"itemType":3,"count":1000}]})"));
        setting = QLDataManager::m_GameSetting;
        QLDataManager::m_GameSetting.m_nRebirthPayRubyCount = 1500;

        stage = dynamic_cast<const qlData::rtDataMode*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, 1));
        auto* background = bed.engine().CreateObject("StageBackground")->AddComponent<StageBackground>();
        background->m_camera = bed.cameraControl().GetCamera();
        bed.Step();
        backgroundShown = stage && background->SetInfoForInGame(&bed.cameraControl(), stage, false);
        bed.StepSeconds(1.0f);
        record.Init(nullptr, stage);
        if (stage) player->GetLevelInfo().LoadLevelInfo(stage);
    }
    ~StagePopupPictures() override {
        QLDataManager::m_GameSetting = setting;
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }

    template <class P>
    P* Open(GAME_UI_ID id) {
        return dynamic_cast<P*>(GamePopupManager::Instance()->OpenPopup(PopupId(id)));
    }

    // Draws the frame, writes the picture and its widget list, and checks
    // what the player sees of the popup.
    void Picture(const std::string& file, UIPopup* popup) { popuppicture::Picture(bed, file, popup); }

    battletest::BattleTestBed bed{battletest::BattleTestBedOptions{450, 800}};
    bool loaded = false, backgroundShown = false;
    PlayerGameInfo* player = nullptr;
    qlData::rtDataGameSetting setting;
    const qlData::rtDataMode* stage = nullptr;
    StageGamePlayInfo record;
};

TEST_F(StagePopupPictures, BonusZone) {
    ASSERT_TRUE(loaded && backgroundShown);
    auto* popup = Open<UIGameBonusZone>(GAME_UI_ID::UI_GAME_BONUS_ZONE);
    ASSERT_TRUE(popup);
    popup->SetInfo(nullptr, CD::GameModeType::GM_Stage, 1);
    bed.StepSeconds(1.0f);  // the open clip and the three cards' appearance
    popup->m_listUIGameBonusZoneItem[0]->OnClickSelect();
    bed.Step();
    Picture("bonus_114.png", popup);
}

TEST_F(StagePopupPictures, Revive) {
    ASSERT_TRUE(loaded && backgroundShown);
    auto* popup = Open<UIGameContinue>(GAME_UI_ID::UI_GAME_CONTINUE);
    ASSERT_TRUE(popup);
    popup->SetInfo(CD::GameModeType::GM_Stage, 2, CD::ZoneType::ZT_Normal, &record, nullptr, nullptr);
    bed.StepSeconds(0.5f);
    Picture("revive_116.png", popup);
}

TEST_F(StagePopupPictures, ZoneClear) {
    ASSERT_TRUE(loaded && backgroundShown);
    record.AddGetExp(35);
    auto* popup = Open<UIGameZoneClear>(GAME_UI_ID::UI_GAME_ZONE_CLEAR);
    ASSERT_TRUE(popup);
    popup->SetInfo(CD::GameModeType::GM_Stage, 1, nullptr, &record);
    bed.StepSeconds(0.6f);  // the open clip, 0.2 s and part of the gauge's fill
    Picture("zoneclear_115.png", popup);
}

TEST_F(StagePopupPictures, StageResult) {
    ASSERT_TRUE(loaded && backgroundShown);
    auto* popup = Open<UIGameResult>(GAME_UI_ID::UI_GAME_RESULT);
    ASSERT_TRUE(popup);
    std::vector<ChangeItemInfo> changes = {{4, 4, 50000, CD::ItemType::IT_Currency},
                                           {2, 2, 15, CD::ItemType::IT_Currency}};
    for (int i = 0; i < 5; ++i) changes.push_back({0, 2001 + i, 2, CD::ItemType::IT_Chip});
    popup->SetInfo(3, 5, changes, 240, CD::GameResultType::GRT_Clear);
    bed.StepSeconds(0.5f);
    Picture("result_118.png", popup);
    // The tile shared by the results and the packs: a five-digit count with its "x" on one line.
    int counts = 0;
    for (const eng::DrawItem& item : eng::BuildDrawList(bed.engine())) {
        if (item.kind != eng::DrawItem::Kind::Text || item.text != "x50,000") continue;
        ++counts;
        EXPECT_TRUE(popuppicture::OnOneLine(bed, item));
        EXPECT_GE(item.fontPixels, 14.0f);
    }
    EXPECT_EQ(counts, 1);
}

}  // namespace
