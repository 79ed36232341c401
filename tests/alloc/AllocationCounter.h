// Counts the heap allocations a program makes, for checks that steady play allocates nothing.
// Linking this file replaces the global operator new of the whole program it is linked into.
#pragma once

#include <cstdint>

namespace testsupport {

// Allocations made through operator new on the calling thread since it started.
uint64_t AllocationCount();

// While on, every counted allocation prints its call stack to stderr (to find what allocates).
void SetAllocationTracing(bool on);

}  // namespace testsupport
