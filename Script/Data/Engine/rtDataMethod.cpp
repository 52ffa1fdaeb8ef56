/*
 * Files template rows under several lookups at once and answers by table, by group, by combined
 * key, by setting name and by language key. Each row is owned by m_listRows, and the maps hold
 * plain pointers into it, so a row must leave the maps before it is freed. Init has to register
 * the factories first, because Alloc makes rows only through them. Alloc and AddData then put a
 * row into its table map, its group map if it has one, and m_dicProto, which serves GetData.
 * PreProcessData builds the settings lookup from the rows already filed, so it runs after they are
 * in.
 */
#include "Script/Data/Engine/rtDataMethod.h"

#include <unordered_set>

#include "Script/Data/Engine/rtDataKeyValue.h"
#include "Script/Data/Engine/rtDataLanguage.h"
#include "Script/Data/Engine/rtDataPatch.h"
#include "Script/Data/Util/rtDataFormat.h"
#include "Script/Data/rtDataRows.h"

namespace tamrelData {

using rtDataEnum::Error;
using rtDataEnum::GROUP;
using rtDataEnum::TABLE;

void rtDataMethod::Init() {
    // The engine's own rows. The game's row classes register beside them.
    AddAlloc(TABLE::LanguageEnglish, rtDataLanguageEnglish::Alloc);
    AddAlloc(TABLE::LanguageKorean, rtDataLanguageKorean::Alloc);
    AddAlloc(TABLE::LanguageJapan, rtDataLanguageJapan::Alloc);
    AddAlloc(TABLE::LanguageItaly, rtDataLanguageItaly::Alloc);
    AddAlloc(TABLE::LanguageGermany, rtDataLanguageGermany::Alloc);
    AddAlloc(TABLE::LanguageSpain, rtDataLanguageSpain::Alloc);
    AddAlloc(TABLE::LanguageBrazil, rtDataLanguageBrazil::Alloc);
    AddAlloc(TABLE::LanguageNetherlands, rtDataLanguageNetherlands::Alloc);
    AddAlloc(TABLE::LanguagePoland, rtDataLanguagePoland::Alloc);
    AddAlloc(TABLE::LanguageRussian, rtDataLanguageRussian::Alloc);
    AddAlloc(TABLE::LanguageIsrael, rtDataLanguageIsrael::Alloc);
    AddAlloc(TABLE::KeyValue, rtDataKeyValue::Alloc);
    // Runs after the engine's own registrations: AddAlloc keeps the first factory of an id, so a
    // later one for the same id has no effect.
    qlData::AddGameRowAllocs(*this);
    InitPatch();
}

bool rtDataMethod::UnInit() {
    m_dicAlloc.clear();
    ClearAllData();
    return true;
}

void rtDataMethod::AddAlloc(TABLE table, rtDataAlloc factory) {
    // An empty factory is dropped, so its id counts as unregistered and Alloc answers
    // TableNotFound instead of calling an empty function.
    if (factory) m_dicAlloc.emplace(table, std::move(factory));
}

int64_t rtDataMethod::MakeProtoKey(int32_t id, int32_t index) {
    // Both halves pass through uint32_t so that a negative index is not sign-extended over the id.
    // Id 2 with index 5 gives 2 * 4294967296 + 5 = 8589934597, and id 99 with index -1 gives
    // 0x63FFFFFFFF.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) |
                                static_cast<uint64_t>(static_cast<uint32_t>(index)));
}

rtDataRowMap& rtDataMethod::TableOf(TABLE table) {
    if (auto* rows = m_dicTable.Find(table)) return **rows;
    // The map sits behind a unique_ptr, so a reference returned from here stays valid when
    // m_dicTable takes more tables. From this point GetTable gives a map for the id, even if it is
    // still empty.
    m_dicTable.Add(table, std::make_unique<rtDataRowMap>());
    return **m_dicTable.Find(table);
}

rtDataRowMap& rtDataMethod::GroupOf(GROUP group) {
    if (auto* rows = m_dicGroup.Find(group)) return **rows;
    m_dicGroup.Add(group, std::make_unique<rtDataRowMap>());
    return **m_dicGroup.Find(group);
}

rtData* rtDataMethod::Alloc(TABLE table, int32_t index, Error& error) {
    error = Error::Success;
    auto factory = m_dicAlloc.find(table);
    if (factory == m_dicAlloc.end()) {
        error = Error::TableNotFound;
        return nullptr;
    }
    rtDataRowMap& rows = TableOf(table);
    GROUP group = rtDataEnum::GroupOf(table);
    rtDataRowMap* groupRows = group != GROUP::None ? &GroupOf(group) : nullptr;
    // Only the table and group maps are asked, not m_dicProto. A language table dropped by
    // RemoveTable can therefore be filled again with the same indexes, and FileProto settles the
    // combined key that is still taken.
    if (rows.Contains(index) || (groupRows && groupRows->Contains(index))) {
        error = Error::DuplicatedIndex;
        return nullptr;
    }
    // The factory runs before anything is filed, so a null result leaves no trace of the index in
    // the maps.
    std::unique_ptr<rtData> made = factory->second(table, index);
    if (!made) {
        error = Error::AllocateDataFailed;
        return nullptr;
    }
    rtData* row = made.get();
    m_listRows.push_back(std::move(made));
    rows.Add(index, row);
    if (groupRows) {
        groupRows->Add(index, row);
        m_dicProto.Add(MakeProtoKey(static_cast<int32_t>(group), index), row);
    }
    FileProto(table, index, row);
    // Outside a load a replaced row is freed at once. During a load this would cost one pass over
    // all rows for each replacement.
    if (!m_isLoading) FreeSuperseded();
    return row;
}

