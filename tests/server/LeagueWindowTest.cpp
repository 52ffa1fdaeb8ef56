// The champion-league window in the real lobby against the local server: the
// fill (the season-reward ask, the entry look, the ranking), the season
// window's edges, entering, a refused paid entry, the attendance claim, and
// the information and result popups.

#include <gtest/gtest.h>

#include <ctime>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Equip/UIItemDescriptions.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/League/LeagueRules.h"
#include "Script/Lobby/League/UIChallengeChampionLeague.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendReward.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendRewardItem.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueComplete.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueInfo.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueInfoPages.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueRankListItem.h"
#include "Script/Lobby/League/UIChallengeListItemChampionLeague.h"
#include "Script/Lobby/LobbyIcons.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "TitleTestSupport.h"
#include "framework/core/TimeManager.h"
#include "platform/UIRect.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

constexpr int kLeague = PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE);
constexpr int kInfo = PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE_INFO);
constexpr int kComplete = PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE_COMPLETE);
constexpr int kToast = PopupId(GAME_UI_ID::UI_TOAST_MESSAGE);
constexpr int kReward = PopupId(GAME_UI_ID::UI_REWARD_ITEM);
constexpr const char* kSeasonReward = "rank/champion_league/reward";
constexpr const char* kEnter = "game/champion_league/enter";

bool Shown(const eng::Ref<eng::SceneObject>& o) { return o.Get() && o->activeSelf(); }

struct LeagueFixture {
    explicit LeagueFixture(std::function<void(Json&)> tweak = {}) : f(std::move(tweak)) {
        RegisterGamePopupTemplates(f.t->engine().resources());
        login = f.server->SignInAndLogin("title-device-1");
        Db().Query("UPDATE accounts SET unlock_contents = 32766");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        EXPECT_TRUE(f.FinishArrival());
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
    }
    server::ServerDatabase& Db() { return f.server->server().database(); }
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }
    bool Idle() { return f.t->engine().webBackend().ActiveCount() == 0; }
    UIChallengeChampionLeague* Open() {
        const int asked = f.Count(kSeasonReward);
        manager->m_UILobby->OnClickChallenge();
        // Open once the window is up and its fill's season-reward ask has its reply.
        f.RunUntil([&] { return popups->IsOpenedPopup(kLeague) && f.Count(kSeasonReward) > asked && Idle(); }, 600);
        return popups->IsOpenedPopup(kLeague) ? dynamic_cast<UIChallengeChampionLeague*>(popups->GetPopup(kLeague))
                                              : nullptr;
    }
    GDChallengeInfo* Challenge() {
        return const_cast<GDChallengeInfo*>(UIChallengeChampionLeague::FindLeagueChallenge());
    }
    eng::DateTime Now() { return TimeManager::Instance()->GetCurUtcTime(); }

    TitleFixture f;
    TestServer::Login login;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
};

TEST(LeagueWindow, EveryFillAsksForTheSeasonRewardAndShowsTheEntries) {
    LeagueFixture l;
    UIChallengeChampionLeague* w = l.Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(l.f.Count(kSeasonReward), 1);
    // No season result to pay: nothing more opens.
    EXPECT_FALSE(l.popups->IsOpenedPopup(kComplete));
    EXPECT_EQ(w->GetRewardInfo().m_nRank, 0);
    // Three free entries of three: the count, no paid look; the season runs.
    ASSERT_FALSE(w->m_arrTextEnterRemainCount.empty());
    EXPECT_EQ(w->m_arrTextEnterRemainCount[0]->text(), "3/3");
    EXPECT_TRUE(w->m_arrTextEnterRemainCount[0]->sceneObject()->activeSelf());
    EXPECT_FALSE(Shown(w->m_objEnterPay));
    EXPECT_FALSE(Shown(w->m_objEnterOffPayOff));
    EXPECT_TRUE(Shown(w->m_objEnter));
    EXPECT_FALSE(Shown(w->m_objEnterOff));
    EXPECT_EQ(w->GetStateType(), league::ChampionLeagueStateType::CLST_Play);
    EXPECT_EQ(w->m_aniResetRemainTime->IsPlaying("ChampionLeague_RemainTime_Idle"), true);
    // The own row without a score this turn.
    EXPECT_EQ(w->m_UIRankMy->m_textRank->text(), "-");

    w->SetInfo(l.Challenge(), PlayerGameInfo::Instance()->GetUserChampionLeagueInfo());
    EXPECT_TRUE(l.f.RunUntil([&] { return l.f.Count(kSeasonReward) == 2 && l.Idle(); }, 600));
    EXPECT_EQ(l.f.Count(kSeasonReward), 2);
}

