/*
 * Pins exact behaviour of the data layer's helpers: random draws, logging, value-list texts, bit
 * splitting, word filtering and the insertion-ordered map. Small subclasses stand in where a base
 * class needs one, so the inherited formatting or fallback is what gets checked. The logger is
 * reached through static calls and its installed method outlives a test, so the logger test must
 * put a default one back. The filter tests build rows in a store first, then file them, and only
 * then ask for the trimmed copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Util/GenerateValueToString.h"
#include "Script/Data/Util/Macro.h"
#include "Script/Data/Util/npLogger.h"
#include "Script/Data/Util/rtDataFormat.h"
#include "Script/Data/Util/rtDataOrderedMap.h"
#include "Script/Data/Util/rtDataStringFilter.h"
#include "Script/Data/Util/utilRandom.h"
#include "tests/support/DataTestSupport.h"

using namespace datatest;
using tamrelData::CommDefine::StringFilter;

namespace {

TEST(UtilRandom, FreshGeneratorGivesTheFixedSequence) {
    utilRandom r;
    EXPECT_EQ(r.m_w, 521288629u);
    EXPECT_EQ(r.m_z, 362436069u);
    // The draws are compared exactly, so a changed constant, shift or order of steps in the
    // generator shows up here.
    for (uint32_t expected : {820856226u, 2331188998u, 4033440000u, 3169966213u, 2572821606u})
        EXPECT_EQ(r.GetUint(), expected);

    // A second fresh generator is needed so that GetUniform uses the first draw: 820856226 / 2^32
    // is about 0.19112.
    utilRandom u;
    EXPECT_DOUBLE_EQ(u.GetUniform(), 0.1911204835906995);
}

TEST(UtilRandom, SeedsAndRanges) {
    utilRandom r;
    // A zero first seed leaves m_w at its starting value, while the 5 still reaches m_z.
    r.SetSeed(0, 5);
    EXPECT_EQ(r.m_w, 521288629u);
    EXPECT_EQ(r.m_z, 5u);
    r.SetSeed(7);
    EXPECT_EQ(r.m_w, 7u);

    // An empty or reversed range yields 0 rather than an error or one of the bounds.
    EXPECT_EQ(r.Next(5, 5), 0);
    EXPECT_EQ(r.Next(7, 3), 0);
    for (int i = 0; i < 1000; ++i) {
        int v = r.Next(3, 10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        double u = r.GetUniform();
        ASSERT_GT(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    utilRandom timed;
    timed.SetSeedFromSystemTime();
    // The clock value itself can't be predicted, so the check is only that m_z has left its
    // starting value.
    EXPECT_NE(timed.m_z, 362436069u);
}

TEST(UtilRandom, DistributionsAndTheirArgumentErrors) {
    utilRandom r;
    // The generator starts from its fixed state, so these 200 rounds see the same values on each
    // run. They check sign and finiteness, not the shape of a distribution.
    for (int i = 0; i < 200; ++i) {
        ASSERT_GT(r.GetGamma(0.5, 1.0), 0.0);  // the boosting path
        ASSERT_GT(r.GetGamma(3.0, 2.0), 0.0);
        double b = r.GetBeta(2.0, 3.0);
        ASSERT_TRUE(b > 0.0 && b < 1.0);
        ASSERT_GT(r.GetExponential(2.0), 0.0);
        ASSERT_GT(r.GetWeibull(1.5, 2.0), 0.0);
        ASSERT_GT(r.GetLogNormal(0.0, 1.0), 0.0);
        ASSERT_TRUE(std::isfinite(r.GetNormal(1.0, 2.0)));
        ASSERT_TRUE(std::isfinite(r.GetStudentT(3.0)));
        ASSERT_TRUE(std::isfinite(r.GetCauchy(0.0, 1.0)));
        ASSERT_TRUE(std::isfinite(r.GetLaplace(0.0, 1.0)));
        ASSERT_GT(r.GetChiSquare(2.0), 0.0);
        ASSERT_GT(r.GetInverseGamma(2.0, 1.0), 0.0);
    }
    auto message = [](auto&& call) { return CaughtMessage<std::invalid_argument>(call); };
    EXPECT_EQ(message([&] { r.GetGamma(0.0, 1.0); }), "Shape must be positive. Received 0.");
    // NaN needs its own case: a guard written as "shape <= 0" would let it through, since ordered
    // comparisons with NaN are false.
    EXPECT_EQ(message([&] { r.GetGamma(NAN, 1.0); }), "Shape must be positive. Received nan.");
    EXPECT_EQ(message([&] { r.GetNormal(0.0, -1.5); }), "Shape must be positive. Received -1.5.");
    EXPECT_EQ(message([&] { r.GetExponential(0.0); }), "Mean must be positive. Received 0.");
    EXPECT_EQ(message([&] { r.GetWeibull(1.0, 0.0); }),
              "Shape and scale parameters must be positive. Recieved shape 1 and scale0.");
    EXPECT_EQ(message([&] { r.GetCauchy(0.0, 0.0); }), "Scale must be positive. Received 0.");
    EXPECT_EQ(message([&] { r.GetStudentT(-2.0); }), "Degrees of freedom must be positive. Received -2.");
    EXPECT_EQ(message([&] { r.GetBeta(1.0, 0.0); }), "Beta parameters must be positive. Received 1 and 0.");
}

// Overrides Error but not Info or Warn, so those keep the base class's console output. It owns
// neither the list nor the flag; both must outlive its time as the installed method.
struct RecordingMethod : logMethod {
    std::vector<std::string>* lines;
    bool* shutDown;
    RecordingMethod(std::vector<std::string>* l, bool* s) : lines(l), shutDown(s) {}
    // The argument must hold exactly an int; any_cast throws std::bad_any_cast for another type.
    bool Init(const std::any& argument) override { return std::any_cast<int>(argument) == 1; }
    bool UnInit() override {
        *shutDown = true;
        return true;
    }
    void Error(std::string_view format, const std::vector<std::string>& args) override {
        lines->push_back("E " + rtDataFormat(format, args));
    }
};

TEST(NpLogger, DefaultWritesToStandardOutputAndMethodsAreReplaceable) {
    testing::internal::CaptureStdout();
    npLogger::Error("link Error : {0}", {"bad"});
    // Doubled braces come out as single ones, and {2}, which has no argument, stays in the text as
    // written.
    npLogger::Info("{0}-{1} {{x}} {2}", {"a", "b"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "link Error : bad\na-b {x} {2}\n");

    EXPECT_FALSE(npLogger::Init(nullptr));
    std::vector<std::string> lines;
    bool shutDown = false;
    EXPECT_TRUE(npLogger::Init(std::make_unique<RecordingMethod>(&lines, &shutDown), 1));
    testing::internal::CaptureStdout();
    npLogger::Error("x {0}", {"y"});
    npLogger::Warn("falls to the default method's console line");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "falls to the default method's console line\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"E x y"}));

    npLogger::UnInit();
    EXPECT_TRUE(shutDown);
    testing::internal::CaptureStdout();
    // With no method installed a message is dropped silently; logging then is not an error.
    npLogger::Error("nothing while none is installed");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    npLogger::Init(std::make_unique<logMethod>());
}

struct Texts : GenerateValueToString {
    std::vector<std::string> values;
    explicit Texts(std::vector<std::string> v) : values(std::move(v)) {}
    // Appends rather than assigns, so texts already in the caller's list are kept.
    void AppendString(std::vector<std::string>& texts) const override {
        texts.insert(texts.end(), values.begin(), values.end());
    }
};

TEST(GenerateValueToString, ValueListTexts) {
    Texts ab({"a", "b"}), none({});
    EXPECT_EQ(ab.GenerateElement(), "(a,b)");
    EXPECT_EQ(ab.GenerateElement(12), "(12,a,b)");
    EXPECT_EQ(none.GenerateElement(), "()");
    // The comma after the index is written even when no values follow.
    EXPECT_EQ(none.GenerateElement(12), "(12,)");
    EXPECT_EQ(GenerateValueToString::GenerateValuesString(std::vector<int64_t>{1, 2}), "(1),(2)");
    EXPECT_EQ(GenerateValueToString::GenerateValuesString(std::vector<int64_t>{}), "");
    EXPECT_EQ(GenerateValueToString::GenerateValuesString(std::map<int64_t, int64_t>{{1, 5}, {2, -6}}), "(1,5),(2,-6)");
    EXPECT_EQ(GenerateValueToString::GenerateValuesString(std::vector<const Texts*>{&ab, &none}), "(a,b),()");
    EXPECT_EQ(GenerateValueToString::GenerateValuesString(3, std::vector<Texts>{ab}), "(3,a,b)");
}

TEST(Macro, BitHelpers) {
    // The halves come back as unsigned values, so -1 gives 65535 and not -1.
    EXPECT_EQ(Macro::HIWORD(-1), 65535);
    EXPECT_EQ(Macro::HIWORD(0x12345678), 0x1234);
    EXPECT_EQ(Macro::LOWORD(0x12345678), 0x5678);
    EXPECT_EQ(Macro::HIBYTE(0xABCD), 0xAB);
    EXPECT_EQ(Macro::LOBYTE(0xABCD), 0xCD);
    // The first argument is the high half: 1 * 2^32 + 2 = 0x100000002.
    EXPECT_EQ(Macro::MakeLong(1, 2), 0x100000002LL);
    EXPECT_EQ(Macro::MakeLong(-1, 0), static_cast<int64_t>(0xFFFFFFFF00000000ULL));
    EXPECT_EQ(Macro::HI32(0x7FFFFFFF00000001LL), 0x7FFFFFFF);
    EXPECT_EQ(Macro::LO32(0x7FFFFFFF00000001LL), 1);
    // The low half comes first here, the reverse of MakeLong's argument order.
    EXPECT_EQ(Macro::long2doubleInt(0x0000000300000004LL), (std::array<int32_t, 2>{4, 3}));
}

// GoogleTest builds a new fixture for each test, so words filed in one test can't clash with those
// of another.
struct StringFilterTest : ::testing::Test {
    std::unique_ptr<rtDataMethod> store = MakeStore();
    void SetUp() override { store->AddAlloc(TABLE::StringFilter, rtDataStringFilter::Alloc); }
    void Add(int32_t index, std::string key, StringFilter filter) {
        auto* row = store->AllocRow<rtDataStringFilter>(TABLE::StringFilter, index);
        row->m_strKey = std::move(key);
        row->m_eFilter = filter;
    }
    std::string Failure() {
        return CaughtMessage<rtDataException>([&] { store->SetStringFiltering(TABLE::StringFilter); });
    }
};

TEST_F(StringFilterTest, FilesTheWordsAndTrimsWhiteSpaceOnDump) {
    Add(1, "bad", StringFilter::BanWord);
    // The bytes E3 80 80 are the UTF-8 ideographic space. It is accepted when filing, and trimming
    // removes it from inside the word as well as the tab at the end, leaving "xy".
    Add(2, "x\xE3\x80\x80y\t", StringFilter::SlangWord);
    EXPECT_TRUE(store->SetStringFiltering(TABLE::StringFilter));
    EXPECT_EQ(store->LoadStringFiltering().size(), 2u);
    EXPECT_EQ(store->LoadStringFiltering().at("bad"), StringFilter::BanWord);
    auto trimmed = store->DumpWithTrim();
    EXPECT_EQ(trimmed.at("xy"), StringFilter::SlangWord);
    EXPECT_EQ(trimmed.size(), 2u);
}

TEST_F(StringFilterTest, FailuresNameTheLastGoodRow) {
    EXPECT_EQ(Failure(), "message : 해당 문자열 필터링파일을 먼저 로딩하세요, Key : , Value : None");
    // The very first row is refused, so no earlier row can be named: the key stays empty and the
    // value None.
    Add(1, " lead", StringFilter::BanWord);
    EXPECT_EQ(Failure(), "message : 키 문자열에 공백이 포함되어 있습니다., Key : , Value : None");
}

TEST_F(StringFilterTest, DuplicatesFail) {
    Add(1, "a", StringFilter::SpecialWord);
    Add(2, "a", StringFilter::BanWord);
    // The value reported is the clashing row's BanWord, not the SpecialWord already filed under
    // "a".
    EXPECT_EQ(Failure(), "message : duplicated key(a), Key : a, Value : BanWord");
    EXPECT_EQ(store->LoadStringFiltering().size(), 1u);  // entries added before the failure stay

    auto other = MakeStore();
    other->AddAlloc(TABLE::StringFilter, rtDataStringFilter::Alloc);
    other->AllocRow<rtDataStringFilter>(TABLE::StringFilter, 1)->m_strKey = "ab";
    other->AllocRow<rtDataStringFilter>(TABLE::StringFilter, 2)->m_strKey = "a\tb";
    // The tab passes the blank test (it is not a blank) and clashes only once trimmed.
    ASSERT_TRUE(other->SetStringFiltering(TABLE::StringFilter));
    EXPECT_THROW(other->DumpWithTrim(), rtDataException);
}

// The map's index is an open-addressed table that grows and is remade on
// erasing: order and lookups must hold across both, for the combined row
// keys (the id above the index) as for texts.
TEST(OrderedMap, KeepsOrderAndFindsEveryKeyAcrossGrowthAndErasing) {
    tamrelData::rtDataOrderedMap<int64_t, int32_t> map;
    std::vector<int64_t> keys;
    // The three ids share the same 300 indexes, giving 900 keys whose low halves repeat; a hash
    // that ignored the id would pile them up.
    for (int32_t id : {0x20001, 0x20004, 21})
        for (int32_t index = 1; index <= 300; ++index)
            keys.push_back(tamrelData::rtDataMethod::MakeProtoKey(id, index));
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(map.Add(keys[i], static_cast<int32_t>(i)));
    // A refused duplicate must leave the stored value alone: 7 stays, not -1.
    EXPECT_FALSE(map.Add(keys[7], -1));
    EXPECT_EQ(map.Get(keys[7]), 7);

    // Erase the first, one in the middle and the last.
    for (size_t at : {keys.size() - 1, size_t{450}, size_t{0}}) {
        EXPECT_TRUE(map.Erase(keys[at]));
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // The last key is now id 21 with index 299, so adding 1 gives index 300, which was just
    // erased; erasing it again must report false.
    EXPECT_FALSE(map.Erase(keys.back() + 1));
    ASSERT_EQ(map.size(), keys.size());
    size_t i = 0;
    for (const auto& [key, value] : map) EXPECT_EQ(key, keys[i++]);
    for (int64_t key : keys) EXPECT_TRUE(map.Contains(key)) << key;
    EXPECT_EQ(map.Find(tamrelData::rtDataMethod::MakeProtoKey(0x20001, 1)), nullptr);
    EXPECT_TRUE(map.Add(tamrelData::rtDataMethod::MakeProtoKey(0x20001, 1), 99));
    EXPECT_EQ(map.Get(tamrelData::rtDataMethod::MakeProtoKey(0x20001, 1)), 99);

    tamrelData::rtDataOrderedMap<std::string, int32_t> texts;
    // Three distinct texts follow, so the map has to grow past what was reserved.
    texts.Reserve(2);
    // The value is the size before the add: b is 0, a is 1, c is 2, and the second a is refused.
    for (const char* text : {"b", "a", "c", "a"}) texts.Add(text, static_cast<int32_t>(texts.size()));
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.front().first, "b");
    EXPECT_EQ(texts.Get("c"), 2);
    texts.Clear();
    EXPECT_FALSE(texts.Contains("b"));
    // Clearing must empty the index too; a stale entry for "b" would make this add fail.
    EXPECT_TRUE(texts.Add("b", 5));
    EXPECT_EQ(texts.Get("b"), 5);
}

}  // namespace
