/*
 * Turns text, pictures, paths, equations and whole files from outside into graphics of the view's
 * document, and hands the selection to other programs and takes their results back. Files are told
 * apart by extension and pasteboard contents by type, and both end in the same builders, which
 * decode their data before they add a graphic. The builders for text, bitmaps and paths select
 * what they add, while those for PDF, EPS and equations leave the selection alone. Image builders
 * get their graphics from the object canvasForeignContent() answers and add nothing when it is
 * null.
 */
#include "canvas/commands/ForeignContentCommands.h"

#include "canvas/VLDDocumentView.h"

#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentFileInsertion.h"
#include "document/VLDDocumentOnScreen.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDLocalization.h"
#include "images/LatexitEquation.h"
#include "images/VLDPDFImage.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"

#include "attributes/VLDImageExt.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/MutableAttributedString.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using Data = std::vector<std::uint8_t>;

// Plain text pasted becomes a text area of this width; rich text without a width of its own too.
constexpr double kPastedTextWidth = 250;
// Only a provisional height: the area is measured again at its width once it is in the document,
// and that height replaces this one.
constexpr double kPastedRichTextHeight = 400;
// Rich text measuring this little on a side has no usable size of its own.
constexpr double kSmallestOwnTextSide = 15;
// Drawings inserted by name: a property list, and a typed archive, of the document dictionary. Only these
// exact spellings are taken as drawings.
constexpr std::string_view kDrawingExtension = "vmdraw";
// Compared with the extension as written, so "VMDDATA" is not taken for a drawing and goes on to
// the image decoder.
constexpr std::string_view kArchivedDrawingExtension = "vmddata";

// Used for the picture and text extensions, so that "PDF" and "pdf" take the same way; the drawing
// extensions are compared before this matters.
std::string lowercased(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The bytes of a regular file, or nothing for a directory, a missing path or a file that does not
// open. An empty file answers an empty vector, not nullopt, so callers go on to decode zero bytes.
std::optional<Data> readFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code reports a bad path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A graphic that would not show in the window is moved to the middle of what shows.
void moveIntoSightIfHidden(VLDDocument& document, VLDGraphic& graphic, bool tellMove) {
    // Anything the window already shows stays exactly where the caller put it.
    if (VLDDocumentOnScreen(document).graphicVisible(graphic))
        return;
    // Without a window or its zoom window there is no visible middle to move to, and the graphic
    // keeps its place.
    const DocumentWindow* window = document.documentWindow();
    const DocumentZoomWindow* zoom = window ? window->zoomWindow() : nullptr;
    if (zoom == nullptr)
        return;
    // The vector below is taken from the bounds, so they have to be current before they are read.
    graphic.makeBoundsValid();
    const Point center = zoom->currentScreenCenter();
    const Point origin = graphic.hiddenBounds().origin;
    // It is the origin of the bounds that lands on the screen centre. With the centre at (400,
    // 300) and an origin of (1000, 50) the vector is (-600, 250).
    const Point vector{center.x - origin.x, center.y - origin.y};
    graphic.moveBy(vector);
    if (tellMove)
        graphic.didMoveWithVector(vector);
}

} // namespace

// Adds at most one text area: the plain text is looked at only when there is no rich text or none
// could be made from it.
void ForeignContentCommands::addTextAreaFromPasteBoard(platform::Pasteboard& pasteboard) {
    // Rich text that cannot be read gives way to the plain text beside it.
    if (const std::optional<Data> rtf = pasteboard.dataForType(platform::kPasteboardTypeRTF))
        if (addTextAreaFromRTFData(*rtf))
            return;
    if (const std::optional<std::string> text = pasteboard.stringForType(platform::kPasteboardTypeString))
        addTextAreaFromString(*text);
}

