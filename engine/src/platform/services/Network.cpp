/*
 * Judges reachability from the kernel's route table and interface states alone, without sending
 * anything over the network.
 */
#include "engine/Network.hpp"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool InterfaceDown(const std::string& name) {
    std::ifstream state("/sys/class/net/" + name + "/operstate");
    std::string word;
    // Only a readable "down" counts; a missing file or a state such as "unknown" leaves the route
    // usable.
    return state && (state >> word) && word == "down";
}

}  // namespace

bool Network::IsReachable(const std::string& routeTable) {
    std::ifstream in(routeTable);
    if (!in) return false;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flagsText;
        if (!(fields >> iface >> destination >> gateway >> flagsText)) continue;
        // An all-zero destination is the default route, the one that leads beyond the local
        // networks.
        if (iface == "lo" || destination != "00000000") continue;
        unsigned long flags = 0;
        try {
            // The flags are hexadecimal: "0003" has bit 0x1 set and passes, "0002" does not.
            flags = std::stoul(flagsText, nullptr, 16);
        } catch (...) {
            continue;
        }
        constexpr unsigned long kRouteUp = 0x1;
        if ((flags & kRouteUp) == 0) continue;
        if (!InterfaceDown(iface)) return true;
    }
    return false;
}

}  // namespace engine
