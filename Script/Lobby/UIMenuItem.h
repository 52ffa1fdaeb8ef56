#pragma once
// One entry of the lobby's side menu: its kind and its click callback.

#include <cstdint>
#include <functional>

#include "platform/Object.h"

enum class UIMenuItemType : int32_t { UMIT_Setting = 0, UMIT_Mail = 1, UMIT_Notice = 2 };

class UIMenuItem : public eng::Component {
public:
    UIMenuItemType m_eType = UIMenuItemType::UMIT_Setting;
    bool m_bActive = false;
    std::function<void()> m_EventClick;

    void SetEvent(std::function<void()> evtClick) { m_EventClick = std::move(evtClick); }
    // Bound to the entry's button.
    void OnClick() {
        if (m_EventClick) m_EventClick();
    }
    void SetActive(bool flag) {
        m_bActive = flag;
        sceneObject()->SetActive(flag);
    }
    UIMenuItemType GetUIMenuItemType() const { return m_eType; }
};
