#pragma once
// The templates of the welcome bonus (139), daily bonus (138) and membership
// (151) popups and of the welcome list's day row, with their named clips.

namespace eng {
class Resources;
}

// Registers them under "UI/Popup/<name>" and "UI/Prefab/<name>".
void RegisterBonusTemplates(eng::Resources& store);