// Answers false, with the document and selection untouched, when there is no document or the data
// is not readable RTF. On success the area ends centred on the last click if that is in sight,
// else on the zoom centre.
bool ForeignContentCommands::addTextAreaFromRTFData(const Data& data) {
    if (!view.document())
        return false;
    platform::RichTextDocumentAttributes written;
    const Ref<platform::AttributedString> text = platform::attributedStringFromRTF(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), &written);
    if (!text)
        return false;
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContentsWithAttributedString(text);
    // As wide as the view the text was written in, else as the text itself, else a page column.
    platform::Size size{kPastedTextWidth, kPastedRichTextHeight};
    if (written.viewSize) {
        size = *written.viewSize;
    } else {
        // Both sides must exceed the limit for the measured size to count: text measuring 300 by
        // 12 falls back to the 250 by 400 default.
        const platform::Size own = area->requiredSize(area->maxSize().width);
        if (own.width > kSmallestOwnTextSide && own.height > kSmallestOwnTextSide)
            size = own;
    }
    // A first frame at the origin gives the area its width before it joins the document; the real
    // position follows once its needed size is known.
    area->setHiddenBounds(platform::makeRect(0, 0, size.width, size.height));
    view.clearSelection();
    view.document()->addGraphic(area);
    // From here only the width chosen above matters, since the height is measured anew for it.
    const platform::Size needed = area->requiredSize(size.width);
    const Point center = view.document()->zoomCenter();
    area->setHiddenBounds(platform::makeRect(center.x - needed.width / 2, center.y - needed.height / 2,
                                             needed.width, needed.height));
    area->fitImportedTextHeight();
    // Read again after the fit, because the move to the click must start from the final height.
    const Rect fitted = area->hiddenBounds();
    if (view.lastFocusClickValid() &&
        platform::pointInRect(view.lastFocusClickPoint(), view.onScreen().documentVisibleRect())) {
        // Carries the middle of the area onto the click. An area of 250 by 40 at (100, 100) has
        // its middle at (225, 120), so a click at (300, 200) gives the vector (75, 80).
        const Point vector{view.lastFocusClickPoint().x - (fitted.origin.x + fitted.size.width / 2),
                           view.lastFocusClickPoint().y - (fitted.origin.y + fitted.size.height / 2)};
        area->moveBy(vector);
        area->didMoveWithVector(vector);
    }
    area->didChange();
    view.selectGraphic(area);
    view.setUndoActionName(localizedAppString("Paste rich text"));
    return true;
}

// Unlike rich text, plain text does not follow the last click.
void ForeignContentCommands::addTextAreaFromString(const std::string& text) {
    if (!view.document())
        return;
    const Ref<VLDTextArea> area = VLDTextArea::textAreaWithString(text, kPastedTextWidth);
    view.clearSelection();
    view.document()->addGraphic(area);
    // Centred on the zoom centre at the height its text needs.
    const Rect fitted = area->hiddenBounds();
    const Point center = view.document()->zoomCenter();
    // For an area of 250 by 30 at (0, 0) and a zoom centre of (400, 300) the vector is (275, 285),
    // which puts the area's middle on the centre.
    const Point vector{center.x - fitted.size.width / 2 - fitted.origin.x,
                       center.y - fitted.size.height / 2 - fitted.origin.y};
    area->moveBy(vector);
    area->didMoveWithVector(vector);
    area->didChange();
    view.selectGraphic(area);
    view.setUndoActionName(localizedAppString("Paste Text"));
}

// Here the point is the middle of the picture, whereas the JPG builder takes it as a corner.
// Answers null, adding nothing, when the image has no bitmap representation or no graphic can be
// made.
Ref<VLDGraphic> ForeignContentCommands::makeNewImageFromImage(const platform::Image& image, Point point) {
    CanvasForeignContent* content = canvasForeignContent();
    const Ref<platform::BitmapImageRep> bitmap = bestBitmapImageRep(image);
    if (content == nullptr || view.document() == nullptr || !bitmap)
        return nullptr;
    // One pixel per point.
    const double w = bitmap->pixelsWide();
    const double h = bitmap->pixelsHigh();
    // A bitmap of 200 by 100 pixels around (300, 300) gets the frame (200, 250, 200, 100).
    const Ref<VLDGraphic> graphic =
        content->makeImage(image, platform::makeRect(point.x - w / 2, point.y - h / 2, w, h));
    if (!graphic)
        return nullptr;
    view.document()->addGraphic(graphic);
    // The graphic is already in the document at this point, so its move is announced with
    // didMoveWithVector; the builders that add their graphic afterwards pass false.
    moveIntoSightIfHidden(*view.document(), *graphic, true);
    view.clearSelection();
    view.selectGraphic(graphic);
    return graphic;
}

