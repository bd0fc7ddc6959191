/*
 * Keeps the members as partial counts: node i counts those among the i & -i indices that end at
 * index i - 1. Reset must come first, since before it Add finds no node to change yet still moves
 * count_.
 */
#include "lab/well_mixed/IndexSet.hpp"

void IndexSet::Reset(int size) {
    tree_.assign(static_cast<std::size_t>(size) + 1, 0);
    count_ = 0;
    topBit_ = 1;
    while (topBit_ * 2 <= size) topBit_ *= 2;
}

void IndexSet::Add(int index, int delta) {
    const int size = Size();
    // With size 8, index 4 updates nodes 5, 6 and 8.
    for (int i = index + 1; i <= size; i += i & -i) tree_[static_cast<std::size_t>(i)] += delta;
    count_ += delta;
}

void IndexSet::Insert(int index) { Add(index, 1); }

void IndexSet::Erase(int index) { Add(index, -1); }

int IndexSet::CountBelow(int index) const {
    int sum = 0;
    for (int i = index; i > 0; i -= i & -i) sum += tree_[static_cast<std::size_t>(i)];
    return sum;
}

int IndexSet::Select(int rank) const {
    // Descends the tree: `position` ends as the count of indices before the
    // member, which is its index.
    const int size = Size();
    int position = 0;
    int remaining = rank;
    for (int step = topBit_; step > 0; step /= 2) {
        const int next = position + step;
        // Equality also moves on: for members 2 and 5 of size 8, rank 1 passes node 4, then node
        // 5, and gives 5.
        if (next <= size && tree_[static_cast<std::size_t>(next)] <= remaining) {
            position = next;
            remaining -= tree_[static_cast<std::size_t>(next)];
        }
    }
    return position;
}