TEST(LeagueWindow, EntriesOutsideTheSeasonOnlyToastAndAnEntryStartsTheBattle) {
    LeagueFixture l;
    UIChallengeChampionLeague* w = l.Open();
    ASSERT_NE(w, nullptr);
    GDChallengeInfo* c = l.Challenge();
    const eng::DateTime start = c->m_dateStart, end = c->m_dateEnd;
    const eng::TimeSpan second = eng::TimeSpan::FromSeconds(1);
    // One second before the start, one second after the end.
    for (int edge = 0; edge < 2; ++edge) {
        SCOPED_TRACE(edge);
        c->m_dateStart = edge == 0 ? l.Now() + eng::TimeSpan::FromSeconds(2) : start;
        c->m_dateEnd = edge == 0 ? end : l.Now() - second;
        w->OnClickChampionLeagueEnter();
        ASSERT_TRUE(l.popups->IsOpenedPopup(kToast));
        // The text names the season's start, never its bare placeholder.
        auto* toast = dynamic_cast<UIToastMessage*>(l.popups->GetPopup(kToast));
        ASSERT_NE(toast, nullptr);
        const auto shown = toast->m_arrTextMsg.front();
        ASSERT_TRUE(shown.Get());
        EXPECT_EQ(shown->text().find("{0}"), std::string::npos) << shown->text();
        EXPECT_NE(shown->text().find(league::LeagueStartText(c->m_dateStart.ToLocalTime())), std::string::npos);
        l.Frames(10);
        EXPECT_EQ(l.f.Count(kEnter), 0);
    }
    c->m_dateStart = start;
    c->m_dateEnd = end;
    w->OnClickChampionLeagueEnter();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.f.t->engine().ActiveSceneName() != "Lobby"; }, 600));
    EXPECT_EQ(l.f.Count(kEnter), 1);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetSceneFromScene(), SceneFromSceneType::SFST_ToChampionLeagueGame);
    ASSERT_NE(PlayerGameInfo::Instance()->GetChampionLeagueInfo(), nullptr);
    EXPECT_NE(PlayerGameInfo::Instance()->GetChampionLeagueInfo()->m_dataStageChampionLeague, nullptr);
}

TEST(LeagueWindow, APaidEntryShortOfRubiesIsRefusedAndTheWindowStays) {
    LeagueFixture l;
    // The day's free entries spent on the server, and no rubies.
    l.Db().Query("UPDATE accounts SET state = json_set(state, '$.league.dayEntriesUsed', 3)");
    l.Db().Query("UPDATE items SET count = 0 WHERE idx = 2");
    const std::string before = l.f.server->Snapshot();
    UIChallengeChampionLeague* w = l.Open();
    ASSERT_NE(w, nullptr);
    w->OnClickChampionLeagueEnter();
    l.Frames(120);
    EXPECT_EQ(l.f.Count(kEnter), 1);
    EXPECT_TRUE(l.f.boxes->Has("error 2001"));
    EXPECT_EQ(l.f.t->engine().ActiveSceneName(), "Lobby");
    EXPECT_FALSE(w->IsEntered());
    EXPECT_TRUE(l.popups->IsOpenedPopup(kLeague));
    EXPECT_EQ(l.f.server->Snapshot(), before);
}

