// The welcome bonus, daily bonus and membership popups in the real lobby
// against the local server, as a player meets them: opened from their icons,
// drawn above the lobby with legible texts inside the screen, claims sent only
// when the server's state allows them, and the popups closing when nothing
// is left to claim or their time has run out.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/GDBMInfo.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Bonus/UIDailyBonus.h"
#include "Script/Lobby/Bonus/UIMembership.h"
#include "Script/Lobby/Bonus/UIMembershipItem.h"
#include "Script/Lobby/Bonus/UIWelcomeBonus.h"
#include "Script/Lobby/LobbyIcons.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "TitleTestSupport.h"
#include "framework/core/SerializerJson.h"
#include "platform/DateTimeText.h"
#include "platform/DrawList.h"
#include "platform/UI.h"
#include "platform/WidgetList.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

// Every content unlocked, so each icon shows.
constexpr int64_t kAllUnlocked = 32766;
// The server's items table and the client's GetItemCount are both addressed with this index, so a
// balance set in the database can be read back from the player's info.
constexpr int kRubyIdx = 2;

// Brings one client account into the lobby with a chosen server state. Setting up takes two
// start-ups: the edits need the account's rows, which the first one makes, and the client must log
// in again to receive them. The two pointers are not owned here and are valid only after the
// constructor has run.
struct BonusLobby {
    // `state` edits the account's stored state (JSON paths and values) before the client logs in.
    explicit BonusLobby(const std::vector<std::pair<std::string, Json>>& state = {}, int64_t rubies = 0) {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        // A first start-up makes the client's account; the second logs in again with it as set here.
        EnterLobby();
        auto& db = f.server->server().database();
        // The edits are keyed on the client's own login id, which Stored() uses as well, so both
        // address the same account.
        const std::string login = f.identity->m_userId;
        db.Query("UPDATE accounts SET unlock_contents = ?1 WHERE login_id = ?2", {kAllUnlocked, login});
        // json(?2) makes SQLite store the value as JSON; without it an object would be saved as
        // quoted text. json_set replaces the whole value at the path, so a test that passes
        // "$.daily" must give each field it relies on.
        for (const auto& [path, value] : state)
            db.Query("UPDATE accounts SET state = json_set(state, ?1, json(?2)) WHERE login_id = ?3",
                     {path, value.dump(), login});
        // This runs for the default of 0 too, so a test that names no rubies starts with none,
        // whatever the new account was given. An UPDATE adds no row: an account without a ruby row
        // would stay without one.
        db.Query(
            "UPDATE items SET count = ?1 WHERE idx = ?2 AND account_id = "
            "(SELECT id FROM accounts WHERE login_id = ?3)",
            {rubies, int64_t{kRubyIdx}, login});
        EnterLobby();
        // Looked up after the second start-up, since a manager found in the first lobby would
        // belong to the scene that was left.
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
    }

    // Starts the client and returns once the lobby is idle: scene reached, arrival sequence
    // finished, leftover popups closed and 30 frames given to them to go. Otherwise an arrival
    // popup could lie over the one a test opens. A time-out is recorded as a failure but does not
    // stop the set-up.
    void EnterLobby() {
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        EXPECT_TRUE(f.FinishArrival());
        popups = GamePopupManager::Instance();
        popups->AllCloseOpenPopup();
        f.t->Step(30);
    }

