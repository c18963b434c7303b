// velonmar-metadata [--content-type TYPE] FILE: prints what a search index learns of a saved drawing or
// library as one JSON object. Exit 0 when attributes were gathered, 1 when not, 2 for a wrong command line.
// velonmar-metadata --external-extractor: the same as an external extractor of the desktop's file-metadata
// framework, the request read from standard input.
#include "plugins/common/PluginFileReading.h"
#include "plugins/metadata/ExternalExtractorProtocol.h"
#include "plugins/metadata/MetadataImporterGlue.h"
#include "plugins/metadata/MetadataJson.h"
#include "plugins/metadata/VLDMetadataImporter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kGathered = 0;
constexpr int kNotGathered = 1;
constexpr int kUsage = 2;
// A request is a path and a type; anything longer is no request.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

int usage() {
    std::fputs("usage: velonmar-metadata [--content-type TYPE] FILE\n"
               "       velonmar-metadata --external-extractor < REQUEST.json\n",
               stderr);
    return kUsage;
}

bool gather(const std::string& path, std::string contentType, platform::PlistValue* attributes,
            std::string* message) {
    if (contentType.empty())
        contentType = metadataContentTypeForPath(path);
    // Read first for its message; the importer reads the file itself, through the component as a loader
    // would use it: made by its factory, asked for the path interface, released twice.
    platform::PlistData bytes;
    if (isBundleContentType(contentType)) {
        if (!isPluginBundle(path)) {
            *message = "The file is no drawing folder.";
            return false;
        }
    } else if (!readPluginFile(path, &bytes, message)) {
        return false;
    }
    platform::PlistData().swap(bytes);
    PlugInInstance* instance =
        MetadataImporterPluginFactory(*PlugInUUID::fromString(kMetadataImporterTypeID));
    PlugInInstance* importer = nullptr;
    plugInQueryInterface(instance, PlugInUUID::fromString(kMetadataImporterPathInterfaceID)->bytes,
                         &importer);
    const std::string absolute = path.starts_with('/') ? path : std::filesystem::absolute(path).string();
    const bool gathered = plugInSlotFunction<MetadataImportFunction>(*importer, kMetadataImportSlot)(
        importer, attributes, contentType, absolute);
    plugInRelease(importer);
    plugInRelease(instance);
    if (!gathered)
        *message = "No metadata could be read.";
    return gathered;
}

bool readRequest(std::string* text) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (text->size() + static_cast<std::size_t>(got) > kMaxRequestBytes)
            return false;
        text->append(buffer, static_cast<std::size_t>(got));
    }
}

int runExternalExtractor() {
    std::string text;
    ExternalExtractorRequest request;
    platform::PlistValue attributes = platform::PlistValue::dictionary();
    std::string message = "The request is not understood.";
    const bool gathered = readRequest(&text) && parseExternalExtractorRequest(text, &request) &&
                          gather(request.path, request.mimeType, &attributes, &message);
    std::puts(externalExtractorAnswer(attributes, gathered, message).c_str());
    return gathered ? kGathered : kNotGathered;
}

} // namespace

int main(int argc, char** argv) {
    startPluginTimeLimit();
    if (argc == 2 && std::strcmp(argv[1], "--external-extractor") == 0)
        return runExternalExtractor();
    std::string contentType;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--content-type") == 0 && i + 1 < argc)
            contentType = argv[++i];
        else if (path.empty() && argv[i][0] != '-')
            path = argv[i];
        else
            return usage();
    }
    if (path.empty())
        return usage();
    platform::PlistValue attributes = platform::PlistValue::dictionary();
    std::string message;
    const bool gathered = gather(path, contentType, &attributes, &message);
    // What was gathered before a failure is printed too: the caller may use what there is.
    std::puts(jsonFromPlistValue(attributes).c_str());
    if (!gathered)
        std::fprintf(stderr, "velonmar-metadata: %s: %s\n", path.c_str(), message.c_str());
    return gathered ? kGathered : kNotGathered;
}
