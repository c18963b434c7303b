#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class VLDDocument;
class VLDGraphic;
namespace platform {
class Color;
} // namespace platform

// The previews a drawing gives of itself, as its document properties ask: PDF, TIFF, PNG or JPEG data of
// its first page, a chosen page or the whole drawing, the thumbnail beside them, and the batch that lets
// one save measure every graphic once for all of them. VLDDocument is the one class built on this. Main
// thread only.
class VLDDocumentPreview {
public:
    VLDDocumentPreview(const VLDDocumentPreview&) = delete;
    VLDDocumentPreview& operator=(const VLDDocumentPreview&) = delete;

    // The page background as previews show it: a tinted default for a page that is not RGB or is white.
    platform::Ref<const platform::Color> quicklookBackground() const;
    std::optional<platform::PlistData> pdfQuicklookDataWithBounds(const platform::Rect& bounds);
    // Pixels per canvas unit; none when there is nothing to draw or the bitmap would be too large.
    std::optional<platform::PlistData> tiffQuicklookDataWithBounds(const platform::Rect& bounds,
                                                                   double scale = 1);
    std::optional<platform::PlistData> pngQuicklookDataWithBounds(const platform::Rect& bounds,
                                                                  double scale = 1);
    std::optional<platform::PlistData> jpgQuicklookDataWithBounds(const platform::Rect& bounds);
    // The preview the properties ask for and its extension ("pdf", "jpg", "png", "tiff") or dictionary
    // key; none for the content "None".
    std::optional<platform::PlistData> quicklookImageDataLoadExtension(std::string* extension);
    std::optional<platform::PlistData> quicklookDataLoadKey(std::string* key);
    // A PNG of at most 512 pixels a side, for the first page, the drawing or a chosen page only.
    std::optional<platform::PlistData> quicklookThumbnailDataLoadExtension(std::string* extension);
    // The graphics bitmap previews draw, each with the exact bounds it is drawn with.
    using PreviewGraphics = std::vector<std::pair<platform::Ref<VLDGraphic>, platform::Rect>>;
    PreviewGraphics previewGraphics();
    // While a batch is open, the bitmap previews draw the graphics measured for the first of them: a save
    // that makes a preview and a thumbnail measures every graphic once. Nothing else may change the
    // drawing meanwhile; closing drops what was measured.
    void openPreviewBatch();
    void closePreviewBatch();

protected:
    VLDDocumentPreview();
    ~VLDDocumentPreview();

private:
    // This interface's drawing.
    VLDDocument& ownerDocument();
    const VLDDocument& ownerDocument() const;

    bool previewBatchOpen = false;
    std::optional<PreviewGraphics> previewBatch;
};
