/*
 * Runs a time-limited pack offer from its opening to its purchase or expiry. SetInfo resets the
 * flags and fills the popup from the row and limit time that the subclass supplies, and Update
 * then counts down and closes it at the limit. A purchase goes through the shop, whose answer sets
 * m_bReward before closing; that flag tells CloseWindow to hide the window only and
 * CloseAnimationComplete to leave the refresh to coRewardEffect. Callbacks that can arrive late
 * hold an eng::Ref and test it before touching the popup.
 */
#include "Script/Lobby/Offer/UIBMContents.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Offer/OfferRules.h"
#include "Script/Lobby/Offer/OfferTiles.h"
#include "Script/Lobby/Offer/UIBMContentsMergeItem.h"
#include "Script/Lobby/Shop.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UI.h"

void UIBMContents::SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtUpdateOpenContents) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventUpdateOpenContents = std::move(evtUpdateOpenContents);
}

// Must run at each opening, because an earlier purchase leaves the window and the back screen
// hidden and an earlier expiry leaves m_bLimitHandled set. Without a pack row no tiles are built,
// the price is left alone and the merge preview is empty.
void UIBMContents::SetInfo(eng::Transform* tranParent, const eng::Vector3& vRewardStart) {
    m_tranParent = tranParent;
    m_vRewardStart = vRewardStart;
    m_bReward = false;
    m_bLimitHandled = false;
    IUITools::SetActive(m_imgBackScreen, true);
    IUITools::SetActive(m_objWindow, true);
    SetLocalize();
    m_dateBuyLimitedTime = GetLimitTime();
    const qlData::rtDataShopPack* row = GetPackRow();
    // Only an empty list is filled, so opening the popup again doesn't add a second set of tiles.
    // A missing item adds no tile, and the sort centres just the tiles that exist.
    if (m_listUIRewardItem.empty() && row) {
        AddRewardItem(m_tranGrid.Get(), m_listUIRewardItem, row->linkBuyItem, row->m_nBuyItemCount);
        AddRewardItem(m_tranGrid.Get(), m_listUIRewardItem, row->linkBuyItem_2, row->m_nBuyItemCount_2);
        AddRewardItem(m_tranGrid.Get(), m_listUIRewardItem, row->linkBuyItem_3, row->m_nBuyItemCount_3);
        SortUIItemPosition(m_listUIRewardItem, 0);
    }
    // The cast gives null for a missing item as well as for a row of another type. The warning
    // below therefore tests linkBuyItem itself and speaks only in the second case.
    const auto* equip = row ? dynamic_cast<const qlData::rtDataItemEquip*>(row->linkBuyItem) : nullptr;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!equip && row && row->linkBuyItem)
        eng::Log::Warning("[UIBMContents] the pack's first item " + std::to_string(row->linkBuyItem->Index) +
                          " is no equipment; the merge preview stays empty");
    SetMergeItem(equip, equip && player ? player->GetItemCount(equip->m_eItemType, equip->Index) : 0);
    if (row) UIFunction::SetShopPayInfo(nullptr, m_textPaymentCount.Get(), row, 0);
    IUITools::SetLabelText(m_textRemainTime, "");
}

UIResultListItem* UIBMContents::AddRewardItem(eng::Transform* grid, std::vector<eng::Ref<UIResultListItem>>& list,
                                              const qlData::rtDataItem* item, int64_t count) {
    return offer::AddTile(m_objItemTemplate.Get(), grid, list, item, count);
}

