/*
 * Writes a date as text by a configurable pattern, and saves and loads that pattern as a property
 * list. formatedTime splits the date into calendar parts, then joins prefix, date, time and
 * suffix; the date is made of four fields in index order, each with its own separator. Saving and
 * loading walk the one table from storedFields, so a setting has a single row for both directions.
 * Field types and contents are numeric codes in memory but English names in the list, with two
 * name tables translating between them.
 */
#include "foundation/VLDTimeFormat.h"

#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"
#include "platform/DateFormatter.h"

#include <fmt/format.h>

namespace {

constexpr int kHoursPerHalfDay = 12;

// In menu order; a name that matches nothing reads as Number and None.
constexpr VLDCodeName kTypeNames[] = {
    {VLDTimeFormat::kTimeTypeShort, "Short"},
    {VLDTimeFormat::kTimeTypeLong, "Long"},
    {VLDTimeFormat::kTimeTypeNumber, "Number"},
};
// The order here is not that of the codes: Day of Year comes second but is 53865, while 53862 is
// Weekday. A position in the list therefore cannot be turned into a code by adding it to the first
// one.
constexpr VLDCodeName kIncludeNames[] = {
    {VLDTimeFormat::kTimeIncludeDay, "Day"},         {VLDTimeFormat::kTimeIncludeDayOfYear, "Day of Year"},
    {VLDTimeFormat::kTimeIncludeWeekday, "Weekday"}, {VLDTimeFormat::kTimeIncludeMonth, "Month"},
    {VLDTimeFormat::kTimeIncludeYear, "Year"},       {VLDTimeFormat::kTimeIncludeNone, "None"},
};
// The fallback codes given here are passed to partCode again as its Fallback. The two places have
// to agree, or saving and loading would fall back differently.
constexpr VLDCodeNameTable kTypeTable(kTypeNames, VLDTimeFormat::kTimeTypeNumber);
constexpr VLDCodeNameTable kIncludeTable(kIncludeNames, VLDTimeFormat::kTimeIncludeNone);

// The symbol at a one-based position; nothing past the list.
std::string symbolAt(const std::vector<std::string>& symbols, int64_t number) {
    // Positions start at 1, so weekday 1 takes element 0. The test comes before the cast because a
    // negative number would become a huge index.
    if (number < 1 || static_cast<std::size_t>(number) > symbols.size())
        return {};
    return symbols[static_cast<std::size_t>(number - 1)];
}

} // namespace

// With English names, Tuesday 5 March 2024 at 14:07:09 comes out as "Tuesday - Mar. 5, 2024
// 02:07:09 PM". The two spaces after the year are the last field's separator.
VLDTimeFormat::VLDTimeFormat()
    : fields{{{kTimeTypeLong, kTimeIncludeWeekday, std::string(" - ")},
              {kTimeTypeShort, kTimeIncludeMonth, std::string(". ")},
              {kTimeTypeNumber, kTimeIncludeDay, std::string(", ")},
              {kTimeTypeLong, kTimeIncludeYear, std::string("  ")}}} {}

// Starts from a default object and overwrites each member by hand, so a new member must be added
// here too, or the copy would show its default. Strings and fields are held by value, so changing
// the copy leaves the source alone.
platform::Ref<VLDTimeFormat> VLDTimeFormat::copy() const {
    auto duplicate = platform::make<VLDTimeFormat>();
    duplicate->includeTitle = includeTitle;
    duplicate->timeIsAfterDate = timeIsAfterDate;
    duplicate->withTime = withTime;
    duplicate->withDate = withDate;
    duplicate->prefix = prefix;
    duplicate->fields = fields;
    duplicate->suffix = suffix;
    duplicate->withGMTOffset = withGMTOffset;
    duplicate->twelveHours = twelveHours;
    duplicate->timeSeparator = timeSeparator;
    duplicate->usedOnce = usedOnce;
    return duplicate;
}

std::string VLDTimeFormat::formatedTime(platform::Date date) const {
    return formatedTime(date, platform::DateFormatter());
}

