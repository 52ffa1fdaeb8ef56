#include "Script/Lobby/Shop/UIShopPanels.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::ShopSupplyType;

namespace {

std::string L(const std::string& key) { return TamrelDataManager::ToLocalize(key); }

UIPopup* OpenShopPopup(int id) {
    GamePopupManager* popups = GamePopupManager::Instance();
    return popups ? popups->OpenPopup(id) : nullptr;
}

const GDUserShopInfo* ShopInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetShopInfo() : nullptr;
}

int64_t Held(const qlData::rtDataItem* item) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && item ? player->GetItemCount(item->m_eItemType, item->Index) : 0;
}

ItemType TypeOf(const qlData::rtDataItem* item) { return item ? item->m_eItemType : ItemType::IT_Currency; }

std::string ItemName(const qlData::rtDataItem* item) { return item ? L(item->m_strViewName) : std::string(); }

double SecondsUntil(const eng::DateTime& at) { return (at - ServerUtcNow()).TotalSeconds(); }

// A money price keeps its cents.
std::string CashText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

// " x" and the price, or the free text for free and ad rows.
std::string PriceText(const qlData::rtDataItem* pay, double price) {
    const ItemType type = TypeOf(pay);
    if (type == ItemType::IT_Free) return L("$strKey_UI_Free");
    if (type == ItemType::IT_AD) return "AD";
    if (type == ItemType::IT_Cash) return "$ " + CashText(price);
    return ItemName(pay) + " x" + UIFunction::GetNumberUnitString(price);
}

void SetRow(UIShopCard& card, const ShopRowRef& row, double price) {
    card.m_dataShop = row;
    card.m_dataPayItem = row ? row->linkPaymentItem : nullptr;
    card.m_dPayCount = price;
}

const qlData::rtDataItemRandomBox* BoxOf(const ShopRowRef& row) {
    return row ? dynamic_cast<const qlData::rtDataItemRandomBox*>(row->linkBuyItem) : nullptr;
}

void OpenProbability(const ShopRowRef& row) {
    const auto* box = BoxOf(row);
    if (!box) return;
    auto* popup = dynamic_cast<UIShopProbability*>(OpenShopPopup(PopupId(GAME_UI_ID::UI_SHOP_PROBABILITY)));
    const auto* list = QLDataManager::GetDataRandomBoxProbability(box->m_nGroupId);
    if (popup)
        popup->SetInfo(L(row->m_strViewName),
                       list ? *list : QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo>{});
}

std::string GradeText(int32_t grade) { return L(UIFunction::GetEquipGradeStringKey(grade)); }

}  // namespace

bool ShopShowsProbability() { return eng::Engine::Get().device().systemLanguage == "Korean"; }

// ---- stage packages ----

void UIShopCategoryStagePackage::SetInfo() {
    if (const GDUserShopInfo* shop = ShopInfo()) QLDataManager::UpdateStagePackageList(shop->StagePackageList());
    m_bShow = !QLDataManager::m_listShopStagePackageOpen.empty();
    if (!m_bShow) return;
    m_nShowIndex = 0;
    ShowPackage();
}

