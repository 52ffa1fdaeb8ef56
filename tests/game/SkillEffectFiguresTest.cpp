// The marker skills a pick brings: made with their rows' item values, and
// read by type through the skill-effect figures (0 without the skill).

#include "Script/Game/Skill/SkillEffectFigures.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "tests/game/SkillOfferTestSupport.h"

namespace {

using namespace skilltest;

const Row* Sample(int32_t index) {
    return dynamic_cast<const Row*>(QLDataManager::GetMethod()->GetData(TABLE::SkillPlayer, index));
}

TEST(SkillEffectFigures, PickedMarkerSkillsCarryTheirRowsFigures) {
    SkillOfferBed bed("tamrel_figures_");
    const Unit* craft = bed.player;
    // Nothing owned: every figure is 0.
    EXPECT_EQ(SkillEffectFigures::StageGoldGain(craft, 1000), 0);
    EXPECT_EQ(SkillEffectFigures::FirstAidHeal(craft, 1000), 0);
    EXPECT_EQ(SkillEffectFigures::HealPlusPercent(craft), 0);
    EXPECT_EQ(SkillEffectFigures::StageGoldGain(nullptr, 1000), 0);

    // The sample rows of each marker kind, picked in a run.
    for (int32_t index : {51411, 51431, 51441, 51451, 51461, 51471}) {
        const Row* row = Sample(index);
        ASSERT_TRUE(row) << index;
        ASSERT_TRUE(bed.player->GetSkillManager().OnLevelUpSkill(row)) << index;
    }
    auto* shuffle = dynamic_cast<SkillShuffleFree*>(bed.player->GetSkill(CD::SkillType::ST_SkillShuffleFree));
    ASSERT_TRUE(shuffle);
    EXPECT_EQ(shuffle->m_nUsableShuffleFree, 1);
    EXPECT_EQ(SkillEffectFigures::StageGoldGain(craft, 1234), 123);     // 10 %
    EXPECT_EQ(SkillEffectFigures::BossKillExpGain(craft, 499), 99);     // 20 %, truncated
    EXPECT_EQ(SkillEffectFigures::ZoneAllKillExpGain(craft, 333), 33);  // 10 %
    EXPECT_EQ(SkillEffectFigures::HealPlusPercent(craft), 5);           // 5000 x 0.001
    EXPECT_EQ(SkillEffectFigures::FirstAidHeal(craft, 1999), 199);      // (5 % + 5 %) of 1999
    EXPECT_EQ(SkillEffectFigures::FirstAidCount(craft), 0);
    dynamic_cast<SkillFirstAid*>(bed.player->GetSkill(CD::SkillType::ST_FirstAid))->SetLevelUpCount(2);
    EXPECT_EQ(SkillEffectFigures::FirstAidCount(craft), 2);

    // A level-up keeps the skill and takes the new row's figures.
    ASSERT_TRUE(bed.player->GetSkillManager().OnLevelUpSkill(Sample(51432)));
    EXPECT_EQ(bed.player->GetSkill(CD::SkillType::ST_StageGoldGain)->GetSkillLevel(), 2);
    EXPECT_EQ(SkillEffectFigures::StageGoldGain(craft, 1234), 246);
    // A kind whose row holds its own figures gets no item value from a pick.
    EXPECT_FALSE(SkillEffectFigures::PickItemValue(Sample(51011)));
}

}  // namespace
