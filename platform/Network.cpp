/*
 * Asks the system resolver for the addresses of the machine's own host name and gives them back as
 * text, keeping the resolver's order. On failure it leaves the list empty and puts the reason in
 * the error string.
 */
#include "platform/Network.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace eng {

bool ResolveOwnHost(std::vector<HostAddress>& addresses, std::string& error) {
    addresses.clear();
    char name[256] = {};
    // The buffer is zeroed and one byte is held back, so the name stays terminated even when
    // gethostname cuts it short.
    if (gethostname(name, sizeof(name) - 1) != 0) {
        error = "the host name is not available";
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing each address again for every other
    // type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (int rc = getaddrinfo(name, nullptr, &hints, &list); rc != 0) {
        error = std::string("host name ") + name + " does not resolve: " + gai_strerror(rc);
        return false;
    }
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ai_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof(text));
            addresses.push_back({HostAddress::Family::IPv4, text});
        } else if (a->ai_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof(text));
            addresses.push_back({HostAddress::Family::IPv6, text});
        }
    }
    freeaddrinfo(list);
    return true;
}

}  // namespace eng
