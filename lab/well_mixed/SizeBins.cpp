#include "lab/well_mixed/SizeBins.hpp"

int SizeBinOf(long size) {
    if (size <= 1) return 0;
    // Sizes 2^(b-1) + 1 .. 2^b are bin b: the bits of size - 1.
    int bin = 1;
    for (long rest = (size - 1) >> 1; rest > 0; rest >>= 1) ++bin;
    return bin;
}

int SizeBinsUpTo(long largest) { return SizeBinOf(largest < 1 ? 1 : largest) + 1; }

long SizeBinFirst(int bin) { return bin <= 0 ? 1 : (1L << (bin - 1)) + 1; }

long SizeBinLast(int bin) { return bin <= 0 ? 1 : 1L << bin; }
