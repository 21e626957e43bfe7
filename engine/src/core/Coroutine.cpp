// Timed sequences' frames: blocks by size class, kept for reuse on the thread that freed them.
#include "engine/Coroutine.hpp"

#include <algorithm>
#include <new>

namespace engine {
namespace {
#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds see every frame come and go, so that a use after free is caught.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* t_free[kClasses] = {};
thread_local int t_freeCount[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}
}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c == 0 || c > kClasses) return ::operator new(size);
    if (FreeBlock* b = t_free[c - 1]) {
        t_free[c - 1] = b->next;
        --t_freeCount[c - 1];
        return b;
    }
    return ::operator new(c* kGrain);
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c == 0 || c > kClasses) return ::operator delete(frame);
    auto* b = static_cast<FreeBlock*>(frame);
    b->next = t_free[c - 1];
    t_free[c - 1] = b;
    ++t_freeCount[c - 1];
}

void Coroutine::promise_type::Reserve(std::size_t bytes, int count) {
    if (!kPooled) return;
    const std::size_t classes = std::min(ClassOf(bytes), kClasses);
    for (std::size_t c = 1; c <= classes; ++c)
        while (t_freeCount[c - 1] < count) {
            auto* b = static_cast<FreeBlock*>(::operator new(c* kGrain));
            b->next = t_free[c - 1];
            t_free[c - 1] = b;
            ++t_freeCount[c - 1];
        }
}

}  // namespace engine
