// Where the list keys move to.
#include "ListKeys.h"

#include <algorithm>

namespace rt {

int lineAfterKey(ListKey key, int current, int count, int pageRows) {
    // Leaves before the clamp below, whose upper bound would be -1, under its lower bound.
    if (count <= 0)
        return -1;
    const int from = std::max(current, 0);
    const int page = std::max(pageRows, 1);
    int to = from;
    switch (key) {
    case ListKey::Up:
        to = current < 0 ? 0 : from - 1;
        break;
    case ListKey::Down:
        // `from` is already 0 when no line is current, so a plain step down would skip the first
        // line.
        to = current < 0 ? 0 : from + 1;
        break;
    case ListKey::PageUp:
        to = from - page;
        break;
    case ListKey::PageDown:
        to = from + page;
        break;
    case ListKey::Home:
        to = 0;
        break;
    case ListKey::End:
        to = count - 1;
        break;
    }
    return std::clamp(to, 0, count - 1);
}

} // namespace rt
