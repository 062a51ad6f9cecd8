/*
 * Reads the steady clock for ticks and the system clock for local time, unless a fixed value held
 * in this namespace takes the place of either.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

std::optional<uint32_t> fixedTicks;
std::optional<LocalTime> fixedTime;

} // namespace

uint32_t Clock::tickCount() {
    if (fixedTicks)
        return *fixedTicks;
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count goes from 4294967295 back to 0 after about 49.7
    // days.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

LocalTime Clock::localTime() {
    if (fixedTime)
        return *fixedTime;
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm tm{};
    localtime_r(&seconds, &tm);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_wday, tm.tm_mday,
            tm.tm_hour,        tm.tm_min,     tm.tm_sec,  static_cast<int>(ms.count())};
}

void Clock::setTickCount(std::optional<uint32_t> ticks) {
    fixedTicks = ticks;
}

void Clock::setLocalTime(std::optional<LocalTime> time) {
    fixedTime = time;
}

} // namespace platform
