#pragma once
// The account upgrades ("userUpgrade"): the server sends the last bought row
// of the normal and the special series; the client turns them into the stat
// and skill bonuses of the player's craft.

#include <cstdint>

#include "Script/Info/AbilityInfo.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/SkillItemValue.h"

class IGDPlayerModel;
namespace qlData {
class rtDataUpgradeSpecial;
}

class GDUserUpgradeInfo : public GDRecord {
public:
    std::string GetRootPropety() override { return "userUpgrade"; }
    // Reads both indexes; recomputes the bonuses when either changed.
    void JsonDecode() override;

    // Recomputes the bonuses from the tables, the indexes and the equipped slots.
    //
    // Special rows in table order up to the bought one, each followed by the
    // bought normal rows of its level (doubled when the special row is marked
    // twice), then the remaining bought normal rows once. A special row's own
    // skill bonus needs every slot it lists equipped, each item of the set of
    // the item before it when that set id is above 0.
    void UpdateUpgradeAbilityInfo();
    // The player model whose equipped slots the special condition reads;
    // without one no listed slot counts as equipped.
    void SetPlayerModel(IGDPlayerModel* player) { m_player = player; }

    int32_t m_nUpgradeNormalIndex = 0;
    int32_t m_nUpgradeSpecialIndex = 0;
    AbilityInfo m_AbilityInfo;
    SkillItemValueMap m_dicSkillItem;

private:
    bool SpecialConditionHolds(const qlData::rtDataUpgradeSpecial& row) const;

    IGDPlayerModel* m_player = nullptr;
};
