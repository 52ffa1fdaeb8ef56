#include "tools/content/ContentBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory>

#include "Script/Data/Engine/rtDataLanguage.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/Engine/theManagerData.h"
#include "framework/core/SerializerLib.h"
#include "tools/content/ContentRows.h"

namespace content {

namespace fs = std::filesystem;
using tamrelData::rtData;
using tamrelData::rtDataMethod;
using tamrelData::rtDataEnum::TABLE;

namespace {

constexpr const char* kInfoKinds[] = {"Stage", "Path", "AI", "Bullet"};

// The .json files of a folder by name; none when the folder is missing.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadText(const fs::path& file, std::string& text) {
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
        if (m_errors.empty()) Write();
        return {m_errors.empty(), m_errors};
    }

private:
    struct PendingLink {
        std::string file;
        rtData* row;
        std::string name;
        const Json* value;
    };

    std::string Shown(const fs::path& file) const { return fs::relative(file, m_source).generic_string(); }
    void Fail(const std::string& line) { m_errors.push_back(line); }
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
            for (const std::string& name : ReadRowFields(*row, object, fault)) {
                if (row->FindLink(name))
                    m_links.push_back({shown, row, name, &object[name]});
                else
                    fault(name, "unknown field: the row class has no field or link of that name");
            }
        }
    }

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
                ReadRowFields(*row, object, [&](const std::string& field, const std::string& problem) {
                    fault(field, "\"" + key + "\": " + problem);
                });
            }
        }
    }

    void Write() {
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
        for (const char* kind : kInfoKinds) {
            for (const fs::path& file : JsonFiles(m_source / "Info" / kind)) {
                Json info;
                std::string text;
                if (!Parse(file, info, text)) continue;
                if (!info.is_object()) {
                    Fail(Shown(file) + ": expects one JSON object");
                    continue;
                }
                const fs::path target = staging / "Info" / kind / (file.stem().string() + ".bytes");
                if (!SerializerLib::SaveToBinaryFile(target, SerializerLib::Bytes(text.begin(), text.end()), true))
                    Fail(Shown(file) + ": cannot be written to " + target.string());
            }
        }
        if (m_errors.empty()) {
            fs::remove_all(m_out, ec);
            fs::rename(staging, m_out, ec);
            if (ec) Fail(m_out.string() + ": cannot be replaced: " + ec.message());
        }
        fs::remove_all(staging, ec);
    }

    fs::path m_source;
    fs::path m_out;
    rtDataMethod m_store;
    std::vector<std::string> m_errors;
    // The parsed table files; the pending links point into them.
    std::list<Json> m_documents;
    std::vector<PendingLink> m_links;
};

}  // namespace

BuildResult Build(const fs::path& sourceFolder, const fs::path& outFolder) {
    return Builder(sourceFolder, outFolder).Run();
}

std::optional<std::string> Dump(const fs::path& file, std::string& error) {
    rtDataMethod store;
    store.Init();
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
