/*
 * Feeds short texts and byte lists to the splitting, conversion, hex, email and URL helpers and to
 * the UTF-16 functions, and compares the results with literal values. The common rule is that bad
 * input gives a zero, an empty result or the text unchanged, and never an exception. Where an
 * error must also be logged, the test creates a TestEngine before the call and searches its log
 * afterwards. Non-ASCII text is written as escaped UTF-8 bytes, so the expected values do not
 * depend on the source encoding.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "framework/core/TamrelFunction.h"
#include "platform/testing/TestEngine.h"

using TF = TamrelFunction;
using Strings = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

namespace {

enum class Fruit { F_None = 0, F_Apple = 1, F_Pear = 2 };
inline constexpr EnumName<Fruit> kFruitNames[] = {
    {Fruit::F_None, "F_None"}, {Fruit::F_Apple, "F_Apple"}, {Fruit::F_Pear, "F_Pear"}};
// The argument serves only to select the overload. Standing in the same namespace as Fruit, the
// function can be found by argument-dependent lookup from a template. The span refers to a static
// table, so it stays valid.
std::span<const EnumName<Fruit>> EnumNames(Fruit) { return kFruitNames; }

// Copies the characters one to one, without a terminator.
Bytes B(std::string_view s) { return {s.begin(), s.end()}; }

TEST(TamrelFunctionTextTest, SplittingKeepsOrTrimsPieces) {
    // The returning form keeps spaces and empty pieces, and an empty text still counts as one
    // empty piece.
    EXPECT_EQ(TF::ParsingStringSpit("a,,b", ','), (Strings{"a", "", "b"}));
    EXPECT_EQ(TF::ParsingStringSpit(" a ", ','), (Strings{" a "}));
    EXPECT_EQ(TF::ParsingStringSpit("", ','), (Strings{""}));

    // The appending form trims each piece but keeps empty ones, and for an empty text it adds
    // nothing, hence still four entries at the end.
    Strings list{"x"};
    TF::ParsingStringSpit(list, " a ,, b", ',');
    EXPECT_EQ(list, (Strings{"x", "a", "", "b"}));  // appended, not cleared
    TF::ParsingStringSpit(list, "", ',');
    EXPECT_EQ(list.size(), 4u);

    // A piece that is no number becomes 0 instead of being dropped, so later values keep their
    // positions.
    EXPECT_EQ(TF::ParsingStringSpitToInt(" 1, x ,3", ','), (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(TF::ParsingStringSpitToInt("", ',').empty());
    EXPECT_EQ(TF::ParsingStringSpitTofloat("1.5;-2", ';'), (std::vector<float>{1.5f, -2.0f}));
    EXPECT_TRUE(TF::ParsingStringSpitTofloat("", ';').empty());
    std::vector<float> floats;
    TF::ParsingStringSpitTofloat(floats, "", ';');  // this one form appends a 0 for an empty text
    EXPECT_EQ(floats, (std::vector<float>{0.0f}));
}

TEST(TamrelFunctionTextTest, BracketedLists) {
    EXPECT_EQ(TF::ReplaceBracket("[a,b]"), "a,b");
    EXPECT_EQ(TF::ParsingBracketSplitToInt("[1, 2,x]", ','), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(TF::ParsingBracketSplitToInt("[]", ',').empty());
    // Empty brackets give one empty piece here, though the integer form gives none for the same
    // text. An entirely empty text gives no piece in this form either.
    EXPECT_EQ(TF::ParsingArrayString("[]", ','), (Strings{""}));
    EXPECT_EQ(TF::ParsingArrayString("[a, b]", ','), (Strings{"a", " b"}));
    EXPECT_EQ(TF::ParsingBracketSplitFloat("[0.5,2]", ','), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_TRUE(TF::ParsingArrayString("", ',').empty());
}

TEST(TamrelFunctionTextTest, ConversionsNeverFail) {
    // One above the largest int gives 0; the value neither wraps nor sticks at the limit. The
    // narrower types below do the same just past their own ranges.
    EXPECT_EQ(TF::ToInt("2147483648"), 0);
    EXPECT_EQ(TF::ToInt(" -12 "), -12);
    EXPECT_EQ(TF::ToInt("1.5"), 0);
    EXPECT_EQ(TF::ToInt(""), 0);
    // A minus sign is out of range for unsigned types and does not turn into a huge number.
    EXPECT_EQ(TF::ToUInt("-1"), 0u);
    EXPECT_EQ(TF::ToSByte("-128"), -128);
    EXPECT_EQ(TF::ToSByte("128"), 0);
    EXPECT_EQ(TF::ToByte("255"), 255);
    EXPECT_EQ(TF::ToByte("256"), 0);
    EXPECT_EQ(TF::ToShort("-32768"), -32768);
    EXPECT_EQ(TF::ToUShort("65536"), 0);
    EXPECT_EQ(TF::ToLong("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(TF::ToULong("18446744073709551615"), UINT64_MAX);
    // The number forms differ: float accepts thousands separators, double an exponent, and decimal
    // a trailing minus but no exponent, so "1e3" yields 0 there.
    EXPECT_EQ(TF::ToFloat("1,234.5"), 1234.5f);
    EXPECT_EQ(TF::ToFloat("abc"), 0.0f);
    EXPECT_EQ(TF::ToDouble("-2.5e3"), -2500.0);
    EXPECT_EQ(TF::ToDecimal("12.5-"), -12.5);
    EXPECT_EQ(TF::ToDecimal("1e3"), 0.0);
    // A failed conversion and a real zero look the same, so callers who must tell them apart need
    // this check. Surrounding spaces are allowed, trailing letters are not.
    EXPECT_TRUE(TF::IsNumber(" 3.25 "));
    EXPECT_FALSE(TF::IsNumber("3.25x"));
}

TEST(TamrelFunctionTextTest, BooleansAndEnumerations) {
    EXPECT_TRUE(TF::ToBool("TRUE"));
    EXPECT_TRUE(TF::ToBool(" true "));
    // The explicit length keeps the NUL in the view; a plain literal would end before it and
    // repeat an earlier case.
    EXPECT_TRUE(TF::ToBool(std::string_view("true\0", 5)));
    // As text only "true" counts, so "1" is false, whereas the integer overload takes anything but
    // 0 as true.
    EXPECT_FALSE(TF::ToBool("1"));
    EXPECT_FALSE(TF::ToBool("false"));
    EXPECT_FALSE(TF::ToBool("truey"));
    EXPECT_TRUE(TF::ToBool(-3));
    EXPECT_FALSE(TF::ToBool(0));

    // Names must match exactly, including case. The text "2" is not read as the value of F_Pear;
    // whatever does not match falls back to F_None.
    EXPECT_EQ(TF::ToEnum<Fruit>("F_Pear"), Fruit::F_Pear);
    EXPECT_EQ(TF::ToEnum<Fruit>("f_pear"), Fruit::F_None);
    EXPECT_EQ(TF::ToEnum<Fruit>("2"), Fruit::F_None);
    EXPECT_EQ(TF::ToEnum<Fruit>(""), Fruit::F_None);
    // A value without an entry in the name table is printed as its number.
    EXPECT_EQ(TF::Format("{0}/{1}", Fruit::F_Pear, static_cast<Fruit>(7)), "F_Pear/7");
}

TEST(TamrelFunctionTextTest, BytesAndHex) {
    EXPECT_EQ(TF::ToHexString(Bytes{0x0A, 0xFF}), "0aff");
    EXPECT_EQ(TF::ToHexString(Bytes{0x0A, 0xFF}, true), "0AFF");
    EXPECT_EQ(TF::ToHexString(Bytes{}), "");
    // Conversion to text stops at the first zero byte, so the c behind it is lost.
    EXPECT_EQ(TF::ToString(Bytes{'a', 'b', 0, 'c'}), "ab");
    EXPECT_EQ(TF::ToString(B("abc")), "abc");
    EXPECT_EQ(TF::ToBytes("h\xC3\xA9"), (Bytes{'h', 0xC3, 0xA9}));

    // The nines mark bytes that were not written. A short buffer cuts the text, and a long one
    // keeps its old contents behind it, with no terminator added.
    std::array<uint8_t, 2> small{9, 9};
    TF::ToBytes("abc", small);
    EXPECT_EQ(small[0], 'a');
    EXPECT_EQ(small[1], 'b');
    std::array<uint8_t, 4> large{9, 9, 9, 9};
    TF::ToBytes("ab", large);
    EXPECT_EQ(large, (std::array<uint8_t, 4>{'a', 'b', 9, 9}));

    EXPECT_EQ(TF::ToByte(u'A'), 65);
    // The engine must exist before the next call, because its log is where the error is looked
    // for. U+0100 is 256, one more than a byte holds.
    eng::test::TestEngine t;
    EXPECT_EQ(TF::ToByte(u'\u0100'), 0);
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "does not fit a byte"));
}

TEST(TamrelFunctionTextTest, EmailAddresses) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Many rows are near twins in which one character decides: one final line feed is accepted,
    // two are not, and four digits in a bracketed group fail where one passes.
    const Case cases[] = {
        {"user@example.com", true},
        {"first.last-x_y@mail.example.co", true},
        {"a@b.c", false},       // a one-letter domain end
        {"a@b.comxx", false},   // more than four letters
        {"a@b.123", true},      // or one to three digits
        {"a@[1.2.3.4]", true},  // a bracketed address
        {"a@[1.2.3.4", true},   // whose closing bracket is optional
        {"a@[1234.2.3.4]", false},
        {"a@b..com", false},  // an empty label
        {"a@.com", false},
        {"@b.com", false},
        {"a b@c.com", false},
        {"a@b@c.com", false},
        {"a@bcom", false},
        {"a@b.com\n", true},  // "$" also matches before a final line feed
        {"a@b.com\n\n", false},
        {"\xEC\x82\xAC\xEC\x9A\xA9@\xEB\x8F\x84\xEB\xA9\x94\xEC\x9D\xB8.kr", true},  // word characters of any script
        {"a@b.c\xC3\xA9", false},           // but the end is ASCII letters only
        {"\xF0\x9D\x90\x80@b.com", false},  // a character beyond U+FFFF is no word character
        {"", false},
    };
    // All rows share this check, so the text is printed to tell which one failed.
    for (const Case& c : cases) EXPECT_EQ(TF::IsValidEmail(c.text), c.valid) << c.text;
}

TEST(TamrelFunctionTextTest, UrlDecoding) {
    // The escape gives a real plus sign while the bare plus becomes a space, so plus signs must
    // not be replaced after the escapes are decoded. The invalid %zz stays as written.
    EXPECT_EQ(TF::UrlDecodeToBytes("a%2Bb+c%zz"), B("a+b c%zz"));
    EXPECT_EQ(TF::UrlDecodeToBytes(B("%4")), B("%4"));  // an escape needs both digits in the range
    EXPECT_EQ(TF::UrlDecodeToBytes(B("x%41y"), 1, 3), B("A"));
    // Two bytes from offset 1 cut the escape short. The digit behind the range must not be used,
    // so the text stays "%4".
    EXPECT_EQ(TF::UrlDecodeToBytes(B("x%41y"), 1, 2), B("%4"));
    EXPECT_TRUE(TF::UrlDecodeToBytes(B("abc"), 1, 0).empty());

    // The three escaped bytes form one character, the euro sign. In "%%41" the first percent sign
    // starts no valid escape and stays, and the rest becomes A.
    const Bytes text = B("%E2%82%AC+%u00e9%%41%zz");
    EXPECT_EQ(TF::UrlDecode(text, 0, static_cast<int>(text.size()), &TextEncoding::UTF8()),
              "\xE2\x82\xAC \xC3\xA9%A%zz");
    // A surrogate pair given as two UTF-16 escapes.
    const Bytes pair = B("%ud83d%ude00");
    // The halves must be joined before encoding: D83D and DE00 make U+1F600, four bytes in UTF-8.
    EXPECT_EQ(TF::UrlDecode(pair, 0, static_cast<int>(pair.size()), &TextEncoding::UTF8()), "\xF0\x9F\x98\x80");

    EXPECT_EQ(TF::GetInt('f'), 15);
    EXPECT_EQ(TF::GetInt('g'), -1);
    EXPECT_EQ(TF::GetChar(B("1aF"), 0, 3), 0x1AF);
    EXPECT_EQ(TF::GetChar(B("1aF"), 0, 0), 0);
    // The escape takes exactly four hex digits, so this is an accented e followed by 1; one
    // invalid digit makes the whole result -1.
    EXPECT_EQ(TF::GetChar(u"\u00e91", 0, 2), -1);
}

TEST(TamrelFunctionTextTest, UrlDecodingArgumentErrorsAreLogged) {
    eng::test::TestEngine t;
    const Bytes b = B("abc");
    // Offset 3 equals the length and is already outside. In the next call two bytes remain after
    // offset 1, so a count of 5 is refused.
    EXPECT_TRUE(TF::UrlDecodeToBytes(b, 3, 1).empty());
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "offset"));
    EXPECT_TRUE(TF::UrlDecodeToBytes(b, 1, 5).empty());
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "count"));
    EXPECT_EQ(TF::UrlDecode(b, -1, 1, &TextEncoding::UTF8()), "");
    EXPECT_EQ(TF::UrlDecode(b, 0, 1, nullptr), "");
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "argument missing: e"));
}

TEST(Utf16Test, CountsAndCutsInUtf16Units) {
    EXPECT_EQ(utf16::Length("abc"), 3);
    EXPECT_EQ(utf16::Length("\xC3\xA9"), 1);
    EXPECT_EQ(utf16::Length("\xF0\x9F\x98\x80"), 2);
    // The literal is split because a hex escape would otherwise swallow the b. Units 1 and 2 are
    // the two halves of the one character.
    EXPECT_EQ(utf16::Substring("a\xF0\x9F\x98\x80"
                               "b",
                               1, 2),
              "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16::Substring("a\xF0\x9F\x98\x80"
                               "b",
                               2),
              "\xEF\xBF\xBD"
              "b");  // half a pair
    // A start past the end gives an empty text, not an error.
    EXPECT_EQ(utf16::Substring("abc", 5), "");
    EXPECT_EQ(utf16::ToUtf8(utf16::FromUtf8("x\xFFy")), "x\xEF\xBF\xBDy");
}

TEST(Utf16Test, BadBytesCostOneReplacementEach) {
    const std::string R = "\xEF\xBF\xBD";  // U+FFFD
    // The fields are std::string with explicit lengths where needed, so the row with a NUL is
    // compared in full.
    struct Case {
        std::string in, out;
    };
    // After a bad byte, decoding resumes at the very next one, so the number of marks equals the
    // number of bad bytes: a cut sequence of two bytes gives two marks, not one.
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD", "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD"},  // valid, kept as is
        {"a\xFF"
         "b",
         "a" + R + "b"},  // a byte that starts nothing
        {"a\x80"
         "b",
         "a" + R + "b"},                                   // a lone continuation byte
        {"a\xE2\x82", "a" + R + R},                        // a sequence cut short at the end
        {"\xC0\xAF", R + R},                               // an overlong form
        {"\xED\xA0\x80", R + R + R},                       // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", R + R + R + R},               // beyond U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // a NUL is a character
    };
    for (const Case& c : cases) EXPECT_EQ(utf16::ToValidUtf8(c.in), c.out) << c.in;
}

}  // namespace
