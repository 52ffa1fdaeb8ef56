/*
 * Checks the data store end to end: rows are built in memory, saved, loaded back and compared, and
 * hand-built streams show how loader, writer and links treat input that does not fit. BuildSample
 * fills the store that the save, manager and writer tests share. StreamBuilder writes a plain
 * stream in the order header, body, link, footer, and Seal turns it into a file that
 * LoadFromBinary takes. Links point at rows, so rows have to be filed before links can be
 * resolved. The fixture empties the shared manager around each test, because that one instance
 * outlives them all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Script/Data/Engine/rtDataKeyValue.h"
#include "Script/Data/Engine/rtDataLanguage.h"
#include "platform/testing/TestEngine.h"
#include "tests/support/DataTestSupport.h"

using namespace datatest;
using Bytes = std::vector<uint8_t>;
using rtDataEnum::Error;
using rtDataEnum::GROUP;

namespace {

// Reads the table order, which only the store itself walks.
struct InspectStore : rtDataMethod {
    // Tables appear in the order in which they were first used, not by id. The round-trip test
    // relies on this when it compares the order before and after loading.
    std::vector<TABLE> Tables() const {
        std::vector<TABLE> out;
        for (const auto& [table, rows] : m_dicTable) out.push_back(table);
        return out;
    }
};

Bytes ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened gives
    // an empty vector, not an error at this point.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reduces the targets to table and index. The pointers themselves cannot be compared, because
// equal rows of two stores are different objects.
std::vector<std::pair<TABLE, int32_t>> Targets(const rtDataLink& link) {
    std::vector<std::pair<TABLE, int32_t>> out;
    for (const rtData* row : link.GetLinkList()) out.emplace_back(row->Table, row->Index);
    return out;
}

// Rows of two stores are equal: same class, same fields, same link targets.
void ExpectSameRow(const rtData& a, const rtData& b) {
    SCOPED_TRACE(EnumText(a.Table) + " " + std::to_string(a.Index));
    EXPECT_EQ(a.Table, b.Table);
    EXPECT_EQ(a.Index, b.Index);
    // Compares the dynamic types, as both arguments are references to a polymorphic base. It has
    // to be an ASSERT: the branches below test only the cast of a and rely on b having the same
    // class.
    ASSERT_EQ(typeid(a), typeid(b));
    if (auto* x = dynamic_cast<const FullRow*>(&a)) {
        auto* y = dynamic_cast<const FullRow*>(&b);
        EXPECT_EQ(x->m_nValue, y->m_nValue);
        // Floating-point values are compared exactly on purpose, since saving and loading must not
        // change them at all.
        EXPECT_EQ(x->m_fValue, y->m_fValue);
        EXPECT_EQ(x->m_dValue, y->m_dValue);
        EXPECT_EQ(x->m_bFlag, y->m_bFlag);
        EXPECT_EQ(x->m_strText, y->m_strText);
        EXPECT_EQ(x->m_eKind, y->m_eKind);
        EXPECT_EQ(x->m_arrValue, y->m_arrValue);
        EXPECT_EQ(x->m_arrText, y->m_arrText);
        EXPECT_EQ(x->m_arrKind, y->m_arrKind);
        EXPECT_EQ(x->m_lValue, y->m_lValue);
        EXPECT_EQ(x->m_sValue, y->m_sValue);
        EXPECT_EQ(x->m_byValue, y->m_byValue);
    } else if (auto* x = dynamic_cast<const TargetRow*>(&a)) {
        auto* y = dynamic_cast<const TargetRow*>(&b);
        EXPECT_EQ(x->m_strName, y->m_strName);
        EXPECT_EQ(x->m_nValue, y->m_nValue);
    } else if (auto* x = dynamic_cast<const OtherRow*>(&a)) {
        EXPECT_EQ(x->m_nValue, dynamic_cast<const OtherRow*>(&b)->m_nValue);
    } else if (auto* x = dynamic_cast<const rtDataKeyValue*>(&a)) {
        auto* y = dynamic_cast<const rtDataKeyValue*>(&b);
        EXPECT_EQ(x->m_strKey, y->m_strKey);
        EXPECT_EQ(x->m_nValue, y->m_nValue);
        EXPECT_EQ(x->m_dValue, y->m_dValue);
        EXPECT_EQ(x->m_strValue, y->m_strValue);
    } else if (auto* x = dynamic_cast<const rtDataLanguage*>(&a)) {
        auto* y = dynamic_cast<const rtDataLanguage*>(&b);
        EXPECT_EQ(x->m_strKey, y->m_strKey);
        EXPECT_EQ(x->m_strValue, y->m_strValue);
    } else {
        // A row class added to the sample without a branch above ends up here and fails, so its
        // fields cannot go uncompared unnoticed.
        ADD_FAILURE() << "row class without a comparison";
    }
    const rtData::LinkMap* la = a.GetLinks();
    const rtData::LinkMap* lb = b.GetLinks();
    // Either both rows have a link map or neither has. The ASSERT leaves only this helper, so the
    // caller still goes on to the next row.
    ASSERT_EQ(la == nullptr, lb == nullptr);
    if (!la) return;
    ASSERT_EQ(la->size(), lb->size());
    // Compares by position, so the order in which links were registered has to match, as does the
    // order of the targets within each link.
    for (size_t i = 0; i < la->size(); ++i) {
        EXPECT_EQ((*la)[i].first, (*lb)[i].first);
        EXPECT_EQ(Targets(*(*la)[i].second), Targets(*(*lb)[i].second)) << (*la)[i].first;
    }
}

void ExpectSameTables(const InspectStore& a, const InspectStore& b, const std::vector<TABLE>& tables) {
    for (TABLE table : tables) {
        const rtDataRowMap* ra = a.GetTable(table);
        const rtDataRowMap* rb = b.GetTable(table);
        ASSERT_TRUE(ra && rb) << EnumText(table);
        // The loop below moves both iterators together and tests only the first for its end, so
        // equal sizes are what keep the second within its table.
        ASSERT_EQ(ra->size(), rb->size());
        auto ib = rb->begin();
        for (auto ia = ra->begin(); ia != ra->end(); ++ia, ++ib) {
            EXPECT_EQ(ia->first, ib->first);
            ExpectSameRow(*ia->second, *ib->second);
        }
    }
}

struct TemplateStoreTest : ::testing::Test {
    eng::test::TestEngine engine;
    TempDir dir;
    // The manager is a single shared instance, and even a row's Name() depends on whether it holds
    // a store. Clearing it first protects a test from what an earlier one left behind.
    void SetUp() override { theManagerData::Instance().UnInit(); }
    void TearDown() override { theManagerData::Instance().UnInit(); }

    // Targets in two tables of one group (A 1, B 3, A 2 in that order), two full
    // rows, a row without links, settings and a language table.
    std::unique_ptr<InspectStore> BuildSample() {
        auto store = MakeStore<InspectStore>();
        auto* t1 = store->AllocRow<TargetRow>(kTargetA, 1);
        t1->m_strName = "one";
        t1->m_nValue = 10;
        // Index 3 and not 1: tables A and B belong to one group, and an index may occur only once
        // within a group.
        auto* t3 = store->AllocRow<TargetRow>(kTargetB, 3);
        t3->m_strName = "three";
        auto* t2 = store->AllocRow<TargetRow>(kTargetA, 2);
        t2->m_strName = "둘";

        auto* full = store->AllocRow<FullRow>(kFullTable, -5);
        full->m_nValue = -7;
        full->m_fValue = 1.25f;
        // Far outside the range of float, so a double that passed through a float anywhere on its
        // way would not come back equal.
        full->m_dValue = -2.5e300;
        full->m_bFlag = true;
        // The longest text the writer accepts. One character more is refused, as the writer test
        // shows with 2000.
        full->m_strText = std::string(1999, 'q');
        full->m_eKind = static_cast<Kind>(77);
        full->m_arrValue = {1, 2, 3};
        full->m_arrText = {"a", "", "가나"};
        full->m_arrKind = {Kind::K_Two, Kind::K_One};
        full->m_lValue = -1;
        full->m_sValue = -300;
        full->m_byValue = 200;
        EXPECT_EQ(full->linkOne.AppendLinkData(0, t3), Error::Success);
        // Names t2 twice and puts it first. A list link has to keep both the order and the
        // duplicate, so after loading its first target is still row 2.
        for (const rtData* t : {static_cast<rtData*>(t2), static_cast<rtData*>(t1), static_cast<rtData*>(t2)})
            EXPECT_EQ(full->linkList.AppendLinkData(0, t), Error::Success);
        // Key 3 goes in before key 1, so an implementation that sorted by key would return another
        // first entry after loading.
        EXPECT_EQ(full->linkDic.AppendLinkData(3, t3), Error::Success);
        EXPECT_EQ(full->linkDic.AppendLinkData(1, t1), Error::Success);
        store->AllocRow<FullRow>(kFullTable, 8);  // links registered, none filled

        store->AllocRow<OtherRow>(kOtherTable, -1)->m_nValue = 5;
        auto* setting = store->AllocRow<rtDataKeyValue>(TABLE::KeyValue, 1);
        setting->m_strKey = "ChampionLeagueHPValue";
        setting->m_nValue = 3;
        setting->m_dValue = 2.5;
        setting->m_strValue = "text";
        // Language rows are not written to the main file. They make the save produce a second file
        // beside it.
        for (int i = 1; i <= 2; ++i) {
            auto* text = store->AllocRow<rtDataLanguage>(TABLE::LanguageKorean, i);
            text->m_strKey = "$strKey_" + std::to_string(i);
            text->m_strValue = "값 " + std::to_string(i);
        }
        return store;
    }
};

TEST_F(TemplateStoreTest, SavedStoreLoadsBackEqual) {
    auto store = BuildSample();
    const auto mainFile = dir / "TemplateData.bytes";
    ASSERT_TRUE(store->SaveToBinary(mainFile));
    const auto languageFile = dir / "TemplateData_LanguageKorean.bytes";
    ASSERT_TRUE(std::filesystem::exists(languageFile));
    // Exactly two files: the store knows other languages too, but no file appears for one that has
    // no rows.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);

    auto loaded = MakeStore<InspectStore>();
    const Bytes main = ReadFile(mainFile);
    // The last argument says which kind of file is read: false for the main file, true for the
    // language file loaded further down.
    ASSERT_TRUE(loaded->LoadFromBinary(main, static_cast<int32_t>(main.size()), false));
    EXPECT_EQ(loaded->GetTable(TABLE::LanguageKorean), nullptr);  // language rows live in their own file
    const Bytes language = ReadFile(languageFile);
    ASSERT_TRUE(loaded->LoadFromBinary(language, static_cast<int32_t>(language.size()), true));

    // Progress lines carry the local time of the engine's clock (UTC+9 in tests).
    EXPECT_TRUE(engine.log().Contains(eng::LogLevel::Info, "TemplateLoad - 2026-01-01T09:00:00+09:00, Begin "));
    // The 6 counts links, not targets: each of the two full rows has three links, and those of row
    // 8 are written although they are empty.
    EXPECT_TRUE(
        engine.log().Contains(eng::LogLevel::Info, "TemplateLoad - 2026-01-01T09:00:00+09:00,  Link(6) Header End "));
    EXPECT_TRUE(engine.log().Contains(eng::LogLevel::Info, ", PreProcessData End "));

    // The language table comes last in both stores: the sample creates it last, and here its file
    // is loaded after the main one.
    EXPECT_EQ(loaded->Tables(), store->Tables());
    EXPECT_EQ(loaded->Tables(), (std::vector<TABLE>{kTargetA, kTargetB, kFullTable, kOtherTable, TABLE::KeyValue,
                                                    TABLE::LanguageKorean}));
    ExpectSameTables(*store, *loaded, store->Tables());

    // Group and table lookups after loading.
    const rtData* equip = loaded->GetData(kTargetB, 3);
    ASSERT_NE(equip, nullptr);
    // The group lookup returns the very same object as the table lookup. Table A has no row 3,
    // although its group has, which is why the next check expects null.
    EXPECT_EQ(loaded->GetData(GROUP::Item, 3), equip);
    EXPECT_EQ(loaded->GetData(kTargetA, 3), nullptr);
    ASSERT_NE(loaded->GetTable(GROUP::Item), nullptr);
    EXPECT_EQ(loaded->GetTable(GROUP::Item)->size(), 3u);
    auto* full = dynamic_cast<const FullRow*>(loaded->GetData(kFullTable, -5));
    ASSERT_NE(full, nullptr);
    // Compares pointers: the link must lead to the row that this store owns, not to a copy of it.
    EXPECT_EQ(full->linkOne.GetData(), equip);
    EXPECT_EQ(full->linkDic.GetFirstDataIndex(), 3);
    EXPECT_EQ(full->linkList.ToList().front(), loaded->GetData(kTargetA, 2));

    EXPECT_EQ(loaded->AsInt("ChampionLeagueHPValue"), 3);
    // The expected 3.0 is the value of m_nValue. The sample puts 2.5 into m_dValue, so the two can
    // be told apart here.
    EXPECT_EQ(loaded->AsDouble("ChampionLeagueHPValue"), 3.0);
    EXPECT_EQ(loaded->AsString("ChampionLeagueHPValue"), "text");
    // The lookups above already work, so the load has indexed the settings. Doing it again has to
    // succeed and must not report the existing key as a duplicate.
    EXPECT_TRUE(loaded->InitializeKeyValue(false));
}

TEST_F(TemplateStoreTest, ManagerLoadsOnceAndReportsMissingSettings) {
    ASSERT_TRUE(BuildSample()->SaveToBinary(dir / "TemplateData.bytes"));
    theManagerData::Instance().Init(MakeStore());
    ASSERT_TRUE(theManagerData::Instance().Load(dir / "TemplateData.bytes", false));
    // A plain pointer into the manager, valid until UnInit, and for that reason not used after the
    // UnInit call below.
    rtDataMethod* store = theManagerData::Method();
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_EQ(store->AsShort("ChampionLeagueHPValue"), 3);
    // A store is held but no language has been chosen, so Name() returns this hint after the
    // name's key. Without any store it returns the key alone.
    EXPECT_EQ(store->GetData(kTargetA, 1)->Name(), "1 : must call SetLanguage(only client)");

    // A main file read a second time into the same store returns at once, without reading.
    const Bytes garbage = {1, 2, 3};
    // Three arbitrary bytes could not be read as a file, so a result of true shows that a loaded
    // store returns before looking at the data.
    EXPECT_TRUE(store->LoadFromBinary(garbage, 3, false));
    EXPECT_TRUE(theManagerData::Instance().Load(garbage, 3, false));
    EXPECT_EQ(store->AsString("missing"), "");
    EXPECT_EQ(store->AsByte("missing"), 0);
    // The same call succeeded just above. In between, two lookups asked for a setting that does
    // not exist, and after such a miss the manager's Load reports false, so the order of these
    // lines matters.
    EXPECT_FALSE(theManagerData::Instance().Load(garbage, 3, false));
    EXPECT_FALSE(theManagerData::Instance().Load(dir / "absent.bytes", true));

    theManagerData::Instance().UnInit();
    EXPECT_EQ(theManagerData::Method(), nullptr);
    EXPECT_FALSE(theManagerData::Instance().Load(garbage, 3, false));
}

TEST_F(TemplateStoreTest, LoaderFailuresCarryTheirMessages) {
    // Writes the body of a full row with default values. The index of this temporary row does not
    // matter, because the stream gives each row its index separately.
    auto fullFields = [](rtDataEncodeDecode& c) {
        FullRow row(kFullTable, 1);
        row.EncodeDecode(ENCODEDECODE::Encode, c);
    };
    struct Case {
        std::string name;
        StreamBuilder stream;
        std::string message;
    };
    std::vector<Case> cases;
    // Runs build straight away on the stream inside the case. The parameter type of std::function
    // also fixes what auto& stands for in the lambdas below.
    auto add = [&](std::string name, std::function<void(StreamBuilder&)> build, std::string message) {
        Case c{std::move(name), {}, std::move(message)};
        build(c.stream);
        cases.push_back(std::move(c));
    };
    // The file's version is one above the engine's, so even a slightly newer file is refused,
    // before any section is read.
    add(
        "version mismatch", [](auto& s) { s.Header(202104301816LL); },
        "file version mismatched!! : file(202104301816) : engine(202104301815)");
    add(
        "no body section", [](auto& s) { s.Header().Section(BODYTYPE::Link, 0); }, "body not exist!!");
    // The two rows are in different tables, but these share a group, so index 5 collides. The
    // message names the second table, the one whose row was refused.
    add(
        "duplicate index in one group",
        [](auto& s) { s.Header().Section(BODYTYPE::Body, 2).Target(kTargetA, 5).Target(kTargetB, 5); },
        "인덱스가 이미 존재합니다.: table(ItemEquip), index(5)");
    add(
        "a table with no factory", [](auto& s) { s.Header().Section(BODYTYPE::Body, 1).Row(TABLE::StringFilter, 1); },
        "Table Not Found: table(StringFilter), index(1)");
    // An id without a member has no name to print, so the message shows the number 111 in its
    // place.
    add(
        "an id with no member", [](auto& s) { s.Header().Section(BODYTYPE::Body, 1).Row(static_cast<TABLE>(111), 2); },
        "Table Not Found: table(111), index(2)");
    // Differs from a missing factory: one is registered for TABLE::Mode in the loop below, but it
    // returns no row for this table, and the loader reports that with a message of its own.
    add(
        "a factory that makes nothing", [](auto& s) { s.Header().Section(BODYTYPE::Body, 1).Row(TABLE::Mode, 4); },
        "data alloc failed : table(Mode), index(4)");
    add(
        "no link section", [](auto& s) { s.Header().Section(BODYTYPE::Body, 0).Section(BODYTYPE::Body, 0); },
        "link not exist!!");
    add(
        "a missing owner",
        [](auto& s) {
            s.Header().Section(BODYTYPE::Body, 0).Section(BODYTYPE::Link, 1).Link(kTargetA, 9, "linkOne", {});
        },
        "link ship not exist !! : table(ItemCurrency), index(9)");
    // The owner exists, but its class registers no links at all. That is an error, whereas an
    // unknown name on a row that does have links is skipped.
    add(
        "an owner without links",
        [](auto& s) {
            s.Header()
                .Section(BODYTYPE::Body, 1)
                .Target(kTargetA, 1)
                .Section(BODYTYPE::Link, 1)
                .Link(kTargetA, 1, "linkX", {{kTargetA, 1}});
        },
        "m_dicLink is null : ItemCurrency,linkX");
    // Owner and link name are both valid here, so the target is really looked up, and a target
    // that is not in the store stops the load.
    add(
        "a missing target of a known link",
        [&](auto& s) {
            s.Header()
                .Section(BODYTYPE::Body, 1)
                .Row(kFullTable, 1, fullFields)
                .Section(BODYTYPE::Link, 1)
                .Link(kFullTable, 1, "linkOne", {{kTargetA, 42}});
        },
        "link target not exist !! : table(SkillLevelGauge), index(1), link(linkOne), target table(ItemCurrency), "
        "index(42)");

    // The target row reads a text and then a number. Only the text is written, so the number finds
    // no bytes, and the message names the row that was being read.
    add(
        "a row cut short",
        [](auto& s) {
            s.Header().Section(BODYTYPE::Body, 1).Row(kTargetA, 3, [&s](rtDataEncodeDecode& c) {
                std::string name = "only the name";
                c.EncodeDecode(s.e, name);
            });
        },
        "template data stream is cut short or malformed : table(ItemCurrency), index(3)");
    add(
        "no footer",
        [](auto& s) { s.Header().Section(BODYTYPE::Body, 1).Target(kTargetA, 1).Section(BODYTYPE::Link, 0); },
        "template data stream is cut short or malformed : footer");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = MakeStore();
        // Added to each case's store, though just one case uses it. Without it, TABLE::Mode would
        // have no factory and that case would give the wrong message.
        store->AddAlloc(TABLE::Mode, rtDataLanguage::Alloc);
        const Bytes file = Seal(c.stream.Plain());
        EXPECT_EQ(CaughtMessage<rtDataException>([&] { store->LoadFromBinary(file, 0, false); }), c.message);
        // A failed load must not count as loaded, because a store marked as loaded skips the next
        // main file without reading it.
        EXPECT_FALSE(store->IsLoaded());
    }
}

TEST_F(TemplateStoreTest, RowsReadBeforeAFailureStay) {
    auto store = MakeStore();
    const Bytes file = Seal(
        StreamBuilder().Header().Section(BODYTYPE::Body, 2).Target(kTargetA, 5, "kept").Target(kTargetB, 5).Plain());
    EXPECT_THROW(store->LoadFromBinary(file, 0, false), rtDataException);
    // Nothing is rolled back: A 5 was filed before B 5 failed, so code that carries on after the
    // exception works with a partly filled store.
    auto* kept = dynamic_cast<const TargetRow*>(store->GetData(kTargetA, 5));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_strName, "kept");
    // The failed Alloc filed an empty table for its id.
    ASSERT_NE(store->GetTable(kTargetB), nullptr);
    EXPECT_TRUE(store->GetTable(kTargetB)->empty());
    EXPECT_EQ(store->GetTable(kOtherTable), nullptr);
}

TEST_F(TemplateStoreTest, LinksThatDoNotFitAreSkipped) {
    auto fullFields = [](rtDataEncodeDecode& c) {
        FullRow row(kFullTable, 1);
        row.EncodeDecode(ENCODEDECODE::Encode, c);
    };
    StreamBuilder s;
    // The first two link entries have an unknown and an empty name and are skipped whole, so
    // target 77, which no row has, causes no error. The other three names exist, and their targets
    // are tried one by one.
    s.Header()
        .Section(BODYTYPE::Body, 4)
        .Row(kFullTable, 1, fullFields)
        .Target(kTargetA, 1)
        .Target(kTargetA, 2)
        .Row(kOtherTable, 3,
             [](rtDataEncodeDecode& c) {
                 int32_t v = 0;
                 c.EncodeDecode(ENCODEDECODE::Encode, v);
             })
        .Section(BODYTYPE::Link, 5)
        .Link(kFullTable, 1, "linkUnknown", {{kTargetA, 1}, {kTargetA, 77}})
        .Link(kFullTable, 1, "", {{kTargetA, 77}})
        .Link(kFullTable, 1, "linkOne", {{kOtherTable, 3}, {kTargetA, 1}, {kTargetA, 2}})
        .Link(kFullTable, 1, "linkDic", {{kTargetA, 1}, {kTargetA, 1}})
        .Link(kFullTable, 1, "linkList", {{kTargetA, 2}, {kTargetA, 2}});
    // No footer: the stream ends inside it, which still loads; extra bytes after it would be ignored too.
    s.Footer();
    const Bytes file = Seal(s.Plain());
    auto store = MakeStore();
    // The size argument is 0 here and the rows still arrive, so the length is then taken from the
    // buffer itself.
    ASSERT_TRUE(store->LoadFromBinary(file, 0, false));
    auto* full = dynamic_cast<const FullRow*>(store->GetData(kFullTable, 1));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->linkOne.GetDataIndex(), 1);  // the wrong class skipped, the second target refused
    // Both targets were row 1. The dictionary drops the repeated one, while the list in the next
    // check keeps both of its equal targets.
    EXPECT_EQ(full->linkDic.GetCount(), 1);
    EXPECT_EQ(full->linkList.GetCount(), 2);
    EXPECT_TRUE(store->IsLoaded());

    StreamBuilder tail;
    // A negative row count is read as no rows, not as an error, and the link section follows
    // directly.
    tail.Header().Section(BODYTYPE::Body, -3).Section(BODYTYPE::Link, 0).Footer();
    Bytes plain = tail.Plain();
    plain.insert(plain.end(), {'x', 'y', 'z'});
    const Bytes extra = Seal(plain);
    EXPECT_TRUE(MakeStore()->LoadFromBinary(extra, 0, false));
}

TEST_F(TemplateStoreTest, DuplicateSettingKeyFailsAfterTheRows) {
    // The returned function keeps its own copy of key. The parameter may refer to a temporary
    // string that is gone by the time the function runs.
    auto setting = [](const std::string& key) {
        return [key](rtDataEncodeDecode& c) {
            rtDataKeyValue row(TABLE::KeyValue, 0);
            row.m_strKey = key;
            row.EncodeDecode(ENCODEDECODE::Encode, c);
        };
    };
    StreamBuilder s;
    s.Header()
        .Section(BODYTYPE::Body, 3)
        .Row(TABLE::KeyValue, 1, setting("a"))
        .Row(TABLE::KeyValue, 2, setting("b"))
        .Row(TABLE::KeyValue, 3, setting("a"))
        .Section(BODYTYPE::Link, 0)
        .Footer();
    s.Footer();
    const Bytes file = Seal(s.Plain());
    auto store = MakeStore();
    EXPECT_EQ(CaughtMessage<rtDataException>([&] { store->LoadFromBinary(file, 0, false); }),
              "PreProcessData, duplicated key(a)");
    EXPECT_FALSE(store->IsLoaded());
    // The settings are indexed only after all rows are filed, so the three rows are there in spite
    // of the exception.
    EXPECT_EQ(store->GetTable(TABLE::KeyValue)->size(), 3u);
    // Keys are indexed in row order: "a", "b", then the second "a" fails. The key "b" was entered
    // before that and can still be found.
    EXPECT_NE(store->GetKeyValue("b"), nullptr);
}

TEST_F(TemplateStoreTest, StoreFilesRowsByTableGroupAndCombinedKey) {
    auto store = MakeStore();
    // With the index sign-extended, index -1 of every table would share one key.
    store->AllocRow<TargetRow>(kTargetA, -1);
    store->AllocRow<OtherRow>(kOtherTable, -1);
    EXPECT_EQ(store->GetData(kTargetA, -1)->Table, kTargetA);
    EXPECT_EQ(store->GetData(kOtherTable, -1)->Table, kOtherTable);
    EXPECT_EQ(store->GetData(GROUP::Item, -1)->Table, kTargetA);
    EXPECT_EQ(store->GetData(kTargetB, -1), nullptr);
    EXPECT_NE(rtDataMethod::MakeProtoKey(1, -1), rtDataMethod::MakeProtoKey(2, -1));

    Error error = Error::Success;
    // Index -1 is already taken by table A. Table B shares its group, so the index is refused
    // although B has no such row itself.
    EXPECT_EQ(store->Alloc(kTargetB, -1, error), nullptr);
    EXPECT_EQ(error, Error::DuplicatedIndex);
    EXPECT_EQ(store->Alloc(TABLE::Mode, 1, error), nullptr);
    EXPECT_EQ(error, Error::TableNotFound);
    EXPECT_EQ(store->GetTable(TABLE::LanguageJapan), nullptr);  // registered, never mentioned
    EXPECT_EQ(store->GetTable(GROUP::Unit), nullptr);

    // The first factory registered for an id stays.
    store->AddAlloc(kTargetA, OtherRow::Alloc);
    // The second registration for the id is ignored without an error, and the factory still makes
    // a TargetRow. The next line shows that AllocOnly did not file it.
    EXPECT_NE(dynamic_cast<TargetRow*>(store->AllocOnly(kTargetA, 9).get()), nullptr);
    EXPECT_EQ(store->GetData(kTargetA, 9), nullptr);
    EXPECT_EQ(store->AllocOnly(TABLE::Mode, 9), nullptr);

    // Files a row that was made outside the store and hands over its ownership. It can then be
    // found by table and by group, like an allocated one.
    store->AddData(kTargetB, TargetRow::Alloc(kTargetB, 4));
    EXPECT_EQ(store->GetData(GROUP::Item, 4), store->GetData(kTargetB, 4));
    // Index 4 is taken within the group by table B. Where Alloc returns null and an error code,
    // AddData throws.
    EXPECT_THROW(store->AddData(kTargetA, TargetRow::Alloc(kTargetA, 4)), rtDataException);
    EXPECT_FALSE(store->RemoveData(kTargetB, 4));
    // The factory of table A makes a TargetRow, so asking for it as an OtherRow throws and does
    // not return a pointer of the wrong type.
    EXPECT_THROW(store->AllocRow<OtherRow>(kTargetA, 12), rtDataException);

    store->ClearAllData();
    EXPECT_EQ(store->GetData(kTargetB, 4), nullptr);
    // Clearing removes the tables as well as their rows, so the result is null, unlike the empty
    // table that remains after a refused row.
    EXPECT_EQ(store->GetTable(kTargetA), nullptr);
    EXPECT_TRUE(store->GetProtoDictonary().empty());
}

TEST_F(TemplateStoreTest, LinkKindsAcceptAndRefuseAsTheyShould) {
    auto store = MakeStore();
    auto* full = store->AllocRow<FullRow>(kFullTable, 1);
    auto* t1 = store->AllocRow<TargetRow>(kTargetA, 1);
    auto* t2 = store->AllocRow<TargetRow>(kTargetA, 2);
    auto* other = store->AllocRow<OtherRow>(kOtherTable, 1);

    EXPECT_EQ(full->FindLink("linkOne"), &full->linkOne);  // two links under one name: the first stays
    EXPECT_EQ(full->GetLinks()->size(), 3u);
    // An empty name reports Success but links nothing: linkOne still takes its first target below,
    // and linkList is still empty.
    EXPECT_EQ(full->AppendLinkData("", t1), Error::Success);
    EXPECT_EQ(full->AppendLinkData("linkNone", t1), Error::LinkNameNotFound);

    // A row of the wrong class gives the same error as a null pointer, so the error code alone
    // does not tell the two apart.
    EXPECT_EQ(full->linkOne.AppendLinkData(0, other), Error::InputDataIsNull);
    EXPECT_EQ(full->linkOne.AppendLinkData(0, nullptr), Error::InputDataIsNull);
    EXPECT_EQ(full->AppendLinkData("linkOne", t1), Error::Success);
    // A single link keeps its first target and refuses another. Nothing is overwritten, so the
    // order of the calls decides which target stays.
    EXPECT_EQ(full->AppendLinkData("linkOne", t2), Error::LinkOneIsOnlyOneLink);
    EXPECT_EQ(full->linkOne.GetData(), t1);
    EXPECT_TRUE(full->linkOne.IsExist(1));
    EXPECT_EQ(full->linkOne.FindData(2), nullptr);
    EXPECT_EQ(full->linkOne.GetLinkList().size(), 1u);

    EXPECT_EQ(full->linkList.GetFirst(), nullptr);
    // An empty list reports index 0, so a caller that has to know whether there is a target must
    // look at the pointer instead.
    EXPECT_EQ(full->linkList.GetFirstDataIndex(), 0);
    full->linkList.AppendLinkData(0, t2);
    full->linkList.AppendLinkData(0, t1);
    full->linkList.AppendLinkData(0, t2);
    EXPECT_EQ(full->linkList.ToList(), (std::vector<const TargetRow*>{t2, t1, t2}));
    EXPECT_EQ(full->linkList[1], t1);
    EXPECT_EQ(full->linkList[3], nullptr);
    // Positions before the start and past the end both give null, so no range check is needed
    // before the access.
    EXPECT_EQ(full->linkList[-1], nullptr);
    // FindFirst looks for a row index, while the operator takes a position. Both give t1 here
    // because row 1 also stands at position 1.
    EXPECT_EQ(full->linkList.FindFirst(1), t1);
    EXPECT_EQ(full->linkList.LinkList(),
              (std::vector<std::string>{"ItemCurrency:2:2", "ItemCurrency:1:1", "ItemCurrency:2:2"}));

    // The dictionary does not take 0 as a key, and reports it with the same error as a missing
    // target.
    EXPECT_EQ(full->linkDic.AppendLinkData(0, t1), Error::InputDataIsNull);
    EXPECT_EQ(full->linkDic.AppendLinkData(2, t2), Error::Success);
    EXPECT_EQ(full->linkDic.AppendLinkData(1, t1), Error::Success);
    // Key 2 already belongs to t2. The new entry is refused and the old one stays, as GetFirst
    // confirms.
    EXPECT_EQ(full->linkDic.AppendLinkData(2, t1), Error::LinkDictionaryDuplicatedIndex);
    EXPECT_EQ(full->linkDic.GetFirst(), t2);
    EXPECT_EQ(full->linkDic.Find(1), t1);
    EXPECT_EQ(full->linkDic.Find(5), nullptr);
    EXPECT_EQ(full->linkDic.GetLinkOne(), t2);

    EXPECT_EQ(other->GetLinks(), nullptr);
    // A class without links throws, while a class with links returns an error code for a name it
    // does not know.
    EXPECT_THROW(other->AppendLinkData("linkOne", t1), rtDataException);
    EXPECT_EQ(t1->Name(), "1");  // no store held: the name's key itself
}

TEST_F(TemplateStoreTest, WriterRefusesWhatWouldNotLoadBackWhole) {
    struct Case {
        std::string name;
        // Damages one detail of a fresh sample before saving. The rest of the store stays valid,
        // so a refusal can only come from that detail.
        std::function<void(InspectStore&)> spoil;
        std::string fileName;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a text over the limit",
         [](InspectStore& s) {
             // Row 8 is the full row with default values. The store hands it out as const, so it
             // is cast to be changed. The message counts fields from 1, which makes m_strText
             // field 5.
             const_cast<FullRow*>(dynamic_cast<const FullRow*>(s.GetData(kFullTable, 8)))->m_strText =
                 std::string(2000, 'x');
         },
         "TemplateData.bytes", "row Error : table(SkillLevelGauge), index(8), field(5)"},
        {"an array over the count limit",
         [](InspectStore& s) {
             const_cast<FullRow*>(dynamic_cast<const FullRow*>(s.GetData(kFullTable, 8)))->m_arrValue.resize(40000);
         },
         "TemplateData.bytes", "row Error : table(SkillLevelGauge), index(8), field(7)"},
        {"a link to a row outside the store",
         [](InspectStore& s) {
             // Static because the link keeps only a pointer: the stray row has to be alive still
             // when the store is saved after this function has returned.
             static std::unique_ptr<rtData> stray = TargetRow::Alloc(kTargetA, 99);
             const_cast<FullRow*>(dynamic_cast<const FullRow*>(s.GetData(kFullTable, 8)))
                 ->linkOne.AppendLinkData(0, stray.get());
         },
         "TemplateData.bytes",
         "link Error : table(SkillLevelGauge), index(8), link(linkOne) : target table(ItemCurrency), index(99) is not "
         "a row of this file"},
        {"a main name the language names cannot be made from", [](InspectStore&) {}, "Main.bytes",
         "language file name cannot be made from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so the check for an empty one further down sees this save
        // and no other.
        TempDir out;
        auto store = BuildSample();
        c.spoil(*store);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(store->SaveToBinary(out / c.fileName));
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_NE(console.find(c.message), std::string::npos) << console;
        // A refused save leaves no file at all, not even a main file whose own rows were in order,
        // so no incomplete set can be loaded later.
        EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    }

    // A file that cannot be written makes the save fail.
    std::ofstream(dir / "blocker") << "x";
    testing::internal::CaptureStdout();
    // "blocker" is an ordinary file, so nothing can be created beneath it. The rows are valid, and
    // the save fails only when the file is written.
    EXPECT_FALSE(BuildSample()->SaveToBinary(dir / "blocker" / "TemplateData.bytes"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("template file not written"), std::string::npos);

    EXPECT_FALSE(BuildSample()->SaveToBinaryLanguage(dir / "Other.bytes", TABLE::LanguageKorean, {}));
    // The language name goes between the stem and the extension, and the folder is kept.
    EXPECT_EQ(rtDataMethod::LanguageFileName("a/TemplateData.bytes", TABLE::LanguageJapan),
              std::filesystem::path("a/TemplateData_LanguageJapan.bytes"));
}

}  // namespace
