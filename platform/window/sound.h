#pragma once
// The speaker: the bell and the notes of the note queue as square waves,
// played one after another while the program goes on. The audio device is
// opened at the first sound and closed again after a quiet second, so that a
// program that makes no sound runs no audio at all; no device means silence.
#include "platform/clock.h"

#include <cstdint>
#include <vector>

namespace platform {

inline constexpr int kSampleRate = 44100;
inline constexpr std::int16_t kSpeakerAmplitude = 6000;
// The bell: a short beep, then a short pause so that bells in a row stay apart.
inline constexpr int kBellFrequency = 896;
inline constexpr Nanoseconds kBellDuration = 200'000'000;
inline constexpr Nanoseconds kBellPause = 50'000'000;

// Samples of one tone at `rate` appended to `out`: high for the first half of
// each period, low for the second; `phase` (0..1) carries over from the tone
// before. A frequency of 0 or above half the rate is silence.
void appendSquareWave(std::vector<std::int16_t>& out, int rate, int frequency, Nanoseconds duration,
                      double& phase, std::int16_t amplitude);

class Speaker {
  public:
    Speaker() = default;
    ~Speaker() { close(); }
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void bell();
    void play(int frequency, Nanoseconds duration);
    // Milliseconds until the device should be looked at again (to close it
    // once quiet); -1 while it is closed.
    int msUntilCheck();
    // Closes the device after a quiet second.
    void closeWhenQuiet();
    void close();

  private:
    bool open();
    void queue(const std::vector<std::int16_t>& samples);

    std::uint32_t device_ = 0;
    bool unavailable_ = false, subsystem_ = false;
    double phase_ = 0;
    std::uint64_t quietSince_ = 0; // SDL ticks when the queue was found empty
};

} // namespace platform
