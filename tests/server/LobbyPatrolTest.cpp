// Patrol (popups 140 and 141) and the stage prizes (149) in the real lobby
// against the local server: what the popups show at each patrol time, the
// rates, the list order, the quick patrol's buttons and payments, and the
// milestones around the current one.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Patrol/PatrolRules.h"
#include "Script/Lobby/Patrol/UIPatrolEarning.h"
#include "Script/Lobby/Patrol/UIPatrolEarningList.h"
#include "Script/Lobby/Patrol/UIPatrolEarningListItem.h"
#include "Script/Lobby/Patrol/UIPatrolQuickEarning.h"
#include "Script/Lobby/StagePrize/StagePrizeRules.h"
#include "Script/Lobby/StagePrize/UIStageList.h"
#include "Script/Lobby/StagePrize/UIStageListList.h"
#include "Script/Lobby/StagePrize/UIStageListListItem.h"
#include "Script/Lobby/StagePrize/UIStagePrize.h"
#include "Script/Lobby/StagePrize/UIStagePrizeBoxItem.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Network/WebNetworkGame.h"
#include "TitleTestSupport.h"
#include "framework/core/TimeManager.h"
#include "platform/UI.h"
#include "platform/UIRect.h"
#include "platform/testing/ScriptedAdMediation.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::ItemType;
constexpr int kPatrol = PopupId(GAME_UI_ID::UI_PATROL_EARNING);
constexpr int kQuick = PopupId(GAME_UI_ID::UI_PATROL_QUICK_EARNING);
constexpr int kReward = PopupId(GAME_UI_ID::UI_REWARD_ITEM);
constexpr int kNotEnoughEnergy = PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ENERGY);
constexpr int64_t kPatrolBits = (int64_t{1} << 8) | (int64_t{1} << 10);

void LongSessions(Json& config) { config["accessTokenSeconds"] = 365 * 86400; }

struct PatrolLobby {
    PatrolLobby() {
        eng::AdMediation::Install(ads);
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        Db().Query("UPDATE accounts SET unlock_contents = unlock_contents | ?1", {kPatrolBits});
        Merge({{"user", {{"unlockContents", kPatrolBits | 0x1FFE}, {"tutorial", 0x7E}}},
               {"userBM", {{"bmOpen", 12}, {"bmUse", 0}}}});
        EXPECT_TRUE(f.FinishArrival());
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
        popups->AllCloseOpenPopup();
        // The lobby's own patrol fetch answered: its reply would overwrite a patrol a test lays down.
        EXPECT_TRUE(f.RunUntil([&] { return Idle(); }, 600));
        ads->FinishInitialize();
    }
    bool Idle() { return f.t->engine().webBackend().ActiveCount() == 0; }
    server::ServerDatabase& Db() { return f.server->server().database(); }
    void Merge(const Json& data) { PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(data)); }
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }
    int64_t ServerNow() { return f.server->server().clock().Now(); }
    // A patrol started `ago` seconds before now on both clocks, with the quick counts given.
    // The client's clock is set to the server's whole second first, so both
    // count exactly `ago` seconds (a fraction of a second on the client's clock
    // would carry 599 s over 600 s).
    void StartPatrol(int64_t ago, int ads, int energy, Json list = Json::array({{{"idx", 4}, {"count", 100}}})) {
        EXPECT_TRUE(f.RunUntil([&] { return Idle(); }, 600));
        if (TimeManager* clock = TimeManager::Instance()) {
            const eng::DateTime utc = eng::DateTime::FromUnixSeconds(static_cast<double>(ServerNow()));
            clock->SetTime(clock->GetCurTime() + (utc - clock->GetCurUtcTime()), utc);
        }
        const Json record{{"startAt", ServerNow() - ago},
                          {"quickAds", ads},
                          {"quickEnergy", energy},
                          {"quickRefreshAt", ServerNow() + 86400}};
        Db().Query("UPDATE accounts SET state = json_set(state, '$.patrol', json(?1))", {record.dump()});
        const double start = ServerUtcNow().ToUnixSeconds() - static_cast<double>(ago);
        const std::string utc = server::ServerClock::Utc(static_cast<int64_t>(start));
        const std::string later = server::ServerClock::Utc(static_cast<int64_t>(start) + 86400 * 2);
        PlayerGameInfo::Instance()->UpdatePatrolNormalInfo(
            std::make_shared<Json>(Json{{"userPatrol",
                                         {{"normalStartAt", utc},
                                          {"normalBaseRewardStartAt", later},
                                          {"normalRandomRewardStartAt", utc},
                                          {"normalEndAt", later},
                                          {"quickEnergyCount", energy},
                                          {"quickAdsCount", ads},
                                          {"quickNextRefreshAt", later}}},
                                        {"arrRewardItem", std::move(list)}}));
    }
    UIPatrolEarning* OpenPatrol() {
        manager->m_UILobby->OnClickPatrol(false);
        f.RunUntil([&] { return Open(kPatrol); }, 600);
        return dynamic_cast<UIPatrolEarning*>(popups->GetPopup(kPatrol));
    }
    bool Open(int id) const { return popups->IsOpenedPopup(id); }
    // The reward popup closed (it may refuse while its tiles open).
    void CloseReward() {
        f.RunUntil(
            [&] {
                if (Open(kReward)) popups->GetPopup(kReward)->Close();
                return !Open(kReward);
            },
            600);
    }
    // The server's answer to the client's own claim (0 when paid).
    int ClientClaim() {
        auto code = std::make_shared<int>(-1);
        const bool sent = WebNetworkGame::Instance()->sendGetPatrolReward([code](const JsonPtr&) { *code = 0; },
                                                                          [code](int c, const JsonPtr&) { *code = c; });
        EXPECT_TRUE(sent);
        f.RunUntil([&] { return *code != -1; });
        return *code;
    }

    std::shared_ptr<eng::test::ScriptedAdMediation> ads = std::make_shared<eng::test::ScriptedAdMediation>();
    TitleFixture f{LongSessions};
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
};

