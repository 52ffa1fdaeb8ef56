#pragma once
// Check boxes, toggles and the click-sound control.

#include <functional>
#include <string>

#include "platform/Engine.h"

class UICheckBox : public eng::Component {
public:
    // The check mark.
    eng::Ref<eng::SceneObject> m_objCheck;

    void SetEvent(std::function<void(UICheckBox*)> callback) { EventClick = std::move(callback); }
    // Both set the state and the mark without the callback.
    void SetInfo(bool check) { SetChecked(check); }
    void SetChecked(bool check);
    // Bound to the button: flips the state, then the callback.
    void OnClick();
    bool IsChecked() const { return m_bCheck; }

private:
    bool m_bCheck = false;
    std::function<void(UICheckBox*)> EventClick;
};

class UIToggle : public eng::Component {
public:
    eng::Ref<eng::SceneObject> m_objOn;
    eng::Ref<eng::SceneObject> m_objOff;

    virtual void OnSelect(bool select);
    bool IsSelect() const { return m_bSelect; }

protected:
    bool m_bSelect = false;
};

// Bound to a button: plays the named effect sound once, as a one-shot.
class UIClickSound : public eng::Component {
public:
    // The effect sound's name (the field is spelled so).
    std::string m_strClickSoune;

    void OnClick();
    void SetEnable(bool enable) { m_bEnable = enable; }

private:
    bool m_bEnable = true;
};
