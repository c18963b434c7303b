#pragma once

#include <cstdint>

namespace platform {

// A moment as seconds since 1 January 1970 00:00:00 UTC.
struct Date {
    double secondsSince1970 = 0;
    static Date now();
    // A moment later than any the program meets: 1 January 4001, 00:00:00 UTC.
    static constexpr Date distantFuture() { return {64092211200.0}; }
    friend bool operator==(const Date&, const Date&) = default;
};

// The parts of a date in a time zone. weekday counts from 1 = Sunday; dayOfYear from 1 = 1 January.
struct DateComponents {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;
    std::int64_t weekday = 0;
    std::int64_t dayOfYear = 0;
    // Offset of the time zone from GMT at that date, in seconds east.
    std::int64_t gmtOffsetSeconds = 0;
};

// The Gregorian calendar in the process's local time zone (TZ), or in UTC.
class Calendar {
public:
    static Calendar current() { return Calendar(false); }
    static Calendar utc() { return Calendar(true); }

    // False for dates outside what the C library can split.
    bool components(Date date, DateComponents* out) const;
    // The date of a wall-clock time; false when the fields name no time.
    bool dateFromComponents(const DateComponents& components, Date* out) const;

private:
    explicit Calendar(bool useUTC) : inUTC(useUTC) {}
    bool inUTC;
};

} // namespace platform
