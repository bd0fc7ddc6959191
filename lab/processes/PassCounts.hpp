#pragma once

#include <atomic>
#include <cstddef>

// One pass counter per task, in memory that the caller shares with the worker
// processes it forks (an anonymous shared mapping made before the first fork):
// a worker stores its task's passes after every pass, and the caller reads
// every counter while the workers run. The counters are lock-free atomics,
// which stay atomic across processes.
class PassCounts {
public:
    explicit PassCounts(std::size_t tasks);  // all zero; throws std::runtime_error when no memory is had
    ~PassCounts();
    PassCounts(const PassCounts&) = delete;
    PassCounts& operator=(const PassCounts&) = delete;

    void Set(std::size_t task, long passes) noexcept { counts_[task].store(passes, std::memory_order_relaxed); }
    long Get(std::size_t task) const noexcept { return counts_[task].load(std::memory_order_relaxed); }
    std::size_t Size() const noexcept { return size_; }

private:
    std::atomic<long>* counts_ = nullptr;
    std::size_t size_ = 0;
};
