// The trials and league battles in the real client against the local
// server, from the lobby: the trials battle from popup 150 through popup 119,
// a revive the server grants for the linked stage, and the trials result
// merged into the trials record before popup 121; the league battle from its
// entry through the airship, popups 122 and 123, the take-off and the boss,
// to the league result the server scores and popup 126, then the lobby.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/ChampionLeagueGameManager.h"
#include "Script/Game/FSM/Game/FSMChampionLeagueGameManager.h"
#include "Script/Game/FSM/Game/FSMTrialsMainGameManager.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"
#include "Script/Game/TrialsMainGameManager.h"
#include "Script/Game/UI/BattleUITemplates.h"
#include "Script/Game/UI/ModePopupTemplates.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/UI/UIGameChampionLeagueResult.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkill.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkillItem.h"
#include "Script/Game/UI/UIGameTrialsMainStageCondition.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/ChampionLeague/ChampionLeagueEntry.h"
#include "Script/Lobby/Trials/UITrialsMainStageEnter.h"
#include "Script/Network/WebNetworkGame.h"
#include "TitleTestSupport.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

namespace CD = tamrelData::CommDefine;

template <class P>
P* Opened(GAME_UI_ID id) {
    GamePopupManager* popups = GamePopupManager::Instance();
    const int n = PopupId(id);
    return popups && popups->IsOpenedPopup(n) ? dynamic_cast<P*>(popups->GetPopup(n)) : nullptr;
}

// A signed-in account in the lobby at stage 3, so the trials of stage 1 are open.
struct ModeFixture {
    ModeFixture() {
        eng::Resources& store = f.t->engine().resources();
        RegisterGamePopupTemplates(store);
        RegisterBattleUITemplates(store);
        RegisterSkillPopupTemplates(store);
        RegisterStagePopupTemplates(store);
        RegisterModePopupTemplates(store);
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        f.server->server().database().Query("UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', 3)");
        PlayerGameInfo::Instance()->UpdateGameInfo(
            std::make_shared<Json>(Json{{"userGameStage", {{"stageIdx", 3}}}, {"userBM", {{"bmOpen", 12}}}}));
        GamePopupManager::Instance()->AllCloseOpenPopup();
        f.RunUntil([] { return false; }, 30);
    }
    bool Run(const std::function<bool()>& until, int frames = 1200) { return f.RunUntil(until, frames); }
    TitleFixture f;
};

TEST(ModeBattles, TrialsFromTheLobbyThroughItsPopupsAndTheServer) {
    ModeFixture m;
    const auto* trial = dynamic_cast<const qlData::rtDataTrialsMainStage*>(
        QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::TrialsMainStage, 1));
    ASSERT_TRUE(trial);
    auto* enter = dynamic_cast<UITrialsMainStageEnter*>(
        GamePopupManager::Instance()->OpenPopup(PopupId(GAME_UI_ID::UI_TRIALS_MAIN_STAGE_ENTER)));
    ASSERT_TRUE(enter);
    enter->SetInfo(trial, nullptr);
    enter->OnGamePlayStart();
    ASSERT_TRUE(m.Run([&] { return m.f.t->engine().ActiveSceneName() == "TrialsMainGame"; }));
    auto* root = m.f.t->engine().FindObjectOfType<TrialsMainGameManager>();
    ASSERT_TRUE(root);
    // The flight in, then the trial's conditions before any start skill.
    UIGameTrialsMainStageCondition* condition = nullptr;
    ASSERT_TRUE(m.Run([&] {
        return (condition = Opened<UIGameTrialsMainStageCondition>(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION));
    }));
    EXPECT_EQ(root->GetFSMGameManager()->GetActiveStateType(),
              static_cast<int>(TrialsMainGameStateType::TMGST_MissionCondition));
    EXPECT_EQ(condition->GetShownLines().size(), trial->linkSkill.ToList().size());
    condition->OnClickTapToContinue();
    ASSERT_TRUE(m.Run([&] {
        return root->GetFSMGameManager()->GetActiveStateType() == static_cast<int>(TrialsMainGameStateType::TMGST_Play);
    }));

    // The revive request of the trials run names the linked stage's number, and the server grants it.
    const TrialsMainGamePlayInfo* record = root->GetTrialsMainGamePlayInfo();
    EXPECT_EQ(record->GetStageNumber(), trial->linkStage.m_linkData->m_nStageNum);
    EXPECT_EQ(record->GetTrialsMainStageIndex(), 1);
    bool revived = false;
    ASSERT_TRUE(WebNetworkGame::Instance()->sendGameStageRebirth(
        record->GetStageNumber(), record->GetZoneIndex(), 0, record->GetLevel(), record->GetGetExp(),
        CD::IngamePayItemType::IPIT_Ads, "", {}, [&](const JsonPtr&) { revived = true; }));
    ASSERT_TRUE(m.Run([&] { return revived; }, 600));

    // The run ends: the trials result, merged into the trials record, then popup 121.
    root->GetFSMGameManager()->OnChangeStateResult(CD::GameResultType::GRT_Fail);
    ASSERT_TRUE(m.Run(
        [] {
            return GamePopupManager::Instance()->IsOpenedPopup(PopupId(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT));
        },
        600));
    EXPECT_EQ(m.f.Count("game/trials_main_stage/result"), 1);
    EXPECT_EQ(m.f.Count("game/stage/result"), 0);
    const auto* info = PlayerGameInfo::Instance()->GetTrialsMainStageInfo();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->Contains(1)) << "the reply's trials record is merged";
}

