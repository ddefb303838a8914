/*
 * Every draw first moves the shared seed and then derives its number from the new value, so the
 * same starting seed and the same order of calls repeat the same sequence.
 */
#include "kesu/model/random.h"

#include "kesu/model/extended.h"

namespace kesu {

namespace {

inline void advance(RandomSource& random) {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
    random.randomSeed = random.randomSeed * 134775813u + 1u;
}

} // namespace

void seedFromClock(RandomSource& random, const TimeOfDay& time) {
    const auto high = static_cast<std::uint32_t>(time.seconds * 256 + time.hundredths);
    const auto low = static_cast<std::uint32_t>(time.hours * 256 + time.minutes);
    random.randomSeed = high * 65536u + low;
}

std::uint16_t randomInt(RandomSource& random, std::uint16_t n) {
    advance(random);
    // Tested after the advance, so a call with n = 0 still uses up one step of the sequence.
    if (n == 0) return 0;
    return static_cast<std::uint16_t>((random.randomSeed >> 16) % n);
}

Real randomReal(RandomSource& random) {
    advance(random);
    const auto asSigned = static_cast<std::int32_t>(random.randomSeed);
    // Widened before negating, because the magnitude of -2^31 does not fit in 32 bits; that seed
    // gives exactly 1.
    const long long magnitude = asSigned < 0 ? -static_cast<long long>(asSigned) : asSigned;
    // At most 2^31: exact in the 6-byte format, and so is the quotient.
    return model::st(Extended(magnitude) / Extended(2147483648LL));
}

} // namespace kesu
