/*
 * Checks a folder of JSON sources and, when no fault is found, writes the game's data files from
 * it. Build hands the work to a Builder, whose steps share one error list: a step that finds a
 * fault adds a line and goes on, so one run reports as much as it can. The order of the steps
 * counts, since links need the rows of all tables and the cross checks need both the rows and the
 * battle files. Dump goes the other way and turns a written template file back into JSON text.
 */
#include "tools/content/ContentBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "Script/Data/Engine/rtDataLanguage.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataUnit.h"
#include "framework/core/SerializerLib.h"
#include "platform/AnimatorData.h"
#include "tools/content/ContentRows.h"
#include "tools/content/InfoRanges.h"

namespace content {

namespace fs = std::filesystem;
using tamrelData::rtData;
using tamrelData::rtDataMethod;
using tamrelData::rtDataEnum::TABLE;

namespace {

// These are the folder names under Info, in the source as well as in the output, and the keys of
// m_info and m_infoNames. The checks look files up by the same spelling, so a renamed kind must be
// changed there too.
constexpr const char* kInfoKinds[] = {"Stage", "Path", "AI", "Bullet"};

// Fields a row must give because the game cannot play without them (a unit
// without HP would be a 0-HP unit, a stage row without its file an empty stage).
struct RequiredFields {
    bool (*matches)(const rtData&);
    std::vector<std::string> fields;
};
// The cast also accepts classes derived from T, so one entry in the list below covers every table
// whose rows derive from that class.
template <class T>
bool IsRow(const rtData& row) {
    return dynamic_cast<const T*>(&row) != nullptr;
}
const std::vector<RequiredFields>& Required() {
    static const std::vector<RequiredFields> table = {
        {&IsRow<qlData::rtDataUnit>, {"m_nHP", "m_strPrefab"}},
        {&IsRow<qlData::rtDataMode>, {"m_strStageInfoFileName", "m_nMaxZoneCount"}},
        {&IsRow<qlData::rtDataBullet>, {"m_strBulletFileName"}},
    };
    return table;
}

// A member of an object; null when the value is no object or lacks it.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}
// The elements of an array member; none when it is missing or no array.
const Json& Elements(const Json& object, const char* key) {
    // Static, so that a reference to it can be returned. A missing or misshapen member therefore
    // gives a loop without rounds, and the walk over the file goes on.
    static const Json none = Json::array();
    const Json* member = Member(object, key);
    return member && member->is_array() ? *member : none;
}

// The .json files of a folder by name; none when the folder is missing.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // The order in which a folder is listed is not fixed, so the paths are sorted; error lines and
    // the order of reading then stay the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadText(const fs::path& file, std::string& text) {
    // Binary mode keeps the bytes as they are in the file, which matters because Write puts this
    // same text into the output.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

class Builder {
public:
    Builder(const fs::path& source, const fs::path& out) : m_source(source), m_out(out) { m_store.Init(); }

    BuildResult Run() {
        ReadTables();
        ReadLinks();
        ReadLanguages();
        ReadInfoFiles();
        CheckRowFiles();
        CheckStageFiles();
        CheckAIFiles();
        CheckRanges();
        ReadAnimators();
        if (m_errors.empty()) Write();
        return {m_errors.empty(), m_errors};
    }

private:
    // A source file kept until the end: shown is its path for messages, json serves the checks,
    // and text is what Write passes on.
    struct InfoFile {
        std::string shown;
        std::string text;
        Json json;
    };

    // A link field put aside while the tables are read. The row belongs to m_store and the value
    // lies inside a document of m_documents, so neither may move or go away before ReadLinks.
    struct PendingLink {
        std::string file;
        rtData* row;
        std::string name;
        const Json* value;
    };

    std::string Shown(const fs::path& file) const { return fs::relative(file, m_source).generic_string(); }
    void Fail(const std::string& line) { m_errors.push_back(line); }
    // Gives back a reporter that adds the place to a field's problem. File, table and index are
    // captured as copies, so the reporter does not depend on the caller's variables. A line begins
    // like "tables/BulletPlayer.json: table BulletPlayer, index 7, field m_strBulletFileName:
    // missing".
    RowFault RowFaults(const std::string& file, TABLE table, int32_t index) {
        return [this, file, table, index](const std::string& field, const std::string& problem) {
            Fail(file + ": table " + tamrelData::EnumText(table) + ", index " + std::to_string(index) + ", field " +
                 field + ": " + problem);
        };
    }

