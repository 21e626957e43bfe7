#pragma once
/// Every benchmark binary links a global allocator that counts heap allocations.

namespace bench {
/// Heap allocations (every form of operator new) since the program started.
long long AllocationCount();
}  // namespace bench
