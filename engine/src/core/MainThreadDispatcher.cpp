/*
 * Collects actions posted from other threads and runs them on the thread that calls Drain, in the
 * order they were posted. The queue is guarded by a mutex, and an atomic flag lets an idle Drain
 * return without locking.
 */
#include "engine/MainThreadDispatcher.hpp"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/Log.hpp"

namespace engine {

namespace {
std::mutex& QueueLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}
// Whether the queue holds anything: a frame with nothing posted (nearly every frame) does not
// take the lock. Written under the lock.
std::atomic<bool> g_posted{false};
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
    // Calling an empty std::function would throw, so it is never queued.
    if (!action) return;
    std::lock_guard<std::mutex> guard(QueueLock());
    Queue().push_back(std::move(action));
    g_posted.store(true, std::memory_order_release);
}

void MainThreadDispatcher::Drain() {
    // A Post that races with this check is not lost; a later Drain picks it up.
    if (!g_posted.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> guard(QueueLock());
        // Taking the whole queue lets actions run without the lock, so one may call Post without
        // deadlocking; what it posts waits for the next Drain.
        batch.swap(Queue());
        g_posted.store(false, std::memory_order_release);
    }
    for (auto& action : batch) {
        // Each action has its own try, so one that throws does not cost the rest of the batch.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread action failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread action failed");
        }
    }
}

int MainThreadDispatcher::Pending() {
    std::lock_guard<std::mutex> guard(QueueLock());
    return static_cast<int>(Queue().size());
}

// Actions already taken by a running Drain are not affected.
void MainThreadDispatcher::Clear() {
    std::lock_guard<std::mutex> guard(QueueLock());
    Queue().clear();
    g_posted.store(false, std::memory_order_release);
}

}  // namespace engine
