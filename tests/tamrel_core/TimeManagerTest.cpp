/*
 * Checks a clock that follows the server's time once a reply has anchored it, and the device's
 * clocks until then. Replies reach SetTime either through the client's request queue or as JSON
 * built by hand. After that the tests move engine time and wall time separately, to show which of
 * them carries the clock on.
 */
#include <gtest/gtest.h>

#include "framework/core/TimeManager.h"
#include "platform/testing/FakeWebBackend.h"
#include "tests/support/ProtocolTestServer.h"
#include "tests/tamrel_core/WebTestClient.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

namespace {

// The two strings are pasted between quotes without escaping, so they must not contain quotes or
// backslashes themselves.
JsonPtr TimeReply(const std::string& local, const std::string& utc) {
    return SerializerJson::ParseJson(R"({"server_time":")" + local + R"(","server_utc_time":")" + utc + R"("})");
}

TEST(TimeManagerTest, FollowsTheServerByUnscaledTime) {
    eng::test::TestEngine t(tamrel_test::ProtocolTestOptions());
    // Anchored from a time reply through the request queue.
    std::string envelope =
        R"({"code":0,"data":{"server_time":"2026-03-01T12:00:00","server_utc_time":"2026-03-01T03:00:00Z"}})";
    t->SetWebBackend(std::make_unique<eng::test::FakeWebBackend>([&](const eng::WebRequest&) {
        return eng::test::FakeWebReply{eng::WebResult::Success, 200,
                                       tamrel_test::ProtocolTestServer::Seal(envelope, tamrel_test::kTestRequestKey),
                                       ""};
    }));
    TimeManager* clock = TimeManager::Instance();
    auto* client = webtest::TestGameClient::Instance();
    client->Init("http://game.test/", 1500);
    t.Step();
    client->SendTest<100>("app/time", 0, [clock](JsonPtr data) { clock->SetTime(data); });
    ASSERT_TRUE(t.RunUntil([&] { return clock->IsStarted(); }, 10));
    EXPECT_EQ(clock->GetCurUtcTime(), DateTime(2026, 3, 1, 3, 0, 0));
    EXPECT_EQ(clock->GetCurUtcTime().Kind(), DateTimeKind::Utc);
    // The local time reads one second more than the server sent, 12:00:00 becoming 12:00:01, while
    // the UTC time is taken as it came.
    EXPECT_EQ(clock->GetCurTime(), DateTime(2026, 3, 1, 12, 0, 1));

    // Neither the time scale nor the device clock moves it.
    t->SetTimeScale(0);
    t.AdvanceWallClock(TimeSpan(5, 0, 0));
    t.StepSeconds(10);
    EXPECT_EQ(clock->GetCurUtcTime(), DateTime(2026, 3, 1, 3, 0, 10));
    EXPECT_EQ(clock->GetCurTime(), DateTime(2026, 3, 1, 12, 0, 11));
}

TEST(TimeManagerTest, DaysOfWeekAndIncompleteReplies) {
    eng::test::TestEngine t;
    TimeManager* clock = TimeManager::Instance();
    t.Step();
    // The two times fall on different dates, 1 March and 28 February, so the weekday getters must
    // each use their own value.
    clock->SetTime(TimeReply("2026-03-01T08:00:00", "2026-02-28T23:00:00Z"));
    EXPECT_EQ(clock->GetDayOfWeek(), eng::DayOfWeek::Sunday);
    EXPECT_EQ(clock->GetUtcDayOfWeek(), eng::DayOfWeek::Saturday);

    // A reply without a usable UTC time still anchors; the UTC value goes on from where it was.
    t.StepSeconds(2);
    clock->SetTime(TimeReply("2026-03-02T08:00:00", "soon"));
    EXPECT_EQ(clock->GetCurTime(), DateTime(2026, 3, 2, 8, 0, 1));
    // The unusable text leaves the earlier anchor in place: 23:00:00 plus the two seconds stepped
    // since.
    EXPECT_EQ(clock->GetCurUtcTime(), DateTime(2026, 2, 28, 23, 0, 2));
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Warning, "[TimeManager]"));
    t.StepSeconds(1);
    EXPECT_EQ(clock->GetCurTime(), DateTime(2026, 3, 2, 8, 0, 2));
}

TEST(TimeManagerTest, BeforeTheServerAnswersItFollowsTheDeviceClocks) {
    eng::test::TestEngineOptions options;
    options.utcStart = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    options.localOffset = TimeSpan(9, 0, 0);
    eng::test::TestEngine t(options);
    TimeManager* clock = TimeManager::Instance();
    EXPECT_FALSE(clock->IsStarted());
    EXPECT_EQ(clock->GetCurUtcTime(), DateTime(2026, 1, 1, 0, 0, 0));
    // Device UTC plus the nine-hour offset; the extra second of an anchored local time is absent
    // here.
    EXPECT_EQ(clock->GetCurTime(), DateTime(2026, 1, 1, 9, 0, 0));
    t.AdvanceWallClock(TimeSpan(1, 0, 0));  // read once, at construction
    t.Step(60);
    // Sixty frames of 1/60 s: whole ticks, no rounding up to whole milliseconds per frame.
    EXPECT_NEAR((clock->GetCurUtcTime() - DateTime(2026, 1, 1, 0, 0, 0)).TotalSeconds(), 1.0, 1e-5);
}

}  // namespace