Ref<VLDGraphic> ForeignContentCommands::makeNewJPGImage(const Data& data, Point point) {
    CanvasForeignContent* content = canvasForeignContent();
    platform::Size size;
    const Ref<VLDGraphic> graphic = content && view.document() ? content->makeJPGImage(data, &size) : nullptr;
    if (!graphic)
        return nullptr;
    // The point is the picture's top-left corner.
    const Point origin = graphic->hiddenBounds().origin;
    // The graphic comes back with a place of its own, so it is shifted by the difference between
    // the wanted corner and its present origin.
    graphic->moveBy({point.x - origin.x, point.y - origin.y});
    moveIntoSightIfHidden(*view.document(), *graphic, false);
    view.document()->addGraphic(graphic);
    view.clearSelection();
    view.selectGraphic(graphic);
    return graphic;
}

// Data that does not decode answers false before the document is touched. The point is the middle
// of the picture, as in makeNewImageFromImage.
bool ForeignContentCommands::makeNewImageFromTIFFData(const Data& data, Point point) {
    const Ref<platform::Image> image = platform::Image::imageWithData(data.data(), data.size());
    return image && makeNewImageFromImage(*image, point);
}

// The path keeps its own size and its bounds' origin is brought to the point. Missing or
// unreadable path data answers false and leaves the selection as it was.
bool ForeignContentCommands::makeNewBezierFromPasteboard(platform::Pasteboard& pasteboard, Point point) {
    const std::optional<Data> data = pasteboard.dataForType(kBezierPathPasteboardType);
    const Ref<VLDBezier> graphic = data && view.document() ? bezierFromPathPasteboardData(*data) : nullptr;
    if (!graphic)
        return false;
    // The bounds are generated with the document already set, although the path joins it only
    // further down; the origin read next depends on them.
    graphic->setGraphicDocument(view.document());
    graphic->generateAllBounds();
    const Point origin = graphic->hiddenBounds().origin;
    const Point vector{point.x - origin.x, point.y - origin.y};
    graphic->moveBy(vector);
    graphic->didMoveWithVector(vector);
    moveIntoSightIfHidden(*view.document(), *graphic, false);
    view.document()->addGraphic(graphic);
    view.clearSelection();
    view.selectGraphic(graphic);
    return true;
}

// Lays one image per PDF page over the drawing's pages, starting at the point. Answers true once
// the page count could be read, even if some page gave no graphic.
bool ForeignContentCommands::buildMultiPagePDFWithData(const Data& data, Point point) {
    CanvasForeignContent* content = canvasForeignContent();
    std::size_t pages = 0;
    platform::Size size;
    if (content == nullptr || view.document() == nullptr || !content->pdfPageCount(data, &pages, &size))
        return false;
    // The pages are laid out row by row, which this numbering follows; a lasting change of the layout.
    if (view.document()->pagesSpec())
        view.document()->pagesSpec()->setNumberAcrossFirst(false);
    // A page that yields no image leaves its place empty: the offset follows the page number, not
    // the number of images made, so later pages do not move up.
    for (std::size_t page = 0; page < pages; ++page) {
        const Point offset = pointWithPageNumber(view, page);
        // Every frame has the one size reported for the PDF, while the step between frames is the
        // drawing's page size.
        const Rect frame =
            platform::makeRect(point.x + offset.x, point.y + offset.y, size.width, size.height);
        if (const Ref<VLDGraphic> graphic = content->makePDFImage(data, page, frame))
            view.document()->addGraphic(graphic);
    }
    return true;
}

// The placement is left to makeEPSImage. The graphic is neither selected nor moved into sight,
// unlike a bitmap.
bool ForeignContentCommands::buildEPSWithData(const Data& data, Point point) {
    CanvasForeignContent* content = canvasForeignContent();
    const Ref<VLDGraphic> graphic = content && view.document() ? content->makeEPSImage(data, point) : nullptr;
    if (!graphic)
        return false;
    view.document()->addGraphic(graphic);
    return true;
}

