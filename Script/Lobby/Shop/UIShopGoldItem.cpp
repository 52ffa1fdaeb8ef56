/*
 * Shows one gold offer and reports whether it can be had for free or for an ad. The row chosen in
 * SetInfo is what a tap buys and what IsNotiNormal checks.
 */
#include "Script/Lobby/Shop/UIShopGoldItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "framework/core/TextFormat.h"

using namespace shopui;
using tamrelData::CommDefine::ItemType;

void UIShopGoldItem::SetInfo(const QLDataManager::RecordList<qlData::rtDataShopGold>& list) {
    m_listShopGold = list;
    if (list.empty()) return;
    const GDUserShopInfo* shop = ShopInfo();
    // A single row is always offered; with more, the next free row is looked up from the player's
    // GoldFreeIndex, or from 0 without shop data.
    QLDataManager::Record<qlData::rtDataShopGold> row =
        list.size() > 1 ? QLDataManager::GetDataShopGoldFreeNext(shop ? shop->GoldFreeIndex() : 0) : list.front();
    // A null row also clears the stored offer, so a finished ladder can neither be tapped nor
    // raise the red dot.
    SetRowPrice(row, row ? row->m_fPaymentItemCount : 0);
    if (!row) {
        SetText(0, "");
        SetText(1, "");
        SetText(4, L("$strKey_Shop_Aready_Bought_Shop_Item"));
        return;
    }
    SetText(0, "X" + UIFunction::GetNumberUnitString(row->m_nBuyItemCount));
    // Whole-number division: a patrol time of 150 shows as 2.
    SetText(1, textformat::Format(L("$strKey_Shop_Gold_Patrol_Time"), row->m_nPatrolTime / 60));
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const int64_t bonus =
        player ? player->GetMembershipAbility(tamrelData::CommDefine::MembershipAbilityType::MAT_PatrolGoldAndExp) : 0;
    // The ability is held in thousandths of a percent, so 50000 shows as +50%.
    SetText(2, bonus > 0 ? textformat::Format("+{0}% {1}", bonus / 1000, L("$strKey_Shop_Membership_Bonus_Tag")) : "");
    SetText(4, PriceText(row->linkPaymentItem, row->m_fPaymentItemCount));
}

bool UIShopGoldItem::IsNotiNormal() const {
    const ItemType type = TypeOf(m_dataPayItem);
    return m_dataShopItem && (type == ItemType::IT_Free || type == ItemType::IT_AD);
}
