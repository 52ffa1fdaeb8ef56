#pragma once
// What the game-server client asks of the screens and helpers, answered by
// the game's popup manager (error boxes, the loading popup), the scene's
// input blocker and the player's attack and hit-point figure. Installed once at start-up; each call reaches the current scene's
// manager and blocker, so a scene change needs no new install.

// Installs the popup, screen-block and status hooks with the client's services.
void InstallGameNetworkHooks();
