#pragma once
// The lobby's screens as builder code: the tree of the scene "Lobby" below
// its root (top bar, the five tab windows, the tab bar, the blocks), the
// stage card template "UI_StageProfile", the side menu (108) and the
// stand-in popups, with their named clips.

namespace eng {
class Resources;
class SceneObject;
}  // namespace eng
class UILobbyManager;
class UILobbyTopInfo;

// Builds the screens under the scene's root canvas and returns their manager.
UILobbyManager* BuildLobbyScreens(eng::SceneObject& root);
// The top bar across the top of the parent (the lobby's own, or a popup's copy).
UILobbyTopInfo* BuildTopInfo(eng::SceneObject& parent);
// Registers the lobby's templates under "UI/Prefab/<name>" and "UI/Popup/<name>".
void RegisterLobbyTemplates(eng::Resources& store);
