/*
 * Runs the upgrade tab around its list: opening it, buying a node and playing the change of level.
 * A buy comes from the node panel through the list's EventBuyUpgradeItem to OnBuyUpgradeItem, and
 * the reply goes into PlayerGameInfo before coStartBuyUpgradeItem redraws the tree from it. Both
 * long routines put up the screen block and stop vertical scrolling while they move the list
 * themselves. The list has to be assigned before SetEvent, which otherwise leaves the buy event
 * unconnected.
 */
#include "Script/Lobby/Upgrade/UIUpgrade.h"

#include <memory>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Upgrade/UIUpgradeList.h"
#include "Script/Lobby/Upgrade/UIUpgradeListItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItemInfo.h"
#include "Script/Lobby/Upgrade/UpgradeRules.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

void UIUpgrade::SetLocalize() {}

// Tests the level the tab has shown so far, which can be behind the latest one until
// coLevelChanged has run.
bool UIUpgrade::IsNotiLevelup() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && upgrade::IsTabNoti(player->GetMyLevel());
}

void UIUpgrade::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
    if (UIUpgradeList* list = m_UIUpgradeList.Get()) {
        // The handler is kept by the list, so it holds a reference that it tests on each call
        // instead of a bare this.
        eng::Ref<UIUpgrade> self(this);
        list->EventBuyUpgradeItem = [self](const qlData::rtDataUpgrade* row) {
            if (UIUpgrade* u = self.Get()) u->OnBuyUpgradeItem(row);
        };
    }
}

void UIUpgrade::SetInfo() {
    if (UIUpgradeList* list = m_UIUpgradeList.Get()) list->SetInfo();
    m_bBuyProcess = false;
}

void UIUpgrade::OnUpdateUI() {
    if (UIUpgradeList* list = m_UIUpgradeList.Get()) list->OnRefreshList();
}

void UIUpgrade::OnLanguageChange() {
    UIMenuWindow::OnLanguageChange();
    if (UIUpgradeList* list = m_UIUpgradeList.Get()) list->OnLanguageChange();
}

void UIUpgrade::SetActive(bool bActive) {
    UIMenuWindow::SetActive(bActive);
    if (!bActive) return;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // GetMyLevel stays behind GetOrgMyLevel after a level rise until ResetMyLevel is called at the
    // end of coLevelChanged. While they differ, the routine calls the list's SetInfo itself.
    if (!player || player->GetMyLevel() == player->GetOrgMyLevel()) {
        if (UIUpgradeList* list = m_UIUpgradeList.Get()) list->SetInfo();
    } else {
        StartRoutine(coLevelChanged());
    }
}

// Scrolls to the row after the last bought special node in the table's order. With none bought,
// level stays 0 and the list goes to its bottom row; with level 3 and rows 240 high the offset is
// 3 * 240 = 720, which SetScrollOffset limits at the top of the tree.
void UIUpgrade::OnShowOpenableUpgradeSpecial() {
    UIUpgradeList* list = m_UIUpgradeList.Get();
    if (!list) return;
    int32_t level = 0;
    for (const auto& [l, row] : QLDataManager::m_dicUpgradeSpecial)
        if (upgrade::IsBought(row, true)) level = row->m_nLevel;
    // Slot L is the row of level L + 1, the next special node's.
    list->SetScrollOffset(list->SlotOffset(static_cast<size_t>(std::max(0, level))));
}

// Slot 0 is the bottom row; the result is null until the list's SetInfo has made its rows.
UIUpgradeSkillItem* UIUpgrade::GetUpgradeFirstSkillItem() const {
    const UIUpgradeList* list = m_UIUpgradeList.Get();
    const UIUpgradeListItem* row = list ? list->GetRow(0) : nullptr;
    return row ? row->GetUpgradeFirstSkillItem() : nullptr;
}

UIUpgradeSkillItemInfo* UIUpgrade::GetUIUpgradeSkillItemInfo() const {
    const UIUpgradeList* list = m_UIUpgradeList.Get();
    return list ? list->m_UIUpgradeSkillItemInfo.Get() : nullptr;
}

void UIUpgrade::OnBuyUpgradeItem(const qlData::rtDataUpgrade* row) {
    if (!row) return;
    // With a price of 500 and 320 held, the popup gets the missing 180 and the buy flag stays
    // untouched.
    const int64_t held = upgrade::HeldForPrice(*row);
    if (held < row->m_nPayItemCount) {
        GamePopupManager::OnItemNowEnoughError(row->linkPayItem.m_linkData, row->m_nPayItemCount - held, EventShortCut);
        return;
    }
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    m_bBuyProcess = true;
    // The reply may arrive after the tab is gone, so the callbacks go through this reference and
    // test it before they touch the tab.
    eng::Ref<UIUpgrade> self(this);
    auto success = [self, row](const JsonPtr& data) {
        // The reply is merged at once, so a tab hidden meanwhile loses nothing.
        if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateGameInfo(data);
        UIUpgrade* u = self.Get();
        if (!u) return;
        // A hidden tab skips the animation, but still has to clear the flag and report the update,
        // as the routine would have done at its end.
        if (u->sceneObject()->activeInHierarchy()) {
            u->StartRoutine(u->coStartBuyUpgradeItem(row));
        } else {
            u->m_bBuyProcess = false;
            if (u->EventUpdateUI) u->EventUpdateUI();
        }
    };
    // Both kinds show the server's refusal (a normal buy's used to pass silently).
    auto fail = [self](int code, const JsonPtr& error) {
        if (UIUpgrade* u = self.Get()) u->m_bBuyProcess = false;
        // A connection failure (-1) is reported by the transport itself.
        if (code != -1) GamePopupManager::OnNetworkErrorMessage(code, error ? error->dump() : "{}", nullptr, nullptr);
    };
    auto done = [] { GamePopupManager::HideLoading(); };
    // The row's class, not a field, decides which of the two requests is sent.
    const bool special = dynamic_cast<const qlData::rtDataUpgradeSpecial*>(row) != nullptr;
    const bool sent = special ? client->sendBuyUpgradeSpecial(row->Index, success, fail, done)
                              : client->sendBuyUpgradeNormal(row->Index, success, fail, done);
    // The loading display comes up only for a request that went out; the done callback takes it
    // down again.
    if (sent) GamePopupManager::ShowLoading(false);
}