std::string VLDTimeFormat::formatedTime(platform::Date date, const platform::DateFormatter& formatter) const {
    platform::DateComponents parts;
    // A date the calendar cannot split gives an empty text, without even the prefix and suffix.
    if (!formatter.calendar().components(date, &parts))
        return {};
    std::string text = prefix.value_or("");
    // No gap is added in this order, because the last date field's separator provides it. The time
    // has no separator after it, hence the two spaces added in the other order.
    if (timeIsAfterDate) {
        if (withDate)
            text += dateString(parts, formatter);
        if (withTime)
            text += timeString(date, parts, formatter);
    } else {
        if (withTime)
            text += timeString(date, parts, formatter) + "  ";
        if (withDate)
            text += dateString(parts, formatter);
    }
    text += suffix.value_or("");
    return text;
}

std::string VLDTimeFormat::timeString(platform::Date date, const platform::DateComponents& parts,
                                      const platform::DateFormatter& formatter) const {
    // An unset or empty separator becomes a space, so that the digits do not run together: 02 07
    // 09.
    const std::string separator = timeSeparator && !timeSeparator->empty() ? *timeSeparator : " ";
    int64_t hours = parts.hour;
    std::string period;
    if (twelveHours) {
        // Chosen before the hour is reduced: 14 becomes 2, and the half of the day could no longer
        // be told.
        period = hours >= kHoursPerHalfDay ? formatter.pmSymbol() : formatter.amSymbol();
        // A 12-hour clock reads 12 at noon and at midnight, never 00.
        hours %= kHoursPerHalfDay;
        if (hours == 0)
            hours = kHoursPerHalfDay;
    }
    std::string text =
        fmt::format("{:02}{}{:02}{}{:02}", hours, separator, parts.minute, separator, parts.second);
    // The date is passed in beside its parts for this call alone. The offset lands between the
    // seconds and the AM or PM symbol.
    if (withGMTOffset)
        text += " " + formatter.gmtOffsetString(date);
    if (twelveHours)
        text += " " + period;
    return text;
}

std::string VLDTimeFormat::dateString(const platform::DateComponents& parts,
                                      const platform::DateFormatter& formatter) const {
    std::string text;
    for (const Field& field : fields)
        text += fieldString(parts, formatter, field);
    return text;
}

std::string VLDTimeFormat::fieldString(const platform::DateComponents& parts,
                                       const platform::DateFormatter& formatter, const Field& field) const {
    // There is no test for Short: a type that is neither Long nor Number is treated as Short.
    const bool isLong = field.type == kTimeTypeLong;
    const bool isNumber = field.type == kTimeTypeNumber;
    std::string separator = field.separator.value_or("");
    std::string content;
    switch (field.include) {
    case kTimeIncludeDay:
        content = isLong ? fmt::format("{:02}", parts.day) : fmt::format("{}", parts.day);
        break;
    case kTimeIncludeWeekday:
        if (isNumber)
            content = fmt::format("({})", parts.weekday);
        else
            content = symbolAt(isLong ? formatter.weekdaySymbols() : formatter.shortWeekdaySymbols(),
                               parts.weekday);
        break;
    case kTimeIncludeMonth:
        if (isNumber) {
            content = fmt::format("{}", parts.month);
        } else {
            // Both names are needed for the comparison below. With the separator ". ", March gives
            // "Mar. " but May gives "May ". An empty separator stays empty.
            const std::string full = symbolAt(formatter.monthSymbols(), parts.month);
            const std::string brief = symbolAt(formatter.shortMonthSymbols(), parts.month);
            content = isLong ? full : brief;
            // A month whose short name is its whole name takes no abbreviation dot after it.
            if (!isLong && brief == full && !separator.empty())
                separator = " ";
        }
        break;
    case kTimeIncludeYear:
        content = isNumber ? fmt::format("{}", parts.year % 100) : fmt::format("{}", parts.year);
        break;
    case kTimeIncludeDayOfYear:
        // The brackets mark the Long style: 5 March 2024 is day 65 and gives [65], otherwise 65.
        content = isLong ? fmt::format("[{}]", parts.dayOfYear) : fmt::format("{}", parts.dayOfYear);
        break;
    case kTimeIncludeNone:
        // None still takes up a space and adds its separator, whereas an unknown code adds nothing
        // at all.
        content = " ";
        break;
    default:
        return {};
    }
    return content + separator;
}