void UIShopCategoryStagePackage::ShowPackage() {
    const auto& open = QLDataManager::m_listShopStagePackageOpen;
    if (open.empty()) return;
    m_nShowIndex = std::clamp(m_nShowIndex, 0, static_cast<int32_t>(open.size()) - 1);
    const auto& row = open[static_cast<size_t>(m_nShowIndex)];
    m_card.SetText(0, L(row->m_strViewName));
    m_card.SetText(
        1, textformat::Format(L("$strKey_Shop_Category_Stage_Package_Name"), row->m_nStageNum) + "   " +
               textformat::Format(L("$strKey_Shop_Category_Stage_Package_Buy_Limit_Count"), row->m_nLimitCount));
    std::string items;
    const std::pair<const qlData::rtDataItem*, int32_t> cells[] = {{row->linkBuyItem, row->m_nBuyItemCount},
                                                                   {row->linkBuyItem_2, row->m_nBuyItemCount_2},
                                                                   {row->linkBuyItem_3, row->m_nBuyItemCount_3},
                                                                   {row->linkBuyItem_4, row->m_nBuyItemCount_4}};
    for (const auto& [item, count] : cells)
        if (item && count > 0)
            items += (items.empty() ? "" : "  ") + ItemName(item) + " x" + UIFunction::GetNumberUnitString(count);
    m_card.SetText(2, items);
    const bool cash = TypeOf(row->linkPaymentItem) == ItemType::IT_Cash;
    const std::string price = !row->m_strPrice.empty() ? row->m_strPrice
                              : cash                   ? CashText(row->m_fPaymentItemCount)
                                                       : UIFunction::GetNumberUnitString(row->m_fPaymentItemCount);
    // The price number is read back from its text (group separators left out).
    std::string digits;
    for (char ch : price)
        if ((ch >= '0' && ch <= '9') || ch == '.') digits += ch;
    m_dPayCount = std::atof(digits.c_str());
    const std::string code = row->m_strPriceCurrencyCode.empty() && cash ? "$" : row->m_strPriceCurrencyCode;
    const double full = shoprules::PackageFullPrice(m_dPayCount, row->m_nOff);
    m_card.SetText(3, textformat::Format("{0}% OFF", shoprules::PackageOff(row->m_nOff)));
    m_card.SetText(4, cash ? code + " " + CashText(full) : PriceText(row->linkPaymentItem, full));
    m_card.SetText(5, cash ? code + " " + price : PriceText(row->linkPaymentItem, m_dPayCount));
    SetRow(m_card, row, m_dPayCount);
    if (eng::SceneObject* l = m_objLeft.Get()) l->SetActive(m_nShowIndex > 0);
    if (eng::SceneObject* r = m_objRight.Get()) r->SetActive(m_nShowIndex < static_cast<int32_t>(open.size()) - 1);
}

void UIShopCategoryStagePackage::OnClickLeft() {
    m_nShowIndex = std::max(0, m_nShowIndex - 1);
    ShowPackage();
}

void UIShopCategoryStagePackage::OnClickRight() {
    m_nShowIndex =
        std::min(static_cast<int32_t>(QLDataManager::m_listShopStagePackageOpen.size()) - 1, m_nShowIndex + 1);
    ShowPackage();
}

// ---- daily offers and free rubies ----

void UIShopCategoryDaily::CreateUIShopItem() {}

// The free ruby and the five daily widgets fill two grid rows.
float UIShopCategoryDaily::PanelHeight() const {
    return shoprules::GridPanelHeight(m_fListY, shoprules::GridY(5), 150);
}

void UIShopCategoryDaily::SetInfo() {
    const GDUserShopInfo* shop = ShopInfo();
    const int32_t taken = shop ? shop->RubyFreeIndex() : 0;
    const auto current = QLDataManager::GetDataShopRubyFree(taken);
    const auto [next, left] = QLDataManager::GetDataShopRubyFreeNext(taken);
    m_nRubyFreeLeft = left;
    const auto& shown = next ? next : current;
    SetRow(m_cardRubyFree, next, next ? next->m_fPaymentItemCount : 0);
    m_cardRubyFree.SetShow(shown != nullptr);
    if (shown) {
        m_cardRubyFree.SetText(0, ItemName(shown->linkBuyItem));
        m_cardRubyFree.SetText(1, "X" + UIFunction::GetNumberUnitString(shown->m_nBuyItemCount));
        m_cardRubyFree.SetText(2, textformat::Format("{0}/3", shoprules::RubyFreeState(left)));
        m_cardRubyFree.SetText(4, next ? PriceText(next->linkPaymentItem, 0) : "");
    }
    for (size_t k = 0; k < m_arrDaily.size(); ++k) {
        UIShopCard& card = m_arrDaily[k];
        const GDUserShopInfo::DailyShopItem* entry =
            shop && k < shop->DailyShopItemList().size() ? &shop->DailyShopItemList()[k] : nullptr;
        const auto row = entry && entry->m_nDailyItemIndex != 0
                             ? QLDataManager::GetDataShopDaily(entry->m_nDailyItemIndex)
                             : nullptr;
        card.SetShow(row != nullptr);
        if (!row) continue;
        const ItemType buy = TypeOf(row->linkBuyItem);
        // Stackable offers cost the unit price times the slot's count.
        const double base = buy == ItemType::IT_Equip
                                ? row->m_fPaymentItemCount
                                : static_cast<double>(row->m_fPaymentItemCount) * entry->m_nDailyItemCount;
        const auto price = static_cast<double>(shoprules::DailyPrice(base, entry->m_nDailyOff));
        SetRow(card, row, price);
        card.SetText(0, ItemName(row->linkBuyItem));
        card.SetText(1, "X" + UIFunction::GetNumberUnitString(entry->m_nDailyItemCount));
        static const char* kBadges[] = {"-{0}%", "-{0}% !", "-{0}% !!"};
        card.SetText(2,
                     textformat::Format(kBadges[shoprules::DailyBadge(entry->m_nDailyOff)], entry->m_nDailyOff * 10));
        card.SetText(3, entry->m_bDailyBuy ? "SOLD OUT" : "");
        card.SetText(4, entry->m_bDailyBuy ? "" : PriceText(row->linkPaymentItem, price));
    }
    m_bShow = true;
    OnUpdate();
}

