#pragma once
// The stage run's record: the stage row with its first-run skill groups, the
// gold and items won in bonus zones, and the chance of a double level-up
// offer (in 1/100,000 units), which grows while rolls miss and drops after
// each offer.

#include <vector>

#include "Script/Game/Info/GamePlayInfo.h"

namespace qlData {
class rtDataSkillDoubleLevelUp;
class rtDataStage;
}  // namespace qlData

class StageGamePlayInfo : public GamePlayInfo {
public:
    // Item index -> count won in bonus zones, in the order first won.
    using BonusItemMap = tamrelData::rtDataOrderedMap<int32_t, int32_t>;
    using StageSkillGroupList = std::vector<const qlData::rtDataStageSkillGroup*>;

    // The common set-up, then the stage row (when the mode row is one), its
    // skill groups, the first double level-up rule row and its base chance.
    void Init(UnitPlayer* player, const qlData::rtDataMode* mode) override;
    // Gold plus bonus gold.
    int64_t GetGoldCount() const override { return static_cast<int64_t>(m_nGoldCount) + m_nBonusGoldCount; }
    // The first group row for that player skill group; none without a stage or its groups.
    const qlData::rtDataStageSkillGroup* GetDataStageSkillGroup(int32_t skillGroupId) const override;
    bool IsUseFTUESkillGroup() const override { return m_listDataStageSkillGroup != nullptr; }

    void AddBonusGoldCount(int32_t gold) { m_nBonusGoldCount += gold; }
    void AddBonusItem(int32_t itemIndex, int32_t count);
    const BonusItemMap& GetBonusItem() const { return m_dicBonusItem; }
    int32_t GetBonusGoldCount() const { return m_nBonusGoldCount; }

    // Whether a double level-up is offered in that zone. From the rule's start
    // zone on, one draw in [0, 100000) below the chance offers; a miss raises
    // the chance by the rule's step, capped at its maximum. No rule: never.
    bool IsSkillDoubleLevelUpable(int32_t zoneIndex);
    // After an offer: taken lowers the chance by the first step; declined by
    // the second step times the declines so far; then the floor applies.
    void OnUpdateSkillDoubleLevelUpProbability(bool used);
    const qlData::rtDataSkillDoubleLevelUp* GetDataSkillDoubleLevelUp() const { return m_dataSkillDoubleLevelUp; }
    int32_t GetSkillDoubleLevelUpProbability() const { return m_nSkillDoubleLevelUpProbability; }
    int32_t GetSkillDoubleLevelUpNoCount() const { return m_nSkillDoubleLevelUpNoCount; }
    const qlData::rtDataStage* GetStageData() const { return m_dataStage; }

protected:
    const qlData::rtDataStage* m_dataStage = nullptr;
    const StageSkillGroupList* m_listDataStageSkillGroup = nullptr;
    const qlData::rtDataSkillDoubleLevelUp* m_dataSkillDoubleLevelUp = nullptr;
    int32_t m_nBonusGoldCount = 0;
    BonusItemMap m_dicBonusItem;
    int32_t m_nSkillDoubleLevelUpProbability = 0;
    int32_t m_nSkillDoubleLevelUpNoCount = 0;
};
