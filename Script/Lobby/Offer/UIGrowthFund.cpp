/*
 * Groups the reward table by page and level, finds the highest page the player has opened, lays
 * out the tabs and passes the pages' events on to the shop and the server. SetInfo runs these
 * steps in a fixed order, since the tabs and the first page shown depend on m_eCurMaxOpenPage,
 * which in turn needs the grouped table. A purchase and a claim each end in a routine that blocks
 * the screen, plays an effect on the shown page and has EventUpdateUI refresh the lobby.
 */
#include "Script/Lobby/Offer/UIGrowthFund.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UIResultItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Bonus/BonusRules.h"
#include "Script/Lobby/Offer/OfferRules.h"
#include "Script/Lobby/Shop.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::UnlockContentsType;

void UIGrowthFund::SetLocalize() {
    // Labels are filled by position: three titles first, then each of five texts three times, once
    // per page. That makes 18 keys, for example 3 to 5 for the subtitle and 9 to 11 for the free
    // track. Labels or keys left over are ignored.
    std::vector<const char*> keys = {"$strKey_GrowthFund_Title_Growth", "$strKey_GrowthFund_Title_Sergeant",
                                     "$strKey_GrowthFund_Title_Lieutenant"};
    for (const char* key : {"$strKey_GrowthFund_SubTitle", "$strKey_GrowthFund_Description", "$strKey_UI_Free",
                            "$strKey_GrowthFund_Premiun", "$strKey_GrowthFund_Special"})
        for (int i = 0; i < 3; ++i) keys.push_back(key);
    for (size_t i = 0; i < m_textLocalize.size() && i < keys.size(); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

// Without a player, and for a number outside 1 to 3, the page counts as closed.
bool UIGrowthFund::IsPageOpen(int32_t page) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return false;
    switch (page) {
        case 1: return player->IsUnlockContents(UnlockContentsType::UCT_GrowthFund);
        case 2: return player->IsUnlockContents(UnlockContentsType::UCT_SergeantFund);
        case 3: return player->IsUnlockContents(UnlockContentsType::UCT_LieutenantFund);
        default: return false;
    }
}

void UIGrowthFund::InitData() {
    // A filled map is never filled again, which would list each row twice. If the table was
    // missing, the map is still empty and the next SetInfo tries again.
    if (!m_dicGrowthFundReward.empty()) return;
    const auto* method = QLDataManager::GetMethod();
    const auto* table = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::GrowthFundReward) : nullptr;
    if (!table) return;
    // Rows that share a page and a level end up in one list: two rows for page 2 at level 30 both
    // go to [2][30]. The map holds plain pointers to the table's rows, so the table must outlive
    // it.
    for (const auto& [index, row] : *table)
        if (const auto* r = dynamic_cast<const qlData::rtDataGrowthFundReward*>(row))
            m_dicGrowthFundReward[static_cast<int32_t>(r->m_eGrowthFundPageNumType)][r->m_nLevel].push_back(r);
}

void UIGrowthFund::SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                            ShortCutCallback evtShortCut) {
    // Copied here, not moved, because the top bar takes the originals by move just below. Moving
    // them at this point would hand it empty functions.
    EventUpdateUI = evtUpdateUI;
    EventChangeLanguage = evtChangeLanguage;
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get())
        top->SetEvent(std::move(evtUpdateUI), std::move(evtChangeLanguage), std::move(evtShortCut));
    // The pages keep these callbacks, so they reach the popup through a reference that is tested
    // on each call.
    eng::Ref<UIGrowthFund> self(this);
    for (auto& ref : m_arrUIGrowthFundPage)
        if (UIGrowthFundPage* page = ref.Get())
            page->SetEvent(
                [self](const qlData::rtDataItem* item, int32_t count, const eng::Vector3& at) {
                    if (UIGrowthFund* p = self.Get()) p->OnOpenItemDescription(item, count, at);
                },
                [self](const qlData::rtDataGrowthFundReward* row) {
                    if (UIGrowthFund* p = self.Get()) p->OnClaimReward(row);
                },
                [self](const std::shared_ptr<const qlData::rtDataShopGrowthFund>& row) {
                    if (UIGrowthFund* p = self.Get()) p->OnBuyShopItem(row);
                });
}