TEST(LobbyPatrol, TheAccruedTimeAndTheClaimFollowThePatrolsStart) {
    PatrolLobby l;
    // The title's loading fetches no patrol record: the lobby asks for it once patrol is open.
    EXPECT_EQ(l.f.Count("patrol/get_normal_info"), 1);
    struct Case {
        const char* name;
        int64_t ago;
        const char* text;  // how the accrued label starts ("" for empty)
        bool claimOn;
        int serverCode;
    } cases[] = {
        {"9:59", 599, "Patrolling for", false, 2402},
        {"10:00", 600, "Patrolling for", true, 0},
        {"30 hours", 30 * 3600, "Maximum patrol time reached", true, 0},
        {"a start ahead of the clock", -120, "", false, 2402},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        l.StartPatrol(c.ago, 0, 0);
        UIPatrolEarning* popup = l.OpenPatrol();
        ASSERT_NE(popup, nullptr);
        popup->m_rectTranClameOn->SetActive(false);
        popup->m_rectTranClameOff->SetActive(false);
        popup->SetInfo();
        const std::string text = popup->m_textAccrueTime->text();
        EXPECT_EQ(text.substr(0, std::string(c.text).size()), c.text) << text;
        if (c.ago < 0) {
            // No time and no claim look is changed: the server's clock is behind.
            EXPECT_TRUE(text.empty());
            EXPECT_FALSE(popup->m_rectTranClameOn->activeSelf());
            EXPECT_FALSE(popup->m_rectTranClameOff->activeSelf());
        } else {
            EXPECT_EQ(popup->m_rectTranClameOn->activeSelf(), c.claimOn);
            EXPECT_EQ(popup->m_rectTranClameOff->activeSelf(), !c.claimOn);
            // The remaining label counts down the last second before ten minutes.
            EXPECT_EQ(popup->m_textRemaingNextEarningTime->text().empty(), c.ago >= 600);
        }
        EXPECT_EQ(l.ClientClaim(), c.serverCode);
        l.popups->AllCloseOpenPopup();
        l.Frames(3);
    }
}

