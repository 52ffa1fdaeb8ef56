/*
 * Ties each table id to its row class in one compile-time list. ForEachGameRow hands the class to
 * a visitor as a template argument and the id as an ordinary one; AddGameRowAllocs runs it with a
 * visitor that stores the class's factory under that id. A row class left off the list still
 * compiles, but its table gets no factory this way. The visitor may use members of each class,
 * such as Alloc, so the row headers are included here in full.
 */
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
// The name alone is enough here, since the store is only taken by reference; the source file that
// calls AddAlloc includes the full class.
class rtDataMethod;
}

namespace qlData {

// Calls visit.template operator()<Row>(table) for every game table (52 of
// them) with its row class, in registration order.
template <class Visit>
void ForEachGameRow(Visit&& visit) {
    using tamrelData::rtDataEnum::TABLE;
    // Row appears in none of the call's parameters, so it cannot be deduced and has to be spelled
    // out. The template keyword is needed because the type of visit depends on Visit; without it
    // the < would be read as a comparison. The same visitor object receives every call, so it can
    // gather state from one table to the next, but it cannot stop the walk by a return value.
    visit.template operator()<rtDataSkillLevelGauge>(TABLE::SkillLevelGauge);
    visit.template operator()<rtDataBuff>(TABLE::Buff);
    visit.template operator()<rtDataGameItem>(TABLE::GameItem);
    visit.template operator()<rtDataMonsterDropGameItem>(TABLE::MonsterDropGameItem);
    visit.template operator()<rtDataEquipLevelUpCost>(TABLE::EquipLevelUpCost);
    visit.template operator()<rtDataEquipLevelUp>(TABLE::EquipLevelUp);
    visit.template operator()<rtDataEquipMerge>(TABLE::EquipMerge);
    visit.template operator()<rtDataEquipDownGrade>(TABLE::EquipDownGrade);
    visit.template operator()<rtDataAccountLevel>(TABLE::AccountLevel);
    // Both upgrade kinds are listed but not their base rtDataUpgrade, which has no table.
    visit.template operator()<rtDataUpgradeNormal>(TABLE::UpgradeNormal);
    visit.template operator()<rtDataUpgradeSpecial>(TABLE::UpgradeSpecial);
    visit.template operator()<rtDataDailyBonus>(TABLE::DailyBonus);
    visit.template operator()<rtDataWelcomeBonus>(TABLE::WelcomeBonus);
    visit.template operator()<rtDataTutorial>(TABLE::Tutorial);
    visit.template operator()<rtDataUnlockContents>(TABLE::UnlockContents);
    visit.template operator()<rtDataBonusZone>(TABLE::BonusZone);
    visit.template operator()<rtDataTrialsMainStage>(TABLE::TrialsMainStage);
    visit.template operator()<rtDataStagePrize>(TABLE::StagePrize);
    visit.template operator()<rtDataStageSkillGroup>(TABLE::StageSkillGroup);
    visit.template operator()<rtDataSetItemSkill>(TABLE::SetItemSkill);
    visit.template operator()<rtDataRateUs>(TABLE::RateUs);
    visit.template operator()<rtDataGrowthFundReward>(TABLE::GrowthFundReward);
    visit.template operator()<rtDataChampionLeagueSkillPlayer>(TABLE::ChampionLeagueSkillPlayer);
    visit.template operator()<rtDataSkillDoubleLevelUp>(TABLE::SkillDoubleLevelUp);

    // Ids cannot be derived from class names: rtDataStage serves ModeStage, and
    // rtDataSevenDayChallenge below serves MissionSevenDayChallenge.
    visit.template operator()<rtDataStage>(TABLE::ModeStage);
    visit.template operator()<rtDataStageChampionLeague>(TABLE::ModeStageChampionLeague);

    // rtDataItem is a row class in its own right here, and also the type that
    // rtDataServerJson::FindItem casts to.
    visit.template operator()<rtDataItem>(TABLE::Item);
    visit.template operator()<rtDataItemCurrency>(TABLE::ItemCurrency);
    visit.template operator()<rtDataItemFlight>(TABLE::ItemFlight);
    visit.template operator()<rtDataItemChip>(TABLE::ItemChip);
    visit.template operator()<rtDataItemEquip>(TABLE::ItemEquip);
    visit.template operator()<rtDataItemMaterial>(TABLE::ItemMaterial);
    visit.template operator()<rtDataItemCharacter>(TABLE::ItemCharacter);
    visit.template operator()<rtDataItemRandomBox>(TABLE::ItemRandomBox);

    visit.template operator()<rtDataUnit>(TABLE::Unit);
    visit.template operator()<rtDataUnitPlayer>(TABLE::UnitPlayer);
    visit.template operator()<rtDataUnitMonster>(TABLE::UnitMonster);

    visit.template operator()<rtDataBullet>(TABLE::Bullet);
    visit.template operator()<rtDataBulletPlayer>(TABLE::BulletPlayer);

    // rtDataSkill is absent, as only its kinds are rows. Several kinds add no field to it but stay
    // separate classes, so that a link such as rtDataLinkOne<rtDataSkillItem> can name one kind.
    visit.template operator()<rtDataSkillAdmin>(TABLE::SkillAdmin);
    visit.template operator()<rtDataSkillPlayer>(TABLE::SkillPlayer);
    visit.template operator()<rtDataSkillUltimate>(TABLE::SkillUltimate);
    visit.template operator()<rtDataSkillItem>(TABLE::SkillItem);
    visit.template operator()<rtDataSkillChampionLeague>(TABLE::SkillChampionLeague);
    visit.template operator()<rtDataSkillTrialsMain>(TABLE::SkillTrialsMain);

    visit.template operator()<rtDataMissionDaily>(TABLE::MissionDaily);
    visit.template operator()<rtDataMissionWeekly>(TABLE::MissionWeekly);
    visit.template operator()<rtDataMissionAchievement>(TABLE::MissionAchievement);
    visit.template operator()<rtDataSevenDayChallenge>(TABLE::MissionSevenDayChallenge);

    visit.template operator()<rtDataMissionDailyPointReward>(TABLE::MissionDailyPointReward);
    visit.template operator()<rtDataMissionWeeklyPointReward>(TABLE::MissionWeeklyPointReward);
    visit.template operator()<rtDataSevenDayChallengePointReward>(TABLE::MissionSevenDayChallengePointReward);
}

// Registers the factory of every game table; the store's Init calls it beside
// the engine's own rows.
void AddGameRowAllocs(tamrelData::rtDataMethod& method);

}  // namespace qlData
