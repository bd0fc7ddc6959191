#pragma once

// The project's version as `git describe` gave it when the lab was built:
// for people, in every output and in --version.
extern const char* const labVersion;

// The fingerprint of the sources that compute a run's results (the
// simulation core, both models and the lab) that the lab was built from, 16
// hexadecimal digits (lab/core/WriteSourcesStamp.cmake). A run's identity
// beside its program, seed and settings: what --resume and merge compare, so
// that a build from an edited README, or a checkout with other files
// changed, still extends and merges the runs it made.
extern const char* const labSources;