// The tiles hang from the view's top; rows past what it shows make it scroll.
TEST(LobbyPatrol, TheRewardListScrollsOnceItsRowsOutgrowItsView) {
    PatrolLobby l;
    l.StartPatrol(3 * 3600, 0, 0);
    UIPatrolEarning* popup = l.OpenPatrol();
    ASSERT_NE(popup, nullptr);
    UIPatrolEarningList* list = popup->m_UIPatrolEarningList.Get();
    eng::ScrollView* scroll = list->m_scrollRect.Get();
    ASSERT_TRUE(scroll && scroll->content() && scroll->viewport());
    const float view = scroll->viewport()->size().y;
    for (const int entries : {4, 12}) {
        SCOPED_TRACE(entries);
        std::vector<GDPatrolRewardItemInfo> rewards(static_cast<size_t>(entries));
        for (auto& r : rewards) r.m_nIndex = 4, r.m_nCount = 10;
        list->SetInfo(&rewards);
        const int rows = (entries + list->m_nColumns - 1) / list->m_nColumns;
        const bool outgrows = static_cast<float>(rows) * list->m_fCellGap > view;
        EXPECT_EQ(list->m_bScroll, outgrows);
        EXPECT_EQ(scroll->vertical(), outgrows);
        EXPECT_GE(scroll->content()->size().y, static_cast<float>(rows) * list->m_fCellGap);
        // The first row sits whole inside the view.
        const eng::UIRect* first = eng::UIRect::Of(list->m_listCell[0]->sceneObject());
        EXPECT_LE(-first->anchoredPosition().y + list->m_fCellGap / 2, view);
        EXPECT_GE(-first->anchoredPosition().y - list->m_fCellGap / 2, 0.0f);
    }
}

TEST(LobbyPatrol, AClaimPaysTheServersListShowsItAndRefreshesTheLobby) {
    PatrolLobby l;
    l.StartPatrol(3 * 3600, 0, 0);
    UIPatrolEarning* popup = l.OpenPatrol();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_rectTranClameOn->activeSelf());
    // The accrued list is shown as tiles.
    UIPatrolEarningList* list = popup->m_UIPatrolEarningList.Get();
    ASSERT_EQ(list->GetDataCount(), 1);
    ASSERT_EQ(list->m_listCell.size(), 1u);
    EXPECT_TRUE(list->m_listCell[0]->sceneObject()->activeInHierarchy());
    const int64_t goldBefore = PlayerGameInfo::Instance()->GetItemCount(ItemType::IT_Currency, 4);
    popup->OnClickClaimOn();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.Open(kReward); }, 300));
    EXPECT_EQ(l.f.Count("patrol/reward_normal"), 1);
    // Stage 1, add 1, const 10: 180 minutes pay 3600 gold.
    EXPECT_EQ(PlayerGameInfo::Instance()->GetItemCount(ItemType::IT_Currency, 4), goldBefore + 3600);
    EXPECT_TRUE(PlayerGameInfo::Instance()->GetPatrolNormalRewardList()->empty());
    // A claim at once is refused by the server: the new patrol has not run ten minutes.
    EXPECT_EQ(l.ClientClaim(), 2402);
}

TEST(LobbyPatrol, RatesWithTheMembershipBonusAndTheListOrder) {
    // The rate table: stage 7, add 3, const 2 is 1200 an hour; a bonus of 20000 adds 240.
    qlData::rtDataPatrolSetting& setting = QLDataManager::m_PatrolSetting;
    const qlData::rtDataPatrolSetting saved = setting;
    setting.m_nRewardStageAddCount = 3;
    setting.m_nRewardItemConst_1 = 2;
    EXPECT_EQ(GlobalFunction::GetPatrolGoldCount(7, 60), 1200);
    EXPECT_EQ(patrol::RateText(1200, 20000), "1200+<color=#87e81c>240</color>");
    EXPECT_EQ(patrol::RateText(1200, 0), "1200");
    setting = saved;

    // The order: currency, experience, equipment (grade down, type up, index up), chips (type up), the rest.
    PatrolLobby l;
    std::vector<GDPatrolRewardItemInfo> list;
    for (int idx : {3001, 2002, 101001, 101, 2001, 101003, 4, 102001}) {
        GDPatrolRewardItemInfo e;
        e.m_nIndex = idx;
        e.m_nCount = 1;
        list.push_back(e);
    }
    patrol::SortRewards(list);
    std::vector<int> order;
    for (const auto& e : list) order.push_back(e.m_nIndex);
    EXPECT_EQ(order, (std::vector<int>{4, 101, 101003, 101001, 102001, 2001, 2002, 3001}));
    // A member's gold and experience tiles show the bonus; other items do not.
    GDPatrolRewardItemInfo gold = list[0], chip = list[5];
    gold.m_nCount = chip.m_nCount = 1200;
    EXPECT_EQ(UIPatrolEarningListItem::ShownCount(gold, 20000), 1440);
    EXPECT_EQ(UIPatrolEarningListItem::ShownCount(chip, 20000), 1200);
    // A claim of fewer than 10 still flies an icon.
    EXPECT_EQ(patrol::SplitSize(5), 1);
    EXPECT_EQ(patrol::SplitSize(3600), 360);
}

