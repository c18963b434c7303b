#include "plugins/metadata/MetadataImporterGlue.h"

#include "plugins/common/PluginFileReading.h"
#include "plugins/metadata/VLDMetadataImporter.h"

#include <cctype>

namespace {

constexpr std::string_view kFileURLPrefix = "file://";

std::uint32_t MetadataImporterPluginAddRef(PlugInInstance* instance) {
    return plugInAddRef(instance);
}
std::uint32_t MetadataImporterPluginRelease(PlugInInstance* instance) {
    return plugInRelease(instance);
}
std::int32_t MetadataImporterQueryInterface(PlugInInstance* instance, const std::array<std::uint8_t, 16>& id,
                                            PlugInInstance** stored) {
    return plugInQueryInterface(instance, id, stored);
}

template <typename Function> PlugInSlot slot(Function function) {
    return reinterpret_cast<PlugInSlot>(function);
}

PlugInKind makeKind() {
    PlugInKind kind;
    kind.pluginType = *PlugInUUID::fromString(kMetadataImporterTypeID);
    kind.factoryID = *PlugInUUID::fromString(kMetadataImporterFactoryID);
    kind.tableTemplate = {nullptr, slot(&MetadataImporterQueryInterface), slot(&MetadataImporterPluginAddRef),
                          slot(&MetadataImporterPluginRelease), nullptr};
    kind.interfaces = {
        {*PlugInUUID::fromString(kMetadataImporterPathInterfaceID),
         {{kMetadataImportSlot, slot(&getMetadataForFilePath)}}},
        {*PlugInUUID::fromString(kMetadataImporterURLInterfaceID),
         {{kMetadataImportSlot, slot(&GetMetadataForURL)}}},
        {*PlugInUUID::fromString(kUnknownInterfaceID), {}},
    };
    return kind;
}

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

const PlugInKind& metadataImporterKind() {
    static const PlugInKind kind = makeKind();
    return kind;
}

PlugInInstance* MetadataImporterPluginFactory(const PlugInUUID& requestedType) {
    return plugInFactory(metadataImporterKind(), requestedType);
}

bool GetMetadataForURL(PlugInInstance*, platform::PlistValue* attributes, std::string_view contentType,
                       const std::string& url) {
    const std::optional<std::string> path = importerPathOfFileURL(url);
    platform::PlistData bytes;
    std::string message;
    if (!path || !readPluginFile(*path, &bytes, &message))
        return false;
    return getMetadataForFileData(attributes, contentType, bytes);
}

bool getMetadataForFilePath(PlugInInstance* instance, platform::PlistValue* attributes,
                            std::string_view contentType, const std::string& path) {
    const std::string url = importerFileURLWithPath(path);
    return !url.empty() && GetMetadataForURL(instance, attributes, contentType, url);
}

std::string importerFileURLWithPath(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url(kFileURLPrefix);
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(kHex[byte >> 4]);
            url.push_back(kHex[byte & 15]);
        }
    }
    return url;
}

std::optional<std::string> importerPathOfFileURL(std::string_view url) {
    if (!url.starts_with(kFileURLPrefix) || url.size() == kFileURLPrefix.size() ||
        url[kFileURLPrefix.size()] != '/')
        return std::nullopt;
    std::string path;
    for (std::size_t at = kFileURLPrefix.size(); at < url.size(); ++at) {
        if (url[at] != '%') {
            path.push_back(url[at]);
            continue;
        }
        if (url.size() - at < 3 || !std::isxdigit(static_cast<unsigned char>(url[at + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(url[at + 2])))
            return std::nullopt;
        const char digits[3] = {url[at + 1], url[at + 2], 0};
        const char byte = static_cast<char>(std::strtol(digits, nullptr, 16));
        // A NUL would cut the path short where the file system reads it.
        if (byte == 0)
            return std::nullopt;
        path.push_back(byte);
        at += 2;
    }
    return path;
}
