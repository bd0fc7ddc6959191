#pragma once

#include <cstdint>
#include <string>

class Simulation;

// A hash of the world: every bead's position bits, its bond to the next bead
// (by index) and whether it is reactive, in index order (64-bit FNV-1a).
// Equal fingerprints of two worlds mean, to any practical certainty, the same
// beads at the same places with the same chains; one different bit of one
// coordinate changes it. The molecule numbers are left out: the step-growth
// statistics renumber them whenever they are shown.
std::uint64_t WorldFingerprint(const Simulation& world);

// Sixteen lower-case hexadecimal digits.
std::string FingerprintText(std::uint64_t fingerprint);

// Whether `text` has the form of FingerprintText's.
bool IsFingerprintText(const std::string& text);