TEST(LobbyPatrol, QuickPatrolButtonsPaymentsAndTheHeldReply) {
    PatrolLobby l;
    // Locked quick patrol: neither quick look, the claim centred.
    l.Merge({{"user", {{"unlockContents", int64_t{1} << 8}}}});
    l.StartPatrol(3600, 2, 1);
    UIPatrolEarning* patrol = l.OpenPatrol();
    ASSERT_NE(patrol, nullptr);
    EXPECT_FALSE(patrol->m_objBtnQuickEarningOn->activeSelf());
    EXPECT_FALSE(patrol->m_objBtnQuickEarningOff->activeSelf());
    EXPECT_EQ(eng::UIRect::Of(patrol->m_rectTranClameOn.Get())->anchoredPosition().x, 0);
    l.Merge({{"user", {{"unlockContents", kPatrolBits}}}});
    patrol->SetInfo();
    EXPECT_TRUE(patrol->m_objBtnQuickEarningOn->activeSelf());
    EXPECT_EQ(eng::UIRect::Of(patrol->m_rectTranClameOn.Get())->anchoredPosition().x, 150);

    // The quick popup from the server's counts: both buttons at -150 and 150.
    patrol->OnClickPatrolQuickOn();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.Open(kQuick); }, 300));
    auto* quick = dynamic_cast<UIPatrolQuickEarning*>(l.popups->GetPopup(kQuick));
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetPatrolQuickAdsCount(), 2);
    EXPECT_EQ(eng::UIRect::Of(quick->m_rectTranAdButton.Get())->anchoredPosition().x, -150);
    EXPECT_EQ(eng::UIRect::Of(quick->m_rectTranEarningButton.Get())->anchoredPosition().x, 150);

    // An ad-free member is paid without an advert, counted as an advert patrol; the reply waits for the close.
    const int64_t now = l.ServerNow();
    const Json member = {{"idx", 2}, {"type", 2}, {"openAt", now}, {"endAt", now + 86400}, {"rewardNextAt", now}};
    l.Db().Query("UPDATE accounts SET state = json_set(state, '$.membership', json(?1))",
                 {Json::array({member}).dump()});
    PlayerGameInfo::Instance()->SetBMInfo(std::make_shared<Json>(Json{{"arrMembership",
                                                                       {{{"indexMembership", 2},
                                                                         {"membershipType", 2},
                                                                         {"openAt", "2020-01-01T00:00:00Z"},
                                                                         {"endAt", "2099-01-01T00:00:00Z"},
                                                                         {"rewardNextAt", "2099-01-01T00:00:00Z"}}}}}));
    ASSERT_TRUE(PlayerGameInfo::Instance()->IsMembershipAdFree());
    quick->SetInfo();
    const size_t shows = l.ads->shows.size();
    quick->OnClickPayAd();
    ASSERT_TRUE(l.f.RunUntil([&] { return !l.Open(kQuick); }, 300));
    EXPECT_EQ(l.ads->shows.size(), shows);
    EXPECT_EQ(l.f.Count("patrol/reward_quick"), 1);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetPatrolQuickAdsCount(), 1);
    ASSERT_TRUE(l.f.RunUntil([&] { return l.Open(kReward); }, 300));
    l.popups->AllCloseOpenPopup();
    l.Frames(30);

    // Energy short: popup 137 with the missing count, nothing sent.
    quick = dynamic_cast<UIPatrolQuickEarning*>(l.popups->OpenPopup(kQuick));
    ASSERT_NE(quick, nullptr);
    quick->SetInfo();
    const int64_t price = QLDataManager::m_PatrolSetting.m_nQuickPayItemCount_1;
    // The client's account is the later one (the fixture signed in a device of its own first).
    Json energy = Json::array();
    for (const auto& row : l.Db().Query("SELECT id FROM items WHERE idx = 5 ORDER BY id DESC"))
        energy.push_back({{"itemType", 3},
                          {"id", row.Int(0)},
                          {"idx", 5},
                          {"count", energy.empty() ? price - 4 : 0},
                          {"level", 0},
                          {"equiped", false}});
    l.Merge({{"items", energy}});
    ASSERT_EQ(PlayerGameInfo::Instance()->GetItemCount(ItemType::IT_Currency, 5), price - 4) << energy.dump();
    quick->OnClickPayEnergy();
    l.Frames(3);
    EXPECT_TRUE(l.Open(kNotEnoughEnergy));
    auto* prompt = dynamic_cast<UINotEnoughEnergy*>(l.popups->GetPopup(kNotEnoughEnergy));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetCount(), 4);
    EXPECT_EQ(l.f.Count("patrol/reward_quick"), 1);
}

