#pragma once
// The template-data store: every template row, filed by table, by table group
// and in one combined map, with the key/value settings, the current language's
// texts and the string filter. It reads the template-data files and writes
// them back (the authoring side). The store owns its rows; lookups hand out
// read-only rows.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Script/Data/Engine/rtData.h"
#include "Script/Data/Engine/rtDataEnum.h"
#include "Script/Data/Engine/rtDataException.h"
#include "Script/Data/Engine/rtDataPatch.h"
#include "Script/Data/Engine/rtDataStringFilterType.h"
#include "Script/Data/Util/rtDataOrderedMap.h"

namespace tamrelData {

class rtDataKeyValue;

// A factory of one table id: a new row, or null.
using rtDataAlloc = std::function<std::unique_ptr<rtData>(rtDataEnum::TABLE table, int32_t index)>;
// Rows of one table (or one group) by index, in load order.
using rtDataRowMap = rtDataOrderedMap<int32_t, const rtData*>;

class rtDataMethod {
public:
    static constexpr std::string_view m_strSignature = "relation template data signature";
    static constexpr std::string_view m_strKeyDefined = "$strKey_";

    rtDataMethod() = default;
    virtual ~rtDataMethod() = default;
    rtDataMethod(const rtDataMethod&) = delete;
    rtDataMethod& operator=(const rtDataMethod&) = delete;

    // Registers the factories of the tables this build knows.
    virtual void Init();
    // Drops every factory and all data; the store is not used afterwards.
    virtual bool UnInit();

    // ---- rows ----
    // Registers a factory unless the id has one (the first stays).
    void AddAlloc(rtDataEnum::TABLE table, rtDataAlloc factory);
    bool HasAlloc(rtDataEnum::TABLE table) const { return m_dicAlloc.count(table) != 0; }
    size_t GetAllocCount() const { return m_dicAlloc.size(); }
    // A new row filed under its table, its group and the combined keys; null with
    // TableNotFound, DuplicatedIndex (within the table or its group) or AllocateDataFailed.
    rtData* Alloc(rtDataEnum::TABLE table, int32_t index, rtDataEnum::Error& error);
    // Alloc for building a store in code: the row as its class T; throws
    // rtDataException with the loader's message when the row cannot be made.
    template <class T>
    T* AllocRow(rtDataEnum::TABLE table, int32_t index);
    // A new row from the id's factory, stored nowhere; null without a factory.
    std::unique_ptr<rtData> AllocOnly(rtDataEnum::TABLE table, int32_t index) const;
    // Files an existing row under the id, using the row's own index; a duplicate throws rtDataException.
    void AddData(rtDataEnum::TABLE table, std::unique_ptr<rtData> row);
    // Removes a removable row from its table and group; no row class is removable.
    bool RemoveData(rtDataEnum::TABLE table, int32_t index);

    const rtData* GetData(rtDataEnum::TABLE table, int32_t index) const;
    // Any row of the group's tables (indexes are unique across a group).
    const rtData* GetData(rtDataEnum::GROUP group, int32_t index) const;
    // Null when no row of the id was ever allocated.
    const rtDataRowMap* GetTable(rtDataEnum::TABLE table) const;
    const rtDataRowMap* GetTable(rtDataEnum::GROUP group) const;
    // Drops a table from the table map; its rows stay reachable through GetData
    // (a language table's until the language is loaded again).
    void RemoveTable(rtDataEnum::TABLE table);
    // The rows the store owns, reachable or not.
    size_t GetRowCount() const { return m_listRows.size(); }
    // Every row by its combined keys (under its table, and under its group when it has one).
    const rtDataOrderedMap<int64_t, const rtData*>& GetProtoDictonary() const { return m_dicProto; }
    // The combined key: the id (table id or group number) above the index, which is zero-extended.
    static int64_t MakeProtoKey(int32_t id, int32_t index);

