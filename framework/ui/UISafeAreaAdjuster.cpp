/*
 * Converts the safe area into anchors, which are fractions of the screen's width and height.
 */
#include "framework/ui/UISafeAreaAdjuster.h"

#include "framework/core/TamrelFunction.h"
#include "platform/Log.h"

void UISafeAreaAdjuster::ApplySafeArea() {
    if (!m_rectTran) m_rectTran = eng::UIRect::Of(sceneObject());
    const eng::Display& display = engine().display();
    const eng::Rect safe = display.SafeArea();
    const float w = static_cast<float>(display.screenWidth);
    const float h = static_cast<float>(display.screenHeight);
    // Guards the divisions below; the rectangle keeps its anchors.
    if (w <= 0 || h <= 0) {
        eng::Log::Error("[UISafeAreaAdjuster] the screen has no size");
        return;
    }
    eng::Vector2 min{bExcludeLeft ? 0.0f : safe.x / w, bExcludeBottom ? 0.0f : safe.y / h};
    // On a screen 2000 wide with a safe area 1800 wide from x 100, the anchors run from 0.05 to
    // 0.95.
    eng::Vector2 max{bExcludeRight ? 1.0f : (safe.x + safe.width) / w, bExcludeTop ? 1.0f : (safe.y + safe.height) / h};
    m_rectTran->SetAnchorMin(min);
    m_rectTran->SetAnchorMax(max);
    eng::Log::Info(
        TamrelFunction::Format("Applied Safe Area: Min({0}, {1}), Max({2}, {3})", min.x, min.y, max.x, max.y));
}
