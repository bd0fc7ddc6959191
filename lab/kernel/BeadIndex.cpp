/*
 * Maps bead pointers to their positions in a bead list. Update chooses between plain address
 * arithmetic and a sorted table, and Of follows that choice, so Update must come before any lookup
 * that should find a bead.
 */
#include "lab/kernel/BeadIndex.hpp"

#include <algorithm>
#include <functional>

#include "sim/Bead.hpp"

void BeadIndex::Update(const std::vector<Bead*>& beads) {
    // The same first bead and the same count are taken to mean the same list, which spares the
    // rebuild on every pass.
    if (!beads.empty() && beads.front() == first_ && beads.size() == count_) return;
    first_ = beads.empty() ? nullptr : beads.front();
    count_ = beads.size();
    sideBySide_ = true;
    for (std::size_t i = 0; i < beads.size() && sideBySide_; ++i) sideBySide_ = beads[i] == first_ + i;
    sorted_.clear();
    if (sideBySide_) return;
    for (std::size_t i = 0; i < beads.size(); ++i) sorted_.emplace_back(beads[i], static_cast<int>(i));
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return std::less<const Bead*>()(a.first, b.first); });
}

int BeadIndex::Of(const Bead* bead) const {
    if (!bead) return -1;
    if (sideBySide_) {
        // std::less orders pointers of unrelated blocks too, which the built-in < does not
        // promise.
        const std::less<const Bead*> below;
        if (below(bead, first_) || !below(bead, first_ + count_)) return -1;
        return static_cast<int>(bead - first_);
    }
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), bead,
                                     [](const auto& entry, const Bead* b) { return std::less<const Bead*>()(entry.first, b); });
    return at != sorted_.end() && at->first == bead ? at->second : -1;
}
