#include "lab/processes/PassCounts.hpp"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

// Shared between processes, an atomic must not hide a lock in one process.
static_assert(std::atomic<long>::is_always_lock_free, "the pass counters need lock-free atomics");

PassCounts::PassCounts(std::size_t tasks) : size_(tasks) {
    // A mapping of no bytes is refused: keep one counter at least.
    const std::size_t bytes = (tasks > 0 ? tasks : 1) * sizeof(std::atomic<long>);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::runtime_error(std::string("cannot map memory for the pass counters: ") + std::strerror(errno));
    }
    counts_ = static_cast<std::atomic<long>*>(memory);
    for (std::size_t i = 0; i < (tasks > 0 ? tasks : 1); ++i) new (&counts_[i]) std::atomic<long>(0);
}

PassCounts::~PassCounts() {
    munmap(counts_, (size_ > 0 ? size_ : 1) * sizeof(std::atomic<long>));
}