void UIShopCategoryDaily::OnUpdate() {
    if (const GDUserShopInfo* shop = ShopInfo()) {
        const double remaining = SecondsUntil(shop->DailyNextDateTime());
        if (remaining <= 0) {
            IUITools::SetLabelText(m_textRefreshTime, "");
            ShopInfoRefresh();
        } else {
            IUITools::SetLabelText(m_textRefreshTime,
                                   textformat::Format(L("$strKey_Shop_Daily_Shop_Refresh"),
                                                      UIFunction::FormatRemainTimeDefault(remaining)));
        }
        const double wait = SecondsUntil(shop->RubyFreeNextDateTime());
        m_cardRubyFree.SetText(3, wait > 0 ? UIFunction::FormatRemainTimeDefault(wait) : "");
    }
}

bool UIShopCategoryDaily::IsNotiNormal() const {
    const GDUserShopInfo* shop = ShopInfo();
    return shop && m_nRubyFreeLeft > 0 && SecondsUntil(shop->RubyFreeNextDateTime()) <= 0;
}

void UIShopCategoryDaily::OnClickDaily(size_t k) {
    const GDUserShopInfo* shop = ShopInfo();
    if (!shop || k >= m_arrDaily.size()) return;
    const auto& entry = shop->DailyShopItemList()[k];
    const UIShopCard& card = m_arrDaily[k];
    if (!card.m_dataShop) return;
    if (entry.m_bDailyBuy) {
        GamePopupManager::OnToastMessage(L("$strKey_Shop_Aready_Bought_Shop_Item"), ToastMessageType::TMT_Center);
        return;
    }
    const ItemType buy = TypeOf(card.m_dataShop->linkBuyItem);
    if (buy == ItemType::IT_Equip) {
        if (auto* popup =
                dynamic_cast<UIShopEquipItemInfo*>(OpenShopPopup(PopupId(GAME_UI_ID::UI_SHOP_EQUIP_ITEM_INFO)))) {
            popup->EventBuyItem = EventBuyItem;
            popup->SetInfo(card.m_dataShop, card.m_dPayCount);
        }
        return;
    }
    if (auto* popup = dynamic_cast<UIShopItemInfo*>(OpenShopPopup(PopupId(GAME_UI_ID::UI_SHOP_ITEM_INFO)))) {
        popup->EventBuyItem = EventBuyItem;
        popup->SetInfo(card.m_dataShop, entry.m_nDailyItemCount, card.m_dPayCount);
    }
}

