/*
 * Switches button looks, gates and dims a button, and turns pointer down, frame updates and
 * pointer up into hold callbacks.
 */
#include "framework/ui/UIButton.h"

#include "framework/ui/IUITools.h"

void UIButtonActive::OnActive(bool active) {
    m_bActive = active;
    IUITools::SetActive(m_objActive, active);
    IUITools::SetActive(m_objInactive, !active);
}

void UIButtonEnable::FindParts() {
    m_btn = sceneObject()->GetComponent<eng::Button>();
    m_canvasGroup = sceneObject()->GetComponent<eng::CanvasGroup>();
}

void UIButtonEnable::Awake() { FindParts(); }

void UIButtonEnable::OnActiveButton(bool active, float alpha) {
    // Looks the parts up again in case this is called before Awake has found them.
    if (!m_btn) FindParts();
    if (eng::Button* b = m_btn.Get()) b->SetInteractable(active);
    if (eng::CanvasGroup* g = m_canvasGroup.Get()) g->SetAlpha(active ? 1.0f : alpha);
}

bool UIButtonEnable::IsActiveButton() const {
    const eng::Button* b = m_btn.Get();
    return b && b->interactable();
}

void UIButtonPress::OnPointDown() {
    m_fPressTime = 0;
    m_bPointDown = true;
    m_bPressed = false;
}

// Sends false even when the hold was too short for a true.
void UIButtonPress::OnPointUp() {
    m_bPointDown = false;
    m_bPressed = false;
    if (EventCallBack) EventCallBack(false);
}

void UIButtonPress::Update() {
    if (!m_bPointDown || m_bPressed) return;
    m_fPressTime += eng::Time().deltaTime;
    if (m_fPressTime <= kPressTime) return;
    m_bPressed = true;
    if (EventCallBack) EventCallBack(true);
    if (m_fPeriodicPressTime > 0) {
        m_bPressed = false;
        // Subtracting keeps the overshoot: 0.23 s leaves 0.03 s toward the next repeat, so late
        // frames do not stretch the rhythm.
        m_fPressTime -= kPressTime;
    }
}
