#pragma once
// The templates of the popups the game popup manager fills (message box,
// loading, toast, reward, refund, crate opening, the get-item layer, the two
// not-enough prompts), of the result tiles and the flying get-item icon, and
// of the scene's input blocker, as builder functions: each makes the window's camera, canvas, back
// image, screen blocker, widgets and buttons, and its open and close clips
// whose end events finish the popup's open and close.

#include <string>

namespace eng {
class Resources;
class SceneObject;
}  // namespace eng
class UIPopup;

// Registers the builders and declares the templates under "UI/Popup/<name>"
// (and "UI/Prefab/<name>" for the blocker, the result tiles and the icon).
void RegisterGamePopupTemplates(eng::Resources& store);

// The parts every popup has (camera, canvas, back image, screen blocker, and
// with a clip prefix the "<prefix>_open" / "<prefix>_close" clips); returns
// the canvas the popup's widgets go on.
eng::SceneObject& BuildPopupWindow(eng::SceneObject& root, UIPopup* popup, const std::string& clipPrefix);
