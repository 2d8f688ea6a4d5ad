// The toolkit's start-up, guarded: a display that fails it gets the one clear message of the
// display probe's words instead of an abort inside the toolkit, and the toolkit's noise stays off the
// terminal.
#pragma once

#include <string>

class QString;

namespace rt {

// Whether a message of the toolkit's tells a person at a terminal nothing they can act on: a notice
// of what Qt mended by itself, or of the order a compositor sent events in. Only such messages of
// Qt's own are dropped; ours, and every other warning, still show (QT_LOGGING_RULES shows them all).
bool isToolkitNoise(const char* category, const QString& text);

// While it lives, the toolkit starts: a fatal error of its start-up becomes the one clear message
// (with the X server asked why, when Qt failed to connect to it) and exit status 1, and what it says
// and writes to standard error is held back. Destroying it checks the X server Qt connected to (its
// colour depth) on Qt's own connection, exiting with the message when it cannot serve; otherwise it
// lets what was held through and keeps the toolkit's noise (isToolkitNoise) off the terminal for
// the rest of the run.
class PlatformStartGuard {
public:
    explicit PlatformStartGuard(const std::string& program);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

} // namespace rt
