#pragma once
// Every template row class of the game, and the registration of their
// factories in the template store.

#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Data/rtDataUnlockContents.h"

namespace tamrelData {
class rtDataMethod;
}

namespace qlData {

// Registers the factory of every game table (52 of them); the store's Init
// calls it beside the engine's own rows.
void AddGameRowAllocs(tamrelData::rtDataMethod& method);

}  // namespace qlData
