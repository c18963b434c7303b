#include "app/VLDPaletteLayoutFile.h"

#include "foundation/VLDLocalization.h"

#include "platform/PropertyListSerialization.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <iterator>

using platform::ErrorInfo;
using platform::PlatformErrorCode;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace VLDPaletteLayoutFile {

namespace {

void fail(Ref<const ErrorInfo>* error, PlatformErrorCode code, std::string_view reason) {
    if (error)
        *error = ErrorInfo::platform(code, localizedAppString("The palette layout could not be read."),
                                     localizedAppString(reason));
}

} // namespace

PlistValue fileDictionary(const PlistValue& layout, const PlistValue& libraries, std::string_view saveDate) {
    PlistDictionary file;
    file.set(platform::PlistKey::constant(kVersionKey), PlistValue::string(kProgramVersion));
    file.set(platform::PlistKey::constant(kSaveDateKey), PlistValue::string(saveDate));
    file.set(platform::PlistKey::constant(kInformationKey), layout);
    if (libraries.isArray())
        file.set(platform::PlistKey::constant(kLibraryPalettesKey), libraries);
    return PlistValue::dictionary(std::move(file));
}

std::string dateDescription(std::int64_t secondsSinceEpoch) {
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    gmtime_r(&time, &parts);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} +0000", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

bool write(const std::string& path, const PlistValue& file, Ref<const ErrorInfo>* error) {
    return platform::PropertyListSerialization::writeFile(path, file, platform::PropertyListFormat::xml,
                                                          error);
}

PlistValue read(const std::string& path, Ref<const ErrorInfo>* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, PlatformErrorCode::fileRead, "The file could not be opened.");
        return {};
    }
    std::string data;
    data.resize(kMaxFileBytes + 1);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<std::size_t>(in.gcount()));
    if (data.size() > kMaxFileBytes) {
        fail(error, PlatformErrorCode::fileRead, "The file is too large to be a palette layout.");
        return {};
    }
    return layoutFromData(data, error);
}

PlistValue layoutFromData(std::string_view data, Ref<const ErrorInfo>* error) {
    if (data.size() > kMaxFileBytes) {
        fail(error, PlatformErrorCode::fileRead, "The file is too large to be a palette layout.");
        return {};
    }
    PlistValue root;
    Ref<const ErrorInfo> parseError;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, &parseError)) {
        if (error)
            *error = parseError
                         ? parseError
                         : ErrorInfo::platform(PlatformErrorCode::propertyListRead,
                                               localizedAppString("The palette layout could not be read."));
        return {};
    }
    const PlistValue* layout = root.isDictionary() ? root.asDictionary()->find(kInformationKey) : nullptr;
    if (!layout || !layout->isDictionary()) {
        fail(error, PlatformErrorCode::propertyListRead, "The file holds no palette layout.");
        return {};
    }
    return *layout;
}

} // namespace VLDPaletteLayoutFile