    // ---- key/value settings (table 99) ----
    const rtDataKeyValue* GetKeyValue(const std::string& key) const;
    // The row's integer value narrowed to the result (AsDouble converts it); a
    // missing key gives 0 (the empty text) and raises the error flag.
    int32_t AsInt(const std::string& key) const;
    int16_t AsShort(const std::string& key) const;
    uint8_t AsByte(const std::string& key) const;
    double AsDouble(const std::string& key) const;
    std::string AsString(const std::string& key) const;
    // Builds the key/value store from table 99 after a main file; throws on a duplicate key.
    bool PreProcessData(bool isLanguage);
    // True for a language file, otherwise whether no key/value lookup has failed.
    bool InitializeKeyValue(bool isLanguage) const { return isLanguage || !m_boolHasError; }
    bool IsLoaded() const { return m_isLoaded; }

    // Empties every map (rows included); the loaded flag stays.
    void ClearAllData();

    // ---- template-data files ----
    // Reads one file from memory (the size argument is not used: the whole span is
    // the file). False for a wrong signature or a failed decipher; a malformed file
    // throws rtDataException and leaves the rows read before the fault in the store.
    bool LoadFromBinary(std::span<const uint8_t> buffer, int32_t size, bool isLanguage);
    // Reads the file at the path and loads it; false when it cannot be read or loaded.
    bool LoadFromFile(const std::filesystem::path& path, bool isLanguage);
    // The container layer alone: false for a wrong signature or a failed decipher;
    // a length or offset that does not fit the file throws rtDataException.
    bool DecryptData(std::span<const uint8_t> source, std::vector<uint8_t>& plain) const;

    // Writes the main file and one file per language table in the store
    // ("TemplateData.bytes" gives "TemplateData_LanguageKorean.bytes"). Nothing is
    // written, and false comes back, when a row or link cannot be written whole or
    // the language file names cannot be made; false too when any file write fails.
    bool SaveToBinary(const std::filesystem::path& fileName);
    bool SaveToBinaryLanguage(const std::filesystem::path& fileName, rtDataEnum::TABLE table,
                              const std::vector<const rtData*>& rows);
    // Enciphers and writes one file atomically, then reads it back and checks it.
    bool SaveToFile(std::span<const uint8_t> plain, const std::filesystem::path& fileName) const;
    bool EncypteFile(std::span<const uint8_t> plain, const std::filesystem::path& fileName) const;
    // The container bytes for the plain stream under the given key, IV and split offset.
    static std::vector<uint8_t> BuildContainer(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                               std::span<const uint8_t> iv, int32_t split);
    // The name of a language file made from the main file's name; empty when the
    // main name has no "TemplateData." to replace.
    static std::filesystem::path LanguageFileName(const std::filesystem::path& mainFileName, rtDataEnum::TABLE table);

    // ---- languages ----
    // Makes the language table current: its texts replace the current ones and
    // the table leaves the table map (its rows stay reachable through GetData).
    // A missing table takes the English one, whose table stays. Throws
    // rtDataException ("message : {0}, Key : {1}, Value : {2}") for an id that
    // is no language, when neither table is loaded, or for a key the table has
    // twice (logged with both texts); the current language then stays as it was.
    bool SetLanguage(rtDataEnum::TABLE table);
    // The current language's text; the key when missing; the key and
    // " : must call SetLanguage(only client)" while no language is current.
    std::string GetLanguageByKey(const std::string& key) const;
    // The same text written into `out`, which keeps its room.
    void GetLanguageByKey(const std::string& key, std::string& out) const;
    rtDataEnum::TABLE GetCurrentLanguage() const { return m_eCurrentLanguage; }

    // ---- all languages at once (authoring and server side) ----
    // Loads "TemplateData_Language<Name>.bytes" of every language table 21 to 31
    // from the folder and files each text under its key, "_" and the table's
    // name. False when loaded before ("already loaded langugae all" logged) or
    // at the first language whose file gives no table; a key filed twice throws.
    bool LoadLanguageAll(const std::filesystem::path& folder);
    // The text of the key in that language; the key when missing; a notice
    // while LoadLanguageAll has not run.
    std::string GetLanguageByKey(rtDataEnum::TABLE table, const std::string& key) const;

