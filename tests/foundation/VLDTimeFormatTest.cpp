/*
 * Formats fixed dates with VLDTimeFormat and compares the exact text, then checks the names and
 * the property list that carry its settings. The text is made of date fields, each with a content,
 * a style and a separator, and of the time of day before or after them. To look at one part alone,
 * tests switch off the date or the time, or give the other fields the unknown content 4711, which
 * adds nothing. The formatter from englishUTC goes into each formatting call.
 */
#include "foundation/VLDTimeFormat.h"

#include "platform/DateFormatter.h"

#include <gtest/gtest.h>

using platform::Calendar;
using platform::Date;
using platform::DateComponents;

namespace {

// Dates are built and written in UTC with the C locale's English names, so results do not depend on
// the machine.
platform::DateFormatter englishUTC() {
    platform::DateFormatter formatter("C");
    // The formatter must use the same zone as utcDate; with another one the hours, and near
    // midnight the day, would shift.
    formatter.setCalendar(Calendar::utc());
    return formatter;
}

Date utcDate(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
    Date date;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a Date. A failed conversion is reported, but the test goes on.
    EXPECT_TRUE(Calendar::utc().dateFromComponents({year, month, day, hour, minute, second, 0, 0, 0}, &date));
    return date;
}

// With the date switched off, the result holds the time alone, without any field separators before
// it.
platform::Ref<VLDTimeFormat> timeOnly(bool twelveHours) {
    auto format = platform::make<VLDTimeFormat>();
    format->setIncludeDate(false);
    format->setTwelveHourClock(twelveHours);
    return format;
}

} // namespace

TEST(VLDTimeFormat, DefaultsWriteTheDateThenTheTime) {
    // Nothing is set, so this pins the defaults: "Tuesday" and " - ", "Mar" and ". ", "5" and ",
    // ", then "2024" and the two blanks that part date and time.
    const VLDTimeFormat format;
    EXPECT_EQ(format.formatedTime(utcDate(2024, 3, 5, 14, 7, 9), englishUTC()),
              "Tuesday - Mar. 5, 2024  02:07:09 PM");
}

TEST(VLDTimeFormat, TimeOfDay) {
    struct Case {
        const char* name;
        bool twelveHours;
        int64_t hour, minute, second;
        const char* expected;
    };
    // On the 12-hour clock hour 0 reads 12 AM, 12 stays 12 PM and 13 becomes 01 PM; hours keep two
    // digits on both clocks.
    const Case cases[] = {
        {"morning", true, 9, 5, 3, "09:05:03 AM"},
        {"half past midnight reads 12 on a 12-hour clock", true, 0, 30, 0, "12:30:00 AM"},
        {"noon", true, 12, 0, 0, "12:00:00 PM"},
        {"one in the afternoon", true, 13, 0, 0, "01:00:00 PM"},
        {"just before midnight", true, 23, 59, 59, "11:59:59 PM"},
        {"24-hour midnight", false, 0, 30, 0, "00:30:00"},
        {"24-hour evening", false, 21, 4, 5, "21:04:05"},
    };
    for (const Case& c : cases) {
        const auto format = timeOnly(c.twelveHours);
        EXPECT_EQ(format->formatedTime(utcDate(2024, 1, 1, c.hour, c.minute, c.second), englishUTC()),
                  c.expected)
            << c.name;
    }

    const auto gmt = timeOnly(false);
    gmt->setGMTDelta(true);
    // The offset is zero because the formatter works in UTC.
    EXPECT_EQ(gmt->formatedTime(utcDate(2024, 1, 1, 8, 0, 0), englishUTC()), "08:00:00 +0000");
    gmt->setTwelveHourClock(true);
    EXPECT_EQ(gmt->formatedTime(utcDate(2024, 1, 1, 8, 0, 0), englishUTC()), "08:00:00 +0000 AM")
        << "the day period comes last";

    // An empty separator and an absent one both give a blank, so the digits do not run together as
    // 080910.
    for (const std::optional<std::string>& separator :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        const auto blanks = timeOnly(false);
        blanks->setSeperatorTime(separator);
        EXPECT_EQ(blanks->formatedTime(utcDate(2024, 1, 1, 8, 9, 10), englishUTC()), "08 09 10");
    }
}

