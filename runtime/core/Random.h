// The re-seedable pseudo-random generator: single-precision values uniformly spread over [0, 1).
#pragma once

#include <cstdint>
#include <functional>

namespace rt {

class Random {
public:
    // Nanoseconds of some clock; replaceable so tests can hold the clock still.
    using Clock = std::function<std::uint64_t()>;

    // A fixed starting state, so a program that draws before it re-seeds is repeatable.
    explicit Random(std::uint64_t seed = 0x2545F4914F6CDD1DULL, Clock clock = systemClock());

    // 24 random bits over 2^24: every value is an exact float in [0, 1).
    float next();

    // Mixes the clock into the current state. The state itself goes into the mix, so two re-seeds
    // within one clock tick still lead to different sequences.
    void reseed();

    void seed(std::uint64_t seed);

    // A window's generator: re-seeded from the clock at once, so a program that draws before it
    // first re-seeds does not draw the same in every run.
    static Random forWindow();

    static Clock systemClock();

private:
    std::uint64_t nextBits();

    std::uint64_t state_;
    Clock clock_;
};

} // namespace rt
