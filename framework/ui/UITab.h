#pragma once
// Tab buttons: each shows its page when selected and marks itself by alpha
// (UITabAlpha) or by two looks (UITabObject).

#include "platform/Engine.h"
#include "platform/UI.h"

class UITab : public eng::Component {
public:
    // The tab's page.
    eng::Ref<eng::SceneObject> m_objWindow;

    virtual void OnSelect(bool select) = 0;
    void OnWindowActive(bool active);
};

class UITabAlpha : public UITab {
public:
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    float m_fDisableAlpha = 0.5f;

    void OnSelect(bool select) override;
};

class UITabObject : public UITab {
public:
    eng::Ref<eng::SceneObject> m_objOnTap;
    eng::Ref<eng::SceneObject> m_objOffTap;

    void OnSelect(bool select) override;
};
