/*
 * Checks the binary field codec, the file header and the text-to-enumeration conversion against
 * literal bytes and values. The main table test encodes a value with one codec object, compares
 * its buffer with the expected bytes, then hands those same bytes to a second object and compares
 * what it reads. Because the bytes are written out by hand, a mistake made equally in writing and
 * reading still fails. The remaining codec tests start from crafted buffers or oversized values
 * and watch three pieces of state: the error flag, the read position and the field counters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "Script/Data/Engine/dataStringToenum.h"
#include "Script/Data/Engine/rtDataEncodeDecode.h"
#include "Script/Data/Engine/rtDataException.h"
#include "Script/Data/Engine/rtDataFileFormat.h"

using namespace tamrelData;
using Bytes = std::vector<uint8_t>;
constexpr auto kEnc = ENCODEDECODE::Encode;
constexpr auto kDec = ENCODEDECODE::Decode;

namespace {

// One byte of storage, yet the codec writes it as four bytes, so S_D becomes 3, 0, 0, 0. That gap
// lets the tests feed numbers such as 300 that fit the encoding but not the type. The fixed
// underlying type also makes casting an unnamed number such as 7 well defined.
enum class Small : uint8_t { S_A = 0, S_B = 1, S_C = 2, S_D = 3 };

// Parentheses matter here: braces would select the initializer list and ask for the two elements n
// and b instead of n copies of b.
Bytes Repeat(size_t n, uint8_t b) { return Bytes(n, b); }
// The first argument is taken by value, so the caller's array is unchanged and the copy can be
// extended and returned.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Count prefix as two bytes, low byte first: 1999 is 0x07CF and gives 0xCF, 0x07. Higher bits are
// dropped, so n must stay below 65536.
Bytes Count16(size_t n) { return {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)}; }

// One field: what it writes, whether writing raises the flag, and what reading those bytes back gives.
struct FieldCase {
    std::string name;
    // Serves both as the expected output of encode and as the input of decodeAndCheck.
    Bytes bytes;
    bool encodeError;
    std::function<void(rtDataEncodeDecode&)> encode;
    std::function<void(rtDataEncodeDecode&)> decodeAndCheck;
};

// True for an enumeration and, through the specialization below, for a vector of them. Code uses
// it to choose the codec call.
template <class T>
struct IsEnumField : std::is_enum<T> {};
template <class T>
struct IsEnumField<std::vector<T>> : std::is_enum<T> {};

template <class T>
void Code(rtDataEncodeDecode& c, ENCODEDECODE d, T& v) {
    // The choice has to be made at compile time, so that the call not meant for T is never
    // instantiated.
    if constexpr (IsEnumField<T>::value)
        c.EncodeDecodeEnum(d, v);
    else
        c.EncodeDecode(d, v);
}

// Builds a case whose value read back may differ from the value written, as with a refused text
// that returns empty. T is erased behind the two std::function members, which lets fields of
// different types share one table.
template <class T>
FieldCase Field(std::string name, T value, Bytes bytes, T back, bool encodeError = false) {
    // The lambdas capture by copy because they run long after this function's parameters are gone.
    return {std::move(name), std::move(bytes), encodeError,
            [value](rtDataEncodeDecode& c) {
                // The codec takes a non-const reference for both directions, and a captured copy
                // is const inside the lambda, so a local is needed.
                T v = value;
                Code(c, kEnc, v);
            },
            [back](rtDataEncodeDecode& c) {
                T v{};
                Code(c, kDec, v);
                // NaN compares unequal to itself, so EXPECT_EQ would fail on a correct result. The
                // constexpr test keeps std::isnan away from types such as strings and vectors, for
                // which it would not compile.
                if constexpr (std::is_floating_point_v<T>) {
                    if (std::isnan(back)) {
                        EXPECT_TRUE(std::isnan(v));
                        return;
                    }
                }
                EXPECT_EQ(v, back);
            }};
}
// Shorthand for a field that must read back exactly as written and raise no error.
template <class T>
FieldCase Field(std::string name, T value, Bytes bytes) {
    T back = value;
    return Field(std::move(name), value, std::move(bytes), back);
}

std::string Hangul(size_t characters) {
    std::string s;
    for (size_t i = 0; i < characters; ++i) s += "\xEA\xB0\x80";  // U+AC00, three bytes
    return s;
}

TEST(RowCodec, EveryFieldTypeWritesItsEncodingAndReadsBack) {
    // The two lengths sit on either side of the text limit: 1999 bytes are written in full, 2000
    // are refused and leave only a zero count.
    const std::string text1999(1999, 'x');
    const std::string text2000(2000, 'x');
    // The limit counts bytes, not characters: 700 three-byte characters make 2100 bytes and are
    // refused. Other rows pin packed layouts. The date puts its kind in the top two bits, so Utc
    // with one tick ends in 0x40, and the table id 4, 0, 2, 0 is 0x00020004, or 131076.
    const std::vector<FieldCase> cases = {
        Field<int64_t>("int64 min", std::numeric_limits<int64_t>::min(), {0, 0, 0, 0, 0, 0, 0, 0x80}),
        Field<int64_t>("int64 version", 202104301815LL, {0xf7, 0xe8, 0x5a, 0x0e, 0x2f, 0, 0, 0}),
        Field<uint64_t>("uint64 max", std::numeric_limits<uint64_t>::max(), Repeat(8, 0xff)),
        Field<int32_t>("int32 -2", -2, {0xfe, 0xff, 0xff, 0xff}),
        Field<uint32_t>("uint32", 0x01020304u, {4, 3, 2, 1}),
        Field<int16_t>("int16 min", std::numeric_limits<int16_t>::min(), {0x00, 0x80}),
        Field<uint16_t>("uint16", uint16_t{0xBEEF}, {0xEF, 0xBE}),
        Field<double>("double 2.5", 2.5, {0, 0, 0, 0, 0, 0, 0x04, 0x40}),
        Field<double>("double NaN", std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0, 0, 0, 0xf8, 0x7f}),
        Field<float>("float -1", -1.0f, {0, 0, 0x80, 0xbf}),
        Field<uint8_t>("byte", uint8_t{0xAB}, {0xAB}),
        Field<bool>("bool true", true, {1}),
        Field<bool>("bool false", false, {0}),
        Field<std::string>("empty text", "", {0, 0}),
        Field<std::string>("UTF-8 text", "가a", {4, 0, 0xEA, 0xB0, 0x80, 'a'}),
        Field<std::string>("1,999 bytes", text1999, Concat(Count16(1999), Text(text1999))),
        Field<std::string>("2,000 bytes", text2000, {0, 0}, std::string(), true),
        Field<std::string>("700 three-byte characters", Hangul(700), {0, 0}, std::string(), true),
        Field<eng::DateTime>("date and kind", eng::DateTime(1, eng::DateTimeKind::Utc), {1, 0, 0, 0, 0, 0, 0, 0x40}),
        Field<rtDataEnum::TABLE>("table id", rtDataEnum::TABLE::ItemEquip, {4, 0, 2, 0}),
        Field<Small>("one-byte enumeration", Small::S_D, {3, 0, 0, 0}),
        Field<std::vector<int32_t>>("int32 array", {1, -1}, {2, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}),
        Field<std::vector<std::string>>("text array", {"ab", ""}, {2, 0, 2, 0, 'a', 'b', 0, 0}),
        Field<std::vector<bool>>("bool array", {true, false}, {2, 0, 1, 0}),
        Field<std::vector<double>>("double array", {2.5}, {1, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40}),
        Field<std::vector<Small>>("enumeration array", {Small::S_B, Small::S_C}, {2, 0, 1, 0, 0, 0, 2, 0, 0, 0}),
        Field<std::vector<int32_t>>("empty array", {}, {0, 0}),
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        rtDataEncodeDecode writer;
        c.encode(writer);
        EXPECT_EQ(writer.m_dataEncoder.GetBuffer(), c.bytes);
        EXPECT_EQ(writer.HasError(), c.encodeError);

        // A fresh object keeps the writer's error flag out of the read. Even a refused value
        // leaves a valid encoding, a zero count, so reading must raise no flag in any row.
        rtDataEncodeDecode reader;
        reader.SetDecodeBuffer(c.bytes, static_cast<int32_t>(c.bytes.size()));
        c.decodeAndCheck(reader);
        EXPECT_FALSE(reader.HasError());
        // The whole input must be consumed; a leftover or skipped byte would shift every field
        // that follows in a real row.
        EXPECT_EQ(reader.m_dataDecoder.m_nPosRead, static_cast<int32_t>(c.bytes.size()));
    }
}

// An int32 needs four bytes and only three are there. The target starts at 99 to show that the
// failed read overwrites it with 0.
TEST(RowCodec, ShortReadRaisesTheFlagAndKeepsThePosition) {
    const Bytes bytes = {0x11, 0x22, 0x33};
    rtDataEncodeDecode c;
    c.SetDecodeBuffer(bytes, 3);
    int32_t n = 99;
    c.EncodeDecode(kDec, n);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(c.HasError());
    EXPECT_EQ(c.m_dataDecoder.m_nPosRead, 0);
    // A shorter read still succeeds from the unmoved position; the flag stays up.
    uint8_t b = 0;
    c.EncodeDecode(kDec, b);
    EXPECT_EQ(b, 0x11);
    EXPECT_TRUE(c.HasError());
    // Every text read after a failure is the empty text, and its count is consumed.
    std::string s = "old";
    // The position is 1 after the byte read, and the two count bytes move it to 3.
    c.EncodeDecode(kDec, s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(c.m_dataDecoder.m_nPosRead, 3);
    c.ReSet();
    EXPECT_FALSE(c.HasError());
}

TEST(RowCodec, ReadsAreCheckedAgainstTheValidSizeNotTheArray) {
    const Bytes bytes = {1, 0, 0, 0, 2, 0, 0, 0};
    rtDataEncodeDecode c;
    // Eight bytes are supplied but only four declared valid, so the second integer must fail
    // although its bytes exist.
    c.SetDecodeBuffer(bytes, 4);
    int32_t a = 0, b = 0;
    c.EncodeDecode(kDec, a);
    c.EncodeDecode(kDec, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(c.HasError());

    // A size larger than the bytes given is cut to them.
    rtDataEncodeDecode d;
    d.SetDecodeBuffer(std::span(bytes).first(2), 1000);
    EXPECT_EQ(d.m_dataDecoder.GetFillBufferSize(), 2);
}

TEST(RowCodec, DecodeOnlyEdgeCases) {
    struct Case {
        std::string name;
        Bytes bytes;
        std::function<void(rtDataEncodeDecode&)> check;
        bool error;
    };
    const std::vector<Case> cases = {
        {"a bool byte of 2 is true",
         {2},
         [](auto& c) {
             // Starting from false proves that the read changed it.
             bool v = false;
             c.EncodeDecode(kDec, v);
             EXPECT_TRUE(v);
         },
         false},
        {"an enumeration value with no member stays the number",
         {7, 0, 0, 0},
         [](auto& c) {
             Small v = Small::S_A;
             c.EncodeDecodeEnum(kDec, v);
             EXPECT_EQ(static_cast<int>(v), 7);
         },
         false},
        {"a value the enumeration's storage cannot hold leaves the field",
         {0x2c, 1, 0, 0},
         [](auto& c) {
             // 0x2c, 1 is 300, beyond the 255 that one byte holds. The field starts at S_B, not
             // zero, so an untouched field can be told from a cleared one.
             Small v = Small::S_B;
             c.EncodeDecodeEnum(kDec, v);
             EXPECT_EQ(v, Small::S_B);
         },
         true},
        {"count 0 keeps an array the field already held",
         {0, 0},
         [](auto& c) {
             // Code that reuses an object for several rows has to clear its arrays itself, since
             // an empty array on the wire does not.
             std::vector<int32_t> v = {5, 6};
             c.EncodeDecode(kDec, v);
             EXPECT_EQ(v, (std::vector<int32_t>{5, 6}));
         },
         false},
        {"a count the remaining bytes cannot hold allocates nothing",
         {0xff, 0x7f, 1, 0, 0, 0},
         [](auto& c) {
             // The count is 32767 while four bytes remain, enough for a single int32. The old
             // content survives the refusal.
             std::vector<int32_t> v = {5};
             c.EncodeDecode(kDec, v);
             EXPECT_EQ(v, (std::vector<int32_t>{5}));
         },
         true},
        {"a text count past the end leaves the position after the count",
         {5, 0, 'a', 'b'},
         [](auto& c) {
             // Unlike a short integer read, which does not move, the failed text has already used
             // its two count bytes.
             std::string s;
             c.EncodeDecode(kDec, s);
             EXPECT_EQ(s, "");
             EXPECT_EQ(c.m_dataDecoder.m_nPosRead, 2);
         },
         true},
        {"invalid UTF-8 reads as replacement characters",
         {4, 0, 'a', 0xff, 0xC3, 'b'},
         [](auto& c) {
             std::string s;
             c.EncodeDecode(kDec, s);
             // The literal is split before b because a hex escape would otherwise take b as a
             // further digit.
             EXPECT_EQ(s,
                       "a\xEF\xBF\xBD\xEF\xBF\xBD"
                       "b");
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        rtDataEncodeDecode c;
        c.SetDecodeBuffer(k.bytes, static_cast<int32_t>(k.bytes.size()));
        k.check(c);
        EXPECT_EQ(c.HasError(), k.error);
    }
}

// Texts are checked eight ASCII bytes at a time and copied by well-formed
// runs, so the cases put ill-formed bytes inside and after long ASCII runs,
// beside well-formed multi-byte text.
TEST(RowCodec, TextsKeepWellFormedUtf8AndReplaceEachIllFormedPart) {
    // U+FFFD, the replacement character, in UTF-8.
    const std::string kR = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The number of replacements follows the ill-formed parts, not the bytes. E2 82 is a valid
    // beginning cut short and gives one, while in ED A0 80 C0 AF no byte continues a valid
    // sequence, so five bytes give five.
    const std::vector<Case> cases = {
        {"long ASCII", "abcdefghijklmnopq", "abcdefghijklmnopq"},
        {"multi-byte among ASCII", "abcdefgh\xED\x95\x9C\xEA\xB8\x80 ijklmnop\xF0\x9F\x98\x80",
         "abcdefgh\xED\x95\x9C\xEA\xB8\x80 ijklmnop\xF0\x9F\x98\x80"},
        {"a stray byte inside a long run", "abcdefghi\xFFjklmnopqr", "abcdefghi" + kR + "jklmnopqr"},
        {"a sequence cut short at the end", "abcdefghij\xE2\x82", "abcdefghij" + kR},
        {"a cut sequence before ASCII", "\xE2\x82zabcdefgh", kR + "zabcdefgh"},
        {"surrogate and over-long forms", "\xED\xA0\x80\xC0\xAF", kR + kR + kR + kR + kR},
        {"only ill-formed", "\x80\x80", kR + kR},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The high count byte is fixed at 0, so a case's text must stay below 256 bytes.
        Bytes bytes = {static_cast<uint8_t>(k.bytes.size()), 0};
        bytes.insert(bytes.end(), k.bytes.begin(), k.bytes.end());
        rtDataEncodeDecode c;
        c.SetDecodeBuffer(bytes, static_cast<int32_t>(bytes.size()));
        // A field that held a longer text before: nothing of it may stay.
        std::string s(40, 'x');
        c.EncodeDecode(kDec, s);
        EXPECT_EQ(s, k.text);
        EXPECT_FALSE(c.HasError());
        EXPECT_EQ(c.m_dataDecoder.m_nPosRead, static_cast<int32_t>(bytes.size()));
    }
}

TEST(RowCodec, NegativeArrayCountIsAnError) {
    const Bytes bytes = {0xff, 0xff};
    rtDataEncodeDecode c;
    c.SetDecodeBuffer(bytes, 2);
    std::vector<std::string> v;
    // 0xffff is read as the signed count -1, and this raises an exception, whereas a count that is
    // merely too large sets the flag.
    EXPECT_THROW(c.EncodeDecode(kDec, v), rtDataException);
}

TEST(RowCodec, ArrayOverTheCountLimitIsRefusedOnWriting) {
    rtDataEncodeDecode c;
    std::vector<uint8_t> big(kEncodeArrayLimit + 1, 1);
    c.EncodeDecode(kEnc, big);
    EXPECT_TRUE(c.HasError());
    // Nothing of the oversized array is written but a zero count, so a reader would see an empty
    // array.
    EXPECT_EQ(c.m_dataEncoder.GetBuffer(), (Bytes{0, 0}));
}

TEST(RowCodec, ErrorFieldNamesTheFirstFieldThatFailed) {
    rtDataEncodeDecode c;
    // A valid field comes first so that the failing field's number, 2, differs from the first
    // field's. Numbering starts at 1, and the second failure must not replace the recorded one.
    int32_t n = 1;
    std::string longText(3000, 'y'), alsoLong(3000, 'z');
    c.EncodeDecode(kEnc, n);
    c.EncodeDecode(kEnc, longText);
    c.EncodeDecode(kEnc, alsoLong);
    EXPECT_EQ(c.GetFieldNumber(), 3);
    EXPECT_EQ(c.GetErrorField(), 2);
}

TEST(RowCodec, HeaderGoldenBytes) {
    rtDataEncodeDecode c;
    fileDataHeader header{std::string(kFileContentType), 202104301815LL, "d"};
    EXPECT_TRUE(header.EncodeDecode(kEnc, c));
    // The header is laid out as content type, version, then date text, with no padding. The
    // content type is 27 bytes long, which is its count prefix.
    Bytes expected = Concat(Count16(27), Text("relation template data file"));
    expected = Concat(expected, {0xf7, 0xe8, 0x5a, 0x0e, 0x2f, 0x00, 0x00, 0x00});
    expected = Concat(expected, {1, 0, 'd'});
    EXPECT_EQ(c.m_dataEncoder.GetBuffer(), expected);

    fileDataHeader back;
    rtDataEncodeDecode r;
    r.SetDecodeBuffer(expected, static_cast<int32_t>(expected.size()));
    EXPECT_TRUE(back.EncodeDecode(kDec, r));
    EXPECT_EQ(back.m_strContentType, "relation template data file");
    EXPECT_EQ(back.m_biVersion, 202104301815LL);
    EXPECT_EQ(back.m_strDate, "d");
}

}  // namespace

namespace {

TEST(DataStringToEnum, NamesIgnoreCaseAndNumbersAlwaysParse) {
    using tamrelData::dataStringToenum;
    using tamrelData::rtDataEnum::TABLE;
    // Names match regardless of case, and a decimal text gives the same member: 131076 is the
    // number of ItemEquip.
    EXPECT_EQ(dataStringToenum::GetStringToEnum<TABLE>("itemequip"), TABLE::ItemEquip);
    EXPECT_EQ(dataStringToenum::GetStringToEnum<TABLE>("131076"), TABLE::ItemEquip);
    EXPECT_EQ(dataStringToenum::GetStringToEnum<TABLE>("111"), static_cast<TABLE>(111));
    EXPECT_EQ(dataStringToenum::GetStringToEnum<TABLE>("NoSuchTable"), std::nullopt);
    // A number is accepted without a matching name only if the storage can hold it; 300 does not
    // fit in one byte, while 7 below does.
    EXPECT_EQ(dataStringToenum::GetStringToEnum<Small>("300"), std::nullopt);
    EXPECT_EQ(dataStringToenum::GetStringToEnum<Small>("S_B"), std::nullopt);  // no name table
    EXPECT_EQ(dataStringToenum::GetIntToEnum<Small>(7), static_cast<Small>(7));
}

}  // namespace
