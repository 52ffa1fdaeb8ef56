/*
 * Fills a popup that previews what an equipment item gives back and then asks the server to do it.
 * SetInfo hands one shared item to every window, and each window works out its own refund through
 * QLDataManager and lays it out as tiles. The tabs only switch which window is visible. A click
 * goes through Send to the server, and the reply lands in LevelDownResult, which updates the
 * player data, runs the two callbacks and starts closing. The changes wait in m_listChangeItemInfo
 * until CloseAnimationComplete passes them to the refund popup.
 */
#include "Script/Equip/UIEquipLevelDown.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

using tamrelData::CommDefine::ItemType;

// ---- refund tile ----

void UIEquipLevelDownItem::SetInfo(const qlData::rtDataItem* row, int64_t count) {
    // The positions here are the indices used in the switch below, so the two must be changed
    // together.
    UIItem* tiles[] = {m_UIItemCurrency.Get(), m_UIItemChip.Get(), m_UIItemEquip.Get(), m_UIItemMaterial.Get()};
    for (UIItem* tile : tiles)
        if (tile) tile->sceneObject()->SetActive(false);
    // A null row leaves all four tiles hidden, which is how the windows blank a tile before reuse.
    if (!row) return;
    UIItem* shown = nullptr;
    switch (row->m_eItemType) {
        case ItemType::IT_Currency: shown = tiles[0]; break;
        case ItemType::IT_Chip: shown = tiles[1]; break;
        case ItemType::IT_Equip: shown = tiles[2]; break;
        case ItemType::IT_Material: shown = tiles[3]; break;
        // Any other item type shows nothing, even though the row exists.
        default: return;
    }
    if (!shown) return;
    shown->sceneObject()->SetActive(true);
    // The currency tile has its own SetData for a currency row. The inner cast yields null if the
    // row is marked as currency but is of another class.
    if (auto* currency = dynamic_cast<UIItemCurrency*>(shown))
        currency->SetData(dynamic_cast<const qlData::rtDataItemCurrency*>(row), count);
    else
        shown->SetData(row, count);
}

// ---- windows ----

void UIEquipLevelDownWindowBase::SetInfo(std::shared_ptr<ItemEquipInfo> item) {
    // The item is moved into the member, so an override that calls this first must read
    // m_ItemEquipInfo afterwards and not its own parameter.
    m_ItemEquipInfo = std::move(item);
    // Tiles are kept from one item to the next. Without this pass, an item refunding two things
    // after one refunding three would still show the third tile.
    for (const auto& tile : m_listUIItem) {
        if (UIEquipLevelDownItem* t = tile.Get()) {
            t->SetInfo(nullptr, 0);
            t->sceneObject()->SetActive(false);
        }
    }
    if (UIItemEquip* tile = m_UIItemEquip.Get()) tile->SetInfo(m_ItemEquipInfo);
}

// Leaves the window in a neutral state in which neither outcome shows. The caller then turns on
// the button or the inactive objects, or nothing when there is no item.
void UIEquipLevelDownWindowBase::Reset(const char* disableKey) {
    if (eng::SceneObject* button = m_objActiveBtn.Get()) button->SetActive(false);
    for (const auto& o : m_arrObjInactive)
        if (eng::SceneObject* s = o.Get()) s->SetActive(false);
    IUITools::SetLabelText(m_textDisable, TamrelDataManager::ToLocalize(disableKey));
}

void UIEquipLevelDownWindowBase::ShowInactive() {
    for (const auto& o : m_arrObjInactive)
        if (eng::SceneObject* s = o.Get()) s->SetActive(true);
}

