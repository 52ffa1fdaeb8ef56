#pragma once
// What the server records ask of the player model, which sits above them:
// the equipped slots (the special upgrade condition) and the model's merge of
// one reply object (the account level check merges each gained level on its
// own). The player model installs itself into GameData; tests use a recording
// stand-in.

#include <vector>

#include "Script/Data/CommDefine.h"
#include "framework/core/SerializerJson.h"

namespace qlData {
class rtDataItemEquip;
}
struct ChangeItemInfo;

class IGDPlayerModel {
public:
    virtual ~IGDPlayerModel() = default;
    // The equipment row of the item in the slot; null for an empty slot.
    virtual const qlData::rtDataItemEquip* GetEquipedItemData(tamrelData::CommDefine::EquipType slot) const = 0;
    // The model's merge of a reply object; the list is the merge's reused list.
    virtual const std::vector<ChangeItemInfo>& UpdateGameInfo(const JsonPtr& data) = 0;
};
