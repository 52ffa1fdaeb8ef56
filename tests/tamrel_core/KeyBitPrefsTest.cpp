/*
 * Checks three static helpers through results that can be observed from outside: the watched-key
 * check on frames of a test engine, the bit operations on exact integers, and the prefs wrapper
 * against the engine's own Preferences and the JSON file below it. Tapped keys count once Step has
 * begun a new frame, so each tap comes before a Step. The prefs test builds its own Engine over a
 * temporary file, so wrapper, Prefs() and file all show one store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/core/AndroidKeyChecker.h"
#include "framework/core/BitwiseOperation.h"
#include "framework/core/ClientPrefs.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

// Home wins in the first frame although Escape was tapped before it, so the order of the taps does
// not decide.
TEST(AndroidKeyCheckerTest, ReportsTheFirstWatchedKeyOfTheFrame) {
    test::TestEngine t;
    t->input().TapKey(KeyCode::Escape);
    t->input().TapKey(KeyCode::Home);
    t.Step();
    EXPECT_EQ(AndroidKeyChecker::CheckKey(), AndroidKeyReult::AKR_Home);
    EXPECT_EQ(AndroidKeyChecker::CheckKey(), AndroidKeyReult::AKR_Home);  // all frame long
    t.Step();
    EXPECT_EQ(AndroidKeyChecker::CheckKey(), AndroidKeyReult::AKR_None);
    t->input().TapKey(KeyCode::Escape);
    t->input().TapKey(KeyCode::Menu);
    t.Step();
    EXPECT_EQ(AndroidKeyChecker::CheckKey(), AndroidKeyReult::AKR_Back);

    // No Step comes between these changes: the taps of the same frame are still there, and the
    // platform name alone turns the answer off and on again.
    t->device().platform = "Desktop";
    EXPECT_EQ(AndroidKeyChecker::CheckKey(), AndroidKeyReult::AKR_None);
    t->device().platform = "EditorMac";
    EXPECT_EQ(AndroidKeyChecker::CheckKey(), AndroidKeyReult::AKR_Back);
}

TEST(BitwiseOperationTest, ItemsWrapAndTheHighestBitIsOrdinary) {
    int32_t s = 0;
    BitwiseOperation::SetBitSet(s, 31);
    EXPECT_EQ(s, INT32_MIN);
    EXPECT_TRUE(BitwiseOperation::CheckBitSet(s, 31));
    // Item numbers wrap at the width of the integer: -1 & 31 is 31, the same bit as above.
    EXPECT_TRUE(BitwiseOperation::CheckBitSet(s, -1));
    BitwiseOperation::SetBitSet(s, 33);  // bit 1
    EXPECT_EQ(s, INT32_MIN | 2);
    BitwiseOperation::ClearBitSet(s, 5);
    EXPECT_EQ(s, INT32_MIN | 2);
    BitwiseOperation::ClearBitSet(s, 31);
    EXPECT_EQ(s, 2);

    uint32_t u = 0;
    BitwiseOperation::SetBitSet(u, 31);
    EXPECT_EQ(u, 0x80000000u);
    EXPECT_TRUE(BitwiseOperation::CheckBitSet(u, 63));
    int64_t l = 0;
    BitwiseOperation::SetBitSet(l, 64);  // bit 0
    BitwiseOperation::SetBitSet(l, 63);
    EXPECT_EQ(l, INT64_MIN | 1);
    EXPECT_TRUE(BitwiseOperation::CheckBitSet(l, 63));
    BitwiseOperation::ClearBitSet(l, 0);
    EXPECT_EQ(l, INT64_MIN);
    uint64_t ul = 0;
    BitwiseOperation::SetBitSet(ul, 40);
    EXPECT_TRUE(BitwiseOperation::CheckBitSet(ul, 40));
    // Bits 40 and 8 are 32 apart, so a 64-bit value that wrapped at 32 would take one for the
    // other.
    EXPECT_FALSE(BitwiseOperation::CheckBitSet(ul, 8));

    int64_t packed = 0;
    BitwiseOperation::MakeLong(packed, 1, 2);
    EXPECT_EQ(packed, (int64_t{1} << 32) + 2);
    int32_t param = 0;
    BitwiseOperation::MakeParam(param, 1, 2);
    EXPECT_EQ(param, 65538);
    // The low half keeps its sign: -1 fills the high half as well, giving -1 and not 65535.
    BitwiseOperation::MakeParam(param, 0, -1);
    EXPECT_EQ(param, -1);
}

TEST(ClientPrefsTest, KeysCarryTheProductNameAndSettersSave) {
    auto dir = std::filesystem::temp_directory_path() / ("client-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "prefs.json";
    {
        Log::SetConsoleEnabled(false);
        EngineOptions o;
        o.prefs = std::make_unique<Preferences>(file);
        o.device.productName = "Shooter";
        Engine engine(std::move(o));
        LogCapture log;

        ClientPrefs::SetInt("Level", 3);
        // The file is read while the engine still runs, so the setter itself must have written it.
        std::ifstream in(file);
        auto stored = nlohmann::json::parse(in);
        EXPECT_EQ(stored["Shooter_Level"], 3);
        EXPECT_EQ(ClientPrefs::GetInt("Level"), 3);
        EXPECT_TRUE(ClientPrefs::HasKey("Level"));
        EXPECT_FALSE(Prefs().HasKey("Level"));

        // Any stored number but 0 should read as true, hence 2 and not 1.
        Prefs().SetInt("Shooter_Flag", 2);
        EXPECT_TRUE(ClientPrefs::GetBool("Flag"));
        EXPECT_TRUE(ClientPrefs::GetBool("Missing", true));
        ClientPrefs::SetBool("Flag", false);
        EXPECT_EQ(Prefs().GetInt("Shooter_Flag"), 0);

        DateTime when(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc);
        ClientPrefs::SetDateTime("When", when);
        EXPECT_EQ(ClientPrefs::GetDateTime("When"), when);
        EXPECT_EQ(ClientPrefs::GetDateTime("Never"), DateTime::MinValue());
        ClientPrefs::SetString("Broken", "not a date");
        EXPECT_EQ(ClientPrefs::GetDateTime("Broken", when), when);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Broken' is not a date"));

        ClientPrefs::DeleteKey("Level");
        EXPECT_EQ(ClientPrefs::GetInt("Level", -4), -4);
        Log::SetConsoleEnabled(true);
    }
    // The engine went with the block above, so nothing uses the file when its directory is
    // removed.
    std::filesystem::remove_all(dir);
}

}  // namespace
