#pragma once
// The Equip tab's window, its two popups (the detail popup and the level-down
// popup) and the pooled item tooltip, built in code in the design
// resolution (720 x 1280).

namespace eng {
class Resources;
class SceneObject;
}  // namespace eng
class UIEquip;

// The tab window, stretched over `parent`.
UIEquip* BuildEquipWindow(eng::SceneObject& parent);
// Declares "UI/Popup/UIEquipItemInfo", "UI/Popup/UIEquipLevelDown" and "UI/Prefab/UI_ItemDescription".
void RegisterEquipTemplates(eng::Resources& store);