// The ticks are asked for by slot count and read by slot index, so an unset slot is skipped
// without shifting the ticks of the slots after it. With no item the owned count is taken as 0.
void UIBMContents::SetMergeItem(const qlData::rtDataItemEquip* item, int64_t nExistCount) {
    const auto slots = static_cast<int32_t>(m_arrUIMergeItem.size());
    const std::vector<bool> ticks = offer::MergeTicks(slots, item ? nExistCount : 0);
    for (int32_t i = 0; i < slots; ++i) {
        UIBMContentsMergeItem* slot = m_arrUIMergeItem[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        if (!item) {
            slot->ShowEmpty();
            slot->SetCheck(false);
            continue;
        }
        // SetData hides the tick, so SetCheck has to come second.
        slot->SetData(item);
        slot->SetCheck(ticks[static_cast<size_t>(i)]);
    }
    UIItemEquip* result = m_uiMergeItemResult.Get();
    if (!result) return;
    // The result slot shows the next grade of the same item. It is empty when there is no item,
    // and also when the item has no next grade.
    const qlData::rtDataItemEquip* next = item ? QLDataManager::GetDataNextGradeItemEquip(item) : nullptr;
    if (next)
        result->SetData(next);
    else
        result->ShowEmpty();
}

void UIBMContents::SortUIItemPosition(std::vector<eng::Ref<UIResultListItem>>& list, float fOffSetY) {
    offer::SortTiles(list, m_fItemGap, fOffSetY);
}

void UIBMContents::Update() {
    UIPopup::Update();
    if (!IsOpened()) return;
    // Computed anew from the server's time on each frame, so no rounding or skipped frame adds up.
    // With the limit 30 seconds away this is 30; at the limit it is 0 and the closing branch is
    // taken.
    const double left = (m_dateBuyLimitedTime - ServerUtcNow()).TotalSeconds();
    if (left <= 0) {
        IUITools::SetLabelText(m_textRemainTime, "");
        // The refresh runs once per opening, not on every frame of the close.
        if (m_bLimitHandled) return;
        // Set before the calls below, since CloseAnimationComplete reads it to leave out its own
        // refresh.
        m_bLimitHandled = true;
        if (EventUpdateUI) EventUpdateUI();
        Close();
        return;
    }
    IUITools::SetLabelText(m_textRemainTime,
                           textformat::Format(TamrelDataManager::ToLocalize("$strKey_Pack_Remain_Time"),
                                              UIFunction::FormatRemainTimeDefault(left)));
}

// GetPackRow gives a plain pointer while the shop takes a shared one. Comparing it with the
// starter row picks the matching shared pointer, and a row that isn't the starter is taken to be
// the premium pack. A row with Index 0 is never sent to the shop.
void UIBMContents::BuyPack() {
    Shop* shop = Shop::Instance();
    const qlData::rtDataShopPack* row = GetPackRow();
    if (!shop || !row || row->Index == 0) return;
    // The shop keeps the row it sells alive; the pack rows live as long as the content.
    Shop::ShopRow record = row == QLDataManager::m_dataShopStarterPack.get()
                               ? Shop::ShopRow(QLDataManager::m_dataShopStarterPack)
                               : Shop::ShopRow(QLDataManager::m_dataShopPremiumPack);
    eng::Ref<UIBMContents> self(this);
    shop->OnBuyShopItem(std::move(record), 1, false,
                        [self](const Shop::ShopRow& bought, const std::vector<ChangeItemInfo>& changes) {
                            if (UIBMContents* p = self.Get()) p->OnBuyShopItemResult(bought, changes);
                        });
}

void UIBMContents::OnBuyShopItemResult(const std::shared_ptr<const qlData::rtDataShop>&,
                                       const std::vector<ChangeItemInfo>& changes) {
    // Has to be set before Close, because both CloseWindow and CloseAnimationComplete choose their
    // path by it.
    m_bReward = true;
    Close();
    IUITools::SetActive(m_imgBackScreen, false);
    eng::Ref<UIBMContents> self(this);
    // The flights run after the reward popup closes, so they keep their own copy.
    GamePopupManager::OnRewardItemShop(changes, [self, gained = changes] {
        UIBMContents* p = self.Get();
        if (!p) return;
        // The flights start before the routine, which waits for as long as the item layer shows
        // any.
        offer::FlyGold(gained, p->EventUpdateUI);
        p->StartRoutine(p->coRewardEffect());
    });
}

// The layer is looked up again on each pass, so the wait also ends if it disappears. The refresh
// after the loop runs even when no gold flew, and the screen stays blocked until then.
eng::Routine UIBMContents::coRewardEffect() {
    ShowScreenBlock();
    while (UIGetItemManager* layer = UIGetItemManager::Instance()) {
        if (!layer->IsShowGetItems()) break;
        co_await eng::NextFrame{};
    }
    if (EventUpdateUI) EventUpdateUI();
    HideScreenBlock();
    OnRewardEffectDone();
    // The earlier close only hid the window. With the flag down, the base version is called
    // directly to finish the close.
    m_bReward = false;
    UIPopup::CloseWindow();
}

// EventUpdateOpenContents runs after each close animation, EventUpdateUI only after a plain close:
// a purchase leaves it to coRewardEffect, and an expiry ran it in Update.
void UIBMContents::CloseAnimationComplete() {
    if (EventUpdateOpenContents) EventUpdateOpenContents();
    // A close at the limit has refreshed the lobby already.
    if (!m_bReward && !m_bLimitHandled && EventUpdateUI) EventUpdateUI();
}

// During a reward the base close is held back, as coRewardEffect still runs on this popup and
// calls it at the end.
void UIBMContents::CloseWindow() {
    if (!m_bReward) {
        UIPopup::CloseWindow();
        return;
    }
    // Still in the popup stack while the reward runs, drawn no more.
    IUITools::SetActive(m_objWindow, false);
}
