/*
 * Stores the Alloc of each listed row class in the method, keyed by table id.
 */
#include "Script/Data/rtDataRows.h"

#include "Script/Data/Engine/rtDataMethod.h"

namespace qlData {

void AddGameRowAllocs(tamrelData::rtDataMethod& method) {
    ForEachGameRow([&method]<class Row>(tamrelData::rtDataEnum::TABLE table) { method.AddAlloc(table, Row::Alloc); });
}

}  // namespace qlData
