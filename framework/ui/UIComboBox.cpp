/*
 * Slides a menu between its closed and open places and remembers the chosen item, with every open
 * or close going through OpenComboBox.
 */
#include "framework/ui/UIComboBox.h"

void UIComboBox::Awake() {
    if (iTweenUIObject* menu = m_UICategoryMenu.Get()) {
        menu->Init();
        menu->SetLocalPosition(ClosedPosition());
    }
}

void UIComboBox::SetInfo() {
    if (iTweenUIObject* menu = m_UICategoryMenu.Get()) menu->SetLocalPosition(ClosedPosition());
    m_UISelectItem.Reset();
    m_bOpen = false;
}

void UIComboBox::OpenComboBox(bool open) {
    m_bOpen = open;
    iTweenUIObject* menu = m_UICategoryMenu.Get();
    // The open flag is already set, so it changes even without a menu. The slide starts from the
    // current position, so reversing midway does not jump.
    if (!menu) return;
    // The curve's number is the open flag: easeOutQuad (1) to open, easeInQuad (0) to close.
    menu->OnLocalMove(menu->GetLocalPosition(), open ? eng::Vector3::zero() : ClosedPosition(), kMoveTime,
                      static_cast<EaseType>(open ? 1 : 0));
}

void UIComboBox::OnSelectItem(UIComboBoxItem* item) {
    m_UISelectItem = item;
    CloseComboBox();
}
