/*
 * Keeps each control's on or off state in step with its scene objects, and plays click sounds.
 */
#include "framework/ui/UICheckBox.h"

#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"

void UICheckBox::SetChecked(bool check) {
    m_bCheck = check;
    IUITools::SetActive(m_objCheck, check);
}

void UICheckBox::OnClick() {
    // Flipped before the callback, so that IsChecked already gives the new state there.
    SetChecked(!m_bCheck);
    if (EventClick) EventClick(this);
}

void UIToggle::OnSelect(bool select) {
    m_bSelect = select;
    IUITools::SetActive(m_objOn, select);
    IUITools::SetActive(m_objOff, !select);
}

void UIClickSound::OnClick() {
    if (!m_bEnable) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlay(m_strClickSoune, false, true);
}
