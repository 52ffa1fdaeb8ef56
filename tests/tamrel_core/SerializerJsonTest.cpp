/*
 * Checks how SerializerJson reads and writes JSON members, decodes and encodes whole records, and
 * parses text from outside. Small record types override JsonEncode and JsonDecode, and the tests
 * drive them through StartJsonEncode and StartJsonDecode. Parse and decode failures come back as
 * null or false, with details in the engine's log, so those tests build a TestEngine and read its
 * warnings. An encode lets its errors through to the caller instead. The later tests cover limits
 * on nesting, on object width and on the length of logged text, and the hiding of secrets in the
 * log.
 */
#include <gtest/gtest.h>

#include <charconv>

#include "framework/core/SerializerJson.h"
#include "platform/JsonDepth.h"
#include "platform/testing/TestEngine.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::LogLevel;
using eng::TimeSpan;

enum class Kind : int32_t { K_None = 0, K_One = 1, K_Two = 2 };
// The argument only selects the overload and its value is not read. The table is static, so the
// returned span stays valid after the call.
inline std::span<const EnumName<Kind>> EnumNames(Kind) {
    static constexpr EnumName<Kind> kNames[] = {
        {Kind::K_None, "K_None"}, {Kind::K_One, "K_One"}, {Kind::K_Two, "K_Two"}};
    return kNames;
}

