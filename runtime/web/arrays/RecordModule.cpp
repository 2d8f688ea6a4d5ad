// The arrays view's own module, fetched with arrays.js when a page first shows its arrays: the
// record of the program's arrays (the desktop's, from the core), fed by the program through the
// page, and everything the view draws at one position of the replay, as JSON. The program's module
// carries none of it.
#include "ArrayBridge.h"
#include "ArrayRecord.h"
#include "RuntimeError.h"
#include "Text.h"

#include <algorithm>
#include <cstddef>
#include <string>

#define IMPORTED(name) __attribute__((import_module("env"), import_name(#name)))
#define EXPORTED __attribute__((used, visibility("default")))

extern "C" {
// A cell of an array the program holds, by the program's handle for it.
IMPORTED(cell) long long rt_page_cell(const void* array, std::size_t offset);
// A command has ended while the view is shown: draw it again.
IMPORTED(changed) void rt_page_changed();
}

namespace {

rt::ArrayRecord& pageRecord() {
    static rt::ArrayRecord record;
    return record;
}

// Where the page puts a text it hands over (a name, a type, a message).
std::string& handed() {
    static std::string text;
    return text;
}

long long cellOf(const void* array, std::size_t offset) {
    return rt_page_cell(array, offset);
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

std::string arraysJson(const rt::ArrayRecord& record, std::size_t position) {
    position = std::min(position, record.steps().size());
    std::string out = "{\"position\":" + std::to_string(position) +
                      ",\"count\":" + std::to_string(record.steps().size()) + ",\"step\":";
    quote(out, record.stepText(position));
    out += ",\"arrays\":[";
    for (std::size_t n = 0; n < record.arrays().size(); ++n) {
        const rt::ArrayRecord::Entry& e = record.arrays()[n];
        const int array = static_cast<int>(n);
        out += n ? ",{" : "{";
        out += "\"name\":";
        quote(out, e.name);
        out += ",\"declaration\":";
        quote(out, record.declaration(array));
        out += ",\"dimensions\":" + std::to_string(e.dimensions) + ",\"rows\":[";
        for (int r = 0; r < e.rows(); ++r)
            out += (r ? "," : "") + std::string("\"") + rt::toText(static_cast<long long>(e.lower[0] + r)) +
                   "\"";
        out += "],\"columns\":[";
        if (e.dimensions == 2)
            for (int c = 0; c < e.columns(); ++c)
                out += (c ? "," : "") + std::string("\"") +
                       rt::toText(static_cast<long long>(e.lower[1] + c)) + "\"";
        out += "],\"cells\":[";
        for (std::size_t k = 0; k < e.size(); ++k) {
            const rt::ArrayRecord::Mark m = record.mark(array, k, position);
            out += k ? ",[" : "[";
            quote(out, rt::toText(record.value(array, k, position)));
            out += ",";
            quote(out, rt::ArrayRecord::markText(m));
            out += ",\"";
            out += m.failed ? "f" : m.written ? "w" : !m.reads.empty() ? "r" : "";
            out += m.current ? " now\"]" : "\"]";
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

} // namespace

extern "C" {

// Room for a text of `size` bytes the page hands over next.
EXPORTED char* rt_handed(std::size_t size) {
    handed().resize(size);
    return handed().data();
}

// Idle until the page shows the arrays: arrays are known as they come and go, no access is kept.
EXPORTED void rt_start() {
    pageRecord().setRecording(false);
    pageRecord().setListener([] { rt_page_changed(); });
}

// An array declared; its name, then its type, were handed over.
EXPORTED void rt_created(const void* array, int nameSize, int dimensions, int lower0, int upper0, int lower1,
                         int upper1, int fixed) {
    const std::string& text = handed();
    const std::string name = text.substr(0, static_cast<std::size_t>(nameSize));
    const std::string type = text.substr(static_cast<std::size_t>(nameSize));
    rt::ArrayShape shape{.name = name,
                         .type = type.c_str(),
                         .dimensions = dimensions,
                         .lower = {lower0, lower1},
                         .upper = {upper0, upper1},
                         .array = array,
                         .cell = cellOf,
                         .fixed = fixed != 0};
    pageRecord().created(shape);
}

// Any other event (rt::web::ArrayEvent); a text it carries was handed over.
EXPORTED void rt_event(int what, const void* array, std::size_t offset, long long a, long long b) {
    using rt::web::ArrayEvent;
    rt::ArrayRecord& record = pageRecord();
    switch (static_cast<ArrayEvent>(what)) {
    case ArrayEvent::Destroyed:
        record.destroyed(array);
        break;
    case ArrayEvent::Read:
        record.read(array, offset, a);
        break;
    case ArrayEvent::Wrote:
        record.wrote(array, offset, a, b);
        break;
    case ArrayEvent::Refused:
        record.refused(array, a, b);
        break;
    case ArrayEvent::Aliased:
        record.aliased(array, handed());
        break;
    case ArrayEvent::Unaliased:
        record.unaliased(array);
        break;
    case ArrayEvent::CommandBegan:
        record.commandBegan();
        break;
    case ArrayEvent::CommandFailed:
        record.commandFailed(rt::RuntimeError(static_cast<rt::ErrorKind>(a), handed()));
        break;
    case ArrayEvent::CommandEnded:
        record.commandEnded();
        break;
    case ArrayEvent::Recording:
        record.setRecording(a != 0);
        break;
    }
}

// The view at a position (-1: after the last step), a NUL-ended text held until the next call.
EXPORTED const char* rt_view(int position) {
    static std::string json;
    json = arraysJson(pageRecord(),
                      position < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(position));
    return json.c_str();
}
}
