// The game binary's global allocator: plain malloc and free, counting every allocation.
#include "app/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef STARLOCK_COUNT_ALLOCATIONS
namespace {
// Relaxed ordering is enough because the counter is a bare tally that publishes no other data. It
// is constant-initialized, so allocations made by static constructors in other files are counted
// too.
std::atomic<long long> g_allocations{0};

void* Counted(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so a zero-byte request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAligned(std::size_t n, std::align_val_t al) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(al);
    // aligned_alloc wants a size that is a multiple of the alignment, so round up: n = 20 with a =
    // 16 gives 35 / 16 * 16 = 32. For n = 0 this yields 0, and the call below asks for one full
    // alignment unit instead.
    std::size_t size = (n + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, size ? size : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Counted(n);
}
void* operator new[](std::size_t n) {
    return Counted(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // Cannot share Counted, which throws: this form reports failure by returning null. The attempt
    // is counted before malloc runs, so failed requests count as well.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return CountedAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return CountedAligned(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released by plain free, so the size and alignment arguments can be
// ignored.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

long long starlock::AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
#else
long long starlock::AllocationCount() {
    return -1;
}
#endif
