/*
 * Offers the metadata import as a component with two interfaces, one taking a path and one a file
 * URL. The kind built here tells the plug-in code which function fills the import slot for each
 * interface. Both ways meet in GetMetadataForURL: a path is first turned into a URL, which is then
 * decoded back to the same bytes. From there a drawing folder is handed on by its path, and other
 * files are read whole and handed on as bytes.
 */
#include "plugins/metadata/MetadataImporterGlue.h"

#include "plugins/common/PluginFileReading.h"
#include "plugins/metadata/VLDMetadataImporter.h"

#include <cctype>
#include <charconv>

namespace {

constexpr std::string_view kFileURLPrefix = "file://";

// Each fromString result is dereferenced without a test, so the identifier constants must be
// well-formed UUIDs.
PlugInKind makeKind() {
    PlugInKind kind;
    kind.pluginType = *PlugInUUID::fromString(kMetadataImporterTypeID);
    kind.factoryID = *PlugInUUID::fromString(kMetadataImporterFactoryID);
    // The query, add-reference and release are the same for every kind.
    kind.tableTemplate = {nullptr, plugInSlotOf(&plugInQueryInterface), plugInSlotOf(&plugInAddRef),
                          plugInSlotOf(&plugInRelease), nullptr};
    // Each entry pairs an interface with the slots it fills in the template. The template leaves
    // slot 4 null for the import function; the unknown interface fills nothing.
    kind.interfaces = {
        {*PlugInUUID::fromString(kMetadataImporterPathInterfaceID),
         {{kMetadataImportSlot, plugInSlotOf(&getMetadataForFilePath)}}},
        {*PlugInUUID::fromString(kMetadataImporterURLInterfaceID),
         {{kMetadataImportSlot, plugInSlotOf(&GetMetadataForURL)}}},
        {*PlugInUUID::fromString(kUnknownInterfaceID), {}},
    };
    return kind;
}

// Takes an unsigned char because isalnum is undefined for negative values. The slash is included
// so that a path keeps its separators.
bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

const PlugInKind& metadataImporterKind() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const PlugInKind kind = makeKind();
    return kind;
}

PlugInInstance* MetadataImporterPluginFactory(const PlugInUUID& requestedType) {
    return plugInFactory(metadataImporterKind(), requestedType);
}

bool GetMetadataForURL(PlugInInstance*, platform::PlistValue* attributes, std::string_view contentType,
                       const std::string& url) {
    const std::optional<std::string> path = importerPathOfFileURL(url);
    // A drawing folder is a directory, which readPluginFile would refuse, so it has to branch off
    // before the read.
    if (path && isBundleContentType(contentType))
        return getMetadataForBundleAtPath(attributes, *path);
    platform::PlistData bytes;
    std::string message;
    // The reason for a failed read is dropped; the import function can only answer true or false.
    if (!path || !readPluginFile(*path, &bytes, &message))
        return false;
    return getMetadataForFileData(attributes, contentType, bytes);
}

bool getMetadataForFilePath(PlugInInstance* instance, platform::PlistValue* attributes,
                            std::string_view contentType, const std::string& path) {
    const std::string url = importerFileURLWithPath(path);
    // A relative path gives an empty URL and so fails here. Callers have to make the path absolute
    // first, as the command does.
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
    // Decoded byte for byte: a Linux file name need not be UTF-8.
    std::string path;
    for (std::size_t at = kFileURLPrefix.size(); at < url.size(); ++at) {
        if (url[at] != '%') {
            path.push_back(url[at]);
            continue;
        }
        std::uint8_t byte = 0;
        const char* digits = url.data() + at + 1;
        // The percent sign and two more characters must be left. Comparing ptr demands that both
        // are hex digits: for "%2G" the conversion stops after the 2 and the URL is refused.
        if (url.size() - at < 3 || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return std::nullopt;
        path.push_back(static_cast<char>(byte));
        // Skips the two digits; the loop's own step moves past the percent sign.
        at += 2;
    }
    // A NUL would cut the path short where the file system reads it, naming another file.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}
