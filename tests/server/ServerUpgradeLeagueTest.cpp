// The upgrade chains, the league's attendance claims and its season window:
// every rule is the server's, and a refusal leaves the database as it was.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;

int64_t CountOf(const Json& items, int idx) {
    for (const Json& item : items)
        if (item.value("idx", 0) == idx) return item.value("count", int64_t{0});
    return -1;
}

void SetLevel(TestServer& t, const Login& login, int level) {
    t.server().database().Query("UPDATE accounts SET level = ?1 WHERE login_id = ?2", {level, login.loginId});
}

TEST(ServerUpgrade, EachChainIsBoughtInOrderAtItsLevelAndPrice) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    auto normal = [&](int idx) {
        return t.Post("upgrade/normal", TestServer::Body(login, {{"upgradeNormalIndex", idx}}));
    };
    auto special = [&](int idx) {
        return t.Post("upgrade/special", TestServer::Body(login, {{"upgradeSpecialtIndex", idx}}));
    };

    Reply first = normal(1);  // gold 1000, price 200
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.data["userUpgrade"]["upgradeNormalIdx"], 1);
    EXPECT_EQ(CountOf(first.data["items"], 4), 800);

    // Refusals, each leaving every table as it was.
    struct Case {
        const char* why;
        bool isSpecial;
        int idx;
        int code;
    };
    const Case refused[] = {
        {"bought already", false, 1, 2201},
        {"predecessor not bought", false, 3, 2203},
        {"no such row", false, 999, 8},
        {"special predecessor not bought", true, 102, 2203},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.why);
        std::string before = t.Snapshot();
        EXPECT_EQ((c.isSpecial ? special(c.idx) : normal(c.idx)).code, c.code);
        EXPECT_EQ(t.Snapshot(), before);
    }

    ASSERT_EQ(normal(2).code, 0);
    ASSERT_EQ(normal(3).code, 0);  // gold 400 left
    // The chain runs on into level 2: the account level holds it back.
    std::string before = t.Snapshot();
    EXPECT_EQ(normal(4).code, 2200);
    EXPECT_EQ(t.Snapshot(), before);

    SetLevel(t, login, 2);
    Reply fourth = normal(4);  // price 400
    ASSERT_EQ(fourth.code, 0);
    EXPECT_EQ(CountOf(fourth.data["items"], 4), 0);
    before = t.Snapshot();
    Reply short5 = normal(5);
    EXPECT_EQ(short5.code, 2001);
    EXPECT_EQ(short5.data["item_count"], 400);
    EXPECT_EQ(t.Snapshot(), before);

    // The special chain is its own: bought normal rows do not count for it.
    Reply s1 = special(101);
    ASSERT_EQ(s1.code, 0) << s1.data.dump();
    EXPECT_EQ(s1.data["userUpgrade"]["upgradeSpecialIdx"], 101);
    EXPECT_EQ(s1.data["userUpgrade"]["upgradeNormalIdx"], 4);
}

TEST(ServerLeague, AnAttendanceRowIsClaimedOnceWhenItsPlaysAreReached) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    auto claim = [&] { return t.Post("challenge/champion_league/attend_reward", TestServer::Body(login)); };
    std::string before = t.Snapshot();
    EXPECT_EQ(claim().code, 2601);  // no plays yet
    EXPECT_EQ(t.Snapshot(), before);

    // Four plays: the row of 3 is claimable, the row of 10 not yet.
    t.server().database().Query(
        "UPDATE accounts SET state = json_set(state, '$.league.playCount', 4) WHERE login_id = ?1", {login.loginId});
    Reply first = claim();
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(CountOf(first.data["items"], 2), 100 + 20);
    EXPECT_EQ(first.data["userChampionLeague"]["rewardedPlayCount"], 3);
    before = t.Snapshot();
    EXPECT_EQ(claim().code, 2601);
    EXPECT_EQ(t.Snapshot(), before);
}

TEST(ServerLeague, AnEntryOutsideTheSeasonIsRefused) {
    // The season set in the configuration: one hour from the test clock's start, for one hour.
    int64_t now = 0;
    {
        TestServer probe;
        now = probe.server().clock().Now();
    }
    for (int64_t offset : {int64_t{3600}, int64_t{-7200}}) {
        SCOPED_TRACE(offset);
        TestServer t([&](Json& config) {
            config["challenges"][0]["startAt"] = server::ServerClock::Utc(now + offset);
            config["challenges"][0]["endAt"] = server::ServerClock::Utc(now + offset + 3600);
        });
        Login login = t.SignInAndLogin("device-1");
        std::string before = t.Snapshot();
        EXPECT_EQ(t.Post("game/champion_league/enter", TestServer::Body(login, {{"atk", 1}, {"hp", 1}})).code, 1010);
        EXPECT_EQ(t.Snapshot(), before);
    }
}

}  // namespace
}  // namespace server_test