void UIShopCategoryDaily::OnClickRubyFree() {
    const GDUserShopInfo* shop = ShopInfo();
    if (m_nRubyFreeLeft == 0) {
        GamePopupManager::OnToastMessage(L("$strKey_Shop_Aready_Bought_Shop_Item"), ToastMessageType::TMT_Center);
        return;
    }
    if (!m_cardRubyFree.m_dataShop || !shop || SecondsUntil(shop->RubyFreeNextDateTime()) > 0) {
        GamePopupManager::OnToastMessage(
            L(m_cardRubyFree.m_dataShop ? "$strKey_Shop_Buy_Wait_Remain_Time" : "$strKey_Shop_Aready_Bought_Shop_Item"),
            ToastMessageType::TMT_Center);
        return;
    }
    if (EventBuyItem) EventBuyItem(m_cardRubyFree.m_dataShop, m_cardRubyFree.m_dataPayItem, m_cardRubyFree.m_dPayCount);
}

// ---- event and special crates ----

void UIShopCategoryCrate::SetInfo() {
    std::vector<ShopRowRef> rows;
    if (m_bSpecial)
        for (const auto& r : QLDataManager::m_listShopSpecialChest) rows.push_back(r);
    else
        for (const auto& r : QLDataManager::m_listShopEventChest) rows.push_back(r);
    m_bShow = !rows.empty();
    if (!m_bShow) return;
    const GDUserShopInfo* shop = ShopInfo();
    const auto& row0 = rows.front();
    m_card.SetText(0, L(row0->m_strViewName));
    if (m_bSpecial) {
        const auto* special = dynamic_cast<const qlData::rtDataShopSpecialChest*>(row0.get());
        m_card.SetText(1, L(row0->m_strViewDescription));
        m_card.SetText(
            2, special
                   ? textformat::Format(
                         L("$strKey_Shop_Crate_Guarantee"), GradeText(static_cast<int32_t>(special->m_eGainEquipGrade)),
                         shop ? shop->SpecialChestGainRemainCount() : 0,
                         L(UIFunction::GetEquipClassStringKey(static_cast<int>(special->m_eGainEquipClass))),
                         shop ? shop->SpecialChestGainClassRemainCount() : 0)
                   : "");
    } else {
        const auto* event = dynamic_cast<const qlData::rtDataShopEventChest*>(row0.get());
        const auto* featured =
            event ? dynamic_cast<const qlData::rtDataItemEquip*>(event->linkGainEquipItem_2) : nullptr;
        m_card.SetText(1, event ? textformat::Format(
                                      L("$strKey_Shop_Crate_RandomBox_Description"),
                                      UIFunction::GetEquipGradeColorString(static_cast<int>(event->m_eEquipGrade_1)),
                                      GradeText(static_cast<int32_t>(event->m_eEquipGrade_1)),
                                      shop ? shop->EventChestGainRemainCount() : 0)
                                : "");
        m_card.SetText(
            2, featured
                   ? textformat::Format(L("$strKey_Shop_Crate_Item_Description"),
                                        UIFunction::GetEquipGradeColorString(static_cast<int>(featured->m_eEquipGrade)),
                                        GradeText(static_cast<int32_t>(featured->m_eEquipGrade)), ItemName(featured),
                                        shop ? shop->EventChestGainCount() : 0)
                   : "");
    }
    for (size_t i = 0; i < m_arrButtons.size(); ++i) {
        UIShopCard& button = m_arrButtons[i];
        button.SetShow(i < rows.size());
        SetRow(button, nullptr, 0);
        if (i >= rows.size()) continue;
        const auto* box = BoxOf(rows[i]);
        // A row that sells no random box leaves its button empty.
        if (!box) continue;
        SetRow(button, rows[i], std::trunc(rows[i]->m_fPaymentItemCount));
        button.SetText(0, textformat::Format(L("$strKey_Shop_Crate_Open_Count"), box->m_nOpenCount));
        button.SetText(1, PriceText(rows[i]->linkPaymentItem, button.m_dPayCount));
    }
    if (eng::SceneObject* p = m_objItemProbability.Get()) p->SetActive(ShopShowsProbability());
    if (eng::SceneObject* info = m_objItemInfo.Get()) info->SetActive(!m_bSpecial);
    m_card.m_dataShop = row0;
}

