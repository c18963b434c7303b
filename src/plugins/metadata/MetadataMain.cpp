// velonmar-metadata [--content-type TYPE] FILE: prints what a search index learns of a saved drawing or
// library as one JSON object. Exit 0 when attributes were gathered, 1 when not, 2 for a wrong command line.
#include "plugins/common/PluginFileReading.h"
#include "plugins/metadata/MetadataJson.h"
#include "plugins/metadata/VLDMetadataImporter.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kGathered = 0;
constexpr int kNotGathered = 1;
constexpr int kUsage = 2;

int usage() {
    std::fputs("usage: velonmar-metadata [--content-type TYPE] FILE\n", stderr);
    return kUsage;
}

} // namespace

int main(int argc, char** argv) {
    startPluginTimeLimit();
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
    if (contentType.empty())
        contentType = metadataContentTypeForPath(path);

    platform::PlistData bytes;
    std::string message;
    if (!readPluginFile(path, &bytes, &message)) {
        std::fprintf(stderr, "velonmar-metadata: %s: %s\n", path.c_str(), message.c_str());
        return kNotGathered;
    }
    platform::PlistValue attributes = platform::PlistValue::dictionary();
    const bool gathered = getMetadataForFileData(&attributes, contentType, bytes);
    // The attributes written before a failure are printed too: the caller may use what there is.
    std::puts(jsonFromPlistValue(attributes).c_str());
    if (!gathered)
        std::fprintf(stderr, "velonmar-metadata: %s: no metadata could be read.\n", path.c_str());
    return gathered ? kGathered : kNotGathered;
}