    bool Parse(const fs::path& file, Json& out) {
        std::string text;
        return Parse(file, out, text);
    }
    // A false result has already been reported here, so callers just skip the file. The text comes
    // back along with the parsed value for files that are written out again.
    bool Parse(const fs::path& file, Json& out, std::string& text) {
        std::string error;
        if (!ReadText(file, text)) {
            Fail(Shown(file) + ": cannot be read");
            return false;
        }
        if (!ParseStrict(text, out, error)) {
            Fail(Shown(file) + ": " + error);
            return false;
        }
        return true;
    }

    void ReadTables() {
        // Tables are built in table id order, so the written file does not depend on the folder listing.
        std::multimap<int32_t, fs::path> byTable;
        for (const fs::path& file : JsonFiles(m_source / "tables")) {
            // The file name without its extension picks the table. Language tables are turned away
            // here because ReadLanguages takes them from a folder of their own.
            auto table = EnumFromName<TABLE>(file.stem().string());
            if (!table || !m_store.HasAlloc(*table) || tamrelData::rtDataEnum::IsLanguageTable(*table)) {
                Fail(Shown(file) + ": \"" + file.stem().string() + "\" is no table that has rows");
                continue;
            }
            byTable.emplace(static_cast<int32_t>(*table), file);
        }
        for (const auto& [id, file] : byTable) ReadTable(static_cast<TABLE>(id), file);
    }

    void ReadTable(TABLE table, const fs::path& file) {
        const std::string shown = Shown(file);
        // The document goes into the list before parsing and stays there, because links of its
        // rows are kept as pointers into it. A std::list does not move its elements when it grows.
        Json& rows = m_documents.emplace_back();
        if (!Parse(file, rows)) return;
        if (!rows.is_array()) {
            Fail(shown + ": expects a list of rows");
            return;
        }
        for (size_t at = 0; at < rows.size(); ++at) {
            const Json& object = rows[at];
            const std::string position =
                shown + ": table " + tamrelData::EnumText(table) + ", row " + std::to_string(at + 1);
            auto index = object.is_object() ? object.find("index") : object.end();
            // The tests run from left to right, and each protects the next: index is followed only
            // once it is known to exist, and read only as an integer. The value is read as 64 bits
            // first, so 3000000000 is refused instead of wrapping to -1294967296.
            if (!object.is_object() || index == object.end() || !index->is_number_integer() ||
                !std::in_range<int32_t>(index->get<int64_t>())) {
                Fail(position + ": expects an object with a 32-bit integer \"index\"");
                continue;
            }
            const auto rowIndex = static_cast<int32_t>(index->get<int64_t>());
            tamrelData::rtDataEnum::Error error = tamrelData::rtDataEnum::Error::Success;
            rtData* row = m_store.Alloc(table, rowIndex, error);
            if (!row) {
                Fail(shown + ": table " + tamrelData::EnumText(table) + ", index " + std::to_string(rowIndex) +
                     ", field index: " +
                     (error == tamrelData::rtDataEnum::Error::DuplicatedIndex
                          ? std::string("duplicate index (a row of this table or of its group has it)")
                          : rtDataMethod::AllocErrorMessage(error, table, rowIndex)));
                continue;
            }
            const RowFault fault = RowFaults(shown, table, rowIndex);
            for (const RequiredFields& required : Required())
                if (required.matches(*row))
                    for (const std::string& field : required.fields)
                        if (!object.contains(field)) fault(field, "missing: the game cannot do without this field");
            // ReadRowFields gives back the names it did not take as plain fields. A name the row
            // knows as a link waits in m_links; the rest are reported, so a misspelled field is
            // not passed over.
            for (const std::string& name : ReadRowFields(*row, object, fault)) {
                if (row->FindLink(name))
                    m_links.push_back({shown, row, name, &object[name]});
                else
                    fault(name, "unknown field: the row class has no field or link of that name");
            }
        }
    }

    // Runs after ReadTables, so a link may name a row that is read later than its own: a row in
    // the first table can point into the last one.
    void ReadLinks() {
        for (const PendingLink& link : m_links)
            ReadRowLink(m_store, *link.row, link.name, *link.value,
                        RowFaults(link.file, link.row->Table, link.row->Index));
    }

