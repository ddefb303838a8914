/*
 * Plays the speaker's tones as square waves through SDL's audio queue. bell and play build samples
 * with appendSquareWave and pass them to queue, which opens the device on first need. msUntilCheck
 * tells the caller how long to wait before looking again, and closeWhenQuiet releases the device
 * once the queue has been empty for a while; a later sound opens it again.
 */
#include "platform/window/sound.h"

#include "platform/window/quiet_stderr.h"

#include <SDL.h>

namespace platform {

namespace {
constexpr std::uint64_t kQuietBeforeClosing = 1000; // ms

} // namespace

// phase is the position within one wave, from 0 up to but not including 1. It belongs to the
// caller, so tones appended one after another can continue the wave without a jump.
void appendSquareWave(std::vector<std::int16_t>& out, int rate, int frequency, Nanoseconds duration,
                      double& phase, std::int16_t amplitude) {
    if (duration <= 0 || rate <= 0) return;
    // Rounded to the nearest sample: 1 ms at a rate of 8000 gives 8.
    auto samples = static_cast<std::size_t>((duration * rate + 500'000'000) / 1'000'000'000);
    // A pause, or a tone above half the sample rate, which the samples could not represent; it
    // becomes silence of the same length.
    if (frequency <= 0 || frequency * 2 > rate) {
        out.insert(out.end(), samples, 0);
        return;
    }
    // At 1000 Hz and a rate of 8000 the step is 0.125: four samples high, then four low.
    double step = static_cast<double>(frequency) / rate;
    for (std::size_t i = 0; i < samples; ++i) {
        out.push_back(phase < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude));
        phase += step;
        if (phase >= 1) phase -= 1;
    }
}

bool Speaker::open() {
    if (device_) return true;
    // One failure is remembered, so later sounds don't try the device again.
    if (unavailable_) return false;
    StderrSilenced quiet;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            unavailable_ = true;
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // No callback is given, which is what lets queue push samples with SDL_QueueAudio.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        unavailable_ = true; // silence from now on, not a failure
        return false;
    }
    phase_ = 0;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::queue(const std::vector<std::int16_t>& samples) {
    if (samples.empty() || !open()) return;
    SDL_QueueAudio(device_, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    // New sound ends the quiet period; 0 means that none is being timed.
    quietSince_ = 0;
}

void Speaker::bell() {
    std::vector<std::int16_t> samples;
    double phase = 0;
    appendSquareWave(samples, kSampleRate, kBellFrequency, kBellDuration, phase, kSpeakerAmplitude);
    appendSquareWave(samples, kSampleRate, 0, kBellPause, phase, 0);
    queue(samples);
}

void Speaker::play(int frequency, Nanoseconds duration) {
    std::vector<std::int16_t> samples;
    appendSquareWave(samples, kSampleRate, frequency, duration, phase_, kSpeakerAmplitude);
    queue(samples);
}

// Returns -1 without a device, 0 when it is time to close, otherwise milliseconds to wait. While
// sound is queued that is its playing time plus 10 ms; after that, what remains of the quiet
// period, whose start is set by the first call that finds the queue empty.
int Speaker::msUntilCheck() {
    if (!device_) return -1;
    Uint32 queued = SDL_GetQueuedAudioSize(device_);
    if (queued > 0)
        return static_cast<int>(queued / sizeof(std::int16_t) * 1000 / kSampleRate) + 10;
    std::uint64_t now = SDL_GetTicks64();
    if (!quietSince_) quietSince_ = now;
    std::uint64_t quiet = now - quietSince_;
    return quiet >= kQuietBeforeClosing ? 0 : static_cast<int>(kQuietBeforeClosing - quiet);
}

void Speaker::closeWhenQuiet() {
    if (device_ && msUntilCheck() == 0) close();
}

// Leaves the audio subsystem initialised, so open only has to open the device again.
void Speaker::close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    quietSince_ = 0;
}

} // namespace platform
