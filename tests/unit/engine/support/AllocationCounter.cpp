/*
 * Replaces malloc, calloc and realloc for the whole executable, adding to one global counter while
 * a counting scope is open. All counters share that state, so scopes must not overlap: a second
 * one restarts the count and its end stops counting for both.
 */
#include "tests/unit/engine/support/AllocationCounter.h"

#include <cstddef>

namespace {
// Constant initial values, so allocations made before any constructor runs can read these.
bool counting = false;
long calls = 0;
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// One definition for the whole test executable, forwarding to glibc's own allocator.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;

void* malloc(std::size_t size) noexcept {
    if (counting) ++calls;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    if (counting) ++calls;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    if (counting) ++calls;
    return __libc_realloc(p, size);
}
}
#endif

namespace nw::test {

bool AllocationCounter::available() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

AllocationCounter::AllocationCounter() {
    calls = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

long AllocationCounter::count() const { return calls; }

}  // namespace nw::test
