#include "Script/Data/rtDataRows.h"

#include "Script/Data/Engine/rtDataMethod.h"

namespace qlData {

void AddGameRowAllocs(tamrelData::rtDataMethod& method) {
    using tamrelData::rtDataEnum::TABLE;
    method.AddAlloc(TABLE::SkillLevelGauge, rtDataSkillLevelGauge::Alloc);
    method.AddAlloc(TABLE::Buff, rtDataBuff::Alloc);
    method.AddAlloc(TABLE::GameItem, rtDataGameItem::Alloc);
    method.AddAlloc(TABLE::MonsterDropGameItem, rtDataMonsterDropGameItem::Alloc);
    method.AddAlloc(TABLE::EquipLevelUpCost, rtDataEquipLevelUpCost::Alloc);
    method.AddAlloc(TABLE::EquipLevelUp, rtDataEquipLevelUp::Alloc);
    method.AddAlloc(TABLE::EquipMerge, rtDataEquipMerge::Alloc);
    method.AddAlloc(TABLE::EquipDownGrade, rtDataEquipDownGrade::Alloc);
    method.AddAlloc(TABLE::AccountLevel, rtDataAccountLevel::Alloc);
    method.AddAlloc(TABLE::UpgradeNormal, rtDataUpgradeNormal::Alloc);
    method.AddAlloc(TABLE::UpgradeSpecial, rtDataUpgradeSpecial::Alloc);
    method.AddAlloc(TABLE::DailyBonus, rtDataDailyBonus::Alloc);
    method.AddAlloc(TABLE::WelcomeBonus, rtDataWelcomeBonus::Alloc);
    method.AddAlloc(TABLE::Tutorial, rtDataTutorial::Alloc);
    method.AddAlloc(TABLE::UnlockContents, rtDataUnlockContents::Alloc);
    method.AddAlloc(TABLE::BonusZone, rtDataBonusZone::Alloc);
    method.AddAlloc(TABLE::TrialsMainStage, rtDataTrialsMainStage::Alloc);
    method.AddAlloc(TABLE::StagePrize, rtDataStagePrize::Alloc);
    method.AddAlloc(TABLE::StageSkillGroup, rtDataStageSkillGroup::Alloc);
    method.AddAlloc(TABLE::SetItemSkill, rtDataSetItemSkill::Alloc);
    method.AddAlloc(TABLE::RateUs, rtDataRateUs::Alloc);
    method.AddAlloc(TABLE::GrowthFundReward, rtDataGrowthFundReward::Alloc);
    method.AddAlloc(TABLE::ChampionLeagueSkillPlayer, rtDataChampionLeagueSkillPlayer::Alloc);
    method.AddAlloc(TABLE::SkillDoubleLevelUp, rtDataSkillDoubleLevelUp::Alloc);

    method.AddAlloc(TABLE::ModeStage, rtDataStage::Alloc);
    method.AddAlloc(TABLE::ModeStageChampionLeague, rtDataStageChampionLeague::Alloc);

    method.AddAlloc(TABLE::Item, rtDataItem::Alloc);
    method.AddAlloc(TABLE::ItemCurrency, rtDataItemCurrency::Alloc);
    method.AddAlloc(TABLE::ItemFlight, rtDataItemFlight::Alloc);
    method.AddAlloc(TABLE::ItemChip, rtDataItemChip::Alloc);
    method.AddAlloc(TABLE::ItemEquip, rtDataItemEquip::Alloc);
    method.AddAlloc(TABLE::ItemMaterial, rtDataItemMaterial::Alloc);
    method.AddAlloc(TABLE::ItemCharacter, rtDataItemCharacter::Alloc);
    method.AddAlloc(TABLE::ItemRandomBox, rtDataItemRandomBox::Alloc);

    method.AddAlloc(TABLE::Unit, rtDataUnit::Alloc);
    method.AddAlloc(TABLE::UnitPlayer, rtDataUnitPlayer::Alloc);
    method.AddAlloc(TABLE::UnitMonster, rtDataUnitMonster::Alloc);

    method.AddAlloc(TABLE::Bullet, rtDataBullet::Alloc);
    method.AddAlloc(TABLE::BulletPlayer, rtDataBulletPlayer::Alloc);

    method.AddAlloc(TABLE::SkillAdmin, rtDataSkillAdmin::Alloc);
    method.AddAlloc(TABLE::SkillPlayer, rtDataSkillPlayer::Alloc);
    method.AddAlloc(TABLE::SkillUltimate, rtDataSkillUltimate::Alloc);
    method.AddAlloc(TABLE::SkillItem, rtDataSkillItem::Alloc);
    method.AddAlloc(TABLE::SkillChampionLeague, rtDataSkillChampionLeague::Alloc);
    method.AddAlloc(TABLE::SkillTrialsMain, rtDataSkillTrialsMain::Alloc);

    method.AddAlloc(TABLE::MissionDaily, rtDataMissionDaily::Alloc);
    method.AddAlloc(TABLE::MissionWeekly, rtDataMissionWeekly::Alloc);
    method.AddAlloc(TABLE::MissionAchievement, rtDataMissionAchievement::Alloc);
    method.AddAlloc(TABLE::MissionSevenDayChallenge, rtDataSevenDayChallenge::Alloc);

    method.AddAlloc(TABLE::MissionDailyPointReward, rtDataMissionDailyPointReward::Alloc);
    method.AddAlloc(TABLE::MissionWeeklyPointReward, rtDataMissionWeeklyPointReward::Alloc);
    method.AddAlloc(TABLE::MissionSevenDayChallengePointReward, rtDataSevenDayChallengePointReward::Alloc);
}

}  // namespace qlData
