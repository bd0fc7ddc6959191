#pragma once

// Whether the X display can be reached. SFML aborts the whole process when
// it cannot connect to the display, so the frame asks first: a program
// without a display then ends with a status of its own instead.
bool DisplayReachable();
