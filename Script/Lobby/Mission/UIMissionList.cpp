/*
 * Shows a long mission list through a few reused slots and plays the effect of a claim. Update
 * runs FollowScroll, which turns the content's offset into m_nStartIndex and has RefreshRows
 * refill the slots from there. m_nStartIndex and m_fShownScroll must change together, since
 * RefreshRows places slots by the first and hides them by the second. A claim goes from a row's
 * callback to the subclass's OnClaimMission, and coStartMissionClaimEffect holds the screen block
 * until clips, flights and popup are over.
 */
#include "Script/Lobby/Mission/UIMissionList.h"

#include <algorithm>
#include <cmath>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

// With no popup manager this answers false, so a routine waiting for the popup to close goes on;
// IconsInFlight does the same for flights.
bool UIMissionList::RewardPopupOpen() {
    const GamePopupManager* popups = GamePopupManager::Instance();
    return popups && popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM));
}

bool UIMissionList::IconsInFlight() {
    const UIGetItemManager* layer = UIGetItemManager::Instance();
    return layer && layer->IsShowGetItems();
}

void UIMissionList::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                             std::function<eng::Transform*()> evtGetParentTran,
                             std::function<void(bool)> evtScreenBlock) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
    EventGetParentTran = std::move(evtGetParentTran);
    EventScreenBlock = std::move(evtScreenBlock);
    // Comes last because it hands the rows the callbacks stored above.
    BindRows();
}

void UIMissionList::BindRows() {
    for (auto& ref : m_arrRow)
        if (UIMissionListItem* row = ref.Get()) SetEventListItem(*row);
}

void UIMissionList::SetEventListItem(UIMissionListItem& row) {
    eng::Ref<UIMissionList> self(this);
    row.SetEvent(EventShortCut, [self](UIMissionListItem* r) {
        if (UIMissionList* list = self.Get()) list->OnClaimMission(r);
    });
}

void UIMissionList::SortList(std::vector<std::shared_ptr<MissionInfo>>& missions) {
    // The comparison dereferences both missions, which is why SetInfo removes nulls first. Being
    // stable, the sort keeps the order of missions that tie.
    std::stable_sort(missions.begin(), missions.end(), [](const auto& a, const auto& b) {
        return mission_rules::SortsBefore(a->GetStateType(), a->GetIndex(), b->GetStateType(), b->GetIndex());
    });
}

// With 20 missions in 6 slots of height 120, an offset of 300 gives floor(2.5) = 2, and an offset
// of 2400 gives 20, cut to 14 so that the last slot shows the last mission. With no more missions
// than slots the start is 0.
int UIMissionList::StartIndexAt(float scrolled, float rowHeight, int count, int slots) {
    if (rowHeight <= 0 || !std::isfinite(scrolled)) return 0;
    const int last = std::max(0, count - slots);
    return std::clamp(static_cast<int>(std::floor(scrolled / rowHeight)), 0, last);
}

void UIMissionList::SetInfo(std::vector<std::shared_ptr<MissionInfo>> missions) {
    m_listMissionInfo = std::move(missions);
    m_listMissionInfo.erase(std::remove(m_listMissionInfo.begin(), m_listMissionInfo.end(), nullptr),
                            m_listMissionInfo.end());
    InitScroll();
    RefreshRows();
}

void UIMissionList::InitScroll() {
    // A new list starts at its top.
    m_nStartIndex = 0;
    // Matches the offset the content gets below, so the next FollowScroll sees no movement.
    m_fShownScroll = 0;
    eng::UIRect* content = m_Rect.Get();
    if (!content) return;
    // Sized for the whole list, not for the slots, so the scroll range covers missions that have
    // no slot yet.
    content->SetSize({content->size().x, m_fRowHeight * static_cast<float>(m_listMissionInfo.size())});
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
}

void UIMissionList::RefreshRows() {
    SortList(m_listMissionInfo);
    const int count = static_cast<int>(m_listMissionInfo.size());
    const eng::ScrollView* view = m_ScrollRect.Get();
    const eng::UIRect* viewport = view ? view->viewport() : nullptr;
    const float height = viewport ? viewport->size().y : m_fRowHeight * static_cast<float>(m_arrRow.size());
    for (size_t k = 0; k < m_arrRow.size(); ++k) {
        UIMissionListItem* row = m_arrRow[k].Get();
        if (!row) continue;
        const int index = m_nStartIndex + static_cast<int>(k);
        // The window does not clip: a slot shows only while it lies wholly inside the view.
        const float top = m_fRowHeight * static_cast<float>(index) - m_fShownScroll;
        // With height 120, a view of 480 and a scroll of 60, index 0 has its top at -60 and is
        // hidden, index 1 spans 60 to 180 and shows, and index 4 would end at 540 and is hidden.
        // The half unit absorbs rounding.
        const bool shown = index < count && top >= -0.5f && top + m_fRowHeight <= height + 0.5f;
        // Slots are placed in the content's coordinates, half a row below their top: index 2 with
        // height 120 goes to -300.
        if (eng::UIRect* rect = row->GetRectTransform())
            rect->SetAnchoredPosition({0, -m_fRowHeight * (static_cast<float>(index) + 0.5f)});
        IUITools::SetActive(row, shown);
        if (shown) row->SetInfo(m_listMissionInfo[static_cast<size_t>(index)]);
    }
}

