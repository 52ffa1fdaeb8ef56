// Title to lobby and lobby to a stage run against the local server: the
// loading scene's roads, the lobby's stage entry (and its energy shortage),
// the intro road of a new device, and the refresh after a battle.

#include <gtest/gtest.h>

#include "Script/Data/rtDataMode.h"
#include "Script/Info/GameData.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/LobbyManager.h"
#include "TitleTestSupport.h"

namespace server_test {
namespace {

bool RunToScene(TitleFixture& f, const std::string& scene, int frames = 4000) {
    return f.RunUntil([&] { return f.t->engine().ActiveSceneName() == scene; }, frames);
}

std::vector<std::string> After(const std::vector<std::string>& paths, size_t from) {
    return std::vector<std::string>(paths.begin() + static_cast<long>(std::min(from, paths.size())), paths.end());
}

TEST(LobbyFlow, AKnownDeviceReachesTheLobbyAndPlayEntersTheStageAfterTheMerge) {
    TitleFixture f;
    f.server->SignInAndLogin("title-device-1");
    f.StartTitle();
    ASSERT_TRUE(RunToScene(f, "Lobby"));
    // From the title the lobby road fetches the maintenance document again and sends no refresh.
    EXPECT_EQ(f.Count("maintenance.json"), 2);
    EXPECT_EQ(f.GamePaths().back(), "notice/list");

    auto* lobby = f.t->engine().FindObjectOfType<LobbyManager>();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(f.FinishArrival());
    f.t->Step();
    f.boxes->events.clear();
    size_t before = f.GamePaths().size();
    int64_t energy = PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, 5);
    lobby->OnStageGameStart();
    lobby->OnStageGameStart();  // in flight: refused, no second loading popup
    EXPECT_EQ(f.boxes->events.back(), "loading");
    EXPECT_EQ(std::count(f.boxes->events.begin(), f.boxes->events.end(), "loading"), 1);
    ASSERT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() != "Lobby"; }));
    EXPECT_EQ(f.t->engine().ActiveSceneName(), "Loading");
    // The scene changed only after the reply was merged: the energy was spent.
    EXPECT_LT(PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, 5), energy);
    EXPECT_EQ(After(f.GamePaths(), before), std::vector<std::string>{"game/stage/enter"});
    ASSERT_TRUE(RunToScene(f, "StageGame"));
}

// The server goes away while the lobby is up: the lobby's request ends in the
// network-error box and changes nothing; once the server is back the same
// request goes through.
TEST(LobbyFlow, AServerDownInTheLobbyShowsTheErrorBoxAndPlayWorksWhenItIsBack) {
    TitleFixture f;
    f.server->SignInAndLogin("title-device-1");
    f.StartTitle();
    ASSERT_TRUE(RunToScene(f, "Lobby"));
    ASSERT_TRUE(f.FinishArrival());
    ASSERT_TRUE(f.RunUntil([&] { return f.web->ActiveCount() == 0; }));
    f.boxes->events.clear();
    auto* lobby = f.t->engine().FindObjectOfType<LobbyManager>();
    ASSERT_TRUE(lobby);
    const int64_t energy = PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, 5);
    f.server->Stop();
    lobby->OnStageGameStart();
    ASSERT_TRUE(f.RunUntil([&] { return f.boxes->Has("network error: "); }));
    EXPECT_EQ(f.t->engine().ActiveSceneName(), "Lobby");
    EXPECT_EQ(PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, 5), energy);

    f.server->Start(true);
    ASSERT_TRUE(f.RunUntil([&] { return f.web->ActiveCount() == 0; }));
    lobby->OnStageGameStart();
    ASSERT_TRUE(RunToScene(f, "Loading"));
    EXPECT_LT(PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, 5), energy);
}

TEST(LobbyFlow, EnergyShortClosesThePopupsAndOpensThePurchase) {
    TitleFixture f([](Json& config) {
        Json kept = Json::array();
        for (auto& item : config["starterItems"])
            if (item["idx"] != 5) kept.push_back(item);  // no energy at all
        config["starterItems"] = kept;
    });
    f.server->SignInAndLogin("title-device-1");
    f.StartTitle();
    ASSERT_TRUE(RunToScene(f, "Lobby"));
    f.t->Step();
    f.boxes->events.clear();
    f.t->engine().FindObjectOfType<LobbyManager>()->OnStageGameStart();
    ASSERT_TRUE(f.RunUntil([&] { return f.boxes->Has("popup "); }, 600));
    EXPECT_EQ(f.boxes->events, (std::vector<std::string>{"loading", "close all", "popup 135", "hide loading"}));
    f.RunUntil([] { return false; }, 30);
    EXPECT_EQ(f.t->engine().ActiveSceneName(), "Lobby");
}

TEST(LobbyFlow, ANewDevicePlaysTheIntroRoadToTheFirstStage) {
    TitleFixture f;
    f.StartTitle();
    ASSERT_TRUE(RunToScene(f, "Intro"));
    ASSERT_TRUE(RunToScene(f, "StageGame"));
    auto paths = f.GamePaths();
    EXPECT_EQ(paths.front(), "auth/user_check");
    EXPECT_EQ(std::vector<std::string>(paths.end() - 2, paths.end()),
              (std::vector<std::string>{"tutorial/complete", "tutorial/game_play"}));
    EXPECT_EQ(f.identity->guestSignIns, 1);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetSelectedStageData()->m_nStageNum, 1);
}

TEST(LobbyFlow, AfterABattleTheLoadingSceneRefreshesTheServerData) {
    struct Case {
        const char* name;
        int32_t unlockBits;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"contents locked",
         0,
         {"challenge/info/get", "challenge/user_info/get", "rank/champion_league/get", "welcome_bonus/getInfo",
          "app/time"}},
        {"patrol, quick patrol and shop unlocked",
         (1 << 8) | (1 << 10) | (1 << 3),
         {"challenge/info/get", "challenge/user_info/get", "rank/champion_league/get", "welcome_bonus/getInfo",
          "patrol/get_normal_info", "patrol/get_quick_info", "shop/getInfo/simple", "app/time"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleFixture f;
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        ASSERT_TRUE(RunToScene(f, "Lobby"));
        PlayerGameInfo::Instance()->GetGameData()->m_infoMy.m_nUnlockContents = c.unlockBits;
        // A patrol record already received and not due: the lobby asks for none of its own.
        const Json patrol{{"normalStartAt", "2026-01-01T00:00:00Z"},
                          {"normalBaseRewardStartAt", "2026-01-01T00:00:00Z"},
                          {"normalEndAt", "2026-01-01T00:00:00Z"}};
        PlayerGameInfo::Instance()->UpdatePatrolNormalInfo(std::make_shared<Json>(Json{{"userPatrol", patrol}}));
        PlayerGameInfo::Instance()->SetSceneFromScene(SceneFromSceneType::SFST_GameToLobby);
        size_t before = f.GamePaths().size();
        f.t->engine().LoadScene("Loading");
        f.t->Step();
        ASSERT_TRUE(RunToScene(f, "Lobby"));
        EXPECT_EQ(After(f.GamePaths(), before), c.paths);
    }
}

}  // namespace
}  // namespace server_test
