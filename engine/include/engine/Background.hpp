#pragma once
/// Work for a worker thread whose result comes back to the main thread. The services module
/// hands results over once per frame, after the behaviours' Update; headless engines wait there
/// for every job still running, so a headless run repeats exactly whatever the network does.

#include <functional>

namespace engine {

class Background final {
public:
    Background() = delete;

    /// Runs `work` on a worker thread. The closure it returns runs on the main thread at the next
    /// hand-over. `work` must not touch engine state (log, objects, preferences).
    static void Run(std::function<std::function<void()>()> work);
    /// Runs the closures of finished jobs on the main thread; with `wait`, first waits for all.
    static void Poll(bool wait);
    /// Jobs started and not handed over yet.
    static int Pending();
    /// Waits for every job and drops their closures (engine shutdown, tests).
    static void Discard();
    /// Discard at engine shutdown: aborts every running download first (AbortTransfers), so
    /// closing the window never waits for the network.
    static void Shutdown();
};

}  // namespace engine
