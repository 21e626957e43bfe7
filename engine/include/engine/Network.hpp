#pragma once
/// Network reachability as the system reports it. Nothing is sent.

#include <string>

namespace engine {

class Network final {
public:
    Network() = delete;
    /// True when the routing table (Linux: /proc/net/route) holds a default route that is up
    /// through an interface other than loopback, and that interface is not reported down.
    /// `routeTable` names another table file (tests).
    static bool IsReachable(const std::string& routeTable = "/proc/net/route");
};

}  // namespace engine
