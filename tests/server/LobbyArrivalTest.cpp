// The lobby's arrival against the local server: the first-visit sequence's
// requests and popups by where the player came from, the tutorial and unlock
// passes (a refused unlock tried once), the unlock card and the level-up popup.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/CommDefine.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataUnlockContents.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Notice/UINotice.h"
#include "Script/Lobby/UIAccountLevelup.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UIUnlockContents.h"
#include "TitleTestSupport.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::TutorialType;
using tamrelData::CommDefine::UnlockContentsType;

constexpr int kUnlock = PopupId(GAME_UI_ID::UI_UNLOCK_CONTENTS);
constexpr int kLevelUp = PopupId(GAME_UI_ID::UI_ACCOUNT_LEVEL_UP);

std::vector<std::string> After(const std::vector<std::string>& paths, size_t from) {
    return {paths.begin() + static_cast<long>(std::min(from, paths.size())), paths.end()};
}

struct Arrival {
    Arrival() {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        Merge({{"userBM", {{"bmOpen", 12}, {"bmUse", 0}}}});
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
    }
    void Merge(const Json& data) { PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(data)); }
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }
    // Runs the sequence again from its start; the paths it sent, and the
    // popups it opened, each tapped through.
    std::vector<std::string> RunAgain(std::vector<int>* opened = nullptr) {
        const size_t before = f.GamePaths().size();
        manager->StartRoutine(manager->coFirstProcess());
        int last = 0;
        f.RunUntil(
            [&] {
                for (int id : {kUnlock, kLevelUp})
                    if (UIPopup* p = popups->GetPopup(id); p && popups->IsOpenedPopup(id)) {
                        if (opened && last != id + 1000 * static_cast<int>(f.GamePaths().size())) {
                            opened->push_back(id);
                            last = id + 1000 * static_cast<int>(f.GamePaths().size());
                        }
                        p->Close();
                    }
                return !manager->IsFirstProcessRunning();
            },
            3000);
        return After(f.GamePaths(), before);
    }

    TitleFixture f;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
};

// A new account (its tutorials done) arrives: the two played-stage contents
// unlock in two passes in table order, each with its follow-up fetch and its
// card. (The tutorials' own runs are in LobbyTutorialTest.)
TEST(LobbyArrival, EachUnlockComesInItsOwnPassInTableOrder) {
    Arrival a;
    const size_t before = a.f.GamePaths().size();
    std::vector<int> cards;
    ASSERT_TRUE(a.f.RunUntil(
        [&] {
            if (UIPopup* p = a.popups->GetPopup(kUnlock);
                p && a.popups->IsOpenedPopup(kUnlock) && !static_cast<UIUnlockContents*>(p)->m_bStartUnlockEffect) {
                cards.push_back(static_cast<int>(static_cast<UIUnlockContents*>(p)->m_data->m_eUnlockContentsType));
                p->Close();
            }
            return a.manager->IsFirstProcessDone();
        },
        3000));
    std::vector<std::string> sent;
    for (const std::string& p : After(a.f.GamePaths(), before))
        if (p.rfind("tutorial/", 0) == 0 || p == "mission/get_info" || p == "welcome_bonus/getInfo") sent.push_back(p);
    EXPECT_EQ(sent, (std::vector<std::string>{"tutorial/unlock_contents", "mission/get_info",
                                              "tutorial/unlock_contents", "welcome_bonus/getInfo"}));
    EXPECT_TRUE(a.manager->GetTutorialRuns().empty());
    EXPECT_EQ(cards, (std::vector<int>{5, 6}));
    EXPECT_TRUE(PlayerGameInfo::Instance()->IsUnlockContents(UnlockContentsType::UCT_WelcomBonus));
    EXPECT_FALSE(a.manager->m_objLobbyManagerBlock->activeSelf());
    EXPECT_FALSE(UIScreenBlock::Instance() && UIScreenBlock::Instance()->IsShown());
}

