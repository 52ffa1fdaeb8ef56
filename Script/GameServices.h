#pragma once
// What the app wires together at start-up, in one file. A layer that must
// reach something standing above it declares a small interface of its own
// (the game-server client's WebNetworkServices, the data index's
// IQLDataServices, the server records' IGDPlayerModel); GameServices.cpp
// implements each with the real thing and installs it, and nothing else does.
//
// Installed once at start-up (game::CreateClientEngine): the client's popups,
// screen block and the player's status; the player model's identity facts and
// owned counts, read from the running engine's model when asked (none before
// it wakes and after its end); the data index's shop request through the
// client; the access-token hand-off of the server records.
//
// The server records' view of the player model is the model's own GameData,
// which the model hands itself when it makes it (PlayerGameInfo::LoadData).

namespace game {

// Every seam below; a second call replaces every piece alike.
void InstallGameServices();
// The player model's part alone (identity, owned counts, shop request, token
// hand-off), for a run that puts its own popups in place (tests).
void InstallPlayerModelServices();

}  // namespace game
