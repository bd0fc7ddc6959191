/*
 * The lock is a function-local static, built once on first use.
 */
#include "lab/plots/PlplotLock.hpp"

std::mutex& PlplotMutex() {
    static std::mutex mutex;
    return mutex;
}
