/*
 * Shows the first-purchase gift and pays it out. SetInfo builds the tiles once and picks the
 * visible button from the purchase count; a claim goes to the server, its answer updates the
 * player's data, and OnReward shows what was gained. While m_bReward is set the popup stays in the
 * stack with its window hidden, until coRewardEffect has waited for the flights, run both update
 * events and closed it. The next SetInfo shows the window and back screen again.
 */
#include "Script/Lobby/Offer/UIFirstPurchase.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Offer/OfferRules.h"
#include "Script/Lobby/Offer/OfferTiles.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

void UIFirstPurchase::SetLocalize() {
    // Keys and labels are paired by position, so the label list must keep this order. The shorter
    // of the two ends the loop.
    const char* keys[] = {"$strKey_First_Purchase_Title", "$strKey_First_Purchase_Description", "$strKey_UI_GoToShop",
                          "$strKey_UI_Claim"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIFirstPurchase::SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtUpdateOpenContents,
                               ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventUpdateOpenContents = std::move(evtUpdateOpenContents);
    EventShortCut = std::move(evtShortCut);
}

void UIFirstPurchase::SetInfo(eng::Transform* tranParent, const eng::Vector3& vRewardStart) {
    m_tranParent = tranParent;
    m_vRewardStart = vRewardStart;
    m_bReward = false;
    IUITools::SetActive(m_objWindow, true);
    IUITools::SetActive(m_imgBackScreen, true);
    SetLocalize();
    // The tiles are made at the first opening and kept for later ones; filling a list that has
    // entries would double them.
    if (m_listUIRewardItem.empty()) {
        const auto& gift = QLDataManager::m_dataFirstPurchase;
        const eng::Template* prefab = m_objItemTemplate.Get();
        eng::Transform* grid = m_tranGrid.Get();
        offer::AddTile(prefab, grid, m_listUIRewardItem, gift.linkRewardItem_1, gift.m_nRewardItemCount_1);
        offer::AddTile(prefab, grid, m_listUIRewardItem, gift.linkRewardItem_2, gift.m_nRewardItemCount_2);
        offer::AddTile(prefab, grid, m_listUIRewardItem, gift.linkRewardItem_3, gift.m_nRewardItemCount_3);
        offer::SortTiles(m_listUIRewardItem, m_fItemGap, 0);
    }
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDUserShopInfo* shop = player ? player->GetShopInfo() : nullptr;
    // Without a player or shop info the count is 0, the same as for a player who has bought
    // nothing.
    const offer::FirstPurchaseButtons buttons = offer::FirstPurchaseButtonsOf(shop ? shop->PurchaseCount() : 0);
    IUITools::SetActive(m_objGoToShop, buttons.goToShop);
    IUITools::SetActive(m_objClaim, buttons.claim);
}

// The popup closes even when no shortcut handler is set.
void UIFirstPurchase::OnClickGoToShop() {
    if (EventShortCut)
        EventShortCut(UnderMenuType::UMT_Shop, tamrelData::CommDefine::ShopCategoryType::SCT_None,
                      tamrelData::CommDefine::UpgradeType::UT_Normal, 0);
    Close();
}

void UIFirstPurchase::OnClickClaim() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    // While a reward is running the flag is set, and another claim is ignored.
    if (!client || m_bReward) return;
    eng::Ref<UIFirstPurchase> self(this);
    const bool sent = client->sendFirstPurchaseReward(
        [self](const JsonPtr& data) {
            // The player's data takes the answer even if the popup is gone by now; only the
            // display below depends on the popup. Without a player the list of gains is empty.
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            const std::vector<ChangeItemInfo> gained =
                player ? player->UpdateGameInfo(data) : std::vector<ChangeItemInfo>{};
            if (UIFirstPurchase* p = self.Get()) p->OnReward(gained);
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    // Shown only for a request that went out, because the request's last callback is what hides
    // it.
    if (sent) GamePopupManager::ShowLoading(false);
}

void UIFirstPurchase::OnReward(const std::vector<ChangeItemInfo>& changes) {
    // Set before Close, so that CloseWindow hides the window and doesn't end the popup.
    m_bReward = true;
    Close();
    IUITools::SetActive(m_imgBackScreen, false);
    eng::Ref<UIFirstPurchase> self(this);
    // The changes belong to the claim callback, which ends long before the reward popup closes, so
    // the lambda captures its own copy.
    GamePopupManager::OnRewardItemShop(changes, [self, changes] {
        UIFirstPurchase* p = self.Get();
        if (!p) return;
        offer::FlyGold(changes, p->EventUpdateUI);
        p->StartRoutine(p->coRewardEffect());
    });
}

// Waits until the item layer shows nothing or no longer exists, looking it up anew on each frame.
// Both events run after the wait, so they come even if no gold flew.
eng::Routine UIFirstPurchase::coRewardEffect() {
    ShowScreenBlock();
    while (UIGetItemManager* layer = UIGetItemManager::Instance()) {
        if (!layer->IsShowGetItems()) break;
        co_await eng::NextFrame{};
    }
    if (EventUpdateOpenContents) EventUpdateOpenContents();
    if (EventUpdateUI) EventUpdateUI();
    HideScreenBlock();
    m_bReward = false;
    // The base version finishes the close that CloseWindow below held back.
    UIPopup::CloseWindow();
}

void UIFirstPurchase::CloseWindow() {
    if (!m_bReward) {
        UIPopup::CloseWindow();
        return;
    }
    // Still in the popup stack while the reward runs, drawn no more.
    IUITools::SetActive(m_objWindow, false);
}