TEST(LobbyStagePrize, MilestonesAroundTheCurrentOneAndTheirClaim) {
    PatrolLobby l;
    const auto rows = stageprize::PrizeRows();
    ASSERT_GE(rows.size(), 6u);
    // Shown: [previous], current, next, next but one.
    auto indexes = [](const std::vector<const qlData::rtDataStagePrize*>& shown) {
        std::vector<int> out;
        for (const auto* r : shown) out.push_back(r->Index);
        return out;
    };
    EXPECT_EQ(indexes(stageprize::ShownMilestones(rows, rows[0])), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(indexes(stageprize::ShownMilestones(rows, rows[2])), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(indexes(stageprize::ShownMilestones(rows, rows[5])), (std::vector<int>{5, 6}));
    // Zone 5 is stage 1's last: "Clear"; zone 3 reads its number.
    EXPECT_EQ(stageprize::ZoneLabel(*rows[1]), "Clear");
    EXPECT_EQ(stageprize::ZoneLabel(*rows[0]), "Zone 3");
    // Interstitials: none for the ad-free, the interstitial-free, or an empty placement.
    EXPECT_FALSE(stageprize::ShowsInterstitial("p", true, false));
    EXPECT_FALSE(stageprize::ShowsInterstitial("p", false, true));
    EXPECT_FALSE(stageprize::ShowsInterstitial("", false, false));
    EXPECT_TRUE(stageprize::ShowsInterstitial("p", false, false));

    auto progress = [&](int zoneCount, int claimed) {
        l.Db().Query(
            "UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', 1, '$.stage.zoneCount', ?1, "
            "'$.stage.rewardedStagePrizeIdx', ?2)",
            {int64_t{zoneCount}, int64_t{claimed}});
        l.Merge({{"userGameStage", {{"stageIdx", 1}, {"zoneCount", zoneCount}, {"rewardedStagePrizeIdx", claimed}}}});
    };
    struct Case {
        int zoneCount;
        bool claimable;
    } cases[] = {{2, false}, {3, true}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoneCount);
        progress(c.zoneCount, 0);
        l.manager->m_UILobby->OnClickStagePrize();
        l.Frames(3);
        auto* popup = dynamic_cast<UIStagePrize*>(l.popups->GetPopup(PopupId(GAME_UI_ID::UI_STAGE_PRIZE)));
        ASSERT_NE(popup, nullptr);
        // Nothing claimed yet: the left box hidden, the first milestone in the centre.
        EXPECT_FALSE(popup->m_arrUIStagePrizeBoxItem[0]->sceneObject()->activeSelf());
        EXPECT_EQ(popup->m_arrUIStagePrizeBoxItem[1]->m_textStageNum->text(), "Stage 1");
        EXPECT_EQ(popup->m_objClaim->activeSelf(), c.claimable);
        EXPECT_EQ(popup->m_textRewardCondition->text().empty(), c.claimable);
        EXPECT_EQ(PlayerGameInfo::Instance()->IsStagePrizeNoti(), c.claimable);
        l.popups->AllCloseOpenPopup();
        l.Frames(3);
    }

    // The claim: paid by the server, the boxes slide, and the previous box shows the claimed one.
    progress(5, 0);
    l.manager->m_UILobby->OnClickStagePrize();
    l.Frames(3);
    auto* popup = dynamic_cast<UIStagePrize*>(l.popups->GetPopup(PopupId(GAME_UI_ID::UI_STAGE_PRIZE)));
    ASSERT_NE(popup, nullptr);
    popup->OnClickReward();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.Open(kReward); }, 600));
    l.CloseReward();
    ASSERT_TRUE(l.f.RunUntil([&] { return popup->m_dataStagePrize && popup->m_dataStagePrize->Index == 2; }, 600))
        << (popup->m_dataStagePrize ? popup->m_dataStagePrize->Index : -1) << " open reward " << l.Open(kReward)
        << " claimed " << PlayerGameInfo::Instance()->GetUserGameStageInfo()->m_nRewardedStagePrizeIndex;
    EXPECT_TRUE(popup->m_bSlid);
    EXPECT_TRUE(popup->m_arrUIStagePrizeBoxItem[0]->sceneObject()->activeSelf());
    EXPECT_TRUE(popup->m_objClaim->activeSelf());
    // The second (stage 1's last) is the last one reached: after its claim nothing slides.
    popup->OnClickReward();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.Open(kReward); }, 600));
    l.CloseReward();
    l.Frames(120);
    EXPECT_EQ(l.f.Count("stage_prize/reward"), 2);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetUserGameStageInfo()->m_nRewardedStagePrizeIndex, 2);
    EXPECT_FALSE(popup->m_objClaim->activeSelf());
    // A prize claimed twice is refused by the server.
    auto code = std::make_shared<int>(-1);
    WebNetworkGame::Instance()->sendGameStagePrizeReward(
        2, [code](const JsonPtr&) { *code = 0; }, [code](int c, const JsonPtr&) { *code = c; });
    l.f.RunUntil([&] { return *code != -1; }, 300);
    EXPECT_EQ(*code, 2801);
}

