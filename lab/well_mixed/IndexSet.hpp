#pragma once

#include <cstddef>
#include <vector>

// A set of bead indices 0..size-1 that answers, in O(log size) and without
// allocating, "the g-th member in index order" and "how many members lie
// below i": the candidates of a well-mixed search, taken in the order the
// box takes them. A Fenwick tree of member counts.
class IndexSet {
public:
    // Sized for indices 0..size-1, empty.
    void Reset(int size);
    void Insert(int index);  // index must not be a member
    void Erase(int index);   // index must be a member
    bool Contains(int index) const { return CountBelow(index + 1) > CountBelow(index); }
    int Count() const { return count_; }
    // Members below index.
    int CountBelow(int index) const;
    // The member with `rank` members below it, 0 <= rank < Count().
    int Select(int rank) const;

private:
    void Add(int index, int delta);
    int Size() const { return static_cast<int>(tree_.size()) - 1; }
    std::vector<int> tree_;  // 1-based Fenwick sums
    int count_ = 0;
    int topBit_ = 0;  // the highest power of two not above the size
};
