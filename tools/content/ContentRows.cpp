/*
 * Converts template rows to and from JSON objects. Both directions go through the row's own
 * VisitFields: RowReader copies members into fields and RowWriter copies fields into members, so
 * the field names live only in the row classes. Links take a second path: ReadRowFields hands back
 * the members it did not consume, and ReadRowLink resolves such a member by searching the store's
 * tables, so the target rows must be in the store before links are read. Faults in a row go to the
 * RowFault callback, while ParseStrict returns false with a reason.
 */
#include "tools/content/ContentRows.h"

#include <set>
#include <utility>
#include <vector>

#include "Script/Data/Engine/rtDataFields.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "framework/core/SerializerJson.h"

namespace content {

using tamrelData::rtData;
using tamrelData::rtDataEnumValue;
using tamrelData::rtDataMethod;
using tamrelData::rtDataEnum::TABLE;

namespace {

// ReadRowFields neither applies this member nor returns it as unknown, so the row's Index has to
// come from the caller.
constexpr const char* kIndexMember = "index";

// The limit is exclusive: ReadText refuses a text whose size equals kEncodeStringLimit, hence the
// minus one. Sizes count UTF-8 bytes, so a non-ASCII character uses up more than one.
std::string TextLimitProblem(size_t bytes) {
    return "a text of " + std::to_string(bytes) + " bytes is over the limit (at most " +
           std::to_string(tamrelData::kEncodeStringLimit - 1) + " bytes)";
}

// Lives for one ReadRowFields call and holds references to the object and the fault callback, so
// both must outlive it. A field whose member is missing is left untouched.
class RowReader final : public tamrelData::rtDataFieldVisitor {
public:
    RowReader(const Json& object, const RowFault& fault) : m_object(object), m_fault(fault) {}

    // Names that were found in the object, entered before their value is checked. A member of the
    // wrong type therefore yields one fault here and is not returned as an unknown name or link as
    // well.
    std::set<std::string> m_used;

    void Field(std::string_view name, int32_t& value) override {
        if (const Json* member = Take(name)) ReadInt(name, *member, value);
    }
    void Field(std::string_view name, float& value) override { ReadReal(name, value); }
    void Field(std::string_view name, double& value) override { ReadReal(name, value); }
    void Field(std::string_view name, bool& value) override {
        if (const Json* member = Take(name)) {
            if (member->is_boolean())
                value = member->get<bool>();
            else
                Fail(name, "expects true or false");
        }
    }
    void Field(std::string_view name, std::string& value) override {
        if (const Json* member = Take(name)) ReadText(name, *member, value);
    }
    void Field(std::string_view name, std::vector<int32_t>& value) override {
        const Json* member = Take(name);
        if (!member || !CheckArray(name, *member)) return;
        // Items are read into a fresh list that replaces the default as a whole. A bad item
        // reports a fault and stays 0 in its place, so the later items keep their positions.
        std::vector<int32_t> read(member->size());
        for (size_t i = 0; i < member->size(); ++i) ReadInt(name, (*member)[i], read[i]);
        value = std::move(read);
    }
    void Field(std::string_view name, std::vector<std::string>& value) override {
        const Json* member = Take(name);
        if (!member || !CheckArray(name, *member)) return;
        std::vector<std::string> read(member->size());
        for (size_t i = 0; i < member->size(); ++i) ReadText(name, (*member)[i], read[i]);
        value = std::move(read);
    }
    // Accepts a member name, or a number the enumeration can hold. RowWriter falls back to the
    // number for values without a name, so both forms are needed to read a dump back.
    void Field(std::string_view name, rtDataEnumValue& value) override {
        const Json* member = Take(name);
        if (!member) return;
        if (member->is_string()) {
            const std::string& text = member->get_ref<const std::string&>();
            if (auto number = value.valueOf(text))
                value.number = *number;
            else
                Fail(name, "\"" + text + "\" is no member of the field's enumeration");
        } else if (member->is_number_integer() && std::in_range<int32_t>(member->get<int64_t>()) &&
                   value.fits(static_cast<int32_t>(member->get<int64_t>()))) {
            value.number = static_cast<int32_t>(member->get<int64_t>());
        } else {
            Fail(name, "expects a member name or a value the enumeration can hold");
        }
    }

private:
    const Json* Take(std::string_view name) {
        auto it = m_object.find(std::string(name));
        if (it == m_object.end()) return nullptr;
        m_used.emplace(name);
        return &*it;
    }
    void Fail(std::string_view name, const std::string& problem) { m_fault(std::string(name), problem); }
    template <class T>
    void ReadReal(std::string_view name, T& value) {
        const Json* member = Take(name);
        if (!member) return;
        // Whole numbers pass too: a source may say 3 for a float field.
        if (member->is_number())
            value = member->get<T>();
        else
            Fail(name, "expects a number");
    }
    // JSON integers are held as signed or unsigned 64-bit values, and the unsigned ones need their
    // own check. For example, 18446744073709551615 turns into -1 when read as int64_t, which the
    // range test alone would accept.
    void ReadInt(std::string_view name, const Json& member, int32_t& value) {
        if (member.is_number_integer() && std::in_range<int32_t>(member.get<int64_t>()) &&
            !(member.is_number_unsigned() && member.get<uint64_t>() > INT32_MAX))
            value = static_cast<int32_t>(member.get<int64_t>());
        else
            Fail(name, "expects a 32-bit integer");
    }
    void ReadText(std::string_view name, const Json& member, std::string& value) {
        if (!member.is_string()) {
            Fail(name, "expects a text");
            return;
        }
        const std::string& text = member.get_ref<const std::string&>();
        if (text.size() >= tamrelData::kEncodeStringLimit)
            Fail(name, TextLimitProblem(text.size()));
        else
            value = text;
    }
    bool CheckArray(std::string_view name, const Json& member) {
        if (!member.is_array()) {
            Fail(name, "expects a list");
            return false;
        }
        // Unlike the text limit this one is inclusive: a list of exactly kEncodeArrayLimit items
        // passes. The check runs before the callers allocate their list.
        if (member.size() > tamrelData::kEncodeArrayLimit) {
            Fail(name, "a list of " + std::to_string(member.size()) + " items is over the limit of " +
                           std::to_string(tamrelData::kEncodeArrayLimit));
            return false;
        }
        return true;
    }

