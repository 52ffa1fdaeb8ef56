#pragma once
// The Equip tab's window, its popups (the detail popup, the level-down popup and the merge popups)
// and the pooled item tooltip, built in code in the design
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
// Declares the merge popups "UI/Popup/UIEquipMerge" and "UI/Popup/UIEquipMergeSuccess"
// with their list slots (MergeSceneBuilder.cpp); called by RegisterEquipTemplates.
void RegisterMergeTemplates(eng::Resources& store);
