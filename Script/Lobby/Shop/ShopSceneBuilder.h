#pragma once
// The Shop tab's window template (the scroll of panels and their cards) and
// the templates of popups 131, 132, 133 and 134.

namespace eng {
class Resources;
class SceneObject;
}  // namespace eng
class UIShop;

UIShop* BuildShopWindow(eng::SceneObject& parent);
void RegisterShopTemplates(eng::Resources& store);
