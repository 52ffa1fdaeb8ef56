#pragma once
// Button helpers of the screen templates: a two-state look (UIButtonActive),
// a button that can be switched off and dimmed (UIButtonEnable), and a
// press-and-hold button (UIButtonPress) whose pointer down and up a template
// binds (through an eng::EventTrigger) to OnPointDown and OnPointUp.

#include <functional>

#include "platform/Engine.h"
#include "platform/UI.h"

class UIButtonActive : public eng::Component {
public:
    eng::Ref<eng::SceneObject> m_objActive;
    eng::Ref<eng::SceneObject> m_objInactive;

    // Shows the active look and hides the inactive one, or the reverse.
    void OnActive(bool active);
    bool IsActive() const { return m_bActive; }

private:
    bool m_bActive = true;
};

class UIButtonEnable : public eng::Component {
public:
    // The creation hook: the button and the canvas group of its own object.
    void Awake() override;
    // The button's interactable flag; the canvas group's alpha 1 when active, else the given alpha.
    void OnActiveButton(bool active, float alpha);
    bool IsActiveButton() const;

private:
    void FindParts();

    eng::Ref<eng::Button> m_btn;
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
};

// Held past 0.2 s of scaled time the callback gets true; with a periodic press
// time above 0 it gets true again every 0.2 s while held. Letting go gives false.
class UIButtonPress : public eng::Component {
public:
    static constexpr float kPressTime = 0.2f;

    // Set by the template; above 0 turns on repetition.
    float m_fPeriodicPressTime = 0;

    void SetEvent(std::function<void(bool)> callback) { EventCallBack = std::move(callback); }
    void OnPointDown();
    void OnPointUp();
    void Update() override;

private:
    float m_fPressTime = 0;
    bool m_bPointDown = false;
    bool m_bPressed = false;
    std::function<void(bool)> EventCallBack;
};
