/*
 * Gives the Shop widgets their texts, holdings and popups by looking them up in the player, the
 * item rows and the data tables. Lookups that meet a missing player or item answer with null, 0,
 * an empty text or a default type, so widgets can call them before data is there. PriceText builds
 * on TypeOf, CashText and ItemName, and OpenProbability on BoxOf and OpenShopPopup.
 */
#include "Script/Lobby/Shop/ShopFunctions.h"

#include <cstdio>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "framework/ui/UIPopupID.h"

using tamrelData::CommDefine::ItemType;

namespace shopui {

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

// A null item reads as currency, so PriceText(nullptr, ...) takes its last branch with an empty
// name.
ItemType TypeOf(const qlData::rtDataItem* item) { return item ? item->m_eItemType : ItemType::IT_Currency; }

std::string ItemName(const qlData::rtDataItem* item) { return item ? L(item->m_strViewName) : std::string(); }

// Measured against the server's clock, and negative once the time has passed.
double SecondsUntil(const eng::DateTime& at) { return (at - ServerUtcNow()).TotalSeconds(); }

// Two decimals are kept even for whole prices: 5 gives "5.00". snprintf cuts the text at 31
// characters.
std::string CashText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

// Free and ad rows ignore the price. A money price of 4.99 gives "$ 4.99"; other types show the
// item's name, " x" and the number in unit form.
std::string PriceText(const qlData::rtDataItem* pay, double price) {
    const ItemType type = TypeOf(pay);
    if (type == ItemType::IT_Free) return L("$strKey_UI_Free");
    if (type == ItemType::IT_AD) return "AD";
    if (type == ItemType::IT_Cash) return "$ " + CashText(price);
    return ItemName(pay) + " x" + UIFunction::GetNumberUnitString(price);
}

std::string GradeText(int32_t grade) { return L(UIFunction::GetEquipGradeStringKey(grade)); }

// Null for an empty row, and also when the row sells nothing or something other than a random box,
// since the cast then yields null.
const qlData::rtDataItemRandomBox* BoxOf(const ShopRowRef& row) {
    return row ? dynamic_cast<const qlData::rtDataItemRandomBox*>(row->linkBuyItem) : nullptr;
}

// A row without a box opens no popup at all, while a box whose group has no odds table still opens
// one, with an empty list.
void OpenProbability(const ShopRowRef& row) {
    const auto* box = BoxOf(row);
    if (!box) return;
    auto* popup = dynamic_cast<UIShopProbability*>(OpenShopPopup(PopupId(GAME_UI_ID::UI_SHOP_PROBABILITY)));
    const auto* list = QLDataManager::GetDataRandomBoxProbability(box->m_nGroupId);
    if (popup)
        popup->SetInfo(L(row->m_strViewName),
                       list ? *list : QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo>{});
}

}  // namespace shopui