    void ReadLanguages() {
        for (const fs::path& file : JsonFiles(m_source / "languages")) {
            const std::string shown = Shown(file);
            auto table = EnumFromName<TABLE>(file.stem().string());
            if (!table || !tamrelData::rtDataEnum::IsLanguageTable(*table)) {
                Fail(shown + ": \"" + file.stem().string() + "\" is no language table");
                continue;
            }
            Json texts;
            if (!Parse(file, texts)) continue;
            if (!texts.is_object()) {
                Fail(shown + ": expects an object of keys and texts");
                continue;
            }
            // Texts have no index in the source, so they are numbered 1, 2, 3 in the order the
            // loop gets them. A refused text uses up its number too.
            int32_t index = 0;
            for (const auto& entry : texts.items()) {
                const std::string& key = entry.key();
                const Json& value = entry.value();
                ++index;
                const RowFault fault = RowFaults(shown, *table, index);
                auto* row = m_store.AllocRow<tamrelData::rtDataLanguage>(*table, index);
                Json object = {{"m_strKey", key}, {"m_strValue", value}};
                if (key.empty()) fault("m_strKey", "empty key");
                if (!value.is_string()) {
                    fault("m_strValue", "the text of \"" + key + "\" is no text");
                    continue;
                }
                // The key is added to each message, since the running index cannot be found in the
                // source file.
                ReadRowFields(*row, object, [&](const std::string& field, const std::string& problem) {
                    fault(field, "\"" + key + "\": " + problem);
                });
            }
        }
    }

    // The battle files by kind and name, parsed; a file that does not parse is reported and left out.
    void ReadInfoFiles() {
        for (const char* kind : kInfoKinds) {
            auto& files = m_info[kind];
            for (const fs::path& file : JsonFiles(m_source / "Info" / kind)) {
                // The name is noted before parsing, so HasInfo still finds a file with broken
                // JSON, and the rows that name it are not reported as well. Only a parsed JSON
                // object goes on to m_info and the content checks.
                m_infoNames[kind].insert(file.stem().string());
                InfoFile info{Shown(file), {}, {}};
                if (!Parse(file, info.json, info.text)) continue;
                if (!info.json.is_object()) {
                    Fail(info.shown + ": expects one JSON object");
                    continue;
                }
                files.emplace(file.stem().string(), std::move(info));
            }
        }
    }

    bool HasInfo(const char* kind, const std::string& name) const {
        // A file that is there but does not parse is reported once, as itself.
        auto names = m_infoNames.find(kind);
        return names != m_infoNames.end() && names->second.count(name);
    }

    void CheckRowFiles() {
        // nameOf gets the file name out of the row, because the field differs between row classes.
        // An empty name is passed over; a row that lacks the field is reported in ReadTable.
        auto check = [this](const tamrelData::rtDataRowMap* rows, const char* kind, const char* field, auto nameOf) {
            if (!rows) return;
            for (const auto& [index, row] : *rows) {
                const std::string name = nameOf(*row);
                if (name.empty() || HasInfo(kind, name)) continue;
                RowFaults(RowFile(row->Table), row->Table, row->Index)(
                    field, std::string("the ") + kind + " file \"" + name + "\" does not exist");
            }
        };
        // This map covers a group of tables, so the message takes the table from each row, not
        // from the call, to name the right source file.
        check(m_store.GetTable(tamrelData::rtDataEnum::GROUP::Mode), "Stage", "m_strStageInfoFileName",
              [](const rtData& row) { return dynamic_cast<const qlData::rtDataMode&>(row).m_strStageInfoFileName; });
        check(m_store.GetTable(TABLE::BulletPlayer), "Bullet", "m_strBulletFileName",
              [](const rtData& row) { return dynamic_cast<const qlData::rtDataBullet&>(row).m_strBulletFileName; });
    }

