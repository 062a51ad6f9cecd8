#pragma once

#include <cstdint>
#include <optional>

// The device's two clocks: a wrapping millisecond tick count (timers, gestures) and the local
// time (name patterns, inserted dates). Tests fix either one.
namespace platform {

struct LocalTime {
    int year = 0;
    int month = 0;     // 1..12
    int dayOfWeek = 0; // 0 = Sunday
    int day = 0;       // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    static uint32_t tickCount();
    static LocalTime localTime();

    // Test seams: a fixed value until reset with std::nullopt.
    static void setTickCount(std::optional<uint32_t> ticks);
    static void setLocalTime(std::optional<LocalTime> time);
};

} // namespace platform