// One piece of data may yield several equations, and each is added; an empty result changes
// nothing.
void ForeignContentCommands::pasteLatexitWithData(const Data& data, Point point) {
    CanvasForeignContent* content = canvasForeignContent();
    if (content == nullptr || view.document() == nullptr)
        return;
    for (const Ref<VLDGraphic>& equation : content->makeEquationImages(data, point))
        view.document()->addGraphic(equation);
}

// The offset of a page, counted from 0, from the first one. Page 0, a missing document and a
// missing layout all give (0, 0).
Point ForeignContentCommands::pointWithPageNumber(const VLDDocumentView& view, std::size_t page) {
    const VLDPagesSpec* spec = view.document() ? view.document()->pagesSpec().get() : nullptr;
    if (page == 0 || spec == nullptr)
        return {};
    // A layout of no pages across counts as one.
    const std::size_t across = static_cast<std::size_t>(std::max<std::int64_t>(spec->pagesAcross(), 1));
    // With 2 pages across, pages of 600 by 800 and numberAcrossFirst off, page 3 is in column 3 %
    // 2 = 1 and row 3 / 2 = 1, so its offset is (600, 800); page 2 gives (0, 800).
    const platform::Size pageSize = view.document()->pageSize();
    if (!spec->numberAcrossFirst())
        return {static_cast<double>(page % across) * pageSize.width,
                static_cast<double>(page / across) * pageSize.height};
    return {static_cast<double>(page / across) * pageSize.width,
            static_cast<double>(page % across) * pageSize.height};
}

// Answers whether an image was inserted, not whether the document changed: drawings and RTF files
// answer false even when they were loaded.
bool ForeignContentCommands::makeNewImageFromContentsOfFile(const std::string& path, Point point) {
    if (view.document() == nullptr)
        return false;
    // The extension comes with its dot, so a length under 2 means there is none or only the dot.
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension.size() < 2)
        return false;
    const std::string exact = extension.substr(1);
    const std::string lower = lowercased(exact);
    // Inserting a drawing loads its graphics but does not count as an inserted image.
    if (exact == kDrawingExtension) {
        platform::PlistValue dictionary;
        const std::optional<Data> data = readFile(path);
        if (data &&
            platform::PropertyListSerialization::propertyListFromData(*data, &dictionary, nullptr, nullptr) &&
            dictionary.isDictionary())
            VLDDocumentFileInsertion(*view.document()).loadFileGraphicsWithDict(dictionary);
        // Returned whether or not the file could be read, so a broken drawing never reaches the
        // image decoder.
        return false;
    }
    if (exact == kArchivedDrawingExtension) {
        if (const std::optional<Data> data = readFile(path)) {
            const platform::PlistValue dictionary =
                view.document()->pasteData().copeePasteDictionaryFromData(&*data);
            if (dictionary.isDictionary())
                VLDDocumentFileInsertion(*view.document()).loadFileGraphicsWithDict(dictionary);
        }
        return false;
    }
    const std::optional<Data> data = readFile(path);
    if (!data)
        return false;
    if (lower == "pdf")
        return buildMultiPagePDFWithData(*data, point);
    if (lower == "eps")
        return buildEPSWithData(*data, point);
    // A text file becomes a text area, which does not count as an inserted image.
    if (lower == "rtf") {
        addTextAreaFromRTFData(*data);
        return false;
    }
    if (lower == "jpg")
        return makeNewJPGImage(*data, point) != nullptr;
    // Other extensions, "jpeg" and "tiff" among them, are tried by content: whatever the image
    // class can decode is inserted.
    const Ref<platform::Image> image = platform::Image::imageWithData(data->data(), data->size());
    return image && makeNewImageFromImage(*image, point);
}

