/*
 * Drives the membership popup: it gives the cards and the top bar callbacks that lead back here,
 * fills each card from an offer row and the player's record, and passes purchases to the shop and
 * claims to the server. Both replies take the same road: the cards are refilled through
 * SetMembershipInfo, the reward popup is shown, and its callback starts the icon flight on the
 * card concerned. Callbacks hold an eng::Ref and test Get() when they run, since the popup or card
 * may be gone by then. Clicks reach the popup after SetEvent, and a card has nothing to buy until
 * SetInfo has given it an offer.
 */
#include "Script/Lobby/Bonus/UIMembership.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDBMInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Bonus/UIMembershipItem.h"
#include "Script/Lobby/Shop.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;

// Silver comes before gold, and an unset reference is left out, so callers can loop over the
// result without null checks.
std::vector<UIMembershipItem*> UIMembership::Cards() const {
    std::vector<UIMembershipItem*> cards;
    for (UIMembershipItem* card : {m_UIMembershipItemSilver.Get(), m_UIMembershipItemGold.Get()})
        if (card) cards.push_back(card);
    return cards;
}

void UIMembership::SetLocalize() {
    for (auto& label : m_textLocalize)
        IUITools::SetLabelText(label, TamrelDataManager::ToLocalize("$strKey_Membership_Description"));
}

void UIMembership::OnLanguageChange() {
    SetLocalize();
    // The card's own pass redoes its fixed labels; title, abilities and time left come from the
    // offer row and are rewritten only by filling the card again. That refill also folds the
    // card's info panel.
    for (UIMembershipItem* card : Cards()) {
        card->OnLanguageChange();
        SetMembershipInfo(card);
    }
}

void UIMembership::OnUpdateUI() {
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetInfo();
}

void UIMembership::SetEvent(const std::function<void()>& evtUpdateUI, std::function<void()> evtChangeLanguage,
                            ShortCutCallback evtShortCut) {
    EventUpdateUI = evtUpdateUI;
    EventShortCut = std::move(evtShortCut);
    eng::Ref<UIMembership> self(this);
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get())
        top->SetEvent(evtUpdateUI, std::move(evtChangeLanguage),
                      [self](UnderMenuType menu, tamrelData::CommDefine::ShopCategoryType category,
                             tamrelData::CommDefine::UpgradeType upgrade, int32_t popupId) {
                          if (UIMembership* p = self.Get()) p->OnShortCut(menu, category, upgrade, popupId);
                      });
    // The cards report themselves as the argument, so one set of callbacks serves both and the
    // handlers need not know which card was clicked.
    auto purchase = [self](UIMembershipItem* card) {
        if (UIMembership* p = self.Get()) p->OnPurchase(card);
    };
    auto extend = [self](UIMembershipItem* card) {
        if (UIMembership* p = self.Get()) p->OnExtend(card);
    };
    auto claim = [self](UIMembershipItem* card) {
        if (UIMembership* p = self.Get()) p->OnClaim(card);
    };
    ItemDescriptionOpener tooltip = [self](int32_t item, int32_t count, const eng::Vector3& at, bool image) {
        if (UIMembership* p = self.Get()) p->OnOpenItemDescription(item, count, at, image);
    };
    for (UIMembershipItem* card : Cards()) card->SetEvent(purchase, extend, claim, tooltip, evtUpdateUI);
}

void UIMembership::SetInfo() {
    SetLocalize();
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetInfo();
    for (UIMembershipItem* card : Cards()) SetMembershipInfo(card);
}

// Matches by membership type and takes the first offer that fits; null entries are skipped. The
// player's record is looked up by the offer's Index, and without a player the card gets a null
// record, which it shows as no membership. If no offer matches, the card keeps what it had.
void UIMembership::SetMembershipInfo(UIMembershipItem* card) {
    if (!card) return;
    for (const auto& offer : QLDataManager::m_listMembership) {
        if (!offer || offer->m_eMembershipType != card->GetMembershipType()) continue;
        const PlayerGameInfo* player = PlayerGameInfo::Instance();
        card->SetInfo(offer, player ? player->GetMembershipInfo(offer->Index) : nullptr);
        return;
    }
}

void UIMembership::OnShortCut(UnderMenuType, tamrelData::CommDefine::ShopCategoryType category,
                              tamrelData::CommDefine::UpgradeType upgrade, int32_t popupId) {
    // The bar's currency buttons always lead to the shop tab.
    if (EventShortCut) EventShortCut(UnderMenuType::UMT_Shop, category, upgrade, popupId);
    Close();
}

