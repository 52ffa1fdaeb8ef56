// Many loopback clients on one account: every request applies whole, one
// after another, so no spend is lost and energy never goes below zero.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "ServerTestSupport.h"

namespace server_test {
namespace {

// The sums are fixed whatever the thread order: 8 * 200 = 1600 requests, half of them enters. 3000
// energy pays for 3000 / 5 = 600, and the other 200 are refused.
TEST(ServerConcurrency, EightClientsLoseNoUpdate) {
    constexpr int kClients = 8, kRequests = 200, kCost = 5;
    // Static, so the lambda below can use it without a capture.
    static constexpr int kEnergy = 3000;
    TestServer t([](Json& config) {
        for (Json& item : config["starterItems"])
            if (item["idx"] == 5) item["count"] = kEnergy;
    });
    TestServer::Login login = t.SignInAndLogin("device-1");
    std::string key = TestServer::RequestKey();
    // Both bodies are sealed once and then only read, so the threads can share them.
    std::string enter = Seal(TestServer::Body(login, {{"stageNum", 1}, {"atk", 1}, {"hp", 1}}).dump(), key);
    std::string read = Seal(TestServer::Body(login).dump(), key);

    std::atomic<int> entered{0}, refused{0}, failed{0};
    std::mutex mutex;
    std::multiset<int64_t> reported;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            for (int i = 0; i < kRequests; ++i) {
                // Even clients start with an enter and odd ones with a read, so both kinds
                // overlap; each client sends 100 of each.
                bool isEnter = (i + c) % 2 == 0;
                Reply reply =
                    t.PostRaw(isEnter ? "game/stage/enter" : "challenge/user_info/get", isEnter ? enter : read);
                if (!isEnter) {
                    if (reply.code != 0) ++failed;
                    continue;
                }
                if (reply.code == 2001) {
                    ++refused;
                } else if (reply.code == 0) {
                    ++entered;
                    // The counters are atomic, but the multiset is not, so inserts need the lock.
                    std::lock_guard<std::mutex> lock(mutex);
                    reported.insert(reply.data["items"][0]["count"].get<int64_t>());
                } else {
                    ++failed;
                }
            }
        });
    }
    // After the joins no thread writes, so the results are read without the lock.
    for (std::thread& client : clients) client.join();

    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(entered.load() + refused.load(), kClients * kRequests / 2);
    EXPECT_EQ(entered.load(), kEnergy / kCost);
    // Every success saw its own balance: each value from 2995 down to 0 once.
    std::multiset<int64_t> expected;
    // A multiset keeps duplicates: two enters that spent from the same balance would report one
    // value twice and break the comparison.
    for (int k = 1; k <= kEnergy / kCost; ++k) expected.insert(kEnergy - kCost * k);
    EXPECT_EQ(reported, expected);
    Reply stage = t.Post("game/stage/get_save", TestServer::Body(login));
    EXPECT_EQ(stage.code, 0);
    Reply progress = t.Post("tutorial/game_play", TestServer::Body(login, {{"atk", 1}, {"hp", 1}}));
    // The stored play count must also be 600, so no enter was paid for without being recorded.
    EXPECT_EQ(progress.data["userGameStage"]["playCount"], kEnergy / kCost);
}

}  // namespace
}  // namespace server_test
