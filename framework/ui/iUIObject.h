#pragma once
// Base of the game's UI widgets: an iObject that places itself by its UI
// rectangle and shows its alpha through its canvas group or graphic.

#include "framework/ui/iObject.h"
#include "platform/UI.h"

class iUIObject : public iObject {
public:
    // Set by the widget's template; either may be empty.
    eng::Ref<eng::Graphic> m_graphic;
    eng::Ref<eng::CanvasGroup> m_canvasGroup;

    // Base Init, then caches the UI rectangle.
    void Init() override;
    // The anchored position (z read as 0) with a UI rectangle, else the local position.
    void SetLocalPosition(const eng::Vector3& position) override;
    eng::Vector3 GetLocalPosition() const override;
    // The canvas group, else the graphic, else nothing (reads 1).
    void SetAlpha(float alpha) override;
    float GetAlpha() const override;
    // Alpha 1 on the canvas group and on the graphic, each when present.
    virtual void InitAlpha();
    eng::UIRect* GetRectTransform() const { return m_rectTran.Get(); }

protected:
    eng::Ref<eng::UIRect> m_rectTran;
};
