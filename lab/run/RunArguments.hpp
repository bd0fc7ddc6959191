#pragma once

#include <string>
#include <vector>

// The program's arguments without those that only say where and how a part
// of a run is done (--out, --shard, --jobs, --resume, --resume-or-start,
// --force, --progress, --quiet, --watch), in either form (--out DIR or --out=DIR): what a merge parses
// again to lay out the whole run.
std::vector<std::string> RunArguments(const std::vector<std::string>& args);

// Whether the option `name` ("--jobs") is one of those.
bool IsRunLocalOption(const std::string& name);
