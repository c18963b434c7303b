#include "app/VLDToolbarLayoutFile.h"

#include "foundation/VLDLocalization.h"
#include "window/VLDWindowToolbar.h"

#include "platform/PropertyListSerialization.h"

#include <filesystem>
#include <fstream>

using platform::ErrorInfo;
using platform::PlatformErrorCode;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace VLDToolbarLayoutFile {

namespace {

void fail(Ref<const ErrorInfo>* error, PlatformErrorCode code, std::string_view reason) {
    if (error)
        *error = ErrorInfo::platform(code, localizedAppString("The toolbar layout could not be read."),
                                     localizedAppString(reason));
}

} // namespace

PlistValue configurationWithItems(const PlistValue& configuration,
                                  const std::vector<std::string>& itemIdentifiers) {
    const PlistDictionary* record = configuration.asDictionary();
    const PlistValue* listed = record ? record->find(VLDWindowToolbar::kConfigItemIdentifiersKey) : nullptr;
    if (listed && listed->isArray() && listed->asArray()->size() == itemIdentifiers.size())
        return configuration;
    PlistDictionary copy = record ? *record : PlistDictionary();
    PlistArray identifiers;
    for (const std::string& identifier : itemIdentifiers)
        identifiers.push_back(PlistValue::string(identifier));
    copy.set(std::string(VLDWindowToolbar::kConfigItemIdentifiersKey),
             PlistValue::array(std::move(identifiers)));
    return PlistValue::dictionary(std::move(copy));
}

PlistValue fileDictionary(const PlistValue& configuration, std::string_view version,
                          std::string_view saveDate) {
    PlistDictionary file;
    file.set(platform::PlistKey::constant(kVersionKey), PlistValue::string(version));
    file.set(platform::PlistKey::constant(kSaveDateKey), PlistValue::string(saveDate));
    file.set(platform::PlistKey::constant(kConfigKey), configuration);
    return PlistValue::dictionary(std::move(file));
}

bool write(const std::string& path, const PlistValue& file, Ref<const ErrorInfo>* error) {
    return platform::PropertyListSerialization::writeFile(path, file, platform::PropertyListFormat::xml,
                                                          error);
}

PlistValue read(const std::string& path, Ref<const ErrorInfo>* error) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        fail(error, PlatformErrorCode::fileRead, "The file could not be opened.");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, PlatformErrorCode::fileRead, "The file could not be opened.");
        return {};
    }
    std::string data;
    data.resize(kMaxFileBytes + 1);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return configurationFromData(data, error);
}

PlistValue configurationFromData(std::string_view data, Ref<const ErrorInfo>* error) {
    if (data.size() > kMaxFileBytes) {
        fail(error, PlatformErrorCode::fileRead, "The file is too large to be a toolbar layout.");
        return {};
    }
    PlistValue root;
    Ref<const ErrorInfo> parseError;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, &parseError)) {
        if (error)
            *error = parseError
                         ? parseError
                         : ErrorInfo::platform(PlatformErrorCode::propertyListRead,
                                               localizedAppString("The toolbar layout could not be read."));
        return {};
    }
    const PlistValue* configuration = root.isDictionary() ? root.asDictionary()->find(kConfigKey) : nullptr;
    if (!configuration || !configuration->isDictionary()) {
        fail(error, PlatformErrorCode::propertyListRead, "The file holds no toolbar layout.");
        return {};
    }
    return *configuration;
}

std::vector<std::string> requestedIdentifiers(const PlistValue& configuration) {
    const PlistDictionary* record = configuration.asDictionary();
    const PlistValue* listed = record ? record->find(VLDWindowToolbar::kConfigItemIdentifiersKey) : nullptr;
    return listed ? VLDWindowToolbar::identifiersFromConfiguration(*listed) : std::vector<std::string>();
}

} // namespace VLDToolbarLayoutFile
