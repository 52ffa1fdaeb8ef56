// Table patches: versioned replacement rows for one table.

#include "Script/Data/Engine/rtDataFileFormat.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/Engine/rtDataPatch.h"
#include "Script/Data/Util/npLogger.h"

namespace tamrelData {

using rtDataEnum::TABLE;

// Applies replacement rows to the store and keeps them as the table's current patch. The table
// needs an entry in m_dicPatch, otherwise the result is false.
bool rtDataMethod::PatchData(TABLE table, int64_t version, std::vector<std::unique_ptr<rtData>> rows) {
    auto found = m_dicPatch.find(table);
    if (found == m_dicPatch.end() || !found->second) return false;
    rtDataPatch& patch = *found->second;
    // An old or repeated patch counts as success: with version 5 in place, 3 and 5 return true
    // untouched and 6 is applied.
    if (patch.m_lVersion >= version) return true;
    if (!patch.CheckData(rows)) return false;

    for (const auto& row : rows) {
        if (!row) return false;
        // Rows live in this store's arena as non-const objects.
        auto* stored = const_cast<rtData*>(GetData(row->Table, row->Index));
        if (!stored) {
            if (!patch.IsAppendable()) {
                npLogger::Error("relation template data patch is invalid - table:{0}, index:{1}",
                                {EnumText(row->Table), std::to_string(row->Index)});
                // An unknown row in a patch that may not append is logged and passed over; the
                // remaining rows still apply.
                continue;
            }
            rtDataEnum::Error error = rtDataEnum::Error::Success;
            stored = Alloc(row->Table, row->Index, error);
            if (!stored) return false;
        }
        // The stored row is changed in place, so pointers to it, such as link targets, remain
        // valid.
        if (!stored->PatchData(*row)) return false;
    }
    // The list and version are taken over only after the loop, so a refused patch keeps the old
    // version and can be sent again.
    patch.m_listData = std::move(rows);
    patch.m_lVersion = version;
    return true;
}

// Decodes a patch body, a row count followed by table, index and patch fields for each row, then
// passes the rows to the overload above, which does the version test.
bool rtDataMethod::PatchData(TABLE table, int64_t version, std::span<const uint8_t> body) {
    rtDataEncodeDecode coder;
    coder.SetDecodeBuffer(body, static_cast<int32_t>(body.size()));
    fileDataBody head;
    head.EncodeDecode(ENCODEDECODE::Decode, coder);
    std::vector<std::unique_ptr<rtData>> rows;
    // The error test ends the loop early when a large count meets a short body.
    for (int32_t n = 0; n < head.m_nCount && !coder.HasError(); ++n) {
        fileDataProto proto;
        proto.EncodeDecode(ENCODEDECODE::Decode, coder);
        // AllocOnly hands the row to this list, so the store is untouched until the whole body has
        // been decoded.
        std::unique_ptr<rtData> row = AllocOnly(proto.m_eTable, proto.m_nIndex);
        if (!row) return false;
        row->PatchData(ENCODEDECODE::Decode, coder);
        rows.push_back(std::move(row));
    }
    // A body cut short is no patch.
    if (coder.HasError()) return false;
    return PatchData(table, version, std::move(rows));
}

// Writes the rows of the last applied patch in the form the decoding PatchData reads. Without an
// entry or any kept rows there is nothing to dump.
std::optional<std::vector<uint8_t>> rtDataMethod::PatchDumpBinary(TABLE table) const {
    auto found = m_dicPatch.find(table);
    if (found == m_dicPatch.end() || !found->second || found->second->m_listData.empty()) return std::nullopt;
    rtDataEncodeDecode coder;
    fileDataBody head;
    head.m_eData = BODYTYPE::Body;
    head.m_nCount = static_cast<int32_t>(found->second->m_listData.size());
    head.EncodeDecode(ENCODEDECODE::Encode, coder);
    for (const auto& row : found->second->m_listData) {
        fileDataProto proto;
        proto.m_eTable = row->Table;
        proto.m_nIndex = row->Index;
        proto.EncodeDecode(ENCODEDECODE::Encode, coder);
        row->PatchData(ENCODEDECODE::Encode, coder);
    }
    return coder.m_dataEncoder.GetBuffer();
}

// Gives 0 for a table without a patch entry.
int64_t rtDataMethod::PatchVersionGet(TABLE table) const {
    auto found = m_dicPatch.find(table);
    return found == m_dicPatch.end() || !found->second ? 0 : found->second->m_lVersion;
}

}  // namespace tamrelData