    // A spawn entry (of a stage zone or a boss summon): its monster row and its AI file.
    void CheckSpawn(const Json& spawn, const std::string& where) {
        // The monster and the AI file are checked independently, so one entry can give two errors.
        // The type tests come before get, which throws on a value of another type.
        const Json* monster = Member(spawn, "indexMonster");
        if (!monster || !monster->is_number_integer() || !std::in_range<int32_t>(monster->get<int64_t>()) ||
            !dynamic_cast<const qlData::rtDataUnitMonster*>(
                m_store.GetData(TABLE::UnitMonster, static_cast<int32_t>(monster->get<int64_t>()))))
            Fail(where + ": \"indexMonster\" " + (monster ? monster->dump() : std::string("(missing)")) +
                 " names no UnitMonster row");
        const Json* ai = Member(spawn, "ai");
        if (!ai || !ai->is_string() || ai->get<std::string>().empty())
            Fail(where + ": names no AI file (\"ai\")");
        else if (!HasInfo("AI", ai->get<std::string>()))
            Fail(where + ": the AI file \"" + ai->get<std::string>() + "\" does not exist");
    }

    void CheckStageFiles() {
        for (const auto& [name, file] : m_info["Stage"]) {
            std::set<int64_t> zones;
            bool numbered = true;
            int at = 0;
            for (const Json& zone : Elements(file.json, "zoneInfo")) {
                ++at;
                const Json* index = Member(zone, "zoneIndex");
                const std::string where = file.shown + ": zone " + (index ? index->dump() : "#" + std::to_string(at));
                if (!index || !index->is_number_integer() || !zones.insert(index->get<int64_t>()).second)
                    numbered = false;
                int spawnAt = 0;
                for (const Json& spawn : Elements(zone, "spawnInfo"))
                    CheckSpawn(spawn, where + ", spawn " + std::to_string(++spawnAt));
            }
            // The set holds distinct numbers, so a lowest of 1 and a highest equal to their count
            // leave no room for a gap. Zones listed as 2, 1, 3 pass; 1, 2, 4 fail because the
            // highest is 4 and the count 3. A stage without zones fails too, and that test comes
            // first because an empty set has no first element.
            if (zones.empty() || !numbered || *zones.begin() != 1 ||
                *zones.rbegin() != static_cast<int64_t>(zones.size()))
                Fail(file.shown + ": the zones are not numbered 1 to N without gaps or repeats");
        }
    }

    void CheckAIFiles() {
        for (const auto& [name, file] : m_info["AI"]) {
            int phaseAt = 0;
            for (const Json& phase : Elements(file.json, "phase")) {
                int actAt = 0;
                ++phaseAt;
                for (const Json& act : Elements(phase, "acts")) {
                    const std::string where =
                        file.shown + ": phase " + std::to_string(phaseAt) + ", act " + std::to_string(++actAt);
                    // A path is optional: an act without one, or with an empty name, passes.
                    if (const Json* path = Member(act, "path"); path && path->is_string() &&
                                                                !path->get<std::string>().empty() &&
                                                                !HasInfo("Path", path->get<std::string>()))
                        Fail(where + ": the path file \"" + path->get<std::string>() + "\" does not exist");
                    int bulletAt = 0;
                    for (const Json& bullet : Elements(act, "bullets")) {
                        const std::string at = where + ", bullet " + std::to_string(++bulletAt);
                        const Json* pattern = Member(bullet, "bullet");
                        // A bullet entry, unlike the path, has to name its file.
                        if (!pattern || !pattern->is_string() || pattern->get<std::string>().empty())
                            Fail(at + ": names no bullet file (\"bullet\")");
                        else if (!HasInfo("Bullet", pattern->get<std::string>()))
                            Fail(at + ": the bullet file \"" + pattern->get<std::string>() + "\" does not exist");
                    }
                    if (const Json* script = Member(act, "bossScript")) {
                        int spawnAt = 0;
                        for (const Json& spawn : Elements(*script, "spawnInfo"))
                            CheckSpawn(spawn, where + ", summon " + std::to_string(++spawnAt));
                    }
                }
            }
        }
    }

    void CheckRanges() {
        const InfoFault fail = [this](const std::string& line) { Fail(line); };
        for (const auto& [name, file] : m_info["Bullet"]) CheckBulletRanges(file.shown, file.json, fail);
        for (const auto& [name, file] : m_info["Path"]) CheckPathRanges(file.shown, file.json, fail);
        for (const auto& [name, file] : m_info["AI"]) CheckAIRanges(file.shown, file.json, fail);
    }

