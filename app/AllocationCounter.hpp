#pragma once
/// The game binary and the benchmarks count their heap allocations (every form of operator new) so that
/// `starlock --bench` and bench_* can report allocations per frame. Sanitizer builds of the game keep their
/// own allocator and count nothing.

namespace starlock {
/// Allocations since the program started, or -1 when this build does not count them.
long long AllocationCount();
}  // namespace starlock
