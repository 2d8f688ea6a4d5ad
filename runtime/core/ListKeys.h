// The keys that move through a list box's lines, and where each one moves to.
#pragma once

namespace rt {

enum class ListKey { Up, Down, PageUp, PageDown, Home, End };

// The line `key` makes current in a list of `count` lines whose view shows `pageRows` of them;
// `current` is -1 while no line is. An arrow from no line goes to the first; every move stops at
// the first and last line; -1 for an empty list.
int lineAfterKey(ListKey key, int current, int count, int pageRows);

} // namespace rt
