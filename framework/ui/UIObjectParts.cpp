/*
 * Picks, call by call, which of two optional components carries an object's alpha or local
 * position, and keeps no state.
 */
#include "framework/ui/UIObjectParts.h"

#include "framework/ui/IUITools.h"

namespace uiparts {

void SetAlpha(eng::CanvasGroup* group, eng::Graphic* graphic, float alpha) {
    if (group)
        group->SetAlpha(alpha);
    else if (graphic)
        IUITools::SetAlpha(graphic, alpha);
}

float GetAlpha(const eng::CanvasGroup* group, const eng::Graphic* graphic) {
    if (group) return group->alpha();
    if (graphic) return IUITools::GetAlpha(graphic);
    return 1.0f;
}

void InitAlpha(eng::CanvasGroup* group, eng::Graphic* graphic) {
    // Both are set, unlike in SetAlpha: GetAlpha reads the group first, so a graphic left at 0.5
    // beside it would go unnoticed.
    if (group) group->SetAlpha(1.0f);
    if (graphic) IUITools::SetAlpha(graphic, 1.0f);
}

// tran may be null only when there is a rectangle.
void SetLocalPosition(eng::UIRect* rect, eng::Transform* tran, const eng::Vector3& position) {
    if (rect)
        rect->SetAnchoredPosition({position.x, position.y});
    else
        tran->SetLocalPosition(position);
}

eng::Vector3 GetLocalPosition(const eng::UIRect* rect, const eng::Transform* tran) {
    return rect ? eng::Vector3(rect->anchoredPosition()) : tran->localPosition();
}

}  // namespace uiparts
