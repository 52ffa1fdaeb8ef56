/*
 * Drives the shop tutorial from the tab tap to the closed crate popup. SetInfo adds only the two
 * steps that need no shop layout; entering TS_MoveShop switches the tab, scrolls, and then has
 * AppendCrateSteps measure the key button and add the rest. Entering TS_BuySupplyCrateItem sends
 * the purchase, whose reply opens the crate popup and moves the tutorial on. From there OnUpdate
 * watches that popup, first to bring it to the front and then to notice that it was closed.
 */
#include "Script/Tutorial/TutorialShop.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIResultItemChest.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/Shop/UIShopPanels.h"
#include "Script/Lobby/Shop/UIShopSupplyCrateItem.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Network/WebNetworkGame.h"
#include "platform/Camera.h"
#include "platform/UI.h"

using tamrelData::CommDefine::ShopCategoryType;

namespace {
// Shared by the purchase reply, which opens the popup, and by OnUpdate, which looks for it under
// the same id.
constexpr int kCratePopup = PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST);
}  // namespace

void TutorialShop::SetInfo(eng::Camera* camera, UIUnderMenu* underMenu, UIShop* shop) {
    m_camera = camera;
    m_UIUnderMenu = underMenu;
    m_UIShop = shop;
    AddTabIconStep(camera, underMenu, UnderMenuType::UMT_Shop, TS_ClickShop);
    AddStep().StepType(TS_MoveShop);
}

// Must run after the shop tab is shown and scrolled, because the key button's overlay position is
// read once, here, and stored in the step.
void TutorialShop::AppendCrateSteps() {
    UIShop* shop = m_UIShop.Get();
    m_UISupplyCrateItem = shop ? shop->GetUISupplyCrateItem() : nullptr;
    UIShopCategorySupplyCrate* crate = m_UISupplyCrateItem.Get();
    // Refreshes the normal crate's free button before the key button is forced visible below.
    if (UIShopSupplyCrateNormalItem* normal = crate ? crate->m_UIShopSupplyCrateNormalItem.Get() : nullptr)
        normal->UpdateFreeButton();
    eng::Transform* key = crate ? crate->GetPayKeyButtonTransform(0) : nullptr;
    // The crate hides its key button while no key is held; the tutorial's crate is free, so the button
    // shows while it is pointed at, until the crate's next fill.
    if (key) key->sceneObject()->SetActive(true);
    const eng::Vector2 pos = OverlayPosition(m_camera.Get(), key);
    AddStep()
        .StepType(TS_ClickSupplyCrate)
        .Position(pos)
        .TargetObejct(key, pos)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 70})
        .FingerClick({0, 4, 150, 75});
    // From here on no step takes a tap through the overlay: the purchase reply, the crate popup's
    // state and the final timer move them on.
    AddStep().StepType(TS_BuySupplyCrateItem);
    AddStep().StepType(TS_BuySupplyCrateItemDone);
    AddStep().StepType(TS_BuySupplyCrateEffect);
    AddStep().StepType(TS_BuyShopDone).AutoCloseTime(1.0f);
}

void TutorialShop::StartStep() {
    Tutorial::StartStep();
    switch (CurrentStepType()) {
        case TS_MoveShop:
            if (UIUnderMenu* menu = m_UIUnderMenu.Get()) menu->OnChangeMenu(UnderMenuType::UMT_Shop);
            // Tab, scroll, append, Next: the position is measured on the scrolled page, and Next
            // needs the appended steps in the list.
            if (UIShop* shop = m_UIShop.Get()) shop->OnMoveShop(ShopCategoryType::SCT_SupplyChest);
            AppendCrateSteps();
            Next();
            break;
        case TS_BuySupplyCrateItem: SendBuyCrate(); break;
        default: break;
    }
}

void TutorialShop::SendBuyCrate() {
    UIShopCategorySupplyCrate* crate = m_UISupplyCrateItem.Get();
    const UIShopSupplyCrateNormalItem* normal = crate ? crate->m_UIShopSupplyCrateNormalItem.Get() : nullptr;
    // The row comes from the crate on screen, so the item bought is the one the player was pointed
    // at. A missing crate, item or row gives null and aborts below.
    const ShopRowRef row = normal ? normal->m_dataShopSupplyChest : nullptr;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !row) {
        Abort();
        return;
    }
    // Weak, so a late reply neither keeps the tutorial alive nor touches one that is gone.
    std::weak_ptr<Tutorial> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<TutorialShop>(weak.lock()); };
    auto success = [self, row](const JsonPtr& data) {
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        auto t = self();
        if (!player || !t) return;
        // The account is updated first, and the changes this returns are what the crate popup is
        // filled with.
        const std::vector<ChangeItemInfo> items = player->UpdateGameInfo(data);
        GamePopupManager* popups = GamePopupManager::Instance();
        auto* chest = popups ? dynamic_cast<UIResultItemChest*>(popups->OpenPopup(kCratePopup)) : nullptr;
        if (chest) chest->SetInfo(row.get(), items);
        t->m_UIResultItemChest = chest;
        // Recording starts here, while the crate is still on show, so the wait for it at the
        // tutorial's end may already be over when the player closes the popup.
        t->SendTutorialComplete();
        if (t->EventUpdateUI) t->EventUpdateUI();
        t->Next();
    };
    // A refusal (2001 opens the not-enough prompt, any other code the error box): no crate to show, so
    // the overlay goes with nothing recorded and the tutorial comes again; the crate's key button is as
    // its fill leaves it.
    auto fail = [self](int code, const JsonPtr& error) {
        auto t = self();
        if (!t) return;
        // Refills the crate, which undoes the SetActive(true) that AppendCrateSteps put on the key
        // button.
        if (UIShopCategorySupplyCrate* c = t->m_UISupplyCrateItem.Get()) c->SetInfo();
        t->AbortOnRefusal(code, error ? error->dump() : std::string());
    };
    // False means that no request went out, so neither callback can end the step; abort before any
    // loading display is shown.
    if (!client->sendTutorialShopBuyItem(row->Index, WebNetworkGame::GetShopMarketType(), success, fail,
                                         [] { GamePopupManager::HideLoading(); })) {
        Abort();
        return;
    }
    GamePopupManager::ShowLoading(false);
}

bool TutorialShop::OnUpdate(float deltaTime) {
    // Checked after the base update, which may itself have ended or aborted the tutorial this
    // frame.
    if (!Tutorial::OnUpdate(deltaTime) || IsAborted() || IsEnded()) return false;
    GamePopupManager* popups = GamePopupManager::Instance();
    switch (CurrentStepType()) {
        case TS_BuySupplyCrateItemDone:
            // The crate shows above the overlay, the player's next tap being on it.
            if (popups && popups->IsOpenedPopup(kCratePopup)) {
                // Moved to the front before Next; the following step does not ask for MoveToTop,
                // so starting it leaves the crate above the overlay.
                popups->MoveToFront(kCratePopup);
                Next();
            } else if (popups) {
                m_UIResultItemChest = popups->OpenPopup(kCratePopup);
            }
            break;
        case TS_BuySupplyCrateEffect:
            // A popup that is gone, closing or no longer open all count as closed by the player,
            // whichever state this frame happens to catch.
            if (UIPopup* chest = m_UIResultItemChest.Get(); !chest || chest->IsClosing() || !chest->IsOpened()) Next();
            break;
        default: break;
    }
    return true;
}
