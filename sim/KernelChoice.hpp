#pragma once

#include <cstring>

// The run-time choice among kernels that give the same values with different
// instructions (TwistKernel.hpp, PolarKernel.hpp): what each kernel asks of
// the processor, and the pick of a kernel. A kernel type has a `name` and a
// `runsHere` test; its list goes from the plainest to the widest.
//
// The widest kernel that runs here is chosen, unless the environment
// variable TAVIR_KERNEL names one ("portable", "sse2" or "avx2"): then that
// one, for the twist and the polar method alike, so that a test can run the
// same work on each and find the same results. A name that no list holds, or
// a kernel this processor cannot run, ends the program with status 2 and a
// line that says so, at the first draw that needs a kernel.

inline bool RunsAnywhere() { return true; }

#if defined(__x86_64__) || defined(__i386__)
inline bool HasSse2() { return __builtin_cpu_supports("sse2"); }
inline bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
#endif

// The kernel TAVIR_KERNEL names, or null when it is not set or empty.
const char* RequestedKernel();

// Empty when TAVIR_KERNEL is not set or names a kernel that runs here;
// otherwise the line that says what is wrong and what is allowed.
const char* KernelRequestProblem();

// Writes the problem to standard error and ends the program with status 2.
[[noreturn]] void RefuseKernelRequest();

template <class Kernel>
const Kernel& ChosenKernel(const Kernel* kernels, int count) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();  // the features may be asked for before the library's own start-up has run
#endif
    const char* requested = RequestedKernel();
    int best = 0;
    for (int i = 0; i < count; ++i) {
        if (requested && std::strcmp(kernels[i].name, requested) == 0) {
            if (!kernels[i].runsHere()) RefuseKernelRequest();
            return kernels[i];
        }
        if (kernels[i].runsHere()) best = i;
    }
    if (requested) RefuseKernelRequest();
    return kernels[best];
}
