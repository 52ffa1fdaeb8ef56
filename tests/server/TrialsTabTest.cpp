// The Trials tab in the real lobby against the local server: the groups and
// their open difficulties, the locked toast, popup 150 and its start.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Trials/UITrials.h"
#include "Script/Lobby/Trials/UITrialsMainStageDifficultyItem.h"
#include "Script/Lobby/Trials/UITrialsMainStageEnter.h"
#include "Script/Lobby/Trials/UITrialsMainStageList.h"
#include "Script/Lobby/Trials/UITrialsMainStageListItem.h"
#include "Script/Lobby/UILobbyManager.h"
#include "TitleTestSupport.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

constexpr int kEnter = PopupId(GAME_UI_ID::UI_TRIALS_MAIN_STAGE_ENTER);
constexpr int kToast = PopupId(GAME_UI_ID::UI_TOAST_MESSAGE);

// An account at stage 3 whose first trials row (stage 1, difficulty 1) is won with its reward waiting.
struct TrialsFixture {
    TrialsFixture() {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        // The account's progress on both sides: the server's record and the client's copy.
        f.server->server().database().Query(
            "UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', 3, '$.trials', json(?1))",
            {std::string(R"({"1": {"zone": 3, "state": 1}})")});
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        player->UpdateGameInfo(std::make_shared<Json>(Json{{"userGameStage", {{"stageIdx", 3}}}}));
        player->SetTrialsMainStageInfo(std::make_shared<Json>(
            Json{{"arrGameTrialsMainStage", {{{"trialsMainStageIdx", 1}, {"zone", 3}, {"state", 1}}}}}));
        f.t->Step(2);
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
        PlayerGameInfo::Instance()->UpdateGameInfo(
            std::make_shared<Json>(Json{{"userBM", {{"bmOpen", 12}, {"bmUse", 0}}}}));
        popups->AllCloseOpenPopup();
        f.RunUntil([] { return false; }, 30);
        tab = manager->m_UITrials.Get();
        tab->SetInfo();
    }
    UITrialsMainStageDifficultyItem* Button(size_t row, size_t d) {
        UITrialsMainStageListItem* item = tab->m_UITrialsMainStageList->GetRow(row);
        return item ? item->m_arrDiffiicultyItem[d].Get() : nullptr;
    }
    TitleFixture f;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
    UITrials* tab = nullptr;
};

TEST(TrialsTab, GroupsAndTheirOpenDifficulties) {
    TrialsFixture t;
    ASSERT_NE(t.tab, nullptr);
    // Stages 1 and 2 are below the current stage 3.
    ASSERT_EQ(t.tab->m_UITrialsMainStageList->GetGroups().size(), 2u);
    EXPECT_EQ(t.tab->m_UITrialsMainStageList->GetGroups()[0].GetDataStage()->m_nStageNum, 1);
    struct Case {
        size_t row, d;
        bool active, lock, reward;
    };
    const Case cases[] = {
        {0, 0, true, false, true},   // won, reward waiting: still open
        {0, 1, true, false, false},  // the next one opens
        {0, 2, false, true, false},  // the one after stays locked
        {1, 0, true, false, false},  // a fresh group: only difficulty 1
        {1, 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " difficulty " << c.d + 1);
        UITrialsMainStageDifficultyItem* b = t.Button(c.row, c.d);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->IsActive(), c.active);
        EXPECT_EQ(b->m_objLock->activeSelf(), c.lock);
        EXPECT_EQ(b->IsReward(), c.reward);
    }
    EXPECT_TRUE(t.tab->IsNotiNormal());
    // The marks read as words, not as a close mark or a bare "OK".
    UITrialsMainStageListItem* first = t.tab->m_UITrialsMainStageList->GetRow(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_arrTextLock[2]->text(), "Locked");
    EXPECT_EQ(first->m_arrTextClaimed[0]->text(), "Claimed");

    // A locked difficulty only shows the toast.
    t.Button(0, 2)->OnClick();
    EXPECT_TRUE(t.popups->IsOpenedPopup(kToast));
    EXPECT_FALSE(t.popups->IsOpenedPopup(kEnter));
}

TEST(TrialsTab, TheEnterPopupStartsTheBattleAndARefusalStaysInTheLobby) {
    TrialsFixture t;
    // A refused start (difficulty 3 of stage 2, whose lower ones are not won) keeps the popup and the scene.
    auto* enter = dynamic_cast<UITrialsMainStageEnter*>(t.popups->OpenPopup(kEnter));
    ASSERT_NE(enter, nullptr);
    const TrialsMainStageInfo* locked = t.tab->m_UITrialsMainStageList->GetGroups()[1].GetTrialsMainStageInfo(3);
    ASSERT_NE(locked, nullptr);
    enter->SetInfo(locked->m_dataTrialsMainStage, nullptr);
    enter->OnGamePlayStart();
    t.f.RunUntil([] { return false; }, 120);
    EXPECT_EQ(t.f.Count("game/trials_main_stage/enter"), 1);
    EXPECT_EQ(t.f.t->engine().ActiveSceneName(), "Lobby");
    EXPECT_FALSE(enter->IsEntered());
    t.popups->AllCloseOpenPopup();
    t.f.RunUntil([] { return false; }, 10);

    // The open difficulty 2 of stage 1: popup 150, then the start loads the trials battle.
    const qlData::rtDataTrialsMainStage* open =
        t.tab->m_UITrialsMainStageList->GetGroups()[0].GetTrialsMainStageInfo(2)->m_dataTrialsMainStage;
    t.Button(0, 1)->OnClick();
    ASSERT_TRUE(t.popups->IsOpenedPopup(kEnter));
    enter->OnGamePlayStart();
    // The lobby (and the popup with it) goes once the loading scene starts.
    ASSERT_TRUE(t.f.RunUntil([&] { return t.f.t->engine().ActiveSceneName() != "Lobby"; }, 600));
    EXPECT_EQ(PlayerGameInfo::Instance()->GetSceneFromScene(), SceneFromSceneType::SFST_ToTrialsMainGame);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetTrialsMainStageData(), open);
}

}  // namespace
}  // namespace server_test