// Shows one tile per refund entry, in the map's order, reusing tiles already in m_listUIItem
// before making new ones. It relies on the base SetInfo having hidden the tiles from the previous
// item.
void UIEquipLevelDownWindowBase::LayoutRefund(const QLDataManager::RefundItemMap& refund) {
    const int n = static_cast<int>(refund.size());
    int i = 0;
    for (const auto& [index, count] : refund) {
        // Every earlier pass found or appended a tile, so i is never more than one past the end.
        // With two tiles and three entries, only the pass with i = 2 makes one.
        if (static_cast<size_t>(i) >= m_listUIItem.size()) {
            UIEquipLevelDownItem* made =
                m_itemTemplate && m_rectTranGrid.Get() ? m_itemTemplate(*m_rectTranGrid->sceneObject()) : nullptr;
            // Without a template, a grid or a new tile the layout stops here, and the remaining
            // entries are not shown.
            if (!made) return;
            m_listUIItem.emplace_back(made);
        }
        UIEquipLevelDownItem* tile = m_listUIItem[static_cast<size_t>(i)].Get();
        // An empty reference still uses up its index, so the entry is skipped and later tiles keep
        // their places.
        if (tile) {
            tile->sceneObject()->SetActive(true);
            tile->SetInfo(FindItemRow(index), count);
            // The x position depends on the total n as well as on i, so a reused tile has to be
            // placed again for each refund.
            if (eng::UIRect* rect = eng::UIRect::Of(tile->sceneObject()))
                rect->SetAnchoredPosition({TamrelMath::GetPosForCenterSort(n, i, kRefundGap), 0});
        }
        ++i;
    }
}

void UIEquipLevelDownWindowBase::Localize(const std::vector<const char*>& keys) {
    // The shorter of the two lists sets the limit, so extra labels keep their text and extra keys
    // are ignored.
    for (size_t i = 0; i < m_arrTextLocalize.size() && i < keys.size(); ++i)
        IUITools::SetLabelText(m_arrTextLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIEquipLevelDownWindow::SetInfo(std::shared_ptr<ItemEquipInfo> item) {
    UIEquipLevelDownWindowBase::SetInfo(std::move(item));
    Reset("$strKey_Equip_Level_Down_Already_Lowest");
    if (!m_ItemEquipInfo) return;
    // Level 1 has no level to give back, so the button stays hidden. Level 2 is the lowest that
    // gets past this check.
    if (m_ItemEquipInfo->GetItemLevel() < 2) {
        ShowInactive();
        return;
    }
    if (eng::SceneObject* button = m_objActiveBtn.Get()) button->SetActive(true);
    LayoutRefund(QLDataManager::GetEquipLevelDownRefundItem(m_ItemEquipInfo.get()));
}

void UIEquipLevelDownWindow::SetLocalize() {
    // Keys are matched to m_arrTextLocalize by position, so their order has to follow the order of
    // the labels.
    Localize({"$strKey_Equip_Level_Down_Already_Lowest", "$strKey_Equip_Level_Down_Description",
              "$strKey_Equip_Level_Down", "$strKey_Equip_Level_Down"});
}

void UIEquipDowngradeWindow::SetInfo(std::shared_ptr<ItemEquipInfo> item) {
    UIEquipLevelDownWindowBase::SetInfo(std::move(item));
    Reset("$strKey_Equip_Down_Grade_Already_Lowest");
    if (!m_ItemEquipInfo) return;
    // No value means the item cannot be downgraded. A value holding an empty map still turns the
    // button on, just without tiles.
    const auto refund = QLDataManager::GetEquipDowngradeRefundItem(m_ItemEquipInfo.get());
    if (!refund) {
        ShowInactive();
        return;
    }
    if (eng::SceneObject* button = m_objActiveBtn.Get()) button->SetActive(true);
    LayoutRefund(*refund);
}

void UIEquipDowngradeWindow::SetLocalize() {
    Localize({"$strKey_Equip_Down_Grade_Already_Lowest", "$strKey_Equip_Down_Grade_Description",
              "$strKey_Equip_Down_Grade", "$strKey_Equip_Down_Grade"});
}

void UIEquipLevelDownTap::SetSelected(bool selected) {
    IUITools::SetActive(m_imgSelected, selected);
    if (UIEquipLevelDownWindowBase* window = m_window.Get()) window->sceneObject()->SetActive(selected);
}

// ---- popup ----

void UIEquipLevelDown::SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtCloseItemInfo) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventCloseItemInfo = std::move(evtCloseItemInfo);
}