float UIShopCategoryCrate::PanelHeight() const { return shoprules::CratePanelHeight(m_fListY, m_fItemHeight); }

void UIShopCategoryCrate::OnClickProbability() { OpenProbability(m_card.m_dataShop); }

void UIShopCategoryCrate::OnClickItemInfo() {
    const auto* event = dynamic_cast<const qlData::rtDataShopEventChest*>(m_card.m_dataShop.get());
    const auto* featured = event ? dynamic_cast<const qlData::rtDataItemEquip*>(event->linkGainEquipItem_2) : nullptr;
    if (!featured) return;
    if (auto* popup =
            dynamic_cast<UIShopEventEquipItemInfo*>(OpenShopPopup(PopupId(GAME_UI_ID::UI_SHOP_EVENT_EQUIP_ITEM_INFO))))
        popup->SetInfo(featured);
}

// ---- supply crates ----

void UIShopCategorySupplyCrate::SetInfo() {
    const ShopSupplyType kinds[] = {ShopSupplyType::SST_Normal, ShopSupplyType::SST_High};
    const GDUserShopInfo* shop = ShopInfo();
    for (size_t i = 0; i < m_arrCrate.size(); ++i) {
        Crate& c = m_arrCrate[i];
        const auto* rows = QLDataManager::m_dicShopSupplyChest.Find(kinds[i]);
        c.m_card.SetShow(rows && !rows->empty());
        c.m_dataKey = nullptr;
        c.m_dataAds = nullptr;
        if (!rows || rows->empty()) continue;
        for (const auto& row : *rows) {
            if (TypeOf(row->linkPaymentItem) == ItemType::IT_AD)
                c.m_dataAds = row;
            else
                c.m_dataKey = row;
        }
        if (!c.m_dataKey) continue;
        const auto* key = dynamic_cast<const qlData::rtDataShopSupplyChest*>(c.m_dataKey.get());
        c.m_card.SetText(0, L(c.m_dataKey->m_strViewName));
        c.m_card.SetText(1, L(c.m_dataKey->m_strViewDescription));
        if (i == 1 && key)
            c.m_card.SetText(
                2, textformat::Format(L("$strKey_Shop_Crate_RandomBox_Description"),
                                      UIFunction::GetEquipGradeColorString(static_cast<int>(key->m_eGainEquipGrade)),
                                      GradeText(static_cast<int32_t>(key->m_eGainEquipGrade)),
                                      shop ? shop->SupplyHighChestGainRemainCount() : 0));
        c.m_nHeld = Held(c.m_dataKey->linkPaymentItem);
        const auto price = static_cast<int64_t>(std::trunc(c.m_dataKey->m_fPaymentItemCount));
        const bool keyCondition = i == 0;
        SetRow(c.m_key, c.m_dataKey, c.m_dataKey->m_fPaymentItemCount);
        c.m_key.SetShow(c.m_nHeld > 0 || !keyCondition);
        c.m_key.SetText(0,
                        ItemName(c.m_dataKey->linkPaymentItem) + " " + textformat::Format("{0}/{1}", c.m_nHeld, price));
        if (eng::SceneObject* alarm = c.m_objKeyAlarm.Get()) alarm->SetActive(price <= c.m_nHeld);
        const bool spare = c.m_nHeld == 0 && keyCondition && key && key->linkSparePaymentItem;
        c.m_spare.SetShow(spare);
        if (spare) {
            c.m_spare.m_dataShop = c.m_dataKey;
            c.m_spare.m_dataPayItem = key->linkSparePaymentItem;
            c.m_spare.m_dPayCount = key->m_nSparePaymentItemCount;
            c.m_spare.SetText(0, ItemName(key->linkSparePaymentItem) + " x " +
                                     UIFunction::GetNumberUnitString(key->m_nSparePaymentItemCount));
        }
        SetRow(c.m_ads, c.m_dataAds, 0);
        if (eng::SceneObject* p = c.m_objItemProbability.Get()) p->SetActive(ShopShowsProbability());
        UpdateFreeButton(i);
    }
    m_bShow = true;
}