    // Opens a popup through the icon's click handler, as a tap would. The result is null when the
    // lobby is not there, the popup did not open or it is of another type than P, so callers
    // assert it before use.
    template <class P>
    P* OpenFromIcon(LobbyIconType icon, GAME_UI_ID id) {
        UILobby* home = manager ? manager->m_UILobby.Get() : nullptr;
        if (!home) return nullptr;
        home->OnClickLobbyIcon(icon);
        f.t->Step(30);  // past the open clip
        return popups->IsOpenedPopup(PopupId(id)) ? dynamic_cast<P*>(popups->GetPopup(PopupId(id))) : nullptr;
    }
    bool IsOpen(GAME_UI_ID id) const { return popups->IsOpenedPopup(PopupId(id)); }
    // Waits for the reward popup of a claim and closes it once its tiles have
    // all appeared (it refuses to close before: more tiles take longer).
    bool CloseRewardPopup() {
        if (!f.RunUntil([&] { return IsOpen(GAME_UI_ID::UI_REWARD_ITEM); }, 600)) return false;
        const bool closed = f.RunUntil(
            [&] {
                // Close() is called again on each check because a refused call has no lasting
                // effect; the wait ends when the popup is really gone.
                if (UIPopup* reward = popups->GetPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM))) reward->Close();
                return !IsOpen(GAME_UI_ID::UI_REWARD_ITEM);
            },
            600);
        // The popup underneath gets these frames to refresh or close itself after the claim, which
        // callers check right afterwards.
        f.t->Step(30);
        return closed;
    }

    // What a player sees of the popup: painted above everything else, every
    // label inside the 450 x 800 window, at least 14 pixels tall, no text key.
    void ExpectSeen(UIPopup* popup) {
        // A failed ASSERT leaves only this function; the calling test goes on, so it must assert
        // the pointer itself before using it.
        ASSERT_TRUE(popup);
        eng::Engine& e = f.t->engine();
        // The list is in paint order: a later item covers an earlier one. The checks below rest on
        // that.
        const std::vector<eng::DrawItem> items = eng::BuildDrawList(e);
        auto under = [&](const eng::DrawItem& item) {
            return item.object && item.object->transform()->IsChildOf(popup->transform());
        };
        // items.size() stands for "not found", which the ASSERT after the loop catches. The loop
        // stops at the popup's first painted item.
        size_t first = items.size();
        for (size_t i = 0; i < items.size() && first == items.size(); ++i)
            if (under(items[i])) first = i;
        ASSERT_LT(first, items.size());
        EXPECT_GT(first, 0u) << "nothing of the lobby under the popup";
        // Converts font sizes from the display's own units to output pixels. With an output 800
        // high and a screen height of 1600 the scale is 0.5, so a font of 30 counts as 15 and
        // passes, while 26 counts as 13 and fails.
        const float scale =
            static_cast<float>(e.display().OutputHeight()) / static_cast<float>(e.display().screenHeight);
        int texts = 0;
        for (size_t i = first; i < items.size(); ++i) {
            const eng::DrawItem& item = items[i];
            const std::string path = eng::ObjectPath(item.object);
            // From the popup's first item on, everything painted must belong to it. Toasts are the
            // one exception, as they may lie above a popup.
            EXPECT_TRUE(under(item) || path.find("Toast") != std::string::npos) << "painted over the popup: " << path;
            // A toast's own text is skipped here as well, so it neither counts as a label nor has
            // to meet the size rule.
            if (item.kind != eng::DrawItem::Kind::Text || item.text.empty() || !under(item)) continue;
            ++texts;
            SCOPED_TRACE(path + " \"" + std::string(item.text) + "\"");
            EXPECT_EQ(item.text.find("$strKey"), std::string_view::npos);
            EXPECT_GE(item.fontPixels * scale, 14.0f);
            // The corners are compared in screen units, not output pixels, so no scale is applied;
            // half a unit is allowed for rounding.
            for (const eng::Vector2& c : item.corners) {
                EXPECT_GE(c.x, -0.5f);
                EXPECT_GE(c.y, -0.5f);
                EXPECT_LE(c.x, static_cast<float>(e.display().screenWidth) + 0.5f);
                EXPECT_LE(c.y, static_cast<float>(e.display().screenHeight) + 0.5f);
            }
        }
        // Without a minimum, a popup that painted no labels would pass the checks in the loop.
        EXPECT_GT(texts, 4);
    }

    // Reads one value from the account's state in the server's database, so a test can tell what
    // was saved from what the client merely shows. A missing account or path gives a null Json.
    Json Stored(const std::string& path) {
        auto rows = f.server->server().database().Query(
            "SELECT json_extract(state, ?1) FROM accounts WHERE login_id = ?2", {path, f.identity->m_userId});
        if (rows.empty() || rows[0].values.empty() || rows[0].IsNull(0)) return nullptr;
        const auto& v = rows[0].values[0];
        // SQLite's json_extract returns JSON booleans as the integers 1 and 0, which is why a flag
        // written as true is later compared with 0.
        if (const auto* n = std::get_if<int64_t>(&v)) return *n;
        // Objects and arrays come back as JSON text and are parsed here. A plain string comes back
        // without quotes, so it would usually fail to parse and give a discarded value instead of
        // throwing.
        if (const auto* s = std::get_if<std::string>(&v)) return Json::parse(*s, nullptr, false);
        return nullptr;
    }

    TitleFixture f;
    GamePopupManager* popups = nullptr;
    UILobbyManager* manager = nullptr;
};

