/*
 * Decodes each kind of shop offer from the server's JSON and tells whether the player can pay for
 * it. A category's JsonDecode first runs that of its base class, then reads its own keys, so the
 * common fields are filled for each offer. Item indexes become links to template rows, and these
 * links are what the payment check later uses. That check compares the price with the count the
 * player's data services report, so an offer must be decoded before it is asked.
 */
#include "Script/Data/rtDataShop.h"

#include <memory>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "framework/core/TamrelMath.h"

namespace qlData {

void rtDataShop::JsonDecode() {
    GetJsonValue("idx", Index);
    GetJsonValue("packageId", m_nPackageId);
    GetJsonValue("viewName", m_strViewName);
    GetJsonValue("viewDescription", m_strViewDescription);
    GetJsonValue("iconName", m_strShopIconName);
    GetJsonValue("paymentItemCount", m_fPaymentItemCount);
    GetJsonValue("buyItemCount", m_nBuyItemCount);
    GetJsonValue("placement", m_strPlacement);
    GetJsonValue("categoryType", m_eShopCategoryType);
    GetJsonItemLink("indexPaymentItem", linkPaymentItem);
    GetJsonItemLink("indexBuyItem", linkBuyItem);
    // The store product a money row is bought as; currency rows have none.
    GetJsonValue("sku", m_strSKU);
}

bool rtDataShop::OwnsAtLeast(const rtDataItem* item, double count) {
    // An offer whose payment item did not resolve is not payable, even at a price of 0.
    if (!item) return false;
    const std::shared_ptr<IQLDataServices> services = QLDataManager::GetServices();
    // Without services the player counts as owning 0, so a price of 1 fails while a price of 0
    // still passes.
    const int64_t owned = services ? services->GetItemCount(item->m_eItemType, item->Index) : 0;
    return static_cast<double>(owned) >= count;
}

bool rtDataShop::IsPayableCount() const { return OwnsAtLeast(linkPaymentItem, m_fPaymentItemCount); }

void rtDataShopStagePackage::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("stageNum", m_nStageNum);
    GetJsonValue("limitCount", m_nLimitCount);
    GetJsonValue("off", m_nOff);
    GetJsonValue("buyItemCount_2", m_nBuyItemCount_2);
    GetJsonValue("buyItemCount_3", m_nBuyItemCount_3);
    GetJsonValue("buyItemCount_4", m_nBuyItemCount_4);
    GetJsonValue("res", m_strRes);
    GetJsonValue("char_res", m_strCharRes);
    // A fresh local rather than the member, because the text must be converted before it can be
    // stored as a colour.
    std::string colour;
    GetJsonValue("color_res", colour);
    m_colorRes = colour.empty() ? eng::Color::white() : TamrelMath::ToColor(colour);
    // Set after the conversion, so it replaces whatever alpha the colour had: white, for example,
    // ends as (1, 1, 1, 0.5).
    m_colorRes.a = 0.5f;
    GetJsonItemLink("indexBuyItem_2", linkBuyItem_2);
    GetJsonItemLink("indexBuyItem_3", linkBuyItem_3);
    GetJsonItemLink("indexBuyItem_4", linkBuyItem_4);
}

void rtDataShopRubyFree::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("randomMinCount", m_nRandomMinCount);
    GetJsonValue("randomMaxCount", m_nRandomMaxCount);
    GetJsonValue("waitTime", m_nWaitTime);
}

void rtDataShopDaily::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("off", m_nOff);
    GetJsonValue("randomMinCount", m_nRandomMinCount);
    GetJsonValue("randomMaxCount", m_nRandomMaxCount);
    GetJsonValue("appearRate", m_nAppearRate);
}

void rtDataShopEventChest::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("groupId", m_nGroupId);
    // Two separate promises, each with its own remaining count: the first names only a grade, the
    // second one particular item.
    GetJsonValue("gainRemainCount_1", m_nGainRemainCount_1);
    GetJsonValue("gainEquipGrade_1", m_eEquipGrade_1);
    GetJsonValue("gainRemainCount_2", m_nGainRemainCount_2);
    GetJsonItemLink("indexGainEquip_2", linkGainEquipItem_2);
}

void rtDataShopSpecialChest::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("groupId", m_nGroupId);
    GetJsonValue("gainRemainCount", m_nGainRemainCount);
    GetJsonValue("gainEquipGrade", m_eGainEquipGrade);
    GetJsonValue("gainClassRemainCount", m_nGainClassRemainCount);
    GetJsonValue("gainEquipClass", m_eGainEquipClass);
}

void rtDataShopSupplyChest::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("supplyType", m_eSupplyType);
    GetJsonValue("sparePaymentItemCount", m_nSparePaymentItemCount);
    GetJsonValue("gainRemainCount", m_nGainRemainCount);
    GetJsonValue("gainEquipGrade", m_eGainEquipGrade);
    int32_t spare = 0;
    // An index of 0 or less means no second way to pay and leaves the link as it was; a positive
    // index with no item row sets it to null. In both cases a null link makes IsPayableCount rest
    // on the main price alone.
    if (GetJsonValue("indexSparePaymentItem", spare) && spare > 0) linkSparePaymentItem = FindItem(spare);
}

bool rtDataShopSupplyChest::IsPayableCount() const {
    // The main price is tried first. With 120 owned of a price of 300, but 2 keys against a spare
    // price of 1, the result is still true; it does not tell the caller which of the two prices is
    // covered.
    if (rtDataShop::IsPayableCount()) return true;
    return linkSparePaymentItem && OwnsAtLeast(linkSparePaymentItem, m_nSparePaymentItemCount);
}

void rtDataShopRuby::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("bonusItemCount", m_nBonusItemCount);
    GetJsonValue("doubleId", m_nDoubleId);
    GetJsonItemLink("indexBonusItem", linkBonusItem);
}

void rtDataShopGold::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("groupId", m_nGroupId);
    GetJsonValue("patrolTime", m_nPatrolTime);
}

void rtDataShopEnergy::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("energyType", m_eEnergyType);
    GetJsonValue("groupId", m_nGroupId);
}

void rtDataShopPack::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("buyItemCount_2", m_nBuyItemCount_2);
    GetJsonValue("buyItemCount_3", m_nBuyItemCount_3);
    GetJsonItemLink("indexBuyItem_2", linkBuyItem_2);
    GetJsonItemLink("indexBuyItem_3", linkBuyItem_3);
}

void rtDataShopStarterPack::JsonDecode() {
    // Runs through rtDataShopPack, which itself calls the rtDataShop decode, so all three levels
    // are read in order.
    rtDataShopPack::JsonDecode();
    GetJsonValue("bmType", m_eBmType);
}

void rtDataShopPremiumPack::JsonDecode() {
    rtDataShopPack::JsonDecode();
    GetJsonValue("bmType", m_eBMType);
}

void rtDataShopGrowthFund::JsonDecode() {
    rtDataShop::JsonDecode();
    GetJsonValue("gradeNum", m_eGrowthFundGradeType);
}

void rtDataRandomBoxProbabilityInfo::JsonDecode() {
    // No base decode here, as this record is not an offer. The item stays a bare index, not
    // resolved to a row, and the chance is kept as text.
    GetJsonValue("idx", m_nItemIndex);
    GetJsonValue("probability", m_strProbability);
}

}  // namespace qlData
