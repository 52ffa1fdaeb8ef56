/*
 * Checks what the engine takes from its surroundings: local time, random numbers, identifiers and
 * directories. Clocks with a set offset, fixed seeds and scripted draws make the first two
 * repeatable. The identifier test checks form and uniqueness instead of values, and the directory
 * test works on real files under the temporary directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/DateTime.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

TEST(LocalTimeTest, ConvertsByTheWallClockOffset) {
    const ManualClock clock(DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), TimeSpan(-5, 0, 0));
    const DateTime utc(2026, 3, 1, 2, 30, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime(clock);
    // Five hours back from 02:30 on 1 March crosses midnight into February. Equality ignores the
    // kind, as this expected value has none, so the kind is checked on its own.
    EXPECT_EQ(local, DateTime(2026, 2, 28, 21, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // A value that is already local is not shifted a second time.
    EXPECT_EQ(local.ToLocalTime(clock), local);
    const DateTime back = local.ToUniversalTime(clock);
    EXPECT_EQ(back, utc);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // Without a kind: UTC for ToLocalTime, local for ToUniversalTime.
    const DateTime plain(2026, 3, 1, 2, 30, 0);
    EXPECT_EQ(plain.ToLocalTime(clock), local);
    EXPECT_EQ(plain.ToUniversalTime(clock), DateTime(2026, 3, 1, 7, 30, 0));
}

TEST(LocalTimeTest, UsesTheRunningEngineClock) {
    test::TestEngine t;  // UTC + 9 h
    EXPECT_EQ(DateTime(2026, 1, 1, 20, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2026, 1, 2, 5, 0, 0));
    // The conversions read the engine's clock at each call, so a new offset counts at once: 20:00
    // less one hour is 19:00.
    t.clock().SetOffset(TimeSpan(1, 0, 0));
    EXPECT_EQ(DateTime(2026, 1, 1, 20, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2026, 1, 1, 19, 0, 0));
}

TEST(SubtractiveRandomTest, TheSeedFixesTheSequence) {
    SubtractiveRandom a(12345), b(12345), c(54321);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.Next(0, 1000);
        EXPECT_EQ(va, b.Next(0, 1000));
        EXPECT_GE(va, 0);
        EXPECT_LT(va, 1000);
        // Once a difference is found, the short circuit stops drawing from c; a and b still draw
        // once per turn, which keeps them in step.
        differs = differs || va != c.Next(0, 1000);
    }
    EXPECT_TRUE(differs);
    // Equal bounds give that bound, although the upper one is otherwise excluded.
    EXPECT_EQ(a.Next(7, 7), 7);
    EXPECT_GE(a.Next(), 0);
    // A range wider than 31 bits still gives values inside it.
    for (int i = 0; i < 20; ++i) EXPECT_GE(a.Next(INT32_MIN, INT32_MAX), INT32_MIN);
    // Negative seeds count by their magnitude, as the base library does.
    SubtractiveRandom neg(-12345), pos(12345);
    EXPECT_EQ(neg.Next(), pos.Next());
}

TEST(GuidTest, NewIdentifiersDiffer) {
    std::set<Guid> seen;
    for (int i = 0; i < 200; ++i) {
        const Guid g = Guid::NewGuid();
        // Version 4 marks a random identifier. Finding it in the high half of byte 7 means that
        // this 16-bit field is stored low byte first.
        EXPECT_EQ(g.bytes[7] >> 4, 4);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(ScriptedRandomTest, ReplacesAndRecordsTheSharedDraws) {
    test::TestEngine t;
    {
        // The script stands in for the engine's generator until this block ends; the check after
        // it shows that it has detached.
        test::ScriptedRandom script(t->random());
        script.PushInts({4, 2});
        script.PushFloats({0.25f});
        EXPECT_EQ(Random().Range(0, 10), 4);
        EXPECT_EQ(Random().Range(0.0f, 1.0f), 0.25f);
        EXPECT_EQ(Random().Range(3, 9), 2);
        EXPECT_EQ(Random().Range(5, 9), 5);  // unscripted: the low end, counted as a miss
        // The unscripted draw counts too: 4, 2 and the miss make three. Floats have a queue and
        // count of their own.
        EXPECT_EQ(script.intDraws(), 3);
        EXPECT_EQ(script.floatDraws(), 1);
        EXPECT_EQ(script.intRanges()[1], std::make_pair(3, 9));
        EXPECT_EQ(script.misses(), 1);
    }
    EXPECT_EQ(t->random().script(), nullptr);
}

TEST(FileSystemTest, CreatesNestedDirectories) {
    // The process id keeps test runs at the same time out of each other's directories.
    const auto root = std::filesystem::temp_directory_path() / ("tamrel_fs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const std::string nested = (root / "a" / "b").string();
    EXPECT_FALSE(DirectoryExists(nested));
    std::string error;
    EXPECT_TRUE(CreateDirectories(nested, error)) << error;
    EXPECT_TRUE(DirectoryExists(nested));
    EXPECT_TRUE(CreateDirectories(nested, error));  // already there
    const std::string file = (root / "f").string();
    { std::ofstream(file) << "x"; }
    EXPECT_FALSE(DirectoryExists(file));
    // A plain file in the way makes creation fail with a message, unlike an existing directory,
    // which counts as success.
    EXPECT_FALSE(CreateDirectories(file, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(CurrentDirectory().empty());
    EXPECT_NE(CurrentDirectory().back(), '/');
    std::filesystem::remove_all(root);
}

}  // namespace
