// Keeping the record of the arrays: a few arrays and one command's steps, never a longer history.
#include "ArrayRecord.h"

#include "RuntimeError.h"
#include "Text.h"

#include <algorithm>

namespace rt {

void ArrayRecord::add(Step step, int array) {
    if (steps_.size() >= maxSteps)
        return;
    step.array = array;
    if (array >= 0 && !arrays_[static_cast<std::size_t>(array)].aliases.empty())
        step.through = arrays_[static_cast<std::size_t>(array)].aliases.back();
    steps_.push_back(std::move(step));
}

void ArrayRecord::read(const void* array, std::size_t offset, long long value) {
    if (!recording_)
        return;
    if (const int n = find(array); n >= 0)
        add({.kind = StepKind::Read, .offset = offset, .value = value}, n);
}

void ArrayRecord::wrote(const void* array, std::size_t offset, long long before, long long after) {
    if (!recording_)
        return;
    if (const int n = find(array); n >= 0)
        add({.kind = StepKind::Write, .offset = offset, .value = after, .before = before}, n);
}

void ArrayRecord::refused(const void* array, long long i, long long j) {
    if (!recording_)
        return;
    if (const int n = find(array); n >= 0)
        add({.kind = StepKind::Refused, .i = i, .j = j}, n);
}

void ArrayRecord::commandBegan() {
    if (!recording_)
        return;
    steps_.clear();
    for (Entry& e : arrays_)
        e.namedBy = e.aliases;
}

void ArrayRecord::commandFailed(const RuntimeError& error) {
    if (!recording_)
        return;
    std::string message = std::string(describe(error.kind())) + ": " + error.message();
    if (!steps_.empty() && steps_.back().kind == StepKind::Refused) {
        steps_.back().message = std::move(message);
        return;
    }
    // A value that does not fit is worked out from the last element read, before it is stored.
    Step step{.kind = StepKind::Failed, .message = std::move(message)};
    int array = -1;
    if (error.kind() == ErrorKind::Overflow && !steps_.empty() && steps_.back().kind == StepKind::Read) {
        step.offset = steps_.back().offset;
        step.value = steps_.back().value;
        step.through = steps_.back().through;
        array = steps_.back().array;
    }
    if (steps_.size() >= maxSteps)
        steps_.pop_back();
    steps_.push_back(std::move(step));
    steps_.back().array = array;
}

void ArrayRecord::commandEnded() {
    if (recording_ && listener_)
        listener_();
}

long long ArrayRecord::value(int array, std::size_t offset, std::size_t position) const {
    long long v = now(arrays_[static_cast<std::size_t>(array)], offset);
    // Undo, latest first, the writes the replay has not reached yet.
    for (std::size_t s = steps_.size(); s > position; --s) {
        const Step& step = steps_[s - 1];
        if (step.kind == StepKind::Write && step.array == array && step.offset == offset)
            v = step.before;
    }
    return v;
}

ArrayRecord::Mark ArrayRecord::mark(int array, std::size_t offset, std::size_t position) const {
    Mark m;
    int reads = 0;
    for (std::size_t s = 0; s < position && s < steps_.size(); ++s) {
        const Step& step = steps_[s];
        if (step.kind == StepKind::Read)
            ++reads;
        if (step.array != array || step.kind == StepKind::Refused || step.offset != offset)
            continue;
        if (step.kind == StepKind::Read)
            m.reads.push_back(reads);
        else if (step.kind == StepKind::Write)
            m.written = true;
        else
            m.failed = true;
        if (s + 1 == position)
            m.current = true;
    }
    return m;
}

std::string ArrayRecord::stepText(std::size_t position) const {
    const std::size_t count = steps_.size();
    if (count == 0)
        return "The last click read and wrote no element of an array.";
    if (position == 0)
        return "Before the last click, which took " + std::to_string(count) + " steps. Next replays it.";
    position = std::min(position, count);
    return "Step " + std::to_string(position) + " of " + std::to_string(count) + ": " + sentence(position);
}

std::string ArrayRecord::markText(const Mark& m) {
    std::string text;
    if (m.failed)
        text = "stopped here";
    if (m.written)
        text += std::string(text.empty() ? "" : ", ") + "wrote";
    if (!m.reads.empty()) {
        text += std::string(text.empty() ? "" : ", ") + "read";
        for (const int n : m.reads)
            text += " " + std::to_string(n);
    }
    return text;
}

int ArrayRecord::readNumber(std::size_t position) const {
    int reads = 0;
    for (std::size_t s = 0; s < position && s < steps_.size(); ++s)
        reads += steps_[s].kind == StepKind::Read;
    return reads;
}

std::string ArrayRecord::declaration(int array) const {
    const Entry& e = arrays_[static_cast<std::size_t>(array)];
    std::string text = e.name + ": " + e.type;
    if (e.dimensions == 2)
        text += ", rows " + toText(static_cast<long long>(e.lower[0])) + " to " +
                toText(static_cast<long long>(e.upper[0])) + ", columns " +
                toText(static_cast<long long>(e.lower[1])) + " to " +
                toText(static_cast<long long>(e.upper[1]));
    else
        text += ", indices " + toText(static_cast<long long>(e.lower[0])) + " to " +
                toText(static_cast<long long>(e.upper[0]));
    if (e.fixed)
        text += ", a fixed table";
    for (const std::string& alias : e.namedBy)
        text += "; also named " + alias + " by the procedure it was passed to";
    if (!e.live && !e.fixed)
        text += " (local: as its command left it)";
    return text;
}

std::string ArrayRecord::index(int array, std::size_t offset) const {
    const Entry& e = arrays_[static_cast<std::size_t>(array)];
    if (e.dimensions == 2) {
        const auto columns = static_cast<std::size_t>(e.columns());
        return toText(static_cast<long long>(e.lower[0]) + static_cast<long long>(offset / columns)) + ", " +
               toText(static_cast<long long>(e.lower[1]) + static_cast<long long>(offset % columns));
    }
    return toText(static_cast<long long>(e.lower[0]) + static_cast<long long>(offset));
}

std::string ArrayRecord::cellName(const Step& step) const {
    const Entry& e = arrays_[static_cast<std::size_t>(step.array)];
    const std::string where =
        step.kind == StepKind::Refused
            ? (e.dimensions == 2 ? toText(step.i) + ", " + toText(step.j) : toText(step.i))
            : index(step.array, step.offset);
    if (step.through.empty())
        return e.name + "(" + where + ")";
    return step.through + "(" + where + "), that is " + e.name + "(" + where + ")";
}

std::string ArrayRecord::sentence(std::size_t position) const {
    if (position == 0 || position > steps_.size())
        return {};
    const Step& step = steps_[position - 1];
    switch (step.kind) {
    case StepKind::Read:
        return "read " + cellName(step) + ": " + toText(step.value);
    case StepKind::Write:
        return "wrote " + cellName(step) + ": " + toText(step.value);
    case StepKind::Refused:
        return "refused " + cellName(step) + ": outside the bounds" +
               (step.message.empty() ? "" : "; stopped");
    case StepKind::Failed:
        if (step.array < 0)
            return "stopped: " + step.message;
        return "stopped at " + cellName(step) + ": " + step.message;
    }
    return {};
}

} // namespace rt