void UIUpgrade::ShowBlock(bool shown) {
    UIScreenBlock* block = UIScreenBlock::Instance();
    if (!block) return;
    if (shown)
        block->Show();
    else
        block->Hide();
}

// Plays a successful buy. The reply is already merged, so OnRefreshList draws the node as bought
// before its clip starts. The update event waits for the clip and any scroll to finish, and the
// block and the buy flag are released last.
eng::Routine UIUpgrade::coStartBuyUpgradeItem(const qlData::rtDataUpgrade* row) {
    ShowBlock(true);
    UIUpgradeList* list = m_UIUpgradeList.Get();
    if (UIUpgradeSkillItemInfo* info = GetUIUpgradeSkillItemInfo()) info->OnClose();
    if (list) list->SetVertical(false);
    if (list) list->OnRefreshList();
    // The bought node's clip and line (a node off screen plays none).
    eng::Ref<UIUpgradeSkillItem> node(list ? list->GetUIUpgradeSkillItem(row) : nullptr);
    if (UIUpgradeSkillItem* n = node.Get()) n->OnPlayBuyAnimation();
    const bool special = dynamic_cast<const qlData::rtDataUpgradeSpecial*>(row) != nullptr;
    // Only a special node below the highest account level has a row above it to reveal.
    if (list && special && row->m_nLevel < QLDataManager::m_nUserMaxAccountLevel) {
        co_await eng::WaitSeconds(0.2f);
        // Reveal the row above the bought special node.
        if (UIUpgradeListItem* next = list->GetRowOfLevel(row->m_nLevel + 1)) {
            // A row's anchored position is its centre, so half a height more gives its top edge.
            // For slot 5 that is 1320 + 120 = 1440; at offset 600 in a view 800 high the visible
            // part ends at 1400, so the list moves up by 40. A row that already fits gives d <= 0
            // and no scroll.
            const float top = eng::UIRect::Of(next->sceneObject())->anchoredPosition().y + list->m_fItemHeight / 2;
            const float d = top - (list->ScrollOffset() + list->ViewHeight());
            if (d > 0) co_await list->coScrollTo(list->ScrollOffset() + d, 0.7f);
        }
    }
    while (node.Get() && node->IsPlayingAni()) co_await eng::NextFrame{};
    if (EventUpdateUI) EventUpdateUI();
    if (list) list->SetVertical(true);
    ShowBlock(false);
    m_bBuyProcess = false;
}

// Takes the list from the old level's row to the new one: the line fades at the old row, the list
// scrolls, the line appears at the new row, and the list then settles on the current buying
// position. From level 3 to 5 the offsets run from 2 * 240 = 480 to 4 * 240 = 960, as level L sits
// in slot L - 1.
eng::Routine UIUpgrade::coLevelChanged() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    UIUpgradeList* list = m_UIUpgradeList.Get();
    if (!player || !list) co_return;
    ShowBlock(true);
    // Comes first because it makes the rows that GetRowOfLevel looks up; it also moves the list to
    // the current position, so the start offset must be set after it.
    list->SetInfo();
    list->SetVertical(false);
    const int32_t from = player->GetMyLevel(), to = player->GetOrgMyLevel();
    list->SetScrollOffset(list->SlotOffset(static_cast<size_t>(std::max(0, from - 1))));
    m_fLastLevelChangeSeconds = upgrade::LevelChangeScrollSeconds(to - from);
    co_await coLevelLine(list->GetRowOfLevel(from), false);
    co_await list->coScrollTo(list->SlotOffset(static_cast<size_t>(std::max(0, to - 1))), m_fLastLevelChangeSeconds);
    co_await coLevelLine(list->GetRowOfLevel(to), true);
    co_await eng::WaitSeconds(0.1f);
    co_await list->coScrollTo(list->CurrentPositionOffset(), 1.0f);
    // Must precede the refresh: a row lights its level line only when the shown and the latest
    // level are equal, so refreshing first would switch the new line off again.
    player->ResetMyLevel();
    list->OnRefreshList();
    list->SetVertical(true);
    ShowBlock(false);
}

// Turns the row's callback into something a routine can wait for. An inactive or absent row is
// passed over at once.
eng::Routine UIUpgrade::coLevelLine(UIUpgradeListItem* row, bool appear) {
    if (!row || !row->sceneObject()->activeInHierarchy()) co_return;
    // Shared with the callback, which the row's own routine may still hold after this one has
    // ended. The wait also stops when the row is destroyed, since the flag might then never be
    // set.
    auto done = std::make_shared<bool>(false);
    eng::Ref<UIUpgradeListItem> target(row);
    auto finished = [done] { *done = true; };
    if (appear)
        row->OnAppearLevelLineAni(finished);
    else
        row->OnDisappearLevelLineAni(finished);
    while (!*done && target.Get()) co_await eng::NextFrame{};
}
