// The missions popup in the real lobby against the local server, as a player
// meets it: a tab's claim takes every complete mission with one request and
// plays on every claimed row, the points fly to the tab's bar and the tab's
// dot follows what is left to claim; a chest claim pays its gold through the
// top bar; the reset refresh that meets a dead server ends with one error and
// no loading popup, and tries again after its wait.

#include <gtest/gtest.h>

#include <algorithm>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Info/GDMissionInfo.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/LobbyIcons.h"
#include "Script/Lobby/Mission/UIMission.h"
#include "Script/Lobby/Mission/UISevenDayChallenge.h"
#include "Script/Lobby/Mission/UISevenDayChallengeAccruPointInfo.h"
#include "Script/Lobby/Mission/UISevenDayChallengePointRewardItem.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "TitleTestSupport.h"
#include "platform/UI.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::MissionType;

constexpr int64_t kAllUnlocked = 32766;
// Sample weekly missions: three league entries (30 points) and a thousand kills (30 points).
constexpr int kWeeklyLeague = 701, kWeeklyKill = 702;
// The challenge's first day: the login (100 gold) and three level-ups (the
// starter pack's first item), 10 points each.
constexpr int kSevenLogin = 901, kSevenLevelUp = 902;
// The first stage-clear achievement (20 rubies) and the next of its group.
constexpr int kClearStage1 = 801, kClearStage2 = 802;

struct MissionLobby {
    // `complete` lists missions the server holds as complete with their counts.
    explicit MissionLobby(const std::vector<std::pair<int, int64_t>>& complete = {}) {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        EnterLobby();
        auto& db = f.server->server().database();
        const std::string login = f.identity->m_userId;
        db.Query("UPDATE accounts SET unlock_contents = ?1 WHERE login_id = ?2", {kAllUnlocked, login});
        for (const auto& [idx, count] : complete)
            db.Query("UPDATE accounts SET state = json_set(state, ?1, json(?2)) WHERE login_id = ?3",
                     {"$.mission.missions.\"" + std::to_string(idx) + "\"", Json{{"count", count}, {"state", 1}}.dump(),
                      login});
        // The second start-up logs in with the state as set here.
        EnterLobby();
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
    }

    void EnterLobby() {
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        EXPECT_TRUE(f.FinishArrival());
        popups = GamePopupManager::Instance();
        popups->AllCloseOpenPopup();
        f.t->Step(30);
    }
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }

    template <class P>
    P* Open(LobbyIconType icon, GAME_UI_ID popup) {
        UILobby* home = manager ? manager->m_UILobby.Get() : nullptr;
        if (!home) return nullptr;
        home->OnClickLobbyIcon(icon);
        f.t->Step(30);  // past the open clip
        const int id = PopupId(popup);
        return popups->IsOpenedPopup(id) ? dynamic_cast<P*>(popups->GetPopup(id)) : nullptr;
    }
    UIMission* Open() { return Open<UIMission>(LobbyIconType::LIT_Mission, GAME_UI_ID::UI_MISSION); }
    bool IsOpen(GAME_UI_ID id) const { return popups->IsOpenedPopup(PopupId(id)); }
    UIMissionTap* Tab(UIMission& popup, MissionType type) {
        for (auto& tap : popup.m_arrUIMissionTap)
            if (tap && tap->m_eMissionType == type) return tap.Get();
        return nullptr;
    }
    static std::vector<UIMissionListItem*> Shown(UIMissionList& list) {
        std::vector<UIMissionListItem*> rows;
        for (auto& ref : list.m_arrRow)
            if (ref && ref->sceneObject()->activeInHierarchy()) rows.push_back(ref.Get());
        return rows;
    }
    static bool Active(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
    int Errors() const {
        int n = 0;
        for (const std::string& e : f.boxes->events)
            if (e.rfind("network error", 0) == 0) ++n;
        return n;
    }

    TitleFixture f;
    GamePopupManager* popups = nullptr;
    UILobbyManager* manager = nullptr;
};