TEST(LobbyStagePrize, TheStageListHandsTheChosenStageToTheHomeWindow) {
    PatrolLobby l;
    l.manager->m_UILobby->OnClickStage(nullptr);
    l.Frames(3);
    auto* list = dynamic_cast<UIStageList*>(l.popups->GetPopup(PopupId(GAME_UI_ID::UI_STAGE_LIST)));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(l.Open(PopupId(GAME_UI_ID::UI_STAGE_LIST)));
    ASSERT_FALSE(list->m_UIStageListList->m_listRow.empty());
    // Choosing the current stage still hands it on and closes the list.
    const qlData::rtDataStage* first = list->m_UIStageListList->m_listRow[0]->GetDataStage();
    list->OnSelectStage(first);
    l.Frames(30);
    EXPECT_FALSE(l.Open(PopupId(GAME_UI_ID::UI_STAGE_LIST)));
    EXPECT_EQ(PlayerGameInfo::Instance()->GetSelectedStageData(), first);
}

// The list scrolls in its view: the chosen stage's card is brought into
// sight, the first stage leaves the list at its start.
TEST(LobbyStagePrize, TheStageListShowsTheChosenStageInsideItsView) {
    PatrolLobby l;
    const auto stages = UIStageListList::GetStages();
    ASSERT_GE(stages.size(), 2u);
    for (const size_t chosen : {size_t{0}, stages.size() - 1}) {
        SCOPED_TRACE(chosen);
        PlayerGameInfo::Instance()->SetSelectedStageData(stages[chosen]);
        l.manager->m_UILobby->OnClickStage(nullptr);
        l.Frames(3);
        auto* list = dynamic_cast<UIStageList*>(l.popups->GetPopup(PopupId(GAME_UI_ID::UI_STAGE_LIST)));
        ASSERT_NE(list, nullptr);
        UIStageListList* cards = list->m_UIStageListList.Get();
        eng::ScrollView* scroll = cards->m_scrollRect.Get();
        ASSERT_TRUE(scroll && scroll->content() && scroll->viewport());
        const float offset = scroll->content()->anchoredPosition().y;
        const float view = scroll->viewport()->size().y;
        EXPECT_GE(scroll->content()->size().y, static_cast<float>(stages.size()) * UIStageListList::kRowHeight);
        // The chosen card's top and bottom, measured down from the view's top.
        const float top = UIStageListList::kRowHeight * static_cast<float>(chosen) - offset;
        EXPECT_GE(top, 0.0f);
        EXPECT_LE(top + UIStageListList::kRowHeight, view);
        if (chosen == 0) EXPECT_EQ(offset, 0.0f);
        list->Close();
        l.Frames(30);
    }
}

}  // namespace
}  // namespace server_test
