#pragma once
// A drop-down box: its menu slides from its closed offset (0, m_fBoxSize, 0)
// to (0, 0, 0) to open, in 0.15 s, and back to close.

#include "framework/ui/iTweenObject.h"
#include "platform/UI.h"

class UIComboBoxItem : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textItem;
};

class UIComboBox : public eng::Component {
public:
    static constexpr float kMoveTime = 0.15f;

    // Set by the template.
    eng::Ref<iTweenUIObject> m_UICategoryMenu;
    float m_fBoxSize = 100;

    // The creation hook: the menu is set up and put at its closed place.
    void Awake() override;
    // Closed, the menu at its closed place, nothing chosen.
    virtual void SetInfo();
    void Update() override {}
    // Bound to the box: opens a closed menu, closes an open one.
    virtual void OnClickComboBox() { OpenComboBox(!m_bOpen); }
    virtual void OpenComboBox(bool open);
    void CloseComboBox() { OpenComboBox(false); }
    // Bound to each item: remembers it and closes.
    virtual void OnSelectItem(UIComboBoxItem* item);
    UIComboBoxItem* GetSelectItem() const { return m_UISelectItem.Get(); }
    bool IsOpen() const { return m_bOpen; }

private:
    eng::Vector3 ClosedPosition() const { return {0, m_fBoxSize, 0}; }

    eng::Ref<UIComboBoxItem> m_UISelectItem;
    bool m_bOpen = false;
};
