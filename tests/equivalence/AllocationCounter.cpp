/*
 * Counts heap allocations by routing the global operator new through malloc, so two readings
 * subtracted give the blocks allocated between them.
 */
#include "AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would pass for a failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

long AllocationCount() { return allocations; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Failure comes back as null, not an exception, and still counts.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
// Frees leave the count alone, so it doesn't show live blocks.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
