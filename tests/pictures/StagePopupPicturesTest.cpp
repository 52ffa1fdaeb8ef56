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
#include "tests/support/BattleTestBed.h"

namespace {

namespace CD = tamrelData::CommDefine;
using tamrelData::rtDataEnum::TABLE;

std::filesystem::path PictureFolder() {
    const char* chosen = std::getenv("TAMREL_PICTURES_DIR");
    return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(TAMREL_PICTURES_DIR);
}

struct Box {
    float x0, y0, x1, y1;
};
Box Bounds(const eng::DrawItem& item) {
    Box b{item.corners[0].x, item.corners[0].y, item.corners[0].x, item.corners[0].y};
    for (const eng::Vector2& c : item.corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

// Whether the item belongs to the object or one of its children.
bool Under(const eng::DrawItem& item, const eng::SceneObject* root) {
    for (const eng::Transform* t = item.object ? item.object->transform() : nullptr; t; t = t->parent())
        if (t->sceneObject() == root) return true;
    return false;
}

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
    void Picture(const std::string& file, UIPopup* popup) {
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->IsOpenDone()) << "the open clip has not ended";
        eng::OffscreenRenderer renderer{eng::FontSet::FilesFromSettings(bed.engine().settings())};
        ASSERT_TRUE(renderer.Draw(bed.engine()));
        const std::filesystem::path folder = PictureFolder();
        std::filesystem::create_directories(folder);
        const std::filesystem::path picture = folder / file;
        ASSERT_TRUE(renderer.SavePng(picture));
        ASSERT_TRUE(eng::SaveWidgetList(bed.engine(), picture));
        const std::vector<eng::DrawItem> items = eng::BuildDrawList(bed.engine());
        const std::string list = eng::WidgetListText(bed.engine(), items);

        const float width = static_cast<float>(renderer.width()), height = static_cast<float>(renderer.height());
        // The battle below, then the popup and nothing else above it.
        size_t first = items.size();
        for (size_t i = 0; i < items.size() && first == items.size(); ++i)
            if (Under(items[i], popup->sceneObject())) first = i;
        ASSERT_LT(first, items.size()) << list;
        EXPECT_GT(first, 0u) << "nothing of the battle below the popup\n" << list;
        for (size_t i = first; i < items.size(); ++i)
            EXPECT_TRUE(Under(items[i], popup->sceneObject())) << "painted over the popup: " << items[i].name;
        int texts = 0;
        for (size_t i = first; i < items.size(); ++i) {
            const eng::DrawItem& item = items[i];
            if (item.kind != eng::DrawItem::Kind::Text || item.text.empty()) continue;
            ++texts;
            const Box b = Bounds(item);
            SCOPED_TRACE(std::string(item.text));
            EXPECT_EQ(item.text.find("$strKey"), std::string_view::npos);
            EXPECT_TRUE(b.x0 >= -0.5f && b.y0 >= -0.5f && b.x1 <= width + 0.5f && b.y1 <= height + 0.5f);
            EXPECT_GE(item.fontPixels, 10.0f);
        }
        EXPECT_GT(texts, 2) << list;
        for (const std::string& line : bed.log().Texts(eng::LogLevel::Error)) ADD_FAILURE() << line;
    }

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
    std::vector<ChangeItemInfo> changes = {{4, 4, 1250, CD::ItemType::IT_Currency},
                                           {2, 2, 15, CD::ItemType::IT_Currency}};
    for (int i = 0; i < 5; ++i) changes.push_back({0, 2001 + i, 2, CD::ItemType::IT_Chip});
    popup->SetInfo(3, 5, changes, 240, CD::GameResultType::GRT_Clear);
    bed.StepSeconds(0.5f);
    Picture("result_118.png", popup);
}

}  // namespace