    const Json& m_object;
    const RowFault& m_fault;
};

// Fills the object in the order VisitFields visits the fields, since the ordered JSON type keeps
// insertion order. It only reads the values, although the visitor interface passes them as mutable
// references.
class RowWriter final : public tamrelData::rtDataFieldVisitor {
public:
    explicit RowWriter(Json& object) : m_object(object) {}

    void Field(std::string_view name, int32_t& value) override { Set(name, value); }
    // JSON numbers are stored as double, and a plainly widened 0.1f would be printed as
    // 0.10000000149011612.
    void Field(std::string_view name, float& value) override { Set(name, json_convert::FloatAsWritten(value)); }
    void Field(std::string_view name, double& value) override { Set(name, value); }
    void Field(std::string_view name, bool& value) override { Set(name, value); }
    void Field(std::string_view name, std::string& value) override { Set(name, value); }
    void Field(std::string_view name, std::vector<int32_t>& value) override { Set(name, value); }
    void Field(std::string_view name, std::vector<std::string>& value) override { Set(name, value); }
    void Field(std::string_view name, rtDataEnumValue& value) override {
        // An empty name means the value has no member name, so the number is written instead.
        std::string_view member = value.nameOf(value.number);
        if (member.empty())
            Set(name, value.number);
        else
            Set(name, std::string(member));
    }

private:
    template <class T>
    void Set(std::string_view name, const T& value) {
        m_object[std::string(name)] = value;
    }
    Json& m_object;
};

// Every table a row may belong to: the ids with a factory.
std::vector<TABLE> RowTables(const rtDataMethod& store) {
    std::vector<TABLE> tables;
    for (const auto& entry : EnumNames(TABLE{}))
        if (store.HasAlloc(entry.value)) tables.push_back(entry.value);
    return tables;
}

// Whether a link of that name on a row of the owner's table takes the target.
bool LinkTakes(const rtDataMethod& store, TABLE ownerTable, const std::string& name, const rtData& target) {
    // The link itself decides what it takes, so the target is tried on a throwaway row of the
    // owner's table. The real row's links stay as they are.
    std::unique_ptr<rtData> probe = store.AllocOnly(ownerTable, 0);
    tamrelData::rtDataLink* link = probe ? probe->FindLink(name) : nullptr;
    return link && link->AppendLinkData(target.Index, &target) == tamrelData::rtDataEnum::Error::Success;
}

// Whether the named link holds one row only.
bool IsSingleLink(const rtDataMethod& store, TABLE ownerTable, const std::string& name, const rtData& target) {
    std::unique_ptr<rtData> probe = store.AllocOnly(ownerTable, 0);
    tamrelData::rtDataLink* link = probe ? probe->FindLink(name) : nullptr;
    if (!link || link->AppendLinkData(target.Index, &target) != tamrelData::rtDataEnum::Error::Success) return false;
    // The first append succeeded, so a second one fails with this error only when the link has
    // room for a single row. Using the same target twice avoids needing a second suitable row.
    return link->AppendLinkData(target.Index, &target) == tamrelData::rtDataEnum::Error::LinkOneIsOnlyOneLink;
}

}  // namespace

// The parser alone would accept a repeated member silently, so a callback watches the keys as they
// arrive. The output may already be filled when a duplicate makes this return false, so callers
// must go by the result.
bool ParseStrict(const std::string& text, Json& out, std::string& error) {
    // One set of keys per object still open, innermost last. In {"a": {"x": 1}, "b": {"x": 2}} the
    // two x land in different sets and pass, while {"x": 1, "x": 2} is refused.
    std::vector<std::set<std::string>> open;
    std::string duplicate;
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == Json::parse_event_t::key && !open.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!open.back().insert(key).second && duplicate.empty()) duplicate = key;
        }
        // Returning true keeps the parsed value; false would drop it from the result.
        return true;
    };
    try {
        out = Json::parse(text, callback);
    } catch (const Json::exception& e) {
        error = std::string("not JSON: ") + e.what();
        return false;
    }
    if (!duplicate.empty()) {
        error = "the member \"" + duplicate + "\" is given twice in one object";
        return false;
    }
    return true;
}