// The client believes it reached stage 3 while the server knows stage 1:
// every cleared-stage content is asked for once, refused, shown once, and
// the sequence still ends with no block left up.
TEST(LobbyArrival, ARefusedUnlockIsTriedOnceAndTheSequenceEnds) {
    Arrival a;
    ASSERT_TRUE(a.f.FinishArrival());
    a.Merge({{"userGameStage", {{"stageIdx", 3}}}});
    std::vector<int> opened;
    std::vector<std::string> sent = a.RunAgain(&opened);
    const auto unlocks = std::count(sent.begin(), sent.end(), "tutorial/unlock_contents");
    // Rows of stage clear 1 or 2 (and the two portraits of those values).
    EXPECT_GE(unlocks, 10);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), kUnlock), unlocks);
    EXPECT_FALSE(a.manager->IsFirstProcessRunning());
    EXPECT_FALSE(a.manager->m_objLobbyManagerBlock->activeSelf());
    EXPECT_FALSE(PlayerGameInfo::Instance()->IsUnlockContents(UnlockContentsType::UCT_Upgrade));
    // A second sequence tries them again, once each.
    std::vector<std::string> again = a.RunAgain();
    EXPECT_EQ(std::count(again.begin(), again.end(), "tutorial/unlock_contents"), unlocks);
}

