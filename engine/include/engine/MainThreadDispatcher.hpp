#pragma once
/// A queue of work for the engine's main thread. Any thread may post; the engine runs what was
/// posted once per frame, right after input is read and before any behaviour's Start or Update,
/// in the order it was posted.

#include <functional>

namespace engine {

class MainThreadDispatcher final {
public:
    MainThreadDispatcher() = delete;
    /// Queues `action` for the next drain. Safe from any thread.
    static void Post(std::function<void()> action);
    /// Runs every action queued before this call (actions they post wait for the next drain).
    /// An action that throws is logged as an error and the rest still run. Main thread only.
    static void Drain();
    /// Actions waiting.
    static int Pending();
    /// Forgets everything waiting (engine start and tests).
    static void Clear();
};

}  // namespace engine
