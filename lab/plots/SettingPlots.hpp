#pragma once

#include <string>

#include "Aggregation.hpp"
#include "LabModel.hpp"
#include "LabSettings.hpp"
#include "WellMixedComparison.hpp"

// The plots of one setting, in each of settings.plots' formats, written
// atomically into dir: conversion.FMT and pdi.FMT against passes with a band
// of one standard error, and distribution.FMT on a log scale with the theory
// line. With `wellMixed`, the well-mixed model's band beside the box's on
// the time plots, its final distribution on the distribution plot, and
// k_eff.FMT, k_eff against conversion. Throws std::runtime_error naming the
// plot that failed.
void WriteSettingPlots(const std::string& dir, const LabModel& model, const LabSettings& settings,
                       const Aggregate& aggregate, const WellMixedComparison* wellMixed = nullptr);
