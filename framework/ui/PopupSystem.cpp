/*
 * Finds or makes popups by id, stacks the open ones and gives each a position and camera depth. An
 * opening passes from FindOrCreate through the shared PopupControll, which sets place and depth,
 * to the popup's own Open, and then onto the system's stack. On the way back, the callback
 * installed by Adopt updates the stack, the placement and the reserved followers. The lists hold
 * references that may go null, so lookups test an entry before using it.
 */
#include "framework/ui/PopupSystem.h"

#include <algorithm>

#include "framework/core/Tamrel.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"

namespace {
// Removes every match, not just the first: a popup opened again while open stands twice in the
// shared placement list, and one close must clear both entries.
void EraseAll(std::vector<eng::Ref<UIPopup>>& list, const UIPopup* popup) {
    std::erase_if(list, [popup](const eng::Ref<UIPopup>& p) { return p.Get() == popup; });
}
PopupControll* Placement() { return PopupControll::Instance(); }
}  // namespace

// ---- PopupSystem -------------------------------------------------------------

PopupSystem::PopupSystem(eng::Transform* parent) : m_tran(parent) { Placement(); }

void PopupSystem::SetEvent(std::function<void(UIPopup*)> firstOpen, std::function<void(UIPopup*)> allClose) {
    EventPopupFirstOpen = std::move(firstOpen);
    EventPopupAllClose = std::move(allClose);
}

// The lookup goes by the id the popup itself reports, so a template's popup must report the id it
// was made for; otherwise the next call would build another.
UIPopup* PopupSystem::FindOrCreate(int id) {
    if (UIPopup* made = GetPopup(id)) return made;
    const eng::Template* popupTemplate = Tamrel::GetUIPopupPrefab(id);
    if (!popupTemplate) return nullptr;
    eng::SceneObject* object = TamrelFunction::CreateObject(popupTemplate, m_tran);
    if (!object) return nullptr;
    UIPopup* popup = object->GetComponent<UIPopup>();
    if (!popup) {
        eng::Log::Error("[PopupSystem] popup template '" + popupTemplate->name() + "' for id " + std::to_string(id) +
                        " has no popup");
        object->engine().Destroy(object);
        return nullptr;
    }
    Adopt(popup);
    return popup;
}

void PopupSystem::Adopt(UIPopup* popup) {
    // The callback keeps a reference instead of a bare this, because popups are scene objects with
    // their own lifetime and may report a close when this system is gone.
    eng::Ref<PopupSystem> self = this;
    popup->Init([self](UIPopup* closed) {
        if (PopupSystem* system = self.Get()) system->ClosePopup(closed);
    });
    IUITools::SetActive(popup, false);
    m_listPopupUI.push_back(popup);
}

UIPopup* PopupSystem::OpenPopup(int id) {
    UIPopup* popup = FindOrCreate(id);
    return popup ? OpenPopup(popup) : nullptr;
}

UIPopup* PopupSystem::Prepare(int id) {
    UIPopup* popup = FindOrCreate(id);
    m_listOpenPopupUI.reserve(m_listPopupUI.size());
    if (PopupControll* placement = Placement()) placement->ReserveOpen(m_listPopupUI.size());
    return popup;
}

// The first-open event fires only while there is no top, before the popup is placed or opened.
// Placement comes before Open, so the open sequence starts with the new position and depth set. A
// lone popup at depth 100 that is opened again is placed after itself, at 105.
UIPopup* PopupSystem::OpenPopup(UIPopup* popup) {
    if (!popup) return nullptr;
    if (!m_UITopOpenPopup && EventPopupFirstOpen) EventPopupFirstOpen(popup);
    if (PopupControll* placement = Placement()) placement->OpenPopupUI(popup);
    popup->Open();
    EraseAll(m_listOpenPopupUI, popup);
    m_listOpenPopupUI.push_back(popup);
    m_UITopOpenPopup = popup;
    return popup;
}

void PopupSystem::ClosePopup(int id) {
    UIPopup* popup = GetPopup(id);
    if (popup && popup->IsOpened()) popup->Close();
}

