// The record of the arrays for the page: the page draws only what it is handed here, so the words
// and marks are the desktop's.
#include "ArrayBridge.h"

#include "Text.h"

#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

namespace rt::web {

namespace {

ArrayRecord& pageRecord() {
    static ArrayRecord record;
    return record;
}

void quote(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string number(long long n) {
    return toText(n);
}

} // namespace

std::string arraysJson(const ArrayRecord& record, std::size_t position) {
    position = std::min(position, record.steps().size());
    std::string out = "{\"position\":" + std::to_string(position) +
                      ",\"count\":" + std::to_string(record.steps().size()) + ",\"step\":";
    quote(out, record.stepText(position));
    out += ",\"arrays\":[";
    for (std::size_t n = 0; n < record.arrays().size(); ++n) {
        const ArrayRecord::Entry& e = record.arrays()[n];
        const int array = static_cast<int>(n);
        out += n ? ",{" : "{";
        out += "\"name\":";
        quote(out, e.name);
        out += ",\"declaration\":";
        quote(out, record.declaration(array));
        out += ",\"dimensions\":" + std::to_string(e.dimensions) + ",\"rows\":[";
        for (int r = 0; r < e.rows(); ++r)
            out += (r ? "," : "") + std::string("\"") + number(e.lower[0] + r) + "\"";
        out += "],\"columns\":[";
        if (e.dimensions == 2)
            for (int c = 0; c < e.columns(); ++c)
                out += (c ? "," : "") + std::string("\"") + number(e.lower[1] + c) + "\"";
        out += "],\"cells\":[";
        for (std::size_t k = 0; k < e.size(); ++k) {
            const ArrayRecord::Mark m = record.mark(array, k, position);
            out += k ? ",[" : "[";
            quote(out, toText(record.value(array, k, position)));
            out += ",";
            quote(out, ArrayRecord::markText(m));
            out += ",\"";
            out += m.failed ? "f" : m.written ? "w" : !m.reads.empty() ? "r" : "";
            out += m.current ? " now\"]" : "\"]";
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, rt_arrays_changed, (), {
    if (typeof rtArrays !== 'undefined') rtArrays.changed();
});
// clang-format on
#endif

void attachArrays() {
    ArrayRecord& record = pageRecord();
    // Idle until the page shows the arrays: arrays are known as they come and go, no access is kept.
    record.setRecording(false);
#ifdef __EMSCRIPTEN__
    record.setListener([] { rt_arrays_changed(); });
#endif
    attachArrayRecorder(&record);
}

} // namespace rt::web

extern "C" {

// The page shows the arrays (1) or hides them (0).
EMSCRIPTEN_KEEPALIVE void rt_arrays_record(int on) {
    rt::web::pageRecord().setRecording(on != 0);
}

// The view at a position (-1: after the last step), in memory the page frees.
EMSCRIPTEN_KEEPALIVE char* rt_arrays_view(int position) {
    const std::string json =
        rt::web::arraysJson(rt::web::pageRecord(),
                            position < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(position));
    char* out = static_cast<char*>(std::malloc(json.size() + 1));
    if (out)
        std::memcpy(out, json.c_str(), json.size() + 1);
    return out;
}
}
