#pragma once

// The run-time choice among kernels that give the same values with different
// instructions (TwistKernel.hpp, PolarKernel.hpp): what each kernel asks of
// the processor, and the pick of the widest kernel that runs here. A kernel
// type has a `runsHere` test; its list goes from the plainest to the widest.

inline bool RunsAnywhere() { return true; }

#if defined(__x86_64__) || defined(__i386__)
inline bool HasSse2() { return __builtin_cpu_supports("sse2"); }
inline bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
#endif

// The last of kernels[0 .. count) that runs on this processor; kernels[0]
// must run anywhere.
template <class Kernel>
const Kernel& WidestKernelHere(const Kernel* kernels, int count) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();  // the features may be asked for before the library's own start-up has run
#endif
    int best = 0;
    for (int i = 0; i < count; ++i)
        if (kernels[i].runsHere()) best = i;
    return kernels[best];
}
