#pragma once

// Counts of the test program's heap blocks, kept by the replacement global
// operator new and delete in AllocationCounter.cpp (linked as objects into
// the whole program). Two counts with different uses:
//   AllocationsMade   blocks handed out since the program started; a hot path
//                     that allocates nothing leaves it unchanged
//   LiveAllocations   blocks handed out and not yet returned; work that frees
//                     all it takes leaves it where it was
long AllocationsMade();
long LiveAllocations();