float UIShopCategorySupplyCrate::PanelHeight() const { return shoprules::CratePanelHeight(m_fListY, m_fItemHeight); }

void UIShopCategorySupplyCrate::OnUpdate() {
    for (size_t i = 0; i < m_arrCrate.size(); ++i) UpdateFreeButton(i);
}

void UIShopCategorySupplyCrate::UpdateFreeButton(size_t i) {
    Crate& c = m_arrCrate[i];
    const GDUserShopInfo* shop = ShopInfo();
    if (!shop) return;
    const eng::DateTime& free =
        i == 0 ? shop->SupplyNormalChestFreeNextDateTime() : shop->SupplyHighChestFreeNextDateTime();
    const double remaining = SecondsUntil(free);
    c.m_bAds = c.m_dataAds && remaining <= 0;
    c.m_ads.SetShow(c.m_bAds);
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    c.m_ads.SetText(0, player && player->IsMembershipAdFree() ? "AD FREE" : "AD");
    c.m_card.SetText(3, c.m_bAds || !c.m_dataAds ? ""
                                                 : textformat::Format(L("$strKey_Shop_Free_After"),
                                                                      UIFunction::FormatRemainTimeDefault(remaining)));
    // The key button sits right of the ad button while the ad is offered. A button lifted out of its
    // card (the tutorial overlay shows it above its backdrop) stays where it was put.
    eng::Transform* card = c.m_card.m_obj ? c.m_card.m_obj->transform() : nullptr;
    auto place = [card](const eng::Ref<eng::SceneObject>& button, eng::Vector2 at) {
        if (eng::SceneObject* b = button.Get(); b && b->transform()->parent() == card)
            eng::UIRect::Of(b)->SetAnchoredPosition(at);
    };
    place(c.m_key.m_obj, {c.m_bAds ? 60.0f : 0.0f, c.m_vBtnPos.y});
    place(c.m_spare.m_obj, {c.m_bAds ? 60.0f : 0.0f, c.m_vBtnPos.y});
    place(c.m_ads.m_obj, {-90, c.m_vBtnPos.y});
}

bool UIShopCategorySupplyCrate::IsNotiNormal() const {
    for (const Crate& c : m_arrCrate) {
        if (!c.m_dataKey) continue;
        if (c.m_bAds) return true;
        const bool spareShown = c.m_spare.m_obj && c.m_spare.m_obj->activeSelf();
        if (c.m_dataKey->m_fPaymentItemCount <= static_cast<double>(c.m_nHeld) && !spareShown) return true;
    }
    return false;
}

void UIShopCategorySupplyCrate::OnClickProbability(size_t i) { OpenProbability(m_arrCrate[i].m_dataKey); }

eng::Transform* UIShopCategorySupplyCrate::GetPayKeyButtonTransform(size_t i) const {
    eng::SceneObject* key = i < m_arrCrate.size() ? m_arrCrate[i].m_key.m_obj.Get() : nullptr;
    return key ? key->transform() : nullptr;
}

// ---- rubies ----

void UIShopCategoryRuby::SetInfo() {
    const GDUserShopInfo* shop = ShopInfo();
    const auto& rows = QLDataManager::m_listShopRuby;
    for (size_t i = 0; i < m_listCards.size(); ++i) {
        UIShopCard& card = m_listCards[i];
        card.SetShow(i < rows.size());
        if (i >= rows.size()) continue;
        const auto& row = rows[i];
        SetRow(card, row, row->m_fPaymentItemCount);
        card.SetText(0, L(row->m_strViewName));
        card.SetText(1, "X" + UIFunction::GetNumberUnitString(row->m_nBuyItemCount));
        const bool bonus = !shop || !IsServerBitSet(shop->RubyDoubleBit(), row->m_nDoubleId);
        card.SetText(2, bonus ? "+" + UIFunction::GetNumberUnitString(row->m_nBonusItemCount) + " " +
                                    L("$strKey_Shop_Ruby_Bonus_Description")
                              : "");
        card.SetText(4, PriceText(row->linkPaymentItem, row->m_fPaymentItemCount));
    }
    m_bShow = true;
}

