/*
 * Switches a tab's mark and its page together; selecting one tab leaves the others as they were,
 * so they need their own OnSelect(false).
 */
#include "framework/ui/UITab.h"

#include "framework/ui/IUITools.h"

void UITab::OnWindowActive(bool active) { IUITools::SetActive(m_objWindow, active); }

void UITabAlpha::OnSelect(bool select) {
    IUITools::SetAlpha(m_canvasGroup, select ? 1.0f : m_fDisableAlpha);
    OnWindowActive(select);
}

void UITabObject::OnSelect(bool select) {
    IUITools::SetActive(m_objOnTap, select);
    IUITools::SetActive(m_objOffTap, !select);
    OnWindowActive(select);
}
