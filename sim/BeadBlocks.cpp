#include "sim/BeadBlocks.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

// A bead needs no destructor, so a block is freed without visiting its beads.
static_assert(std::is_trivially_destructible_v<Bead>);

namespace {
// A total order on pointers, also into different blocks.
const std::less<const Bead*> before;
}  // namespace

void BeadBlocks::Reserve(int count) {
    if (count <= 0) return;
    const auto capacity = static_cast<std::size_t>(count);
    const Block block{std::allocator<Bead>().allocate(capacity), capacity, 0};
    // In address order, for Holds; New fills the newest block.
    const auto at = std::upper_bound(blocks.begin(), blocks.end(), block.first,
                                     [](const Bead* first, const Block& b) { return before(first, b.first); });
    newest = static_cast<std::size_t>(at - blocks.begin());
    blocks.insert(at, block);
}

Bead* BeadBlocks::New(double x, double y) {
    Block& block = blocks[newest];
    return new (block.first + block.used++) Bead(x, y);
}

bool BeadBlocks::Holds(const Bead* bead) const {
    // The last block that starts at or before the bead.
    const auto after = std::upper_bound(blocks.begin(), blocks.end(), bead,
                                        [](const Bead* b, const Block& block) { return before(b, block.first); });
    if (after == blocks.begin()) return false;
    const Block& block = *(after - 1);
    return before(bead, block.first + block.capacity);
}

void BeadBlocks::Clear() {
    for (const Block& block : blocks) std::allocator<Bead>().deallocate(block.first, block.capacity);
    blocks.clear();
}