void PopupSystem::ClosePopup(UIPopup* popup) {
    if (!popup) return;
    EraseAll(m_listOpenPopupUI, popup);
    if (PopupControll* placement = Placement()) placement->ClosePopupUI(popup);
    // A reserved follower opens while the closed popup is still the top, so
    // it does not count as a first opening.
    for (size_t i = 0; i < m_listReservePopupUI.size(); ++i) {
        UIPopup* reserved = m_listReservePopupUI[i].Get();
        if (!reserved || reserved->GetPrePopupId() != popup->GetPopupID()) continue;
        OpenPopup(reserved);
        m_listReservePopupUI.erase(m_listReservePopupUI.begin() + static_cast<std::ptrdiff_t>(i));
        // One follower per close: others waiting for the same id stay reserved until it closes
        // again.
        break;
    }
    m_UITopOpenPopup.Reset();
    // Destroyed popups are dropped first; a dead entry would hold back the all-closed event or
    // become a null top.
    std::erase_if(m_listOpenPopupUI, [](const eng::Ref<UIPopup>& p) { return !p; });
    if (m_listOpenPopupUI.empty()) {
        if (EventPopupAllClose) EventPopupAllClose(popup);
    } else {
        m_UITopOpenPopup = m_listOpenPopupUI.back();
    }
}

void PopupSystem::RemoveOpenPopupUI(UIPopup* popup) { EraseAll(m_listOpenPopupUI, popup); }

void PopupSystem::AllCloseOpenPopup() {
    for (int i = static_cast<int>(m_listOpenPopupUI.size()) - 1; i >= 0; --i) {
        // Closing one popup may shrink the stack by more than one entry, so the index is checked
        // against the current size each time.
        if (i >= static_cast<int>(m_listOpenPopupUI.size())) continue;
        UIPopup* popup = m_listOpenPopupUI[static_cast<size_t>(i)].Get();
        if (!popup) continue;
        popup->CloseWindow();  // its close callback takes it off the stacks at once
        EraseAll(m_listOpenPopupUI, popup);
        if (PopupControll* placement = Placement()) placement->ClosePopupUI(popup);
    }
}

UIPopup* PopupSystem::GetPopup(int id) const {
    for (auto& p : m_listPopupUI)
        if (UIPopup* popup = p.Get(); popup && popup->GetPopupID() == id) return popup;
    return nullptr;
}

UIPopup* PopupSystem::GetOpenPopup(int id) const {
    for (auto& p : m_listOpenPopupUI)
        if (UIPopup* popup = p.Get(); popup && popup->GetPopupID() == id) return popup;
    return nullptr;
}

bool PopupSystem::IsOpenedPopup() const {
    return std::any_of(m_listOpenPopupUI.begin(), m_listOpenPopupUI.end(), [](const auto& p) { return p.Get(); });
}

bool PopupSystem::IsOpenedPopup(int id) const {
    UIPopup* popup = GetPopup(id);
    return popup && popup->IsOpened();
}

void PopupSystem::OnUpdateUI() {
    // Walks a copy, since an update may make a popup and grow the list under the loop.
    for (auto& p : std::vector(m_listPopupUI))
        if (UIPopup* popup = p.Get()) popup->OnUpdateUI();
}

bool PopupSystem::OnUpdateAndroidKey(AndroidKeyReult key) {
    UIPopup* top = m_UITopOpenPopup.Get();
    if (!top) return false;
    top->OnUpdateAndroidKey(key);
    return true;
}

void PopupSystem::OnRegisterPopupUI(UIPopup* popup) {
    if (popup) Adopt(popup);
}

UIPopup* PopupSystem::ReservePopupUI(int id) {
    // With popups 7, 3 and the loading popup opened in that order, the new one waits for 3; with
    // only the loading popup open it opens at once.
    for (auto it = m_listOpenPopupUI.rbegin(); it != m_listOpenPopupUI.rend(); ++it) {
        UIPopup* open = it->Get();
        if (open && open->GetPopupID() != PopupId(UI_ID::UI_LOADING)) return ReservePopupUI(id, open);
    }
    return ReservePopupUI(id, static_cast<UIPopup*>(nullptr));
}

