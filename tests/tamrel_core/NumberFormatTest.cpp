/*
 * Pins the exact text that numbers and composite formats produce and what the parsers accept or
 * refuse, largely through tables of input and expected result. Formatting and parsing both take
 * their separators from the device; the tests that create no engine expect a comma between groups
 * and a point before decimals. A TestEngine appears where a test has to change those separators or
 * read the error log.
 */
#include <gtest/gtest.h>

#include "framework/core/NumberFormat.h"
#include "framework/core/TextFormat.h"
#include "platform/testing/TestEngine.h"

using eng::test::TestEngine;

namespace {

// An empty format asks for the general form, which turns to an exponent at 1e15 and at 0.00001.
struct RealCase {
    double value;
    const char* format;
    const char* expect;
};

// Rounding works on at most 15 significant decimal digits: 0.1 + 0.2 is 0.30000000000000004 as a
// double and prints as 0.3. Sections split at semicolons are chosen by sign, and the negative one
// gets the magnitude, so -5 under "0;(0)" gives "(5)" without a minus. The trailing comma divides
// before rounding: 1234567 becomes 1234.567, then 1235, then "1,235".
TEST(NumberFormatTest, CustomAndStandardFormatsOfDoubles) {
    const RealCase cases[] = {
        {1234.56, "#,0.#", "1,234.6"},
        {0.005, "#,0.##", "0.01"},  // half away from zero on the decimal digits
        {2.5, "#,0.###", "2.5"},
        {0, "#,0.#", "0"},
        {0, "#,#", ""},  // callers print "0" themselves
        {-1234.5, "#,0.#", "-1,234.5"},
        {-0.001, "0.##", "0"},  // a value that rounds to zero has no sign
        {999.999, "0.##", "1000"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {7, "00", "07"},
        {123, "00", "123"},
        {1e15, "0", "1000000000000000"},
        // Beyond 15 significant digits the integer digits print as 0.
        {1234567890123456789.0, "0", "1234567890123460000"},
        {1234567.891, "#,#", "1,234,568"},
        {0.5, "#.##", ".5"},
        {12.5, ".00", "12.50"},
        {1.0, "0.00", "1.00"},
        {1234567, "#,##0,", "1,235"},  // a comma before the end scales by 1000
        {0.256, "0%", "26%"},
        {5, "'x'0' km'", "x5 km"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {1234.5678, "N2", "1,234.57"},
        {1234.5, "N0", "1,235"},
        {-0.004, "N2", "0.00"},
        {2.345, "F1", "2.3"},
        {2.35, "F1", "2.4"},
        {0.1 + 0.2, "", "0.3"},
        {1e15, "", "1E+15"},
        {123456789012.5, "", "123456789012.5"},
        {0.00001, "", "1E-05"},
        {0.0001, "", "0.0001"},
        {1.0 / 3, "G3", "0.333"},
    };
    // All rows fail at the same line, so format and value are printed to tell them apart.
    for (const RealCase& c : cases)
        EXPECT_EQ(numtext::FormatDouble(c.value, c.format), c.expect) << c.format << " " << c.value;
}

// Fifteen digits would show the error of the narrower type, as in 0.100000001490116 for 0.1f. The
// float nearest to 123456789 is 123456792, which seven digits round to 1234568 followed by two
// zeros.
TEST(NumberFormatTest, FloatsUseSevenSignificantDigits) {
    EXPECT_EQ(numtext::FormatFloat(1234.56f, "#,0.#"), "1,234.6");
    EXPECT_EQ(numtext::FormatFloat(0.1f, ""), "0.1");
    EXPECT_EQ(numtext::FormatFloat(123456789.0f, "0"), "123456800");
    EXPECT_EQ(numtext::FormatFloat(1.0f / 3, ""), "0.3333333");
}

TEST(NumberFormatTest, Integers) {
    EXPECT_EQ(numtext::FormatInt(1234567, "#,#"), "1,234,567");
    EXPECT_EQ(numtext::FormatInt(-1234, "#,#"), "-1,234");
    // The magnitude is one more than INT64_MAX, so negating the value in its own type would
    // overflow.
    EXPECT_EQ(numtext::FormatInt(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(numtext::FormatUInt(UINT64_MAX, ""), "18446744073709551615");
    EXPECT_EQ(numtext::FormatInt(42, "D5"), "00042");
    // The 5 counts digits; the sign comes on top of them.
    EXPECT_EQ(numtext::FormatInt(-42, "D5"), "-00042");
    EXPECT_EQ(numtext::FormatInt(255, "X2"), "FF");
    EXPECT_EQ(numtext::FormatInt(10, "x4"), "000a");
    // The 4 limits the value to four bytes, hence eight digits; all 64 bits of -1 would give
    // sixteen.
    EXPECT_EQ(numtext::FormatInt(-1, "X", 4), "FFFFFFFF");
    EXPECT_EQ(numtext::FormatInt(1234, "N2"), "1,234.00");
}

// Parsed formats are kept: one used again, and more distinct formats than are
// kept, each still format by their own sections.
TEST(NumberFormatTest, KeptFormatsGiveTheSameTextsAsFreshOnes) {
    // The first round meets a hundred distinct formats, the second asks for each of them again.
    // The number in the literal shows at once if a format were given the sections of another.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int n = 0; n < 100; ++n) {
            // The quotes keep the digits of n as text; a bare 0, as in 10, would be a digit
            // placeholder.
            const std::string literal = "'x" + std::to_string(n) + "'";
            // The negative value picks the second section, and 2.5 rounds away from zero to 3.
            EXPECT_EQ(numtext::FormatDouble(-2.5, "0.0" + literal + ";(0)" + literal), "(3)x" + std::to_string(n));
            EXPECT_EQ(numtext::FormatInt(1234, "#,#" + literal), "1,234x" + std::to_string(n));
        }
    }
}

// The roles of comma and point are swapped for both directions, so "1.234,5" reads as 1234.5 and
// not as a value near one.
TEST(NumberFormatTest, SeparatorsComeFromTheDevice) {
    TestEngine t;
    t->device().decimalSeparator = ",";
    t->device().groupSeparator = ".";
    EXPECT_EQ(numtext::FormatDouble(1234.56, "#,0.#"), "1.234,6");
    double v = 0;
    EXPECT_TRUE(numtext::ParseDouble("1.234,5", v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
}

// Blanks around the number are dropped, but the sign must touch its digits, and neither group
// separators nor a fraction are taken. The range is that of the target type: one above INT32_MAX
// is refused, not wrapped.
TEST(NumberFormatTest, ParsingIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int expect;
    };
    const Case cases[] = {{" -12 ", true, -12},
                          {"+7", true, 7},
                          {"2147483647", true, INT32_MAX},
                          {"2147483648", false, 0},
                          {"-2147483648", true, INT32_MIN},
                          {"1.0", false, 0},
                          {"1,000", false, 0},
                          {"", false, 0},
                          {" ", false, 0},
                          {"-", false, 0},
                          {"12a", false, 0},
                          {"0x10", false, 0},
                          {"\t5\n", true, 5},
                          {"- 5", false, 0}};
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(numtext::ParseInteger(c.text, v), c.ok) << c.text;
        // After a refusal the content of v is left open, so it is compared on success alone.
        if (c.ok) {
            EXPECT_EQ(v, c.expect) << c.text;
        }
    }
    // Starting from 9 shows that "-0" really wrote the 0 expected below.
    uint32_t u = 9;
    EXPECT_FALSE(numtext::ParseInteger("-1", u));
    EXPECT_TRUE(numtext::ParseInteger("-0", u));
    EXPECT_EQ(u, 0u);
    int64_t l = 0;
    EXPECT_TRUE(numtext::ParseInteger("-9223372036854775808", l));
    EXPECT_EQ(l, INT64_MIN);
    EXPECT_FALSE(numtext::ParseInteger("9223372036854775808", l));
}

// A group separator is accepted after a digit but not at the start. Too large an exponent fails,
// while too small a one succeeds and gives 0.
TEST(NumberFormatTest, ParsingReals) {
    struct Case {
        const char* text;
        bool ok;
        double expect;
    };
    const Case cases[] = {{" 1,234.5 ", true, 1234.5},
                          {"-.5", true, -0.5},
                          {"5.", true, 5},
                          {"1e3", true, 1000},
                          {"1.5E-2", true, 0.015},
                          {".", false, 0},
                          {"1e", false, 0},
                          {",5", false, 0},
                          {"1e400", false, 0},
                          {"1e-400", true, 0},
                          {"NaN", false, 0},
                          {"5-", false, 0},
                          {"", false, 0}};
    for (const Case& c : cases) {
        // No row expects -99, so a parser that reported success without writing would be noticed.
        double v = -99;
        EXPECT_EQ(numtext::ParseDouble(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.expect) << c.text;
        }
    }
    float f = 0;
    // 1e39 fits a double but lies above the largest float, about 3.4e38.
    EXPECT_FALSE(numtext::ParseFloat("1e39", f));
    EXPECT_TRUE(numtext::ParseFloat("3.5", f));
    EXPECT_EQ(f, 3.5f);
    double d = 0;
    // The decimal parser differs from ParseDouble on both inputs: it takes a trailing minus and
    // refuses an exponent.
    EXPECT_TRUE(numtext::ParseDecimal("5-", d));
    EXPECT_EQ(d, -5);
    EXPECT_FALSE(numtext::ParseDecimal("1e3", d));
}

TEST(TextFormatTest, CompositeFormatting) {
    EXPECT_EQ(textformat::Format("{0} / {1:N0}", 3, 12345), "3 / 12,345");
    EXPECT_EQ(textformat::Format("{1}{0}{1}", "a", "b"), "bab");
    // Read from the left, "{{" gives a brace, "{0}" the value and "}}" the closing brace.
    EXPECT_EQ(textformat::Format("{{{0}}}", 5), "{5}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(textformat::Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
    EXPECT_EQ(textformat::Format("{0:X2}{1:X2}{2:X2}", 255, 128, 0), "FF8000");
    EXPECT_EQ(textformat::Format("{0} {1} {2}", true, 1.5f, 2.25), "True 1.5 2.25");
    EXPECT_EQ(textformat::Format("{0:0.0}", 3), "3.0");
}

TEST(TextFormatTest, BadPlaceholdersStayAndAreLogged) {
    TestEngine t;
    EXPECT_EQ(textformat::Format("{0} and {2}", 1, 2), "1 and {2}");
    EXPECT_EQ(textformat::Format("a } b {x}", 1), "a } b {x}");
    EXPECT_EQ(textformat::Format("open {0", 1), "open {0");
    // Three calls leave four errors: the second text has two faults, the lone closing brace and
    // {x}.
    EXPECT_EQ(t.log().Texts(eng::LogLevel::Error).size(), 4u);
}

}  // namespace
