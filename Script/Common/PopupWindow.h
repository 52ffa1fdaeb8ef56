#pragma once
// The parts every popup template is built from: the window itself (its own
// camera, whose depth the popup system sets, a canvas that camera draws, the
// back image and the screen blocker, and the open and close clips), and the
// labels and buttons laid out on it in the design resolution. A popup built
// on it is drawn and hit-tested above every scene (platform/DrawOrder.h).

#include <memory>
#include <string>

#include "Script/Common/TextSizes.h"
#include "platform/Math.h"

namespace eng {
class AnimationClip;
class Button;
class SceneObject;
class TextLabel;
}  // namespace eng
class UIPopup;

// The design resolution the windows are laid out in.
inline constexpr eng::Vector2 kPopupScreen{720, 1280};

// A child of that size at that position from the parent's centre.
eng::SceneObject* PopupPart(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at = {});
// A label of the popup text size, light on the dark window.
eng::TextLabel* PopupLabel(eng::SceneObject& parent, const char* name, eng::Vector2 at = {});
// A button with a caption label, which *caption receives when asked.
eng::Button* PopupButton(eng::SceneObject& parent, const char* name, eng::Vector2 at,
                         eng::TextLabel** caption = nullptr);
// A clip of 0.2 s whose end raises the event.
std::shared_ptr<eng::AnimationClip> PopupClip(const std::string& name, const char* endEvent);
// The parts every popup has; returns the canvas the widgets go on. With a
// clip prefix, "<prefix>_open" and "<prefix>_close" open and close it.
eng::SceneObject& PopupWindow(eng::SceneObject& root, UIPopup* popup, const std::string& clipPrefix);
