/*
 * Checks dates and time spans as they are read from text and written back. Results are compared as
 * ticks, ten million to the second, so a lost fraction or a wrong offset shows up. Local times
 * need an offset, which comes from a running test engine.
 */
#include <gtest/gtest.h>

#include "platform/DateTimeText.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

// The expected value and kind are read just for rows that should parse; refused rows leave them
// empty.
struct DateCase {
    const char* text;
    bool ok;
    DateTime expect;
    DateTimeKind kind;
};

TEST(DateTimeTextTest, ParsesIsoTextAndTurnsZonesIntoUtc) {
    // A zone offset is subtracted to reach UTC: 05:06:07+09:00 becomes 20:06:07 on the day before.
    // The row in year 1 is refused because that step would pass the earliest date.
    const DateCase cases[] = {
        {"2026-03-04", true, DateTime(2026, 3, 4), DateTimeKind::Unspecified},
        {" 2026-03-04T05:06:07 ", true, DateTime(2026, 3, 4, 5, 6, 7), DateTimeKind::Unspecified},
        {"2026-03-04 05:06", true, DateTime(2026, 3, 4, 5, 6, 0), DateTimeKind::Unspecified},
        {"2026-03-04T05:06:07.25", true, DateTime(2026, 3, 4, 5, 6, 7, 250), DateTimeKind::Unspecified},
        {"2026-03-04T05:06:07Z", true, DateTime(2026, 3, 4, 5, 6, 7), DateTimeKind::Utc},
        {"2026-03-04T05:06:07+09:00", true, DateTime(2026, 3, 3, 20, 6, 7), DateTimeKind::Utc},
        {"2026-03-04T05:06:07-0130", true, DateTime(2026, 3, 4, 6, 36, 7), DateTimeKind::Utc},
        {"2026-02-30", false, {}, {}},
        {"2026-03-04T25:00:00", false, {}, {}},
        {"2026-03-04T05:06:07+09:00x", false, {}, {}},
        {"0001-01-01T00:00:00+01:00", false, {}, {}},
        {"12", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseDateTime(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(parsed->Ticks(), c.expect.Ticks());
        EXPECT_EQ(parsed->Kind(), c.kind);
    }
    // Digits past the seventh are dropped.
    EXPECT_EQ(ParseDateTime("2026-03-04T05:06:07.123456789")->Ticks() % TimeSpan::kTicksPerSecond, 1234567);
}

TEST(DateTimeTextTest, WritesRoundTripText) {
    // 1'230'000 ticks are 0.123 s; the writer drops the trailing zeros of the fraction.
    DateTime utc = DateTime(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc) + TimeSpan(1'230'000);
    EXPECT_EQ(ToIsoString(utc), "2026-03-04T05:06:07.123Z");
    EXPECT_EQ(ParseDateTime(ToIsoString(utc))->Ticks(), utc.Ticks());
    EXPECT_EQ(ToIsoString(DateTime(2026, 3, 4)), "2026-03-04T00:00:00");

    test::TestEngine t;  // local offset +09:00
    EXPECT_EQ(ToIsoString(DateTime(2026, 3, 4, 14, 0, 0, 0, DateTimeKind::Local)), "2026-03-04T14:00:00+09:00");
    EXPECT_EQ(ParseDateTime("2026-03-04T14:00:00+09:00")->Ticks(), DateTime(2026, 3, 4, 5, 0, 0).Ticks());
}

TEST(DateTimeTextTest, TimeSpanText) {
    EXPECT_EQ(ParseTimeSpan("01:02:03")->Ticks(), TimeSpan(1, 2, 3).Ticks());
    // The sign covers the whole value, days and fraction included.
    EXPECT_EQ(ParseTimeSpan("-2.01:02:03.5")->Ticks(), -(TimeSpan(2, 1, 2, 3).Ticks() + 5'000'000));
    // A lone number counts days, while two fields are hours and minutes.
    EXPECT_EQ(ParseTimeSpan("3")->Ticks(), TimeSpan(3, 0, 0, 0).Ticks());
    EXPECT_EQ(ParseTimeSpan(" 00:30 ")->Ticks(), TimeSpan(0, 30, 0).Ticks());
    // Hours do not carry into days, and days are set off by a dot, so four colon fields are
    // refused.
    EXPECT_FALSE(ParseTimeSpan("24:00:00"));
    EXPECT_FALSE(ParseTimeSpan("1:2:3:4"));
    EXPECT_FALSE(ParseTimeSpan("x"));
    EXPECT_EQ(ToTimeSpanString(TimeSpan(1, 2, 3)), "01:02:03");
    EXPECT_EQ(ToTimeSpanString(-(TimeSpan(2, 1, 2, 3) + TimeSpan(5'000'000))), "-2.01:02:03.5000000");
    // The lowest tick count has no positive counterpart in 64 signed bits, so plain negation
    // cannot give its magnitude.
    EXPECT_EQ(ToTimeSpanString(TimeSpan(INT64_MIN)), "-10675199.02:48:05.4775808");
}

}  // namespace
