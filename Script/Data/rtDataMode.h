#pragma once
// Game modes and stages (table group Mode), stage prizes, the skill groups
// offered in the first stages, trials difficulties and bonus zones.

#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"

namespace qlData {

using namespace tamrelData;

// The table id Mode itself has no factory: only its kinds are rows.
class rtDataMode : public rtData {
    RTDATA_ROW(rtDataMode, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    CommDefine::GameModeType m_eGameMode{};
    int32_t m_nStageNum = 0;
    int32_t m_nMaxZoneCount = 0;
    // The stage file "Info/Stage/" + this name.
    std::string m_strStageInfoFileName;
    std::string m_strBackPrefab;
    std::string m_strThumbnail;
    std::string m_strIconName;
    std::string m_strBGM;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_eGameMode, m_nStageNum, m_nMaxZoneCount,
                  m_strStageInfoFileName, m_strBackPrefab, m_strThumbnail, m_strIconName, m_strBGM)
};

class rtDataStage : public rtDataMode {
    RTDATA_ROW(rtDataStage, rtDataMode)
public:
    // The stage skill group (rtDataStageSkillGroup) whose skills are offered first.
    int32_t m_nFTUESkillGroupId = 0;
    RTDATA_FIELDS(rtDataMode, m_nFTUESkillGroupId)
};

class rtDataStageChampionLeague : public rtDataMode {
    RTDATA_ROW(rtDataStageChampionLeague, rtDataMode)
public:
    rtDataLinkOne<rtDataSkillChampionLeague> linkPenaltySkill{this, "linkPenaltySkill"};
    rtDataLinkOne<rtDataSkillChampionLeague> linkBonusSkill{this, "linkBonusSkill"};
};

// A prize for clearing zone m_nZone of the linked stage.
class rtDataStagePrize : public rtData {
    RTDATA_ROW(rtDataStagePrize, rtData)
public:
    int32_t m_nZone = 0;
    int32_t m_nRewardItemCount_1 = 0;
    int32_t m_nRewardItemCount_2 = 0;
    int32_t m_nRewardItemCount_3 = 0;
    // Advertisement placement preloaded for the prize.
    std::string m_strPlacement;
    RTDATA_FIELDS(rtData, m_nZone, m_nRewardItemCount_1, m_nRewardItemCount_2, m_nRewardItemCount_3, m_strPlacement)

    rtDataLinkOne<rtDataStage> linkStage{this, "linkStage"};
    rtDataLinkOne<rtDataItem> linkRewardItem_1{this, "linkRewardItem_1"};
    rtDataLinkOne<rtDataItem> linkRewardItem_2{this, "linkRewardItem_2"};
    rtDataLinkOne<rtDataItem> linkRewardItem_3{this, "linkRewardItem_3"};
};

// One weighted player-skill group of a stage skill group.
class rtDataStageSkillGroup : public rtData {
    RTDATA_ROW(rtDataStageSkillGroup, rtData)
public:
    int32_t m_nGroupId = 0;
    // rtDataSkillPlayer::m_nGroupId.
    int32_t m_nSkillPlayerGroupId = 0;
    int32_t m_nRatio = 0;
    RTDATA_FIELDS(rtData, m_nGroupId, m_nSkillPlayerGroupId, m_nRatio)
};

// One difficulty of a trials stage.
class rtDataTrialsMainStage : public rtData {
    RTDATA_ROW(rtDataTrialsMainStage, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    CommDefine::TrialsMainDifficultyType m_eDifficulty{};
    int32_t m_nRewardItemCount_1 = 0;
    int32_t m_nRewardItemCount_2 = 0;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_eDifficulty, m_nRewardItemCount_1, m_nRewardItemCount_2)

    rtDataLinkOne<rtDataStage> linkStage{this, "linkStage"};
    // Given to the monsters or to the player by their m_eSkillUseTargetType.
    rtDataLinkList<rtDataSkill> linkSkill{this, "linkSkill"};
    // The file names these two links "indexRewardItem_1" and "indexRewardItem_2".
    rtDataLinkOne<rtDataItem> linkRewardItem_1{this, "indexRewardItem_1"};
    rtDataLinkOne<rtDataItem> linkRewardItem_2{this, "indexRewardItem_2"};
};

class rtDataBonusZone : public rtData {
    RTDATA_ROW(rtDataBonusZone, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    CommDefine::BonusZoneGroupType m_eGroupType{};
    int32_t m_nMinCount = 0;
    int32_t m_nMaxCount = 0;
    // The amount offered is a random multiple of this within the range.
    int32_t m_nRandomGap = 0;
    int32_t m_nRatio = 0;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_eGroupType, m_nMinCount, m_nMaxCount, m_nRandomGap,
                  m_nRatio)

    rtDataLinkOne<rtDataItem> linkItem{this, "linkItem"};
};

}  // namespace qlData
