#pragma once
// The player's long-term progression and the lobby's bonuses: account levels,
// normal and special upgrades, daily and welcome bonuses and the growth-fund
// rewards.

#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"

namespace qlData {

using namespace tamrelData;

class rtDataAccountLevel : public rtData {
    RTDATA_ROW(rtDataAccountLevel, rtData)
public:
    int32_t m_nLevel = 0;
    // Experience needed for this level, and the total from level 1.
    int32_t m_nExp = 0;
    int32_t m_nAccrueExp = 0;
    RTDATA_FIELDS(rtData, m_nLevel, m_nExp, m_nAccrueExp)
};

// Base of both upgrade kinds (no table of its own). Upgrades are bought one
// after another in index order.
class rtDataUpgrade : public rtData {
    RTDATA_ROW(rtDataUpgrade, rtData)
public:
    std::string m_strViewName;
    std::string m_strViewDescription;
    std::string m_strIconNameOn;
    std::string m_strIconNameOff;
    // Account level needed to buy it.
    int32_t m_nLevel = 0;
    int32_t m_nPayItemCount = 0;
    RTDATA_FIELDS(rtData, m_strViewName, m_strViewDescription, m_strIconNameOn, m_strIconNameOff, m_nLevel,
                  m_nPayItemCount)

    rtDataLinkOne<rtDataItem> linkPayItem{this, "linkPayItem"};
};

class rtDataUpgradeNormal : public rtDataUpgrade {
    RTDATA_ROW(rtDataUpgradeNormal, rtDataUpgrade)
public:
    CommDefine::ActiveOption m_eActiveOptionType{};
    CommDefine::AbilityType m_eAbilityType{};
    int32_t m_nValue = 0;
    RTDATA_FIELDS(rtDataUpgrade, m_eActiveOptionType, m_eAbilityType, m_nValue)

    rtDataLinkOne<rtDataSkillItem> linkSkillItem{this, "linkSkillItem"};
};

class rtDataUpgradeSpecial : public rtDataUpgrade {
    RTDATA_ROW(rtDataUpgradeSpecial, rtDataUpgrade)
public:
    // Declared first, but the file carries it after the condition values.
    int32_t m_nValue = 0;
    CommDefine::UpgradeUseSkillCondition m_eUseSkillCondition{};
    // With UUSC_EquipType: the equipment types that must all be equipped, from one set.
    std::vector<int32_t> m_arrUseSkillConditionValue;
    std::string m_strIconFrameNameOn;
    std::string m_strIconFrameNameOff;
    // Bought: the normal upgrades of the same level count twice.
    bool m_bTwice = false;
    RTDATA_FIELDS(rtDataUpgrade, m_eUseSkillCondition, m_arrUseSkillConditionValue, m_nValue, m_strIconFrameNameOn,
                  m_strIconFrameNameOff, m_bTwice)

    rtDataLinkOne<rtDataSkillItem> linkSkillItem{this, "linkSkillItem"};
};

// A day reward or an accrued-days reward; a reward whose link is empty is not shown.
class rtDataDailyBonus : public rtData {
    RTDATA_ROW(rtDataDailyBonus, rtData)
public:
    int32_t m_nGroupId = 0;
    int32_t m_nRewardDay = 0;
    int32_t m_nRewardItemCount1 = 0;
    int32_t m_nRewardItemCount2 = 0;
    int32_t m_nRewardItemCount3 = 0;
    int32_t m_nRewardItemCount4 = 0;
    CommDefine::DailyBonusRewardType m_eDailyBonusRewardType{};
    RTDATA_FIELDS(rtData, m_nGroupId, m_nRewardDay, m_nRewardItemCount1, m_nRewardItemCount2, m_nRewardItemCount3,
                  m_nRewardItemCount4, m_eDailyBonusRewardType)

    rtDataLinkOne<rtDataItem> linkRewardItem1{this, "linkRewardItem1"};
    rtDataLinkOne<rtDataItem> linkRewardItem2{this, "linkRewardItem2"};
    rtDataLinkOne<rtDataItem> linkRewardItem3{this, "linkRewardItem3"};
    rtDataLinkOne<rtDataItem> linkRewardItem4{this, "linkRewardItem4"};
};

class rtDataWelcomeBonus : public rtData {
    RTDATA_ROW(rtDataWelcomeBonus, rtData)
public:
    // Day of the welcome period.
    int32_t m_nRewardDay = 0;
    int32_t m_nRewardItemCount1 = 0;
    int32_t m_nRewardItemCount2 = 0;
    int32_t m_nRewardItemCount3 = 0;
    int32_t m_nRewardItemCount4 = 0;
    RTDATA_FIELDS(rtData, m_nRewardDay, m_nRewardItemCount1, m_nRewardItemCount2, m_nRewardItemCount3,
                  m_nRewardItemCount4)

    rtDataLinkOne<rtDataItem> linkRewardItem1{this, "linkRewardItem1"};
    rtDataLinkOne<rtDataItem> linkRewardItem2{this, "linkRewardItem2"};
    rtDataLinkOne<rtDataItem> linkRewardItem3{this, "linkRewardItem3"};
    rtDataLinkOne<rtDataItem> linkRewardItem4{this, "linkRewardItem4"};
};

// One track's reward on one line (page and level) of the growth fund.
class rtDataGrowthFundReward : public rtData {
    RTDATA_ROW(rtDataGrowthFundReward, rtData)
public:
    CommDefine::GrowthFundGradeType m_eGrowthFundGradeType{};
    CommDefine::GrowthFundPageNumType m_eGrowthFundPageNumType{};
    int32_t m_nLevel = 0;
    int32_t m_nItemCount = 0;
    RTDATA_FIELDS(rtData, m_eGrowthFundGradeType, m_eGrowthFundPageNumType, m_nLevel, m_nItemCount)

    rtDataLinkOne<rtDataItem> linkRewardItem{this, "linkRewardItem"};

    // Range tests on the track's value: 1 to 3, 11 to 13, 21 to 23.
    bool IsFree() const { return InRange(1, 3); }
    bool IsPremium() const { return InRange(11, 13); }
    bool IsSpecial() const { return InRange(21, 23); }

private:
    bool InRange(int32_t low, int32_t high) const {
        const auto value = static_cast<int32_t>(m_eGrowthFundGradeType);
        return value >= low && value <= high;
    }
};

}  // namespace qlData
