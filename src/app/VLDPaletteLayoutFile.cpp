/*
 * Builds the root dictionary of a layout file and the date text that goes into it.
 */
#include "app/VLDPaletteLayoutFile.h"

#include <fmt/format.h>

#include <ctime>

using platform::PlistDictionary;
using platform::PlistValue;

namespace VLDPaletteLayoutFile {

PlistValue fileDictionary(const PlistValue& layout, const PlistValue& libraries, std::string_view saveDate) {
    PlistDictionary file;
    file.set(platform::PlistKey::constant(kVersionKey), PlistValue::string(kProgramVersion));
    file.set(platform::PlistKey::constant(kSaveDateKey), PlistValue::string(saveDate));
    file.set(platform::PlistKey::constant(kInformationKey), layout);
    // A null or otherwise unsuitable value leaves the key out of the file instead of storing an
    // empty entry.
    if (libraries.isArray())
        file.set(platform::PlistKey::constant(kLibraryPalettesKey), libraries);
    return PlistValue::dictionary(std::move(file));
}

std::string dateDescription(std::int64_t secondsSinceEpoch) {
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    // The conversion is to UTC, which is why the offset in the text is a fixed +0000. tm_year
    // counts from 1900 and tm_mon from 0, so 0 seconds gives 1970-01-01 00:00:00 +0000.
    gmtime_r(&time, &parts);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} +0000", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

} // namespace VLDPaletteLayoutFile
