/*
 * Replaces the plain, array and nothrow forms of global new and delete, so that their blocks pass
 * through Allocate and Free, which keep two atomic counts on top of malloc and free.
 */
#include "tests/support/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> made{0};
std::atomic<long> live{0};

void* Allocate(std::size_t size) noexcept {
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    void* p = std::malloc(size ? size : 1);
    if (p) {
        ++made;
        ++live;
    }
    return p;
}

void Free(void* p) noexcept {
    // Deleting null is legal and must not lower the live count.
    if (!p) return;
    --live;
    std::free(p);
}

}  // namespace

long AllocationsMade() { return made.load(); }
long LiveAllocations() { return live.load(); }

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
