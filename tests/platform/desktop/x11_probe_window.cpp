/*
 * Keeps one probe window in three file-level globals. openProbeWindow opens the display, registers
 * WM_DELETE_WINDOW, names the window and maps it. probeWindowAskedToClose polls that display for
 * the close request, and closeProbeWindow destroys the window and closes the display. Calls must
 * come in that order, since polling uses the display that open set.
 */
#include "x11_probe_window.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
Display* display = nullptr;
Window window = 0;
Atom deleteWindow = 0;
}  // namespace

bool openProbeWindow(const std::string& title) {
    display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Without this WM_PROTOCOLS entry a close request would not be sent as a client message.
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XStoreName(display, window, title.c_str());
    XMapWindow(display, window);
    // Flushes the requests, so the window exists on the server before the test searches for it.
    XSync(display, False);
    return true;
}

bool probeWindowAskedToClose(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // For WM_PROTOCOLS messages the first data word carries the protocol atom.
            if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == deleteWindow) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void closeProbeWindow() {
    if (display) {
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        display = nullptr;
    }
}