TEST(LobbyMissions, AWeeklyClaimTakesBothMissionsAndItsPointsFlyToTheBar) {
    MissionLobby l({{kWeeklyLeague, 3}, {kWeeklyKill, 1000}});
    UIMission* popup = l.Open();
    ASSERT_TRUE(popup);
    UIMissionTap* weekly = l.Tab(*popup, MissionType::MT_Weekly);
    ASSERT_TRUE(weekly);
    EXPECT_TRUE(MissionLobby::Active(weekly->m_imgNoti.Get()));
    weekly->OnClick();
    l.Frames(2);
    UIMissionWeeklyList* list = popup->m_UIMissionWeeklyList.Get();
    UIMissionAccruPointInfo* bar = list->m_UIMissionAccruPointInfo.Get();
    const std::vector<UIMissionListItem*> rows = MissionLobby::Shown(*list);
    ASSERT_EQ(rows.size(), 4u);
    // The two complete missions first, each with its claim button.
    EXPECT_EQ(rows[0]->m_MissionInfo->GetIndex(), kWeeklyLeague);
    EXPECT_EQ(rows[1]->m_MissionInfo->GetIndex(), kWeeklyKill);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(MissionLobby::Active(rows[static_cast<size_t>(i)]->m_objClaim.Get()));
    EXPECT_EQ(bar->GetCount(), 0);

    rows[0]->OnClickClaim();
    // Both claimed rows play at once, and the points fly to the weekly bar.
    ASSERT_TRUE(l.f.RunUntil([&] { return rows[0]->IsPlayingAni(); }, 600));
    EXPECT_TRUE(rows[1]->IsPlayingAni());
    EXPECT_FALSE(rows[2]->IsPlayingAni());
    UIGetItemManager* layer = UIGetItemManager::Instance();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->GetFlyingItems().size(), 14u);  // seven icons a mission
    bool medal = false;
    ASSERT_TRUE(l.f.RunUntil(
        [&] {
            medal = medal || bar->m_aniPoint->isPlaying();
            return !layer->IsShowGetItems() && !l.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM));
        },
        900));
    l.Frames(30);
    EXPECT_TRUE(medal);
    EXPECT_EQ(l.f.Count("mission/reward/point"), 1);
    EXPECT_EQ(bar->GetCount(), 60);
    EXPECT_EQ(bar->m_textPoint->text(), "60");
    // The claimed missions moved to the end with their check marks; the first
    // chest (50 points) is now what the dot counts.
    const std::vector<UIMissionListItem*> after = MissionLobby::Shown(*list);
    ASSERT_EQ(after.size(), 4u);
    for (size_t i = 0; i < after.size(); ++i) {
        const bool claimed = i >= 2;
        EXPECT_EQ(
            after[i]->m_MissionInfo->GetIndex() == kWeeklyLeague || after[i]->m_MissionInfo->GetIndex() == kWeeklyKill,
            claimed);
        EXPECT_EQ(MissionLobby::Active(after[i]->m_objCheck.Get()), claimed);
        EXPECT_FALSE(MissionLobby::Active(after[i]->m_objClaim.Get()));
    }
    UIMissionPointRewardItem* chest = bar->m_listUIMissionPointRewardItem.front().Get();
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->m_bReward);
    EXPECT_TRUE(MissionLobby::Active(weekly->m_imgNoti.Get()));

    // The chest pays its gold through the reward popup and the top bar.
    auto gold = [] {
        return PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, 4);
    };
    const int64_t before = gold();
    chest->OnClick();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM)); }, 600));
    l.Frames(30);
    l.popups->GetPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM))->Close();
    ASSERT_TRUE(l.f.RunUntil([&] { return layer->IsShowGetItems(); }, 300));
    ASSERT_TRUE(l.f.RunUntil([&] { return !layer->IsShowGetItems(); }, 900));
    l.Frames(30);
    EXPECT_EQ(gold(), before + 2000);
    EXPECT_TRUE(chest->m_bRewarded);
    EXPECT_FALSE(MissionLobby::Active(weekly->m_imgNoti.Get()));
}