void UIMembership::OnOpenItemDescription(int32_t itemIndex, int32_t count, const eng::Vector3& position,
                                         bool imageAndText) {
    UIItemDescription* tooltip = UIFunction::GetUIItemDescription();
    if (!tooltip) return;
    tooltip->SetInfo(transform(), FindItemRow(itemIndex), count, position, imageAndText);
}

void UIMembership::OnPurchase(UIMembershipItem* card) {
    Shop* shop = Shop::Instance();
    // The card must have been filled and its offer must link a shop row; otherwise the click ends
    // here without reaching the shop.
    if (!card || !card->m_dataMembership || !shop) return;
    const Shop::ShopRow record = card->m_dataMembership->linkShopMembership;
    if (!record) return;
    // The shop gets this popup's shortcut before the purchase starts, so it is in place for
    // whatever the purchase leads to.
    shop->SetEvent(EventShortCut);
    eng::Ref<UIMembership> self(this);
    // Purchase and extension are the same row: the server adds the days to what is left.
    shop->OnBuyShopItem(record, 1, false,
                        [self](const Shop::ShopRow& bought, const std::vector<ChangeItemInfo>& changes) {
                            if (UIMembership* p = self.Get()) p->OnBuyShopItemResult(bought, changes);
                        });
}

void UIMembership::RemoveEnergyEntries(std::vector<ChangeItemInfo>& changes) {
    // Walks from the back so that erasing does not disturb entries still to be visited. With three
    // entries and energy at 1, index 2 is checked first, 1 is erased, the old entry 2 slides into
    // its place already checked, and 0 follows. The test i-- > 0 also ends cleanly on an empty
    // list, where a plain unsigned countdown would wrap.
    for (size_t i = changes.size(); i-- > 0;) {
        const ChangeItemInfo& change = changes[i];
        if (change.eItemType != ItemType::IT_Currency) continue;
        // The cast yields null for an unknown item or one that is not a currency row, and such
        // entries stay in the list.
        const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(FindItemRow(change.nIndex));
        if (currency && currency->m_eCurrencyType == CurrencyType::CT_Energy)
            changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The list is taken by value because the energy entries are removed from it before it is shown.
void UIMembership::OnBuyShopItemResult(const std::shared_ptr<const qlData::rtDataShop>& row,
                                       std::vector<ChangeItemInfo> changes) {
    // The bought card is found by its shop row's Index. With a null row or no match it stays null:
    // the cards are still refreshed and the reward still shown, only the flight is left out.
    UIMembershipItem* bought = nullptr;
    for (UIMembershipItem* card : Cards())
        if (!bought && row && card->GetDataShop() && card->GetDataShop()->Index == row->Index) bought = card;
    for (UIMembershipItem* card : Cards()) SetMembershipInfo(card);
    RemoveEnergyEntries(changes);
    eng::Ref<UIMembershipItem> target(bought);
    GamePopupManager::OnRewardItemShop(changes, [target] {
        if (UIMembershipItem* card = target.Get()) card->OnPurchaseRewardEffect();
    });
}

// Sends the card's membership index to the server; everything else happens in the reply. Nothing
// on the card changes at the click itself.
void UIMembership::OnClaim(UIMembershipItem* card) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!card || !client) return;
    eng::Ref<UIMembership> self(this);
    eng::Ref<UIMembershipItem> target(card);
    const bool sent = client->sendMembershipReward(
        card->GetMembershipIndex(),
        [self, target](const JsonPtr& data) {
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            // The membership record is stored before the cards are refilled, because
            // SetMembershipInfo reads it back from the player; the other way round they would show
            // the old claim state. The player data is updated even if the popup has gone, as only
            // the refill depends on it.
            if (player) player->SetBMInfo(data);
            if (UIMembership* p = self.Get())
                for (UIMembershipItem* c : p->Cards()) p->SetMembershipInfo(c);
            std::vector<ChangeItemInfo> gained;
            if (player) gained = player->UpdateGameInfo(data);
            GamePopupManager::OnRewardItemShop(gained, [target] {
                if (UIMembershipItem* c = target.Get()) c->OnDailyRewardEffect();
            });
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    // The loading cover is raised only for a request that was really sent, since it is the
    // request's own callback that takes it down again.
    if (sent) GamePopupManager::ShowLoading(false);
}
