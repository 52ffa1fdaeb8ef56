#pragma once
// Patrol, the account's idle income: a patrol accrues gold, experience and
// drawn items from its start on the server clock, for at most a day, and is
// claimed once it has run ten minutes; quick patrols pay a fixed stretch at
// once a limited number of times a server day.

#include <cstdint>

namespace server {

class Player;

// The patrol record begins now when the account has none (the patrol unlock).
void StartPatrol(Player& player);

}  // namespace server
