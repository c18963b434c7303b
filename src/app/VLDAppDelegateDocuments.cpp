/*
 * Lists the pasteboard types a new drawing can be made from, tests the general pasteboard against
 * that list, and opens an untitled document to paste into. vldNewFromClipboard() runs the test
 * first, then asks docController for the document and hands it to the pasteboard hook, which does
 * the pasting.
 */
#include "app/VLDAppDelegate.h"

#include "app/VLDAppDocController.h"
#include "app/VLDShellPasteboardHooks.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayersPasteboard.h"
#include "preferences/VLDCopyPastePref.h"

#include "platform/Pasteboard.h"

namespace {

std::vector<std::string> buildNewFromClipboardTypes() {
    std::vector<std::string> types{std::string(kLayersPasteboardType), std::string(kCopyPasteboardType),
                                   std::string(platform::kPasteboardTypeFileURL),
                                   std::string(kBezierPathPasteboardType)};
    for (std::string& type : VLDAppDelegate::vldCopeePastePref().pasteTypesArray())
        types.push_back(std::move(type));
    for (const std::string_view type : kReadableImagePasteboardTypes)
        types.emplace_back(type);
    for (const std::string_view type : {kRTFDPasteboardType, platform::kPasteboardTypeRTF,
                                        platform::kPasteboardTypeString, platform::kPasteboardTypeURL})
        types.emplace_back(type);
    return types;
}

} // namespace

const std::vector<std::string>& VLDAppDelegate::newFromClipboardPasteboardTypes() {
    // Built on the first call and kept for the rest of the run, so types that pasteTypesArray()
    // gains later do not appear here.
    static const std::vector<std::string> types = buildNewFromClipboardTypes();
    return types;
}

bool VLDAppDelegate::pasteboardOffersNewDrawing() {
    const platform::Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    return pasteboard && pasteboard->availableTypeFromArray(newFromClipboardPasteboardTypes()).has_value();
}

void VLDAppDelegate::vldNewFromClipboard() {
    // Both checks come before the document is opened; otherwise a pasteboard without a listed type
    // would still leave an untitled drawing open.
    if (!pasteboardOffersNewDrawing() || !docController)
        return;
    const platform::Ref<VLDDocument> drawing = docController->openUntitledDocumentAndDisplay(nullptr);
    if (drawing)
        if (shellHooks.pasteboards)
            shellHooks.pasteboards->pasteIntoNewDrawing(*drawing);
}
