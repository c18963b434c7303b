#include "foundation/VLDTimeFormat.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDCodeNameTable.h"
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
constexpr VLDCodeName kIncludeNames[] = {
    {VLDTimeFormat::kTimeIncludeDay, "Day"},         {VLDTimeFormat::kTimeIncludeDayOfYear, "Day of Year"},
    {VLDTimeFormat::kTimeIncludeWeekday, "Weekday"}, {VLDTimeFormat::kTimeIncludeMonth, "Month"},
    {VLDTimeFormat::kTimeIncludeYear, "Year"},       {VLDTimeFormat::kTimeIncludeNone, "None"},
};
constexpr VLDCodeNameTable kTypeTable(kTypeNames, VLDTimeFormat::kTimeTypeNumber);
constexpr VLDCodeNameTable kIncludeTable(kIncludeNames, VLDTimeFormat::kTimeIncludeNone);

// The symbol at a one-based position; nothing past the list.
std::string symbolAt(const std::vector<std::string>& symbols, int64_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > symbols.size())
        return {};
    return symbols[static_cast<std::size_t>(number - 1)];
}

void readText(const platform::PlistValue& dictionary, const std::string& key,
              std::optional<std::string>& field) {
    const platform::PlistValue value = dictionary[key];
    if (!value.isNull())
        field = std::string(value.stringValue());
}

void writeText(platform::PlistValue& plist, const std::string& key, const std::optional<std::string>& text) {
    if (text)
        plist.set(key, platform::PlistValue::string(*text));
}

std::string fieldKey(int field, const char* what) {
    return fmt::format("Field {} {}", field, what);
}
std::string separatorKey(int field) {
    return fmt::format("Seperator {}", field);
}

} // namespace

VLDTimeFormat::VLDTimeFormat()
    : fields{{{kTimeTypeLong, kTimeIncludeWeekday, std::string(" - ")},
              {kTimeTypeShort, kTimeIncludeMonth, std::string(". ")},
              {kTimeTypeNumber, kTimeIncludeDay, std::string(", ")},
              {kTimeTypeLong, kTimeIncludeYear, std::string("  ")}}} {}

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
    if (!formatter.calendar().components(date, &parts))
        return {};
    std::string text = prefix.value_or("");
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
    const std::string separator = timeSeparator && !timeSeparator->empty() ? *timeSeparator : " ";
    int64_t hours = parts.hour;
    std::string period;
    if (twelveHours) {
        period = hours >= kHoursPerHalfDay ? formatter.pmSymbol() : formatter.amSymbol();
        // A 12-hour clock reads 12 at noon and at midnight, never 00.
        hours %= kHoursPerHalfDay;
        if (hours == 0)
            hours = kHoursPerHalfDay;
    }
    std::string text =
        fmt::format("{:02}{}{:02}{}{:02}", hours, separator, parts.minute, separator, parts.second);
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
        content = isLong ? fmt::format("[{}]", parts.dayOfYear) : fmt::format("{}", parts.dayOfYear);
        break;
    case kTimeIncludeNone:
        content = " ";
        break;
    default:
        return {};
    }
    return content + separator;
}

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

void VLDTimeFormat::setIncludeTimeFormat(int32_t include, int field) {
    if (field >= 0 && field < kFieldCount)
        fields[static_cast<std::size_t>(field)].include = include;
}

std::optional<std::string> VLDTimeFormat::seperatorTimeFormatForField(int field) const {
    if (field < 0 || field >= kFieldCount)
        return std::nullopt;
    return fields[static_cast<std::size_t>(field)].separator;
}

void VLDTimeFormat::setSeperatorTimeFormat(std::optional<std::string> separator, int field) {
    if (field >= 0 && field < kFieldCount)
        fields[static_cast<std::size_t>(field)].separator = std::move(separator);
}

platform::PlistValue VLDTimeFormat::propertyListRepresentation() const {
    platform::PlistValue plist = platform::PlistValue::dictionary();
    plist.set("Include Title", yesNoPropertyValue(includeTitle));
    plist.set("TimeAfterDate", yesNoPropertyValue(timeIsAfterDate));
    plist.set("IncludeTime", yesNoPropertyValue(withTime));
    plist.set("IncludeDate", yesNoPropertyValue(withDate));
    writeText(plist, "Prefix", prefix);
    for (int i = 0; i < kFieldCount; ++i) {
        const Field& field = fields[static_cast<std::size_t>(i)];
        plist.set(fieldKey(i, "Type"),
                  platform::PlistValue::string(nameTypeTimeFormat(field.type, false).value_or("Number")));
        plist.set(fieldKey(i, "Include"),
                  platform::PlistValue::string(nameIncludeTimeFormat(field.include, false).value_or("None")));
        writeText(plist, separatorKey(i), field.separator);
    }
    writeText(plist, "Suffix", suffix);
    plist.set("Include GMT", yesNoPropertyValue(withGMTOffset));
    plist.set("Twelve Hour Clock", yesNoPropertyValue(twelveHours));
    writeText(plist, "Time Seperator", timeSeparator);
    plist.set("Used Once", yesNoPropertyValue(usedOnce));
    return plist;
}

void VLDTimeFormat::loadPropertyListRepresentation(const platform::PlistValue& dictionary) {
    readYesNo(dictionary, "Include Title", &includeTitle);
    readYesNo(dictionary, "TimeAfterDate", &timeIsAfterDate);
    readYesNo(dictionary, "IncludeTime", &withTime);
    readYesNo(dictionary, "IncludeDate", &withDate);
    readText(dictionary, "Prefix", prefix);
    for (int i = 0; i < kFieldCount; ++i) {
        Field& field = fields[static_cast<std::size_t>(i)];
        const platform::PlistValue type = dictionary[fieldKey(i, "Type")];
        if (!type.isNull())
            field.type = typeTimeFormatFromName(type.stringValue(), false);
        const platform::PlistValue include = dictionary[fieldKey(i, "Include")];
        if (!include.isNull())
            field.include = includeTimeFormatFromName(include.stringValue(), false);
        readText(dictionary, separatorKey(i), field.separator);
    }
    readText(dictionary, "Suffix", suffix);
    readYesNo(dictionary, "Include GMT", &withGMTOffset);
    readYesNo(dictionary, "Twelve Hour Clock", &twelveHours);
    readText(dictionary, "Time Seperator", timeSeparator);
    readYesNo(dictionary, "Used Once", &usedOnce);
}

int32_t VLDTimeFormat::typeTimeFormatFromName(std::string_view name, bool localize) {
    return static_cast<int32_t>(kTypeTable.fromString(name, localize));
}

std::optional<std::string> VLDTimeFormat::nameTypeTimeFormat(int32_t type, bool localize) {
    return kTypeTable.name(type, localize);
}

const std::vector<std::string>& VLDTimeFormat::typeTimeFormats() {
    static const std::vector<std::string> names = kTypeTable.localizedNames();
    return names;
}

std::optional<std::string> VLDTimeFormat::nameIncludeTimeFormat(int32_t include, bool localize) {
    return kIncludeTable.name(include, localize);
}

int32_t VLDTimeFormat::includeTimeFormatFromName(std::string_view name, bool localize) {
    return static_cast<int32_t>(kIncludeTable.fromString(name, localize));
}

const std::vector<std::string>& VLDTimeFormat::includeTimeFormats() {
    static const std::vector<std::string> names = kIncludeTable.localizedNames();
    return names;
}
