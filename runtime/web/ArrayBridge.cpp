// The roster of the page's arrays, and the hand-over of every event to the view's record once the
// view has its module: the program itself carries no step, sentence or JSON of the view.
#include "ArrayBridge.h"

#include "ArrayRoster.h"
#include "RuntimeError.h"

#include <cstdint>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

namespace rt::web {

namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, rt_arrays_created, (const void* array, const char* name, int nameSize, const char* type, int typeSize,
                                int dimensions, int lower0, int upper0, int lower1, int upper1, int fixed), {
    rtArrays.created(array, HEAPU8.subarray(name, name + nameSize), HEAPU8.subarray(type, type + typeSize),
                     dimensions, lower0, upper0, lower1, upper1, fixed);
});
EM_JS(void, rt_arrays_event, (int what, const void* array, std::size_t offset, long long a, long long b,
                              const char* text, int size), {
    rtArrays.event(what, array, offset, a, b, HEAPU8.subarray(text, text + size));
});
// clang-format on
#else
void rt_arrays_created(const void*, const char*, int, const char*, int, int, int, int, int, int, int) {
}
void rt_arrays_event(int, const void*, std::size_t, long long, long long, const char*, int) {
}
#endif

void send(ArrayEvent what, const void* array, std::size_t offset = 0, long long a = 0, long long b = 0,
          std::string_view text = {}) {
    rt_arrays_event(static_cast<int>(what), array, offset, a, b, text.data(), static_cast<int>(text.size()));
}

void sendCreated(const void* array, const ArrayRoster::Entry& e) {
    rt_arrays_created(array, e.name.data(), static_cast<int>(e.name.size()), e.type.data(),
                      static_cast<int>(e.type.size()), e.dimensions, e.lower[0], e.upper[0], e.lower[1],
                      e.upper[1], e.fixed);
}

// A gone array stands for itself by an odd number while the roster is handed over: no array is
// held at an odd address.
const void* goneHandle(std::size_t n) {
    return reinterpret_cast<const void*>(2 * n + 1);
}

class PageArrays final : public ArrayRoster {
public:
    long long cellOf(const void* array, std::size_t offset) const {
        const auto handle = reinterpret_cast<std::uintptr_t>(array);
        if (handle & 1) {
            const Entry& e = arrays_[handle >> 1];
            return offset < e.kept.size() ? e.kept[offset] : 0;
        }
        const int n = find(array);
        return n < 0 ? 0 : now(arrays_[static_cast<std::size_t>(n)], offset);
    }

    // The roster, handed to the view's record as the events that made it; every event after it
    // follows.
    void link() {
        if (linked_)
            return;
        for (std::size_t n = 0; n < arrays_.size(); ++n)
            sendCreated(handle(n), arrays_[n]);
        for (std::size_t n = 0; n < arrays_.size(); ++n) {
            const Entry& e = arrays_[n];
            for (const std::string& name : e.namedBy)
                send(ArrayEvent::Aliased, handle(n), 0, 0, 0, name);
            for (std::size_t k = 0; k < e.namedBy.size(); ++k)
                send(ArrayEvent::Unaliased, handle(n));
            for (const std::string& name : e.aliases)
                send(ArrayEvent::Aliased, handle(n), 0, 0, 0, name);
        }
        for (std::size_t n = 0; n < arrays_.size(); ++n)
            if (!arrays_[n].live)
                send(ArrayEvent::Destroyed, handle(n));
        linked_ = true;
    }

    void setRecording(bool on) {
        recording_ = linked_ && on;
        if (linked_)
            send(ArrayEvent::Recording, nullptr, 0, on);
    }

    void created(const ArrayShape& shape) override {
        ArrayRoster::created(shape);
        if (linked_)
            sendCreated(shape.array, arrays_[static_cast<std::size_t>(find(shape.array))]);
    }
    void destroyed(const void* array) override {
        // The view's record keeps the values first, while the array is still held.
        if (linked_)
            send(ArrayEvent::Destroyed, array);
        ArrayRoster::destroyed(array);
    }
    void aliased(const void* array, std::string_view name) override {
        ArrayRoster::aliased(array, name);
        if (linked_)
            send(ArrayEvent::Aliased, array, 0, 0, 0, name);
    }
    void unaliased(const void* array) override {
        ArrayRoster::unaliased(array);
        if (linked_)
            send(ArrayEvent::Unaliased, array);
    }
    void read(const void* array, std::size_t offset, long long value) override {
        if (recording_)
            send(ArrayEvent::Read, array, offset, value);
    }
    void wrote(const void* array, std::size_t offset, long long before, long long after) override {
        if (recording_)
            send(ArrayEvent::Wrote, array, offset, before, after);
    }
    void refused(const void* array, long long i, long long j) override {
        if (recording_)
            send(ArrayEvent::Refused, array, 0, i, j);
    }
    void commandBegan() override {
        if (linked_)
            send(ArrayEvent::CommandBegan, nullptr);
    }
    void commandFailed(const RuntimeError& error) override {
        if (linked_)
            send(ArrayEvent::CommandFailed, nullptr, 0, static_cast<long long>(error.kind()), 0,
                 error.message());
    }
    void commandEnded() override {
        if (linked_)
            send(ArrayEvent::CommandEnded, nullptr);
    }

private:
    const void* handle(std::size_t n) const { return arrays_[n].live ? arrays_[n].live : goneHandle(n); }

    bool linked_ = false;
    bool recording_ = false; // accesses go on only while the view is shown
};

PageArrays& pageArrays() {
    static PageArrays arrays;
    return arrays;
}

} // namespace

void attachArrays() {
    attachArrayRecorder(&pageArrays());
}

} // namespace rt::web

extern "C" {

// The view's module is ready: the roster goes to it, and every event after.
EMSCRIPTEN_KEEPALIVE void rt_arrays_link() {
    rt::web::pageArrays().link();
}

// The page shows the arrays (1) or hides them (0).
EMSCRIPTEN_KEEPALIVE void rt_arrays_record(int on) {
    rt::web::pageArrays().setRecording(on != 0);
}

// A cell's value now, for the view's record.
EMSCRIPTEN_KEEPALIVE long long rt_array_cell(const void* array, std::size_t offset) {
    return rt::web::pageArrays().cellOf(array, offset);
}
}
