/*
 * Adds the event crate's two guarantee texts to the common crate card and opens the featured
 * equipment's detail. Both depend on the row being an event chest row.
 */
#include "Script/Lobby/Shop/UIShopEventCrateItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/UIPopupID.h"

using namespace shopui;

// Text 1 pairs the guaranteed grade with the remaining count, text 2 the featured item with its
// gain count. A row of another type blanks both, and an event row whose linked item is not
// equipment blanks only the second. Without shop data the counts show as 0. Colour tags in the
// result are stripped by SetText.
void UIShopEventCrateItem::SetCrateText(const ShopRowRef& row, const GDUserShopInfo* shop) {
    const auto* event = dynamic_cast<const qlData::rtDataShopEventChest*>(row.get());
    const auto* featured = event ? dynamic_cast<const qlData::rtDataItemEquip*>(event->linkGainEquipItem_2) : nullptr;
    SetText(1, event
                   ? textformat::Format(L("$strKey_Shop_Crate_RandomBox_Description"),
                                        UIFunction::GetEquipGradeColorString(static_cast<int>(event->m_eEquipGrade_1)),
                                        GradeText(static_cast<int32_t>(event->m_eEquipGrade_1)),
                                        shop ? shop->EventChestGainRemainCount() : 0)
                   : "");
    SetText(2, featured
                   ? textformat::Format(L("$strKey_Shop_Crate_Item_Description"),
                                        UIFunction::GetEquipGradeColorString(static_cast<int>(featured->m_eEquipGrade)),
                                        GradeText(static_cast<int32_t>(featured->m_eEquipGrade)), ItemName(featured),
                                        shop ? shop->EventChestGainCount() : 0)
                   : "");
}

// Uses the row that UIShopCrateItem::SetInfo stored, so before the first fill both casts give null
// and the tap does nothing.
void UIShopEventCrateItem::OnClickItemInfo() {
    const auto* event = dynamic_cast<const qlData::rtDataShopEventChest*>(m_dataShopItem.get());
    const auto* featured = event ? dynamic_cast<const qlData::rtDataItemEquip*>(event->linkGainEquipItem_2) : nullptr;
    if (!featured) return;
    if (auto* popup =
            dynamic_cast<UIShopEventEquipItemInfo*>(OpenShopPopup(PopupId(GAME_UI_ID::UI_SHOP_EVENT_EQUIP_ITEM_INFO))))
        popup->SetInfo(featured);
}
