#pragma once

// The exit statuses of the lab's programs.
constexpr int statusFailed = 1;     // a runtime failure
constexpr int statusUsage = 2;      // a usage error
constexpr int statusStopped = 130;  // stopped by a signal, as a shell reports it
