#pragma once
// Special offers ("userBM"), the player's memberships with their summed
// abilities, and the growth fund tracks bought and claimed.

#include <cstdint>
#include <memory>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Util/rtDataOrderedMap.h"
#include "Script/Info/GDRecord.h"

class GDUserBMInfo : public GDRecord {
public:
    using BMType = tamrelData::CommDefine::BMType;

    std::string GetRootPropety() override { return "userBM"; }
    void JsonDecode() override;
    bool IsBMOpen(BMType type) const { return IsServerBitSet(m_nBMOpen, static_cast<int32_t>(type)); }
    bool IsBMUse(BMType type) const { return IsServerBitSet(m_nBMUse, static_cast<int32_t>(type)); }

    // Bits of the offers whose period started, and of those bought or claimed.
    int32_t m_nBMOpen = 0;
    int32_t m_nBMUse = 0;
    eng::DateTime m_dateStarterPackBuyLimited;
    eng::DateTime m_datePremiumPackBuyLimited;
};

class GDMembershipInfo : public GDRecord {
public:
    using AbilityMap = tamrelData::rtDataOrderedMap<tamrelData::CommDefine::MembershipAbilityType, int32_t>;

    void JsonDecode() override;
    // The next reward time has come.
    bool IsRewardable(const eng::DateTime& nowUtc) const { return m_dateRewardNext <= nowUtc; }
    bool IsRewardable() const { return IsRewardable(ServerUtcNow()); }
    // Adds the four ability pairs of the membership's server row into the map.
    void SetAbility(AbilityMap& map) const;

    int32_t m_nMembershipIndex = 0;
    eng::DateTime m_dateRewardNext;
    eng::DateTime m_dateOpen;
    eng::DateTime m_dateEnd;
    tamrelData::CommDefine::MembershipType m_eMembershipType{};
};

class GDBMInfoManager : public GDRecord {
public:
    using MembershipAbilityType = tamrelData::CommDefine::MembershipAbilityType;

    // "arrMembership", when present, replaces the list and the sums; the sums
    // count every listed membership, whatever its dates.
    void JsonDecode() override;
    std::shared_ptr<GDMembershipInfo> GetMembershipInfo(int32_t index) const;
    int32_t GetMembershipAbility(MembershipAbilityType type) const { return m_dicMembershipAbility.Get(type); }
    bool IsMembershipRewardable(const eng::DateTime& nowUtc) const;
    bool IsMembershipRewardable() const { return IsMembershipRewardable(ServerUtcNow()); }

    std::vector<std::shared_ptr<GDMembershipInfo>> m_listMembershipInfo;
    GDMembershipInfo::AbilityMap m_dicMembershipAbility;
};

class GDUserGrowthFundInfo : public GDRecord {
public:
    using GrowthFundGradeType = tamrelData::CommDefine::GrowthFundGradeType;

    std::string GetRootPropety() override { return "userGrowthFundReward"; }
    void JsonDecode() override;
    // The track's last claimed index is at least the index; false for none and unknown tracks.
    bool IsRewarded(GrowthFundGradeType type, int32_t index) const;
    bool IsPurchase(GrowthFundGradeType type) const { return IsServerBitSet(m_nGrade, static_cast<int32_t>(type)); }

    // Bits of the bought tracks.
    int32_t m_nGrade = 0;
    int32_t m_nIndexRewardFree1 = 0;
    int32_t m_nIndexRewardFree2 = 0;
    int32_t m_nIndexRewardFree3 = 0;
    int32_t m_nIndexRewardPremium1 = 0;
    int32_t m_nIndexRewardPremium2 = 0;
    int32_t m_nIndexRewardPremium3 = 0;
    int32_t m_nIndexRewardSpecial1 = 0;
    int32_t m_nIndexRewardSpecial2 = 0;
    int32_t m_nIndexRewardSpecial3 = 0;
};
