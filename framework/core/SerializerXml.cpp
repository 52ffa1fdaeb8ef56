#include "framework/core/SerializerXml.h"

#include <fstream>
#include <sstream>

#include "framework/core/NumberFormat.h"
#include "framework/core/TamrelFunction.h"
#include "platform/DateTimeText.h"
#include "platform/Log.h"

namespace xmltext {

std::string ToText(const std::string& v) { return v; }
std::string ToText(int16_t v) { return std::to_string(v); }
std::string ToText(uint16_t v) { return std::to_string(v); }
std::string ToText(int32_t v) { return std::to_string(v); }
std::string ToText(uint32_t v) { return std::to_string(v); }
std::string ToText(int64_t v) { return std::to_string(v); }
std::string ToText(uint64_t v) { return std::to_string(v); }
std::string ToText(float v) { return numtext::FormatFloat(v, ""); }
std::string ToText(double v) { return numtext::FormatDouble(v, ""); }
std::string ToText(bool v) { return v ? "True" : "False"; }
std::string ToText(uint8_t v) { return std::to_string(v); }
std::string ToText(int8_t v) { return std::to_string(v); }
std::string ToText(const eng::DateTime& v) { return eng::ToIsoString(v); }
std::string ToText(const eng::TimeSpan& v) { return eng::ToTimeSpanString(v); }

void FromText(std::string_view t, std::string& v) { v = std::string(t); }
void FromText(std::string_view t, int16_t& v) { v = TamrelFunction::ToShort(t); }
void FromText(std::string_view t, uint16_t& v) { v = TamrelFunction::ToUShort(t); }
void FromText(std::string_view t, int32_t& v) { v = TamrelFunction::ToInt(t); }
void FromText(std::string_view t, uint32_t& v) { v = TamrelFunction::ToUInt(t); }
void FromText(std::string_view t, int64_t& v) { v = TamrelFunction::ToLong(t); }
void FromText(std::string_view t, uint64_t& v) { v = TamrelFunction::ToULong(t); }
void FromText(std::string_view t, float& v) { v = TamrelFunction::ToFloat(t); }
void FromText(std::string_view t, double& v) { v = TamrelFunction::ToDouble(t); }
void FromText(std::string_view t, bool& v) { v = TamrelFunction::ToBool(t); }
void FromText(std::string_view t, uint8_t& v) { v = TamrelFunction::ToByte(t); }
void FromText(std::string_view t, int8_t& v) { v = TamrelFunction::ToSByte(t); }
void FromText(std::string_view t, eng::DateTime& v) {
    if (auto parsed = eng::ParseDateTime(t)) v = *parsed;
}
void FromText(std::string_view t, eng::TimeSpan& v) {
    if (auto parsed = eng::ParseTimeSpan(t)) v = *parsed;
}

std::string InnerText(const pugi::xml_node& node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
    std::string out;
    for (pugi::xml_node child : node.children()) out += InnerText(child);
    return out;
}

bool LoadSafely(pugi::xml_document& doc, std::string_view text, std::string& error) {
    // The document type is parsed only to be refused: no entity declaration
    // or external subset is ever acted on.
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!r) {
        error = r.description();
        doc.reset();
        return false;
    }
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_doctype) {
            error = "a document type declaration is not accepted";
            doc.reset();
            return false;
        }
    return true;
}

}  // namespace xmltext

// --- SerializerXmlNode ---

bool SerializerXmlNode::StartXmlDecode(pugi::xml_node node) {
    if (!node) return false;
    m_node = node;
    XmlDecode();
    while (pugi::xml_node child = node.first_child()) node.remove_child(child);
    while (pugi::xml_attribute a = node.first_attribute()) node.remove_attribute(a);
    m_node = pugi::xml_node();
    return true;
}

void SerializerXmlNode::CreateNode(pugi::xml_document& doc, const std::string& elementName) {
    if (!m_node) m_node = doc.append_child(elementName.c_str());
}

void SerializerXmlNode::AppendTo(pugi::xml_node parent) {
    if (m_node && parent && m_node.parent() != parent) m_node = parent.append_move(m_node);
}

pugi::xml_node SerializerXmlNode::SelectSingleNode(const std::string& path) const {
    if (!m_node) return {};
    try {
        return m_node.select_node(path.c_str()).node();
    } catch (const pugi::xpath_exception& e) {
        eng::Log::Warning("Invalid XPath \"" + path + "\": " + e.what());
        return {};
    }
}

pugi::xpath_node_set SerializerXmlNode::SelectNodes(const std::string& path) const {
    if (!m_node) return {};
    try {
        return m_node.select_nodes(path.c_str());
    } catch (const pugi::xpath_exception& e) {
        eng::Log::Warning("Invalid XPath \"" + path + "\": " + e.what());
        return {};
    }
}

void SerializerXmlNode::PutNodeText(const std::string& name, const std::string& text) {
    if (!m_node) return;
    pugi::xml_node target = SelectSingleNode(name);
    if (!target) target = m_node.append_child(name.c_str());
    while (pugi::xml_node child = target.first_child()) target.remove_child(child);
    target.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void SerializerXmlNode::PutAttributeText(const std::string& name, const std::string& text) {
    if (!m_node) return;
    pugi::xml_attribute a = m_node.attribute(name.c_str());
    if (!a) a = m_node.append_attribute(name.c_str());
    a.set_value(text.c_str());
}

// --- SerializerXml ---

std::string SerializerXml::StartXmlEncode() {
    if (!m_doc) m_doc = std::make_unique<pugi::xml_document>();
    XmlEncode(*m_doc);
    std::ostringstream out;
    m_doc->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool SerializerXml::DecodeDocument() {
    m_node = *m_doc;
    XmlDecode();
    m_node = pugi::xml_node();
    m_doc->reset();
    return true;
}

bool SerializerXml::StartXmlDecode(const std::string& text) {
    if (text.empty()) return false;
    if (!m_doc) m_doc = std::make_unique<pugi::xml_document>();
    std::string error;
    if (!xmltext::LoadSafely(*m_doc, text, error)) {
        eng::Log::Warning("Unable to parse xml : " + text + " (" + error + ")");
        return false;
    }
    return DecodeDocument();
}

bool SerializerXml::XmlLoad(const std::string& path) {
    if (path.empty()) return false;
    if (!m_doc) m_doc = std::make_unique<pugi::xml_document>();
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    std::string error = "cannot read the file";
    if (!in || !xmltext::LoadSafely(*m_doc, text.str(), error)) {
        eng::Log::Warning("Unable to load xml : " + path + " (" + error + ")");
        return false;
    }
    return DecodeDocument();
}
