#pragma once
// The player's side of the shop, the daily and welcome bonuses, and the idle
// patrol with its reward lists.

#include <array>
#include <cstdint>
#include <vector>

#include "Script/Common/Changer.h"
#include "Script/Info/GDRecord.h"

class GDUserShopInfo : public GDRecord {
public:
    // One daily offer.
    class DailyShopItem : public GDRecord {
    public:
        void JsonDecode() override;
        int32_t m_nDailyItemIndex = 0;
        int32_t m_nDailyItemCount = 0;
        // Discount.
        int32_t m_nDailyOff = 0;
        // Bought today.
        bool m_bDailyBuy = false;
    };
    static constexpr size_t kDailyShopSlots = 5;

    std::string GetRootPropety() override { return "userShop"; }
    void JsonDecode() override;

    int32_t PurchaseCount() const { return m_nPurchaseCount; }
    const std::vector<int32_t>& StagePackageList() const { return m_listStagePackage; }
    int32_t RubyFreeIndex() const { return m_nRubyFreeIndex; }
    const eng::DateTime& RubyFreeNextDateTime() const { return m_dateRubyFreeNext; }
    const eng::DateTime& RubyFreeRefreshDateTime() const { return m_dateRubyFreeRefresh; }
    const std::array<DailyShopItem, kDailyShopSlots>& DailyShopItemList() const { return m_listDailyShopItem; }
    const eng::DateTime& DailyNextDateTime() const { return m_dateDailyNext; }
    int32_t EventChestGainRemainCount() const { return m_nEventChestGainRemainCount_1; }
    int32_t EventChestGainCount() const { return m_nEventChestGainCount_2; }
    int32_t SpecialChestGainRemainCount() const { return m_nSpecialChestGainRemainCount; }
    int32_t SpecialChestGainClassRemainCount() const { return m_nSpecialChestGainClassRemainCount; }
    int32_t SupplyHighChestGainRemainCount() const { return m_nSupplyHighChestGainRemainCount; }
    const eng::DateTime& SupplyHighChestFreeNextDateTime() const { return m_dateSupplyHighChestFreeNext; }
    const eng::DateTime& SupplyNormalChestFreeNextDateTime() const { return m_dateSupplyNormalChestFreeNext; }
    // Bits, by the ruby row's double id, of the double bonuses already used.
    int32_t RubyDoubleBit() const { return m_nRubyDoubleBit; }
    int32_t GoldFreeIndex() const { return m_nGoldFreeIndex; }
    const eng::DateTime& GoldFreeRefreshDateTime() const { return m_dateGoldFreeRefresh; }
    int32_t EnergyPayIndex() const { return m_nEnergyPayIndex; }
    int32_t EnergyFreeIndex() const { return m_nEnergyFreeIndex; }

private:
    int32_t m_nPurchaseCount = 0;
    std::vector<int32_t> m_listStagePackage;
    int32_t m_nRubyFreeIndex = 0;
    eng::DateTime m_dateRubyFreeNext;
    eng::DateTime m_dateRubyFreeRefresh;
    // Always the five slots made with the record; a reply updates them in place.
    std::array<DailyShopItem, kDailyShopSlots> m_listDailyShopItem;
    eng::DateTime m_dateDailyNext;
    int32_t m_nEventChestGainRemainCount_1 = 0;
    int32_t m_nEventChestGainCount_2 = 0;
    int32_t m_nSpecialChestGainRemainCount = 0;
    int32_t m_nSpecialChestGainClassRemainCount = 0;
    int32_t m_nSupplyHighChestGainRemainCount = 0;
    eng::DateTime m_dateSupplyHighChestFreeNext;
    eng::DateTime m_dateSupplyNormalChestFreeNext;
    int32_t m_nRubyDoubleBit = 0;
    int32_t m_nGoldFreeIndex = 0;
    eng::DateTime m_dateGoldFreeRefresh;
    int32_t m_nEnergyPayIndex = 0;
    int32_t m_nEnergyFreeIndex = 0;
};

class GDUserDailyBonusInfo : public GDRecord {
public:
    std::string GetRootPropety() override { return "userDailyBonus"; }
    void JsonDecode() override;
    // The shown day count takes the latest (after the day-reward animation).
    void ResetDailyBonusDayCount() { DailyBonusDayCount.OnChange(); }
    bool IsRemainReward() const { return m_bDailyBonusDayReward || m_bDailyBonusAccumReward; }

    Changer<int32_t> DailyBonusDayCount;
    int32_t m_nDailyBonusAccumCount = 0;
    bool m_bDailyBonusDayReward = false;
    bool m_bDailyBonusAccumReward = false;
    eng::DateTime m_dateRewardNextAt;
};

class GDUserWelcomeBonusInfo : public GDRecord {
public:
    std::string GetRootPropety() override { return "UserWelcomeBounusDTO"; }
    // The keys, then the two flags from the welcome bonus table.
    void JsonDecode() override;
    bool IsRewarded(int32_t day) const { return IsServerBitSet(m_nRewardState, day); }
    // Every day claimed, or the end time reached.
    bool IsEndWelcomeBonuse(const eng::DateTime& nowUtc) const;
    bool IsEndWelcomeBonuse() const { return IsEndWelcomeBonuse(ServerUtcNow()); }

    // Bits of the claimed reward days.
    int32_t m_nRewardState = 0;
    // Days reached so far.
    int32_t m_nRewardDay = 0;
    eng::DateTime m_dateNextRewardAt;
    eng::DateTime m_dateStartAt;
    eng::DateTime m_dateEndAt;
    bool m_bRemainReward = false;
    bool m_bAllRewarded = false;

private:
    void UpdateRewardFlags();
};

class GDUserPatrolInfo : public GDRecord {
public:
    std::string GetRootPropety() override { return "userPatrol"; }
    void JsonDecode() override;
    // At least 10 minutes since the base reward start, while that start is before the end.
    bool IsUpdateTime(const eng::DateTime& nowUtc) const;
    bool IsUpdateTime() const { return IsUpdateTime(ServerUtcNow()); }

    eng::DateTime m_dateNormalStart;
    eng::DateTime m_dateNormalBaseRewardStart;
    eng::DateTime m_dateNormalRandomRewardStart;
    eng::DateTime m_dateNormalEnd;
    // Quick patrols paid with energy and with an ad today.
    int32_t m_nEnergyCount = 0;
    int32_t m_nAdsCount = 0;
    eng::DateTime m_dateQuickNextRefresh;
};

class GDPatrolRewardItemInfo : public GDRecord {
public:
    void JsonDecode() override;
    // Item template index.
    int32_t m_nIndex = 0;
    int32_t m_nCount = 0;
};

class GDPatrolInfoManager : public GDRecord {
public:
    // "arrRewardItem", when present, replaces the list.
    void JsonDecode() override;
    std::vector<GDPatrolRewardItemInfo> m_listPatrolItemInfo;
};