void UIGrowthFund::UpdateMaxOpenPage() {
    // The map runs in rising page order, so the last open page found is the highest: with pages 1
    // and 2 open the result is 2. With none open the value stays as it was, 0 at first.
    for (const auto& [page, levels] : m_dicGrowthFundReward)
        if (IsPageOpen(page)) m_eCurMaxOpenPage = page;
    m_bShowTap = m_eCurMaxOpenPage > 1;
}

void UIGrowthFund::SetInfo() {
    // Has to come before UpdateMaxOpenPage, which looks only at pages present in the map.
    InitData();
    SetLocalize();
    UpdateMaxOpenPage();
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetInfo();
    for (auto& ref : m_arrUIGrowthFundPage) {
        UIGrowthFundPage* page = ref.Get();
        if (!page) continue;
        // The page is given the address of the map's own entry, not a copy. It stays valid because
        // std::map doesn't move its entries and InitData doesn't rebuild them.
        auto found = m_dicGrowthFundReward.find(static_cast<int32_t>(page->m_eGrowthFundPageNumType));
        if (found != m_dicGrowthFundReward.end()) page->SetInfo(&found->second);
    }
    UpdateTapPosition();
    // Opens on the highest open page. If none is open the number is 0, and ClickTap does nothing.
    ClickTap(m_eCurMaxOpenPage);
}

void UIGrowthFund::UpdateTapPosition() {
    const std::vector<offer::FundTab> tabs =
        offer::FundTabsOf(m_eCurMaxOpenPage, static_cast<int32_t>(m_arrUIGrowthFundTapOff.size()));
    for (size_t i = 0; i < m_arrUIGrowthFundTapOff.size(); ++i) {
        UIGrowthFundTap* tap = m_arrUIGrowthFundTapOff[i].Get();
        // The list of selected-state rects may be shorter than the tab list, so it has its own
        // bounds check.
        eng::UIRect* on = i < m_arrRectTranTapOn.size() ? m_arrRectTranTapOn[i].Get() : nullptr;
        IUITools::SetActive(tap, tabs[i].shown);
        if (on) on->sceneObject()->SetActive(tabs[i].shown);
        if (!tabs[i].shown) continue;
        if (tap && tap->m_rectTran.Get()) tap->m_rectTran->SetAnchoredPosition({tabs[i].x, 0});
        // Only x comes from the layout; the selected-state rect keeps its own height, while the
        // plain tab is set to y 0.
        if (on) on->SetAnchoredPosition({tabs[i].x, on->anchoredPosition().y});
    }
}

void UIGrowthFund::ClickTap(int32_t page) {
    // A tab above the highest open page leaves the current page as it is: with 2 as the highest, a
    // click on 3 changes nothing.
    if (page == 0 || page > m_eCurMaxOpenPage) return;
    m_eCurShowPage = page;
    for (auto& ref : m_arrUIGrowthFundTapOff)
        if (UIGrowthFundTap* tap = ref.Get()) {
            const auto type = static_cast<int32_t>(tap->m_eGrowthFundPageNumType);
            // The first value says whether the tab is available, the second whether it is the
            // chosen one. With a single open page m_bShowTap is false, so no tab counts as
            // available.
            tap->OnSelect(m_bShowTap && m_eCurMaxOpenPage >= type, type == page);
        }
}

void UIGrowthFund::OnClickTap(UIGrowthFundTap* tap) {
    if (tap) ClickTap(static_cast<int32_t>(tap->m_eGrowthFundPageNumType));
}

void UIGrowthFund::OnUpdateUI() {
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetInfo();
    for (auto& ref : m_arrUIGrowthFundPage)
        if (UIGrowthFundPage* page = ref.Get()) page->OnUpdateUI();
}

// Returns null when no page has the current number; the effect routines then skip the effect but
// still refresh.
UIGrowthFundPage* UIGrowthFund::ShownPage() const {
    for (const auto& ref : m_arrUIGrowthFundPage)
        if (UIGrowthFundPage* page = ref.Get();
            page && static_cast<int32_t>(page->m_eGrowthFundPageNumType) == m_eCurShowPage)
            return page;
    return nullptr;
}

void UIGrowthFund::OnOpenItemDescription(const qlData::rtDataItem* item, int32_t count, const eng::Vector3& position) {
    UIFunction::OnOpenItemDescription(item, count, transform(), position, false);
}

