/*
 * Loads a locale's month, weekday and day-period names once, at construction, and writes GMT
 * offsets from the calendar's components. The names are copied out of the C library's locale
 * object, which is freed before the constructor returns. The process's global locale is neither
 * read nor changed.
 */
#include "platform/DateFormatter.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace platform {

namespace {

std::string environmentTimeLocale() {
    // The first variable set and not empty wins: with LC_ALL empty, LC_TIME "de_DE.UTF-8" beats
    // any LANG.
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return "C";
}

} // namespace

DateFormatter::DateFormatter() {
    loadSymbols(environmentTimeLocale());
}

DateFormatter::DateFormatter(std::string_view localeName) {
    loadSymbols(localeName);
}

void DateFormatter::loadSymbols(std::string_view localeName) {
    // newlocale needs a terminated string, which a string_view does not promise.
    const std::string name(localeName);
    locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (!locale)
        locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    // Copies each text, since the library's pointer need not outlive the locale.
    auto text = [locale](nl_item item) { return std::string(nl_langinfo_l(item, locale)); };

    const nl_item monthItems[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                    MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    const nl_item shortMonthItems[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                         ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    const nl_item dayItems[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    const nl_item shortDayItems[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
    // These append, so a second call on one object would double the lists.
    for (int i = 0; i < 12; ++i) {
        months.push_back(text(monthItems[i]));
        shortMonths.push_back(text(shortMonthItems[i]));
    }
    for (int i = 0; i < 7; ++i) {
        weekdays.push_back(text(dayItems[i]));
        shortWeekdays.push_back(text(shortDayItems[i]));
    }
    am = text(AM_STR);
    pm = text(PM_STR);
    // Locales with a 24-hour habit leave the day periods empty; a 12-hour clock still needs them.
    if (am.empty())
        am = "AM";
    if (pm.empty())
        pm = "PM";
    freelocale(locale);
}

std::string DateFormatter::gmtOffsetString(Date date) const {
    DateComponents parts;
    if (!cal.components(date, &parts))
        return "+0000";
    const long long offset = parts.gmtOffsetSeconds;
    // The sign is taken off before dividing: -19800 seconds gives 330 minutes, written "-0530".
    const long long minutes = (offset < 0 ? -offset : offset) / 60;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%c%02lld%02lld", offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return buffer;
}

} // namespace platform
