// Writing template-data files (the authoring side): the plain stream of the
// store's rows and links, enciphered into the container and written atomically.

#include <fstream>
#include <iterator>
#include <optional>

#include "Script/Data/Engine/CryptoAES.h"
#include "Script/Data/Engine/rtDataFileFormat.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/Util/npLogger.h"
#include "Script/Data/Util/rtDataFormat.h"
#include "Script/Data/Util/utilRandom.h"
#include "platform/Preferences.h"

namespace tamrelData {

namespace {

using rtDataEnum::TABLE;

// Lowest byte first, the counterpart of ReadInt32At: 300 becomes 2C 01 00 00. The unsigned cast
// makes the shift bring in zeros, so -1 becomes four FF bytes.
void WriteInt32(std::vector<uint8_t>& out, int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

std::string RowText(const rtData& row) {
    return rtDataFormat("table({0}), index({1})", {EnumText(row.Table), std::to_string(row.Index)});
}

// Why a link cannot be written so that it loads back whole, or nothing.
std::optional<std::string> LinkFault(const rtDataMethod& store, const rtDataLink& link) {
    const std::vector<const rtData*> targets = link.GetLinkList();
    // The loader counts a link's targets in an int16, so the number has to be bounded here.
    if (targets.size() > kEncodeArrayLimit)
        return "more than " + std::to_string(kEncodeArrayLimit) + " targets (" + std::to_string(targets.size()) + ")";
    if (link.m_strLinkname.size() >= kEncodeStringLimit) return std::string("link name is too long");
    // The loader finds a link by its name, so targets under an empty name could not be attached
    // again. An unnamed link without targets loses nothing and passes.
    if (link.m_strLinkname.empty() && !targets.empty()) return std::string("link name is empty");
    for (const rtData* target : targets) {
        // Compares addresses, not just ids: the target must be the very row the store holds under
        // that table and index. Language rows are refused because they go to files of their own,
        // where the main file's links cannot find them.
        if (store.GetData(target->Table, target->Index) != target || rtDataEnum::IsLanguageTable(target->Table))
            return "target " + RowText(*target) + " is not a row of this file";
    }
    return std::nullopt;
}

// The plain stream of one file; nothing (with the reason logged) when a row or
// link cannot be written whole.
std::optional<std::vector<uint8_t>> EncodeStream(const rtDataMethod& store, const std::vector<const rtData*>& rows,
                                                 const std::vector<const rtDataLink*>& links) {
    rtDataEncodeDecode coder;
    fileDataHeader header;
    header.m_strContentType = std::string(kFileContentType);
    // The loader compares this number with its own and refuses the file on any difference.
    header.m_biVersion = theManagerData::theVersion_Data;
    header.m_strDate = rtDataNowText();
    header.EncodeDecode(ENCODEDECODE::Encode, coder);

    fileDataBody body;
    body.m_eData = BODYTYPE::Body;
    body.m_nCount = static_cast<int32_t>(rows.size());
    body.EncodeDecode(ENCODEDECODE::Encode, coder);
    for (const rtData* row : rows) {
        fileDataProto proto;
        proto.m_eTable = row->Table;
        proto.m_nIndex = row->Index;
        proto.EncodeDecode(ENCODEDECODE::Encode, coder);
        // Remembered so that an error can be told as a position within the row: with 120 fields
        // before it and the error at field 123, the message says field 3.
        const int32_t firstField = coder.GetFieldNumber();
        // Encoding only reads the row's fields; rows live in the store as non-const objects.
        bool written = const_cast<rtData*>(row)->EncodeDecode(ENCODEDECODE::Encode, coder);
        // Either sign of trouble is enough: the row reporting failure itself, or the coder having
        // flagged a field it could not write.
        if (!written || coder.HasError()) {
            const int32_t field = coder.GetErrorField() > firstField ? coder.GetErrorField() - firstField : 0;
            npLogger::Error(
                "row Error : {0}, field({1}) : a text of 2000 bytes or more, or an array of more "
                "than 32767 items",
                {RowText(*row), std::to_string(field)});
            return std::nullopt;
        }
    }

    // Written even when there are no links, as in language files, because the loader demands a
    // Link block after the rows.
    fileDataBody linkHead;
    linkHead.m_eData = BODYTYPE::Link;
    linkHead.m_nCount = static_cast<int32_t>(links.size());
    linkHead.EncodeDecode(ENCODEDECODE::Encode, coder);
    for (const rtDataLink* link : links) {
        // Tested before any byte of this link is written, while the reason can still be logged
        // with the owner's table and index.
        if (auto fault = LinkFault(store, *link)) {
            npLogger::Error("link Error : {0}", {RowText(*link->m_ownerData) + ", link(" +
                                                 std::string(link->m_strLinkname) + ") : " + *fault});
            return std::nullopt;
        }
        fileDataLinkShip ship;
        ship.m_eTable = link->m_ownerData->Table;
        ship.m_nIndex = link->m_ownerData->Index;
        ship.m_strLinkname = link->m_strLinkname;
        ship.m_sCount = link->GetCount();
        // The ship goes first because it carries the owner, the link name and the number of
        // anchors the loader will read after it.
        ship.EncodeDecode(ENCODEDECODE::Encode, coder);
        link->EncodeDecodeAnchor(coder);
    }

    fileDataFooter footer;
    footer.m_strContentType = std::string(kFileFooterContentType);
    footer.EncodeDecode(ENCODEDECODE::Encode, coder);

    std::vector<uint8_t> bytes;
    int32_t size = 0;
    coder.GetEncodeInfo(bytes, size);
    return bytes;
}

// An encoded file waiting to be written: its final path and its stream, not yet enciphered.
struct PendingFile {
    std::filesystem::path name;
    std::vector<uint8_t> plain;
};

// Settles the file name before encoding, so a main name that cannot be turned into a language name
// fails early with a logged reason. Language files carry rows but no links.
std::optional<PendingFile> EncodeLanguageFile(const rtDataMethod& store, const std::filesystem::path& mainFileName,
                                              TABLE table, const std::vector<const rtData*>& rows) {
    std::filesystem::path name = rtDataMethod::LanguageFileName(mainFileName, table);
    if (name.empty()) {
        npLogger::Error("language file name cannot be made from {0} : it has no \"{1}.\"",
                        {mainFileName.string(), std::string(theManagerData::DefaultFileName)});
        return std::nullopt;
    }
    auto plain = EncodeStream(store, rows, {});
    if (!plain) return std::nullopt;
    return PendingFile{std::move(name), std::move(*plain)};
}

}  // namespace

std::filesystem::path rtDataMethod::LanguageFileName(const std::filesystem::path& mainFileName, TABLE table) {
    const std::string from = std::string(theManagerData::DefaultFileName) + ".";
    const std::string to = std::string(theManagerData::DefaultFileName) + "_" + EnumText(table) + ".";
    std::string name = mainFileName.filename().string();
    if (name.find(from) == std::string::npos) return {};
    // The search resumes behind the inserted text, so a replacement is not scanned again, and
    // further occurrences in the name are replaced too.
    for (size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
        name.replace(at, from.size(), to);
    return mainFileName.parent_path() / name;
}

// Sorts the store's tables into one main file, with rows and links, and one file for each language
// table. Returns true only when every file was written and read back the same.
bool rtDataMethod::SaveToBinary(const std::filesystem::path& fileName) {
    std::vector<const rtData*> rows;
    std::vector<const rtDataLink*> links;
    std::vector<std::pair<TABLE, std::vector<const rtData*>>> languages;
    for (const auto& [table, tableRows] : m_dicTable) {
        if (rtDataEnum::IsLanguageTable(table)) {
            // The reference points into languages and holds only until the next emplace_back, so
            // it is used within this pass alone.
            auto& list = languages.emplace_back(table, std::vector<const rtData*>()).second;
            for (const auto& [index, row] : *tableRows) list.push_back(row);
            continue;
        }
        for (const auto& [index, row] : *tableRows) {
            rows.push_back(row);
            // A row without links gives a null map, so the pointer is tested before the loop.
            if (const rtData::LinkMap* rowLinks = row->GetLinks())
                for (const auto& [name, link] : *rowLinks) links.push_back(link);
        }
    }

    // Every file is encoded before any is written, so a fault leaves no file half-replaced.
    std::vector<PendingFile> files;
    auto mainPlain = EncodeStream(*this, rows, links);
    if (!mainPlain) return false;
    files.push_back({fileName, std::move(*mainPlain)});
    for (const auto& [table, list] : languages) {
        auto file = EncodeLanguageFile(*this, fileName, table, list);
        if (!file) return false;
        files.push_back(std::move(*file));
    }
    bool allWritten = true;
    // SaveToFile stands left of the &&, so the remaining files are still written after one has
    // failed, while the result stays false.
    for (const PendingFile& file : files) allWritten = SaveToFile(file.plain, file.name) && allWritten;
    return allWritten;
}

// Writes a single language file from the rows the caller passes, not from the store's own tables.
// The name is derived from the main file's name, as in SaveToBinary.
bool rtDataMethod::SaveToBinaryLanguage(const std::filesystem::path& fileName, TABLE table,
                                        const std::vector<const rtData*>& rows) {
    auto file = EncodeLanguageFile(*this, fileName, table, rows);
    return file && SaveToFile(file->plain, file->name);
}

// Writes the file, then reads it back from disk and deciphers it with the loader's own
// DecryptData. Success therefore means that the bytes on disk give the same stream again, not
// merely that the write reported no error.
bool rtDataMethod::SaveToFile(std::span<const uint8_t> plain, const std::filesystem::path& fileName) const {
    if (!EncypteFile(plain, fileName)) return false;
    std::ifstream in(fileName, std::ios::binary);
    std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> readBack;
    bool same = false;
    try {
        same = in && DecryptData(written, readBack) &&
               std::equal(readBack.begin(), readBack.end(), plain.begin(), plain.end());
    } catch (const rtDataException& e) {
        // DecryptData throws on a malformed container; here that becomes an ordinary false, so
        // SaveToBinary can go on with its other files.
        npLogger::Error("template file read-back failed : {0} : {1}", {fileName.string(), e.what()});
        return false;
    }
    if (!same) npLogger::Error("template file read-back differs : {0}", {fileName.string()});
    return same;
}

// Lays out the container that DecryptData takes apart; any change of order or field size must be
// made in both.
std::vector<uint8_t> rtDataMethod::BuildContainer(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                                  std::span<const uint8_t> iv, int32_t split) {
    const int32_t length = static_cast<int32_t>(cipher.size());
    // Keeps the iterators below inside the cipher text: for 48 bytes a split of 60 becomes 48 and
    // -1 becomes 0.
    split = std::clamp(split, 0, length);
    std::vector<uint8_t> out(m_strSignature.begin(), m_strSignature.end());
    // The 16 stands for the four int32 fields: split, cipher length, key length and IV length.
    out.reserve(out.size() + 16 + cipher.size() + key.size() + iv.size());
    WriteInt32(out, split);
    WriteInt32(out, length);
    out.insert(out.end(), cipher.begin(), cipher.begin() + split);
    WriteInt32(out, static_cast<int32_t>(key.size()));
    out.insert(out.end(), key.begin(), key.end());
    WriteInt32(out, static_cast<int32_t>(iv.size()));
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), cipher.begin() + split, cipher.end());
    return out;
}

// Enciphers the stream under a key and IV created for this one file and writes the container. Both
// travel inside it, so the loader needs nothing besides the file and the signature.
bool rtDataMethod::EncypteFile(std::span<const uint8_t> plain, const std::filesystem::path& fileName) const {
    std::vector<uint8_t> key, iv;
    CryptoAES::CreateKeyIV(key, iv);
    // An empty stream is refused here because DecryptData accepts no cipher length of zero.
    if (plain.empty() || key.empty()) return false;
    auto cipher = CryptoAES::Encrypt(plain, 0, static_cast<int32_t>(plain.size()), key, iv);
    if (!cipher || cipher->empty()) return false;

    utilRandom random;
    random.SetSeedFromSystemTime();
    // The split is stored in the container, so the loader follows whatever value is drawn. Either
    // end of the range would do, as BuildContainer and DecryptData both accept 0 and the full
    // length.
    const int32_t split = random.Next(0, static_cast<int32_t>(cipher->size()));
    std::vector<uint8_t> container = BuildContainer(*cipher, key, iv, split);

    std::string error;
    // The string is built from a pair of iterators, so zero bytes in the container do not end it
    // early.
    if (!eng::WriteFileAtomically(fileName, std::string(container.begin(), container.end()), &error)) {
        npLogger::Error("template file not written : {0}", {error});
        return false;
    }
    return true;
}

}  // namespace tamrelData
