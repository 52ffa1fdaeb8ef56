#pragma once
// The template part of an item tile that can show any item kind: the widget
// groups UISimpleItem switches between (currency, chip, equipment with its
// grade marks, experience, crate picture) and one count label under them.

#include "platform/Math.h"

namespace eng {
class SceneObject;
}
class UISimpleItem;

// The groups and the count label as children of the tile's object, wired into its item component.
void BuildSimpleItemParts(eng::SceneObject& tile, UISimpleItem& item, eng::Vector2 size);
// A child of the parent of that size at that position from its centre, with its item component.
UISimpleItem* BuildSimpleItemTile(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at = {});
