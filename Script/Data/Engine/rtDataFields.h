#pragma once
// A row class lists its fields once, in file order, and that one list serves
// both the row codec (EncodeDecode) and named access to the fields (the
// content tool reads and writes rows by field name). A row class writes
//
//     class rtDataBuff : public rtData {
//         RTDATA_ROW(rtDataBuff, rtData)
//     public:
//         std::string m_strViewName;
//         int32_t m_nValue1 = 0;
//         RTDATA_FIELDS(rtData, m_strViewName, m_nValue1)
//     };
//
// and, in one source file, RTDATA_CODEC(rtDataBuff).
//
// The base class's fields come first, as the file format has them; a class
// that adds no fields of its own writes no RTDATA_FIELDS.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Script/Data/Engine/rtData.h"
#include "framework/core/EnumNames.h"

namespace tamrelData {

// An enumeration field seen as its 32-bit file value, with its member names.
struct rtDataEnumValue {
    int32_t number = 0;
    // The member's name, or "" when no member has the value.
    std::string_view (*nameOf)(int32_t) = nullptr;
    // The member exactly so named.
    std::optional<int32_t> (*valueOf)(std::string_view) = nullptr;
    // Whether the enumeration's storage can hold the value.
    bool (*fits)(int32_t) = nullptr;
};

// Named access to a row's fields, one call per field in file order.
class rtDataFieldVisitor {
public:
    virtual ~rtDataFieldVisitor() = default;
    virtual void Field(std::string_view name, int32_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, std::vector<int32_t>& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
    // A value left out of the enumeration's storage is not written back to the field.
    virtual void Field(std::string_view name, rtDataEnumValue& value) = 0;
};

namespace rtdatafields {

template <class E>
rtDataEnumValue MakeEnumValue(E value) {
    using U = std::underlying_type_t<E>;
    rtDataEnumValue out;
    out.number = static_cast<int32_t>(static_cast<U>(value));
    if constexpr (HasEnumNames<E>) {
        out.nameOf = [](int32_t number) -> std::string_view {
            for (const auto& entry : EnumNames(E{}))
                if (static_cast<int32_t>(static_cast<U>(entry.value)) == number) return entry.name;
            return {};
        };
        out.valueOf = [](std::string_view name) -> std::optional<int32_t> {
            if (auto member = EnumFromName<E>(name)) return static_cast<int32_t>(static_cast<U>(*member));
            return std::nullopt;
        };
    } else {
        out.nameOf = [](int32_t) -> std::string_view { return {}; };
        out.valueOf = [](std::string_view) -> std::optional<int32_t> { return std::nullopt; };
    }
    out.fits = [](int32_t number) { return std::in_range<U>(number); };
    return out;
}

// The codec: names are not used.
struct Codec {
    ENCODEDECODE direction;
    rtDataEncodeDecode& coder;

    template <class T>
    void operator()(std::string_view, T& field) {
        if constexpr (std::is_enum_v<T>)
            coder.EncodeDecodeEnum(direction, field);
        else
            coder.EncodeDecode(direction, field);
    }
};

// Named access through a rtDataFieldVisitor.
struct Named {
    rtDataFieldVisitor& visitor;

    template <class T>
    void operator()(std::string_view name, T& field) {
        if constexpr (std::is_enum_v<T>) {
            rtDataEnumValue value = MakeEnumValue(field);
            visitor.Field(name, value);
            if (value.fits(value.number)) field = static_cast<T>(static_cast<std::underlying_type_t<T>>(value.number));
        } else {
            visitor.Field(name, field);
        }
    }
};

// The next name of a "a, b, c" list (as the preprocessor writes a member list).
inline std::string_view NextName(std::string_view names, size_t& at) {
    while (at < names.size() && (names[at] == ' ' || names[at] == ',' || names[at] == '\n')) ++at;
    const size_t start = at;
    while (at < names.size() && names[at] != ',' && names[at] != ' ' && names[at] != '\n') ++at;
    return names.substr(start, at - start);
}

template <class V, class... F>
void Each(V& visit, std::string_view names, F&... fields) {
    if constexpr (std::is_same_v<V, Codec>) {
        (visit(std::string_view(), fields), ...);
    } else {
        size_t at = 0;
        // The comma fold runs left to right, so each field gets its own name.
        ((visit(NextName(names, at), fields)), ...);
    }
}

}  // namespace rtdatafields

}  // namespace tamrelData

// The constructor (table id, index) and the factory of a row class.
#define RTDATA_ROW(Class, Base)                                                                                \
public:                                                                                                        \
    Class(::tamrelData::rtDataEnum::TABLE table, int32_t index) : Base(table, index) {}                        \
    static std::unique_ptr<::tamrelData::rtData> Alloc(::tamrelData::rtDataEnum::TABLE table, int32_t index) { \
        return std::make_unique<Class>(table, index);                                                          \
    }

// The row's own fields in file order, after those of its base class. The
// codec and the named access are declared here and defined once, out of
// line, by RTDATA_CODEC(Class) in a source file, so a file that only reads
// rows does not compile every row's codec.
#define RTDATA_FIELDS(Base, ...)                                                                               \
public:                                                                                                        \
    template <class V>                                                                                         \
    void CodeFields(V& visit) {                                                                                \
        Base::CodeFields(visit);                                                                               \
        ::tamrelData::rtdatafields::Each(visit, #__VA_ARGS__, __VA_ARGS__);                                    \
    }                                                                                                          \
    bool EncodeDecode(::tamrelData::ENCODEDECODE direction, ::tamrelData::rtDataEncodeDecode& coder) override; \
    void VisitFields(::tamrelData::rtDataFieldVisitor& visitor) override;

// The out-of-line codec and named access of a class that wrote RTDATA_FIELDS.
#define RTDATA_CODEC(Class)                                                                                   \
    bool Class::EncodeDecode(::tamrelData::ENCODEDECODE direction, ::tamrelData::rtDataEncodeDecode& coder) { \
        ::tamrelData::rtdatafields::Codec visit{direction, coder};                                            \
        CodeFields(visit);                                                                                    \
        return !coder.HasError();                                                                             \
    }                                                                                                         \
    void Class::VisitFields(::tamrelData::rtDataFieldVisitor& visitor) {                                      \
        ::tamrelData::rtdatafields::Named visit{visitor};                                                     \
        CodeFields(visit);                                                                                    \
    }
