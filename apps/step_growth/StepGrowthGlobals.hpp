#pragma once

// The step-growth program's own globals, beside the shared ones of
// ApplicationGlobals.hpp. It has no initiators.
extern bool useColors;  // colour inner beads by molecule
