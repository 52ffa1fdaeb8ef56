#pragma once
// Base of every template row: keyed by table id and index, with named links to
// other rows. Rows are made by the table store's factories and owned by it;
// after loading they are read-only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Script/Data/Engine/rtDataEncodeDecode.h"
#include "Script/Data/Engine/rtDataEnum.h"

namespace tamrelData {

class rtDataLink;
class rtDataFieldVisitor;

class rtData {
public:
    // Link name -> link, in the order the links registered themselves.
    using LinkMap = std::vector<std::pair<std::string, rtDataLink*>>;

    rtData(rtDataEnum::TABLE table, int32_t index) : Index(index), Table(table) {}
    virtual ~rtData() = default;
    rtData(const rtData&) = delete;
    rtData& operator=(const rtData&) = delete;

    const int32_t Index;
    const rtDataEnum::TABLE Table;

    // Reads or writes the row's fields, base class fields first, in declaration
    // order; true when the coder shows no error.
    virtual bool EncodeDecode(ENCODEDECODE direction, rtDataEncodeDecode& coder) = 0;
    // The localisation key of the row's name: the index as decimal text.
    virtual std::string GetDataName() const { return std::to_string(Index); }
    virtual bool IsRemovable() const { return false; }
    // Table patches: rows take nothing by default.
    virtual bool PatchData(ENCODEDECODE direction, rtDataEncodeDecode& coder) { return true; }
    virtual bool PatchData(const rtData& other) { return true; }
    // Named access to the fields, in file order (rtDataFields.h); rows without
    // a field list have none.
    virtual void VisitFields(rtDataFieldVisitor& visitor) {}

    // The field list of the base: nothing (rtDataFields.h).
    template <class V>
    void CodeFields(V&) {}

    // The current language's text for GetDataName() (the key itself when no store is loaded).
    std::string Name() const;

    // Registers a link under its name; a name already present keeps its first link.
    void AppendLinkname(std::string_view name, rtDataLink* link);
    // Appends a target to the named link: Success for an empty name (nothing done),
    // LinkNameNotFound for an unknown name, else the link's own result. A row
    // without any links throws rtDataException ("m_dicLink is null : {0},{1}").
    rtDataEnum::Error AppendLinkData(const std::string& name, const rtData* target);
    // Null until the row's first link registers itself.
    const LinkMap* GetLinks() const { return Links.get(); }
    rtDataLink* FindLink(std::string_view name) const;

private:
    std::unique_ptr<LinkMap> Links;
};

}  // namespace tamrelData
