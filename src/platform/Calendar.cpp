/*
 * Converts between seconds since 1970 and calendar fields through the C library, in UTC or the
 * local zone as inUTC selects. Both conversions report failure by returning false and leave the
 * output untouched.
 */
#include "platform/Calendar.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace platform {

Date Date::now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return {std::chrono::duration<double>(since).count()};
}

bool Calendar::components(Date date, DateComponents* out) const {
    if (!out || !std::isfinite(date.secondsSince1970))
        return false;
    // Rounding down, not towards zero, keeps moments before 1970 in the right second: -0.5 becomes
    // -1, which is 23:59:59 on 31 December 1969 in UTC.
    const double whole = std::floor(date.secondsSince1970);
    // Half the range of time_t leaves room for rounding in the double limits, so the cast below
    // cannot overflow.
    if (whole < static_cast<double>(std::numeric_limits<std::time_t>::min()) / 2 ||
        whole > static_cast<double>(std::numeric_limits<std::time_t>::max()) / 2)
        return false;
    const std::time_t seconds = static_cast<std::time_t>(whole);
    std::tm parts{};
    const bool split =
        inUTC ? gmtime_r(&seconds, &parts) != nullptr : localtime_r(&seconds, &parts) != nullptr;
    if (!split)
        return false;
    out->year = static_cast<std::int64_t>(parts.tm_year) + 1900;
    out->month = parts.tm_mon + 1;
    out->day = parts.tm_mday;
    out->hour = parts.tm_hour;
    out->minute = parts.tm_min;
    out->second = parts.tm_sec;
    out->weekday = parts.tm_wday + 1;
    // Calendar days, so a daylight-saving change within the year does not shift the count.
    out->dayOfYear = parts.tm_yday + 1;
    out->gmtOffsetSeconds = inUTC ? 0 : parts.tm_gmtoff;
    return true;
}

bool Calendar::dateFromComponents(const DateComponents& c, Date* out) const {
    if (!out)
        return false;
    std::tm parts{};
    parts.tm_year = static_cast<int>(c.year - 1900);
    parts.tm_mon = static_cast<int>(c.month - 1);
    parts.tm_mday = static_cast<int>(c.day);
    parts.tm_hour = static_cast<int>(c.hour);
    parts.tm_min = static_cast<int>(c.minute);
    parts.tm_sec = static_cast<int>(c.second);
    // A negative value lets mktime work out whether daylight saving applies.
    parts.tm_isdst = -1;
    const std::time_t seconds = inUTC ? timegm(&parts) : mktime(&parts);
    // -1 is both the failure result and the second before 1970, so it counts as a time on that
    // day.
    if (seconds == static_cast<std::time_t>(-1) && !(c.year == 1969 && c.month == 12 && c.day == 31))
        return false;
    out->secondsSince1970 = static_cast<double>(seconds);
    return true;
}

} // namespace platform