void UIEquipLevelDown::SetInfo(std::shared_ptr<ItemEquipInfo> item) {
    SetDisableAndroidBackKey(false);
    // Drops changes left from an earlier use, so closing the popup without a new reply does not
    // show an old refund.
    m_listChangeItemInfo.reset();
    m_ItemEquipInfo = std::move(item);
    if (!m_ItemEquipInfo) return;
    for (const auto& window : m_arrUIEquipLevelDownWindow)
        if (UIEquipLevelDownWindowBase* w = window.Get()) w->SetInfo(m_ItemEquipInfo);
    // Every window is filled before a tab is chosen, so switching tabs later needs no reload.
    // Selecting the first tab also sets the title and hides the windows of the other type.
    if (!m_arrUIEquipLevelDownTap.empty()) OnClickTap(m_arrUIEquipLevelDownTap.front().Get());
}

void UIEquipLevelDown::OnClickTap(UIEquipLevelDownTap* tap) {
    if (!tap) return;
    IUITools::SetLabelText(m_textTitle,
                           TamrelDataManager::ToLocalize(tap->m_eLevelDownType == LevelDownType::LDT_Downgrade
                                                             ? "$strKey_Equip_Down_Grade"
                                                             : "$strKey_Equip_Level_Down_Title"));
    // Tabs are matched by type and not by pointer, so exactly the tabs of the clicked type and
    // their windows become visible.
    for (const auto& entry : m_arrUIEquipLevelDownTap)
        if (UIEquipLevelDownTap* t = entry.Get()) t->SetSelected(t->m_eLevelDownType == tap->m_eLevelDownType);
}

void UIEquipLevelDown::Send(bool downgrade) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!m_ItemEquipInfo || !client) return;
    // The reply comes back through a callback, so it holds a Ref and tests it before use instead
    // of capturing this.
    eng::Ref<UIEquipLevelDown> self(this);
    auto success = [self](const JsonPtr& data) {
        if (UIEquipLevelDown* s = self.Get()) s->LevelDownResult(data);
    };
    auto done = [] { GamePopupManager::HideLoading(); };
    const uint64_t id = m_ItemEquipInfo->GetItemUID();
    const bool sent = downgrade ? client->sendEquipItemDowngrade(id, success, nullptr, done)
                                : client->sendEquipItemLevelDown(id, success, nullptr, done);
    // The loading screen goes up only when the request was sent, because the done callback passed
    // with that request is what hides it.
    if (sent) GamePopupManager::ShowLoading(false);
}

// Applies the reply in a fixed order: player data first, so that the callbacks read the new state,
// and Close last, because the stored changes are shown once closing has finished.
void UIEquipLevelDown::LevelDownResult(const JsonPtr& data) {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    m_listChangeItemInfo = player->UpdateGameInfo(data);
    // The downgraded item leaves the lists (and its slot) as the reply says.
    player->DelGameInfo(data);
    if (EventUpdateUI) EventUpdateUI();
    if (EventCloseItemInfo) EventCloseItemInfo();
    Close();
}

void UIEquipLevelDown::CloseAnimationComplete() {
    // Empty when the popup closes without a handled reply, in which case no refund popup opens.
    if (!m_listChangeItemInfo) return;
    const std::vector<ChangeItemInfo> changes = std::move(*m_listChangeItemInfo);
    // Moving the vector out leaves the optional engaged, so it is reset explicitly. Doing so
    // before the call means a second run finds nothing to show.
    m_listChangeItemInfo.reset();
    GamePopupManager::OnRefundItem(changes, nullptr, true);
}

void UIEquipLevelDown::SetLocalize() {
    const char* keys[] = {"$strKey_Equip_Level_Down", "$strKey_Equip_Level_Down", "$strKey_Equip_Down_Grade",
                          "$strKey_Equip_Down_Grade"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
    for (const auto& window : m_arrUIEquipLevelDownWindow)
        if (UIEquipLevelDownWindowBase* w = window.Get()) w->SetLocalize();
}
