// A program's arrays found by the names they are declared with, so the logic classes carry no
// accessors for tests. While it listens (from its construction to stop()), every named array that
// is made tells it where it is, as it tells the arrays view; calls go on to the recorder that was
// attached before, if any.
#pragma once

#include "Array.h"
#include "ArrayRecorder.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

class NamedArrays : public rt::ArrayRecorder {
public:
    NamedArrays() : next_(rt::arrayRecorder()) { rt::attachArrayRecorder(this); }
    ~NamedArrays() override { stop(); }
    NamedArrays(const NamedArrays&) = delete;
    NamedArrays& operator=(const NamedArrays&) = delete;

    // Arrays made from now on are not found; the recorder attached before takes over again.
    void stop() {
        if (rt::arrayRecorder() == this)
            rt::attachArrayRecorder(next_);
    }

    // The array of that name, as its declared type (rt::Array<rt::Integer>, rt::Array2D<rt::Long>).
    template <class A> A& get(std::string_view name) const {
        auto found = arrays_.find(name);
        if (found == arrays_.end())
            throw std::logic_error("no array named " + std::string(name) + " was made while listening");
        using Storage = rt::ArrayStorage<typename A::value_type>;
        return static_cast<A&>(*static_cast<Storage*>(const_cast<void*>(found->second)));
    }

    void created(const rt::ArrayShape& shape) override {
        arrays_[std::string(shape.name)] = shape.array;
        if (next_)
            next_->created(shape);
    }
    void destroyed(const void* array) override {
        std::erase_if(arrays_, [array](const auto& entry) { return entry.second == array; });
        if (next_)
            next_->destroyed(array);
    }
    void read(const void* array, std::size_t offset, long long value) override {
        if (next_)
            next_->read(array, offset, value);
    }
    void wrote(const void* array, std::size_t offset, long long before, long long after) override {
        if (next_)
            next_->wrote(array, offset, before, after);
    }
    void refused(const void* array, long long i, long long j) override {
        if (next_)
            next_->refused(array, i, j);
    }
    void aliased(const void* array, std::string_view name) override {
        if (next_)
            next_->aliased(array, name);
    }
    void unaliased(const void* array) override {
        if (next_)
            next_->unaliased(array);
    }
    void commandBegan() override {
        if (next_)
            next_->commandBegan();
    }
    void commandFailed(const rt::RuntimeError& error) override {
        if (next_)
            next_->commandFailed(error);
    }
    void commandEnded() override {
        if (next_)
            next_->commandEnded();
    }

private:
    rt::ArrayRecorder* next_;
    std::map<std::string, const void*, std::less<>> arrays_;
};
