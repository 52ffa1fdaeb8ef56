#pragma once
// The shop's offers as the game server sends them: one row class per shop
// category on the common base rtDataShop, and the published odds of a random
// box. Prices, contents and limits live here, not in the template data.

#include <cstdint>
#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/rtDataServerJson.h"
#include "platform/Math.h"

namespace qlData {

using namespace tamrelData;

class rtDataShop : public rtDataServerJson {
public:
    // Unique across every shop category.
    int32_t Index = 0;
    int32_t m_nPackageId = 0;
    std::string m_strViewName;
    std::string m_strViewDescription;
    std::string m_strShopIconName;
    // The price: a count of the payment item (for an IT_Cash item, money).
    float m_fPaymentItemCount = 0;
    int32_t m_nBuyItemCount = 0;
    // The advertisement placement of an offer paid by watching one.
    std::string m_strPlacement;
    CommDefine::ShopCategoryType m_eShopCategoryType{};
    const rtDataItem* linkPaymentItem = nullptr;
    const rtDataItem* linkBuyItem = nullptr;
    // The store's product, filled from the store's catalogue rather than the reply.
    std::string m_strSKU;
    std::string m_strPrice;
    std::string m_strPriceCurrencyCode;

    void JsonDecode() override;
    // Whether the player owns at least the price in the payment item.
    virtual bool IsPayableCount() const;

protected:
    // The player owns at least the count of the item; false without an item.
    static bool OwnsAtLeast(const rtDataItem* item, double count);
};

class rtDataShopStagePackage : public rtDataShop {
public:
    int32_t m_nStageNum = 0;
    // Purchase limit.
    int32_t m_nLimitCount = 0;
    // Discount in units of 1/100000.
    int32_t m_nOff = 0;
    int32_t m_nBuyItemCount_2 = 0;
    int32_t m_nBuyItemCount_3 = 0;
    int32_t m_nBuyItemCount_4 = 0;
    // Background and character sprites.
    std::string m_strRes;
    std::string m_strCharRes;
    // Always half transparent; white when the reply gives no colour.
    eng::Color m_colorRes{1, 1, 1, 0.5f};
    const rtDataItem* linkBuyItem_2 = nullptr;
    const rtDataItem* linkBuyItem_3 = nullptr;
    const rtDataItem* linkBuyItem_4 = nullptr;

    void JsonDecode() override;
};

class rtDataShopRubyFree : public rtDataShop {
public:
    int32_t m_nRandomMinCount = 0;
    int32_t m_nRandomMaxCount = 0;
    int32_t m_nWaitTime = 0;

    void JsonDecode() override;
};

class rtDataShopDaily : public rtDataShop {
public:
    int32_t m_nOff = 0;
    int32_t m_nRandomMinCount = 0;
    int32_t m_nRandomMaxCount = 0;
    int32_t m_nAppearRate = 0;

    void JsonDecode() override;
};

// Promises an equipment of grade m_eEquipGrade_1, and the equipment
// linkGainEquipItem_2, within a number of openings.
class rtDataShopEventChest : public rtDataShop {
public:
    int32_t m_nGroupId = 0;
    int32_t m_nGainRemainCount_1 = 0;
    CommDefine::EquipGrade m_eEquipGrade_1{};
    int32_t m_nGainRemainCount_2 = 0;
    const rtDataItem* linkGainEquipItem_2 = nullptr;

    void JsonDecode() override;
};

// Promises a grade and a class within a number of openings.
class rtDataShopSpecialChest : public rtDataShop {
public:
    int32_t m_nGroupId = 0;
    int32_t m_nGainRemainCount = 0;
    CommDefine::EquipGrade m_eGainEquipGrade{};
    int32_t m_nGainClassRemainCount = 0;
    CommDefine::EquipClass m_eGainEquipClass{};

    void JsonDecode() override;
};

// A chest with a second way to pay (a key item, for example).
class rtDataShopSupplyChest : public rtDataShop {
public:
    CommDefine::ShopSupplyType m_eSupplyType{};
    int32_t m_nSparePaymentItemCount = 0;
    int32_t m_nGainRemainCount = 0;
    CommDefine::EquipGrade m_eGainEquipGrade{};
    const rtDataItem* linkSparePaymentItem = nullptr;

    void JsonDecode() override;
    // The price, or else the spare price in the spare payment item.
    bool IsPayableCount() const override;
};

// The bonus is shown while bit m_nDoubleId of the player's ruby-bonus bits is clear.
class rtDataShopRuby : public rtDataShop {
public:
    int32_t m_nBonusItemCount = 0;
    int32_t m_nDoubleId = 0;
    const rtDataItem* linkBonusItem = nullptr;

    void JsonDecode() override;
};

// Gold worth m_nPatrolTime minutes of patrol earnings.
class rtDataShopGold : public rtDataShop {
public:
    int32_t m_nGroupId = 0;
    int32_t m_nPatrolTime = 0;

    void JsonDecode() override;
};

class rtDataShopEnergy : public rtDataShop {
public:
    CommDefine::ShopEnergyType m_eEnergyType{};
    int32_t m_nGroupId = 0;

    void JsonDecode() override;
};

// The offer that sells a membership.
class rtDataShopMembership : public rtDataShop {};

// The starter and premium packs: three bought items in all, the base one,
// then the second and third.
class rtDataShopPack : public rtDataShop {
public:
    int32_t m_nBuyItemCount_2 = 0;
    int32_t m_nBuyItemCount_3 = 0;
    const rtDataItem* linkBuyItem_2 = nullptr;
    const rtDataItem* linkBuyItem_3 = nullptr;

    void JsonDecode() override;
};

class rtDataShopStarterPack : public rtDataShopPack {
public:
    CommDefine::BMType m_eBmType{};

    void JsonDecode() override;
};

class rtDataShopPremiumPack : public rtDataShopPack {
public:
    CommDefine::BMType m_eBMType{};

    void JsonDecode() override;
};

// The offer that opens one growth-fund track.
class rtDataShopGrowthFund : public rtDataShop {
public:
    CommDefine::GrowthFundGradeType m_eGrowthFundGradeType{};

    void JsonDecode() override;
};

// One item of a random box and its chance, shown as sent followed by "%".
class rtDataRandomBoxProbabilityInfo : public rtDataServerJson {
public:
    int32_t m_nItemIndex = 0;
    std::string m_strProbability;

    void JsonDecode() override;
};

}  // namespace qlData
