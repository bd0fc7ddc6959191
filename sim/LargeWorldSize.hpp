#pragma once

// The bead count from which a world no longer stays in the processor's cache
// (48 to 56 bytes a bead with its pointer, in a block or allocated alone).
// From there, Step asks early for the memory its moves will read, and the
// reaction passes take the forms that read memory in order
// (SortedContactGrid, LocalContactGrid).
constexpr int largeWorldBeads = 10000;
