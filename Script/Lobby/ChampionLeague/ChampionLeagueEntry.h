#pragma once
// Entering the champion league from the lobby: the league's entry request;
// its reply names the league stage, whose stage file the battle plays, and
// the battle follows through the scene "Loading". A refusal keeps the lobby
// (the transport shows its error).

namespace championleague {

// False when the request could not be sent.
bool EnterChampionLeague();

}  // namespace championleague
