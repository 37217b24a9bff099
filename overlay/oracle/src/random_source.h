// A small seeded generator whose sequence is the same on every platform and
// compiler (the standard distributions are not), so a seed names a program.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace oracle {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint32_t word() { return static_cast<uint32_t>(next() >> 32); }

    // Uniform in [0, n); n > 0.
    uint32_t below(uint32_t n) { return static_cast<uint32_t>((next() >> 32) * n >> 32); }

    // Uniform in [lo, hi].
    int32_t between(int32_t lo, int32_t hi) {
        return lo + static_cast<int32_t>(below(static_cast<uint32_t>(hi - lo) + 1));
    }

    bool percent(uint32_t p) { return below(100) < p; }

    template <class T> T pick(std::initializer_list<T> items) { return items.begin()[below(items.size())]; }

  private:
    uint64_t state_;
};

} // namespace oracle