// Used as the next reward time, so that the day does not turn while a test runs. The value is
// above the 32-bit signed limit of 2,147,483,647, hence the int64_t.
int64_t FarFuture() { return 4'000'000'000; }

TEST(LobbyBonus, ClaimingOneOfTwoOpenDailyRewardsKeepsThePopupAndTheLastClosesIt) {
    // Day 7 of the track and 7 accumulated days: the day reward and the first chest are both open.
    BonusLobby lobby(
        {{"$.daily",
          Json{{"day", 7}, {"accum", 7}, {"dayReward", true}, {"accumReward", true}, {"nextAt", FarFuture()}}}});
    auto* popup = lobby.OpenFromIcon<UIDailyBonus>(LobbyIconType::LIT_DailyBonus, GAME_UI_ID::UI_DAILY_BONUS);
    ASSERT_TRUE(popup);
    lobby.ExpectSeen(popup);
    UIDailyBonusDay* days = popup->m_UIDailyBonusDay.Get();
    ASSERT_TRUE(days && days->m_arrUIDailyBonusDayItem.size() == 7);
    // The tiles are indexed from 0, so day 7 is at 6 and day 6 at 5.
    UIDailyBonusDayItem* today = days->m_arrUIDailyBonusDayItem[6].Get();
    UIDailyBonusDayItem* before = days->m_arrUIDailyBonusDayItem[5].Get();
    EXPECT_TRUE(today->m_bTodayReward && !today->m_bRewarded);
    // The stored state holds a day number and flags but no list of claimed days, so day 6 counts
    // as rewarded simply because it lies before day 7.
    EXPECT_TRUE(before->m_bBeforeReward && before->m_bRewarded);
    // Only a future day's tiles answer with a tooltip; none is future on the last day.
    EXPECT_FALSE(today->m_arrUIDailyBonusDayRewardItem[0]->m_btnItemDescription->interactable());

    // A past day only plays its sound: nothing is sent.
    const int sent = lobby.f.Count("daily_bonus/earn_normal");
    before->OnClickDailyBonusDayReward();
    lobby.f.t->Step(10);
    // The handler is called directly, past any button state, so it must itself refuse to send for
    // a past day.
    EXPECT_EQ(lobby.f.Count("daily_bonus/earn_normal"), sent);

    // The day reward goes first and the chest second: the popup has to survive the first claim,
    // and only the second leaves nothing to wait for.
    today->OnClickDailyBonusDayReward();
    ASSERT_TRUE(lobby.CloseRewardPopup());
    EXPECT_TRUE(lobby.IsOpen(GAME_UI_ID::UI_DAILY_BONUS)) << "the chest still waits";
    EXPECT_EQ(lobby.Stored("$.daily.dayReward"), 0);
    EXPECT_TRUE(today->m_bRewarded);

    UIDailyBonusAccum* accum = popup->m_UIDailyBonusAccum.Get();
    ASSERT_EQ(accum->m_listDataDailyBonus.size(), 1u);  // (0, 10] holds the day-7 chest
    // 7 accumulated days in a range that ends at 10 fill 7 / 10 = 0.7 of the gauge.
    EXPECT_NEAR(accum->m_imgGauge->fillAmount(), 0.7f, 1e-5f);
    accum->m_arrUIDailyBonusAccumItem[0]->OnClickDailyBonusAccumReward();
    ASSERT_TRUE(lobby.CloseRewardPopup());
    EXPECT_FALSE(lobby.IsOpen(GAME_UI_ID::UI_DAILY_BONUS)) << "nothing waits any more";
    EXPECT_EQ(lobby.Stored("$.daily.accumReward"), 0);
}

TEST(LobbyBonus, TheDailyPopupClosesWhenTheNextDayBegins) {
    BonusLobby lobby;
    auto* popup = lobby.OpenFromIcon<UIDailyBonus>(LobbyIconType::LIT_DailyBonus, GAME_UI_ID::UI_DAILY_BONUS);
    ASSERT_TRUE(popup);
    // Only the client's copy changes: both rewards are taken and the next reward time is long
    // past. The popup has to notice this by itself within the following frames, as nothing is
    // tapped.
    PlayerGameInfo::Instance()->UpdateGameInfo(SerializerJson::ParseJson(
        R"({"userDailyBonus":{"dailyBonusDayCount":1,"dailyBonusAccumCount":1,"boolDayReward":false,)"
        R"("boolAccumReward":false,"rewardNextAt":"2000-01-01T00:00:00Z"}})"));
    lobby.f.t->Step(30);
    EXPECT_FALSE(lobby.IsOpen(GAME_UI_ID::UI_DAILY_BONUS));
}

TEST(LobbyBonus, AWelcomeDayIsClaimedOnceAndTheNextCountsDown) {
    BonusLobby lobby;
    auto* popup = lobby.OpenFromIcon<UIWelcomeBonus>(LobbyIconType::LIT_WelcomBonus, GAME_UI_ID::UI_WELCOME_BONUS);
    ASSERT_TRUE(popup);
    lobby.ExpectSeen(popup);
    UIWelcomeBonusList* list = popup->m_UIWelcomeBonusList.Get();
    ASSERT_EQ(list->GetDataCount(), 7);
    // Finds a row by its reward day instead of its position, so the test does not depend on how
    // the list arranges its items. Items without data are passed over, and a day that has no item
    // gives null.
    auto row = [&](int day) -> UIWelcomeBonusListItem* {
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (auto* r = dynamic_cast<UIWelcomeBonusListItem*>(list->GetItem(i));
                r && r->m_data && r->m_data->m_nRewardDay == day)
                return r;
        return nullptr;
    };
    UIWelcomeBonusListItem* first = row(1);
    UIWelcomeBonusListItem* second = row(2);
    UIWelcomeBonusListItem* third = row(3);
    ASSERT_TRUE(first && second && third);
    // A new account shows three kinds of row at once: day 1 can be claimed, day 2 counts down and
    // day 3 is locked.
    EXPECT_TRUE(first->m_objClaim->activeSelf());
    EXPECT_TRUE(second->m_textUnlockTime->sceneObject()->activeSelf());
    EXPECT_NE(second->m_textUnlockTime->text().find("Opens in"), std::string::npos);
    EXPECT_TRUE(third->m_objLocked->activeSelf());
    // A row that only links two items shows two tiles.
    EXPECT_TRUE(second->m_arrUIWelcomeBonusItem[1]->sceneObject()->activeSelf());
    EXPECT_FALSE(second->m_arrUIWelcomeBonusItem[2]->sceneObject()->activeSelf());

    // A reached day that is not claimable sends nothing, and neither does a locked one.
    second->OnClickClaim();
    third->OnClickClaim();
    lobby.f.t->Step(10);
    EXPECT_EQ(lobby.f.Count("welcome_bonus/reward"), 0);

    first->OnClickClaim();
    ASSERT_TRUE(lobby.CloseRewardPopup());
    EXPECT_EQ(lobby.f.Count("welcome_bonus/reward"), 1);
    // The state is a bit set in which day 1 is bit 1, not bit 0, so after this claim the stored
    // value is 2.
    EXPECT_EQ(lobby.Stored("$.welcome.state"), 1 << 1);
    EXPECT_TRUE(first->m_bRewarded);
    first->OnClickClaim();  // the row knows it is claimed
    lobby.f.t->Step(10);
    EXPECT_EQ(lobby.f.Count("welcome_bonus/reward"), 1);
    // With day 1 claimed and day 2 still counting down nothing can be claimed, so the icon's mark
    // must be off.
    EXPECT_FALSE(lobby.manager->m_UILobby->GetUILobbyIcon(LobbyIconType::LIT_WelcomBonus)->m_objNoti->activeSelf());
}

TEST(LobbyBonus, TheWelcomePopupClosesOnItsFirstFrameOnceThePeriodHasEnded) {
    BonusLobby lobby;
    const GDUserWelcomeBonusInfo* info = PlayerGameInfo::Instance()->GetUserWelcomeBonusInfo();
    ASSERT_TRUE(info);
    PlayerGameInfo::Instance()->UpdateWelcomeBonuseInfo(SerializerJson::ParseJson(
        R"({"UserWelcomeBounusDTO":{"state":0,"rewardDay":1,"nextRewardAt":"2000-01-01T00:00:00Z",)"
        R"("startAt":"1999-12-01T00:00:00Z","endAt":"2000-01-01T00:00:00Z"}})"));
    UILobby* home = lobby.manager->m_UILobby.Get();
    // OpenFromIcon is not used here: it steps 30 frames and would return null for a popup that has
    // already closed, while this test allows just 2.
    home->OnClickLobbyIcon(LobbyIconType::LIT_WelcomBonus);
    lobby.f.t->Step(2);
    EXPECT_FALSE(lobby.IsOpen(GAME_UI_ID::UI_WELCOME_BONUS));
    // The icon hides itself at the same moment.
    lobby.f.t->Step(2);
    EXPECT_FALSE(home->GetUILobbyIcon(LobbyIconType::LIT_WelcomBonus)->IsShown());
}

TEST(LobbyBonus, AMembershipIsBoughtWithRubiesThenClaimedOnceADay) {
    BonusLobby lobby({}, 1000);
    auto* popup = lobby.OpenFromIcon<UIMembership>(LobbyIconType::LIT_Membership, GAME_UI_ID::UI_MEMBERSHIP);
    ASSERT_TRUE(popup);
    lobby.ExpectSeen(popup);
    UIMembershipItem* silver = popup->m_UIMembershipItemSilver.Get();
    UIMembershipItem* gold = popup->m_UIMembershipItemGold.Get();
    ASSERT_TRUE(silver && gold && silver->m_dataMembership && gold->m_dataMembership);
    // Neither membership is owned yet, so both cards must offer the purchase alone, with no time
    // left shown.
    for (UIMembershipItem* card : {silver, gold}) {
        SCOPED_TRACE(card->m_textTitle->text());
        EXPECT_TRUE(card->m_objPurchase->activeSelf());
        EXPECT_FALSE(card->m_objExtend->activeSelf() || card->m_objClameOn->activeSelf() ||
                     card->m_objClameOff->activeSelf());
        EXPECT_EQ(card->m_textTimeLeft->text(), "");
    }
    EXPECT_TRUE(gold->m_objAdFree->activeSelf());
    EXPECT_FALSE(silver->m_objAdFree->activeSelf());

    silver->OnClickPurchase();
    ASSERT_TRUE(lobby.CloseRewardPopup());
    // The silver card is index 1 on the server, and it is the first record in the account's list.
    ASSERT_EQ(lobby.Stored("$.membership[0].idx"), 1);
    EXPECT_TRUE(silver->m_objExtend->activeSelf());
    EXPECT_FALSE(silver->m_objPurchase->activeSelf());
    EXPECT_NE(silver->m_textTimeLeft->text().find("left"), std::string::npos);
    EXPECT_TRUE(gold->m_objPurchase->activeSelf());
    // The balance equals the 1000 rubies the account started with, so the purchase and what it
    // hands out must cancel out in rubies.
    EXPECT_EQ(PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, kRubyIdx), 1000);

    // The first daily reward is due at once.
    lobby.f.t->StepSeconds(1.5f);
    // The card is filled again after the wait, so that it picks up the reward that has come due by
    // then.
    popup->SetInfo();
    ASSERT_TRUE(silver->m_objClameOn->activeSelf());
    silver->OnClickClaim();
    ASSERT_TRUE(lobby.CloseRewardPopup());
    EXPECT_EQ(lobby.f.Count("bm/membership/reward"), 1);
    EXPECT_TRUE(silver->m_objClameOff->activeSelf());
    EXPECT_FALSE(silver->m_objClameOn->activeSelf());
    // After a claim the off button takes the place of the claim button. Tapping it answers with a
    // toast, and the request count stays at 1.
    silver->OnClickClaimOff();
    lobby.f.t->Step(5);
    EXPECT_TRUE(lobby.IsOpen(GAME_UI_ID::UI_TOAST_MESSAGE));
    EXPECT_EQ(lobby.f.Count("bm/membership/reward"), 1);

    // The embedded bar's ruby button leads to the shop tab and closes the popup.
    popup->m_UILobbyTopInfo->OnClickBuyRuby();
    lobby.f.t->Step(30);
    EXPECT_FALSE(lobby.IsOpen(GAME_UI_ID::UI_MEMBERSHIP));
    EXPECT_EQ(lobby.manager->m_UIUnderMenu->GetCurUnderMenuType(), UnderMenuType::UMT_Shop);
}

