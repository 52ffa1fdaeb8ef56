#pragma once
// XML records (pugixml). A record reads the element it is given in XmlDecode
// and writes itself in XmlEncode, with typed readers and writers of element
// values and attributes; values travel as text (numbers in the device's
// locale, bools as "True" and "False", dates as ISO-8601, enumerations as
// their member names). Readers never fail on absence: the value keeps its
// default. Documents carrying a document type declaration are refused, so
// no entity is ever expanded and nothing outside the text is ever loaded.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/EnumNames.h"
#include "platform/DateTime.h"

namespace xmltext {
// The value as written into a document.
std::string ToText(const std::string& v);
std::string ToText(int16_t v);
std::string ToText(uint16_t v);
std::string ToText(int32_t v);
std::string ToText(uint32_t v);
std::string ToText(int64_t v);
std::string ToText(uint64_t v);
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(bool v);
std::string ToText(uint8_t v);
std::string ToText(int8_t v);
std::string ToText(const eng::DateTime& v);
std::string ToText(const eng::TimeSpan& v);
// The text read back; numbers that do not parse give 0, dates and spans that
// do not parse leave the value as it was.
void FromText(std::string_view t, std::string& v);
void FromText(std::string_view t, int16_t& v);
void FromText(std::string_view t, uint16_t& v);
void FromText(std::string_view t, int32_t& v);
void FromText(std::string_view t, uint32_t& v);
void FromText(std::string_view t, int64_t& v);
void FromText(std::string_view t, uint64_t& v);
void FromText(std::string_view t, float& v);
void FromText(std::string_view t, double& v);
void FromText(std::string_view t, bool& v);
void FromText(std::string_view t, uint8_t& v);
void FromText(std::string_view t, int8_t& v);
void FromText(std::string_view t, eng::DateTime& v);
void FromText(std::string_view t, eng::TimeSpan& v);
// All text below the node, in document order.
std::string InnerText(const pugi::xml_node& node);
// Parses without a document type; false, with the reason, for anything else.
bool LoadSafely(pugi::xml_document& doc, std::string_view text, std::string& error);
}  // namespace xmltext

template <class T>
concept XmlReadable = requires(std::string_view t, T& v) {
    xmltext::FromText(t, v);
};
// Every readable type but the unsigned 32-bit one has a writer.
template <class T>
concept XmlWritable = XmlReadable<T> && !std::is_same_v<T, uint32_t>;

class SerializerXmlNode {
public:
    virtual ~SerializerXmlNode() = default;
    virtual void XmlEncode(pugi::xml_document& doc, pugi::xml_node parent) = 0;
    virtual void XmlDecode() = 0;

    void StartXmlEncode(pugi::xml_document& doc, pugi::xml_node parent) { XmlEncode(doc, parent); }
    // False for none. Otherwise decodes from the node, then strips the node of
    // every child and attribute.
    bool StartXmlDecode(pugi::xml_node node);

    // When there is no current node: a new element of that name in the document becomes it.
    void CreateNode(pugi::xml_document& doc, const std::string& elementName);
    // Moves the current node under the parent (the encoder's last step).
    void AppendTo(pugi::xml_node parent);
    // XPath queries on the current node; an invalid query is logged and finds nothing.
    pugi::xml_node SelectSingleNode(const std::string& path) const;
    pugi::xpath_node_set SelectNodes(const std::string& path) const;

    // Sets the text of the child the name selects, or appends a new child element with it.
    template <XmlWritable T>
    void SetNodeValue(pugi::xml_document& doc, const std::string& name, const T& value) {
        PutNodeText(name, xmltext::ToText(value));
    }
    template <HasEnumNames E>
    void SetNodeValue(pugi::xml_document& doc, const std::string& name, E value) {
        PutNodeText(name, std::string(EnumToName(value)));
    }
    void SetNodeValue(pugi::xml_document& doc, const std::string& name, const char* value) { PutNodeText(name, value); }
    template <XmlWritable T>
    void SetNodeAttributeValue(pugi::xml_document& doc, const std::string& name, const T& value) {
        PutAttributeText(name, xmltext::ToText(value));
    }
    template <HasEnumNames E>
    void SetNodeAttributeValue(pugi::xml_document& doc, const std::string& name, E value) {
        PutAttributeText(name, std::string(EnumToName(value)));
    }
    void SetNodeAttributeValue(pugi::xml_document& doc, const std::string& name, const char* value) {
        PutAttributeText(name, value);
    }

    // When the node's own name is the name, the value becomes its text; otherwise it is untouched.
    template <XmlReadable T>
    static void GetNodeValue(const pugi::xml_node& node, const std::string& name, T& value) {
        if (node && name == node.name()) xmltext::FromText(xmltext::InnerText(node), value);
    }
    template <XmlReadable T>
    void GetNodeValue(const std::string& name, T& value) const {
        GetNodeValue(m_node, name, value);
    }
    // When the node has the attribute, the value becomes its text.
    template <XmlReadable T>
    static void GetNodeAttributeValue(const pugi::xml_node& node, const std::string& name, T& value) {
        if (pugi::xml_attribute a = node.attribute(name.c_str())) xmltext::FromText(a.value(), value);
    }
    template <XmlReadable T>
    void GetNodeAttributeValue(const std::string& name, T& value) const {
        GetNodeAttributeValue(m_node, name, value);
    }
    template <HasEnumNames E>
    static void GetNodeEnumValue(const pugi::xml_node& node, const std::string& name, E& value) {
        if (node && name == node.name()) value = EnumFromName<E>(xmltext::InnerText(node)).value_or(E{});
    }
    template <HasEnumNames E>
    void GetNodeEnumValue(const std::string& name, E& value) const {
        GetNodeEnumValue(m_node, name, value);
    }
    template <HasEnumNames E>
    static void GetNodeAttributeEnumValue(const pugi::xml_node& node, const std::string& name, E& value) {
        if (pugi::xml_attribute a = node.attribute(name.c_str())) value = EnumFromName<E>(a.value()).value_or(E{});
    }
    template <HasEnumNames E>
    void GetNodeAttributeEnumValue(const std::string& name, E& value) const {
        GetNodeAttributeEnumValue(m_node, name, value);
    }

    pugi::xml_node m_node;

private:
    void PutNodeText(const std::string& name, const std::string& text);
    void PutAttributeText(const std::string& name, const std::string& text);
};

// The XML document record that the file store's XML loads and saves use.
class SerializerXml : public SerializerXmlNode {
public:
    using SerializerXmlNode::StartXmlDecode;
    using SerializerXmlNode::StartXmlEncode;

    // The node form; nothing here.
    void XmlEncode(pugi::xml_document& doc, pugi::xml_node parent) override {}
    // Writes the record into the document.
    virtual void XmlEncode(pugi::xml_document& doc) = 0;
    // From a file: "" gives false; an error logs "Unable to load xml : " and the path.
    virtual bool XmlLoad(const std::string& path);
    // "" gives false; text that does not parse logs "Unable to parse xml : " and the text.
    virtual bool StartXmlDecode(const std::string& text);
    bool StartXmlDecode(const char* text) { return StartXmlDecode(std::string(text)); }
    // The record written into the document, as XML text.
    std::string StartXmlEncode();

protected:
    std::unique_ptr<pugi::xml_document> m_doc;

private:
    bool DecodeDocument();
};
