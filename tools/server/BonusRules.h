#pragma once
// What buying a membership row does to the account, for the shop's purchase
// request: a purchase opens the membership for its days from now; buying it
// again while it runs adds its days to the time left.

#include <cstdint>

namespace server {

class Player;
struct ServerConfig;

// False when no membership offer is sold by that shop row (nothing changed).
bool ApplyMembershipPurchase(Player& player, const ServerConfig& config, int32_t shopIdx, int64_t now);

}  // namespace server