float UIShopCategoryRuby::PanelHeight() const {
    const size_t n = std::min(m_listCards.size(), QLDataManager::m_listShopRuby.size());
    return shoprules::GridPanelHeight(m_fListY, shoprules::LowestRow(static_cast<int>(n)), 150);
}

// ---- gold ----

void UIShopCategoryGold::SetInfo() {
    const GDUserShopInfo* shop = ShopInfo();
    const auto& lists = QLDataManager::m_listShopGold;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    for (size_t i = 0; i < m_listCards.size(); ++i) {
        UIShopCard& card = m_listCards[i];
        card.SetShow(i < lists.size());
        if (i >= lists.size()) continue;
        const auto& list = lists[i];
        QLDataManager::Record<qlData::rtDataShopGold> row =
            list.size() > 1 ? QLDataManager::GetDataShopGoldFreeNext(shop ? shop->GoldFreeIndex() : 0) : list.front();
        SetRow(card, row, row ? row->m_fPaymentItemCount : 0);
        if (!row) {
            card.SetText(0, "");
            card.SetText(1, "");
            card.SetText(4, L("$strKey_Shop_Aready_Bought_Shop_Item"));
            continue;
        }
        card.SetText(0, "X" + UIFunction::GetNumberUnitString(row->m_nBuyItemCount));
        card.SetText(1, textformat::Format(L("$strKey_Shop_Gold_Patrol_Time"), row->m_nPatrolTime / 60));
        const int64_t bonus =
            player ? player->GetMembershipAbility(tamrelData::CommDefine::MembershipAbilityType::MAT_PatrolGoldAndExp)
                   : 0;
        card.SetText(
            2, bonus > 0 ? textformat::Format("+{0}% {1}", bonus / 1000, L("$strKey_Shop_Membership_Bonus_Tag")) : "");
        card.SetText(4, PriceText(row->linkPaymentItem, row->m_fPaymentItemCount));
    }
    m_bShow = true;
}

float UIShopCategoryGold::PanelHeight() const {
    const size_t n = std::min(m_listCards.size(), QLDataManager::m_listShopGold.size());
    return shoprules::GridPanelHeight(m_fListY, shoprules::LowestRow(static_cast<int>(n)), 170);
}

bool UIShopCategoryGold::IsNotiNormal() const {
    for (const UIShopCard& card : m_listCards) {
        const ItemType type = TypeOf(card.m_dataPayItem);
        if (card.m_dataShop && (type == ItemType::IT_Free || type == ItemType::IT_AD)) return true;
    }
    return false;
}

void UIShopCategoryGold::OnUpdate() {
    m_dClock = eng::Time().unscaledTime;
    const GDUserShopInfo* shop = ShopInfo();
    bool ladder = false;
    for (const auto& list : QLDataManager::m_listShopGold) ladder = ladder || list.size() >= 2;
    if (!shop || !ladder || m_bRefresh || m_dClock < m_dRetryAt) return;
    if (SecondsUntil(shop->GoldFreeRefreshDateTime()) > 0) return;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    eng::Ref<UIShopCategoryGold> self(this);
    // A failed reset clears the mark and retries after a growing wait.
    const bool sent = client->sendShopSimpleInfo(
        1,
        [self](const JsonPtr& data) {
            if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateUserShop(data);
            QLDataManager::SetShopInfo(data);
            if (UIShopCategoryGold* gold = self.Get()) {
                gold->m_nFailures = 0;
                gold->SetInfo();
            }
        },
        [self](int, const JsonPtr&) {
            if (UIShopCategoryGold* gold = self.Get()) {
                ++gold->m_nFailures;
                gold->m_dRetryAt = gold->m_dClock + shoprules::RetryWaitSeconds(gold->m_nFailures);
            }
        },
        [self] {
            GamePopupManager::HideLoading();
            if (UIShopCategoryGold* gold = self.Get()) gold->m_bRefresh = false;
        });
    if (!sent) return;
    GamePopupManager::ShowLoading(false);
    m_bRefresh = true;
}