// Answers true as soon as one entry is a file URL, whatever became of that file; entries of other
// kinds are skipped.
bool ForeignContentCommands::insertURLs(const std::vector<std::string>& urls, Point point) {
    bool anyFile = false;
    for (const std::string& url : urls) {
        const std::optional<std::string> path = pathOfFileURL(url);
        if (!path)
            continue;
        anyFile = true;
        // Every file lands at the same point; whether it was inserted does not count.
        makeNewImageFromContentsOfFile(*path, point);
        view.setUndoActionName(localizedAppString("Insert File"));
    }
    return anyFile;
}

// ---- Offering the selection to other programs and taking their results back

namespace {

constexpr std::string_view kServicePlainType = "public.utf8-plain-text";
constexpr std::string_view kServiceOldStringType = "NSStringPboardType";
constexpr std::string_view kServiceRTFType = "NeXT Rich Text Format v1.0 pasteboard type";
constexpr std::string_view kServiceRTFDType = "NeXT RTFD pasteboard type";
constexpr std::string_view kServicePDFType = "com.adobe.pdf";
constexpr std::string_view kServiceTIFFType = "public.tiff";
// An equation editor's PDF carries its fields after this mark.
constexpr std::string_view kEquationMark = "/Preamble (ESannop";

// The text area that no equation image precedes, the last PDF image met and its equation.
struct ServiceSelection {
    // These point into the selected graphics and own nothing, so code that takes a graphic out of
    // the document has to retain it first.
    VLDTextArea* text = nullptr;
    VLDPDFImage* image = nullptr;
    LatexitEquation* equation = nullptr;
};

// Walks the selection in order and stops at the first text area or equation image. A plain PDF
// image does not stop it: a plain image followed by a text sets both fields, while an equation
// image followed by a text sets no text.
ServiceSelection scanServiceSelection(const std::vector<Ref<VLDGraphic>>& selected) {
    ServiceSelection found;
    for (const Ref<VLDGraphic>& graphic : selected) {
        if (auto* text = dynamic_cast<VLDTextArea*>(graphic.get())) {
            found.text = text;
            break;
        }
        if (auto* image = dynamic_cast<VLDPDFImage*>(graphic.get())) {
            found.image = image;
            found.equation = image->latexitEquation().get();
            if (found.equation)
                break;
        }
    }
    return found;
}

// The comparison is exact, so a type counts only under the identifiers listed above.
bool requested(const std::vector<std::string>& types, std::string_view type) {
    return std::ranges::find(types, type) != types.end();
}

// Missing data becomes an empty vector, which lets callers test for emptiness alone.
Data bytesOf(const std::shared_ptr<const platform::PlistData>& data) {
    return data ? Data(data->begin(), data->end()) : Data{};
}

// Rich text of the type, or null when it is missing, unreadable or empty. Only RTF is read: RTFD that is
// not plain RTF inside counts as missing.
Ref<const platform::AttributedString> richTextOf(platform::Pasteboard& pasteboard, std::string_view type) {
    const std::optional<Data> data = pasteboard.dataForType(type);
    if (!data || data->empty())
        return nullptr;
    Ref<platform::AttributedString> text = platform::attributedStringFromRTF(
        std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    return text && text->length() > 0 ? text : nullptr;
}

// The mark is searched for in the raw bytes first, so an ordinary PDF is turned down without being
// parsed and is then inserted as pages.
Ref<LatexitEquation> equationInPDF(const Data& data) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (bytes.find(kEquationMark) == std::string_view::npos)
        return nullptr;
    return LatexitEquation::equationWithAnnotatedPDFData(bytes);
}

} // namespace

