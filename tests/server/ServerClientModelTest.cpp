// Runs of the stage mode, the league and the trials sent by the game's own
// battle records to the server program, each reply merged into the game's
// player model: what the model holds and the change list it reports are the
// server's real deltas. The server runs as a child process here: the client
// and the server would otherwise share the process's one template store.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/GameServices.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "ServerTestSupport.h"
#include "tests/game/WebNetworkTestSupport.h"
#include "tools/server/ServerClock.h"

namespace server_test {
namespace {

namespace CD = tamrelData::CommDefine;

// Starts tamrel_server over the repository's configuration on the given
// ports, its standard error written to `errors`.
pid_t LaunchServer(const std::filesystem::path& data, int port, int httpsPort, const std::string& errors) {
    // The texts are built before the fork, so the child only opens, redirects and execs. In a
    // process with several threads, a forked child may not safely allocate memory.
    std::string portText = std::to_string(port), httpsText = std::to_string(httpsPort);
    std::string dataText = data.string();
    pid_t pid = ::fork();
    if (pid == 0) {
        // O_TRUNC empties the file at each launch, so a test that reuses one path reads only the
        // newest run's output. If the open fails, the child keeps the standard error it inherited.
        int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        ::execl(TAMREL_SERVER_EXE, TAMREL_SERVER_EXE, "--config", TAMREL_SERVER_CONFIG, "--data", dataText.c_str(),
                "--port", portText.c_str(), "--https-port", httpsText.c_str(), "--content", TAMREL_CONTENT_DIR,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Only the parent gets here: a successful exec replaces the child, and a failed one exits with
    // 127. The caller owns the pid and must reap it with waitpid.
    return pid;
}

// The outcome of one request. A failCode of 0 means the fail callback never ran, and data stays
// null unless the success callback was given a reply.
struct Step {
    bool done = false;
    int failCode = 0;
    JsonPtr data;
};

// The steps build on each other on one account: login, stage 1, its result, the league, then the
// trials that the cleared stage opens. Moving a step changes the balances and states the later
// ones expect.
TEST(ServerClientModel, RunsOfEachModeMergeTheServersRepliesIntoThePlayerModel) {
    ChildServer server;
    ASSERT_TRUE(server.ready);

    eng::test::TestEngineOptions options;
    options.settings = *eng::Settings::LoadFile(TAMREL_SETTINGS_FILE);
    options.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
    options.settings.Set("/folders/persistentData", (server.folder / "client").string());
    options.settings.Set("/network/gameServerAddress", "http://127.0.0.1:" + std::to_string(server.port) + "/");
    eng::test::TestEngine t(std::move(options));
    // Both stores are static and outlive a test, so they are emptied before loading and again at
    // the end.
    QLDataManager::Clear();
    TamrelDataManager::Unload();
    ASSERT_TRUE(QLDataManager::LoadLocalData());
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    player->Init(true);
    player->SetTitleLoaded(true);
    // The same id goes into the model, the fake device and the login request below, so all three
    // describe one device.
    player->SetDeviceUID("device-m");
    t->device().uniqueIdentifier = "device-m";
    auto popup = std::make_shared<nettest::RecordingPopup>();
    game::InstallPlayerModelServices();
    WebNetworkServices::SetPopup(popup);
    WebNetworkServices::SetStatusInfo(std::make_shared<nettest::FixedStatus>());
    WebNetworkGame* client = WebNetworkGame::Instance();
    client->Init("", 1500);

    // Holds the change list of the last merged reply. A send with merge off, or one that fails,
    // leaves the earlier list in place, so delta() must follow a merged success.
    std::vector<ChangeItemInfo> changes;
    // Turns an asynchronous client call into a blocking one: the sender gets the three callbacks,
    // then device frames run until the done callback sets the flag. Merge is switched off where
    // the reply belongs to another part of the model.
    auto send = [&](auto&& sender, bool merge = true) {
        Step step;
        auto success = [&, merge](JsonPtr data) {
            step.data = data;
            if (merge) changes = player->UpdateGameInfo(data);
        };
        auto fail = [&](int code, JsonPtr) { step.failCode = code; };
        EXPECT_TRUE(sender(success, fail, [&] { step.done = true; }));
        EXPECT_TRUE(tamrel_test::RunDeviceFrames(t, [&] { return step.done; }));
        return step;
    };
    // Sums every entry for the item, since a change list may name it more than once; an item that
    // did not change gives 0.
    auto delta = [&](int idx) {
        int64_t sum = 0;
        for (const ChangeItemInfo& c : changes)
            if (c.nIndex == idx) sum += c.lCount;
        return sum;
    };

    // Signing in happens outside the game client, over plain HTTP: the anonymous user's refresh
    // token is exchanged for the id token that the login sends.
    httplib::Client identity("127.0.0.1", server.port);
    Json user = Json::parse(identity.Post("/identity/signInAnonymously", "", "text/plain")->body);
    Json token = Json::parse(identity
                                 .Post("/identity/token", httplib::Params{{"userId", user["userId"]},
                                                                          {"refreshToken", user["refreshToken"]}})
                                 ->body);
    // The login reply fills the model through SetMyInfo, so merge is off. Passing nullptr on keeps
    // step.data empty, and UpdateGameInfo never sees the reply.
    Step login = send(
        [&](auto s, auto f, auto d) {
            return client->sendLogin(
                1, user["userId"], token["idToken"], "device-m", "us", "",
                [&, s](JsonPtr data) {
                    player->SetMyInfo(data);
                    s(nullptr);
                },
                f, d);
        },
        false);
    ASSERT_EQ(login.failCode, 0);
    EXPECT_EQ(player->GetMyLoginId(), user["userId"].get<std::string>());
    EXPECT_EQ(player->GetItemCurrencyCount(CD::CurrencyType::CT_Energy), 30);
    EXPECT_EQ(player->GetItemCurrencyCount(CD::CurrencyType::CT_Gold), 1000);

    ASSERT_EQ(send([&](auto s, auto f, auto d) { return client->sendGameStageEnter(1, s, f, d); }).failCode, 0);
    // The entry fee shows both as a change of -5 and as the new balance, 30 - 5 = 25.
    EXPECT_EQ(delta(5), -5);
    EXPECT_EQ(player->GetItemCurrencyCount(CD::CurrencyType::CT_Energy), 25);

    ActiveSkillList none;
    for (int zone = 1; zone <= 5; ++zone) {
        // The server's clock moves 46000 before each clear that reports 45000.25, so the reported
        // time never exceeds what the server saw pass. The trials loop keeps the same margin with
        // 31000 and 30000.
        ASSERT_TRUE(server.Advance(46000));  // the zone's time passes on the server too
        Step clear = send([&](auto s, auto f, auto d) {
            return client->sendGameStageZoneClear(1, zone, CD::ZoneType::ZT_Normal, CD::GameResultType::GRT_Clear,
                                                  45000.25, 3, 40, 500, 100 * zone, 700, 20, none, s, f, d);
        });
        ASSERT_EQ(clear.failCode, 0) << zone;
    }
    // This call takes no fail callback, so failCode would stay 0 even on a refusal; the presence
    // of data is what shows success.
    Step save = send([&](auto s, auto, auto d) { return client->sendGameStageGetSave(s, d); }, false);
    ASSERT_TRUE(save.data);
    EXPECT_EQ(player->SetStageSaveGameInfo(save.data)->m_nStageIndex, 1);

    WebNetworkGame::BonusItemMap bonus;
    bonus.Add(1, 10);  // a ruby reward of one of stage 1's two bonus zones
    Step result = send([&](auto s, auto f, auto d) {
        return client->sendGameStageResult(1, 5, CD::GameResultType::GRT_Clear, 30, 1, 1, 500, 150, 5, 40, 900, 500,
                                           false, none, 0, bonus, s, f, d);
    });
    ASSERT_EQ(result.failCode, 0);
    EXPECT_EQ(delta(4), 500);
    EXPECT_EQ(delta(1), 10);
    // The 1000 gold from the login plus the 500 just paid.
    EXPECT_EQ(player->GetItemCurrencyCount(CD::CurrencyType::CT_Gold), 1500);
    ASSERT_TRUE(player->GetUserGameStageInfo());
    EXPECT_TRUE(player->GetUserGameStageInfo()->IsNewStage());
    EXPECT_EQ(player->GetUserGameStageInfo()->m_nStageIndex, 2);

    // The doubling pays the stage's 500 gold once more. The same claim sent again is refused with
    // 1007, so a repeated request cannot pay twice.
    EXPECT_EQ(send([&](auto s, auto f, auto d) { return client->sendGameStageRewardGold2X(500, s, f, d); }).failCode,
              0);
    EXPECT_EQ(delta(4), 500);
    EXPECT_EQ(send([&](auto s, auto f, auto d) { return client->sendGameStageRewardGold2X(500, s, f, d); }).failCode,
              1007);

    // A league run: the result's points, then the rank list with the player's own entry.
    ASSERT_EQ(send([&](auto s, auto f, auto d) { return client->sendGameChampionLeagueEnter(s, f, d); }).failCode, 0);
    ASSERT_TRUE(server.Advance(200000));
    Step league = send([&](auto s, auto f, auto d) {
        // The damage of 5,000,000,000 does not fit in 32 bits, so this also checks that it crosses
        // the wire whole. The reply's points are a hundredth of it, 50,000,000.
        return client->sendGameChampionLeagueResult(0, 55001, 55002, 5000000000ull, 10, 0, 0, 180.5f, none, s, f, d);
    });
    ASSERT_EQ(league.failCode, 0);
    EXPECT_EQ((*league.data)["monsterBossDamagePoint"], 50000000);
    // The rank list has its own place in the model, so it is not merged as item changes.
    Step ranks = send([&](auto s, auto f, auto d) { return client->sendGetRankChampionLeague(s, f, d); }, false);
    player->SetRankChampionLeagueInfo(ranks.data);
    const GDRankChampionLeagueInfoManager* rankInfo = player->GetRankChampionLeagueInfo();
    ASSERT_TRUE(rankInfo);
    ASSERT_EQ(rankInfo->m_listRankInfo.size(), 1u);
    EXPECT_EQ(rankInfo->m_listRankInfo[0]->m_strLoginId, "");
    // The damage points are only part of the score: 50,000,000 + 100 + 3,600 = 50,003,700.
    EXPECT_EQ(rankInfo->m_myRankInfo.m_ulScore, 50000000u + 100u + 3600u);
    EXPECT_EQ(rankInfo->m_myRankInfo.m_nRank, 1);

    // Stage 1 is cleared, so its first trials difficulty opens; a clear of its three zones succeeds it.
    ASSERT_EQ(send([&](auto s, auto f, auto d) { return client->sendTrialsMainStageEnter(1, s, f, d); }).failCode, 0);
    for (int zone = 1; zone <= 3; ++zone) {
        ASSERT_TRUE(server.Advance(31000));
        Step clear = send([&](auto s, auto f, auto d) {
            // The linked stage's number (stage row 101 is stage 1), as the trials flow sends it.
            return client->sendTrialsMainStageZoneClear(1, zone, CD::ZoneType::ZT_Normal, CD::GameResultType::GRT_Clear,
                                                        30000.0, 2, 10, 100, 600, 10, none, s, f, d);
        });
        ASSERT_EQ(clear.failCode, 0) << zone;
    }
    // Merge is off because UpdateTrialsMainStageInfo takes this reply below.
    Step trials = send(
        [&](auto s, auto f, auto d) {
            return client->sendTrialgMainStageResult(1, 3, CD::GameResultType::GRT_Clear, 9, 1, 1, 4, 10, 300, 100,
                                                     false, none, s, f, d);
        },
        false);
    ASSERT_EQ(trials.failCode, 0);
    player->UpdateTrialsMainStageInfo(trials.data);
    ASSERT_TRUE(player->GetTrialsMainStageInfo());
    auto entry = player->GetTrialsMainStageInfo()->Get(1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_eState, CD::TrialsMainState::TMS_Success);
    EXPECT_EQ(entry->m_nZone, 3);
    // No popup was raised in the whole run, although one request was refused: that refusal reached
    // only the fail callback.
    EXPECT_TRUE(popup->events.empty());

    WebNetworkServices::Clear();
    QLDataManager::Clear();
    TamrelDataManager::Unload();
    EXPECT_TRUE(server.Stop());
}

// A second server on a port the first holds fails to bind and exits at once,
// saying why; the first goes on answering.
TEST(ServerClientModel, ASecondServerOnAPortInUseExitsAtOnceWithAddressInUse) {
    ChildServer first;
    ASSERT_TRUE(first.ready);
    // The second server gets a data folder of its own, so the two servers share nothing but the
    // port under test.
    const std::string errors = (first.folder / "second.err").string();
    struct PortCase {
        const char* name;
        int port, httpsPort;
    };
    // Each case takes one port of the first server and pairs it with a free one, so the two binds
    // are tested separately.
    const PortCase cases[] = {{"game port taken", first.port, FreePort()},
                              {"maintenance port taken", FreePort(), first.httpsPort}};
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.name);
        pid_t second = LaunchServer(first.folder / "second", c.port, c.httpsPort, errors);
        int status = 0;
        pid_t ended = 0;
        // Polls for at most 400 * 25 ms, about 10 seconds. A waitpid error returns -1 and also
        // ends the loop; status is then still 0, and the exit check below fails.
        for (int i = 0; i < 400 && ended == 0; ++i) {
            ended = ::waitpid(second, &status, WNOHANG);
            if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // FAIL returns from the test, so the child is killed and reaped first; otherwise it would
        // go on running and holding its other port.
        if (ended == 0) {
            ::kill(second, SIGKILL);
            ::waitpid(second, &status, 0);
            FAIL() << "the second server kept running";
        }
        // A failed exec would also give a nonzero status, 127, so the error text is checked as
        // well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("address in use"), std::string::npos) << text.str();
    }
    httplib::Client probe("127.0.0.1", first.port);
    // Any HTTP answer counts here, whatever its status; only a failed connection makes the result
    // false.
    EXPECT_TRUE(probe.Post("/identity/none", "", "text/plain"));
    EXPECT_TRUE(first.Stop());
}

}  // namespace
}  // namespace server_test
