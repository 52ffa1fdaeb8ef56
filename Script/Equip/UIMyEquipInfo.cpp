/*
 * Shows the player's equipped items as one tile per slot, together with the attack and HP totals,
 * and runs the removal of an item. Fill rebuilds the block from the player's data and gives each
 * tile its callbacks. A tile passes these to the item popup, whose unequip event comes back to
 * OnUnEquipItem. That sends the request, and the reply updates the player's data before
 * StartUnEquipItem flies the tile out and asks for a refresh through EventUpdateUI.
 */
#include "Script/Equip/UIMyEquipInfo.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Equip/UIEquipItemInfo.h"
#include "Script/Equip/UIEquipStatus.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"

// ---- tile ----

void UIMyEquipInfoItem::SetInfo(std::shared_ptr<ItemInfo> item) {
    UIItemEquip::SetInfo(item);
    // The leave routine ends with alpha 0, so a reused tile must be made opaque again here.
    if (eng::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(1.0f);
    // Hidden first, so that a tile without equipment shows no level-up mark.
    IUITools::SetActive(m_imgLevelUpAble, false);
    if (const auto& equip = GetItemEquipInfo()) IUITools::SetActive(m_imgLevelUpAble, equip->IsLevelUpAble());
}

void UIMyEquipInfoItem::OnClickOpenEquipItemInfo() {
    const auto& item = GetItemEquipInfo();
    GamePopupManager* popups = GamePopupManager::Instance();
    if (!item || !popups) return;
    auto* info = dynamic_cast<UIEquipItemInfo*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_EQUIP_ITEM_INFO)));
    if (!info) return;
    // Hands the tile's own callbacks to the popup before the item is set.
    info->SetEvent(EventUpdateUI, nullptr, EventUnEquipItem);
    info->SetInfo(item);
}

// Moves the tile to the target while fading it, then calls done. The rect and canvas group are
// fetched again after each wait, because they may have gone in the meantime.
eng::Routine UIMyEquipInfoItem::coStartUnEquipItem(eng::Vector3 target, std::function<void()> done) {
    eng::UIRect* rect = m_rectTran.Get();
    if (rect) m_fader.Start(rect->anchoredPosition(), target, kLeaveSeconds, nullptr);
    while (m_fader.IsDoing()) {
        co_await eng::NextFrame{};
        m_fader.Update(eng::Time().deltaTime);
        if (eng::CanvasGroup* group = m_canvasGroup.Get())
            group->SetAlpha(std::max(0.0f, LeaveAlpha(m_fader.GetElapsedTime())));
        if (eng::UIRect* r = m_rectTran.Get()) {
            const eng::Vector3 at = m_fader.GetCurValue();
            r->SetAnchoredPosition({at.x, at.y});
        }
    }
    // Sets the exact end state, since the last frame's step need not land on it.
    if (eng::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(0.0f);
    if (eng::UIRect* r = m_rectTran.Get()) r->SetAnchoredPosition({target.x, target.y});
    if (done) done();
}

// ---- block ----

int UIMyEquipInfo::SlotOf(EquipType type) {
    // Types count from 1 and slots from 0: type 1 is slot 0, while type 0 or one past the last
    // slot gives -1.
    const int slot = static_cast<int>(type) - 1;
    return slot >= 0 && slot < kSlotCount ? slot : -1;
}

UIMyEquipInfoItem* UIMyEquipInfo::GetTile(EquipType type) const {
    const int slot = SlotOf(type);
    return slot < 0 ? nullptr : m_dicMyEquipInfoItem[static_cast<size_t>(slot)].Get();
}

UIMyEquipInfoItem* UIMyEquipInfo::TileFor(EquipType type) {
    const int slot = SlotOf(type);
    if (slot < 0) {
        eng::Log::Warning("[Equip] an equipped item of type " + std::to_string(static_cast<int>(type)) +
                          " has no slot; it is not shown");
        return nullptr;
    }
    auto& tile = m_dicMyEquipInfoItem[static_cast<size_t>(slot)];
    // A tile is built from the template when its slot is first needed and then reused; GetTile, in
    // contrast, never creates one.
    if (!tile.Get()) {
        eng::UIRect* parent = m_listParent[static_cast<size_t>(slot)].Get();
        if (!parent || !m_tileTemplate) return nullptr;
        tile = m_tileTemplate(*parent->sceneObject());
    }
    return tile.Get();
}

void UIMyEquipInfo::Fill(bool refresh, bool active) {
    // Every tile is emptied and hidden first, because the loop at the end only turns on slots that
    // hold an item. Without this, a removed item would stay visible.
    for (auto& tile : m_dicMyEquipInfoItem) {
        if (UIMyEquipInfoItem* t = tile.Get()) {
            t->SetInfo(nullptr);
            t->sceneObject()->SetActive(false);
        }
    }
    const auto [attack, hp] = GlobalFunction::GetMyStatusInfo(&m_BaseAbilityInfo, &m_ActiveOptionAbilityInfo);
    for (auto [status, total] : {std::pair{m_UITotalAtkCount.Get(), attack}, std::pair{m_UITotalHpCount.Get(), hp}}) {
        if (!status) continue;
        // The first fill sets the totals as a new base, a refresh of an active tab counts to them
        // with the change shown, and a refresh of an inactive one just stores them.
        if (!refresh)
            status->SetInfo(total);
        else if (active)
            status->OnUpdateCount(total);
        else
            status->OnUpdateCountImmediately(total);
    }
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    eng::Ref<UIMyEquipInfo> self(this);
    for (const auto& [type, item] : player->GetEquipedItemEquipInfo()) {
        UIMyEquipInfoItem* tile = TileFor(type);
        if (!tile) continue;
        tile->sceneObject()->SetActive(true);
        tile->EventUpdateUI = EventUpdateUI;
        // The tile keeps this callback beyond the call, so it holds a reference that is checked on
        // use, not a bare pointer.
        tile->EventUnEquipItem = [self](const std::shared_ptr<ItemEquipInfo>& unequip) {
            if (UIMyEquipInfo* s = self.Get()) s->OnUnEquipItem(unequip);
        };
        tile->SetInfo(item);
    }
}

void UIMyEquipInfo::OnUnEquipItem(const std::shared_ptr<ItemEquipInfo>& item) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!item || !client) return;
    eng::Ref<UIMyEquipInfo> self(this);
    // Taken now because the reply needs only the slot's type to find the tile.
    const EquipType type = item->GetEquipType();
    const bool sent = client->sendEquipItemUnequip(
        item->GetItemUID(),
        [self, type](const JsonPtr& data) {
            // The player's data is updated even if this block is gone by then, and before the
            // animation, whose closing refresh relies on it.
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) {
                p->UpdateGameInfo(data);
                p->UpdateEquipedItemInfo(data);
            }
            if (UIMyEquipInfo* s = self.Get()) s->StartUnEquipItem(type);
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    // The loading screen is shown only for a request that went out, as it is the request's last
    // callback that hides it.
    if (sent) GamePopupManager::ShowLoading(false);
}

