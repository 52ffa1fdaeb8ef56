#pragma once
// Builds the Upgrade tab's scene objects: the title, the tree's scroll list
// with its row template (four normal nodes and one special node) and the
// node information panel.

namespace eng {
class SceneObject;
}
class UIUpgrade;

UIUpgrade* BuildUpgradeWindow(eng::SceneObject& parent);
