#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDBezier;
class VLDCopyPastePref;
class VLDDocumentView;
class VLDGraphic;
namespace platform {
class Image;
class Pasteboard;
} // namespace platform

// What copy and paste ask of the application and of the image and text graphics built elsewhere. Each
// is installed by the part that provides it; tests install fakes.

// The application's copy settings.
class CanvasCopySettings {
public:
    virtual ~CanvasCopySettings() = default;
    // The copy and paste preferences for a copy holding plain and/or rich text.
    virtual platform::Ref<VLDCopyPastePref> copyPastePref(bool hasString, bool hasAttributedString) const = 0;
    // The application's copy and paste preferences themselves.
    virtual const VLDCopyPastePref& copyPastePref() const = 0;
    // Copies are drawn on white rather than on nothing.
    virtual bool opaqueCopy() const = 0;
};

// Main thread only; null uninstalls.
void installCanvasCopySettings(CanvasCopySettings* settings);
// Null while none is installed: copies then offer only the program's own records.
CanvasCopySettings* canvasCopySettings();

// The graphics that foreign content becomes: images, JPEG images, PDF pages and text areas. Each answers
// a graphic not yet in any document, or null when the data cannot be read.
class CanvasForeignContent {
public:
    virtual ~CanvasForeignContent() = default;
    // A bitmap image graphic showing image in frame.
    virtual platform::Ref<VLDGraphic> makeImage(const platform::Image& image,
                                                const platform::Rect& frame) = 0;
    // A JPEG image graphic keeping data; its size in points goes to size.
    virtual platform::Ref<VLDGraphic> makeJPGImage(const std::vector<std::uint8_t>& data,
                                                   platform::Size* size) = 0;
    // The page count of PDF data and the size of its first page; false when it cannot be read.
    virtual bool pdfPageCount(const std::vector<std::uint8_t>& data, std::size_t* pages,
                              platform::Size* pageSize) = 0;
    // A PDF image graphic holding the whole PDF and showing page in frame.
    virtual platform::Ref<VLDGraphic> makePDFImage(const std::vector<std::uint8_t>& data, std::size_t page,
                                                   const platform::Rect& frame) = 0;
    // An EPS image graphic keeping data, its bounding box's size placed with its top-left corner at
    // topLeft; null when no EPS can be read from data.
    virtual platform::Ref<VLDGraphic> makeEPSImage(const std::vector<std::uint8_t>& data,
                                                   platform::Point topLeft) = 0;
    // The annotated PDF of the outside equation editor's equation that a PDF image graphic carries (an
    // image whose own PDF holds one takes it on first); nothing for other graphics.
    virtual std::optional<std::vector<std::uint8_t>> equationPDFData(VLDGraphic& graphic);
    // One equation image graphic per equation of the editor's pasteboard data, each centred on center and
    // carrying its equation; none for data that cannot be read.
    virtual std::vector<platform::Ref<VLDGraphic>> makeEquationImages(const std::vector<std::uint8_t>& data,
                                                                      platform::Point center);
};

void installCanvasForeignContent(CanvasForeignContent* content);
// Null while none is installed: foreign content is then not inserted.
CanvasForeignContent* canvasForeignContent();

// The arrange palette's tools, which library palettes hand over as arrange-tool elements.
class CanvasArrangeTools {
public:
    virtual ~CanvasArrangeTools() = default;
    // Runs the arrange tool of the button tag on view.
    virtual void arrageToolActionWithTag(std::int64_t tag, VLDDocumentView& view) = 0;
    // The tag of dragged arrange data; nothing for data that is refused (all of it, unless the palette
    // says otherwise).
    virtual std::optional<std::int64_t> arrangeToolTagWithData(const std::vector<std::uint8_t>&) const {
        return std::nullopt;
    }
    // Whether the tool dropped at point would act: on the selection, or with none on the graphics there.
    virtual bool canDropArrangeToolWithTag(std::int64_t, const VLDDocumentView&, platform::Point) const {
        return false;
    }
    // Runs the dropped tool on the selection, or with none on the graphics at point, selecting them.
    virtual void dropArrageToolActionWithTag(std::int64_t, VLDDocumentView&, platform::Point) {}
};

void installCanvasArrangeTools(CanvasArrangeTools* tools);
// Null while none is installed: arrange-tool elements then do nothing.
CanvasArrangeTools* canvasArrangeTools();

// The path a "file://" URL names, its escapes decoded; nothing for another URL, a bad escape or an
// zero byte, escaped or not.
std::optional<std::string> pathOfFileURL(std::string_view url);
// The lines of the pasteboard's text of type, as URL lists (dropped or copied files) hold them: empty
// lines and "#" comments are passed over.
std::vector<std::string> linesOnPasteboard(platform::Pasteboard& pasteboard, std::string_view type);
// A new path graphic from the data of a path record on the pasteboard: the path with the record's style or,
// without one, with the path's own line (in the record's line colour) and no fill. Null when the data holds
// no path.
platform::Ref<VLDBezier> bezierFromPathPasteboardData(const std::vector<std::uint8_t>& data);
