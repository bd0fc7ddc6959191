#pragma once

#include <cstdint>

// The two stages of PolarNormal::Fill that run over a batch, in one set of
// instructions: the accepted points of the polar method from their words,
// and the factors of the accepted ones from their squared radii (with the
// project's logarithm, Logarithm.hpp). Every kernel gives the same values
// bit for bit (the same IEEE operations in the same order, no fused
// multiply-add); they differ only in width.
class PolarKernel {
public:
    const char* name;
    // Tests points c = 0, 1, ... (c < count) from words 4c .. 4c + 3 (x from
    // the first two, the first the low word of its canonical double, y from
    // the next two, each 2 u - 1, r2 = x * x + y * y) and appends the points
    // inside the unit circle, less its centre, to x, y and r2 from index
    // `kept` on, until `wanted` are kept; returns the points tested. The
    // arrays hold 3 entries more than `wanted`, which a kernel may overwrite.
    int (*points)(const std::uint32_t* words, int count, int wanted, double* x, double* y, double* r2, int& kept);
    // f[i] = sqrt(-2 * Logarithm(r2[i]) / r2[i]) for i < count.
    void (*factors)(const double* r2, int count, double* f);
    // out[i] = Logarithm(x[i]) for i < count: the factors' logarithm alone,
    // for the checks of each width against the scalar form.
    void (*logarithms)(const double* x, int count, double* out);
    bool (*runsHere)();  // whether this processor has the instructions
};

// Every kernel built into this program, the portable one first.
extern const PolarKernel polarKernels[];
extern const int polarKernelCount;

// The last kernel of polarKernels that runs on this processor, or the one
// TAVIR_KERNEL names (KernelChoice.hpp), chosen once.
const PolarKernel& ChosenPolarKernel();
