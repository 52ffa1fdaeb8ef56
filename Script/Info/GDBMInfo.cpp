/*
 * Decodes the player's special offers, memberships and growth fund from server JSON and answers
 * queries on them. GDBMInfoManager builds its membership list and the summed ability map in the
 * same pass, each membership adding its own data row's values through SetAbility. The map is
 * therefore derived from the list and has to be rebuilt whenever the list changes.
 */
#include "Script/Info/GDBMInfo.h"

#include "Script/Data/QLDataManager.h"

void GDUserBMInfo::JsonDecode() {
    GetJsonValue("bmOpen", m_nBMOpen);
    GetJsonValue("bmUse", m_nBMUse);
    GetJsonDate("starterPackBuyLimitedAt", m_dateStarterPackBuyLimited);
    GetJsonDate("PremiumPackBuyLimitedAt", m_datePremiumPackBuyLimited);
}

void GDMembershipInfo::JsonDecode() {
    GetJsonValue("indexMembership", m_nMembershipIndex);
    GetJsonDate("rewardNextAt", m_dateRewardNext);
    GetJsonDate("openAt", m_dateOpen);
    GetJsonDate("endAt", m_dateEnd);
    // Reset before the read, so that the type of an earlier decode does not remain if the read
    // stores nothing.
    m_eMembershipType = {};
    GetJsonValue("membershipType", m_eMembershipType);
}

// Adds to what the map already holds, so the caller clears it before a fresh sum. A membership
// index without a data row contributes nothing.
void GDMembershipInfo::SetAbility(AbilityMap& map) const {
    auto row = QLDataManager::GetDataMembership(m_nMembershipIndex);
    if (!row) return;
    const std::pair<tamrelData::CommDefine::MembershipAbilityType, int32_t> pairs[] = {
        {row->m_eAbilityType_1, row->m_nAbilityValue_1},
        {row->m_eAbilityType_2, row->m_nAbilityValue_2},
        {row->m_eAbilityType_3, row->m_nAbilityValue_3},
        {row->m_eAbilityType_4, row->m_nAbilityValue_4},
    };
    for (const auto& [type, value] : pairs) {
        // The same type can occur in several slots or memberships, so an existing sum is raised
        // instead of replaced: 10,000 and then 5,000 give 15,000. The unsigned addition wraps
        // rather than overflowing.
        if (int32_t* sum = map.Find(type)) {
            *sum = static_cast<int32_t>(static_cast<uint32_t>(*sum) + static_cast<uint32_t>(value));
        } else {
            map.Add(type, value);
        }
    }
}

void GDBMInfoManager::JsonDecode() {
    JsonPtr array = GetJsonArrayValue("arrMembership");
    if (!array) return;
    // List and sums are emptied together; sums left standing would count the memberships again on
    // each decode.
    m_listMembershipInfo.clear();
    m_dicMembershipAbility.Clear();
    for (const auto& part : *array) {
        auto membership = std::make_shared<GDMembershipInfo>();
        membership->Decode(ShareJsonPart(array, part));
        m_listMembershipInfo.push_back(membership);
        // Has to follow Decode, which fills in the membership index that the row lookup uses.
        membership->SetAbility(m_dicMembershipAbility);
    }
}

// With duplicate indexes the first in server order is returned; null when none matches.
std::shared_ptr<GDMembershipInfo> GDBMInfoManager::GetMembershipInfo(int32_t index) const {
    for (const auto& membership : m_listMembershipInfo) {
        if (membership->m_nMembershipIndex == index) return membership;
    }
    return nullptr;
}

bool GDBMInfoManager::IsMembershipRewardable(const eng::DateTime& nowUtc) const {
    for (const auto& membership : m_listMembershipInfo) {
        if (membership->IsRewardable(nowUtc)) return true;
    }
    return false;
}

void GDUserGrowthFundInfo::JsonDecode() {
    GetJsonValue("grade", m_nGrade);
    GetJsonValue("indexRewardFree_1", m_nIndexRewardFree1);
    GetJsonValue("indexRewardFree_2", m_nIndexRewardFree2);
    GetJsonValue("indexRewardFree_3", m_nIndexRewardFree3);
    GetJsonValue("indexRewardPremium_1", m_nIndexRewardPremium1);
    GetJsonValue("indexRewardPremium_2", m_nIndexRewardPremium2);
    GetJsonValue("indexRewardPremium_3", m_nIndexRewardPremium3);
    GetJsonValue("indexRewardSpecial_1", m_nIndexRewardSpecial1);
    GetJsonValue("indexRewardSpecial_2", m_nIndexRewardSpecial2);
    GetJsonValue("indexRewardSpecial_3", m_nIndexRewardSpecial3);
}

// One number per track stands for every claim up to it: with a last index of 5, 3 and 5 count as
// claimed and 6 does not.
bool GDUserGrowthFundInfo::IsRewarded(GrowthFundGradeType type, int32_t index) const {
    using G = GrowthFundGradeType;
    int32_t last = 0;
    switch (type) {
        case G::GFGT_Free1: last = m_nIndexRewardFree1; break;
        case G::GFGT_Free2: last = m_nIndexRewardFree2; break;
        case G::GFGT_Free3: last = m_nIndexRewardFree3; break;
        case G::GFGT_Premium1: last = m_nIndexRewardPremium1; break;
        case G::GFGT_Premium2: last = m_nIndexRewardPremium2; break;
        case G::GFGT_Premium3: last = m_nIndexRewardPremium3; break;
        case G::GFGT_Special1: last = m_nIndexRewardSpecial1; break;
        case G::GFGT_Special2: last = m_nIndexRewardSpecial2; break;
        case G::GFGT_Special3: last = m_nIndexRewardSpecial3; break;
        // Returns directly, because a last index left at 0 would pass the comparison below for an
        // index of 0 or less.
        default: return false;
    }
    return last >= index;
}
