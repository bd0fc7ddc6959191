#pragma once

// The project's version as `git describe` gave it when the lab was built.
extern const char* const labVersion;