// The range is tested before the cast to size_t, which would turn -1 into a very large index. The
// other field accessors do the same.
int32_t VLDTimeFormat::typeTimeFormatForField(int field) const {
    return field >= 0 && field < kFieldCount ? fields[static_cast<std::size_t>(field)].type : kTimeTypeNumber;
}

void VLDTimeFormat::setTypeTimeFormat(int32_t type, int field) {
    if (field >= 0 && field < kFieldCount)
        fields[static_cast<std::size_t>(field)].type = type;
}

int32_t VLDTimeFormat::includeTimeFormatForField(int field) const {
    return field >= 0 && field < kFieldCount ? fields[static_cast<std::size_t>(field)].include
                                             : kTimeIncludeNone;
}

// The code is not checked against the table; fieldString writes nothing for one it does not know.
void VLDTimeFormat::setIncludeTimeFormat(int32_t include, int field) {
    if (field >= 0 && field < kFieldCount)
        fields[static_cast<std::size_t>(field)].include = include;
}

std::optional<std::string> VLDTimeFormat::seperatorTimeFormatForField(int field) const {
    if (field < 0 || field >= kFieldCount)
        return std::nullopt;
    return fields[static_cast<std::size_t>(field)].separator;
}

// Null clears the separator: the next field then follows directly, and the key is left out on
// saving.
void VLDTimeFormat::setSeperatorTimeFormat(std::optional<std::string> separator, int field) {
    if (field >= 0 && field < kFieldCount)
        fields[static_cast<std::size_t>(field)].separator = std::move(separator);
}

namespace {

using TimeFormatField = VLDStoredField<VLDTimeFormat>;

// A text written when there is one and read from any value present.
template <auto Member> constexpr TimeFormatField optionalText(std::string_view key) {
    // The member is a template argument, so the lambdas capture nothing and the row can be a
    // constant. A missing key leaves the member as it was: a fresh object loaded without a time
    // separator keeps the colon from its initializer.
    return TimeFormatField::custom(
        key,
        [](const VLDTimeFormat& format, platform::PlistDictionary& list, std::string_view name) {
            if (const std::optional<std::string>& text = format.*Member)
                list.set(std::string(name), platform::PlistValue::string(*text));
        },
        [](VLDTimeFormat& format, const platform::PlistValue& list, std::string_view name) {
            if (const platform::PlistValue value = list[name]; !value.isNull())
                format.*Member = std::string(value.stringValue());
        });
}

// One date or time part: what it shows and how, each a code by its English name (that of the table's
// fallback when it has none), and the separator after it.
template <auto Fields, std::size_t Index, auto Code, const VLDCodeNameTable& Table, std::int64_t Fallback>
constexpr TimeFormatField partCode(std::string_view key) {
    // Index and Code pick one number of one part at compile time. The fallback name is looked up
    // and dereferenced even when the code has a name, so Fallback must be a code the table lists,
    // as Number and None are. Passing false for the localized form keeps a saved list independent
    // of the user's language.
    return TimeFormatField::custom(
        key,
        [](const VLDTimeFormat& format, platform::PlistDictionary& list, std::string_view name) {
            const std::int64_t code = (format.*Fields)[Index].*Code;
            list.set(std::string(name), platform::PlistValue::string(
                                            Table.name(code, false).value_or(*Table.name(Fallback, false))));
        },
        [](VLDTimeFormat& format, const platform::PlistValue& list, std::string_view name) {
            if (const platform::PlistValue value = list[name]; !value.isNull())
                (format.*Fields)[Index].*Code =
                    static_cast<std::int32_t>(Table.fromString(value.stringValue(), false));
        });
}

// Separate from optionalText because a pointer to member can reach the array but not one element
// inside it.
template <auto Fields, std::size_t Index> constexpr TimeFormatField partSeparator(std::string_view key) {
    return TimeFormatField::custom(
        key,
        [](const VLDTimeFormat& format, platform::PlistDictionary& list, std::string_view name) {
            if (const std::optional<std::string>& text = (format.*Fields)[Index].separator)
                list.set(std::string(name), platform::PlistValue::string(*text));
        },
        [](VLDTimeFormat& format, const platform::PlistValue& list, std::string_view name) {
            if (const platform::PlistValue value = list[name]; !value.isNull())
                (format.*Fields)[Index].separator = std::string(value.stringValue());
        });
}

} // namespace