UIPopup* PopupSystem::ReservePopupUI(int id, UIPopup* next) {
    if (!next) return OpenPopup(id);
    UIPopup* popup = FindOrCreate(id);
    if (!popup) return nullptr;
    popup->SetPrePopupId(next->GetPopupID());
    m_listReservePopupUI.push_back(popup);
    return popup;
}

UIPopup* PopupSystem::ReservePopupUI(int id, int nextId) { return ReservePopupUI(id, GetOpenPopup(nextId)); }

void PopupSystem::MoveToFront(int id) {
    UIPopup* popup = GetOpenPopup(id);
    if (!popup) return;
    if (PopupControll* placement = Placement()) {
        // Taken out first so that it is placed after the others and not after itself: with it at
        // 100 and another at 105, it moves to 110.
        placement->ClosePopupUI(popup);
        placement->OpenPopupUI(popup);
    }
    EraseAll(m_listOpenPopupUI, popup);
    m_listOpenPopupUI.push_back(popup);
    m_UITopOpenPopup = popup;
}

void PopupSystem::OnPowerSavingMode(bool on) {
    for (auto& p : m_listPopupUI)
        if (UIPopup* popup = p.Get()) popup->OnPowerSavingMode(on);
}

void PopupSystem::Teardown() {
    // Without an allocator (none made yet, or gone at the end of the run) there is nothing to take out.
    if (PopupControll::IsApplicationIsQuitting() || !PopupControll::IsInited()) return;
    PopupControll* placement = PopupControll::Instance();
    for (auto& p : m_listOpenPopupUI)
        if (UIPopup* popup = p.Get()) placement->ClosePopupUI(popup);
}

// ---- PopupControll -----------------------------------------------------------

void PopupControll::OpenPopupUI(UIPopup* popup) {
    if (!popup) return;
    eng::Vector3 position;
    int depth = 0;
    // Computed before the popup is listed, so that the last entry is still the one it goes below.
    GetNextPosAndDepth(popup, position, depth);
    popup->SetPosAndDepth(position, depth);
    m_listOpenPopupUI.push_back(popup);
}

void PopupControll::ClosePopupUI(UIPopup* popup) { EraseAll(m_listOpenPopupUI, popup); }

UIPopup* PopupControll::GetLastPopupUI() {
    std::erase_if(m_listOpenPopupUI, [](const eng::Ref<UIPopup>& p) { return !p; });
    return m_listOpenPopupUI.empty() ? nullptr : m_listOpenPopupUI.back().Get();
}

void PopupControll::GetNextPosAndDepth(UIPopup* popup, eng::Vector3& position, int& depth) {
    UIPopup* last = GetLastPopupUI();
    if (!last) {
        position = {0, -UIPopup::kPlacementStep * popup->GetCameraSize(), 0};
        depth = GetStartDepth();
        return;
    }
    position = last->GetNextUIPos();
    depth = last->GetDepth() + kDepthStep;
    // Happens when the start depth was raised after popups were placed. With the last popup at 105
    // and a start of 200, 110 is too low, so the depth becomes 205, above the start and above each
    // popup placed.
    if (depth < GetStartDepth()) {
        for (auto& p : m_listOpenPopupUI)
            if (UIPopup* placed = p.Get()) depth = std::max(depth, placed->GetDepth());
        depth = std::max(depth, GetStartDepth()) + kDepthStep;
    }
}

// ---- GlobalPopupManager ------------------------------------------------------

eng::Routine GlobalPopupManager::coLanguageChange() {
    // A copy, because popups may be made or destroyed while the routine waits between frames. The
    // first popup is told without waiting, so three popups take two frame waits; entries destroyed
    // meanwhile are skipped.
    std::vector<eng::Ref<UIPopup>> popups = m_PopupSystem->GetUIPopups();
    for (size_t i = 0; i < popups.size(); ++i) {
        if (i > 0) co_await eng::NextFrame{};
        if (UIPopup* popup = popups[i].Get()) popup->OnLanguageChange();
    }
}
