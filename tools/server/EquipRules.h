#pragma once
// What the equipment handlers share: walking a template table, the reply of
// changed items, and giving back what an item's levels cost.

#include <cstdint>

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/rtDataItem.h"
#include "tools/server/ServerConfig.h"

namespace server {

class Player;

template <class T, class F>
void ForEachRow(tamrelData::rtDataEnum::TABLE table, F&& visit) {
    const tamrelData::rtDataMethod* store = tamrelData::theManagerData::Method();
    const tamrelData::rtDataRowMap* rows = store ? store->GetTable(table) : nullptr;
    if (!rows) return;
    for (const auto& entry : *rows)
        if (const T* row = dynamic_cast<const T*>(entry.second)) visit(*row);
}

// "user", the changed items, and "delItems" when records were deleted.
Json ItemsReply(Player& player, Json deleted = Json::array());

// Grants what the levels below `level` cost, summed as they were paid. The
// chip row of the type is required only when chips come back, unless
// `chipsWhenAny` is false (then always).
void RefundLevels(Player& player, const qlData::rtDataItemEquip& row, int32_t level, bool chipsWhenAny);

class GameRoutes;
// The merge requests (MergeHandlers.cpp); added with the other equipment routes.
void AddMergeRoutes(GameRoutes& routes);

}  // namespace server