void rtDataMethod::FileProto(TABLE table, int32_t index, const rtData* row) {
    const int64_t key = MakeProtoKey(static_cast<int32_t>(table), index);
    // Add returns false when the key is taken. A row of a table that is no language then leaves
    // the earlier row under the key; a language row goes on and replaces it.
    if (m_dicProto.Add(key, row) || !rtDataEnum::IsLanguageTable(table)) return;
    const rtData** filed = m_dicProto.Find(key);
    m_listSuperseded.push_back(*filed);
    *filed = row;
}

void rtDataMethod::FreeSuperseded() {
    if (m_listSuperseded.empty()) return;
    // The set makes each row's test a single lookup, so the cost is one pass over m_listRows. The
    // pointers are only compared, never followed, and the list is emptied first so that it holds
    // none to a freed row.
    std::unordered_set<const rtData*> superseded(m_listSuperseded.begin(), m_listSuperseded.end());
    m_listSuperseded.clear();
    std::erase_if(m_listRows,
                  [&superseded](const std::unique_ptr<rtData>& row) { return superseded.count(row.get()); });
}

void rtDataMethod::ReserveRows(size_t rows) {
    m_listRows.reserve(m_listRows.size() + rows);
    // A grouped row is filed twice.
    m_dicProto.Reserve(m_dicProto.size() + 2 * rows);
}

std::unique_ptr<rtData> rtDataMethod::AllocOnly(TABLE table, int32_t index) const {
    auto factory = m_dicAlloc.find(table);
    return factory == m_dicAlloc.end() ? nullptr : factory->second(table, index);
}

void rtDataMethod::AddData(TABLE table, std::unique_ptr<rtData> row) {
    if (!row) return;
    const int32_t index = row->Index;
    GROUP group = rtDataEnum::GroupOf(table);
    const int64_t tableKey = MakeProtoKey(static_cast<int32_t>(table), index);
    const int64_t groupKey = MakeProtoKey(static_cast<int32_t>(group), index);
    rtDataRowMap& rows = TableOf(table);
    // Stricter than Alloc: the combined keys are checked too, so an index left behind by
    // RemoveTable is refused here. All checks come before the first change, so a throw leaves the
    // filed rows as they were, but the row passed in is destroyed with the parameter.
    if (rows.Contains(index) || m_dicProto.Contains(tableKey) ||
        (group != GROUP::None && (GroupOf(group).Contains(index) || m_dicProto.Contains(groupKey)))) {
        throw rtDataException(rtDataFormat("AddData, duplicated index : table({0}), index({1})",
                                           {EnumText(table), std::to_string(index)}));
    }
    // Taken before the move, which leaves the unique_ptr null.
    const rtData* stored = row.get();
    m_listRows.push_back(std::move(row));
    rows.Add(index, stored);
    if (group != GROUP::None) {
        GroupOf(group).Add(index, stored);
        m_dicProto.Add(groupKey, stored);
    }
    m_dicProto.Add(tableKey, stored);
}

bool rtDataMethod::RemoveData(TABLE table, int32_t index) {
    auto* rows = m_dicTable.Find(table);
    const rtData* row = rows ? (*rows)->Get(index) : nullptr;
    if (!row || !row->IsRemovable()) return false;
    (*rows)->Erase(index);
    m_dicProto.Erase(MakeProtoKey(static_cast<int32_t>(table), index));
    GROUP group = rtDataEnum::GroupOf(table);
    if (auto* groupRows = group != GROUP::None ? m_dicGroup.Find(group) : nullptr) {
        (*groupRows)->Erase(index);
        m_dicProto.Erase(MakeProtoKey(static_cast<int32_t>(group), index));
    }
    // The row itself stays in the arena: other rows' links may still point to it.
    return true;
}

const rtData* rtDataMethod::GetData(TABLE table, int32_t index) const {
    // Asks the combined map and not m_dicTable, which is why rows of a table dropped by
    // RemoveTable are still found.
    return m_dicProto.Get(MakeProtoKey(static_cast<int32_t>(table), index));
}

const rtData* rtDataMethod::GetData(GROUP group, int32_t index) const {
    // Group keys share m_dicProto with table keys, so a group number must not equal a table id, or
    // their rows would compete for the same keys.
    return m_dicProto.Get(MakeProtoKey(static_cast<int32_t>(group), index));
}

