#pragma once
// A versioned patch of one template table: replacement rows applied to the
// loaded rows (rtDataMethod::PatchData). A concrete patch decides which
// patches it accepts and whether a patch may add rows the table lacks; the
// game defines none.

#include <cstdint>
#include <memory>
#include <vector>

#include "Script/Data/Engine/rtData.h"

namespace tamrelData {

class rtDataPatch {
public:
    explicit rtDataPatch(rtDataEnum::TABLE table) : m_eTable(table) {}
    virtual ~rtDataPatch() = default;

    const rtDataEnum::TABLE m_eTable;
    int64_t m_lVersion = 0;
    // The rows of the last applied patch.
    std::vector<std::unique_ptr<rtData>> m_listData;

    virtual bool CheckData(const std::vector<std::unique_ptr<rtData>>& rows) = 0;
    virtual bool IsAppendable() = 0;
};

}  // namespace tamrelData
