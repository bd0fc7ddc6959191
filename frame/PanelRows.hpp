#pragma once

#include <string>

#include "ui/Button.hpp"

// Rows of the panel that both programs build the same way.

// A caption at (10, top) and below it, at top + 20:
//   "-10" 28x20 at x 10 | "-1" 20x20 at x 40 | value label at x 75 | "+1" 20x20 at x 140 | "+10" 28x20 at x 162
// with button IDs idPrefix + "-10", "-1", "+1", "+10".
void AddParameterRow(double top, const std::string& caption, const std::string& captionID, const std::string& valueID,
                     int value, const std::string& idPrefix, ButtonCallback decrease10, ButtonCallback decrease1,
                     ButtonCallback increase1, ButtonCallback increase10);

void AddRunButtons();                  // "btnGO", then "btnPause", hidden
void AddBeadCountRow();                // the parameter row of N_Beads, at the top
void AddStepsPerFrameRow(double top);  // only "-10" ("P-1") and "+10" ("P+1")
void AddWarningLabel();                // "Cannot Initialize" over the view, hidden and red

// Writes value in decimal into the label with the given ID.
void SetValueLabel(const std::string& ID, int value);
