// The league result the server takes: the time survived, the kills and the
// boss damage are bounded by the server's own clock since the entry, and an
// entry takes one result. A refusal changes nothing, the rank list included.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"

namespace server_test {
namespace {

using Login = TestServer::Login;

Json Result(uint64_t damage, int64_t kills, double seconds) {
    return Json{{"atk", 100},
                {"hp", 1000},
                {"bossIdx", 0},
                {"penaltyIdx", 55001},
                {"bonusIdx", 55002},
                {"monsterBossDamageDealt", damage},
                {"monsterKillCountNormal", kills},
                {"monsterKillCountElite", 0},
                {"monsterKillCountBoss", 0},
                {"survivedTime", seconds},
                {"arrActiveSkill", Json::array()}};
}

TEST(ServerLeagueResult, FiguresBeyondTheClockOrTheCapsAreRefusedAndOneResultPerEntry) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("game/champion_league/enter", TestServer::Body(login, {{"atk", 1}, {"hp", 1}})).code, 0);
    t.server().clock().Advance(20000);  // 20 s on the server's clock since the entry
    // The sample configuration: 30 kills and 50,000,000 damage per started second survived, plus one second.
    const struct {
        const char* name;
        Json body;
    } refused[] = {
        {"survived longer than the run has lasted", Result(1000, 10, 40.0)},
        {"more kills than the time allows", Result(1000, 30 * 11 + 1, 10.0)},
        {"more damage than the time allows", Result(50000000ull * 11 + 1, 10, 10.0)},
    };
    const Json ranksBefore = t.Post("rank/champion_league/get", TestServer::Body(login)).data["rankList"];
    for (const auto& c : refused) {
        const std::string before = t.Snapshot();
        EXPECT_EQ(t.Post("game/champion_league/result", TestServer::Body(login, c.body)).code, 8) << c.name;
        EXPECT_EQ(t.Snapshot(), before) << c.name;
        EXPECT_EQ(t.Post("rank/champion_league/get", TestServer::Body(login)).data["rankList"], ranksBefore) << c.name;
    }
    Reply taken = t.Post("game/champion_league/result", TestServer::Body(login, Result(1000, 30 * 11, 10.0)));
    ASSERT_EQ(taken.code, 0);
    const Json ranksAfter = t.Post("rank/champion_league/get", TestServer::Body(login)).data["rankList"];
    ASSERT_EQ(ranksAfter.size(), 1u);
    // A second result for the same entry is refused and the rank stays.
    const std::string before = t.Snapshot();
    EXPECT_EQ(t.Post("game/champion_league/result", TestServer::Body(login, Result(1000, 10, 10.0))).code, 8);
    EXPECT_EQ(t.Snapshot(), before);
    EXPECT_EQ(t.Post("rank/champion_league/get", TestServer::Body(login)).data["rankList"], ranksAfter);
}

// The score kept is the sum of the reply's four figures, the ones the result popup adds up, a
// boss killed included.
TEST(ServerLeagueResult, TheScoreKeptIsTheSumOfTheFiguresReplied) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("game/champion_league/enter", TestServer::Body(login, {{"atk", 1}, {"hp", 1}})).code, 0);
    t.server().clock().Advance(20000);
    Json body = Result(40000000, 12, 15.5);
    body["monsterKillCountElite"] = 2;
    body["monsterKillCountBoss"] = 1;
    Reply reply = t.Post("game/champion_league/result", TestServer::Body(login, body));
    ASSERT_EQ(reply.code, 0);
    int64_t shown = 0;
    for (const char* key :
         {"monsterBossDamagePoint", "monsterKillPointNormal", "monsterKillPointElite", "survivedTimePoint"})
        shown += reply.data.value(key, int64_t{0});
    const Json ranks = t.Post("rank/champion_league/get", TestServer::Body(login)).data;
    EXPECT_EQ(ranks["myRank"].value("score", int64_t{-1}), shown);
    // The boss killed is in the boss figure, beside the damage (the sample divides it by 100).
    EXPECT_GT(reply.data.value("monsterBossDamagePoint", int64_t{0}), 40000000 / 100);
}

}  // namespace
}  // namespace server_test
