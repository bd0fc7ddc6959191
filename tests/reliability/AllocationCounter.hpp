#pragma once

// Blocks obtained from operator new and not yet returned, counted by the
// replacement operators in AllocationCounter.cpp for the whole test binary.
long LiveAllocations();
