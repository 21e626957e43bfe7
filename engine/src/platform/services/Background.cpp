#include "engine/Background.hpp"

#include <SDL.h>

#include <chrono>
#include <future>
#include <vector>

#include "engine/Http.hpp"

namespace engine {
namespace {

std::vector<std::future<std::function<void()>>>& Jobs() {
    static std::vector<std::future<std::function<void()>>> jobs;
    return jobs;
}

}  // namespace

void Background::Run(std::function<std::function<void()>()> work) {
    Jobs().push_back(std::async(std::launch::async, [work = std::move(work)]() -> std::function<void()> {
        std::function<void()> done;
        try {
            done = work();
        } catch (...) {
        }
        // Each job runs on a thread of its own; what SDL kept for it (an image decoder's error
        // text) goes with it.
        SDL_TLSCleanup();
        return done;
    }));
}

void Background::Poll(bool wait) {
    auto& jobs = Jobs();
    if (jobs.empty()) return;
    // Finished jobs are taken out first: a closure may start new jobs.
    std::vector<std::function<void()>> ready;
    for (size_t i = 0; i < jobs.size();) {
        if (wait || jobs[i].wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(jobs[i].get());
            jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& done : ready)
        if (done) done();
}

int Background::Pending() {
    return static_cast<int>(Jobs().size());
}

void Background::Shutdown() {
    // Transfers are the only work that can take long; they end at once, and a worker's result
    // is dropped as the engine it was for goes away.
    AbortTransfers(true);
    Discard();
    AbortTransfers(false);
}

void Background::Discard() {
    // Waits for running work to end, then drops its closures uncalled.
    for (auto& job : Jobs())
        if (job.valid()) job.wait();
    Jobs().clear();
}

}  // namespace engine
