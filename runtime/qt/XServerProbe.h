// Whether an X server can show the programs' windows, and if not, why, in words for the person:
// asked only once the toolkit has failed to start, or on the toolkit's own connection after it has.
#pragma once

#include <string>

struct xcb_connection_t;

namespace rt {

// Why the X server named by `display` cannot show the programs' windows, found with a connection of
// the probe's own (what the server answered a refusal with included); empty when it can after all.
std::string xServerFailure(const std::string& display);

// Empty when screen `screenNumber` of a connected X server has a true-colour root of 16 bits or
// more; otherwise why the programs' windows cannot show there.
std::string xScreenFailure(xcb_connection_t* connection, int screenNumber, const std::string& display);

} // namespace rt
