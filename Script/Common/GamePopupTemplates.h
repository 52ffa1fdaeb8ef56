#pragma once
// The templates of the popups the game popup manager fills (message box,
// loading, toast, reward, refund, crate opening, the get-item layer, the two
// not-enough prompts), of the result tiles and the flying get-item icon, and
// of the scene's input blocker, as builder functions: each makes the window's camera, canvas, back
// image, screen blocker, widgets and buttons, and its open and close clips
// whose end events finish the popup's open and close.

namespace eng {
class Resources;
}

// Registers the builders and declares the templates under "UI/Popup/<name>"
// (and "UI/Prefab/<name>" for the blocker, the result tiles and the icon).
void RegisterGamePopupTemplates(eng::Resources& store);
