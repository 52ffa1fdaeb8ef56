#pragma once
// The templates of the trials popups (119 condition, 121 result, the
// condition line) and of the league popups (122 condition, 123 start skills,
// 126 result, their lines and cards), as builder functions in the game
// popups' layout.

namespace eng {
class Resources;
}

// Declares the popups under "UI/Popup/<name>", their parts under "UI/Prefab/<name>".
void RegisterModePopupTemplates(eng::Resources& store);
