/*
 * Keeps a tab button's look in step with its selection, its lock and its window's notices. Notices
 * are stored as bits, and each change redraws the dots so that the highest one shows. Locking
 * hides the dots, and unlocking asks the window again.
 */
#include "Script/Lobby/UIUnderMenuItem.h"

#include "Script/Lobby/UIMenuWindow.h"
#include "framework/ui/IUITools.h"

void UIUnderMenuItem::Init() {
    m_nRedDotNoti = 0;
    HideAllDots();
    IUITools::SetActive(m_rectTranMenuOn, true);
}

// A locked button returns early, since setting a bit would redraw a dot over the lock.
void UIUnderMenuItem::OnUpdateUI() {
    UIMenuWindow* window = m_UIMenuWindow.Get();
    if (!window || m_bLock) return;
    SetNotiNormal(window->IsNotiNormal());
    SetNotiLevelUp(window->IsNotiLevelup());
    SetNotiEquip(window->IsNotiEquip());
}

void UIUnderMenuItem::OnSelect(bool bSelected, bool bAni) {
    m_bSelected = bSelected;
    // What the clips end on: the selected look only on the selected button.
    IUITools::SetActive(m_rectTranMenuOn, bSelected);
    eng::Animation* ani = m_aniUnderMenu.Get();
    if (!ani) return;
    if (bAni)
        ani->Play(bSelected ? "UnderMenu_On" : "UnderMenu_Off");
    else
        ani->Play(bSelected ? "UnderMenu_OnIdle" : "UnderMenu_OffIdle");
}

void UIUnderMenuItem::OnLock(bool bLock) {
    // Stored first, because OnUpdateUI returns while the lock flag is set.
    m_bLock = bLock;
    IUITools::SetActive(m_imgMenuIcon, !bLock);
    IUITools::SetActive(m_imgLockIcon, bLock);
    if (bLock)
        HideAllDots();
    else
        OnUpdateUI();
}

// The types 1, 2 and 3 give the masks 2, 4 and 8. With level-up and equip set the value is 12 and
// the equip dot shows; clearing equip leaves 4, and the level-up dot appears.
void UIUnderMenuItem::SetBit(RedDotAlramType type, bool flag) {
    const int32_t bit = 1 << static_cast<int32_t>(type);
    m_nRedDotNoti = flag ? (m_nRedDotNoti | bit) : (m_nRedDotNoti & ~bit);
    Redraw();
}

void UIUnderMenuItem::HideAllDots() {
    IUITools::SetActive(m_arrImgNotiNormal, false);
    IUITools::SetActive(m_arrImgNotiLevelUp, false);
    IUITools::SetActive(m_imgNotiEquip, false);
}

void UIUnderMenuItem::Redraw() {
    const bool equip = IsNoti(RedDotAlramType::RDAT_Equip);
    const bool levelUp = !equip && IsNoti(RedDotAlramType::RDAT_LevelUp);
    const bool normal = !equip && !levelUp && IsNoti(RedDotAlramType::RDAT_Noti);
    IUITools::SetActive(m_imgNotiEquip, equip);
    IUITools::SetActive(m_arrImgNotiLevelUp, levelUp);
    IUITools::SetActive(m_arrImgNotiNormal, normal);
}
