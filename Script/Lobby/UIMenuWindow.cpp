/*
 * Keeps a tab window's active flag, visibility and tab-button dots in step, leaving the answers to
 * the subclass.
 */
#include "Script/Lobby/UIMenuWindow.h"

#include "Script/Lobby/UIUnderMenuItem.h"
#include "platform/UIRect.h"

void UIMenuWindow::Awake() {
    m_rectTran = eng::UIRect::Of(sceneObject());
    SetLocalize();
}

void UIMenuWindow::SetActive(bool bActive) {
    m_bActive = bActive;
    sceneObject()->SetActive(bActive);
}

void UIMenuWindow::UpdateNoti() {
    UIUnderMenuItem* item = m_UIUnderMenuItem.Get();
    // A window not yet linked through SetUIUnderMenuItem has no button to mark.
    if (!item) return;
    item->SetNotiNormal(IsNotiNormal());
    item->SetNotiLevelUp(IsNotiLevelup());
}

void UIMenuWindow::SetLocalPosition(const eng::Vector3& position) { transform()->SetLocalPosition(position); }

void UIMenuWindow::SetUIUnderMenuItem(UIUnderMenuItem* item) { m_UIUnderMenuItem = item; }
