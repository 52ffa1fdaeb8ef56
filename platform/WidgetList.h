#pragma once
// The widget list of a frame: what it draws, one line an item in paint order
// (lowest first), for tests and checks to read instead of guessing from the
// pixels of its picture:
//
//   <kind>\t<object path>\t<x> <y> <w> <h>\t<text>
//
// kind is a draw item's role (platform/DrawList.h), the path the object's
// names from its root joined by "/", the rectangle the item's bounds in
// output pixels (the picture's: Display::OutputWidth) with 0, 0 at the lower
// left (for a row a scroll view's viewport cuts, the part inside it; a row
// wholly outside is not listed), and the text, with tabs, line breaks and backslashes written as \t,
// \n and \\, empty for what holds none.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/DrawList.h"

namespace eng {

class Engine;
class SceneObject;

// "Root/Child/Grandchild".
std::string ObjectPath(const SceneObject* object);
// The list of the items, placed for the engine's display.
std::string WidgetListText(Engine& engine, const std::vector<DrawItem>& items);
// Where the list of a picture goes: "shot.png" -> "shot.widgets.txt".
std::filesystem::path WidgetListPathFor(const std::filesystem::path& picture);
// Writes the list of the engine's current frame beside its picture (through a
// temporary file and a rename); false, logged, when it cannot.
bool SaveWidgetList(Engine& engine, const std::filesystem::path& picture);

}  // namespace eng