std::vector<std::string> ReadRowFields(rtData& row, const Json& object, const RowFault& fault) {
    RowReader reader(object, fault);
    row.VisitFields(reader);
    std::vector<std::string> rest;
    // Runs after the visit, because m_used is complete only then. The names come back in the order
    // the source gives them.
    for (const auto& [name, value] : object.items())
        if (name != kIndexMember && !reader.m_used.count(name)) rest.push_back(name);
    return rest;
}

// Works in two passes. The first collects the indexes and gives up at a non-integer item before
// any link is appended; the second resolves them one by one and carries on after a bad index, so
// several faults can be reported at once.
void ReadRowLink(rtDataMethod& store, rtData& row, const std::string& name, const Json& value, const RowFault& fault) {
    std::vector<int64_t> indexes;
    if (value.is_number_integer()) {
        indexes.push_back(value.get<int64_t>());
    } else if (value.is_array()) {
        for (const Json& item : value) {
            if (!item.is_number_integer()) {
                fault(name, "expects a row index or a list of row indexes");
                return;
            }
            indexes.push_back(item.get<int64_t>());
        }
    } else {
        fault(name, "expects a row index or a list of row indexes");
        return;
    }

    for (int64_t wanted : indexes) {
        // Must come before the cast: 4294967297 would otherwise shrink to 1 and could link to an
        // unrelated row.
        if (!std::in_range<int32_t>(wanted)) {
            fault(name, "dangling link: no row has the index " + std::to_string(wanted));
            continue;
        }
        const auto index = static_cast<int32_t>(wanted);
        std::vector<const rtData*> taken;
        std::vector<std::string> others;
        // An index alone does not name a table, so rows of several tables may share it. Those the
        // link takes are candidates; the tables of the others are kept for the message.
        for (TABLE table : RowTables(store)) {
            const rtData* candidate = store.GetData(table, index);
            if (!candidate) continue;
            if (LinkTakes(store, row.Table, name, *candidate))
                taken.push_back(candidate);
            else
                others.push_back(tamrelData::EnumText(table));
        }
        if (taken.empty() && others.empty()) {
            fault(name, "dangling link: no row has the index " + std::to_string(index));
        } else if (taken.empty()) {
            std::string tables;
            for (const std::string& table : others) tables += (tables.empty() ? "" : ", ") + table;
            fault(name, "link to the wrong row class: the row " + std::to_string(index) + " is a row of " + tables +
                            ", which this link does not take");
        } else if (taken.size() > 1) {
            // Two acceptable rows leave the target ambiguous, so none is linked.
            fault(name, "the index " + std::to_string(index) + " names more than one row this link takes");
        } else if (row.AppendLinkData(name, taken.front()) == tamrelData::rtDataEnum::Error::LinkOneIsOnlyOneLink) {
            // With [101, 102] on a single link, 101 is appended and 102 ends up here. Further
            // indexes would fail the same way, so reading stops.
            fault(name, "the link takes one row only");
            return;
        }
    }
}

Json WriteRow(const rtDataMethod& store, rtData& row) {
    Json object = Json::object();
    object[kIndexMember] = row.Index;
    RowWriter writer(object);
    row.VisitFields(writer);
    if (const rtData::LinkMap* links = row.GetLinks()) {
        for (const auto& [name, link] : *links) {
            const std::vector<const rtData*> targets = link->GetLinkList();
            if (targets.empty()) continue;
            // A link that can hold several rows is written as a list even when it has one target,
            // [101] rather than 101, so the shape shows the kind of link. ReadRowLink accepts
            // both.
            if (targets.size() == 1 && IsSingleLink(store, row.Table, name, *targets.front())) {
                object[name] = targets.front()->Index;
            } else {
                Json list = Json::array();
                for (const rtData* target : targets) list.push_back(target->Index);
                object[name] = list;
            }
        }
    }
    return object;
}

}  // namespace content
