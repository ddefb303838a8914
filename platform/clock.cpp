/*
 * Converts between timer ticks, nanoseconds since midnight and a time split into fields, and reads
 * or waits on the system's clocks. 64-bit nanoseconds are the common unit that the other forms are
 * converted to and from. Nothing is kept between calls.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {
// The old timer: 1193180 Hz divided by 65536.
constexpr std::int64_t kTimerHz = 1193180;
constexpr std::int64_t kTimerDivisor = 65536;
} // namespace

Nanoseconds ticksToNanoseconds(std::int64_t ticks) {
    // Rounded up, so that n ticks later the tick count has moved on by n.
    __int128 ns = static_cast<__int128>(ticks) * kTimerDivisor * 1'000'000'000;
    // One tick is about 54925493.2 ns and gives 54925494, which nanosecondsToTicks turns back into
    // 1; rounded down, it would come back as 0.
    return static_cast<Nanoseconds>((ns + kTimerHz - 1) / kTimerHz);
}

std::int64_t nanosecondsToTicks(Nanoseconds sinceMidnight) {
    // A day's 8.64e13 ns times 1193180 is about 1.03e20, too large for 64 bits.
    __int128 t = static_cast<__int128>(sinceMidnight) * kTimerHz;
    return static_cast<std::int64_t>(t / (static_cast<__int128>(kTimerDivisor) * 1'000'000'000));
}

Nanoseconds localTimeOfDayNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    const Nanoseconds seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return seconds * 1'000'000'000LL + ts.tv_nsec;
}

void waitRealTime(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TimeOfDay timeOfDayFrom(Nanoseconds sinceMidnight) {
    Nanoseconds t = sinceMidnight % kNanosecondsPerDay;
    // % keeps the sign of its left operand: -1 becomes the day's last nanosecond, 23:59:59.99.
    if (t < 0) t += kNanosecondsPerDay;
    std::int64_t hundredths = t / 10'000'000;
    TimeOfDay d;
    d.hundredths = static_cast<int>(hundredths % 100);
    d.seconds = static_cast<int>(hundredths / 100 % 60);
    d.minutes = static_cast<int>(hundredths / 6000 % 60);
    d.hours = static_cast<int>(hundredths / 360000);
    return d;
}

Nanoseconds nanosecondsFrom(const TimeOfDay& t) {
    // The cast on the hours makes the whole sum 64-bit before the large multiplication.
    return ((static_cast<Nanoseconds>(t.hours) * 60 + t.minutes) * 60 + t.seconds) * 1'000'000'000 +
           static_cast<Nanoseconds>(t.hundredths) * 10'000'000;
}

} // namespace platform
