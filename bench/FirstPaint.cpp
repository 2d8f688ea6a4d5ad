// Starts a program on the current X display and reports how long it took to put its first pixels on
// screen, and its peak resident memory. Measured from outside, so the program needs no hook:
// every top-level window gets a DAMAGE watch the moment it is created, and the first damage (the
// toolkit's first flush of its back buffer) to a window of the started process is its first paint.
//
// Usage: tabulo_first_paint [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]
// Prints: first_paint_ms=... mapped_ms=... cpu_ms=... peak_rss_kb=... window="..."
//   cpu_ms is the CPU time the program's threads had used when its first paint arrived.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A window may be gone by the time it is asked about; that is not an error here.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

std::string windowName(Display* display, Window window) {
    char* name = nullptr;
    std::string result;
    if (XFetchName(display, window, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

long peakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// CPU time of all the process's threads so far, from the scheduler's own accounting (nanoseconds).
double cpuMs(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double total = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns)
            total += ns;
    }
    return total / 1e6;
}

// Waits for the next X event or until the deadline; false on timeout.
bool nextEvent(Display* display, XEvent& event, double deadline) {
    while (!XPending(display)) {
        const double left = deadline - nowMs();
        if (left <= 0)
            return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        timeval tv{static_cast<time_t>(left / 1000),
                   static_cast<suseconds_t>(static_cast<long>(left) % 1000 * 1000)};
        if (select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &tv) < 0 && errno != EINTR)
            return false;
    }
    XNextEvent(display, &event);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: tabulo_first_paint [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double settleMs = 300, timeoutMs = 20000;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            return usage();
        if (std::strcmp(argv[first], "--settle") == 0)
            settleMs = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = std::atof(argv[++first]);
        else
            return usage();
    }
    if (first >= argc)
        return usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "tabulo_first_paint: cannot open the X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "tabulo_first_paint: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    double mappedAt = -1, paintedAt = -1, cpuAtPaint = -1;
    Window painted = None;
    const double deadline = start + timeoutMs;
    XEvent event;
    while (paintedAt < 0 && nextEvent(display, event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == MapNotify && mappedAt < 0 && windowPid(display, event.xmap.window) == pid) {
            mappedAt = nowMs();
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (windowPid(display, damage.drawable) == pid) {
                paintedAt = nowMs();
                cpuAtPaint = cpuMs(pid);
                painted = damage.drawable;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "tabulo_first_paint: %s ended before painting a window\n", argv[first]);
            return 1;
        }
    }
    if (paintedAt < 0) {
        std::fprintf(stderr, "tabulo_first_paint: no window of %s was painted within %.0f ms\n", argv[first],
                     timeoutMs);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }

    // Let the start-up finish what follows the first frame, then take the peak before ending it.
    const double settleUntil = nowMs() + settleMs;
    while (nextEvent(display, event, settleUntil)) {
    }
    const long peak = peakRssKb(pid);
    const std::string name = windowName(display, painted);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);

    std::printf("first_paint_ms=%.2f mapped_ms=%.2f cpu_ms=%.2f peak_rss_kb=%ld window=\"%s\"\n",
                paintedAt - start, mappedAt < 0 ? -1.0 : mappedAt - start, cpuAtPaint, peak, name.c_str());
    XCloseDisplay(display);
    return 0;
}
