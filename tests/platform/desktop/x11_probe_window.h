// A bare X11 window the test can look for, kept apart from Xlib's macros.
#pragma once

#include <string>

// Maps a window titled `title`; false when there is no display.
bool openProbeWindow(const std::string& title);
// Waits up to `ms` for a WM_DELETE_WINDOW request to the probe window.
bool probeWindowAskedToClose(int ms);
void closeProbeWindow();