TEST(ModeBattles, TheLeagueFromItsEntryThroughItsPopupsToTheScoredResult) {
    ModeFixture m;
    ASSERT_TRUE(championleague::EnterChampionLeague());
    ASSERT_TRUE(m.Run([&] { return m.f.t->engine().ActiveSceneName() == "ChampionLeagueGame"; }));
    auto* root = m.f.t->engine().FindObjectOfType<ChampionLeagueGameManager>();
    ASSERT_TRUE(root);
    FSMGameManager* fsm = root->GetFSMGameManager();
    using S = ChampionLeagueGameStateType;
    // The airship carries the craft in; then the conditions.
    ASSERT_TRUE(m.Run([] {
        return GamePopupManager::Instance()->IsOpenedPopup(PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION));
    }));
    EXPECT_EQ(fsm->GetActiveStateType(), static_cast<int>(S::CLGST_MissionCondition));
    GamePopupManager::Instance()->GetPopup(PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION))->Close();
    UIGameChampionLeagueStartSkill* start = nullptr;
    ASSERT_TRUE(m.Run([&] {
        start = Opened<UIGameChampionLeagueStartSkill>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL);
        return start && start->IsOpenDone();
    }));
    m.Run([] { return false; }, 90);  // the six cards appear
    const int32_t total = start->GetTotalSelectableCount();
    ASSERT_GT(total, 0);
    for (int32_t i = 0; i < total; ++i) start->GetCard(static_cast<size_t>(i))->OnClickSelect();
    start->OnClickSelect();
    // The take-off, the rows levelled up, then the boss.
    ASSERT_TRUE(m.Run([&] { return fsm->GetActiveStateType() == static_cast<int>(S::CLGST_Play); }, 1500))
        << "in state " << fsm->GetActiveStateType();
    m.Run([] { return false; }, 120);
    EXPECT_GT(root->GetChampionLeagueGamePlayInfo()->GetLiefTime(), 1.0f);

    fsm->OnChangeStateGameOver();
    UIGameChampionLeagueResult* result = nullptr;
    ASSERT_TRUE(m.Run([&] {
        result = Opened<UIGameChampionLeagueResult>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT);
        return result && result->m_objEnter && result->m_objEnter->activeSelf();
    }));
    EXPECT_EQ(m.f.Count("game/champion_league/result"), 1);
    EXPECT_EQ(m.f.Count("game/stage/zone_clear"), 0);
    EXPECT_EQ(result->GetInfo().m_ulTotalPoint,
              result->GetInfo().m_ulDamageDealtPoint + result->GetInfo().m_ulDestroyedNormalPoint +
                  result->GetInfo().m_ulDestroyedElitePoint + result->GetInfo().m_ulSurvivedTimePoint);
    result->OnClickBackToLobby();
    ASSERT_TRUE(m.Run([&] { return m.f.t->engine().ActiveSceneName() == "Lobby"; }, 2000));
    EXPECT_EQ(PlayerGameInfo::Instance()->GetGameToLobby(), GameToLobbyType::GTLT_FromChampionLeague);
}

}  // namespace
}  // namespace server_test
