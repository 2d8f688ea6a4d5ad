// The arrays a program holds now, as a recorder learns of them: each named array as declared, the
// values a local one was left with once gone, and the parameter names it goes by. No access is
// kept here; ArrayRecord keeps those on top. A page holds a roster from the start and its record
// only once its arrays are shown.
#pragma once

#include "ArrayRecorder.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rt {

class ArrayRoster : public ArrayRecorder {
public:
    struct Entry {
        std::string name;
        std::string type;
        int dimensions = 1;
        int lower[2] = {0, 0};
        int upper[2] = {0, 0};
        bool fixed = false;         // a table the code only reads
        const void* live = nullptr; // nullptr once the array has gone
        long long (*cell)(const void*, std::size_t) = nullptr;
        std::vector<long long> kept;      // its last values, once gone
        std::vector<std::string> aliases; // current parameter names, innermost last
        std::vector<std::string> namedBy; // every parameter name of the last command

        std::size_t size() const;
        int rows() const { return upper[0] - lower[0] + 1; }
        int columns() const { return dimensions == 2 ? upper[1] - lower[1] + 1 : 1; }
    };

    ArrayRoster() = default;
    ArrayRoster(const ArrayRoster&) = delete;
    ArrayRoster& operator=(const ArrayRoster&) = delete;

    const std::vector<Entry>& arrays() const { return arrays_; }
    // The index into arrays() of the array held at `array`, or -1.
    int find(const void* array) const;
    // A cell's value now: the array's own while it is held, else the one it was left with.
    long long now(const Entry& entry, std::size_t offset) const;

    // ArrayRecorder: the arrays as they come and go; accesses and commands are not kept.
    void created(const ArrayShape& shape) override;
    void destroyed(const void* array) override;
    void aliased(const void* array, std::string_view name) override;
    void unaliased(const void* array) override;
    void read(const void*, std::size_t, long long) override {}
    void wrote(const void*, std::size_t, long long, long long) override {}
    void refused(const void*, long long, long long) override {}
    void commandBegan() override {}
    void commandFailed(const RuntimeError&) override {}
    void commandEnded() override {}

protected:
    std::vector<Entry> arrays_;
};

} // namespace rt
