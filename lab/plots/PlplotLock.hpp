#pragma once

#include <mutex>

// PLplot keeps its streams in process-wide state and is not thread-safe: two
// threads drawing at once crash it. Every PLplot call of the process, from
// the file writers and the live plots alike, is made while holding this lock.
std::mutex& PlplotMutex();