void UIMissionList::FollowScroll() {
    eng::UIRect* content = m_Rect.Get();
    const eng::ScrollView* view = m_ScrollRect.Get();
    const eng::UIRect* viewport = view ? view->viewport() : nullptr;
    if (!content || !viewport) return;
    const int count = static_cast<int>(m_listMissionInfo.size());
    // 20 rows of 120 in a view of 480 give a range of 1920, so an offset of 2000 is set back to
    // 1920 and one of -30 to 0. A list shorter than the view has range 0 and stays at its top.
    const float range = std::max(0.0f, m_fRowHeight * static_cast<float>(count) - viewport->size().y);
    eng::Vector2 at = content->anchoredPosition();
    const float kept = std::clamp(at.y, 0.0f, range);
    if (kept != at.y) {
        at.y = kept;
        content->SetAnchoredPosition(at);
    }
    // Compares the offset and not the start index, because a drag of less than a row can already
    // change which slots lie wholly inside the view.
    if (kept == m_fShownScroll) return;
    m_fShownScroll = kept;
    m_nStartIndex = StartIndexAt(kept, m_fRowHeight, count, static_cast<int>(m_arrRow.size()));
    RefreshRows();
}

void UIMissionList::OnUpdateUI() { RefreshRows(); }

void UIMissionList::OnLanguageChange() {
    // Giving a row its own mission again rebuilds its texts without sorting the list or moving the
    // slots.
    for (auto& ref : m_arrRow)
        if (UIMissionListItem* row = ref.Get(); row && row->m_MissionInfo) row->SetInfo(row->m_MissionInfo);
}

void UIMissionList::Update() {
    // Only the tab shown scrolls.
    if (!sceneObject() || !sceneObject()->activeInHierarchy()) return;
    FollowScroll();
}

std::vector<eng::Ref<UIMissionListItem>> UIMissionList::PlayCompleteRows() {
    std::vector<eng::Ref<UIMissionListItem>> rows;
    for (auto& ref : m_arrRow) {
        UIMissionListItem* row = ref.Get();
        if (!row || !row->sceneObject()->activeInHierarchy() || !row->m_MissionInfo) continue;
        if (row->m_MissionInfo->GetStateType() != MissionInfo::MissionStateType::MST_Complete) continue;
        row->PlayComplete();
        rows.push_back(ref);
    }
    return rows;
}

void UIMissionList::GetItemEffect(const std::vector<eng::Ref<UIMissionListItem>>&) {
    if (EventUpdateUI) EventUpdateUI();
}

eng::Routine UIMissionList::coStartMissionClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    // Picks rows by their complete state, so it has to run before the model takes the reply.
    const std::vector<eng::Ref<UIMissionListItem>> rows = PlayCompleteRows();
    // The model takes the reply before any icon can land and refresh the
    // lobby from it; the bar keeps showing the old points until they do.
    std::vector<ChangeItemInfo> changes;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    GetItemEffect(rows);
    eng::Ref<UIMissionListItem> last = rows.empty() ? eng::Ref<UIMissionListItem>() : rows.back();
    // The clips started together, so the last row stands for them all. The reference is resolved
    // anew after each frame, and a row that is gone ends the wait.
    while (UIMissionListItem* row = last.Get()) {
        if (!row->IsPlayingAni()) break;
        co_await eng::NextFrame{};
    }
    co_await eng::WaitSeconds(0.1f);
    // Sorted again because the reply may have changed the missions' states; the slots below then
    // take the new order.
    SortList(m_listMissionInfo);
    size_t slot = 0;
    // Slot and index advance together even past a hidden slot, so from a start of 3 slot 2 takes
    // index 5. The short pause after each row staggers the clips.
    for (size_t i = static_cast<size_t>(std::max(0, m_nStartIndex)); i < m_listMissionInfo.size(); ++i) {
        if (slot >= m_arrRow.size()) break;
        UIMissionListItem* row = m_arrRow[slot++].Get();
        if (!row || !row->sceneObject()->activeInHierarchy()) continue;
        row->PlayCloseOpen(m_listMissionInfo[i]);
        co_await eng::WaitSeconds(0.06f);
    }
    // The popup waits for the last icon to land, and the screen block is lifted only after the
    // popup closes.
    co_await eng::WaitUntil([] { return !IconsInFlight(); });
    if (!changes.empty()) {
        GamePopupManager::OnRewardItem(changes, nullptr, true);
        co_await eng::WaitUntil([] { return !RewardPopupOpen(); });
    }
    if (EventScreenBlock) EventScreenBlock(false);
}

eng::Routine UIMissionList::coRowCheck(bool reload) {
    const std::vector<eng::Ref<UIMissionListItem>> rows = PlayCompleteRows();
    eng::Ref<UIMissionListItem> last = rows.empty() ? eng::Ref<UIMissionListItem>() : rows.back();
    // At least one frame passes before the clip is checked and the list refreshed, even when no
    // row plays.
    do {
        co_await eng::NextFrame{};
    } while (last.Get() && last->IsPlayingAni());
    if (reload)
        OnUpdateUI();
    else
        RefreshRows();
}
