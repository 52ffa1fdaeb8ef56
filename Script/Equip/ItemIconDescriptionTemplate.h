#pragma once
// The reward-icon tooltip's scene (a titled frame of up to three reward
// tiles over a full-screen catcher that closes it), built into the popup
// that shows it. With a lift the frame stands that far above the point it is
// shown at (its own half height keeps what it describes in sight).

namespace eng {
class SceneObject;
}
class UIItemIconDescription;

UIItemIconDescription* BuildItemIconDescription(eng::SceneObject& parent, float lift = 0);
