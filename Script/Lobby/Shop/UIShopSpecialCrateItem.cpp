/*
 * Writes the special crate's description and guarantee line, combining the row's grade and class
 * with the remaining counts from the user's shop info.
 */
#include "Script/Lobby/Shop/UIShopSpecialCrateItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "framework/core/TextFormat.h"

using namespace shopui;

void UIShopSpecialCrateItem::SetCrateText(const ShopRowRef& row, const GDUserShopInfo* shop) {
    // A row of another type keeps its description but gets an empty guarantee. The row itself must
    // not be null; a null shop gives counts of 0.
    const auto* crate = dynamic_cast<const qlData::rtDataShopSpecialChest*>(row.get());
    SetText(1, L(row->m_strViewDescription));
    SetText(2, crate ? textformat::Format(
                           L("$strKey_Shop_Crate_Guarantee"), GradeText(static_cast<int32_t>(crate->m_eGainEquipGrade)),
                           shop ? shop->SpecialChestGainRemainCount() : 0,
                           L(UIFunction::GetEquipClassStringKey(static_cast<int>(crate->m_eGainEquipClass))),
                           shop ? shop->SpecialChestGainClassRemainCount() : 0)
                     : "");
}