const rtDataRowMap* rtDataMethod::GetTable(TABLE table) const {
    auto* rows = m_dicTable.Find(table);
    return rows ? rows->get() : nullptr;
}

const rtDataRowMap* rtDataMethod::GetTable(GROUP group) const {
    auto* rows = m_dicGroup.Find(group);
    return rows ? rows->get() : nullptr;
}

// Destroys the table's map, so a pointer got earlier from GetTable dangles. The group map is
// untouched, so Alloc still refuses the dropped indexes of a grouped table.
void rtDataMethod::RemoveTable(TABLE table) { m_dicTable.Erase(table); }

const rtDataKeyValue* rtDataMethod::GetKeyValue(const std::string& key) const { return m_dicKeyValueStore.Get(key); }

int32_t rtDataMethod::AsInt(const std::string& key) const {
    if (const rtDataKeyValue* row = GetKeyValue(key)) return row->m_nValue;
    // A stored 0 and a missing key give the same result; only this flag tells them apart, and
    // InitializeKeyValue reports it.
    m_boolHasError = true;
    return 0;
}

// The casts keep the low bits without a range check: a setting of 40000 comes back from AsShort as
// -25536, and 300 from AsByte as 44.
int16_t rtDataMethod::AsShort(const std::string& key) const { return static_cast<int16_t>(AsInt(key)); }
uint8_t rtDataMethod::AsByte(const std::string& key) const { return static_cast<uint8_t>(AsInt(key)); }
// Converts the integer column: a row with m_nValue 3 and m_dValue 2.5 gives 3.0. The real value is
// read through GetKeyValue.
double rtDataMethod::AsDouble(const std::string& key) const { return static_cast<double>(AsInt(key)); }

std::string rtDataMethod::AsString(const std::string& key) const {
    if (const rtDataKeyValue* row = GetKeyValue(key)) return row->m_strValue;
    m_boolHasError = true;
    return {};
}

bool rtDataMethod::PreProcessData(bool isLanguage) {
    if (isLanguage) return true;
    const rtDataRowMap* rows = GetTable(TABLE::KeyValue);
    // Without table 99 the settings built earlier stay in place.
    if (!rows) return true;
    // Cleared first so that the step can be repeated; otherwise a second run would meet its own
    // keys and throw. A throw on a duplicate leaves the keys filed up to that row.
    m_dicKeyValueStore.Clear();
    for (const auto& [index, row] : *rows) {
        const auto* keyValue = dynamic_cast<const rtDataKeyValue*>(row);
        if (!keyValue) continue;
        if (!m_dicKeyValueStore.Add(keyValue->m_strKey, keyValue))
            throw rtDataException(rtDataFormat("PreProcessData, duplicated key({0})", {keyValue->m_strKey}));
    }
    return true;
}

void rtDataMethod::ClearAllData() {
    // The maps go before m_listRows, so none of them points to a freed row at any moment. Row
    // pointers handed out earlier are invalid after this. The factories stay, so the store can be
    // filled again.
    m_dicTable.Clear();
    m_dicGroup.Clear();
    m_dicProto.Clear();
    m_dicLanguageCurrent.clear();
    m_dicKeyValueStore.Clear();
    m_dicStringFilter.clear();
    m_eCurrentLanguage = TABLE::None;
    m_listSuperseded.clear();
    m_listRows.clear();
}

std::string rtDataMethod::GetLanguageByKey(const std::string& key) const {
    if (m_eCurrentLanguage == TABLE::None) return key + " : must call SetLanguage(only client)";
    auto it = m_dicLanguageCurrent.find(key);
    return it == m_dicLanguageCurrent.end() ? key : it->second;
}

void rtDataMethod::GetLanguageByKey(const std::string& key, std::string& out) const {
    if (m_eCurrentLanguage == TABLE::None) {
        out = GetLanguageByKey(key);
        return;
    }
    auto it = m_dicLanguageCurrent.find(key);
    // Both branches are existing strings, so no temporary is made and the text is copied straight
    // into the buffer `out` already has.
    out.assign(it == m_dicLanguageCurrent.end() ? key : it->second);
}

std::string rtDataMethod::AllocErrorMessage(Error error, TABLE table, int32_t index) {
    const std::string tableText = EnumText(table);
    const std::string indexText = std::to_string(index);
    switch (error) {
        case Error::AllocateDataFailed:
            return rtDataFormat("data alloc failed : table({0}), index({1})", {tableText, indexText});
        case Error::DuplicatedIndex:
            return rtDataFormat("인덱스가 이미 존재합니다.: table({0}), index({1})", {tableText, indexText});
        case Error::TableNotFound:
            return rtDataFormat("Table Not Found: table({0}), index({1})", {tableText, indexText});
        default:
            // Takes any code Alloc does not return; the error text comes first here, so table and
            // index move to {1} and {2}.
            return rtDataFormat("Error invoked : error({0}), table({1}), index({2})",
                                {EnumText(error), tableText, indexText});
    }
}

}  // namespace tamrelData
