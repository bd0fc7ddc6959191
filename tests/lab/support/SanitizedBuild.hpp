#pragma once

// True in a build with AddressSanitizer, where the statistical checks, which
// need many thousands of passes, are left to the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizedBuild = true;
#else
constexpr bool sanitizedBuild = false;
#endif
