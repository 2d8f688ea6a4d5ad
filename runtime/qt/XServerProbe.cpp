// Asks an X server, on a connection of its own or on the toolkit's, whether it can show the
// programs' windows, and words why not.
#include "XServerProbe.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace rt {

namespace {

bool onPath(const std::string& command) {
    const char* value = std::getenv("PATH");
    const std::string path = value ? value : "";
    for (std::size_t begin = 0; begin <= path.size();) {
        const std::size_t end = std::min(path.find(':', begin), path.size());
        const std::string dir = path.substr(begin, end - begin);
        if (!dir.empty() && ::access((dir + "/" + command).c_str(), X_OK) == 0)
            return true;
        begin = end + 1;
    }
    return false;
}

// What xcb_connect wrote to standard error while it ran: the reason an X server gave for refusing
// the connection, which xcb writes there itself and which belongs inside our message instead.
struct CapturedConnect {
    xcb_connection_t* connection = nullptr;
    int screen = 0;
    std::string refusal;
};

CapturedConnect connectCapturingRefusal(const std::string& display) {
    CapturedConnect result;
    int pipeFds[2];
    const int savedStderr = ::dup(STDERR_FILENO);
    const bool capturing = savedStderr >= 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) == 0;
    if (capturing) {
        std::fflush(stderr);
        ::dup2(pipeFds[1], STDERR_FILENO);
    }
    result.connection = xcb_connect(display.c_str(), &result.screen);
    if (capturing) {
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(pipeFds[1]);
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            result.refusal.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
    }
    if (savedStderr >= 0)
        ::close(savedStderr);
    // One line: the server's words may end in a line break or hold several.
    for (char& c : result.refusal)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    while (!result.refusal.empty() && result.refusal.back() == ' ')
        result.refusal.pop_back();
    return result;
}

// DISPLAY less its screen number: ":56.3" is ":56", "host:0.1" is "host:0".
std::string withoutScreen(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? display : display.substr(0, dot);
}

std::string noSuchScreen(const std::string& display, int screenNumber) {
    return "the X server on display \"" + withoutScreen(display) + "\" answers, but it has no screen " +
           std::to_string(screenNumber) + " (DISPLAY is \"" + display +
           "\").\nSet DISPLAY to a screen the X server has, such as " + withoutScreen(display) + ".0.";
}

} // namespace

// Empty when screen `screenNumber` of a connected X server can show the programs' windows.
std::string xScreenFailure(xcb_connection_t* connection, int screenNumber, const std::string& display) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return noSuchScreen(display, screenNumber);
    const xcb_screen_t* screen = screens.data;
    int visualClass = -1;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == screen->root_visual)
                visualClass = visuals.data->_class;
    // The toolkit paints only on true-colour visuals; on a palette screen its windows stay black
    // and it later crashes inside its own code.
    const bool trueColour =
        visualClass == XCB_VISUAL_CLASS_TRUE_COLOR || visualClass == XCB_VISUAL_CLASS_DIRECT_COLOR;
    if (screen->root_depth >= 16 && trueColour)
        return {};
    return "the X display \"" + display + "\" (DISPLAY) has " + std::to_string(screen->root_depth) +
           "-bit colour, and the program needs true colour of 16 bits or more.\n"
           "Start the X server with a depth of 24 (for Xvfb: -screen 0 1280x1024x24), or use "
           "another display.";
}

std::string xServerFailure(const std::string& display) {
    CapturedConnect attempt = connectCapturingRefusal(display);
    xcb_connection_t* connection = attempt.connection;
    const int screenNumber = attempt.screen;
    if (const int error = xcb_connection_has_error(connection); error != 0) {
        xcb_disconnect(connection);
        if (error == XCB_CONN_CLOSED_PARSE_ERR)
            return "DISPLAY is \"" + display +
                   "\", which does not name an X display.\n"
                   "Set DISPLAY to a display name such as :0 (or HOST:0), or start the program from a "
                   "desktop session.";
        if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
            return noSuchScreen(display, screenNumber);
        if (!attempt.refusal.empty())
            // Most often a program started with sudo or as another user: the server lets in only
            // those who hold its cookie.
            return "the X server on display \"" + display +
                   "\" (DISPLAY) refused the connection: " + attempt.refusal +
                   "\nStart the program as the user who owns the desktop session (not with sudo), or "
                   "set XAUTHORITY to that user's authority file.";
        std::string failure = "no X server answers on display \"" + display + "\" (DISPLAY).\n";
        failure += "Start the program from a desktop session, or set DISPLAY to a running X server";
        failure += onPath("xvfb-run") ? " (for instance with xvfb-run -a)."
                                      : " (for instance Xvfb, from the package xvfb).";
        return failure;
    }
    std::string failure = xScreenFailure(connection, screenNumber, display);
    xcb_disconnect(connection);
    return failure;
}

} // namespace rt