TEST(LobbyBonus, AMembershipCardTurnsBackToPurchaseWhenItsTimeRunsOut) {
    BonusLobby lobby;
    auto* popup = lobby.OpenFromIcon<UIMembership>(LobbyIconType::LIT_Membership, GAME_UI_ID::UI_MEMBERSHIP);
    ASSERT_TRUE(popup);
    UIMembershipItem* silver = popup->m_UIMembershipItemSilver.Get();
    // A record ending two seconds from now.
    const std::string end = eng::ToIsoString(ServerUtcNow().Add(eng::TimeSpan(0, 0, 2)));
    // The next reward time is the same as the end, so no claim is due while the membership runs;
    // that is why the off button is expected below.
    PlayerGameInfo::Instance()->SetBMInfo(
        SerializerJson::ParseJson(R"({"arrMembership":[{"indexMembership":1,"membershipType":1,"rewardNextAt":")" +
                                  end + R"(","openAt":"2000-01-01T00:00:00Z","endAt":")" + end + R"("}]})"));
    popup->SetInfo();
    EXPECT_TRUE(silver->m_objExtend->activeSelf());
    EXPECT_TRUE(silver->m_objClameOff->activeSelf());
    // Three seconds carry the clock past the two-second end. SetInfo is not called again, so the
    // card has to turn back on its own.
    lobby.f.t->StepSeconds(3.0f);
    EXPECT_TRUE(silver->m_objPurchase->activeSelf());
    EXPECT_FALSE(silver->m_objExtend->activeSelf());
    EXPECT_EQ(silver->m_textTimeLeft->text(), "");
}

TEST(LobbyBonus, ThePurchaseRewardPopupLeavesOutEnergy) {
    // All three entries are currencies, so the item type cannot tell them apart; the index in the
    // second field has to.
    std::vector<ChangeItemInfo> changes = {{0, 2, 300, tamrelData::CommDefine::ItemType::IT_Currency},
                                           {0, 5, 5, tamrelData::CommDefine::ItemType::IT_Currency},
                                           {0, 4, 100, tamrelData::CommDefine::ItemType::IT_Currency}};
    BonusLobby lobby;
    // The vector is changed in place: the entry with index 5 goes, and 2 and 4 keep their order.
    UIMembership::RemoveEnergyEntries(changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].nIndex, 2);
    EXPECT_EQ(changes[1].nIndex, 4);
}

}  // namespace
}  // namespace server_test
