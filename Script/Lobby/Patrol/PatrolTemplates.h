#pragma once
// The patrol popups' templates (140 and 141) and the item tile their lists
// and the stage prizes' rewards are made of.

namespace eng {
class Resources;
class SceneObject;
}  // namespace eng
class UISimpleItem;

// A 120-pixel tile that shows one item of any kind with its count below.
UISimpleItem* BuildItemTile(eng::SceneObject& parent, const char* name);
void RegisterPatrolTemplates(eng::Resources& store);
