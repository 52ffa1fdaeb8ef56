/*
 * Passes a widget's position and alpha calls to the shared uiparts helpers, together with the
 * cached rectangle and transform or the canvas group and graphic. Init has to run first, because
 * it looks up the rectangle.
 */
#include "framework/ui/iUIObject.h"

#include "framework/ui/UIObjectParts.h"

void iUIObject::Init() {
    iObject::Init();
    m_rectTran = GetComponent<eng::UIRect>();
}

void iUIObject::SetLocalPosition(const eng::Vector3& position) {
    uiparts::SetLocalPosition(m_rectTran.Get(), m_tran, position);
}

eng::Vector3 iUIObject::GetLocalPosition() const { return uiparts::GetLocalPosition(m_rectTran.Get(), m_tran); }

void iUIObject::SetAlpha(float alpha) { uiparts::SetAlpha(m_canvasGroup.Get(), m_graphic.Get(), alpha); }

float iUIObject::GetAlpha() const { return uiparts::GetAlpha(m_canvasGroup.Get(), m_graphic.Get()); }

void iUIObject::InitAlpha() { uiparts::InitAlpha(m_canvasGroup.Get(), m_graphic.Get()); }
