#pragma once
// What the game-server client asks of the screens, answered by the game's
// popup manager (error boxes, the loading popup) and the scene's input
// blocker. Installed once at start-up; each call reaches the current scene's
// manager and blocker, so a scene change needs no new install.

// Installs the popup and screen-block hooks with the client's services.
void InstallGameNetworkHooks();
