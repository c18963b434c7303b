/*
 * Presents the drawing previewer as a plug-in component and supplies the functions behind its
 * interface table. A host gets an instance from the factory, queries it for the generator
 * interface and calls an entry point through its slot. Each entry point builds a fresh
 * VLDQLDrawingRep from the path and leaves either an image or a problem text in the request.
 */
#include "plugins/preview/QuickLookGeneratorGlue.h"

#include "plugins/preview/VLDQLDrawingRep.h"

#include "platform/BitmapImageRep.h"

namespace {

// The UUID strings are dereferenced without a check, so the constants must stay well formed.
// Positions in the template are slot numbers: 1 to 3 hold the shared functions, and the last four
// are placeholders for the generator's own.
PlugInKind makeGeneratorKind() {
    PlugInKind kind;
    kind.pluginType = *PlugInUUID::fromString(kQuickLookGeneratorTypeID);
    kind.factoryID = *PlugInUUID::fromString(kQuickLookGeneratorFactoryID);
    // The query, add-reference and release are the same for every kind.
    kind.tableTemplate = {nullptr,
                          plugInSlotOf(&plugInQueryInterface),
                          plugInSlotOf(&plugInAddRef),
                          plugInSlotOf(&plugInRelease),
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr};
    // The generator answers only its callbacks interface, not the base one.
    kind.interfaces = {{*PlugInUUID::fromString(kQuickLookGeneratorInterfaceID),
                        {{kGenerateThumbnailSlot, plugInSlotOf(&GenerateThumbnailForURL)},
                         {kCancelThumbnailSlot, plugInSlotOf(&CancelThumbnailGeneration)},
                         {kGeneratePreviewSlot, plugInSlotOf(&GeneratePreviewForURL)},
                         {kCancelPreviewSlot, plugInSlotOf(&CancelPreviewGeneration)}}}};
    return kind;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid and all
// callers share one kind.
const PlugInKind& quickLookGeneratorKind() {
    static const PlugInKind kind = makeGeneratorKind();
    return kind;
}

PlugInInstance* QuickLookGeneratorPluginFactory(const PlugInUUID& requestedType) {
    return plugInFactory(quickLookGeneratorKind(), requestedType);
}

// Works from the preview image stored in the drawing and does not draw the graphics anew. The
// request should come in without an image, since one left from earlier use would hide a failure.
std::int32_t GenerateThumbnailForURL(PlugInInstance*, PreviewRequest* request, const std::string& path,
                                     std::string_view, int maxSide) {
    const platform::Ref<VLDQLDrawingRep> rep = VLDQLDrawingRep::initWithPath(path);
    if (rep->hasPreviewImage())
        request->image = rep->thumbnailBitmap(maxSide);
    // The reader's own explanation takes precedence; the general sentence covers a file that was
    // read without complaint but gave no bitmap.
    if (!request->image)
        request->problem = rep->readProblem().empty() ? "No image could be made of the drawing's preview."
                                                      : rep->readProblem();
    return 0;
}

// Needs a decoded drawing dictionary, where the thumbnail asks for a stored preview image, so one
// request can succeed on a file where the other reports a problem.
std::int32_t GeneratePreviewForURL(PlugInInstance*, PreviewRequest* request, const std::string& path,
                                   std::string_view) {
    const platform::Ref<VLDQLDrawingRep> rep = VLDQLDrawingRep::initWithPath(path);
    // A file that is no drawing gets no preview: the file manager shows its own.
    if (rep->hasDictionary())
        request->image = rep->previewBitmap();
    if (!request->image)
        request->problem = rep->readProblem().empty() ? "No preview could be drawn." : rep->readProblem();
    return 0;
}

void CancelThumbnailGeneration(PlugInInstance*, PreviewRequest*) {}

void CancelPreviewGeneration(PlugInInstance*, PreviewRequest*) {}
