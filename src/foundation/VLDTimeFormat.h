/*
 * Holds the settings of a time stamp and turns a date into text with them. Callers change settings
 * through plain setters, which check nothing but the field number, then call formatedTime, which
 * leaves the object unchanged. The settings can also go to a property list and back. Field types
 * and contents are passed as integer codes, and static helpers translate these to and from names.
 */
#pragma once

#include "platform/Calendar.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DateFormatter;
}
// Named only in the return type of storedFields, so a declaration is enough here and the
// definition stays out of this header.
template <typename Owner> struct VLDStoredField;

// How time stamps write a date and time: up to four date fields (content, style, separator after
// it), the time of day on a 12- or 24-hour clock, their order, a prefix and a suffix.
class VLDTimeFormat : public platform::Object {
public:
    // Styles of a date field.
    enum : int32_t {
        // Property lists carry the names of these codes, not the numbers.
        kTimeTypeLong = 8829,
        kTimeTypeShort = 8830,
        kTimeTypeNumber = 8831,
    };
    // Contents of a date field.
    enum : int32_t {
        kTimeIncludeDay = 53861,
        kTimeIncludeWeekday = 53862,
        kTimeIncludeMonth = 53863,
        kTimeIncludeYear = 53864,
        kTimeIncludeDayOfYear = 53865,
        kTimeIncludeNone = 53866,
    };
    // Changing this also means changing the constructor's list of fields and the rows in
    // storedFields, which asserts that it is 4.
    static constexpr int kFieldCount = 4;

    VLDTimeFormat();
    platform::Ref<VLDTimeFormat> copy() const;

    // The date and time as text, with the month and weekday names of the environment's locale.
    std::string formatedTime(platform::Date date) const;
    std::string formatedTime(platform::Date date, const platform::DateFormatter& formatter) const;

    // formatedTime does not look at this or at the used-once flag; both are kept, copied and
    // stored, but do not alter the text.
    bool includeTitleTimeFormat() const { return includeTitle; }
    void setIncludeTitleTimeFormat(bool b) { includeTitle = b; }
    // When false, the time comes first and is followed by two spaces.
    bool timeAfterDate() const { return timeIsAfterDate; }
    void setTimeAfterDate(bool b) { timeIsAfterDate = b; }
    bool includeTime() const { return withTime; }
    void setIncludeTime(bool b) { withTime = b; }
    bool includeDate() const { return withDate; }
    void setIncludeDate(bool b) { withDate = b; }
    // Null and empty text look the same in the output, but only null leaves the key out of the
    // property list.
    const std::optional<std::string>& prefixTimeFormat() const { return prefix; }
    void setPrefixTimeFormat(std::optional<std::string> text) { prefix = std::move(text); }
    const std::optional<std::string>& suffixTimeFormat() const { return suffix; }
    void setSuffixTimeFormat(std::optional<std::string> text) { suffix = std::move(text); }
    // Field numbers outside 0..3 are ignored when setting and answer Number, None and no separator.
    int32_t typeTimeFormatForField(int field) const;
    void setTypeTimeFormat(int32_t type, int field);
    int32_t includeTimeFormatForField(int field) const;
    void setIncludeTimeFormat(int32_t include, int field);
    std::optional<std::string> seperatorTimeFormatForField(int field) const;
    void setSeperatorTimeFormat(std::optional<std::string> separator, int field);
    bool GMTDelta() const { return withGMTOffset; }
    void setGMTDelta(bool b) { withGMTOffset = b; }
    bool twelveHourClock() const { return twelveHours; }
    void setTwelveHourClock(bool b) { twelveHours = b; }
    // Null and empty both make the time use a space. This getter returns the setting as it was
    // made, not that space.
    const std::optional<std::string>& seperatorTime() const { return timeSeparator; }
    void setSeperatorTime(std::optional<std::string> text) { timeSeparator = std::move(text); }
    bool timeFormatUsedOnce() const { return usedOnce; }
    void setTimeFormatUsedOnce(bool b) { usedOnce = b; }

    platform::PlistValue propertyListRepresentation() const;
    void loadPropertyListRepresentation(const platform::PlistValue& dictionary);

    static int32_t typeTimeFormatFromName(std::string_view name, bool localize);
    static std::optional<std::string> nameTypeTimeFormat(int32_t type, bool localize);
    static const std::vector<std::string>& typeTimeFormats();
    static std::optional<std::string> nameIncludeTimeFormat(int32_t include, bool localize);
    static int32_t includeTimeFormatFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& includeTimeFormats();

private:
    // The two codes have no default values, so the constructor has to fill them for all four
    // fields.
    struct Field {
        int32_t type;
        int32_t include;
        std::optional<std::string> separator;
    };

    static std::span<const VLDStoredField<VLDTimeFormat>> storedFields();

    std::string timeString(platform::Date date, const platform::DateComponents& parts,
                           const platform::DateFormatter& formatter) const;
    std::string dateString(const platform::DateComponents& parts, const platform::DateFormatter& formatter) const;
    std::string fieldString(const platform::DateComponents& parts, const platform::DateFormatter& formatter,
                            const Field& field) const;

    bool includeTitle = true;
    bool timeIsAfterDate = true;
    bool withTime = true;
    bool withDate = true;
    std::optional<std::string> prefix;
    // The position decides the order in the text: element 0 is written first, and the separator of
    // element 3 ends the date.
    std::array<Field, kFieldCount> fields;
    std::optional<std::string> suffix;
    bool withGMTOffset = false;
    bool twelveHours = true;
    std::optional<std::string> timeSeparator = std::string(":");
    bool usedOnce = false;
};
