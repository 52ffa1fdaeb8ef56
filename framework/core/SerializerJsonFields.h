#pragma once
// One field list per JSON record. A record names each member once, in the
// order it is written,
//
//     void BulletPathInfo::JsonFields(Fields& f) {
//         f("pos_x", m_vPos.x);
//         f("speed", m_fMoveSpeed);
//     }
//
// and its JsonEncode and JsonDecode both walk that list: encoding writes each
// member in list order, decoding reads each back (a missing member leaves its
// field as it is, as GetJsonValue does). So a key cannot be spelt one way in
// one direction and another way in the other.

#include <functional>
#include <string>
#include <utility>

#include "framework/core/SerializerJson.h"

class SerializerJson::Fields {
public:
    enum class Direction { Encode, Decode };

    Fields(SerializerJson& record, Direction direction) : m_record(record), m_direction(direction) {}

    bool Encoding() const { return m_direction == Direction::Encode; }

    // Writes or reads one member; when reading, whether the member was there.
    template <class T>
    bool operator()(const std::string& name, T& value) {
        if (Encoding()) {
            m_record.SetJsonValue(name, std::as_const(value));
            return true;
        }
        return m_record.GetJsonValue(name, value);
    }

    // A member only written: a value the record derives, which whoever reads
    // the record takes from the object itself (a node's kind, say).
    template <class T>
    void Written(const std::string& name, const T& value) {
        if (Encoding()) m_record.SetJsonValue(name, value);
    }

    // A member stored as text: `toText` gives the text to write, `fromText`
    // the value of a text read (a missing member leaves the field as it is).
    template <class T, class ToText, class FromText>
    bool Text(const std::string& name, T& value, ToText toText, FromText fromText) {
        if (Encoding()) {
            m_record.SetJsonValue(name, std::string(toText(value)));
            return true;
        }
        std::string text;
        if (!m_record.GetJsonValue(name, text)) return false;
        value = fromText(text);
        return true;
    }

    // A member holding an array of nested records: `encode` fills a fresh
    // array from the record's builders; `decode` gets the member when it is
    // an array (not called otherwise).
    void Array(const std::string& name, const std::function<void(JsonValue& array)>& encode,
               const std::function<void(const JsonPtr& array)>& decode) {
        if (Encoding()) {
            JsonPtr array = m_record.GetNextJsonArray();
            encode(*array);
            (*m_record.m_JsonObject)[name] = *array;
            return;
        }
        if (JsonPtr array = m_record.GetJsonArrayValue(name); array && array->is_array()) decode(array);
    }

private:
    SerializerJson& m_record;
    Direction m_direction;
};
