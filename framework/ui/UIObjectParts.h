#pragma once
// Rules shared by the UI objects (iUIObject, iTweenUIObject) and the alpha
// tweens: a canvas group, when there is one, carries the alpha, otherwise the
// graphic does; a UI rectangle, when there is one, carries the local position
// as its anchored position.

#include "platform/UI.h"

namespace uiparts {

// The group's alpha if there is a group, else the graphic's if there is one, else nothing.
void SetAlpha(eng::CanvasGroup* group, eng::Graphic* graphic, float alpha);
// The group's alpha, else the graphic's, else 1.
float GetAlpha(const eng::CanvasGroup* group, const eng::Graphic* graphic);
// Alpha 1 on the group and on the graphic, each when present.
void InitAlpha(eng::CanvasGroup* group, eng::Graphic* graphic);

// The anchored position (x and y) with a rectangle, else the transform's local position.
void SetLocalPosition(eng::UIRect* rect, eng::Transform* tran, const eng::Vector3& position);
// The anchored position with z 0 with a rectangle, else the local position.
eng::Vector3 GetLocalPosition(const eng::UIRect* rect, const eng::Transform* tran);

}  // namespace uiparts