TEST(VLDTimeFormat, DateFieldsByContentAndStyle) {
    struct Case {
        const char* name;
        int32_t include;
        int32_t type;
        const char* separator;
        Date date;
        const char* expected;
    };
    // The dates are chosen for their edge cases: a one-digit day for padding, May because its
    // short and full names are equal, and 1 February because it is day 31 + 1 = 32 of the year.
    const Date tuesday = utcDate(2024, 3, 5, 0, 0, 0);
    const Date mayDay = utcDate(2005, 5, 1, 0, 0, 0);
    const Date february = utcDate(2005, 2, 1, 0, 0, 0);
    // Weekday numbers count from Sunday as 1, so Tuesday is 3. The year number is 2005 without its
    // century and without padding, "5". For May the dot of ". " is dropped, as nothing was
    // shortened, and only the blank stays. No content still writes a blank and its separator,
    // whereas unknown content drops the separator too.
    const Case cases[] = {
        {"day long", VLDTimeFormat::kTimeIncludeDay, VLDTimeFormat::kTimeTypeLong, "/", tuesday, "05/"},
        {"day short", VLDTimeFormat::kTimeIncludeDay, VLDTimeFormat::kTimeTypeShort, "/", tuesday, "5/"},
        {"weekday long", VLDTimeFormat::kTimeIncludeWeekday, VLDTimeFormat::kTimeTypeLong, "", tuesday,
         "Tuesday"},
        {"weekday short", VLDTimeFormat::kTimeIncludeWeekday, VLDTimeFormat::kTimeTypeShort, "", tuesday,
         "Tue"},
        {"weekday number", VLDTimeFormat::kTimeIncludeWeekday, VLDTimeFormat::kTimeTypeNumber, "", tuesday,
         "(3)"},
        {"month long", VLDTimeFormat::kTimeIncludeMonth, VLDTimeFormat::kTimeTypeLong, ". ", tuesday,
         "March. "},
        {"month number", VLDTimeFormat::kTimeIncludeMonth, VLDTimeFormat::kTimeTypeNumber, "-", tuesday,
         "3-"},
        {"short month equal to the full one", VLDTimeFormat::kTimeIncludeMonth, VLDTimeFormat::kTimeTypeShort,
         ". ", mayDay, "May "},
        {"short month keeps an empty separator", VLDTimeFormat::kTimeIncludeMonth,
         VLDTimeFormat::kTimeTypeShort, "", mayDay, "May"},
        {"year long", VLDTimeFormat::kTimeIncludeYear, VLDTimeFormat::kTimeTypeLong, "", mayDay, "2005"},
        {"year number", VLDTimeFormat::kTimeIncludeYear, VLDTimeFormat::kTimeTypeNumber, "", mayDay, "5"},
        {"day of year long", VLDTimeFormat::kTimeIncludeDayOfYear, VLDTimeFormat::kTimeTypeLong, "", february,
         "[32]"},
        {"day of year short", VLDTimeFormat::kTimeIncludeDayOfYear, VLDTimeFormat::kTimeTypeShort, "",
         february, "32"},
        {"none is a blank", VLDTimeFormat::kTimeIncludeNone, VLDTimeFormat::kTimeTypeLong, ", ", tuesday,
         " , "},
        {"unknown content adds nothing", 4711, VLDTimeFormat::kTimeTypeLong, ", ", tuesday, ""},
    };
    for (const Case& c : cases) {
        VLDTimeFormat format;
        format.setIncludeTime(false);
        // Field 0 is under test, so the loop starts at 1. The other fields get 4711 and not
        // kTimeIncludeNone, which would add blanks and separators to the result.
        for (int field = 1; field < VLDTimeFormat::kFieldCount; ++field)
            format.setIncludeTimeFormat(4711, field);
        format.setIncludeTimeFormat(c.include, 0);
        format.setTypeTimeFormat(c.type, 0);
        format.setSeperatorTimeFormat(std::string(c.separator), 0);
        EXPECT_EQ(format.formatedTime(c.date, englishUTC()), c.expected) << c.name;
    }
}

TEST(VLDTimeFormat, OrderPrefixAndSuffix) {
    VLDTimeFormat format;
    format.setTwelveHourClock(false);
    for (int field = 1; field < VLDTimeFormat::kFieldCount; ++field)
        format.setIncludeTimeFormat(4711, field);
    format.setIncludeTimeFormat(VLDTimeFormat::kTimeIncludeYear, 0);
    format.setSeperatorTimeFormat(std::string("|"), 0);
    const Date date = utcDate(2024, 3, 5, 14, 7, 9);
    // The separator of the last written field is all that stands between date and time here.
    EXPECT_EQ(format.formatedTime(date, englishUTC()), "2024|14:07:09");
    format.setTimeAfterDate(false);
    format.setPrefixTimeFormat(std::string("<"));
    format.setSuffixTimeFormat(std::string(">"));
    // With the time first, two blanks part it from the date, and the "|" still follows its year.
    // Prefix and suffix enclose the whole text, not just the date.
    EXPECT_EQ(format.formatedTime(date, englishUTC()), "<14:07:09  2024|>");
}

