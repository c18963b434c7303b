/*
 * Turns a date into the stored GMT text and back, in whole seconds since 1970. Both directions use
 * the GMT calendar, through gmtime_r and timegm, so the machine's own time zone plays no part.
 */
#include "foundation/VLDStoredTimeStamp.h"

#include <cstdio>
#include <ctime>

std::string storedTimeStampString(platform::Date date) {
    const std::time_t seconds = static_cast<std::time_t>(date.secondsSince1970);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &parts);
    return buffer;
}

std::optional<platform::Date> storedTimeStampFromString(std::string_view stamp) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char sign = '+';
    int offset = 0;
    // sscanf needs a terminating null, which a string_view does not promise.
    const std::string owned(stamp);
    if (std::sscanf(owned.c_str(), "%d-%d-%d %d:%d:%d %c%d", &year, &month, &day, &hour, &minute, &second,
                    &sign, &offset) < 6)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    double seconds = static_cast<double>(timegm(&parts));
    // +0530 reads as 530: 5 hours and 30 minutes, 19800 seconds, taken off to reach GMT. Without a
    // zone the offset stays 0.
    const double offsetSeconds = (offset / 100) * 3600.0 + (offset % 100) * 60.0;
    seconds += sign == '-' ? offsetSeconds : -offsetSeconds;
    return platform::Date{seconds};
}
