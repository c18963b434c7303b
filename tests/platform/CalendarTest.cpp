/*
 * Checks the conversion between seconds since 1970 and calendar fields, and the names and offsets
 * DateFormatter gives. Tests that depend on local time first create a TimeZoneScope, which
 * switches the TZ variable of the whole process and puts it back when the test body ends. The
 * table of dates uses Calendar::utc() and needs no such scope.
 */
#include "platform/Calendar.h"
#include "platform/DateFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace platform;

namespace {

// Runs a test body in a time zone and restores the previous one.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        hadOld = old != nullptr;
        // Copied before setenv(), which may invalidate the pointer getenv() returned.
        if (old)
            previous = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed variable; the destructor needs the same call
        // after restoring it.
        tzset();
    }
    ~TimeZoneScope() {
        if (hadOld)
            setenv("TZ", previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells a variable that was unset from one that was set but empty, so that the former is
    // removed again.
    bool hadOld = false;
    std::string previous;
};

} // namespace

TEST(Calendar, SplitsDatesIntoComponents) {
    struct Case {
        const char* name;
        double seconds;
        DateComponents expected;
    };
    // Weekdays count from Sunday as 1, so the epoch, a Thursday, is 5. The day of the year starts
    // at 1: 5 March 2024 is 31 + 29 + 5 = 65.
    const Case cases[] = {
        {"epoch", 0, {1970, 1, 1, 0, 0, 0, 5, 1, 0}},
        {"5 March 2024 14:07:09", 1709647629, {2024, 3, 5, 14, 7, 9, 3, 65, 0}},
        {"1 February 2005", 1107216000, {2005, 2, 1, 0, 0, 0, 3, 32, 0}},
        {"before the epoch", -1, {1969, 12, 31, 23, 59, 59, 4, 365, 0}},
    };
    for (const Case& c : cases) {
        DateComponents got;
        ASSERT_TRUE(Calendar::utc().components({c.seconds}, &got)) << c.name;
        EXPECT_EQ(got.year, c.expected.year) << c.name;
        EXPECT_EQ(got.month, c.expected.month) << c.name;
        EXPECT_EQ(got.day, c.expected.day) << c.name;
        EXPECT_EQ(got.hour, c.expected.hour) << c.name;
        EXPECT_EQ(got.minute, c.expected.minute) << c.name;
        EXPECT_EQ(got.second, c.expected.second) << c.name;
        EXPECT_EQ(got.weekday, c.expected.weekday) << c.name;
        EXPECT_EQ(got.dayOfYear, c.expected.dayOfYear) << c.name;
    }
    DateComponents ignored;
    // Neither a number far beyond any calendar year nor NaN has components, and the call must say
    // so by returning false.
    EXPECT_FALSE(Calendar::utc().components({1e300}, &ignored));
    EXPECT_FALSE(Calendar::utc().components({std::nan("")}, &ignored));
}

TEST(Calendar, DayOfYearCountsCalendarDaysAcrossDaylightSaving) {
    TimeZoneScope zone("Europe/Berlin");
    // 1 July 2024 00:30 local time: the spring change took an hour out of the year so far, so counting
    // elapsed seconds would give one day less.
    Date date;
    ASSERT_TRUE(Calendar::current().dateFromComponents({2024, 7, 1, 0, 30, 0, 0, 0, 0}, &date));
    DateComponents parts;
    ASSERT_TRUE(Calendar::current().components(date, &parts));
    // 182 days lie before 1 July in a leap year, hence 183. Elapsed time is only 181 days and 23.5
    // hours, which would count as 182.
    EXPECT_EQ(parts.dayOfYear, 183);
    EXPECT_EQ(parts.gmtOffsetSeconds, 7200);
    EXPECT_EQ(DateFormatter("C").gmtOffsetString(date), "+0200");
}

TEST(DateFormatter, EnglishSymbolsAndOffsets) {
    TimeZoneScope zone("UTC");
    const DateFormatter formatter("C");
    ASSERT_EQ(formatter.monthSymbols().size(), 12u);
    ASSERT_EQ(formatter.weekdaySymbols().size(), 7u);
    EXPECT_EQ(formatter.monthSymbols()[2], "March");
    EXPECT_EQ(formatter.shortMonthSymbols()[4], "May");
    // The list starts at index 0, whereas DateComponents counts Sunday as 1, so a weekday needs 1
    // subtracted before it is used as an index.
    EXPECT_EQ(formatter.weekdaySymbols()[0], "Sunday");
    EXPECT_EQ(formatter.shortWeekdaySymbols()[2], "Tue");
    EXPECT_EQ(formatter.amSymbol(), "AM");
    EXPECT_EQ(formatter.pmSymbol(), "PM");
    EXPECT_EQ(formatter.gmtOffsetString({0}), "+0000");
    // An unknown locale falls back to the English names.
    EXPECT_EQ(DateFormatter("no_SUCH.locale").monthSymbols()[0], "January");
}
