// The patch manifest, table patches of the template store and the
// all-languages map of the authoring and server side.

#include <gtest/gtest.h>

#include "Script/Data/Engine/rtDataLanguage.h"
#include "Script/Patch/PatchInfo.h"
#include "Script/Patch/PatchSystemManager.h"
#include "platform/testing/TestEngine.h"
#include "tests/support/DataTestSupport.h"

namespace {

using namespace datatest;

PatchInfoManager Manifest(std::vector<std::pair<std::string, std::string>> entries) {
    PatchInfoManager manifest;
    for (auto& [name, hashing] : entries) {
        PatchInfo info;
        info.m_strName = name;
        info.m_strHashing = hashing;
        manifest.m_dicPatchInfo.Add(name, info);
    }
    return manifest;
}

std::vector<std::string> Names(const std::vector<PatchInfo>& list) {
    std::vector<std::string> names;
    for (const PatchInfo& info : list) names.push_back(info.m_strName);
    return names;
}

TEST(PatchManifestTest, DiffAndJsonForm) {
    eng::test::TestEngine engine;
    PatchInfoManager remote = Manifest({{"a", "h1"}, {"b", "h2"}});
    // The first list holds names the argument lacks (a) or has with another hash (b: h2 against
    // h3). The second holds names found only in the argument (c).
    auto [changed, gone] = remote.GetDiffPatchInfoList(Manifest({{"b", "h3"}, {"c", "h4"}}));
    EXPECT_EQ(Names(changed), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Names(gone), (std::vector<std::string>{"c"}));

    const std::string text = remote.StartJsonEncodeToString();
    // The text is parsed and written again before the comparison, so its line breaks and spacing
    // do not matter.
    EXPECT_EQ(SerializerJson::GetJsonString(SerializerJson::ParseJson(text), 0),
              R"({"patchInfo":[{"name":"a","hashing":"h1"},{"name":"b","hashing":"h2"}]})");
    PatchInfoManager read;
    ASSERT_TRUE(read.StartJsonDecode(SerializerJson::ParseJson(text)));
    EXPECT_EQ(read.m_dicPatchInfo.Find("b")->m_strHashing, "h2");

    // A name listed twice fails the decode; an object without the array leaves the entries.
    EXPECT_FALSE(read.StartJsonDecode(
        SerializerJson::ParseJson(R"({"patchInfo":[{"name":"x","hashing":"1"},{"name":"x","hashing":"2"}]})")));
    EXPECT_TRUE(read.StartJsonDecode(SerializerJson::ParseJson(R"({"other":1})")));
    // x came in with the decode that returned false, so a failed decode can still change the
    // entries.
    EXPECT_TRUE(read.m_dicPatchInfo.Contains("x"));

    // The patch system's scene singleton exists and does nothing.
    EXPECT_NE(PatchSystemManager::Instance(), nullptr);
}

// A row whose one field is also its patch field.
class PatchRow : public OtherRow {
public:
    using OtherRow::OtherRow;
    bool PatchData(ENCODEDECODE d, rtDataEncodeDecode& c) override { return EncodeDecode(d, c); }
    bool PatchData(const rtData& other) override {
        m_nValue = dynamic_cast<const PatchRow&>(other).m_nValue;
        return true;
    }
    static std::unique_ptr<rtData> Alloc(TABLE t, int32_t i) { return std::make_unique<PatchRow>(t, i); }
};

// The tests flip these two switches between patches: accept decides whether the rows are taken at
// all, appendable whether a row with an unknown index is added or skipped.
class TestPatch : public rtDataPatch {
public:
    using rtDataPatch::rtDataPatch;
    bool appendable = false;
    bool accept = true;
    bool CheckData(const std::vector<std::unique_ptr<rtData>>&) override { return accept; }
    bool IsAppendable() override { return appendable; }
};

class PatchedStore : public rtDataMethod {
public:
    // Borrowed: m_dicPatch owns the object. It is null until InitPatch has run, and the tests use
    // it right after Init.
    TestPatch* patch = nullptr;
    bool InitPatch() override {
        auto made = std::make_unique<TestPatch>(kFullTable);
        patch = made.get();
        m_dicPatch[kFullTable] = std::move(made);
        return true;
    }
};

// Takes pairs of index and value. The rows are handed over with their ownership, so each PatchData
// call gets a list of its own.
std::vector<std::unique_ptr<rtData>> PatchRows(std::vector<std::pair<int32_t, int32_t>> rows) {
    std::vector<std::unique_ptr<rtData>> list;
    for (auto [index, value] : rows) {
        auto row = std::make_unique<PatchRow>(kFullTable, index);
        row->m_nValue = value;
        list.push_back(std::move(row));
    }
    return list;
}

TEST(TablePatchTest, WithoutAPatch) {
    auto store = MakeStore();
    // No patch is registered for the table here, so the call is refused, the version stays 0 and
    // there is no body to dump.
    EXPECT_FALSE(store->PatchData(kFullTable, 1, PatchRows({{1, 2}})));
    EXPECT_EQ(store->PatchVersionGet(kFullTable), 0);
    EXPECT_FALSE(store->PatchDumpBinary(kFullTable).has_value());
}

TEST(TablePatchTest, VersionsRefusalsAndTheBody) {
    PatchedStore store;
    store.AddAlloc(kFullTable, PatchRow::Alloc);
    store.Init();
    store.AllocRow<PatchRow>(kFullTable, 1)->m_nValue = 10;
    // Gives -1 for a missing row as well as for one of another type, so the values used in this
    // test stay positive.
    auto value = [&](int32_t index) {
        const auto* row = dynamic_cast<const PatchRow*>(store.GetData(kFullTable, index));
        return row ? row->m_nValue : -1;
    };

    testing::internal::CaptureStdout();
    // Index 9 is not in the store and appending is off, so that row is reported and skipped. The
    // patch still counts as a success: row 1 goes from 10 to 11 and the version to 2.
    EXPECT_TRUE(store.PatchData(kFullTable, 2, PatchRows({{1, 11}, {9, 99}})));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "relation template data patch is invalid - table:SkillLevelGauge, index:9\n");
    EXPECT_EQ(value(1), 11);
    EXPECT_EQ(value(9), -1);
    EXPECT_EQ(store.PatchVersionGet(kFullTable), 2);