// Text is offered before PDF. The order of preference is fixed here as plain, old string, then
// RTF, whatever order the request lists them in, and only the first match is tried.
bool ForeignContentCommands::writeSelectionToPasteboard(platform::Pasteboard& pasteboard,
                                                        const std::vector<std::string>& types) {
    const ServiceSelection selection = scanServiceSelection(view.selectedGraphics());
    std::optional<std::string_view> textType;
    for (std::string_view type : {kServicePlainType, kServiceOldStringType, kServiceRTFType})
        if (!textType && requested(types, type))
            textType = type;
    Ref<const platform::AttributedString> text;
    if (selection.text)
        text = selection.text->vldContents();
    else if (selection.equation)
        text = selection.equation->sourceText();
    if (textType && text) {
        std::optional<Data> written;
        if (*textType == kServiceRTFType) {
            const std::string rtf = platform::rtfFromAttributedString(*text);
            if (!rtf.empty())
                written = Data(rtf.begin(), rtf.end());
        } else if (const std::string characters = text->utf8String(); !characters.empty()) {
            written = Data(characters.begin(), characters.end());
        }
        if (written) {
            // The pasteboard is cleared only once there is something to put on it. If it refuses
            // the text, control falls through to the PDF below.
            pasteboard.clearContents();
            if (pasteboard.setData(*written, *textType))
                return true;
        }
    }
    if (!requested(types, kServicePDFType) || selection.image == nullptr)
        return false;
    if (selection.equation) {
        // An equation prefers the PDF that carries its fields, so that it can be recognised again
        // when it returns. If it has none, it is given the image's PDF and asked once more.
        std::shared_ptr<const platform::PlistData> annotated = selection.equation->annotatedPDFData();
        if (!annotated && selection.image->imageData()) {
            selection.equation->setPDFData(selection.image->imageData());
            annotated = selection.equation->annotatedPDFData();
        }
        if (annotated) {
            pasteboard.clearContents();
            if (pasteboard.setData(bytesOf(annotated), kServicePDFType))
                return true;
        }
    }
    // An image holding no PDF offers none.
    const Data imageData = bytesOf(selection.image->imageData());
    if (imageData.empty())
        return false;
    pasteboard.clearContents();
    return pasteboard.setData(imageData, kServicePDFType);
}

// A selected PDF image is exchanged for returned text. Otherwise a returned PDF or TIFF takes the
// place of the selected or edited text, or goes to the middle of the visible area when there is
// none.
bool ForeignContentCommands::readSelectionFromPasteboard(platform::Pasteboard& pasteboard) {
    if (view.document() == nullptr)
        return false;
    const ServiceSelection selection = scanServiceSelection(view.selectedGraphics());
    if (selection.image)
        return replaceImageWithReturnedText(pasteboard, *selection.image, selection.equation);

    Ref<VLDGraphic> replaced = selection.text ? Ref<VLDGraphic>::retaining(selection.text) : nullptr;
    if (!replaced && dynamic_cast<VLDTextArea*>(view.editingGraphic())) {
        // Retained before editing ends, since the area is still needed afterwards; it is replaced
        // only if it still belongs to a layer then.
        const Ref<VLDGraphic> edited = Ref<VLDGraphic>::retaining(view.editingGraphic());
        view.endEditing();
        if (edited->graphicLayer() != nullptr)
            replaced = edited;
    }
    const Rect visible = view.visibleRect();
    // The place is worked out while the old text is still in the document, because that text is
    // removed only at the end.
    const Point place =
        replaced ? Point{platform::midX(replaced->hiddenBounds()), platform::midY(replaced->hiddenBounds())}
                 : Point{platform::midX(visible), platform::midY(visible)};
    bool took = false;
    // The kinds are tried from richest to plainest, and one that fails to build gives way to the
    // next. An equation's PDF becomes a single image that keeps its source.
    if (const std::optional<Data> pdf = pasteboard.dataForType(kServicePDFType); pdf && !pdf->empty()) {
        if (const Ref<LatexitEquation> equation = equationInPDF(*pdf))
            took = buildEquationImageWithData(*pdf, equation, place);
        else
            took = buildMultiPagePDFWithData(*pdf, place);
    }
    if (!took)
        if (const std::optional<Data> tiff = pasteboard.dataForType(kServiceTIFFType); tiff && !tiff->empty())
            took = makeNewImageFromTIFFData(*tiff, place);
    if (!took) {
        // Text for a text area: it takes the characters in the attributes of its first one, but this
        // counts as nothing read.
        const std::optional<std::string> plain = pasteboard.stringForType(kServicePlainType);
        if (selection.text && plain && !plain->empty() && selection.text->vldContents()) {
            const Ref<platform::MutableAttributedString> retyped =
                selection.text->vldContents()->mutableCopy();
            // Replacing the whole range in a copy of the old contents, instead of starting a new
            // string, is what keeps the attributes.
            retyped->replaceCharactersInRange(platform::makeRange(0, retyped->length()),
                                              std::string_view(*plain));
            selection.text->setTextContents(retyped);
        }
        platform::Sound::beep();
        return false;
    }
    if (replaced) {
        // The old text goes only after its replacement has been added, so a failed read never
        // loses it. Its area is marked for redrawing while its bounds can still be asked for.
        view.setNeedsDisplayInRect(replaced->selectedBounds());
        view.document()->removeGraphic(replaced);
    }
    if (platform::UndoManager* undo = view.document()->undoManager())
        undo->setActionName(localizedAppString("Paste"));
    return true;
}

