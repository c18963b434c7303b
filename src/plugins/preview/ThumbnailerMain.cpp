// velonmar-thumbnailer -s SIZE INPUT OUTPUT.png: the saved drawing's preview image, fitted to SIZE pixels
// on its long side. velonmar-thumbnailer --preview INPUT OUTPUT.png: that image with the information column
// beside it. Exit 0 only when the PNG was written; 1 when the file gives no image, 2 for a wrong command.
#include "plugins/common/PluginFileReading.h"
#include "plugins/preview/QuickLookGeneratorGlue.h"

#include "platform/BitmapImageRep.h"
#include "platform/ErrorInfo.h"
#include "platform/PngCodec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWritten = 0;
constexpr int kNoImage = 1;
constexpr int kUsage = 2;
// No file manager asks for more; a larger number would only let a caller ask for a huge picture.
constexpr long kMaxThumbnailSide = 4096;

int usage() {
    std::fputs("usage: velonmar-thumbnailer -s SIZE INPUT OUTPUT.png\n"
               "       velonmar-thumbnailer --preview INPUT OUTPUT.png\n",
               stderr);
    return kUsage;
}

int fail(const std::string& input, const std::string& why) {
    std::fprintf(stderr, "velonmar-thumbnailer: %s: %s\n", input.c_str(), why.c_str());
    return kNoImage;
}

// Written beside the output and moved into place whole, so a reader never sees half a PNG.
bool writeWhole(const std::string& output, const std::vector<unsigned char>& png, std::string* why) {
    const std::string part = output + ".part-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
        *why = "The output could not be created: " + std::string(std::strerror(errno)) + ".";
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(part.c_str(), output.c_str()) != 0) {
        *why = "The output could not be written.";
        std::remove(part.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    startPluginTimeLimit();
    bool preview = false;
    long side = 0;
    int at = 1;
    if (at < argc && std::strcmp(argv[at], "--preview") == 0) {
        preview = true;
        ++at;
    } else if (at + 1 < argc && std::strcmp(argv[at], "-s") == 0) {
        char* end = nullptr;
        side = std::strtol(argv[at + 1], &end, 10);
        if (end == argv[at + 1] || *end != '\0' || side <= 0 || side > kMaxThumbnailSide)
            return usage();
        at += 2;
    } else {
        return usage();
    }
    if (argc - at != 2)
        return usage();
    const std::string input = argv[at];
    const std::string output = argv[at + 1];

    // Through the component, as a loader would use it: made by its factory, asked for the generator
    // interface, its entry point called from the table, released twice (the query took a reference).
    PlugInInstance* instance =
        QuickLookGeneratorPluginFactory(*PlugInUUID::fromString(kQuickLookGeneratorTypeID));
    PlugInInstance* generator = nullptr;
    plugInQueryInterface(instance, PlugInUUID::fromString(kQuickLookGeneratorInterfaceID)->bytes, &generator);
    PreviewRequest request;
    if (preview)
        plugInSlotFunction<GeneratePreviewFunction>(*generator, kGeneratePreviewSlot)(generator, &request,
                                                                                      input, {});
    else
        plugInSlotFunction<GenerateThumbnailFunction>(*generator, kGenerateThumbnailSlot)(
            generator, &request, input, {}, static_cast<int>(side));
    plugInRelease(generator);
    plugInRelease(instance);
    if (!request.image)
        return fail(input, request.problem);
    const platform::Ref<platform::BitmapImageRep> bitmap = request.image;
    platform::Ref<const platform::ErrorInfo> error;
    const std::vector<unsigned char> png = platform::PngCodec::write(*bitmap, &error);
    if (png.empty())
        return fail(input, "The image could not be encoded.");
    std::string why;
    if (!writeWhole(output, png, &why))
        return fail(output, why);
    return kWritten;
}
