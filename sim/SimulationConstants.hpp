#pragma once

// Constants of the bead model, in box units unless noted. Some are written in
// single precision and used in double arithmetic; they keep their float values.
namespace constants {

constexpr double overlapDistanceSquared = 4.0;  // centres closer than 2 overlap
constexpr double bondLength = 2.0;
constexpr double bondTolerance = static_cast<double>(0.4f);  // 0.4000000059604645
constexpr double stepScale = static_cast<double>(0.1f);      // 0.10000000149011612
constexpr double contactDistanceSquared = 4.0;
constexpr double contactTolerance = static_cast<double>(0.4f * 0.4f);  // 0.1600000113248825
constexpr double degreesPerRadian = 57.29577951308232;
constexpr double pi = 3.141592653589793;
constexpr double euler = 2.718281828459045;
constexpr double energyScale = 10.86;

}  // namespace constants
