/*
 * Each public call opens its own display connection, which DisplayPtr closes on return. Window
 * properties are read through XGetWindowProperty into wrappers that call XFree. Finding lists the
 * top-level windows and compares each title byte for byte. Closing sends a client message: to the
 * root window when the manager lists _NET_CLOSE_WINDOW in _NET_SUPPORTED, else to the window
 * itself.
 */
#include "platform/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct XFreer {
    void operator()(unsigned char* data) const { XFree(data); }
};

DisplayPtr openDisplay() {
    const char* name = std::getenv("DISPLAY");
    // An unset or empty DISPLAY means no X11 session, so no connection is tried.
    if (!name || !*name) {
        return nullptr;
    }
    return DisplayPtr(XOpenDisplay(name));
}

// One property of `window` as raw items; nullopt when absent.
std::optional<std::vector<unsigned long>> windowList(Display* d, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    // The length counts 32-bit units, so up to 65536 items are read and a longer list is cut
    // there.
    if (XGetWindowProperty(d, window, property, 0, 65536, False, AnyPropertyType, &type, &format,
                           &count, &after, &raw) != Success ||
        !raw) {
        return std::nullopt;
    }
    // Taking ownership of raw before the format check frees it on every return.
    std::unique_ptr<unsigned char, XFreer> data(raw);
    if (format != 32) {
        return std::nullopt;
    }
    // Xlib hands format-32 data back as an array of long even where long is 64 bits.
    const auto* items = reinterpret_cast<const unsigned long*>(raw);  // format 32 is long
    return std::vector<unsigned long>(items, items + count);
}

std::optional<std::string> textProperty(Display* d, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    // Titles are read up to 4096 32-bit units, that is 16384 bytes.
    if (XGetWindowProperty(d, window, property, 0, 4096, False, AnyPropertyType, &type, &format,
                           &count, &after, &raw) != Success ||
        !raw) {
        return std::nullopt;
    }
    std::unique_ptr<unsigned char, XFreer> data(raw);
    if (format != 8) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(raw), count);
}

std::string windowTitle(Display* d, Window window) {
    // _NET_WM_NAME comes first, then WM_NAME; when neither is set the title is empty.
    if (auto name = textProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False))) {
        return *name;
    }
    return textProperty(d, window, XA_WM_NAME).value_or(std::string());
}

std::vector<Window> topLevels(Display* d) {
    const Window root = DefaultRootWindow(d);
    if (auto clients = windowList(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False))) {
        return std::vector<Window>(clients->begin(), clients->end());
    }
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, root, &rootOut, &parent, &children, &count)) {
        return {};
    }
    // XQueryTree's array is copied and then freed; with no children it may be null.
    std::vector<Window> result(children, children + count);
    if (children) {
        XFree(children);
    }
    return result;
}

bool managerSupports(Display* d, Atom atom) {
    const auto supported =
        windowList(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTED", False));
    if (!supported) {
        return false;
    }
    for (auto item : *supported) {
        if (item == atom) {
            return true;
        }
    }
    return false;
}

void sendClientMessage(Display* d, Window to, Window about, Atom type, long mask,
                       std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    int i = 0;
    for (long value : data) {
        // A client message carries five longs; both callers pass exactly five values.
        event.xclient.data.l[i++] = value;
    }
    // With propagate False the event goes to clients selecting `mask` on `to`; with an empty mask
    // it goes to the client that created `to`.
    XSendEvent(d, to, False, mask, &event);
}

}  // namespace

std::vector<X11WindowId> findTopLevelWindows(const std::string& title) {
    std::vector<X11WindowId> found;
    DisplayPtr display = openDisplay();
    if (!display) {
        return found;
    }
    for (Window window : topLevels(display.get())) {
        if (windowTitle(display.get(), window) == title) {
            found.push_back(window);
        }
    }
    return found;
}

bool closeTopLevelWindow(X11WindowId window) {
    DisplayPtr display = openDisplay();
    if (!display) {
        return false;
    }
    Display* d = display.get();
    const Atom netClose = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    // The manager holds substructure redirection on the root, so the request reaches it there; the
    // data holds a timestamp and the source indication.
    if (managerSupports(d, netClose)) {
        // Source indication 2: a pager or tool acting for the user.
        sendClientMessage(d, DefaultRootWindow(d), window, netClose,
                          SubstructureRedirectMask | SubstructureNotifyMask,
                          {CurrentTime, 2, 0, 0, 0});
    } else {
        const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
        const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
        // WM_PROTOCOLS carries the protocol atom first and a timestamp second.
        sendClientMessage(d, window, window, protocols, NoEventMask,
                          {long(deleteWindow), CurrentTime, 0, 0, 0});
    }
    // Pushes the buffered request to the server before the connection is closed.
    XFlush(d);
    // True means the request was sent, not that the window closed.
    return true;
}

int closeTopLevelWindows(const std::string& title) {
    int asked = 0;
    for (X11WindowId window : findTopLevelWindows(title)) {
        // Each window gets its own display connection; a window whose request could not be sent is
        // not counted.
        asked += closeTopLevelWindow(window) ? 1 : 0;
    }
    return asked;
}

}  // namespace platform
