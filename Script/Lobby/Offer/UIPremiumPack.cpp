/*
 * Supplies the base popup with what differs for this pack: its label texts, its shop row and its
 * end time.
 */
#include "Script/Lobby/Offer/UIPremiumPack.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"

void UIPremiumPack::SetLocalize() {
    const char* keys[] = {"$strKey_Premium_Pack_Title",
                          "$strKey_Premium_Pack_Description",
                          "$strKey_Premium_Pack_Merge_Tip",
                          "$strKey_UI_Holding",
                          "$strKey_UI_Holding",
                          "$strKey_UI_Holding"};
    // Keys and labels are paired by position and the shorter of the two ends the loop, so a popup
    // with four labels uses the first four keys.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

const qlData::rtDataShopPack* UIPremiumPack::GetPackRow() const { return QLDataManager::m_dataShopPremiumPack.get(); }

eng::DateTime UIPremiumPack::GetLimitTime() const {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Without a player the end time is a default DateTime.
    return player ? player->GetPremiumPackEndTime() : eng::DateTime{};
}