    // Animator descriptions of the templates, checked the way the engine reads them.
    void ReadAnimators() {
        for (const fs::path& file : JsonFiles(m_source / "animators")) {
            InfoFile info{Shown(file), {}, {}};
            if (!Parse(file, info.json, info.text)) continue;
            std::string error;
            // The graph that is read is dropped; only success counts here, and the source text is
            // what gets written.
            if (!eng::ReadAnimatorGraph(info.json, error)) {
                Fail(info.shown + ": " + error);
                continue;
            }
            m_animators.emplace(file.stem().string(), std::move(info));
        }
    }

    // The source file of a table's rows.
    std::string RowFile(TABLE table) const { return "tables/" + tamrelData::EnumText(table) + ".json"; }

    void Write() {
        // Everything is first built in a folder beside the output, so the old output stays in
        // place until the new files are written. With an output folder out/data the work happens
        // in out/data.staging.
        const fs::path staging = m_out.parent_path() / (m_out.filename().string() + ".staging");
        std::error_code ec;
        fs::remove_all(staging, ec);
        fs::create_directories(staging, ec);
        if (ec) {
            Fail(staging.string() + ": cannot be made: " + ec.message());
            return;
        }
        if (!m_store.SaveToBinary(staging / (std::string(tamrelData::theManagerData::DefaultFileName) + "." +
                                             std::string(tamrelData::theManagerData::DefaultFileExt)))) {
            Fail("the template files could not be written (see the lines above)");
            fs::remove_all(staging, ec);
            return;
        }
        for (const auto& [kind, files] : m_info) {
            for (const auto& [name, file] : files) {
                const fs::path target = staging / "Info" / kind / (name + ".bytes");
                if (!SerializerLib::SaveToBinaryFile(target, SerializerLib::Bytes(file.text.begin(), file.text.end()),
                                                     true))
                    Fail(file.shown + ": cannot be written to " + target.string());
            }
        }
        for (const auto& [name, file] : m_animators) {
            const fs::path target = staging / "Animator" / (name + ".json");
            // This result is not tested by itself: without the folder the stream cannot open, and
            // the test of out below reports it.
            fs::create_directories(target.parent_path(), ec);
            std::ofstream out(target, std::ios::binary);
            out << file.text;
            if (!out) Fail(file.shown + ": cannot be written to " + target.string());
        }
        if (m_errors.empty()) {
            // A filesystem rename does not replace a folder that has files in it, so the old
            // output has to go first.
            fs::remove_all(m_out, ec);
            fs::rename(staging, m_out, ec);
            if (ec) Fail(m_out.string() + ": cannot be replaced: " + ec.message());
        }
        // After the swap nothing is left under this name; after a failed write this clears the
        // half-made folder.
        fs::remove_all(staging, ec);
    }

    fs::path m_source;
    fs::path m_out;
    rtDataMethod m_store;
    std::vector<std::string> m_errors;
    // The parsed table files; the pending links point into them.
    std::list<Json> m_documents;
    std::vector<PendingLink> m_links;
    // Kind -> name -> file, by name.
    std::map<std::string, std::map<std::string, InfoFile>> m_info;
    // Also holds the names of files that failed to parse, which m_info lacks.
    std::map<std::string, std::set<std::string>> m_infoNames;
    std::map<std::string, InfoFile> m_animators;
};

}  // namespace

BuildResult Build(const fs::path& sourceFolder, const fs::path& outFolder) {
    return Builder(sourceFolder, outFolder).Run();
}

std::optional<std::string> Dump(const fs::path& file, std::string& error) {
    rtDataMethod store;
    store.Init();
    // A load can fail by its result or by an exception; both end in an error text and an empty
    // return value.
    try {
        if (!store.LoadFromFile(file, false)) {
            error = file.string() + ": no template-data file (unreadable, wrong signature or not deciphered)";
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
    Json out = Json::object();
    for (const auto& entry : EnumNames(TABLE{})) {
        const tamrelData::rtDataRowMap* rows = store.GetTable(entry.value);
        if (!rows || rows->empty()) continue;
        Json list = Json::array();
        // Rows live in the store's arena as non-const objects; reading their fields changes nothing.
        for (const auto& [index, row] : *rows) list.push_back(WriteRow(store, const_cast<rtData&>(*row)));
        out[std::string(entry.name)] = std::move(list);
    }
    return out.dump(2);
}

}  // namespace content
