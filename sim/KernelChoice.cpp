/*
 * Judges the TAVIR_KERNEL setting by name and processor, so that a request that cannot be met ends
 * the program with a line giving the reason.
 */
#include "sim/KernelChoice.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The names every list of kernels may hold, and which of them run here.
bool KnownAndRunsHere(const std::string& name, bool& known) {
    known = true;
    if (name == "portable") return true;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (name == "sse2") return HasSse2();
    if (name == "avx2") return HasAvx2();
#else
    // Known stays true here, so the message blames the processor and not the name.
    if (name == "sse2" || name == "avx2") return false;
#endif
    known = false;
    return false;
}

}  // namespace

const char* RequestedKernel() {
    const char* value = std::getenv("TAVIR_KERNEL");
    return value && *value ? value : nullptr;
}

const char* KernelRequestProblem() {
    // Static, so that the pointer returned stays valid after the call; the next call rewrites the
    // text.
    static std::string problem;
    problem.clear();
    const char* requested = RequestedKernel();
    if (!requested) return "";
    bool known = false;
    if (KnownAndRunsHere(requested, known)) return "";
    problem = std::string("TAVIR_KERNEL=") + requested +
              (known ? ": this processor cannot run it" : ": not a kernel") +
              " (portable, sse2 or avx2, as the processor allows)";
    return problem.c_str();
}

void RefuseKernelRequest() {
    std::fprintf(stderr, "%s\n", KernelRequestProblem());
    std::exit(2);
}