void UIGrowthFund::OnBuyShopItem(const std::shared_ptr<const qlData::rtDataShopGrowthFund>& row) {
    Shop* shop = Shop::Instance();
    if (!row || !shop) return;
    eng::Ref<UIGrowthFund> self(this);
    // The callback needs only the grade, so it carries that number and not the row.
    const auto grade = static_cast<int32_t>(row->m_eGrowthFundGradeType);
    shop->OnBuyShopItem(row, 1, false, [self, grade](const Shop::ShopRow&, const std::vector<ChangeItemInfo>&) {
        // No reward popup: the track's button and rows show the unlock.
        if (UIGrowthFund* p = self.Get()) p->StartRoutine(p->coUnlockEffect(grade));
    });
}

// The unlock effect gets 0.4 seconds before the refresh runs, and the screen stays blocked over
// both.
eng::Routine UIGrowthFund::coUnlockEffect(int32_t grade) {
    ShowScreenBlock();
    if (UIGrowthFundPage* page = ShownPage()) page->OnRewardUnlockEffect(grade);
    co_await eng::WaitSeconds(0.4f);
    if (EventUpdateUI) EventUpdateUI();
    HideScreenBlock();
}

void UIGrowthFund::OnClaimReward(const qlData::rtDataGrowthFundReward* row) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!row || !client) return;
    eng::Ref<UIGrowthFund> self(this);
    // Grade and index are copied out as numbers, so the answer can be handled without the row
    // pointer.
    const auto grade = static_cast<int32_t>(row->m_eGrowthFundGradeType);
    const int32_t index = row->Index;
    const bool sent = client->sendGetGrowthFundReward(
        index,
        [self, grade, index](const JsonPtr& data) {
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            std::vector<ChangeItemInfo> changes;
            if (player) {
                // One answer carries both the fund's state and the general changes. Both are
                // stored before the effect starts, and even when the popup is gone.
                player->SetGrowthFundInfo(data);
                changes = player->UpdateGameInfo(data);
            }
            if (UIGrowthFund* p = self.Get()) p->StartRoutine(p->coClaimEffect(grade, index, std::move(changes)));
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

// The changes are taken by value because the routine must own them across its waits; the callback
// that started it has ended by then.
eng::Routine UIGrowthFund::coClaimEffect(int32_t grade, int32_t index, std::vector<ChangeItemInfo> changes) {
    ShowScreenBlock();
    if (UIGrowthFundPage* page = ShownPage())
        if (UIGrowthFundList* list = page->m_UIGrowthFundList.Get()) list->OnClaimEffect(grade, index);
    co_await eng::WaitSeconds(0.1f);
    // The flights wait until the reward popup has closed. If no popup came back, the loop ends at
    // once.
    eng::Ref<UIPopup> reward(GamePopupManager::OnRewardItem(changes, nullptr, true));
    while (reward.Get() && reward->IsOpened()) co_await eng::NextFrame{};
    bool flew = false;
    UIGetItemManager* layer = UIGetItemManager::Instance();
    for (const ChangeItemInfo& change : changes) {
        // Only currencies fly. Without the item layer nothing does, so flew stays false and the
        // refresh comes from the end of this routine.
        if (change.eItemType != ItemType::IT_Currency || !layer) continue;
        const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(FindItemRow(change.nIndex));
        if (!currency) continue;
        const CurrencyType type = currency->m_eCurrencyType;
        // Both ruby types fly to the ruby counter and both gold types to the gold counter; other
        // currencies are left out.
        const bool ruby = type == CurrencyType::CT_RubyFree || type == CurrencyType::CT_Ruby;
        const bool gold = type == CurrencyType::CT_GoldFree || type == CurrencyType::CT_Gold;
        if (!ruby && !gold) continue;
        // EventUpdateUI is handed to the flight itself, which is why no refresh is called below
        // once something flew.
        layer->OnShowGetItems(
            ruby ? GetItemType::GIT_Ruby : GetItemType::GIT_Gold,
            ruby ? GetItemTargetType::GITT_LobbyTopInfoRuby : GetItemTargetType::GITT_LobbyTopInfoGold,
            currency->m_strIconName, change.lCount, EventUpdateUI, eng::Vector3::zero(),
            bonus::FlightSplit(change.lCount), 100, 0.1f, 0.8f, 1.1f, 1.0f, 0.4f);
        flew = true;
    }
    // Without a flight the lobby would stay stale until some later refresh.
    if (!flew && EventUpdateUI) EventUpdateUI();
    HideScreenBlock();
}
