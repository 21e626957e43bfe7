#pragma once
/// The game binary counts its heap allocations (every form of operator new) so that
/// `starlock --bench` can report allocations per frame. Sanitizer builds keep their own allocator
/// and count nothing.

namespace starlock {
/// Allocations since the program started, or -1 when this build does not count them.
long long AllocationCount();
}  // namespace starlock
