#pragma once

#include <cstdint>

// One way of making the next block of std::mt19937: twist the 624 state
// words in place, and write the tempered output of each new word. Every
// kernel gives the same words; they differ only in the instructions used.
class TwistKernel {
public:
    const char* name;
    void (*twist)(std::uint32_t* state, std::uint32_t* tempered);
    bool (*runsHere)();  // whether this processor has the instructions
};

// Every kernel built into this program, the portable one first.
extern const TwistKernel twistKernels[];
extern const int twistKernelCount;

// The last kernel of twistKernels that runs on this processor (the list goes
// from the plainest to the widest), or the one TAVIR_KERNEL names
// (KernelChoice.hpp), chosen once.
const TwistKernel& ChosenTwistKernel();