TEST(VLDTimeFormat, FieldAccessorsOutsideTheFourFields) {
    VLDTimeFormat format;
    // Valid fields are 0 to 3. Setting one outside them must do nothing; Long and Day differ from
    // the fallbacks expected below, so a value that was kept would be noticed.
    format.setTypeTimeFormat(VLDTimeFormat::kTimeTypeLong, 4);
    format.setIncludeTimeFormat(VLDTimeFormat::kTimeIncludeDay, -1);
    EXPECT_EQ(format.typeTimeFormatForField(4), VLDTimeFormat::kTimeTypeNumber);
    EXPECT_EQ(format.includeTimeFormatForField(-1), VLDTimeFormat::kTimeIncludeNone);
    EXPECT_FALSE(format.seperatorTimeFormatForField(7).has_value());
    // The last valid field still has its default separator, untouched by the calls above.
    EXPECT_EQ(format.seperatorTimeFormatForField(3), "  ");
}

TEST(VLDTimeFormat, NamesReadBackAndUnknownNamesFallBack) {
    EXPECT_EQ(VLDTimeFormat::typeTimeFormatFromName("Long", false), VLDTimeFormat::kTimeTypeLong);
    EXPECT_EQ(VLDTimeFormat::typeTimeFormatFromName("Short", false), VLDTimeFormat::kTimeTypeShort);
    // An unknown style name reads as Number, and an unknown content name as None.
    EXPECT_EQ(VLDTimeFormat::typeTimeFormatFromName("Tiny", false), VLDTimeFormat::kTimeTypeNumber);
    EXPECT_EQ(VLDTimeFormat::includeTimeFormatFromName("Day of Year", false),
              VLDTimeFormat::kTimeIncludeDayOfYear);
    EXPECT_EQ(VLDTimeFormat::includeTimeFormatFromName("Fortnight", false), VLDTimeFormat::kTimeIncludeNone);
    // The other way round there is no fallback: a code that stands for no content has no name.
    EXPECT_FALSE(VLDTimeFormat::nameIncludeTimeFormat(1, false).has_value());
    // The order of the names counts as well, since the lists are compared by position.
    EXPECT_EQ(VLDTimeFormat::typeTimeFormats(), (std::vector<std::string>{"Short", "Long", "Number"}));
    EXPECT_EQ(VLDTimeFormat::includeTimeFormats().front(), "Day");
}

TEST(VLDTimeFormat, StoredFormRoundTripsAndReadsLeniently) {
    VLDTimeFormat format;
    format.setPrefixTimeFormat(std::string("Printed "));
    format.setTwelveHourClock(false);
    format.setGMTDelta(true);
    format.setTypeTimeFormat(VLDTimeFormat::kTimeTypeShort, 2);
    format.setTimeFormatUsedOnce(true);
    const platform::PlistValue plist = format.propertyListRepresentation();
    EXPECT_EQ(plist["Twelve Hour Clock"].stringValue(), "NO");
    EXPECT_EQ(plist["Field 2 Type"].stringValue(), "Short");
    // This field was not changed above, so defaults are written out too and not just the settings
    // that differ.
    EXPECT_EQ(plist["Field 0 Include"].stringValue(), "Weekday");
    EXPECT_EQ(plist["Seperator 1"].stringValue(), ". ");
    EXPECT_TRUE(plist["Suffix"].isNull()) << "absent texts are not written";

    VLDTimeFormat read;
    read.loadPropertyListRepresentation(plist);
    // Comparing the second list with the first covers each stored key at once; the formatted text
    // then shows that the values also work.
    EXPECT_EQ(read.propertyListRepresentation(), plist);
    const Date date = utcDate(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(read.formatedTime(date, englishUTC()), format.formatedTime(date, englishUTC()));
    EXPECT_TRUE(format.copy()->timeFormatUsedOnce());

    platform::PlistValue odd = platform::PlistValue::dictionary();
    odd.set("Used Once", platform::PlistValue::string("NO"));
    odd.set("IncludeTime", platform::PlistValue::string("yes"));
    odd.set("Field 2 Type", platform::PlistValue::string("Huge"));
    odd.set("Field 2 Include", platform::PlistValue::string("Moon"));
    VLDTimeFormat lenient;
    // Set to true first, so that the stored "NO" has something to change.
    lenient.setTimeFormatUsedOnce(true);
    lenient.loadPropertyListRepresentation(odd);
    EXPECT_FALSE(lenient.timeFormatUsedOnce());
    EXPECT_FALSE(lenient.includeTime()) << "only YES reads as true";
    // An unknown name resets the field to its fallback instead of leaving the earlier value in
    // place, unlike a missing key.
    EXPECT_EQ(lenient.typeTimeFormatForField(2), VLDTimeFormat::kTimeTypeNumber);
    EXPECT_EQ(lenient.includeTimeFormatForField(2), VLDTimeFormat::kTimeIncludeNone);
    EXPECT_TRUE(lenient.twelveHourClock()) << "missing keys change nothing";
}
