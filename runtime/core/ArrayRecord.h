// The record a view of the arrays draws: every named array the program holds, and the reads and
// writes of the last command, one step each, to be replayed from the first to the last.
#pragma once

#include "ArrayRoster.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rt {

class ArrayRecord : public ArrayRoster {
public:
    enum class StepKind { Read, Write, Refused, Failed };

    struct Step {
        StepKind kind;
        int array = -1;         // into arrays(); -1 for an error that touched none
        std::size_t offset = 0; // the cell, row by row
        long long i = 0, j = 0; // a refused index as given
        long long value = 0;    // read, or written
        long long before = 0;   // what a write replaced
        std::string through{};  // the parameter name it went by, if not the array's own
        std::string message{};  // why a command stopped here
    };

    // What a cell shows at a position of the replay (0: before the command; steps().size(): now).
    struct Mark {
        bool written = false;
        std::vector<int> reads; // order numbers of the reads of this cell, counting every read
        bool current = false;   // the step at this position touched it
        bool failed = false;    // refused index or a value that did not fit
    };

    // Off: arrays are still known as they come and go, but no access is kept.
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    // Called after each command, to draw the record again.
    void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

    const std::vector<Step>& steps() const { return steps_; }

    long long value(int array, std::size_t offset, std::size_t position) const;
    Mark mark(int array, std::size_t offset, std::size_t position) const;
    // "intOrgArr: Integer, indices 1 to 10"
    std::string declaration(int array) const;
    // "3" or "2, 5"
    std::string index(int array, std::size_t offset) const;
    // The step at a position (1 to steps().size()) in a short sentence: "read intOrgArr(3): 42".
    std::string sentence(std::size_t position) const;
    // Where the replay stands, in words: "Step 3 of 20: read intOrgArr(3): 42".
    std::string stepText(std::size_t position) const;
    // What a cell's mark says: "wrote", "read 3", "wrote, read 11", "stopped here".
    static std::string markText(const Mark& mark);
    // The number of reads up to a position.
    int readNumber(std::size_t position) const;

    // ArrayRecorder: the roster's arrays, and each access of a command while recording.
    void read(const void* array, std::size_t offset, long long value) override;
    void wrote(const void* array, std::size_t offset, long long before, long long after) override;
    void refused(const void* array, long long i, long long j) override;
    void commandBegan() override;
    void commandFailed(const RuntimeError& error) override;
    void commandEnded() override;

    // More steps than a learner could step through are not kept.
    static constexpr std::size_t maxSteps = 10000;

private:
    void add(Step step, int array);
    std::string cellName(const Step& step) const;

    std::vector<Step> steps_;
    std::function<void()> listener_;
    bool recording_ = true;
};

} // namespace rt