std::span<const VLDStoredField<VLDTimeFormat>> VLDTimeFormat::storedFields() {
    using V = VLDTimeFormat;
    using Part = VLDTimeFormat::Field;
    static_assert(kFieldCount == 4, "one row of keys for each part");
    // Static, so the returned span stays valid after the call. The keys are what saved lists
    // carry, spelling included: with one changed here, lists saved earlier would no longer supply
    // that value.
    static constexpr TimeFormatField fields[] = {
        TimeFormatField::flag("Include Title", &V::includeTitle),
        TimeFormatField::flag("TimeAfterDate", &V::timeIsAfterDate),
        TimeFormatField::flag("IncludeTime", &V::withTime),
        TimeFormatField::flag("IncludeDate", &V::withDate),
        optionalText<&V::prefix>("Prefix"),
        partCode<&V::fields, 0, &Part::type, kTypeTable, kTimeTypeNumber>("Field 0 Type"),
        partCode<&V::fields, 0, &Part::include, kIncludeTable, kTimeIncludeNone>("Field 0 Include"),
        partSeparator<&V::fields, 0>("Seperator 0"),
        partCode<&V::fields, 1, &Part::type, kTypeTable, kTimeTypeNumber>("Field 1 Type"),
        partCode<&V::fields, 1, &Part::include, kIncludeTable, kTimeIncludeNone>("Field 1 Include"),
        partSeparator<&V::fields, 1>("Seperator 1"),
        partCode<&V::fields, 2, &Part::type, kTypeTable, kTimeTypeNumber>("Field 2 Type"),
        partCode<&V::fields, 2, &Part::include, kIncludeTable, kTimeIncludeNone>("Field 2 Include"),
        partSeparator<&V::fields, 2>("Seperator 2"),
        partCode<&V::fields, 3, &Part::type, kTypeTable, kTimeTypeNumber>("Field 3 Type"),
        partCode<&V::fields, 3, &Part::include, kIncludeTable, kTimeIncludeNone>("Field 3 Include"),
        partSeparator<&V::fields, 3>("Seperator 3"),
        optionalText<&V::suffix>("Suffix"),
        TimeFormatField::flag("Include GMT", &V::withGMTOffset),
        TimeFormatField::flag("Twelve Hour Clock", &V::twelveHours),
        optionalText<&V::timeSeparator>("Time Seperator"),
        TimeFormatField::flag("Used Once", &V::usedOnce),
    };
    return fields;
}

platform::PlistValue VLDTimeFormat::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return platform::PlistValue::dictionary(std::move(list));
}

// Fills the object in place without resetting it, so optional texts and field settings that have
// no key keep their present values.
void VLDTimeFormat::loadPropertyListRepresentation(const platform::PlistValue& dictionary) {
    readStoredFields(storedFields(), dictionary, *this);
}

// An unlisted name gives Number. For names taken from a saved list localize has to be false, as in
// partCode.
int32_t VLDTimeFormat::typeTimeFormatFromName(std::string_view name, bool localize) {
    return static_cast<int32_t>(kTypeTable.fromString(name, localize));
}

std::optional<std::string> VLDTimeFormat::nameTypeTimeFormat(int32_t type, bool localize) {
    return kTypeTable.name(type, localize);
}

const std::vector<std::string>& VLDTimeFormat::typeTimeFormats() {
    // Made once, on the first call, and not refreshed, so a later change of language does not
    // show.
    static const std::vector<std::string> names = kTypeTable.localizedNames();
    return names;
}

// A code the table lacks gives no name here; the fallback name is used only on saving.
std::optional<std::string> VLDTimeFormat::nameIncludeTimeFormat(int32_t include, bool localize) {
    return kIncludeTable.name(include, localize);
}

int32_t VLDTimeFormat::includeTimeFormatFromName(std::string_view name, bool localize) {
    return static_cast<int32_t>(kIncludeTable.fromString(name, localize));
}

const std::vector<std::string>& VLDTimeFormat::includeTimeFormats() {
    // Lives until the program ends, like the type names, so callers may hold on to the reference.
    static const std::vector<std::string> names = kIncludeTable.localizedNames();
    return names;
}