TEST(LobbyMissions, AnAchievementClaimFliesItsRubiesAndShowsTheGroupsNextMission) {
    MissionLobby l({{kClearStage1, 1}});
    UIMission* popup = l.Open();
    ASSERT_TRUE(popup);
    l.Tab(*popup, MissionType::MT_Achievement)->OnClick();
    l.Frames(2);
    UIMissionList* list = popup->m_UIMissionAchievementList.Get();
    UIMissionListItem* first = MissionLobby::Shown(*list).front();
    ASSERT_EQ(first->m_MissionInfo->GetIndex(), kClearStage1);
    // Both ruby kinds count as one balance.
    auto rubies = [] {
        return PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, 2);
    };
    const int64_t before = rubies();
    first->OnClickClaim();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.IsOpen(GAME_UI_ID::UI_REWARD_ITEM); }, 600));
    l.Frames(30);
    l.popups->GetPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM))->Close();
    UIGetItemManager* layer = UIGetItemManager::Instance();
    ASSERT_TRUE(l.f.RunUntil([&] { return layer->IsShowGetItems(); }, 300));
    ASSERT_TRUE(l.f.RunUntil([&] { return !layer->IsShowGetItems(); }, 900));
    l.Frames(10);
    EXPECT_EQ(rubies(), before + 20);
    EXPECT_EQ(l.f.Count("mission/reward/achievement"), 1);
    std::vector<int> shown;
    for (UIMissionListItem* row : MissionLobby::Shown(*list)) shown.push_back(row->m_MissionInfo->GetIndex());
    EXPECT_NE(std::find(shown.begin(), shown.end(), kClearStage2), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), kClearStage1), shown.end());
    EXPECT_FALSE(MissionLobby::Active(l.Tab(*popup, MissionType::MT_Achievement)->m_imgNoti.Get()));
}

TEST(LobbyMissions, ADragReachesTheMissionsBelowTheViewAndStopsAtTheEnd) {
    MissionLobby l;
    UIMission* popup = l.Open();
    ASSERT_TRUE(popup);
    UIMissionDailyList* daily = popup->m_UIMissionDailyList.Get();
    const size_t count = daily->m_listMissionInfo.size();
    ASSERT_GT(count, MissionLobby::Shown(*daily).size());  // more missions than the view holds
    auto shownIndexes = [&] {
        std::vector<int> indexes;
        for (UIMissionListItem* row : MissionLobby::Shown(*daily)) indexes.push_back(row->m_MissionInfo->GetIndex());
        return indexes;
    };
    const std::vector<int> top = shownIndexes();
    // A long drag up: the content stops with the last mission at the view's bottom.
    daily->m_ScrollRect->Scroll({0, 5000});
    l.Frames(2);
    const std::vector<int> end = shownIndexes();
    ASSERT_EQ(end.size(), top.size());
    EXPECT_EQ(end.back(), daily->m_listMissionInfo.back()->GetIndex());
    EXPECT_NE(end.front(), top.front());
    EXPECT_FLOAT_EQ(daily->m_Rect->anchoredPosition().y, daily->m_fRowHeight * static_cast<float>(count - top.size()));
    // Half a row back: the row cut by the view's edge is not shown.
    daily->m_ScrollRect->Scroll({0, -daily->m_fRowHeight / 2});
    l.Frames(2);
    EXPECT_EQ(shownIndexes().size(), top.size() - 1);
    daily->m_ScrollRect->Scroll({0, -5000});
    l.Frames(2);
    EXPECT_EQ(shownIndexes(), top);
}

TEST(LobbyMissions, AFailedResetRefreshEndsOnceAndItsRetrySucceeds) {
    MissionLobby l;
    UIMission* popup = l.Open();
    ASSERT_TRUE(popup);
    UIMissionDailyList* daily = popup->m_UIMissionDailyList.Get();
    // The daily reset time has come on the client's clock, and the server is gone.
    auto* record = const_cast<UserDailyMissionInfo*>(PlayerGameInfo::Instance()->GetUserDailyMissionInfo());
    const eng::DateTime next = record->m_dateRefreshAt;
    record->m_dateRefreshAt = ServerUtcNow().Add(eng::TimeSpan(0, 0, -1));
    l.f.server->Stop();
    const int errors = l.Errors();
    ASSERT_TRUE(l.f.RunUntil([&] { return daily->m_nRefreshFailures == 1; }, 3000));
    l.f.server->Start(true);
    EXPECT_FALSE(daily->m_bRefresh);
    EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
    EXPECT_EQ(l.Errors(), errors + 1);
    const int inits = l.f.Count("mission/init");
    EXPECT_EQ(l.f.Count("mission/login"), 0);
    l.Frames(240);  // four seconds of the five: nothing is sent again
    EXPECT_EQ(l.f.Count("mission/init"), inits);
    EXPECT_EQ(l.Errors(), errors + 1);
    // The retry runs the whole chain and takes the server's next reset time.
    const int fetches = l.f.Count("mission/get_info");
    ASSERT_TRUE(l.f.RunUntil([&] { return l.f.Count("mission/get_info") > fetches && !daily->m_bRefresh; }, 900));
    l.Frames(10);
    EXPECT_GT(l.f.Count("mission/init"), inits);
    EXPECT_EQ(l.f.Count("mission/login"), 1);
    EXPECT_EQ(daily->m_nRefreshFailures, 0);
    EXPECT_EQ(record->m_dateRefreshAt, next);
    EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
    EXPECT_EQ(l.Errors(), errors + 1);
}

