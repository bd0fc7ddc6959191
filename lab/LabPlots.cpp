/*
 * Writes no plots: the call returns without touching its arguments.
 */
#include "LabPlots.hpp"

void WriteSettingPlots(const std::string&, const LabModel&, const LabSettings&, const Aggregate&) {}
