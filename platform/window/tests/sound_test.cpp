#include "platform/window/sound.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// 1000 Hz at 8000 samples a second: a period of 8 samples, 4 high and 4 low.
TEST(WindowSound, SquareWaveHighThenLow) {
    struct Case {
        int frequency;
        Nanoseconds duration;
        double phase;
        std::vector<std::int16_t> samples;
        double phaseAfter;
    };
    const std::int16_t H = 100, L = -100;
    for (const Case& c : {
             Case{1000, 2'000'000, 0, {H, H, H, H, L, L, L, L, H, H, H, H, L, L, L, L}, 0},
             // 3 samples, then the next tone goes on from there
             Case{1000, 375'000, 0, {H, H, H}, 0.375},
             Case{1000, 625'000, 0.375, {H, L, L, L, L}, 0},
             Case{2000, 1'000'000, 0, {H, H, L, L, H, H, L, L}, 0},
             Case{0, 500'000, 0, {0, 0, 0, 0}, 0},    // a rest
             Case{4001, 500'000, 0, {0, 0, 0, 0}, 0}, // above half the rate: silence
             Case{1000, 0, 0, {}, 0},
             Case{1000, 62'500, 0, {H}, 0.125}, // half a sample rounds up
             Case{1000, 62'499, 0, {}, 0},
         }) {
        std::vector<std::int16_t> out;
        double phase = c.phase;
        appendSquareWave(out, 8000, c.frequency, c.duration, phase, 100);
        EXPECT_EQ(out, c.samples) << c.frequency << " Hz, " << c.duration << " ns";
        EXPECT_DOUBLE_EQ(phase, c.phaseAfter) << c.frequency << " Hz, " << c.duration << " ns";
    }
}

TEST(WindowSound, AppendsAfterWhatIsThere) {
    std::vector<std::int16_t> out{7};
    double phase = 0;
    appendSquareWave(out, 8000, 1000, 250'000, phase, 5);
    EXPECT_EQ(out, (std::vector<std::int16_t>{7, 5, 5}));
}

} // namespace
} // namespace platform