namespace {

// ---------------------------------------------------------------------------
// The typed getters, one conversion per row.

std::string Show(bool v) { return v ? "true" : "false"; }
std::string Show(float v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
// The quotes tell the text "12" from the number 12 in the expected results.
std::string Show(const std::string& v) { return "\"" + v + "\""; }
std::string Show(const DateTime& v) { return eng::ToIsoString(v); }
std::string Show(const TimeSpan& v) { return eng::ToTimeSpanString(v); }
// Shows the number and not the name, so that a value without a name, such as 7, can be shown too.
std::string Show(Kind v) { return std::to_string(static_cast<int>(v)); }
template <class T>
std::string Show(T v) {
    // Reached by the integer types, since the overloads above win for the types they name exactly.
    return std::to_string(v);
}

// Reads member "v" of {"v": <valueJson>} (no member for a null valueJson)
// into a value that starts at T's "untouched" marker. The outcome is
// "=<value>", "false" (value untouched) or "error".
template <class T>
std::string Outcome(const char* valueJson, T untouched) {
    auto object = std::make_shared<JsonValue>(JsonValue::object());
    // Uses the library's parser directly, so a row tests the getter alone and not the limits or
    // warnings of ParseJson.
    if (valueJson) (*object)["v"] = JsonValue::parse(valueJson);
    T value = untouched;
    try {
        // The getter has three outcomes: true with a new value, false, or a JsonValueError. The
        // last two must leave the value alone, and if they do not, the result is a text that no
        // row expects.
        bool found = SerializerJson::GetJsonValue(object, "v", value);
        if (!found) return Show(value) == Show(untouched) ? "false" : "false but changed to " + Show(value);
        return "=" + Show(value);
    } catch (const JsonValueError&) {
        return Show(value) == Show(untouched) ? "error" : "error but changed";
    }
}

// A plain function pointer hides the type being read, so rows for integers, dates and enums fit in
// one table.
struct GetterCase {
    const char* label;
    std::string (*read)(const char*);
    const char* valueJson;
    const char* expect;
};

// The marker is a value the rows do not read, so a changed value stands out from an untouched one.
// The bool rows cannot manage that and rely on the "=" prefix: "=false" was read, "false" was not
// found.
std::string AsInt(const char* j) { return Outcome<int32_t>(j, -99); }
std::string AsLong(const char* j) { return Outcome<int64_t>(j, -99); }
std::string AsUInt(const char* j) { return Outcome<uint32_t>(j, 99); }
std::string AsULong(const char* j) { return Outcome<uint64_t>(j, 99); }
std::string AsBool(const char* j) { return Outcome<bool>(j, false); }
std::string AsFloat(const char* j) { return Outcome<float>(j, -0.5f); }
std::string AsText(const char* j) { return Outcome<std::string>(j, "old"); }
std::string AsDate(const char* j) { return Outcome<DateTime>(j, DateTime(2000, 1, 1)); }
std::string AsSpan(const char* j) { return Outcome<TimeSpan>(j, TimeSpan(1, 0, 0)); }
// The marker is K_One, or 1, while the rows that succeed give 2 and 7.
std::string AsKind(const char* j) { return Outcome<Kind>(j, Kind::K_One); }

// GoogleTest finds this by argument lookup and prints the label for a case, where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const GetterCase& c, std::ostream* os) { *os << c.label; }

struct TypedGetterTest : ::testing::TestWithParam<GetterCase> {};

TEST_P(TypedGetterTest, ConvertsOrFails) {
    const auto& c = GetParam();
    EXPECT_EQ(c.read(c.valueJson), c.expect) << "value " << (c.valueJson ? c.valueJson : "<missing>");
}

// Bad numbers, dates and bools are errors, while blank dates and spans and enum values that do not
// fit count as not found. Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// 4294967296 is 2^32, one past what 32 bits hold, so it must not wrap to K_None. The label becomes
// the test name, so it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Conversions, TypedGetterTest,
    ::testing::Values(
        GetterCase{"int_missing", AsInt, nullptr, "false"}, GetterCase{"int_number", AsInt, "12", "=12"},
        GetterCase{"int_text", AsInt, R"(" 12 ")", "=12"}, GetterCase{"int_bad_text", AsInt, R"("x")", "error"},
        GetterCase{"int_real_text", AsInt, R"("12.5")", "error"}, GetterCase{"int_null", AsInt, "null", "error"},
        GetterCase{"int_out_of_range", AsInt, "3000000000", "error"},
        GetterCase{"int_real_half_even", AsInt, "2.5", "=2"}, GetterCase{"int_real_half_even_up", AsInt, "3.5", "=4"},
        GetterCase{"int_bool", AsInt, "true", "=1"}, GetterCase{"int_object", AsInt, "{}", "error"},
        GetterCase{"long_min_text", AsLong, R"("-9223372036854775808")", "=-9223372036854775808"},
        GetterCase{"long_too_big", AsLong, "9223372036854775808", "error"},
        GetterCase{"uint_negative", AsUInt, "-1", "error"},
        GetterCase{"uint_text", AsUInt, R"("4294967295")", "=4294967295"},
        GetterCase{"ulong_max", AsULong, "18446744073709551615", "=18446744073709551615"},
        GetterCase{"bool_text", AsBool, R"("True")", "=true"}, GetterCase{"bool_zero", AsBool, "0", "=false"},
        GetterCase{"bool_bad_text", AsBool, R"("yes")", "error"}, GetterCase{"float_text", AsFloat, R"("1.5")", "=1.5"},
        GetterCase{"float_huge", AsFloat, "1e39", "error"},
        GetterCase{"float_huge_negative", AsFloat, "-5.5e50", "error"},
        GetterCase{"float_largest_as_written", AsFloat, "3.4028235e38", "=3.4028235e+38"},
        GetterCase{"float_bad_text", AsFloat, R"("1,5")", "error"}, GetterCase{"text_number", AsText, "12", "=\"12\""},
        GetterCase{"text_null", AsText, "null", "=\"\""}, GetterCase{"text_array", AsText, "[1]", "error"},
        GetterCase{"date_blank", AsDate, R"("")", "false"}, GetterCase{"date_spaces", AsDate, R"("  ")", "false"},
        GetterCase{"date_utc", AsDate, R"("2026-01-02T03:04:05Z")", "=2026-01-02T03:04:05Z"},
        GetterCase{"date_bad_text", AsDate, R"("soon")", "error"}, GetterCase{"date_number", AsDate, "5", "error"},
        GetterCase{"span_blank", AsSpan, R"(" ")", "false"},
        GetterCase{"span_text", AsSpan, R"("1.02:03:04")", "=1.02:03:04"},
        GetterCase{"enum_unnamed_number", AsKind, "7", "=7"}, GetterCase{"enum_name", AsKind, R"("K_Two")", "=2"},
        GetterCase{"enum_unknown_name", AsKind, R"("Seven")", "false"},
        GetterCase{"enum_name_is_case_sensitive", AsKind, R"("k_two")", "false"},
        GetterCase{"enum_numeric_text", AsKind, R"("2")", "=2"}, GetterCase{"enum_real", AsKind, "1.5", "false"},
        GetterCase{"enum_null", AsKind, "null", "false"},
        GetterCase{"enum_beyond_underlying", AsKind, "4294967296", "false"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TypedGetterFormsTest, ObjectTokenAndValueForms) {
    auto object = SerializerJson::ParseJson(R"({"n": "7", "inner": {"m": 3}, "list": [1, 2]})");
    ASSERT_TRUE(object);
    // A token that is not an object, and no object at all, count as objects without members.
    int v = -1;
    EXPECT_FALSE(SerializerJson::GetJsonValue(SerializerJson::GetJsonTokenValue(object, "list"), "m", v));
    EXPECT_FALSE(SerializerJson::GetJsonValue(JsonPtr(), "n", v));
    EXPECT_FALSE(SerializerJson::IsValue(JsonPtr(), "n"));
    // None of the failed reads above may have touched the variable.
    EXPECT_EQ(v, -1);
    EXPECT_EQ(SerializerJson::GetJsonValue<int>(object, "n"), 7);
    // The form that returns the value cannot report a missing member, so it gives the type's zero
    // value.
    EXPECT_EQ(SerializerJson::GetJsonValue<int>(object, "missing"), 0);
    EXPECT_EQ(SerializerJson::GetJsonValue<int>(SerializerJson::GetJsonObjectValue(object, "inner"), "m"), 3);
    // A member of the wrong kind gives null here, while the array getter on the next line accepts
    // the same member.
    EXPECT_EQ(SerializerJson::GetJsonObjectValue(object, "list"), nullptr);
    EXPECT_EQ(SerializerJson::GetJsonArrayValue(object, "list")->size(), 2u);

    // A shared member keeps the whole object alive.
    JsonPtr inner = SerializerJson::GetJsonObjectValue(object, "inner");
    // Drops the test's own hold on the outer object, so the inner pointer must keep the memory
    // alive by itself.
    object.reset();
    EXPECT_EQ(SerializerJson::GetJsonValue<int>(inner, "m"), 3);

    // Text that is cut off raises an exception here, whereas ParseJson returns null and writes
    // warnings.
    EXPECT_THROW(SerializerJson::GetJsonValueFromString(R"({"a": )", "a", v), std::exception);
    EXPECT_TRUE(SerializerJson::GetJsonValueFromString(R"({"a": "5"})", "a", v));
    EXPECT_EQ(v, 5);
}

// ---------------------------------------------------------------------------
// Records.

struct Sample : SerializerJson {
    // The defaults are mostly values that JSON zero, empty text or null would not give, so a test
    // can tell a member left alone from one read as nothing.
    bool m_bFlag = false;
    int32_t m_nCount = -1;
    int64_t m_lTotal = -1;
    std::string m_strName = "init";
    Kind m_eKind = Kind::K_One;
    DateTime m_dtWhen = DateTime(2000, 1, 1);
    // Chooses whether an encode takes a second builder for the child object: four members at the
    // top with it, three without.
    bool m_bWithChild = true;

    // Not the mirror of JsonDecode: the total and the date are not written, and the kind goes
    // under "child" while the decode looks for it at the top level.
    JsonPtr JsonEncode() override {
        SetJsonValue("flag", m_bFlag);
        SetJsonValue("count", m_nCount);
        SetJsonValue("name", m_strName);
        if (m_bWithChild) {
            // The child is copied into the parent, so it must be filled before that assignment; a
            // later change to it would not reach the result.
            JsonPtr child = GetNextJsonObject();
            (*child)["kind"] = static_cast<int>(m_eKind);
            (*m_JsonObject)["child"] = *child;
        }
        return m_JsonObject;
    }
    // The order matters to the tests: a failure at "count" comes after "flag" has been stored and
    // before "total" is looked at.
    void JsonDecode() override {
        GetJsonValue("flag", m_bFlag);
        GetJsonValue("count", m_nCount);
        GetJsonValue("total", m_lTotal);
        GetJsonValue("name", m_strName);
        GetJsonValue("kind", m_eKind);
        GetJsonValue("when", m_dtWhen);
    }
};

struct UserRecord : Sample {
    // Makes the decode start at the member "user" instead of the top level.
    std::string GetRootPropety() override { return "user"; }
};

int Warnings(eng::test::TestEngine& t) { return t.log().Count(LogLevel::Warning, ""); }

TEST(SerializerJsonTest, DecodeKeepsDefaultsOfMissingMembers) {
    eng::test::TestEngine t;
    Sample s;
    // The unknown enum name and the blank date count as missing, so they neither fail the decode
    // nor cause a warning.
    EXPECT_TRUE(s.StartJsonDecode(SerializerJson::ParseJson(R"({"count": 1, "kind": "Seven", "when": " "})")));
    EXPECT_EQ(s.m_nCount, 1);
    EXPECT_EQ(s.m_lTotal, -1);
    EXPECT_EQ(s.m_strName, "init");
    EXPECT_EQ(s.m_eKind, Kind::K_One);
    EXPECT_EQ(s.m_dtWhen, DateTime(2000, 1, 1));
    EXPECT_EQ(Warnings(t), 0);
}

TEST(SerializerJsonTest, AFailedMemberAbortsTheDecodeWithTwoWarnings) {
    eng::test::TestEngine t;
    Sample s;
    EXPECT_FALSE(s.StartJsonDecode(
        SerializerJson::ParseJson(R"({"flag": true, "count": "x", "total": 9, "accessToken": "tok-secret"})")));
    // Members read before the failure keep their new values; the rest keep their old ones.
    EXPECT_TRUE(s.m_bFlag);
    // The text "x" is no number, so the old value stays. "total" is valid JSON but comes after the
    // failure and is not read.
    EXPECT_EQ(s.m_nCount, -1);
    EXPECT_EQ(s.m_lTotal, -1);
    auto warnings = t.log().Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    // Searching backwards from position 0 can match at the start alone, so this is a test for a
    // prefix.
    EXPECT_EQ(warnings[0].rfind("json error : ", 0), 0u);
    EXPECT_NE(warnings[0].find("count"), std::string::npos);
    EXPECT_EQ(warnings[1].rfind("Unable to parse from JsonObject : {\n", 0), 0u);
    EXPECT_NE(warnings[1].find("\"total\": 9"), std::string::npos);
    // The second warning quotes the whole object, which makes it the place where the token could
    // slip into the log.
    EXPECT_EQ(warnings[1].find("tok-secret"), std::string::npos);
}

TEST(SerializerJsonTest, RootPropertyAndSilentFailures) {
    eng::test::TestEngine t;
    UserRecord u;
    // A root member that is not an object and a missing root member both end the decode quietly.
    // In the second text "count" sits at the top level and must not be used in place of the root.
    EXPECT_FALSE(u.StartJsonDecode(SerializerJson::ParseJson(R"({"user": 5})")));
    EXPECT_FALSE(u.StartJsonDecode(SerializerJson::ParseJson(R"({"count": 5})")));
    EXPECT_EQ(u.m_nCount, -1);
    EXPECT_TRUE(u.StartJsonDecode(SerializerJson::ParseJson(R"({"count": 1, "user": {"count": 3}})")));
    // The 1 outside "user" is ignored and the 3 inside it is read.
    EXPECT_EQ(u.m_nCount, 3);

    Sample s;
    EXPECT_FALSE(s.StartJsonDecode(nullptr));
    EXPECT_FALSE(s.StartJsonDecode(SerializerJson::GetJsonTokenValue(SerializerJson::ParseJson(R"({"a": [1]})"), "a")));
    EXPECT_EQ(SerializerJson::ParseJson(""), nullptr);
    EXPECT_EQ(Warnings(t), 0);
}

TEST(SerializerJsonTest, ParseJsonWarnsForAnythingButOneObject) {
    eng::test::TestEngine t;
    // An array, a cut-off object, a bare number and an object with a trailing comma. The last also
    // carries a token, since the warning quotes the refused text.
    for (const char* text : {"[1]", "{\"a\": ", "12", "{\"accessToken\": \"tok-secret\",}"}) {
        SCOPED_TRACE(text);
        // The log is cleared for each text, so the count of two below belongs to one parse.
        t.log().Clear();
        EXPECT_EQ(SerializerJson::ParseJson(text), nullptr);
        auto warnings = t.log().Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_EQ(warnings[0].rfind("json error : ", 0), 0u);
        EXPECT_EQ(warnings[1].rfind("Unable to parse json : ", 0), 0u);
        EXPECT_EQ(warnings[1].find("tok-secret"), std::string::npos);
    }
    ASSERT_NE(SerializerJson::ParseJson(R"({"b": 1, "a": 2})"), nullptr);
    // Members come out in the order they were written, not sorted by name.
    EXPECT_EQ(SerializerJson::GetJsonString(SerializerJson::ParseJson(R"({"b": 1, "a": 2})"), 0), R"({"b":1,"a":2})");
}

TEST(SerializerJsonTest, SecretsAreLeftOutOfLogText) {
    struct Case {
        const char* text;
        const char* hidden;
    };
    // The whole value is replaced by "" whatever its kind: a text with an escaped quote, an object
    // whose texts hold brackets, a number, or a text that breaks off. Spacing around it stays. In
    // the row with "note" the same word stands as a value, not as a member name, and is kept.
    const Case cases[] = {
        {R"({"accessToken": "tok-SECRET", "a": 1})", R"({"accessToken": "", "a": 1})"},
        {R"({"user":{"firebaseIdToken":"id-SECRET\"x"}})", R"({"user":{"firebaseIdToken":""}})"},
        {R"({"accessToken":{"v":["tok-SECRET","}"]},"b":2})", R"({"accessToken":"","b":2})"},
        {R"({"accessToken": 12345, "b": 2})", R"({"accessToken": "", "b": 2})"},
        {R"({"note":"accessToken","accessToken":"tok-SECRET")", R"({"note":"accessToken","accessToken":"")"},
        {R"({"accessToken": "tok-SECRET-cut)", R"({"accessToken": "")"},
    };
    for (const Case& c : cases) EXPECT_EQ(SerializerJson::HideSecretsForLog(c.text), c.hidden) << c.text;

    // Neither the parser's reason nor a conversion failure quotes a secret value.
    eng::test::TestEngine t;
    // A raw control character is not allowed in a JSON text, so the parser fails in the middle of
    // the secret, where its reason might quote the text read so far.
    EXPECT_EQ(SerializerJson::ParseJson("{\"accessToken\": \"tok-SECRET\x01\"}"), nullptr);
    // Reads a text member as an integer, so that the conversion fails on the secret value itself.
    struct TokenAsNumber : Sample {
        void JsonDecode() override { GetJsonValue("accessToken", m_nCount); }
    } number;
    EXPECT_FALSE(number.StartJsonDecode(SerializerJson::ParseJson(R"({"accessToken": "tok-SECRET"})")));
    // Looks at the lines of all levels, not just the warnings.
    for (const auto& line : t.log().Lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

TEST(SerializerJsonTest, EncodeTextIsIndentedAndKeepsMemberOrder) {
    Sample s;
    s.m_strName = "héllo";
    const std::string expect =
        "{\n  \"flag\": false,\n  \"count\": -1,\n  \"name\": \"héllo\",\n  \"child\": {\n    \"kind\": 1\n  }\n}";
    // The record's own calls give indented text for 0. The static GetJsonString gives compact text
    // for 0 and indented text for 1.
    EXPECT_EQ(s.StartJsonEncodeToString(0), expect);
    EXPECT_EQ(s.GetJsonString(0), expect);
    EXPECT_EQ(SerializerJson::GetJsonString(s.StartJsonEncode(), 1), expect);
}

TEST(SerializerJsonTest, TheNextEncodeOrDecodeTakesBackWhatAnEncodeHandedOut) {
    Sample s;
    JsonPtr first = s.StartJsonEncode();
    // The four members are flag, count, name and child.
    ASSERT_EQ(first->size(), 4u);
    s.m_bWithChild = false;
    JsonPtr second = s.StartJsonEncode();
    // The object handed out belongs to the record's builders and is emptied by the next encode, so
    // a caller must use or copy the result before then.
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(second->size(), 3u);
    // A decode empties the builders as well.
    s.StartJsonDecode(SerializerJson::ParseJson(R"({"count": 2})"));
    EXPECT_TRUE(second->empty());
    // Encoding again reuses the record's builders instead of making new ones.
    s.m_bWithChild = true;
    JsonPtr third = s.StartJsonEncode();
    // Which of the two builders comes back is left open; what matters is that no third one is
    // made.
    EXPECT_TRUE(third == first || third == second);
    // A copy has builders of its own.
    Sample copy = s;
    // If the copy shared builders with the original, encoding it would empty the object that is
    // still held, and the size check after it would fail.
    EXPECT_NE(copy.StartJsonEncode(), third);
    EXPECT_EQ(third->size(), 4u);
}

struct Writer : SerializerJson {
    JsonPtr JsonEncode() override {
        // The nearest float to 0.1 is 0.100000001490116... when widened to a double, so the plain
        // 0.1 in the expected text shows that the value is written with float precision.
        SetJsonValue("f", 0.1f);
        SetJsonValue("big", UINT64_MAX);
        // The Utc kind is what puts the "Z" at the end of the text.
        SetJsonValue("when", DateTime(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc));
        SetJsonValue("span", TimeSpan(1, 2, 3));
        SetJsonValue("kind", Kind::K_Two);
        SetJsonValue("text", "t");
        return m_JsonObject;
    }
    void JsonDecode() override {}
};

TEST(SerializerJsonTest, SetJsonValueChoosesTheJsonKindByType) {
    Writer w;
    EXPECT_EQ(
        SerializerJson::GetJsonString(w.StartJsonEncode(), 0),
        R"({"f":0.1,"big":18446744073709551615,"when":"2026-01-02T03:04:05Z","span":"01:02:03","kind":2,"text":"t"})");

    struct Twice : Writer {
        JsonPtr JsonEncode() override {
            // Setting a name twice within one encode is an error and does not replace the first
            // value.
            SetJsonValue("a", 1);
            SetJsonValue("a", 2);
            return m_JsonObject;
        }
    } twice;
    // The encode side passes its errors on.
    EXPECT_THROW(twice.StartJsonEncode(), JsonValueError);
}

// A real that read as an infinity (a float beyond its range, an infinity or
// NaN given as text) used to be written as null, which no real member reads back:
// the saved record then failed to load at that member.
TEST(SerializerJsonTest, RealsWithoutANumberFormSaveAsTextThatReadsBack) {
    eng::test::TestEngine t;
    struct Reals : SerializerJson {
        float m_fBig = 0, m_fSmall = 0, m_fNan = 0;
        double m_dBig = 0;
        JsonPtr JsonEncode() override {
            SetJsonValue("fBig", m_fBig);
            SetJsonValue("fSmall", m_fSmall);
            SetJsonValue("fNan", m_fNan);
            SetJsonValue("dBig", m_dBig);
            return m_JsonObject;
        }
        void JsonDecode() override {
            GetJsonValue("fBig", m_fBig);
            GetJsonValue("fSmall", m_fSmall);
            GetJsonValue("fNan", m_fNan);
            GetJsonValue("dBig", m_dBig);
        }
    };
    const float inf = std::numeric_limits<float>::infinity();
    Reals read;
    // Several spellings are read, with or without a sign, while the save below writes one fixed
    // spelling for each value.
    ASSERT_TRUE(read.StartJsonDecode(
        SerializerJson::ParseJson(R"({"fBig": "Infinity", "fSmall": "-inf", "fNan": "nan", "dBig": "inf"})")));
    EXPECT_EQ(read.m_fBig, inf);
    EXPECT_EQ(read.m_fSmall, -inf);
    // NaN is not equal to itself, so an equality check could not succeed.
    EXPECT_TRUE(std::isnan(read.m_fNan));
    EXPECT_EQ(read.m_dBig, std::numeric_limits<double>::infinity());

    const std::string saved = SerializerJson::GetJsonString(read.StartJsonEncode(), 0);
    EXPECT_EQ(saved, R"({"fBig":"Infinity","fSmall":"-Infinity","fNan":"NaN","dBig":"Infinity"})");
    Reals back;
    // Reading the saved text into a fresh record shows that the written spellings are accepted
    // again; the fields of that record start at 0.
    ASSERT_TRUE(back.StartJsonDecode(SerializerJson::ParseJson(saved)));
    EXPECT_EQ(back.m_fBig, inf);
    EXPECT_EQ(back.m_fSmall, -inf);
    EXPECT_TRUE(std::isnan(back.m_fNan));
    EXPECT_EQ(back.m_dBig, std::numeric_limits<double>::infinity());
    EXPECT_EQ(t.log().Count(LogLevel::Warning, ""), 0);
}

}  // namespace

namespace {

// {"a":{"a":...{}}} with `depth` levels of objects, or [[...]] under one member.
std::string NestedObjects(int depth) {
    std::string text;
    // Adds depth - 1 openings, and the "{}" in the middle is the last level. Depth 3 gives
    // {"a":{"a":{}}}. The depth must be at least 1, because a negative count would turn into a
    // huge size.
    for (int i = 1; i < depth; ++i) text += R"({"a":)";
    return text + "{}" + std::string(static_cast<size_t>(depth - 1), '}');
}
std::string NestedArrays(int depth) {
    // The outer object counts as the first level, so depth 3 gives {"a":[[]]}.
    return R"({"a":)" + std::string(static_cast<size_t>(depth - 1), '[') +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
}

TEST(SerializerJsonTest, OutsideTextNestedPast64LevelsIsRefused) {
    eng::test::TestEngine t;
    // 64 levels are still accepted and 65 are not, whether the levels are objects or arrays inside
    // an object.
    EXPECT_NE(SerializerJson::ParseJson(NestedObjects(64)), nullptr);
    EXPECT_NE(SerializerJson::ParseJson(NestedArrays(64)), nullptr);
    // Brackets inside texts (and escaped quotes) do not count.
    EXPECT_NE(SerializerJson::ParseJson(R"({"a":"\")" + std::string(100, '[') + R"("})"), nullptr);
    EXPECT_EQ(Warnings(t), 0);
    // The text with 200000 levels shows that the refusal also holds far beyond the bound, and that
    // the logged quote stays short however long the text is.
    for (const std::string& text : {NestedObjects(65), NestedArrays(65), NestedArrays(200000)}) {
        SCOPED_TRACE(text.size());
        t.log().Clear();
        EXPECT_EQ(SerializerJson::ParseJson(text), nullptr);
        auto warnings = t.log().Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_EQ(warnings[0], "json error : the text nests deeper than 64 levels");
        // The 64 extra characters leave room for the words around the quoted text.
        EXPECT_LE(warnings[1].size(), SerializerJson::kMaxLoggedChars + 64);
    }
}

// The parse builds the same tree as the library's own parser: member order,
// repeated keys (first place, last value) in small and indexed objects, nesting.
TEST(SerializerJsonTest, ParsedTreesMatchTheLibrarysOwnParse) {
    eng::test::TestEngine t;
    std::string wide = "{";
    // Forty entries over thirty names, so k0 to k9 occur twice. k0 is first written as 0 and then
    // as 30: it must keep its first place and hold 30.
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i % 30) + "\":" + std::to_string(i) + ",";
    // Repeats names inside nested objects too, at two depths, and puts empty containers beside
    // them.
    wide += R"("in":{"b":1,"a":[{"x":1,"x":2},[],{}],"b":3}})";
    for (const std::string& text :
         {std::string(R"({"b":1,"a":2,"b":3})"), std::string(R"({"a":[1,"s",true,null,2.5,-3,{"z":{"y":[]}}]})"),
          std::string(R"({})"), wide}) {
        SCOPED_TRACE(text);
        JsonPtr parsed = SerializerJson::ParseJson(text);
        ASSERT_NE(parsed, nullptr);
        // Comparing the dumped texts also compares the order of members, which an equality check
        // on the trees might not.
        EXPECT_EQ(parsed->dump(), JsonValue::parse(text).dump());
    }
}

// A reader finds an object's members by scanning them, so a wide hostile
// object is refused at its bound. Each case below parses one object of the
// bound's width.
std::string ObjectOfMembers(size_t members) {
    // Two members give {"k0":0,"k1":0}, and none give {}. The names all differ, so the count is
    // not reduced by repeated keys.
    std::string text = "{";
    for (size_t i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
}

TEST(SerializerJsonTest, AnObjectAtTheMemberBoundIsRead) {
    eng::test::TestEngine t;
    const size_t bound = eng::kMaxJsonObjectMembers;
    EXPECT_NE(SerializerJson::ParseJson(ObjectOfMembers(bound)), nullptr);
    // Commas inside texts and inside arrays do not count.
    EXPECT_NE(SerializerJson::ParseJson(R"({"a":")" + std::string(bound + 5, ',') + R"("})"), nullptr);
    // The array ends up with bound + 6 elements, the leading 0 and bound + 5 more, yet its object
    // has a single member.
    std::string wideArray = "{\"a\":[0";
    for (size_t i = 0; i < bound + 5; ++i) wideArray += ",0";
    EXPECT_NE(SerializerJson::ParseJson(wideArray + "]}"), nullptr);
    EXPECT_EQ(Warnings(t), 0);
}

// The parameter tells whether the wide object is the whole text (false) or sits inside another
// object (true).
class MemberBoundTest : public ::testing::TestWithParam<bool> {};

// Top level and nested inside another object alike.
TEST_P(MemberBoundTest, AnObjectWiderThanTheBoundIsRefused) {
    eng::test::TestEngine t;
    const std::string wide = ObjectOfMembers(eng::kMaxJsonObjectMembers + 1);
    // The outer object has one member in the nested case, so the bound must be checked for inner
    // objects as well as for the top level.
    const std::string text = GetParam() ? R"({"a":)" + wide + "}" : wide;
    EXPECT_EQ(SerializerJson::ParseJson(text), nullptr);
    auto warnings = t.log().Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "json error : an object of the text holds more than " +
                               std::to_string(eng::kMaxJsonObjectMembers) + " members");
}

INSTANTIATE_TEST_SUITE_P(SerializerJsonTest, MemberBoundTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two cases readable names in place of numbers.
                             return std::string(info.param ? "Nested" : "TopLevel");
                         });

TEST(SerializerJsonTest, FailureTextsDescribeLargeValuesInAFewCharacters) {
    eng::test::TestEngine t;
    JsonValue members = JsonValue::object();
    // The tree is built in memory and passed straight to the decode, so the width limit of
    // ParseJson plays no part here.
    for (int i = 0; i < 2000; ++i) members["k" + std::to_string(i)] = i;
    struct Row {
        JsonValue count;
        std::string reason;
    };
    // Objects and arrays are described by their size, and a long text by its first characters. For
    // the 10000 characters of the last row the reason begins with a quote and 20 of them.
    const Row rows[] = {
        {members, "cannot convert object of 2000 members to integer"},
        {JsonValue::array({1, 2, 3}), "cannot convert array of 3 elements to integer"},
        {JsonValue(std::string(10000, 'x')), "cannot convert string \"" + std::string(20, 'x')},
    };
    for (const Row& row : rows) {
        t.log().Clear();
        Sample s;
        // "flag" is valid and is read first, so the failure reported is the one at "count".
        auto object = std::make_shared<JsonValue>(JsonValue{{"flag", true}, {"count", row.count}});
        EXPECT_FALSE(s.StartJsonDecode(object));
        auto warnings = t.log().Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_NE(warnings[0].find("member \"count\": " + row.reason), std::string::npos) << warnings[0];
        // The fixed words of the message plus 60 characters are the limit, far below the 10000
        // characters of the text row.
        EXPECT_LE(warnings[0].size(),
                  std::string("json error : member \"count\": cannot convert  to integer").size() + 60);
        EXPECT_EQ(warnings[1].rfind("Unable to parse from JsonObject : {\n", 0), 0u);
        EXPECT_LE(warnings[1].size(), SerializerJson::kMaxLoggedChars + 64);
    }
}

TEST(SerializerJsonTest, EverySecretOfALongTextIsLeftOut) {
    // Builds the input and the expected text side by side. The number in "n" differs for each
    // entry, so a cut in the wrong place or a lost entry shows up in the comparison.
    std::string text = "{", hidden = "{";
    for (int i = 0; i < 5000; ++i) {
        text += R"("accessToken": "tok-SECRET", "firebaseIdToken":{"v":"id-SECRET"},"n":")" + std::to_string(i) + "\",";
        hidden += R"("accessToken": "", "firebaseIdToken":"","n":")" + std::to_string(i) + "\",";
    }
    // The last entry ends with a comma, so the text is not valid JSON; the hiding works on the
    // text as it stands and does not depend on a successful parse.
    EXPECT_EQ(SerializerJson::HideSecretsForLog(text + "}"), hidden + "}");
}

}  // namespace
