#pragma once
/// Small questions the game asks the platform.

namespace starlock {

class Utilities final {
public:
    Utilities() = delete;
    /// True when the system reports a network route out (an interface other than loopback is
    /// up and carries a default route). Nothing is sent.
    static bool IsInternetAvailable();
};

}  // namespace starlock