    EXPECT_TRUE(store.PatchData(kFullTable, 2, PatchRows({{1, 50}})));  // not newer: nothing changes
    EXPECT_EQ(value(1), 11);
    store.patch->accept = false;
    // A refused patch leaves version 2 in place, so version 3 can be sent again below.
    EXPECT_FALSE(store.PatchData(kFullTable, 3, PatchRows({{1, 50}})));
    EXPECT_EQ(store.PatchVersionGet(kFullTable), 2);

    store.patch->accept = true;
    store.patch->appendable = true;
    EXPECT_TRUE(store.PatchData(kFullTable, 3, PatchRows({{1, 12}, {9, 90}})));
    EXPECT_EQ(value(9), 90);

    // The last patch as a body, applied to another store.
    auto body = store.PatchDumpBinary(kFullTable);
    ASSERT_TRUE(body.has_value());
    PatchedStore other;
    other.AddAlloc(kFullTable, PatchRow::Alloc);
    other.Init();
    other.AllocRow<PatchRow>(kFullTable, 1);
    // Row 9 is unknown to this store too, so appending must be on here for the body to bring it
    // in.
    other.patch->appendable = true;
    EXPECT_TRUE(other.PatchData(kFullTable, 3, *body));
    EXPECT_EQ(dynamic_cast<const PatchRow*>(other.GetData(kFullTable, 9))->m_nValue, 90);
    std::vector<uint8_t> cut(body->begin(), body->end() - 2);
    // Version 4 is newer than 3, so the version check lets the call pass and the false comes from
    // the two missing bytes.
    EXPECT_FALSE(other.PatchData(kFullTable, 4, cut));
}

TEST(AllLanguagesTest, LoadsEveryLanguageFile) {
    eng::test::TestEngine engine;
    TempDir dir;
    {
        rtDataMethod writer;
        writer.Init();
        // Eleven tables, ids 21 to 31, share one key, and each text ends in its table's id, so a
        // lookup shows which table answered: Japan gives "text 23".
        for (int32_t id = 21; id < 32; ++id) {
            auto* row = writer.AllocRow<rtDataLanguage>(static_cast<TABLE>(id), 1);
            row->m_strKey = "$strKey_Language_Korean";
            row->m_strValue = "text " + std::to_string(id);
        }
        // One save also writes a file per language table beside the main one, and LoadLanguageAll
        // then reads those from the folder.
        ASSERT_TRUE(writer.SaveToBinary(dir / "TemplateData.bytes"));
    }
    auto store = MakeStore();
    EXPECT_EQ(store->GetLanguageByKey(TABLE::LanguageKorean, "$strKey_Language_Korean"),
              "must call LoadLanguageAll(only server)");
    EXPECT_TRUE(store->LoadLanguageAll(dir.path()));
    EXPECT_EQ(store->GetLanguageByKey(TABLE::LanguageJapan, "$strKey_Language_Korean"), "text 23");
    EXPECT_EQ(store->GetLanguageByKey(TABLE::LanguageIsrael, "$strKey_Missing"), "$strKey_Missing");
    EXPECT_NE(store->GetTable(TABLE::LanguageRussian), nullptr);  // the tables stay

    testing::internal::CaptureStdout();
    EXPECT_FALSE(store->LoadLanguageAll(dir.path()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "already loaded langugae all\n");

    // The first language whose file gives no table stops the load.
    std::filesystem::remove(dir / "TemplateData_LanguageItaly.bytes");
    auto partial = MakeStore();
    EXPECT_FALSE(partial->LoadLanguageAll(dir.path()));
    // Japan is read before Italy and stays readable after the failure; Germany's table was not
    // loaded when the load stopped.
    EXPECT_EQ(partial->GetLanguageByKey(TABLE::LanguageJapan, "$strKey_Language_Korean"), "text 23");
    EXPECT_EQ(partial->GetTable(TABLE::LanguageGermany), nullptr);
}

}  // namespace