TEST(LeagueWindow, AReachedAttendanceBoxClaimsOnceAndTheIconDotFollows) {
    LeagueFixture l;
    // Four plays: the row of 3 is reached, 10 not yet.
    l.Db().Query("UPDATE accounts SET state = json_set(state, '$.league.playCount', 4)");
    PlayerGameInfo::Instance()->UpdateGameInfo(
        std::make_shared<Json>(Json{{"userChampionLeague", {{"playCount", 4}, {"rewardedPlayCount", 0}}}}));
    UILobbyIcon* icon = l.manager->m_UILobby->GetUILobbyIcon(LobbyIconType::LIT_Challenge);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsNoti());
    UIChallengeChampionLeague* w = l.Open();
    ASSERT_NE(w, nullptr);
    UIChallengeChampionLeagueAttendRewardItem* first = w->m_UIAttendReward->m_arrUIAttendRewardItem[0].Get();
    UIChallengeChampionLeagueAttendRewardItem* second = w->m_UIAttendReward->m_arrUIAttendRewardItem[1].Get();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsRewardable());
    EXPECT_FALSE(second->IsRewardable());
    // The reached box reads full, never past its goal; the next counts on.
    EXPECT_EQ(first->m_textPlayCount->text(), "3/3 plays");
    EXPECT_EQ(second->m_textPlayCount->text(), "4/10 plays");
    EXPECT_TRUE(second->m_ani->IsPlaying("Box_NotOpen_Idle"));
    // A box not reached shows its rewards and sends nothing.
    second->OnClickRewardItem();
    EXPECT_TRUE(w->m_UIItemDescription->sceneObject()->activeSelf());
    EXPECT_EQ(l.f.Count("challenge/champion_league/attend_reward"), 0);

    first->OnClickRewardItem();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.popups->IsOpenedPopup(kReward); }, 300));
    EXPECT_EQ(l.f.Count("challenge/champion_league/attend_reward"), 1);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetUserChampionLeagueInfo()->m_nRewardedPlayCount, 3);
    // Refilled: the claimed row is skipped only when more than three rows exist, so it shows opened.
    EXPECT_TRUE(w->m_UIAttendReward->m_arrUIAttendRewardItem[0]->IsRewarded());
    first->OnClickRewardItem();
    l.Frames(30);
    EXPECT_EQ(l.f.Count("challenge/champion_league/attend_reward"), 1);
    EXPECT_FALSE(icon->IsNoti());
}

TEST(LeagueWindow, TheInformationTabsAndASeasonResult) {
    LeagueFixture l;
    UIChallengeChampionLeague* w = l.Open();
    ASSERT_NE(w, nullptr);
    w->OnClickChampionLeagueReawrd();
    ASSERT_TRUE(l.popups->IsOpenedPopup(kInfo));
    auto* info = dynamic_cast<UIChallengeChampionLeagueInfo*>(l.popups->GetPopup(kInfo));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetCurTab(), league::ChampionLeagueInfoTabType::CLITT_Reward);
    EXPECT_TRUE(Shown(info->m_arrInfoTab[0]->m_objPage));
    EXPECT_FALSE(Shown(info->m_arrInfoTab[1]->m_objPage));
    // The sample's rows 1, 2 ~ 10, 11 and on; no own rank, so none is lit.
    auto& rows = info->m_UIReward->m_list.m_rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->m_arrTextRank[0]->text(), "1");
    EXPECT_EQ(rows[1]->m_arrTextRank[0]->text(), "2 ~ 10");
    EXPECT_NE(rows[2]->m_arrTextRank[0]->text().find_first_not_of("0123456789 ~"), std::string::npos);
    for (const auto& row : rows) EXPECT_FALSE(row->IsOn());
    EXPECT_EQ(info->m_UIReward->m_ChampionLeagueMy->m_textRank->text(), "-");
    // The hall of fame is empty: the coming-soon note.
    info->OnClickTab(league::ChampionLeagueInfoTabType::CLITT_HOF);
    EXPECT_TRUE(Shown(info->m_arrInfoTab[1]->m_objPage));
    EXPECT_TRUE(Shown(info->m_UIRankHOF->m_objComingSoon));
    // The guide's four texts, each below the one before.
    ASSERT_EQ(info->m_UIGuide->m_listTextGuide.size(), 4u);
    EXPECT_GT(info->m_UIGuide->GetContentHeight(), 0);
    info->Close();
    l.Frames(30);

    // A season result of rank 2 with seven rewards: the silver colour, two lines of tiles.
    auto* complete = dynamic_cast<UIChallengeChampionLeagueComplete*>(l.popups->OpenPopup(kComplete));
    ASSERT_NE(complete, nullptr);
    GDRankChampionLeagueRewardInfo record;
    record.Decode(std::make_shared<Json>(Json{{"rank", 2}}));
    std::vector<ChangeItemInfo> items(7, ChangeItemInfo{0, 2, 10, {}, false});
    complete->SetInfo(record, items);
    EXPECT_EQ(complete->m_textRank->text(), "2");
    const eng::Color c = complete->m_gpRankColor[0]->color();
    EXPECT_NEAR(c.r * 255, 214, 0.5);
    EXPECT_NEAR(c.b * 255, 255, 0.5);
    ASSERT_EQ(complete->m_listUIRewardItemListItem.size(), 7u);
    EXPECT_EQ(eng::UIRect::Of(complete->m_listUIRewardItemListItem[6]->sceneObject())->anchoredPosition().y, -120);
}

