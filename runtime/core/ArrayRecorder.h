// What a named array tells a recorder: that it came and went, and each element it read or wrote.
// No recorder is attached unless a view of the arrays is shown; then every access costs one test of
// a pointer more than an unrecorded one.
#pragma once

#include <cstddef>
#include <string_view>

namespace rt {

class RuntimeError;

// A named array as it is declared, and how to read its elements now (row by row for two dimensions).
struct ArrayShape {
    std::string_view name;
    const char* type = "";
    int dimensions = 1;
    int lower[2] = {0, 0};
    int upper[2] = {0, 0};
    const void* array = nullptr;
    long long (*cell)(const void* array, std::size_t offset) = nullptr;
    bool fixed = false; // a table the code only reads
};

class ArrayRecorder {
public:
    virtual ~ArrayRecorder() = default;
    virtual void created(const ArrayShape& shape) = 0;
    virtual void destroyed(const void* array) = 0;
    virtual void read(const void* array, std::size_t offset, long long value) = 0;
    virtual void wrote(const void* array, std::size_t offset, long long before, long long after) = 0;
    // An index outside the bounds, refused before any element was touched.
    virtual void refused(const void* array, long long i, long long j) = 0;
    // A procedure's parameter that names the caller's array while the procedure runs.
    virtual void aliased(const void* array, std::string_view name) = 0;
    virtual void unaliased(const void* array) = 0;

    // Around each command, from the one place commands are run.
    virtual void commandBegan() = 0;
    virtual void commandFailed(const RuntimeError& error) = 0;
    virtual void commandEnded() = 0;
};

namespace detail {
inline ArrayRecorder* arrayRecorder = nullptr;
} // namespace detail

// nullptr detaches. The recorder learns only of arrays declared while it is attached.
inline void attachArrayRecorder(ArrayRecorder* recorder) {
    detail::arrayRecorder = recorder;
}
inline ArrayRecorder* arrayRecorder() {
    return detail::arrayRecorder;
}

} // namespace rt
