// The counting operator new: malloc underneath, a count per thread, stacks on request.
#include "tests/alloc/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Replaces the global operator new and delete: each new passes through Note(), which raises the
// calling thread's count, before malloc or aligned_alloc supplies the memory. Callers compare
// AllocationCount() before and after a stretch of code. Deletes leave the count alone, so a block
// made and freed in between still shows.
thread_local uint64_t t_count = 0;
thread_local bool t_inTrace = false;
bool g_tracing = false;

void Note() {
    ++t_count;
    // An allocation made by backtrace itself re-enters here: it is counted, but stops at t_inTrace
    // instead of recursing.
    if (!g_tracing || t_inTrace) return;
    t_inTrace = true;  // backtrace may allocate the first time
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char RULE[] = "--- allocation\n";
    (void)!write(STDERR_FILENO, RULE, sizeof RULE - 1);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    t_inTrace = false;
}

void* Allocate(std::size_t size) {
    Note();
    // malloc(0) may return null, which would read as a failure and throw, so zero becomes one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note();
    const auto a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at 32
    // become 71 / 32 * 32 = 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace testsupport {
uint64_t AllocationCount() {
    return t_count;
}
void SetAllocationTracing(bool on) {
    g_tracing = on;
}
}  // namespace testsupport

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Bypasses Allocate, which throws; here failure is a null return.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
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
// free also takes blocks from aligned_alloc, so the alignment goes unused.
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
