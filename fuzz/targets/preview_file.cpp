// A file handed to the thumbnail and metadata commands: the first byte is dropped (it picks the form in
// the drawing and library corpora this target shares seeds with), the rest is read as every form the two
// commands take. Nothing may crash; whatever makes a preview image must make a thumbnail of it.
#include "plugins/metadata/VLDMetadataImporter.h"
#include "plugins/preview/VLDQLDrawingRep.h"

#include "FuzzTarget.h"

#include "platform/BitmapImageRep.h"

namespace {

// Small enough that an input is quick, large enough that every pixel path runs.
constexpr int kFuzzThumbnailSide = 24;

void readAsPreview(std::span<const std::uint8_t> file, const char* name) {
    const platform::Ref<VLDQLDrawingRep> rep =
        VLDQLDrawingRep::initWithData(name, platform::PlistData(file.begin(), file.end()), {});
    (void)rep->numberLayersTextString();
    (void)rep->numberGraphicsTextString();
    (void)rep->pagesTextString();
    (void)rep->titleTextString();
    if (rep->hasPreviewImage())
        fuzz::check(static_cast<bool>(rep->thumbnailBitmap(kFuzzThumbnailSide)),
                    "a preview image makes a thumbnail");
}

} // namespace

VELONMAR_FUZZ_TARGET(preview_file) {
    if (data.empty())
        return;
    const std::span<const std::uint8_t> file = data.subspan(1);
    readAsPreview(file, "drawing.vmdraw");
    readAsPreview(file, "drawing.vmddata");
    for (const std::string_view type :
         {kGraphicContentType, kBinaryContentType, kLibraryTextContentType, kLibraryBinaryContentType}) {
        platform::PlistValue attributes = platform::PlistValue::dictionary();
        getMetadataForFileData(&attributes, type, file);
    }
}
