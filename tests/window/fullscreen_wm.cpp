// The least of a window manager, for the full-screen test under Xvfb (which has none): it maps and
// places the windows it is asked to, and honours the desktop's full-screen request
// (_NET_WM_STATE_FULLSCREEN), as every desktop's manager does: the window takes the whole screen,
// and gets its own size and place back when it leaves. It says "ready" on standard output once it
// manages the screen.
//   escape_fullscreen_wm
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <map>

namespace {

struct Place {
    int x, y;
    unsigned w, h;
};

Display* dpy;
Window root;
Atom netState, netFull;
std::map<Window, Place> before;  // the place of each window in full screen before it went there

bool isFull(Window w) { return before.count(w) != 0; }

void setState(Window w, bool full) {
    if (full)
        XChangeProperty(dpy, w, netState, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&netFull), 1);
    else
        XChangeProperty(dpy, w, netState, XA_ATOM, 32, PropModeReplace, nullptr, 0);
}

void fullscreen(Window w, bool full) {
    if (full == isFull(w)) return;
    if (full) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, w, &a)) return;
        before[w] = {a.x, a.y, unsigned(a.width), unsigned(a.height)};
        XMoveResizeWindow(dpy, w, 0, 0, unsigned(DisplayWidth(dpy, DefaultScreen(dpy))),
                          unsigned(DisplayHeight(dpy, DefaultScreen(dpy))));
    } else {
        Place p = before[w];
        before.erase(w);
        XMoveResizeWindow(dpy, w, p.x, p.y, p.w, p.h);
    }
    setState(w, full);
}

}  // namespace

int main() {
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    root = DefaultRootWindow(dpy);
    netState = XInternAtom(dpy, "_NET_WM_STATE", False);
    netFull = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False);
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
    XSelectInput(dpy, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(dpy, False);
    // the window that tells clients a manager of the desktop's kind is running
    Window me = XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0);
    XChangeProperty(dpy, root, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&me), 1);
    XChangeProperty(dpy, me, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&me), 1);
    Atom known[] = {netState, netFull};
    XChangeProperty(dpy, root, supported, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(known), 2);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        switch (e.type) {
            case MapRequest:
                XMapWindow(dpy, e.xmaprequest.window);
                XSetInputFocus(dpy, e.xmaprequest.window, RevertToPointerRoot, CurrentTime);
                break;
            case ConfigureRequest: {
                const XConfigureRequestEvent& r = e.xconfigurerequest;
                if (isFull(r.window)) break;  // a window in full screen keeps the screen's size
                XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
                XConfigureWindow(dpy, r.window, static_cast<unsigned>(r.value_mask), &c);
                break;
            }
            case ClientMessage:
                // _NET_WM_STATE: data 0 is 0 remove, 1 add, 2 toggle; data 1 and 2 the states
                if (e.xclient.message_type == netState &&
                    (Atom(e.xclient.data.l[1]) == netFull || Atom(e.xclient.data.l[2]) == netFull)) {
                    long how = e.xclient.data.l[0];
                    Window w = e.xclient.window;
                    fullscreen(w, how == 1 || (how == 2 && !isFull(w)));
                }
                break;
            case DestroyNotify: before.erase(e.xdestroywindow.window); break;
            default: break;
        }
    }
}
