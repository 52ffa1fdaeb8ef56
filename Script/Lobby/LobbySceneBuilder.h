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
// A top bar like the lobby's, at the top of the parent (the stage list carries one).
UILobbyTopInfo* BuildLobbyTopInfo(eng::SceneObject& root);
// Registers the lobby's templates under "UI/Prefab/<name>" and "UI/Popup/<name>".
void RegisterLobbyTemplates(eng::Resources& store);
