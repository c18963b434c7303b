#pragma once

#include "platform/Calendar.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The month, weekday and day-period names of a locale, and the few date texts the program writes.
class DateFormatter {
public:
    // The locale of the environment's time settings (LC_ALL, LC_TIME, LANG).
    DateFormatter();
    // A named locale such as "de_DE.UTF-8"; an unknown name falls back to the C locale's English names.
    explicit DateFormatter(std::string_view localeName);

    const std::vector<std::string>& monthSymbols() const { return months; }
    const std::vector<std::string>& shortMonthSymbols() const { return shortMonths; }
    // Starting with Sunday, as the calendar's weekday numbers do.
    const std::vector<std::string>& weekdaySymbols() const { return weekdays; }
    const std::vector<std::string>& shortWeekdaySymbols() const { return shortWeekdays; }
    const std::string& amSymbol() const { return am; }
    const std::string& pmSymbol() const { return pm; }
    const Calendar& calendar() const { return cal; }
    void setCalendar(const Calendar& c) { cal = c; }

    // The offset from GMT at date, as "+0100" or "-0530".
    std::string gmtOffsetString(Date date) const;

private:
    void loadSymbols(std::string_view localeName);

    std::vector<std::string> months;
    std::vector<std::string> shortMonths;
    std::vector<std::string> weekdays;
    std::vector<std::string> shortWeekdays;
    std::string am;
    std::string pm;
    Calendar cal = Calendar::current();
};

} // namespace platform
