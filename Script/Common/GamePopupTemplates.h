#pragma once
// The templates of the popups the game popup manager fills (message box,
// loading, toast, reward, refund, the two not-enough prompts) and of the scene's input
// blocker, as builder functions: each makes the window's camera, canvas, back
// image, screen blocker, widgets and buttons, and its open and close clips
// whose end events finish the popup's open and close.

namespace eng {
class Resources;
}

// Registers the builders and declares the templates under "UI/Popup/<name>"
// (and "UI/Prefab/UIScreenBlock").
void RegisterGamePopupTemplates(eng::Resources& store);
