#pragma once

// Whether the X display can be reached. SFML aborts the whole process when
// it cannot connect to the display, so the frame asks first: a program
// without a display then ends with a status of its own instead.
bool DisplayReachable();

// By default a display connection that breaks (its X server ended, or the
// window's client was killed), or a request on a window that another client
// destroyed, ends the process inside Xlib, with status 1 and nothing saved. Called while a window's context is the current one, this
// makes the window's connection note the break instead: from then on
// DisplayLost() says so, every call on the connection returns at once, and
// the window's owner can close it and save what it shows. False, and
// nothing changed, when no context is current.
bool SurviveLostDisplay();
bool DisplayLost();
