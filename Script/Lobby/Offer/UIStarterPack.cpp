/*
 * Fills the starter pack popup and, depending on the purchase count, its first-purchase section.
 * SetInfo lets the base do its part first, then derives both the section's visibility and the
 * frame height from the same count, so the two change together. The gift tiles are built at the
 * first showing and afterwards only shown or hidden. Once the reward effect is done, control
 * passes to EventPremiumPack if one was set.
 */
#include "Script/Lobby/Offer/UIStarterPack.h"

#include "Script/Common/UIResultListItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Offer/OfferRules.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

void UIStarterPack::SetLocalize() {
    const char* keys[] = {"$strKey_Starter_Pack_Title",
                          "$strKey_Starter_Pack_Description",
                          "$strKey_Starter_Pack_Merge_Tip",
                          "$strKey_UI_Holding",
                          "$strKey_UI_Holding",
                          "$strKey_UI_Holding",
                          "$strKey_Starter_Pack_Description2"};
    // Pairing is by position, so the last key is used only when the popup has at least seven
    // labels.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIStarterPack::SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtUpdateOpenContents,
                             std::function<void()> evtPremiumPack) {
    // The base takes the two common callbacks; the third is kept here until OnRewardEffectDone.
    UIBMContents::SetEvent(std::move(evtUpdateUI), std::move(evtUpdateOpenContents));
    EventPremiumPack = std::move(evtPremiumPack);
}

void UIStarterPack::SetInfo(eng::Transform* tranParent, const eng::Vector3& vRewardStart) {
    UIBMContents::SetInfo(tranParent, vRewardStart);
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDUserShopInfo* shop = player ? player->GetShopInfo() : nullptr;
    // A missing player or missing shop info counts as zero purchases, the same as a player who has
    // bought nothing.
    const int64_t purchases = shop ? shop->PurchaseCount() : 0;
    const bool show = offer::ShowsFirstPurchase(purchases);
    IUITools::SetActive(m_objFirstPurchase, show);
    if (show) {
        // Adding tiles on every call would pile up duplicates in the grid, so an already filled
        // list is reused.
        if (m_listUIFirstPurchaseRewardItem.empty()) {
            const auto& gift = QLDataManager::m_dataFirstPurchase;
            eng::Transform* grid = m_tranFirstPurchaseGrid.Get();
            AddRewardItem(grid, m_listUIFirstPurchaseRewardItem, gift.linkRewardItem_1, gift.m_nRewardItemCount_1);
            AddRewardItem(grid, m_listUIFirstPurchaseRewardItem, gift.linkRewardItem_2, gift.m_nRewardItemCount_2);
            AddRewardItem(grid, m_listUIFirstPurchaseRewardItem, gift.linkRewardItem_3, gift.m_nRewardItemCount_3);
            SortUIItemPosition(m_listUIFirstPurchaseRewardItem, 0);
        }
        // Reused tiles may have been hidden by the other branch in an earlier call.
        for (auto& tile : m_listUIFirstPurchaseRewardItem) IUITools::SetActive(tile, true);
    } else {
        for (auto& tile : m_listUIFirstPurchaseRewardItem) IUITools::SetActive(tile, false);
    }
    // Only the height depends on the purchases; the current width is passed back unchanged.
    if (eng::UIRect* frame = m_rectTranWindow.Get())
        frame->SetSize({frame->size().x, offer::StarterFrameHeight(purchases)});
}

void UIStarterPack::OnRewardEffectDone() {
    if (EventPremiumPack) EventPremiumPack();
}

const qlData::rtDataShopPack* UIStarterPack::GetPackRow() const { return QLDataManager::m_dataShopStarterPack.get(); }

eng::DateTime UIStarterPack::GetLimitTime() const {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetStarterPackEndTime() : eng::DateTime{};
}
