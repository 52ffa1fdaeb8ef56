#pragma once
// The reward-icon tooltip's scene (a titled frame of up to three reward
// tiles over a full-screen catcher that closes it), built into the popup
// that shows it.

namespace eng {
class SceneObject;
}
class UIItemIconDescription;

UIItemIconDescription* BuildItemIconDescription(eng::SceneObject& parent);
