#pragma once
// Fits its rectangle to the screen's safe area when it is created; an
// excluded side reaches the screen's edge instead.

#include "platform/Engine.h"
#include "platform/UIRect.h"

class UISafeAreaAdjuster : public eng::Component {
public:
    // Set by the template (its own rectangle when empty).
    eng::Ref<eng::UIRect> m_rectTran;
    bool bExcludeTop = false;
    bool bExcludeBottom = false;
    bool bExcludeLeft = false;
    bool bExcludeRight = false;

    void Awake() override { ApplySafeArea(); }

private:
    void ApplySafeArea();
};