TEST(LeagueWindow, AChallengeListEntryWaitsForItsSeasonThenOpensIt) {
    LeagueFixture l;
    // The window's icon fetches the challenge list.
    ASSERT_TRUE(l.Open());
    l.popups->AllCloseOpenPopup();
    l.Frames(30);
    GDChallengeInfo* c = l.Challenge();
    ASSERT_TRUE(c);
    eng::Engine& engine = l.f.t->engine();
    eng::SceneObject* o = engine.CreateObject("Entry", nullptr);
    auto* entry = o->AddComponent<UIChallengeListItemChampionLeague>();
    entry->m_objOff = engine.CreateObject("Off", o->transform());
    entry->m_textResetRemainTime = engine.CreateObject("Time", o->transform())->AddComponent<eng::TextLabel>();
    entry->m_textMyRank = engine.CreateObject("Rank", o->transform())->AddComponent<eng::TextLabel>();
    const GDChallengeInfo* opened = nullptr;
    entry->SetEvent([&](const GDChallengeInfo* challenge) { opened = challenge; });
    const eng::DateTime start = c->m_dateStart;
    // Before the start: the off look, the time to the start, and a tap only toasts the start time.
    c->m_dateStart = l.Now() + eng::TimeSpan::FromSeconds(7200);
    entry->SetInfo(c);
    EXPECT_TRUE(Shown(entry->m_objOff));
    EXPECT_EQ(entry->m_textResetRemainTime->text().rfind("Next league in", 0), 0u);
    EXPECT_EQ(entry->m_textMyRank->text(), "-");
    entry->OnClickEventOpen();
    l.Frames(3);
    EXPECT_TRUE(l.popups->IsOpenedPopup(kToast));
    EXPECT_EQ(opened, nullptr);
    l.popups->AllCloseOpenPopup();
    l.Frames(30);
    // Started: the time to the end, and a tap opens the challenge.
    c->m_dateStart = start;
    entry->SetInfo(c);
    EXPECT_FALSE(Shown(entry->m_objOff));
    EXPECT_EQ(entry->m_textResetRemainTime->text().rfind("Ends in", 0), 0u);
    entry->OnClickEventOpen();
    EXPECT_EQ(opened, c);
    entry->OnClickOpenInfo();
    l.Frames(3);
    ASSERT_TRUE(l.popups->IsOpenedPopup(kInfo));
    EXPECT_EQ(dynamic_cast<UIChallengeChampionLeagueInfo*>(l.popups->GetPopup(kInfo))->GetCurTab(),
              league::ChampionLeagueInfoTabType::CLITT_Reward);
}

}  // namespace
}  // namespace server_test
