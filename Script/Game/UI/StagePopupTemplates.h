#pragma once
// The templates of the stage popups (bonus zone, revive, zone clear and its
// league variant, stage result) and of the result's reward slot, as builder
// functions in the game popups' layout.

namespace eng {
class Resources;
}

// Declares them under "UI/Popup/<name>" and the slot under "UI/Prefab/<name>".
void RegisterStagePopupTemplates(eng::Resources& store);
