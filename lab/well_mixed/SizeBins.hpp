#pragma once

// Logarithmic bins of molecule sizes (chain lengths), in beads: 1, 2, 3-4,
// 5-8, 9-16, ..., each from the second on twice as wide as the one before.
// A reaction kernel is measured and given by these bins: a molecule's rate
// changes slowly with its size, and the large sizes are few.
//
//   size  1  2  3  4  5 .. 8  9 .. 16  17 .. 32
//   bin   0  1  2  2  3       4        5

// The bin of a size of 1 or more (0 below 1).
int SizeBinOf(long size);
// The bins that hold every size from 1 to `largest`.
int SizeBinsUpTo(long largest);
// The first and the last size of a bin.
long SizeBinFirst(int bin);
long SizeBinLast(int bin);