TEST(LobbyMissions, ASevenDayClaimCountsItsPointsUpAndTheStarterPacksItemOpensThePack) {
    MissionLobby l({{kSevenLogin, 1}, {kSevenLevelUp, 3}});
    // The pack has not been offered yet.
    PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(Json{{"userBM", {{"bmOpen", 0}, {"bmUse", 0}}}}));
    auto* popup = l.Open<UISevenDayChallenge>(LobbyIconType::LIT_SevenDayChallenge, GAME_UI_ID::UI_SEVEN_DAY_CHALLENGE);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_nSelectedDay, 1);
    UISevenDayChallengeList* list = popup->m_UISevenDayChallengeList.Get();
    UISevenDayChallengeAccruPointInfo* bar = list->m_UISevenDayChallengeAccruPointInfo.Get();
    const std::vector<UIMissionListItem*> rows = MissionLobby::Shown(*list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(bar->GetCount(), 0);
    // Boxes alternate by point number (0, 1, 2: low, high, low); the fixed last chest, drawn last, holds its box at 0.
    const auto& chests = bar->m_listUIMissionPointRewardItem;
    ASSERT_EQ(chests.size(), 4u);
    const float heights[] = {-50, 65, -50, 0};
    for (size_t i = 0; i < chests.size(); ++i)
        EXPECT_FLOAT_EQ(chests[i]->m_rectTranReward->transform()->localPosition().y, heights[i]) << i;
    EXPECT_EQ(chests.back().Get(), bar->m_UISevenChallengeLastReward.Get());
    EXPECT_EQ(chests.back()->transform()->parent()->children().back(), chests.back()->transform());
    // The 100-point chest holds one equipment item alone: its tile, and the equipment popup as its preview.
    auto* equip = dynamic_cast<UISevenDayChallengePointRewardItem*>(bar->m_listUIMissionPointRewardItem[2].Get());
    ASSERT_TRUE(equip && equip->m_bEquipReward);
    EXPECT_TRUE(MissionLobby::Active(equip->m_UIEquipReward->sceneObject()));
    EXPECT_FALSE(MissionLobby::Active(equip->m_objBoxReward.Get()));
    equip->OnClick();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.IsOpen(GAME_UI_ID::UI_SHOP_EVENT_EQUIP_ITEM_INFO); }, 120));
    l.Frames(30);
    auto* info =
        dynamic_cast<UIShopEventEquipItemInfo*>(l.popups->GetPopup(PopupId(GAME_UI_ID::UI_SHOP_EVENT_EQUIP_ITEM_INFO)));
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->m_textTitle->text().empty());  // it shows the chest's item
    info->Close();
    l.Frames(30);

    rows[1]->OnClickClaim();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.IsOpen(GAME_UI_ID::UI_REWARD_ITEM); }, 600));
    EXPECT_TRUE(rows[0]->IsPlayingAni() || MissionLobby::Active(rows[0]->m_objCheck.Get()));
    EXPECT_EQ(bar->GetCount(), 0);  // the count waits for the reward popup
    l.Frames(30);
    l.popups->GetPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM))->Close();
    // The bar counts up to the day's 20 points, then the starter pack opens.
    ASSERT_TRUE(l.f.RunUntil([&] { return bar->IsDoingGaugeEffect(); }, 300));
    bool between = false;
    ASSERT_TRUE(l.f.RunUntil(
        [&] {
            between = between || (bar->GetCount() > 0 && bar->GetCount() < 20);
            return !bar->IsDoingGaugeEffect();
        },
        300));
    EXPECT_TRUE(between);
    l.Frames(2);
    EXPECT_EQ(bar->m_textPoint->text(), "20");
    ASSERT_TRUE(l.f.RunUntil([&] { return l.IsOpen(GAME_UI_ID::UI_STARTER_PACK); }, 900));
    EXPECT_EQ(l.f.Count("mission/reward/point"), 1);
    for (UIMissionListItem* row : MissionLobby::Shown(*list)) EXPECT_TRUE(MissionLobby::Active(row->m_objCheck.Get()));
}

}  // namespace
}  // namespace server_test
