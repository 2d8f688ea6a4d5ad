// xoshiro-style generator state stepped by splitmix64: small, fast and good enough for teaching.
#include "Random.h"

#include <ctime>

namespace rt {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
} // namespace

Random::Random(std::uint64_t seed, Clock clock) : state_(seed), clock_(std::move(clock)) {
}

Random::Clock Random::systemClock() {
    // timespec_get rather than std::chrono::system_clock: the same clock, but it cannot throw, so a
    // browser build carries no system_error (and the printf it formats with).
    return [] {
        std::timespec now{};
        std::timespec_get(&now, TIME_UTC);
        return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ULL +
               static_cast<std::uint64_t>(now.tv_nsec);
    };
}

void Random::seed(std::uint64_t seed) {
    state_ = seed;
}

Random Random::forWindow() {
    Random random;
    random.reseed();
    return random;
}

std::uint64_t Random::nextBits() {
    return splitmix64(state_);
}

float Random::next() {
    constexpr float scale = 1.0f / 16777216.0f; // 2^-24
    return static_cast<float>(nextBits() >> 40) * scale;
}

void Random::reseed() {
    // The old state goes into the mix, so the same clock reading twice still moves on.
    std::uint64_t mix = state_ ^ (clock_() * 0xD1B54A32D192ED03ULL);
    state_ = splitmix64(mix);
}

} // namespace rt
