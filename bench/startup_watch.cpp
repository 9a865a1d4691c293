// Start-up time as the user sees it: starts a program and prints the milliseconds from the
// spawn until the X server maps its window of the given title, and until the program first
// draws into it (a window on screen but still empty has not been seen yet), then ends the
// program.
//   startup_watch TITLE PROGRAM [ARGUMENTS...]      prints "MAPPED DRAWN"
// Works for anything that makes X11 windows: the Qt program on xcb, the Windows one under wine.
// Run it without a window manager: the windows are then the root's own children (wine makes
// them override-redirect there, so the title alone tells the window).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A start that shows nothing for this long has failed.
constexpr double kLimitMs = 60000;

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The window's title, from _NET_WM_NAME when it has one, else WM_NAME.
std::string TitleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        if (!title.empty())
            return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// A window can be gone by the time it is asked about: that is no failure here.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_watch TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_watch: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double began = NowMs();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::perror("startup_watch: spawn");
        return 2;
    }
    int status = 0;
    double mappedAfter = -1, drawnAfter = -1;
    Window shown = None;
    std::set<Window> mapped;
    std::map<Window, double> firstDrawn; // since the spawn, of each mapped window drawn into
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    // The window is taken as shown once it is mapped and has the title, in either order: wine
    // names a window after mapping it.
    const auto consider = [&](Window window) {
        if (shown != None || !mapped.count(window) || TitleOf(display, window) != wanted)
            return;
        shown = window;
        mappedAfter = NowMs() - began;
        if (const auto drawn = firstDrawn.find(window); drawn != firstDrawn.end())
            drawnAfter = drawn->second;
    };
    while (drawnAfter < 0) {
        // Waits on the connection a tenth of a second at a time, to notice a program that ends
        // before it shows anything, or never shows the window.
        while (!XPending(display)) {
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "startup_watch: %s ended before a window \"%s\" showed\n",
                             argv[2], wanted.c_str());
                return 1;
            }
            if (NowMs() - began > kLimitMs) {
                std::fprintf(stderr, "startup_watch: no window \"%s\" drawn within %d s\n",
                             wanted.c_str(), static_cast<int>(kLimitMs / 1000));
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return 1;
            }
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display), &fds);
            timeval tenth{0, 100000};
            select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &tenth);
        }
        XEvent event;
        XNextEvent(display, &event);
        // Every new window is watched from the moment it exists: its title may come later, and
        // its first drawing may follow the map faster than the map's news comes here.
        if (event.type == CreateNotify) {
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify) {
            mapped.insert(event.xmap.window);
            consider(event.xmap.window);
        } else if (event.type == PropertyNotify &&
                   (event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == netName)) {
            consider(event.xproperty.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (mapped.count(damage.drawable))
                firstDrawn.emplace(damage.drawable, NowMs() - began);
            if (damage.drawable == shown)
                drawnAfter = NowMs() - began;
            XDamageSubtract(display, damage.damage, None, None);
        }
    }
    std::printf("%.1f %.1f\n", mappedAfter, drawnAfter);
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return 0;
}
