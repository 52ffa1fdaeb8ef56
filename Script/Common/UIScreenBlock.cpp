/*
 * Finds the overlay component once, keeps the reference for later calls, and switches its scene
 * object on and off.
 */
#include "Script/Common/UIScreenBlock.h"

#include "platform/Engine.h"

UIScreenBlock* UIScreenBlock::Instance() {
    if (!m_Instance) m_Instance = eng::Engine::Get().FindObjectOfType<UIScreenBlock>(true);
    return m_Instance.Get();
}

void UIScreenBlock::Awake() {
    if (!m_Instance) m_Instance = this;
    sceneObject()->SetActive(false);
}

void UIScreenBlock::OnDestroy() {
    // Only the cached overlay clears the reference, so destroying another one leaves it in place.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void UIScreenBlock::Show() { sceneObject()->SetActive(true); }
void UIScreenBlock::Hide() { sceneObject()->SetActive(false); }
bool UIScreenBlock::IsShown() const { return sceneObject()->activeSelf(); }
