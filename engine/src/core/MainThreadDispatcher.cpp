#include "engine/MainThreadDispatcher.hpp"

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
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> guard(QueueLock());
    Queue().push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> guard(QueueLock());
        batch.swap(Queue());
    }
    for (auto& action : batch) {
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

void MainThreadDispatcher::Clear() {
    std::lock_guard<std::mutex> guard(QueueLock());
    Queue().clear();
}

}  // namespace engine