void UIMyEquipInfo::StartUnEquipItem(EquipType type) {
    UIMyEquipInfoItem* tile = GetTile(type);
    // A hidden tab runs no routines: its tile would never land, so it refreshes at once.
    if (!tile || !tile->GetItemEquipInfo() || !m_rectTran.Get() || !tile->sceneObject()->activeInHierarchy()) {
        if (EventUpdateUI) EventUpdateUI();
        return;
    }
    UIScreenBlock* block = UIScreenBlock::Instance();
    if (block) block->Show();
    m_bLeaving = true;
    // Out of its slot so it can fly over the other tiles.
    tile->sceneObject()->transform()->SetParent(m_rectTran->sceneObject()->transform());
    eng::Ref<UIMyEquipInfo> self(this);
    eng::Ref<UIMyEquipInfoItem> flying(tile);
    const int slot = SlotOf(type);
    // The target is relative to the new parent, 256 units below its anchor point.
    tile->StartRoutine(tile->coStartUnEquipItem({0, -256, 0}, [self, flying, slot] {
        UIMyEquipInfo* s = self.Get();
        UIMyEquipInfoItem* t = flying.Get();
        if (!s) return;
        if (t) {
            // Puts the tile back under its slot before zeroing the position, so that the zero
            // counts from the slot and the tile is ready for reuse.
            if (eng::UIRect* parent = s->m_listParent[static_cast<size_t>(slot)].Get())
                t->sceneObject()->transform()->SetParent(parent->sceneObject()->transform(), false);
            if (eng::UIRect* r = t->m_rectTran.Get()) r->SetAnchoredPosition({0, 0});
            // Drops the removed item and also restores the alpha that the flight took to 0.
            t->SetInfo(nullptr);
        }
        s->m_bLeaving = false;
        // The refresh runs before the block is lifted, so input stays held until it has been
        // requested.
        if (s->EventUpdateUI) s->EventUpdateUI();
        if (UIScreenBlock* b = UIScreenBlock::Instance()) b->Hide();
    }));
}
