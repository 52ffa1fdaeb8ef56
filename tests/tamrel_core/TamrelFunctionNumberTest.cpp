/*
 * Pins down the exact text and values the number, date and time helpers produce: digit grouping,
 * short unit names, ordinals, remaining times, Unix times and rounding. Most checks call a static
 * helper with a literal and compare the result. Where the outcome depends on the device's
 * separators, the local time offset or the log, the test creates a TestEngine first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/TamrelFunction.h"
#include "framework/core/TextFormat.h"
#include "platform/testing/TestEngine.h"

using TF = TamrelFunction;
using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

namespace {

TEST(TamrelFunctionNumberTest, GroupedNumbers) {
    EXPECT_EQ(TF::FormatNumber(0), "0");
    EXPECT_EQ(TF::FormatNumber(1234567), "1,234,567");
    EXPECT_EQ(TF::FormatNumber(-1234), "-1,234");
    EXPECT_EQ(TF::FormatNumber(uint32_t{4000000000u}), "4,000,000,000");
    EXPECT_EQ(TF::FormatNumber(int64_t{-9000000000}), "-9,000,000,000");
    EXPECT_EQ(TF::FormatNumber(uint64_t{0}), "0");
    // The plain form keeps at most one decimal, the P2 form two and the P3 form three. Trailing
    // zeros are dropped, so 1.5 stays "1.5".
    EXPECT_EQ(TF::FormatNumber(1234.56), "1,234.6");
    EXPECT_EQ(TF::FormatNumber(1234.56f), "1,234.6");
    EXPECT_EQ(TF::FormatNumber(0.0), "0");
    EXPECT_EQ(TF::FormatNumberP2(0.005), "0.01");
    EXPECT_EQ(TF::FormatNumberP2(1.5f), "1.5");
    EXPECT_EQ(TF::FormatNumberP3(2.5), "2.5");
    EXPECT_EQ(TF::FormatNumberP3(1234.56789), "1,234.568");
    // The text form always uses "," and takes any characters.
    EXPECT_EQ(TF::FormatNumber(std::string_view("1234567")), "1,234,567");
    EXPECT_EQ(TF::FormatNumber(std::string_view("123")), "123");
    // Groups are counted in threes from the right without looking at what the characters are.
    EXPECT_EQ(TF::FormatNumber(std::string_view("abcd")), "a,bcd");
    EXPECT_EQ(TF::FormatNumber(std::string_view("")), "");
}

TEST(TamrelFunctionNumberTest, GroupedNumbersFollowTheDeviceSeparators) {
    eng::test::TestEngine t;
    t->device().decimalSeparator = ",";
    t->device().groupSeparator = ".";
    EXPECT_EQ(TF::FormatNumber(1234567), "1.234.567");
    EXPECT_EQ(TF::FormatNumberP2(1234.5), "1.234,5");
    // Numbers follow the device, but the text form keeps its fixed ",".
    EXPECT_EQ(TF::FormatNumber(std::string_view("1234")), "1,234");
}

// Whole numbers are written straight, not through the custom format: both must give the same
// text at every length (group edges, the types' ends, past the 15 digits the format keeps), with
// any separator (a longer one, none).
TEST(TamrelFunctionNumberTest, GroupedWholeNumbersMatchTheCustomFormat) {
    const int64_t values[] = {1,
                              -1,
                              999,
                              1000,
                              -1000,
                              999999,
                              1000000,
                              123456789012345,
                              999999999999999,
                              1000000000000000,
                              -1234567890123456789,
                              std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min()};
    for (const char* separator : {",", ".", "", "\xC2\xA0"}) {
        // A new engine for each separator, so no setting carries over from the previous round.
        eng::test::TestEngine t;
        t->device().groupSeparator = separator;
        for (const int64_t v : values) {
            EXPECT_EQ(TF::FormatNumber(v), textformat::Format("{0:#,#}", v)) << v << " '" << separator << "'";
            // The same bits read as unsigned: -1 becomes 18446744073709551615, so the upper end of
            // that type is covered too.
            const auto u = static_cast<uint64_t>(v);
            EXPECT_EQ(TF::FormatNumber(u), textformat::Format("{0:#,#}", u)) << u;
            const auto i = static_cast<int32_t>(v);
            // Narrowing can leave 0, as it does for the smallest 64-bit value, whose low 32 bits
            // are all zero. Zero is kept out of the comparison.
            if (i != 0) EXPECT_EQ(TF::FormatNumber(i), textformat::Format("{0:#,#}", i)) << i;
            const auto w = static_cast<uint32_t>(v);
            if (w != 0) EXPECT_EQ(TF::FormatNumber(w), textformat::Format("{0:#,#}", w)) << w;
        }
        // Its magnitude, 2147483648, does not fit into int32_t, so a plain negation would
        // overflow.
        EXPECT_EQ(TF::FormatNumber(std::numeric_limits<int32_t>::min()),
                  textformat::Format("{0:#,#}", std::numeric_limits<int32_t>::min()));
    }
}

TEST(TamrelFunctionNumberTest, UnitStrings) {
    struct Case {
        double value;
        const char* expect;
    };
    // Below the threshold, values are rounded and get no unit: 12.345 gives 12.35, and 999.999
    // gives "1000" because the choice is made before rounding. With a unit, further digits are cut
    // off: 1999 gives 1.99K, not 2K. A fraction that is zero after the cut disappears (1005 gives
    // 1K), but otherwise both digits stay (1200 gives 1.20K). Negative values stay below the
    // threshold and never get a unit.
    const Case cases[] = {{999.999, "1000"}, {1000, "1K"},        {1234, "1.23K"},    {1200, "1.20K"}, {1005, "1K"},
                          {1999, "1.99K"},   {999999, "999.99K"}, {1234567, "1.23M"}, {1e12, "1T"},    {1e15, "1AA"},
                          {12.345, "12.35"}, {-5000, "-5000"},    {2.6e16, "26AA"},   {1e18, "1BB"}};
    for (const Case& c : cases) EXPECT_EQ(TF::GetNumberUnitString(c.value), c.expect) << c.value;

    // One decimal, also cut off: 123.456 becomes 123.4, and 1.05 becomes 1.0, shown as "1K".
    EXPECT_EQ(TF::GetNumberUnitStringP1(123456), "123.4K");
    EXPECT_EQ(TF::GetNumberUnitStringP1(1050), "1K");
    EXPECT_EQ(TF::GetNumberUnitStringP1(150, 2), "150");
    EXPECT_EQ(TF::GetNumberUnitStringP1(99.96), "100");
    // The second argument sets the threshold as a power of ten: with 4, units begin at 10000, so
    // 5000 is written out and 50000 becomes 50K.
    EXPECT_EQ(TF::GetNumberUnitString(5000, 4), "5000");
    EXPECT_EQ(TF::GetNumberUnitString(50000, 4), "50K");
    // Above nine digits the threshold stays at the largest 32-bit integer.
    EXPECT_EQ(TF::GetNumberUnitString(2147483646.0, 12), "2147483646");
    // 3e9 lies above the capped threshold of 2147483647, so it gets a unit although 12 digits were
    // allowed.
    EXPECT_EQ(TF::GetNumberUnitString(3e9, 12), "3B");

    EXPECT_EQ(TF::GetNumberUnitString(std::string_view("1234")), "1.23K");
    EXPECT_EQ(TF::GetNumberUnitString(std::string_view("12.5")), "12.5");
    EXPECT_EQ(TF::GetNumberUnitStringP1(std::string_view("98765")), "98.7K");
}

TEST(TamrelFunctionNumberTest, UnitTableHasNinetyOneUnits) {
    // Converts a number that needs a unit first, so the table is in use before its entries are
    // read.
    TF::GetNumberUnitString(1e4);
    // 4 short units (K, M, B, T), then 26 each of two, three and four equal letters, then 9 of
    // five letters: 4 + 3 * 26 + 9 = 91. Entry n stands for 10 to the power 3 * (n + 1), so entry
    // 4, "AA", is 1e15.
    ASSERT_EQ(TF::g_strMeasure.size(), 91u);
    EXPECT_EQ(TF::g_strMeasure[4], "AA");
    EXPECT_EQ(TF::g_strMeasure[29], "ZZ");
    EXPECT_EQ(TF::g_strMeasure[30], "AAA");
    EXPECT_EQ(TF::g_strMeasure[82], "AAAAA");
    EXPECT_EQ(TF::g_strMeasure[90], "IIIII");
}

TEST(TamrelFunctionNumberTest, UnitStringOfABadTextIsLoggedAsZero) {
    eng::test::TestEngine t;
    // The whole text has to be a number; the leading 12 is not used.
    EXPECT_EQ(TF::GetNumberUnitString(std::string_view("12x")), "0");
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "is not a number"));
}

TEST(TamrelFunctionNumberTest, TenThousandGroups) {
    // Split into groups of four digits: 1 | 2345 | 6789. The two highest groups show as 1m and
    // 2345t, and the rest is dropped unless the second argument asks for all groups.
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(123456789), "1m2345t");
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(123456789, true), "1m2345t6789");
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(0), "0");
    // The third argument puts a plus sign before values that are not negative, 0 included.
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(5, false, true), "+5");
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(-5, false, true), "-5");
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(0, false, true), "+0");
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(10000), "1t");
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(10005), "1t5");
    // Groups of zero are skipped; only the two highest non-zero groups show.
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(100000005), "1m5");
    // Reads as 1234 | 5678 | 9012 | 3456; the two lower groups are dropped, not rounded into the
    // ones shown.
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(1234567890123456.0), "1234r5678m");
    EXPECT_EQ(TF::GetNumberUnitStringImgForCasino(2e16 + 3e12), "2b3r");
    // Unit names are given from the largest down. 12 | 0000 | 3000 has a middle group of zero, so
    // its unit "W" does not show.
    EXPECT_EQ(TF::GetNumberUnitStringForCasino(1200003000, "Q", "T", "H", "W", true), "12H3000");
}

TEST(TamrelFunctionNumberTest, Ordinals) {
    // 11, 12, 13 and 111 take "th" despite their last digit, so the last two digits decide.
    // Negative numbers and 0 take "th" as well.
    const std::pair<int, const char*> cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"},   {12, "12th"},   {13, "13th"}, {21, "21st"},
                                                 {111, "111th"}, {102, "102nd"}, {-1, "-1th"}, {0, "0th"}};
    for (const auto& [n, expect] : cases) EXPECT_EQ(TF::GetOrdinal(n), expect) << n;
}

TEST(TamrelFunctionNumberTest, Dates) {
    const DateTime d(2024, 3, 5);
    EXPECT_EQ(TF::FormatDate(d), "2024-03-05");
    // With true, month and day lose their leading zeros.
    EXPECT_EQ(TF::FormatDate(d, "-", true), "2024-3-5");
    EXPECT_EQ(TF::FormatDate(d, "."), "2024.03.05");
    EXPECT_EQ(TF::FormatDateString(d, "Y", "M", "D"), "2024Y 03M 05D");
    EXPECT_EQ(TF::FormatDateString(d, "Y", "M", "D", true), "2024Y 3M 5D");
    // True means that both times fall on the same calendar day, whatever the hour.
    EXPECT_TRUE(TF::DiffDate(DateTime(2024, 3, 5, 1, 0, 0), DateTime(2024, 3, 5, 23, 59, 59)));
    EXPECT_FALSE(TF::DiffDate(DateTime(2024, 3, 5), DateTime(2024, 3, 6)));
}

TEST(TamrelFunctionNumberTest, RemainingTimes) {
    // Days to seconds viewed, at most two units, unit words with spacing.
    auto worded = [](TimeSpan s) {
        return TF::FormatRemainTime(s, 2, true, true, true, true, false, false, false, false, false, false, false, "d ",
                                    "h ", "m ", "s", "", true);
    };
    // The 3 minutes are dropped because two units are already shown. The gap is two spaces wide:
    // one from the unit word "d ", one from the spacing flag.
    EXPECT_EQ(worded(TimeSpan(1, 5, 3, 0)), "01d  05h");
    EXPECT_EQ(worded(TimeSpan(0, 5, 3)), "05m  03s");
    EXPECT_EQ(worded(TimeSpan(0, 0, 45)), "45s");
    // With no unit to show, the result is "0" rather than an empty text.
    EXPECT_EQ(worded(TimeSpan()), "0");
    // Once a unit shows, the later ones show even when zero.
    EXPECT_EQ(worded(TimeSpan(0, 2, 0, 0)), "02h  00m");

    EXPECT_EQ(TF::FormatRemainTime(TimeSpan(1, 2, 3), false, true, true, true, false), "01:02:03");
    // A leading hour of zero is left out, unless the forced hours further down ask for it.
    EXPECT_EQ(TF::FormatRemainTime(TimeSpan(0, 1, 2), false, true, true, true, false), "01:02");
    // The fraction has two digits, so 234 milliseconds are shown as 23.
    EXPECT_EQ(TF::FormatRemainTime(1.234, false, true, true, true, true), "01.23");
    // The last flag turns off zero padding: "1:2" instead of "01:02".
    EXPECT_EQ(TF::FormatRemainTime(TimeSpan(0, 1, 2), false, true, true, true, false, false, false, false, false, false,
                                   false, "", "", "", "", "", false, true),
              "1:2");
    EXPECT_EQ(TF::FormatRemainTime(TimeSpan(0, 0, 7), false, true, true, true, false, false, false, true),
              "00:00:07");  // forced hours
    // Days folded into the hours: 26 hours, and no second hour part.
    EXPECT_EQ(TF::FormatRemainTime(TimeSpan(1, 2, 5, 0), true, true, true, false, false, true), "26:05");
    // The cap as the second argument of the seconds form.
    EXPECT_EQ(TF::FormatRemainTime(3725.0, 1, false, true, true, true, false), "01");
    // The seconds form rounds to the nearest millisecond.
    EXPECT_EQ(TF::FormatRemainTime(59.9996, false, false, true, true, false), "01:00");
    // 2880 minutes divided by 1440 minutes a day.
    EXPECT_EQ(TF::FormatMinuteToDay(2880), "2");
    EXPECT_EQ(TF::FormatSecToDay(0), "0");
    EXPECT_EQ(TF::FormatSecToDay(86400u * 366), "1");
}

TEST(TamrelFunctionNumberTest, UnixTimes) {
    eng::test::TestEngine t;  // local time is UTC + 9 h
    EXPECT_EQ(TF::ConvertFromUnixTimestamp(0), DateTime(1970, 1, 1));
    // This form leaves the kind open, while the nanosecond form below marks its result as UTC. The
    // difference matters when converting back, because a date without a kind is read as local
    // time.
    EXPECT_EQ(TF::ConvertFromUnixTimestamp(0).Kind(), DateTimeKind::Unspecified);
    // A tick is 100 ns, so 1.5 s are 15,000,000 ticks.
    EXPECT_EQ(TF::ConvertFromUnixTimestamp(1.5).Ticks(), DateTime::kUnixEpochTicks + 15000000);
    EXPECT_EQ(TF::ConvertToUnixTimestamp(DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc)), 86400.0);
    // A date without a kind counts as local time.
    EXPECT_EQ(TF::ConvertToUnixTimestamp(DateTime(1970, 1, 2, 9, 0, 0)), 86400.0);
    const DateTime nano = TF::ConvertFromUnixNanoTimestamp(1.5e9);
    EXPECT_EQ(nano, DateTime(1970, 1, 1, 0, 0, 1, 500, DateTimeKind::Utc));
    EXPECT_EQ(nano.Kind(), DateTimeKind::Utc);
    // A value far beyond the calendar is held at the latest date instead of overflowing.
    EXPECT_EQ(TF::ConvertFromUnixTimestamp(1e300), DateTime::MaxValue());
}

TEST(TamrelFunctionNumberTest, ConvertFromUtcUsesTheWallClockOffset) {
    eng::test::TestEngine t;
    const DateTime local = TF::ConvertFromUtc(DateTime(2026, 1, 1, 20, 0, 0, 0, DateTimeKind::Utc));
    // 20:00 plus 9 hours passes midnight, so the day changes as well.
    EXPECT_EQ(local, DateTime(2026, 1, 2, 5, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(TF::ConvertFromUtc(local), local);  // already local: refused
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "already local"));
}

TEST(TamrelFunctionNumberTest, Rounding) {
    // By default a half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(TF::Round(2.5f), 2.0f);
    EXPECT_EQ(TF::Round(3.5f), 4.0f);
    EXPECT_EQ(TF::Round(-2.5f), -2.0f);
    EXPECT_EQ(TF::Round(2.5f, MidpointRounding::AwayFromZero), 3.0f);
    EXPECT_EQ(TF::Round(-2.5f, MidpointRounding::AwayFromZero), -3.0f);
    // 1.25 is exact in binary and so a true midpoint: the even rule gives 1.2, away from zero
    // gives 1.3.
    EXPECT_EQ(TF::Round(1.25f, 1), 1.2f);
    EXPECT_EQ(TF::Round(1.25f, 1, MidpointRounding::AwayFromZero), 1.3f);
    EXPECT_EQ(TF::Round(1.2345f, 2), 1.23f);
    // The distance is 5. At 2 time units for a distance of 10, that takes 5 / 10 * 2 = 1.
    EXPECT_FLOAT_EQ(TF::DistanceToTime({0, 0, 0}, {3, 4, 0}, 2.0f, 10.0f), 1.0f);
    EXPECT_EQ(TF::Format("{0} / {1:N0}", "a", 1234), "a / 1,234");
}

}  // namespace
