#pragma once
// Template rows as JSON objects, as the content sources and the dump write
// them: {"index": 7, "m_strViewName": "...", "m_eItemType": "IT_Currency",
// "linkSkill": 50001, "linkBuff": [101, 102]}. Fields go by the names of the
// row class's field list; enumerations by member name (or number); links by
// the index of the row they point to.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Script/Data/Engine/rtDataMethod.h"

namespace content {

using Json = nlohmann::ordered_json;

// Reports one fault of a row: the field (or link) it concerns and what is wrong.
using RowFault = std::function<void(const std::string& field, const std::string& problem)>;

// Parses JSON text; a member named twice in one object is a fault too.
// False, with the reason, when the text is no such JSON.
bool ParseStrict(const std::string& text, Json& out, std::string& error);

// Sets the row's fields from the object's members of the same names (missing
// members keep the defaults) and returns the members that are neither a field
// nor "index": the row's links, or unknown names, for the caller to judge.
std::vector<std::string> ReadRowFields(tamrelData::rtData& row, const Json& object, const RowFault& fault);

// Points the named link of the row at the rows the value names (an index, or
// a list of indexes), found among the store's rows of the class the link takes.
void ReadRowLink(tamrelData::rtDataMethod& store, tamrelData::rtData& row, const std::string& name, const Json& value,
                 const RowFault& fault);

// The row as an object: its index, its fields, and its non-empty links.
Json WriteRow(const tamrelData::rtDataMethod& store, tamrelData::rtData& row);

}  // namespace content
