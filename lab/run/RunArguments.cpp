/*
 * Filters a command line down to the arguments that define the run itself. RunArguments and
 * IsRunLocalOption share one table, whose flag tells whether an option's value stands in the next
 * word.
 */
#include "lab/run/RunArguments.hpp"

#include <utility>

namespace {

// Options that say where and how a part of a run is done, not what is run:
// (name, takes a value).
const std::vector<std::pair<std::string, bool>> runLocalOptions = {
    {"--out", true},    {"--shard", true},     {"--jobs", true},   {"--resume", false}, {"--resume-or-start", false},
    {"--force", false}, {"--progress", false}, {"--quiet", false}, {"--watch", false},  {"--paused", false},
    {"--speed", true}};

}  // namespace

std::vector<std::string> RunArguments(const std::vector<std::string>& args) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool dropped = false;
        for (const auto& [name, takesValue] : runLocalOptions) {
            if (args[i] == name) {
                // Skips the value too, so DIR in "--out DIR" is not kept; an option standing last
                // just ends the loop.
                if (takesValue) ++i;
                dropped = true;
            } else if (args[i].rfind(name + "=", 0) == 0) {
                // In the "--out=DIR" form the value is part of the same word, so nothing more is
                // skipped.
                dropped = true;
            }
            if (dropped) break;
        }
        if (!dropped) kept.push_back(args[i]);
    }
    return kept;
}

bool IsRunLocalOption(const std::string& name) {
    for (const auto& [option, takesValue] : runLocalOptions)
        if (option == name) return true;
    return false;
}
