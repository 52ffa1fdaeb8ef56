/*
 * Keeps one current tab and makes windows, buttons and the top bar follow it. SetInfo starts
 * everything up and ties each window to its button; later changes go through OnChangeMenu, which a
 * tap reaches by way of OnClickMenu. Locks come from the player's unlocked contents and are read
 * afresh at each check. The buttons are found by tab id, so their list must stay in that order,
 * while windows are matched by the type they report.
 */
#include "Script/Lobby/UIUnderMenu.h"

#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UIMenuWindow.h"
#include "Script/Lobby/UIUnderMenuItem.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "platform/Log.h"

using tamrelData::CommDefine::UnlockContentsType;

namespace {
bool IsTab(UnderMenuType eMenu) {
    const auto value = static_cast<int32_t>(eMenu);
    return value >= 0 && value < static_cast<int32_t>(UnderMenuType::UMT_MAX);
}
}  // namespace

UnlockContentsType UIUnderMenu::GetUnlockContentsByUnderMenuType(UnderMenuType eMenu) {
    switch (eMenu) {
        case UnderMenuType::UMT_Shop: return UnlockContentsType::UCT_Shop;
        case UnderMenuType::UMT_Equip: return UnlockContentsType::UCT_Equip;
        case UnderMenuType::UMT_Trials: return UnlockContentsType::UCT_Trials;
        case UnderMenuType::UMT_Upgrade: return UnlockContentsType::UCT_Upgrade;
        default: return UnlockContentsType::UCT_None;
    }
}

// A value that no content gates counts as unlocked, and that includes values that are not tabs.
// Without a PlayerGameInfo the four gated tabs are locked.
bool UIUnderMenu::IsUnlockedMenu(UnderMenuType eMenu) {
    const UnlockContentsType content = GetUnlockContentsByUnderMenuType(eMenu);
    if (content == UnlockContentsType::UCT_None) return true;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && player->IsUnlockContents(content);
}

// A negative id turns into a huge index in the cast; the range checks reject it before the list is
// read.
UIUnderMenuItem* UIUnderMenu::GetUnderMenuItem(UnderMenuType eMenu) const {
    const auto index = static_cast<size_t>(static_cast<int32_t>(eMenu));
    if (!IsTab(eMenu) || index >= m_arrUIUnderMenuItem.size()) return nullptr;
    return m_arrUIUnderMenuItem[index].Get();
}

// The order matters. Init clears the dots and shows the selected look on each button, so
// ChangeUnderMenuItem has to follow. Windows must be tied to their buttons before
// OnUpdateLockMenu, because an unlocked button reads its dots from its window there. The start tab
// is not checked for a lock.
void UIUnderMenu::SetInfo(UnderMenuType eStartMenuType) {
    m_eCurUnderMenu = eStartMenuType;
    for (auto& item : m_arrUIUnderMenuItem)
        if (UIUnderMenuItem* i = item.Get()) i->Init();
    for (auto& ref : m_arrUIMenuWindow) {
        UIMenuWindow* window = ref.Get();
        if (!window) continue;
        window->sceneObject()->SetActive(true);
        window->SetLocalPosition({0, 0, 0});
        window->SetLocalize();
        window->SetActive(window->GetUnderMenuType() == m_eCurUnderMenu);
        if (UIUnderMenuItem* item = GetUnderMenuItem(window->GetUnderMenuType())) {
            item->SetUIMenuWindow(window);
            window->SetUIUnderMenuItem(item);
        }
    }
    ChangeUnderMenuItem(false);
    OnUpdateLockMenu();
    if (EventChangeTopInfo) EventChangeTopInfo(m_eCurUnderMenu == UnderMenuType::UMT_Upgrade);
}

void UIUnderMenu::OnClickMenu(UIUnderMenuItem* item) {
    if (!item) return;
    // Reported before the change, while m_eCurUnderMenu still names the tab being left.
    if (WebNetworkAnalytic* analytic = WebNetworkAnalytic::Instance())
        analytic->sendAnalyticClientEnter(m_eCurUnderMenu, item->GetUnderMenuType());
    OnChangeMenu(item->GetUnderMenuType());
}

void UIUnderMenu::OnChangeMenu(UnderMenuType eUnderMenuType) {
    if (eUnderMenuType == m_eCurUnderMenu) return;
    // The range is tested along with the lock since IsUnlockedMenu accepts values that are not
    // tabs. A locked tab leaves everything as it is; a value out of range goes on, and no button
    // or window of a real tab matches it.
    if (IsTab(eUnderMenuType) && !IsUnlockedMenu(eUnderMenuType)) return;
    if (!IsTab(eUnderMenuType))
        eng::Log::Warning("[UIUnderMenu] tab " + std::to_string(static_cast<int32_t>(eUnderMenuType)) +
                          " is not one of the five: every window is hidden");
    m_eCurUnderMenu = eUnderMenuType;
    for (auto& ref : m_arrUIMenuWindow) {
        UIMenuWindow* window = ref.Get();
        if (!window) continue;
        window->SetLocalPosition({0, 0, 0});
        window->SetActive(window->GetUnderMenuType() == m_eCurUnderMenu);
    }
    ChangeUnderMenuItem(true);
    if (EventChangeTopInfo) EventChangeTopInfo(m_eCurUnderMenu == UnderMenuType::UMT_Upgrade);
}

void UIUnderMenu::ChangeUnderMenuItem(bool bAni) {
    for (auto& ref : m_arrUIUnderMenuItem) {
        UIUnderMenuItem* item = ref.Get();
        if (!item) continue;
        const bool selected = item->GetUnderMenuType() == m_eCurUnderMenu;
        // With animation, buttons whose state is unchanged are skipped so that their clips do not
        // play again. Without it all are set, which SetInfo relies on after Init.
        if (bAni && selected == item->IsSelected()) continue;
        item->OnSelect(selected, bAni);
    }
}

void UIUnderMenu::OnUpdateLockMenu() {
    for (auto& ref : m_arrUIUnderMenuItem)
        if (UIUnderMenuItem* item = ref.Get()) item->OnLock(!IsUnlockedMenu(item->GetUnderMenuType()));
}

void UIUnderMenu::OnUpdateUI() {
    for (auto& ref : m_arrUIUnderMenuItem)
        if (UIUnderMenuItem* item = ref.Get()) item->OnUpdateUI();
}

// Index 2 is left out: it is the home tab, which no content opens.
eng::Image* UIUnderMenu::GetUnderMenuIconTransform(UnlockContentsType eType) const {
    switch (eType) {
        case UnlockContentsType::UCT_Shop: return GetUnderMenuIconTransform(0);
        case UnlockContentsType::UCT_Equip: return GetUnderMenuIconTransform(1);
        case UnlockContentsType::UCT_Trials: return GetUnderMenuIconTransform(3);
        case UnlockContentsType::UCT_Upgrade: return GetUnderMenuIconTransform(4);
        default: return nullptr;
    }
}

eng::Image* UIUnderMenu::GetUnderMenuIconTransform(int nIndex) const {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrUIUnderMenuItem.size()) return nullptr;
    UIUnderMenuItem* item = m_arrUIUnderMenuItem[static_cast<size_t>(nIndex)].Get();
    return item ? item->GetMenuIconTransform() : nullptr;
}
