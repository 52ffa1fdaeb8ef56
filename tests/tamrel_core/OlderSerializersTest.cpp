/*
 * Takes records through the older JSON base class and the XML base classes, then through the
 * enciphered file store, and checks how a JSON array becomes a table. The records below override
 * the encode and decode hooks; the tests call the Start methods of the bases, which set up the
 * document, run the hook and report bad input by returning false. What a decode did is then read
 * from the fields of the record and from the warnings in the engine's log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/core/JsonDataTableParsing.h"
#include "framework/core/SerializerJson_Old.h"
#include "framework/core/SerializerLib.h"
#include "framework/core/SerializerXml.h"
#include "platform/testing/TestEngine.h"

using eng::LogLevel;

namespace {

enum class Rank { R_None = 0, R_Gold = 1 };
// The unnamed parameter merely selects this overload by its type. The table is static, so the
// returned span stays valid after the call.
inline std::span<const EnumName<Rank>> EnumNames(Rank) {
    static constexpr EnumName<Rank> kNames[] = {{Rank::R_None, "R_None"}, {Rank::R_Gold, "R_Gold"}};
    return kNames;
}

// The names in JsonEncode and JsonDecode must match pair by pair, or a value would not survive the
// round trip. "list" is read but not written, which gives the first test its absent array.
struct OldRecord : SerializerJson_Old {
    std::string root;
    int16_t m_sLevel = 1;
    float m_fRate = 0;
    eng::DateTime m_date;
    Rank m_eRank = Rank::R_None;
    JsonPtr m_arr;
    // Counts the runs of JsonDecode, so that a test can tell input refused beforehand from input
    // that was decoded.
    int decodes = 0;

    // While root is unset, members are read from the top object; with "info" they are read from
    // the object of that name inside it.
    std::string GetRootPropety() override { return root; }
    JsonPtr JsonEncode() override {
        SetJsonValue("level", m_sLevel);
        SetJsonValue("rate", m_fRate);
        SetJsonValue("date", m_date);
        SetJsonEnumValue("rank", m_eRank);
        return m_JsonObject;
    }
    void JsonDecode() override {
        ++decodes;
        GetJsonValue("level", m_sLevel);
        GetJsonValue("rate", m_fRate);
        GetJsonValue("date", m_date);
        GetJsonEnumValue("rank", m_eRank);
        // Assigned on each decode, so a text without the list leaves null here and not the array
        // of an earlier decode.
        m_arr = GetJsonArrayValue("list");
    }
};

TEST(SerializerJsonOldTest, RoundTripsAndReportsBadInput) {
    eng::test::TestEngine t;
    OldRecord a;
    a.m_sLevel = 7;
    a.m_fRate = 0.1f;
    a.m_date = eng::DateTime(2026, 2, 3, 4, 5, 6, 0, eng::DateTimeKind::Utc);
    a.m_eRank = Rank::R_Gold;
    std::string text = a.StartJsonEncodeToString();
    // Enums are stored by their name from EnumNames, not as a number.
    EXPECT_NE(text.find("\"rank\": \"R_Gold\""), std::string::npos);
    OldRecord b;
    ASSERT_TRUE(b.StartJsonDecode(text));
    EXPECT_EQ(b.m_sLevel, 7);
    EXPECT_FLOAT_EQ(b.m_fRate, 0.1f);
    EXPECT_EQ(b.m_date, a.m_date);
    EXPECT_EQ(b.m_eRank, Rank::R_Gold);
    EXPECT_EQ(b.m_arr, nullptr);  // absent array

    // Empty text is refused without a warning, unlike the malformed inputs that follow.
    EXPECT_FALSE(b.StartJsonDecode(""));
    EXPECT_EQ(t.log().Count(LogLevel::Warning, ""), 0);
    // This is valid JSON, but its top value is an array where an object is needed. One warning
    // gives the error, the other quotes the text.
    EXPECT_FALSE(b.StartJsonDecode("[1, 2]"));
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "json error : "));
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "Unable to parse jsonObject : [1, 2]"));
    t.log().Clear();
    EXPECT_FALSE(b.StartJsonDecode(R"({"level": 70000})"));  // does not fit 16 bits
    EXPECT_EQ(t.log().Count(LogLevel::Warning, ""), 2);

    // A blank date counts as absent; arrays are member text parsed again.
    OldRecord c;
    // The value of "list" is a string whose content is itself JSON, and the getter parses that
    // content into the array.
    ASSERT_TRUE(c.StartJsonDecode(R"({"date": "", "list": "[1, 2, 3]"})"));
    EXPECT_EQ(c.m_date, eng::DateTime());
    ASSERT_NE(c.m_arr, nullptr);
    EXPECT_EQ(c.m_arr->size(), 3u);
    // One member that cannot be parsed makes the whole decode return false.
    EXPECT_FALSE(c.StartJsonDecode(R"({"list": "not an array"})"));
}

TEST(SerializerJsonOldTest, RootPropertyAndPools) {
    eng::test::TestEngine t;
    OldRecord r;
    r.root = "info";
    ASSERT_TRUE(r.StartJsonDecode(R"({"info": {"level": 3}})"));
    EXPECT_EQ(r.m_sLevel, 3);
    // The missing root object is found before the hook is called, so the count of decodes stays at
    // 1 and the level is not touched.
    EXPECT_FALSE(r.StartJsonDecode(R"({"other": {"level": 4}})"));
    EXPECT_EQ(r.decodes, 1);  // JsonDecode did not run

    // Arrays come from a list with a running index. Each call hands out the next one and makes a
    // new one at the end of the list; InitJson sets the index back, so the same arrays return in
    // the same order, emptied. A pointer kept across InitJson therefore shares its array with
    // whoever is handed it next.
    JsonPtr first = r.GetNextJsonArray();
    first->push_back(1);
    JsonPtr second = r.GetNextJsonArray();
    EXPECT_NE(first, second);
    r.InitJson();
    EXPECT_EQ(r.GetNextJsonArray(), first);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(r.GetNextJsonArray(), second);
    EXPECT_EQ(r.m_nJsonArrayIndex, 2);
    // Both existing arrays are taken by now, so this call has to add the third.
    r.GetNextJsonArray();
    EXPECT_EQ(r.m_listJsonArray.size(), 3u);

    int n = 0;
    // The static helper reads one member straight from a text, without a record, and returns false
    // if the text is not JSON.
    EXPECT_TRUE(SerializerJson_Old::GetJsonValueFromString(R"({"n": 5})", "n", n));
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(SerializerJson_Old::GetJsonValueFromString("broken", "n", n));
}

// XmlEncode and XmlDecode mirror each other except for "seen", which is not written, so that
// decoding meets an absent attribute.
struct Loadout : SerializerXml {
    std::string m_strName;
    int32_t m_nPower = 0;
    double m_dRatio = 0;
    bool m_bLocked = false;
    eng::DateTime m_date;
    Rank m_eRank = Rank::R_None;
    uint32_t m_uSeen = 0;

    void XmlEncode(pugi::xml_document& doc) override {
        CreateNode(doc, "Loadout");
        SetNodeAttributeValue(doc, "name", m_strName);
        SetNodeAttributeValue(doc, "rank", m_eRank);
        SetNodeValue(doc, "Power", m_nPower);
        SetNodeValue(doc, "Ratio", m_dRatio);
        SetNodeValue(doc, "Locked", m_bLocked);
        SetNodeValue(doc, "Date", m_date);
        SetNodeValue(doc, "Power", m_nPower + 1);  // the existing child is found by XPath and overwritten
        // An xml_node is a bare handle into doc and owns nothing; clearing it leaves the record
        // without a link to a document that may go first.
        m_node = pugi::xml_node();
    }
    void XmlDecode() override {
        pugi::xml_node root = SelectSingleNode("Loadout");
        GetNodeAttributeValue(root, "name", m_strName);
        GetNodeAttributeEnumValue(root, "rank", m_eRank);
        GetNodeAttributeValue(root, "seen", m_uSeen);
        // Each child is offered to all the getters. One whose name does not match leaves its
        // variable alone, so the order of the children does not matter and no value is overwritten
        // by a later child.
        for (pugi::xpath_node n : SelectNodes("Loadout/*")) {
            GetNodeValue(n.node(), "Power", m_nPower);
            GetNodeValue(n.node(), "Ratio", m_dRatio);
            GetNodeValue(n.node(), "Locked", m_bLocked);
            GetNodeValue(n.node(), "Date", m_date);
        }
    }
};

TEST(SerializerXmlTest, RecordRoundTripsThroughItsXPathSetters) {
    eng::test::TestEngine t;
    Loadout a;
    // The angle brackets, ampersand and quotes must be escaped in the attribute and come back
    // unchanged.
    a.m_strName = "wing <A> & \"B\"";
    a.m_nPower = 41;
    a.m_dRatio = 0.25;
    a.m_bLocked = true;
    a.m_date = eng::DateTime(2026, 7, 8, 9, 10, 11, 0, eng::DateTimeKind::Utc);
    a.m_eRank = Rank::R_Gold;
    std::string xml = a.StartXmlEncode();
    EXPECT_NE(xml.find("<Locked>True</Locked>"), std::string::npos);
    EXPECT_NE(xml.find("<Date>2026-07-08T09:10:11Z</Date>"), std::string::npos);  // a child element too
    EXPECT_EQ(xml.find("<Power>41"), std::string::npos);

    Loadout b;
    ASSERT_TRUE(b.StartXmlDecode(xml));
    EXPECT_EQ(b.m_strName, a.m_strName);
    // XmlEncode wrote 41 and then 42 into the same element, so the later value is the one read.
    EXPECT_EQ(b.m_nPower, 42);
    EXPECT_DOUBLE_EQ(b.m_dRatio, 0.25);
    EXPECT_TRUE(b.m_bLocked);
    EXPECT_EQ(b.m_date, a.m_date);
    EXPECT_EQ(b.m_eRank, Rank::R_Gold);
    EXPECT_EQ(b.m_uSeen, 0u);  // absent: the default stays

    EXPECT_FALSE(b.StartXmlDecode(std::string()));
    // Neither element is closed, so the parse fails, and the warning quotes the text as given.
    EXPECT_FALSE(b.StartXmlDecode("<Loadout><Power>"));
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "Unable to parse xml : <Loadout><Power>"));
    EXPECT_FALSE(b.XmlLoad("/no/such/file.xml"));
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "Unable to load xml : /no/such/file.xml"));
}

TEST(SerializerXmlTest, DocumentTypesAreRefusedSoNoEntityExpands) {
    eng::test::TestEngine t;
    Loadout r;
    std::string xxe = R"(<?xml version="1.0"?>
<!DOCTYPE Loadout [ <!ENTITY secret SYSTEM "file:///etc/passwd"> ]>
<Loadout name="&secret;"><Power>5</Power></Loadout>)";
    EXPECT_FALSE(r.StartXmlDecode(xxe));
    // The text is refused before XmlDecode runs, so the 5 in its body does not reach the record.
    EXPECT_EQ(r.m_nPower, 0);
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "document type declaration"));
}

// The node variant works on one element within a larger document: it encodes below a given parent
// and decodes from a given node.
struct Item : SerializerXmlNode {
    int32_t m_nCount = 0;
    Rank m_eRank = Rank::R_None;
    void XmlEncode(pugi::xml_document& doc, pugi::xml_node parent) override {
        CreateNode(doc, "Item");
        SetNodeValue(doc, "Count", m_nCount);
        SetNodeAttributeValue(doc, "id", "7");
        // Attaches the filled element to the parent; the test then finds it there as a child of
        // List.
        AppendTo(parent);
    }
    void XmlDecode() override {
        // The count is read from the id attribute, while XmlEncode puts it into a child element,
        // so the test decodes a node written by hand.
        GetNodeAttributeValue("id", m_nCount);
        GetNodeEnumValue("Item", m_eRank);
    }
};

TEST(SerializerXmlTest, NodeDecodeStripsTheNode) {
    eng::test::TestEngine t;
    pugi::xml_document doc;
    pugi::xml_node list = doc.append_child("List");
    Item item;
    item.m_nCount = 3;
    item.StartXmlEncode(doc, list);
    pugi::xml_node node = list.child("Item");
    ASSERT_TRUE(node);
    EXPECT_STREQ(node.child("Count").text().get(), "3");

    pugi::xml_document other;
    std::string error;
    ASSERT_TRUE(xmltext::LoadSafely(other, R"(<Item id="9">R_Gold</Item>)", error));
    Item read;
    EXPECT_TRUE(read.StartXmlDecode(other.child("Item")));
    EXPECT_EQ(read.m_nCount, 9);
    EXPECT_EQ(read.m_eRank, Rank::R_Gold);  // the node's own text, as for every GetNodeValue
    // Decoding has removed the node's children and attributes from the caller's document, so the
    // same node cannot be decoded a second time.
    EXPECT_FALSE(other.child("Item").first_child());
    EXPECT_FALSE(other.child("Item").first_attribute());
    EXPECT_FALSE(read.StartXmlDecode(pugi::xml_node()));
}

TEST(SerializerXmlTest, FileStoreSavesAndLoadsEncipheredXml) {
    eng::test::TestEngineOptions o;
    // The key must be among the settings before the engine is built from them.
    o.settings.Set("/security/fileKey", "xml-test-key");
    eng::test::TestEngine t(std::move(o));
    auto file = std::filesystem::temp_directory_path() / ("loadout-" + std::to_string(::getpid()) + ".bytes");
    Loadout a;
    a.m_nPower = 9;
    ASSERT_TRUE(SerializerLib::SaveToBinaryXml(file, a, true));
    // With false the bytes come as they lie in the file, so the search below can show that the
    // element name is not readable. The load further down passes true and deciphers them.
    auto bytes = SerializerLib::LoadToBinaryFile(file, false);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()).find("Loadout"), std::string::npos);
    Loadout b;
    SerializerLib::LoadToBinaryXml(b, *bytes, true);
    // XmlEncode stores the power plus one, hence 10 from 9.
    EXPECT_EQ(b.m_nPower, 10);
    EXPECT_FALSE(SerializerLib::LoadResourceToBinaryXml("Missing/loadout", b, false));
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "File is null (LoadResourceToBinaryXml) - Path :Missing/loadout"));
    std::filesystem::remove(file);
}

TEST(JsonDataTableParsingTest, ColumnsComeFromTheFirstElement) {
    eng::test::TestEngine t;
    DataTable empty = JsonDataTableParsing::JsonStringToDataTable("[]");
    EXPECT_TRUE(empty.Columns().empty());
    EXPECT_TRUE(empty.Rows().empty());
    // The first element fixes the columns id and name. The second has no name, which gives a null
    // cell, and its "extra" is dropped.
    DataTable table =
        JsonDataTableParsing::JsonStringToDataTable(R"([{"id": 1, "name": "a"}, {"id": 2, "extra": true}])");
    EXPECT_EQ(table.Columns(), (std::vector<std::string>{"id", "name"}));
    ASSERT_EQ(table.Rows().size(), 2u);
    EXPECT_EQ(table.Value(1, "id"), 2);
    EXPECT_TRUE(table.Value(1, "name").is_null());
    EXPECT_TRUE(table.Value(1, "extra").is_null());  // no column for it
}

}  // namespace
