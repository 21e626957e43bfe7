/*
 * Passes the engine's answer on network reachability to the game.
 */
#include "framework/Utilities.hpp"

#include "engine/Network.hpp"

namespace starlock {

bool Utilities::IsInternetAvailable() {
    return engine::Network::IsReachable();
}

}  // namespace starlock