    // ---- table patches ----
    // Registers the store's table patches (none in the game); Init runs it.
    virtual bool InitPatch() { return true; }
    // Applies replacement rows to the table's patch: true with nothing done when
    // the patch is already at the version or newer; false without a patch, when
    // the patch refuses the rows, or when a row cannot be allocated or taken
    // (the rows patched before stay, the version stays). Rows the table lacks
    // are logged and skipped unless the patch may append them.
    bool PatchData(rtDataEnum::TABLE table, int64_t version, std::vector<std::unique_ptr<rtData>> rows);
    // The same from a patch body (section head, then table id, index and patch fields per row).
    bool PatchData(rtDataEnum::TABLE table, int64_t version, std::span<const uint8_t> body);
    // The last applied patch as a patch body; nothing when there is none or it had no rows.
    std::optional<std::vector<uint8_t>> PatchDumpBinary(rtDataEnum::TABLE table) const;
    // 0 when the table has no patch.
    int64_t PatchVersionGet(rtDataEnum::TABLE table) const;

    // ---- string filter ----
    // Files every row of the table in the filter map; throws rtDataException
    // ("message : {0}, Key : {1}, Value : {2}") for a missing table, a key with a blank or a duplicate.
    bool SetStringFiltering(rtDataEnum::TABLE table);
    const std::map<std::string, StringFilter>& LoadStringFiltering() const { return m_dicStringFilter; }
    // The filter with every white-space character taken out of the keys; throws when two keys become equal.
    std::map<std::string, StringFilter> DumpWithTrim() const;

    // The message of a failed Alloc, as the loader reports it.
    static std::string AllocErrorMessage(rtDataEnum::Error error, rtDataEnum::TABLE table, int32_t index);

protected:
    bool m_isLoaded = false;
    // Raised by a key/value lookup of a missing key.
    mutable bool m_boolHasError = false;
    std::unordered_map<rtDataEnum::TABLE, rtDataAlloc> m_dicAlloc;
    rtDataOrderedMap<rtDataEnum::TABLE, std::unique_ptr<rtDataRowMap>> m_dicTable;
    rtDataOrderedMap<rtDataEnum::GROUP, std::unique_ptr<rtDataRowMap>> m_dicGroup;
    rtDataOrderedMap<int64_t, const rtData*> m_dicProto;
    std::unordered_map<std::string, std::string> m_dicLanguageCurrent;
    rtDataEnum::TABLE m_eCurrentLanguage = rtDataEnum::TABLE::None;
    rtDataOrderedMap<std::string, const rtDataKeyValue*> m_dicKeyValueStore;
    std::map<std::string, StringFilter> m_dicStringFilter;
    // Absent until LoadLanguageAll.
    std::unique_ptr<std::unordered_map<std::string, std::string>> m_dicLanguageAll;
    std::unordered_map<rtDataEnum::TABLE, std::unique_ptr<rtDataPatch>> m_dicPatch;

private:
    rtDataRowMap& TableOf(rtDataEnum::TABLE table);
    rtDataRowMap& GroupOf(rtDataEnum::GROUP group);
    // Files a new row under its combined key. A language row takes the place
    // of the row a dropped table left under the same key (a language loaded
    // again), and that row is freed: nothing else can reach a language row,
    // so switching languages does not grow the store.
    void FileProto(rtDataEnum::TABLE table, int32_t index, const rtData* row);
    // Frees the rows FileProto superseded (one pass over the rows, however
    // many there are); a load runs it once at its end.
    void FreeSuperseded();
    // Room for that many more rows in the row list and the combined keys.
    void ReserveRows(size_t rows);

    // Rows are owned here; every map points into this arena.
    std::vector<std::unique_ptr<rtData>> m_listRows;
    // Rows superseded and not freed yet.
    std::vector<const rtData*> m_listSuperseded;
    // While a file loads, superseded rows wait for its end to be freed together.
    bool m_isLoading = false;
};

template <class T>
T* rtDataMethod::AllocRow(rtDataEnum::TABLE table, int32_t index) {
    rtDataEnum::Error error = rtDataEnum::Error::Success;
    rtData* row = Alloc(table, index, error);
    if (!row) throw rtDataException(AllocErrorMessage(error, table, index));
    T* typed = dynamic_cast<T*>(row);
    if (!typed) throw rtDataException(AllocErrorMessage(rtDataEnum::Error::AllocateDataFailed, table, index));
    return typed;
}

}  // namespace tamrelData
