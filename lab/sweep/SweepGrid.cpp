/*
 * Builds the grid of a sweep by growing a list of partial points one axis at a time, after a first
 * pass has refused repeated names and oversized grids. That pass runs before any point is built,
 * so a refused grid costs no memory.
 */
#include "lab/sweep/SweepGrid.hpp"

#include <stdexcept>

std::string SweepPoint::FolderName() const {
    std::string name;
    for (const auto& [option, value] : overrides) {
        if (!name.empty()) name += '_';
        name += option + '=' + value;
    }
    return name;
}

std::vector<SweepPoint> SweepGrid(const std::vector<SweepAxis>& axes) {
    std::size_t total = 1;
    for (std::size_t a = 0; a < axes.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            if (axes[a].name == axes[b].name) {
                throw std::invalid_argument("--sweep: '" + axes[a].name + "' is swept twice");
            }
        }
        total *= axes[a].values.size();
        if (total > maxSweepSettings) {
            throw std::invalid_argument("--sweep: the grid has more than " + std::to_string(maxSweepSettings) +
                                        " settings");
        }
    }
    // The single empty point is the seed: without axes it is the result. With a=1,2 and b=5,6 the
    // list grows from 1 to 2 to 4 points: a=1 b=5, a=1 b=6, a=2 b=5, a=2 b=6.
    std::vector<SweepPoint> points(1);
    for (const SweepAxis& axis : axes) {
        std::vector<SweepPoint> grown;
        grown.reserve(points.size() * axis.values.size());
        for (const SweepPoint& point : points) {
            for (const std::string& value : axis.values) {
                SweepPoint next = point;
                next.overrides.emplace_back(axis.name, value);
                grown.push_back(std::move(next));
            }
        }
        points = std::move(grown);
    }
    return points;
}
