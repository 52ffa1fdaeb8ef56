#pragma once
// The templates of the stage popups (bonus zone, revive, zone clear and its
// league variant, stage result) and of the result's reward slot, as builder
// functions in the game popups' layout.

namespace eng {
class Resources;
}

// Declares them under "UI/Popup/<name>", the slot under "UI/Prefab/<name>",
// and the sounds they play under "Sound/Effect/".
void RegisterStagePopupTemplates(eng::Resources& store);
