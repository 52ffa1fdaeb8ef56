/*
 * Writes a player record and its nested rewards as an XML tree with pugixml and reads them back.
 * XmlPlayer::XmlEncode starts the document and hangs each reward below a Rewards element;
 * XmlDecode finds the same elements again by path. Element and attribute names are spelled out on
 * both sides, so a change in one must be made in the other. The m_node handles point into a
 * document without owning it, which is why encoding clears old ones. MakeXmlPlayer fills a record
 * from the JSON sample.
 */
#pragma once
// An XML record with nested elements for the fuzz targets: attributes, child
// element values of every kind the readers convert, and a list of child
// records.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/SerializerXml.h"
#include "tests/support/SampleRecords.h"

namespace samples {

// <Reward kind="RK_Gold" index="5001"><Count>10</Count><Rate>0.25</Rate></Reward>
struct XmlReward : SerializerXmlNode {
    RewardKind m_eKind = RewardKind::RK_None;
    int32_t m_nIndex = 0;
    int64_t m_lCount = 0;
    float m_fRate = 0;

    void XmlEncode(pugi::xml_document& doc, pugi::xml_node parent) override {
        CreateNode(doc, "Reward");
        SetNodeAttributeValue(doc, "kind", m_eKind);
        SetNodeAttributeValue(doc, "index", m_nIndex);
        SetNodeValue(doc, "Count", m_lCount);
        SetNodeValue(doc, "Rate", m_fRate);
        AppendTo(parent);
    }
    void XmlDecode() override {
        GetNodeAttributeEnumValue("kind", m_eKind);
        GetNodeAttributeValue("index", m_nIndex);
        // Each child element is tried against both names, so the order of Count and Rate in the
        // input does not matter.
        for (pugi::xpath_node child : SelectNodes("*")) {
            GetNodeValue(child.node(), "Count", m_lCount);
            GetNodeValue(child.node(), "Rate", m_fRate);
        }
    }
};

// <Player id=".." level=".."><Name/>...<Rewards><Reward/>...</Rewards></Player>
struct XmlPlayer : SerializerXml {
    std::string m_strId;
    int32_t m_nLevel = 1;
    std::string m_strName = "guest";
    int64_t m_lGold = 0;
    uint64_t m_ulFlags = 0;
    int16_t m_sSlot = 0;
    uint8_t m_byGrade = 0;
    double m_dScore = 0;
    bool m_bLocked = false;
    eng::DateTime m_dtLogin;
    eng::TimeSpan m_tsPlay;
    std::vector<XmlReward> m_listReward;

    // Each encode writes a fresh document.
    void XmlEncode(pugi::xml_document& doc) override {
        doc.reset();
        // The reset above destroys the nodes of an earlier encode, so a handle kept from it would
        // dangle.
        m_node = pugi::xml_node();
        CreateNode(doc, "Player");
        SetNodeAttributeValue(doc, "id", m_strId);
        SetNodeAttributeValue(doc, "level", m_nLevel);
        SetNodeValue(doc, "Name", m_strName);
        SetNodeValue(doc, "Gold", m_lGold);
        SetNodeValue(doc, "Flags", m_ulFlags);
        SetNodeValue(doc, "Slot", m_sSlot);
        SetNodeValue(doc, "Grade", m_byGrade);
        SetNodeValue(doc, "Score", m_dScore);
        SetNodeValue(doc, "Locked", m_bLocked);
        SetNodeValue(doc, "Login", m_dtLogin);
        SetNodeValue(doc, "Play", m_tsPlay);
        // Appended even for an empty list, which then encodes as a Rewards element with no
        // children.
        pugi::xml_node rewards = m_node.append_child("Rewards");
        for (XmlReward& reward : m_listReward) {
            // The reward may still hold a node from an earlier document.
            reward.m_node = pugi::xml_node();
            reward.StartXmlEncode(doc, rewards);
        }
        // The document belongs to the caller and may go away before this record does.
        m_node = pugi::xml_node();
    }
    void XmlDecode() override {
        pugi::xml_node root = SelectSingleNode("Player");
        GetNodeAttributeValue(root, "id", m_strId);
        GetNodeAttributeValue(root, "level", m_nLevel);
        // This also visits Rewards itself, which matches none of the names below.
        for (pugi::xpath_node child : SelectNodes("Player/*")) {
            GetNodeValue(child.node(), "Name", m_strName);
            GetNodeValue(child.node(), "Gold", m_lGold);
            GetNodeValue(child.node(), "Flags", m_ulFlags);
            GetNodeValue(child.node(), "Slot", m_sSlot);
            GetNodeValue(child.node(), "Grade", m_byGrade);
            GetNodeValue(child.node(), "Score", m_dScore);
            GetNodeValue(child.node(), "Locked", m_bLocked);
            GetNodeValue(child.node(), "Login", m_dtLogin);
            GetNodeValue(child.node(), "Play", m_tsPlay);
        }
        pugi::xpath_node_set rewards = SelectNodes("Player/Rewards/Reward");
        // Input without any Reward element leaves the current list as it was; otherwise the list
        // is replaced, not extended.
        if (!rewards.empty()) {
            std::vector<XmlReward> read;
            for (pugi::xpath_node node : rewards) read.emplace_back().StartXmlDecode(node.node());
            m_listReward = std::move(read);
        }
    }
};

// A filled record with that many rewards, for seeds.
inline XmlPlayer MakeXmlPlayer(int32_t items) {
    const PlayerRecord json = MakePlayer(items);
    XmlPlayer p;
    p.m_strId = json.m_strId;
    p.m_nLevel = json.m_nLevel;
    // The suffix holds characters that XML must escape, so a round trip covers escaping too.
    p.m_strName = json.m_profile.m_strNickname + " <&>";
    p.m_lGold = json.m_lGold;
    p.m_ulFlags = json.m_ulFlags;
    p.m_sSlot = -3;
    // Above 127, so reading it as a signed byte would give -56.
    p.m_byGrade = 200;
    p.m_dScore = json.m_dScore;
    p.m_bLocked = true;
    p.m_dtLogin = json.m_dtLogin;
    p.m_tsPlay = json.m_tsPlay;
    for (const RewardRecord& r : json.m_listReward) {
        XmlReward& x = p.m_listReward.emplace_back();
        x.m_eKind = r.m_eKind;
        x.m_nIndex = r.m_nIndex;
        x.m_lCount = r.m_lCount;
        x.m_fRate = r.m_fRate;
    }
    return p;
}

}  // namespace samples
