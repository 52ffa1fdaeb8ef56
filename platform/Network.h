#pragma once
// Network facts of the device: reachability and its own host entry.

#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

struct HostAddress {
    enum class Family { IPv4, IPv6 } family = Family::IPv4;
    std::string text;  // dotted (IPv4) or colon-separated (IPv6) form
};

// Fills the addresses of the device's own host entry in the resolver's order;
// false with a reason when the host name does not resolve.
using HostResolver = std::function<bool(std::vector<HostAddress>& addresses, std::string& error)>;

// The operating system's resolver over the machine's host name.
bool ResolveOwnHost(std::vector<HostAddress>& addresses, std::string& error);

}  // namespace eng