// Plain text wins over rich, under the current type name and then the old one. After that come
// RTF, RTFD and finally the equation's own source, so an equation can turn back into text even
// when nothing usable was returned.
bool ForeignContentCommands::replaceImageWithReturnedText(platform::Pasteboard& pasteboard,
                                                          VLDPDFImage& image, LatexitEquation* equation) {
    std::optional<std::string> plain = pasteboard.stringForType(kServicePlainType);
    if (!plain || plain->empty())
        plain = pasteboard.stringForType(kServiceOldStringType);
    Ref<const platform::AttributedString> rich;
    if (!plain || plain->empty()) {
        rich = richTextOf(pasteboard, kServiceRTFType);
        if (!rich)
            rich = richTextOf(pasteboard, kServiceRTFDType);
        if (!rich && equation && equation->sourceText() && equation->sourceText()->length() > 0)
            rich = equation->sourceText();
    }
    if ((!plain || plain->empty()) && !rich) {
        platform::Sound::beep();
        return false;
    }
    // Keeps the image alive through the exchange, in which the text takes its place in the
    // document.
    const Ref<VLDGraphic> old = Ref<VLDGraphic>::retaining(&image);
    const Rect imageBounds = image.hiddenBounds();
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    // The text starts with the image's frame, so its height is measured below at the image's
    // width.
    text->setHiddenBounds(imageBounds);
    text->setHiddenBoundsValid(true);
    if (rich)
        text->setVLDContents(rich);
    else
        text->setVLDContentsWithString(*plain);
    view.clearSelection();
    view.replaceGraphic(old, text);
    text->setVisibleBoundsValid(false);
    text->setSelectedBoundsValid(false);
    text->cleanNegativeParagraphs();
    const double height = VLDTextAreaGlyphMeasures(*text).importDetermineHeight();
    // The text keeps the image's left edge and width and is centred on its middle line. An image
    // from y = 100 with height 60 has its middle at 130, so text 20 high starts at 120.
    text->setHiddenBounds(platform::makeRect(imageBounds.origin.x, platform::midY(imageBounds) - height / 2,
                                             imageBounds.size.width, height));
    text->setHiddenBoundsValid(true);
    // The frame has just changed, so the visible and selected bounds are marked stale again before
    // the text is selected.
    text->setVisibleBoundsValid(false);
    text->setSelectedBoundsValid(false);
    view.selectGraphic(text);
    if (platform::UndoManager* undo = view.document()->undoManager())
        undo->setActionName(localizedAppString("Paste"));
    return true;
}

// Shows only the first page of the PDF, at its own size and centred on the given point. The caller
// has already made sure that there is a document.
bool ForeignContentCommands::buildEquationImageWithData(const Data& data,
                                                        const Ref<LatexitEquation>& equation, Point center) {
    CanvasForeignContent* content = canvasForeignContent();
    std::size_t pages = 0;
    platform::Size size;
    if (content == nullptr || !content->pdfPageCount(data, &pages, &size))
        return false;
    const Ref<VLDGraphic> graphic = content->makePDFImage(
        data, 0,
        platform::makeRect(center.x - size.width / 2, center.y - size.height / 2, size.width, size.height));
    if (!graphic)
        return false;
    // Only a PDF image can hold the equation; it is attached before the graphic joins the
    // document.
    if (auto* image = dynamic_cast<VLDPDFImage*>(graphic.get()))
        image->setLatexitEquation(equation);
    view.document()->addGraphic(graphic);
    return true;
}