TEST(LobbyArrival, RequestsFollowWhereThePlayerCameFrom) {
    struct Case {
        const char* name;
        SceneFromSceneType scene;
        GameToLobbyType from;
        std::vector<std::string> first;  // the first requests, in order
    };
    const Case cases[] = {
        {"from the title",
         SceneFromSceneType::SFST_TitleToLobby,
         GameToLobbyType::GTLT_None,
         {"game/stage/get_save", "game/trials_main_stage/get_save", "auth/level_check"}},
        {"after a stage",
         SceneFromSceneType::SFST_GameToLobby,
         GameToLobbyType::GTLT_FromStageGame,
         {"auth/level_check"}},
        {"after trials",
         SceneFromSceneType::SFST_GameToLobby,
         GameToLobbyType::GTLT_FromTrialsMainGame,
         {"auth/level_check"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrival a;
        ASSERT_TRUE(a.f.FinishArrival());
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        player->SetSceneFromScene(c.scene);
        player->SetGameToLobby(c.from);
        // Experience gained in the battle: the level check is due.
        a.Merge({{"user", {{"exp", player->GetOrgMyExp() + 1}}}});
        std::vector<std::string> sent = a.RunAgain();
        sent.resize(std::min(sent.size(), c.first.size()));
        EXPECT_EQ(sent, c.first);
        if (c.from == GameToLobbyType::GTLT_FromTrialsMainGame)
            EXPECT_EQ(a.manager->GetCurrentTab(), UnderMenuType::UMT_Lobby);  // trials locked: the toast, no switch
    }
}

TEST(LobbyArrival, TheUnlockCardIgnoresTheBackKeyAndASecondTapAndFliesToItsPlace) {
    Arrival a;
    ASSERT_TRUE(a.f.FinishArrival());
    a.f.t->engine().device().platform = "EditorWindows";
    const auto* row = dynamic_cast<const qlData::rtDataUnlockContents*>(
        QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::UnlockContents, 11));  // missions
    ASSERT_TRUE(row);
    auto* card = dynamic_cast<UIUnlockContents*>(a.popups->OpenPopup(kUnlock));
    ASSERT_TRUE(card);
    int sorts = 0, sortOpens = 0, done = 0;
    card->SetEvent([&](UnlockContentsType) { ++sortOpens; }, [&](UnlockContentsType) { ++sorts; }, [&] { ++done; });
    // A place half as wide as the card's icon.
    eng::UIRect* icon = eng::UIRect::Of(card->m_uiObjIcon.Get());
    eng::UIRect* place = a.manager->GetUnlcokContentsTransform(UnlockContentsType::UCT_Mission);
    ASSERT_TRUE(place);
    const eng::Vector2 kept = place->size();
    place->SetSize({icon->size().x / 2, icon->size().y / 2});
    card->SetInfo(row, place, a.manager->m_UICamera.Get());
    EXPECT_EQ(sortOpens, 1);
    a.f.t->engine().input().TapKey(eng::KeyCode::Escape);
    a.Frames(20);
    EXPECT_TRUE(a.popups->IsOpenedPopup(kUnlock));
    card->OnClickTabClose();
    card->OnClickTabClose();
    a.f.RunUntil([&] { return done > 0; }, 300);
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(card->m_uiObjIcon->transform()->localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(card->m_uiObjIcon->transform()->position().x, card->m_vTargetPos.x, 1e-3f);
    a.f.RunUntil([&] { return !a.popups->IsOpenedPopup(kUnlock); }, 300);
    EXPECT_FALSE(a.popups->IsOpenedPopup(kUnlock));
    place->SetSize(kept);

    // A stage card keeps the callbacks yet never asks for room; its moving-done still runs.
    card = dynamic_cast<UIUnlockContents*>(a.popups->OpenPopup(kUnlock));
    ASSERT_TRUE(card);
    card->SetInfo(PlayerGameInfo::Instance()->GetUserGameStageInfo()->GetDataStage());
    card->OnClickTabClose();
    a.f.RunUntil([&] { return !a.popups->IsOpenedPopup(kUnlock); }, 300);
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(done, 2);
}

TEST(LobbyArrival, TheLevelUpPopupTakesOneTapPerLevelAndATapDuringTheTilesCounts) {
    Arrival a;
    ASSERT_TRUE(a.f.FinishArrival());
    auto level = [](int n, int rewards) {
        GDUserAccountLevelUpInfo info;
        info.m_nLevel = n;
        for (int i = 0; i < rewards; ++i) info.m_listChangeItemInfo.push_back({0, 4, 100, {}, false});
        return info;
    };
    struct Case {
        const char* name;
        std::vector<GDUserAccountLevelUpInfo> levels;
        int taps;  // taps until closed, the last one closing
    };
    const Case cases[] = {
        {"one level, three rewards", {level(2, 3)}, 2},
        {"two levels", {level(2, 2), level(3, 1)}, 3},
        {"a level without rewards", {level(4, 0)}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = dynamic_cast<UIAccountLevelup*>(a.popups->OpenPopup(kLevelUp));
        ASSERT_TRUE(popup);
        int closed = 0;
        popup->EventCloseComplete = [&] { ++closed; };
        popup->SetInfo(c.levels);
        int taps = 0;
        for (size_t i = 0; i < c.levels.size(); ++i) {
            // Wait until this level's tiles are all shown.
            const int n = static_cast<int>(c.levels[i].m_listChangeItemInfo.size());
            ASSERT_TRUE(a.f.RunUntil(
                [&] { return popup->GetShownLevel() == c.levels[i].m_nLevel && popup->GetShownTileCount() == n; },
                300));
            a.Frames(10);
            EXPECT_EQ(popup->GetShownTileCount(), n);
            popup->Close();
            ++taps;
        }
        a.f.RunUntil([&] { return !popup->m_bEffect; }, 300);
        EXPECT_TRUE(a.popups->IsOpenedPopup(kLevelUp));
        popup->Close();
        ++taps;
        a.f.RunUntil([&] { return closed > 0; }, 300);
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(closed, 1);
    }
    // A tap while the tiles still appear counts for that level: the next level follows the last tile.
    auto* popup = dynamic_cast<UIAccountLevelup*>(a.popups->OpenPopup(kLevelUp));
    popup->SetInfo({level(5, 3), level(6, 1)});
    a.f.RunUntil([&] { return popup->GetShownTileCount() == 1; }, 300);
    popup->Close();
    ASSERT_TRUE(a.f.RunUntil([&] { return popup->GetShownLevel() == 6; }, 300));
}

// The first notice sits in the last slot; one slot opens at a time and moves
// the ones below it; a notice without a fetched image keeps the image shown.
TEST(LobbyArrival, NoticesFillFromTheBottomOpenOneAtATimeAndKeepTheLastImage) {
    Arrival a;
    ASSERT_TRUE(a.f.FinishArrival());
    auto notice = [](int id, int type, const std::string& title, const std::string& text, const std::string& image) {
        return Json{{"type", type},   {"noticeId", id},   {"version", "1.0." + std::to_string(id)},
                    {"title", title}, {"contents", text}, {"imageTitle", image}};
    };
    PlayerGameInfo::Instance()->SetNoticeInfo(
        std::make_shared<Json>(Json{{"arrNotice", Json::array({notice(1, 2, "First", "Short.", "a.png"),
                                                               notice(2, 1, "Second", std::string(400, 'x'), "b.png"),
                                                               notice(3, 1, "Third", "Also short.", "c.png")})}}));
    const auto* list = PlayerGameInfo::Instance()->GetNoticeInfoList();
    ASSERT_EQ(list->size(), 3u);
    auto texture = std::make_shared<eng::Texture>("notice/a.png", 256, 96);
    (*list)[0]->SetTextureTitle(texture);  // only the first one's image arrived
    auto* popup = dynamic_cast<UINotice*>(a.popups->OpenPopup(PopupId(GAME_UI_ID::UI_NOTICE)));
    ASSERT_TRUE(popup);
    popup->SetInfo();
    auto& slots = popup->m_arrUINoticeListItem;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[2]->GetNoticeTitle(), "First");
    EXPECT_EQ(slots[1]->GetNoticeTitle(), "Second");
    EXPECT_EQ(slots[0]->GetNoticeTitle(), "Third");
    EXPECT_EQ(popup->m_textNoticeTitle->text(), "Third");
    EXPECT_EQ(popup->m_imgNoticeImage->sprite(), nullptr);
    // Maintenance titles sit further left than update titles.
    EXPECT_EQ(eng::UIRect::Of(slots[2]->m_arrTextTitle[0]->sceneObject())->anchoredPosition().x, 253);
    EXPECT_EQ(eng::UIRect::Of(slots[1]->m_arrTextTitle[0]->sceneObject())->anchoredPosition().x, 321);
    // Only a text taller than its viewport scrolls.
    EXPECT_TRUE(slots[1]->m_bScrollEnabled);
    EXPECT_FALSE(slots[0]->m_bScrollEnabled);

    const float below = slots[2]->transform()->localPosition().y;
    slots[2]->OnClickOpen();
    EXPECT_EQ(popup->m_textNoticeTitle->text(), "First");
    ASSERT_NE(popup->m_imgNoticeImage->sprite(), nullptr);
    EXPECT_EQ(popup->m_imgNoticeImage->sprite()->texture(), texture.get());
    slots[0]->OnClickOpen();
    EXPECT_FALSE(slots[2]->m_bOpen);
    EXPECT_TRUE(slots[0]->m_bOpen);
    // The open top slot is taller: the slots below it moved down, 7 apart.
    EXPECT_LT(slots[2]->transform()->localPosition().y, below);
    EXPECT_FLOAT_EQ(slots[1]->transform()->localPosition().y,
                    slots[0]->transform()->localPosition().y - (slots[0]->m_rectTranOpenNotice->size().y + 7));
    // The third notice has no image: the first one's stays.
    EXPECT_EQ(popup->m_textNoticeTitle->text(), "Third");
    EXPECT_EQ(popup->m_imgNoticeImage->sprite()->texture(), texture.get());
    slots[0]->OnClickClose();
    for (auto& s : slots) EXPECT_FALSE(s->m_bOpen);
}

}  // namespace
}  // namespace server_test
