#pragma once
// The parts the popup template builders put together: laid-out UI objects,
// labels, buttons, images, and the window every popup has (camera, canvas,
// back image, screen blocker, open and close clips).

#include <memory>
#include <string>

#include "platform/Math.h"

class UIPopup;
namespace eng {
class AnimationClip;
class Button;
class Image;
class SceneObject;
class TextLabel;
}  // namespace eng

namespace popupbuild {

// The design resolution the windows are laid out in.
constexpr eng::Vector2 kScreen{720, 1280};

eng::SceneObject* UI(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at = {});
eng::TextLabel* Label(eng::SceneObject& parent, const char* name, eng::Vector2 at = {});
eng::Button* MakeButton(eng::SceneObject& parent, const char* name, eng::Vector2 at,
                        eng::TextLabel** caption = nullptr);
eng::Image* MakeImage(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at = {});
// A 0.2 s clip whose end calls the method of that name.
std::shared_ptr<eng::AnimationClip> Clip(const std::string& name, const char* endEvent);
// The parts every popup has; returns the canvas the widgets go on. With a
// clip prefix the window opens and closes with "<prefix>_open" and "_close".
eng::SceneObject& Window(eng::SceneObject& root, UIPopup* popup, const std::string& clipPrefix);

}  // namespace popupbuild
