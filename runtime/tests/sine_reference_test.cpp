// The model's sine against a correctly rounded reference (MPFR at 64 bits, to
// nearest): random angles of every size up to the limit, angles next to the
// multiples of pi/2 where the result is smallest or closest to 1, and every
// angle of the climate wave.
#include "runtime/extended.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <random>

namespace kesu {
namespace {

class Reference {
  public:
    Reference() {
        mpfr_init2(x_, 64);
        mpfr_init2(y_, 64);
    }
    ~Reference() {
        mpfr_clear(x_);
        mpfr_clear(y_);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    Extended sine(Extended x) {
        set(x);
        mpfr_sin(y_, x_, MPFR_RNDN);
        return get(y_);
    }

    // The extended value nearest to k pi / 2.
    Extended nearQuarterTurn(long k) {
        mpfr_t wide;
        mpfr_init2(wide, 256);
        mpfr_const_pi(wide, MPFR_RNDN);
        mpfr_mul_si(wide, wide, k, MPFR_RNDN);
        mpfr_div_2ui(wide, wide, 1, MPFR_RNDN);
        mpfr_set(x_, wide, MPFR_RNDN);
        mpfr_clear(wide);
        return get(x_);
    }

  private:
    void set(Extended x) {
        mpfr_set_ui_2exp(x_, 0, 0, MPFR_RNDN);
        mpz_t m;
        mpz_init(m);
        const std::uint64_t bits = x.significand();
        mpz_import(m, 1, 1, sizeof bits, 0, 0, &bits);
        mpfr_set_z_2exp(x_, m, x.exponent(), MPFR_RNDN); // exact: 64 bits
        mpz_clear(m);
        if (x.negative()) mpfr_neg(x_, x_, MPFR_RNDN);
    }
    static Extended get(mpfr_t v) {
        if (mpfr_zero_p(v)) return Extended();
        mpz_t m;
        mpz_init(m);
        const long e = mpfr_get_z_2exp(m, v);
        const bool negative = mpz_sgn(m) < 0;
        mpz_abs(m, m);
        std::uint64_t bits = 0;
        mpz_export(&bits, nullptr, 1, sizeof bits, 0, 0, m);
        mpz_clear(m);
        return Extended::fromParts(negative, bits, static_cast<int>(e));
    }
    mpfr_t x_, y_;
};

TEST(SineReference, RandomAnglesAreRoundedOnceToTheNearest) {
    Reference ref;
    std::mt19937_64 gen(314159);
    for (int i = 0; i < 200000; ++i) {
        const int top = static_cast<int>(gen() % 100) - 68; // 2^-68 .. 2^31
        const Extended x =
            Extended::fromParts(gen() & 1, gen() | (std::uint64_t{1} << 63), top - 63);
        const Extended want = ref.sine(x);
        ASSERT_TRUE(sine(x).identical(want)) << x << ": " << sine(x) << " instead of " << want;
    }
}

TEST(SineReference, AnglesNextToQuarterTurns) {
    Reference ref;
    std::mt19937_64 gen(2718);
    for (int i = 0; i < 20000; ++i) {
        const long k = static_cast<long>(gen() % (1ul << (1 + gen() % 31))) + 1;
        Extended x = ref.nearQuarterTurn(k);
        // The neighbours too: the result is tiny, or a hair below 1.
        x = Extended::fromParts(false, x.significand() + gen() % 5 - 2, x.exponent());
        const Extended want = ref.sine(x);
        ASSERT_TRUE(sine(x).identical(want)) << "k " << k << ": " << x;
    }
}

TEST(SineReference, EveryAngleOfTheClimateWave) {
    Reference ref;
    for (int k = -32768; k <= 32767; ++k) {
        const Extended x = Extended(360 * k) / Extended(17);
        ASSERT_TRUE(sine(x).identical(ref.sine(x))) << "year " << k;
    }
}

} // namespace
} // namespace kesu
