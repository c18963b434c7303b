#include "platform/PdfDocumentContext.h"

#include "platform/ErrorInfo.h"
#include "platform/GraphicsContextInternal.h"

#include <cairo-pdf.h>

#include <cmath>

namespace platform {

namespace {

// The size of the one page of a document closed before any page began.
constexpr double kLetterWidth = 612, kLetterHeight = 792;

// Until the first page begins, the context draws on a surface that writes nothing: the document's own
// surface is made at that page's size.
Ref<PdfDocumentContext> pdfDocumentContextMakeContext(std::unique_ptr<StreamBackend> backend) {
    backend->attach(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
    return Ref<PdfDocumentContext>::adopt(new PdfDocumentContext(std::move(backend)));
}

} // namespace

PdfDocumentContext::PdfDocumentContext(std::unique_ptr<Backend> backend)
    : GraphicsContext(std::move(backend), 1, DrawingTarget::exportFile) {
    dropDrawingBetweenPages();
}

// Drawing with no page open would land on the next page and could keep Cairo from sizing it; an
// empty clip under every state the caller can restore drops it instead.
void PdfDocumentContext::dropDrawingBetweenPages() {
    resetGraphicsState();
    cairo_t* cr = backend().cr;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
}

PdfDocumentContext::~PdfDocumentContext() {
    close();
}

Ref<PdfDocumentContext> PdfDocumentContext::createForFile(const std::string& path,
                                                          Ref<const ErrorInfo>* error) {
    auto backend = std::make_unique<StreamBackend>();
    std::string reason;
    if (!openStreamFile(*backend, path, &reason)) {
        setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite,
                                            "The PDF document cannot be written.", reason));
        return nullptr;
    }
    return pdfDocumentContextMakeContext(std::move(backend));
}

Ref<PdfDocumentContext> PdfDocumentContext::createForData() {
    return pdfDocumentContextMakeContext(std::make_unique<StreamBackend>());
}

const std::vector<unsigned char>& PdfDocumentContext::data() const {
    return static_cast<StreamBackend&>(backend()).bytes;
}

bool PdfDocumentContext::beginPage(Size pageSize) {
    if (closed || !(pageSize.width > 0) || !(pageSize.height > 0) || !std::isfinite(pageSize.width) ||
        !std::isfinite(pageSize.height))
        return false;
    endPage();
    sizeDocumentFor(pageSize);
    // Nothing set on one page carries over to the next.
    resetGraphicsState();
    markWholeDeviceRect(backend().cr, pageSize.width, pageSize.height);
    pageOpen = true;
    return true;
}

// Cairo's resizing of a document cuts its page's extent down to whole points: the last part of a point
// at the right and bottom edges was clipped away, half the stroke of a graphic at the edge of an export
// of the graphics' area. The document is therefore made at the first page's size and resized only for a
// page of another size.
void PdfDocumentContext::sizeDocumentFor(Size pageSize) {
    auto& stream = static_cast<StreamBackend&>(backend());
    if (!documentStarted()) {
        cairo_destroy(stream.cr);
        stream.cr = nullptr;
        cairo_surface_destroy(stream.surface);
        stream.attach(cairo_pdf_surface_create_for_stream(StreamBackend::write, &stream, pageSize.width,
                                                          pageSize.height));
        documentSize = pageSize;
        return;
    }
    if (pageSize.width == documentSize.width && pageSize.height == documentSize.height)
        return;
    cairo_pdf_surface_set_size(stream.surface, pageSize.width, pageSize.height);
    documentSize = pageSize;
}

void PdfDocumentContext::endPage() {
    if (!pageOpen)
        return;
    static_cast<StreamBackend&>(backend()).showPage();
    pageOpen = false;
    ++pages;
    dropDrawingBetweenPages();
}

bool PdfDocumentContext::close(Ref<const ErrorInfo>* error) {
    if (closed)
        return true;
    endPage();
    if (!documentStarted()) {
        // A document needs a page: an empty one of the usual size.
        sizeDocumentFor({kLetterWidth, kLetterHeight});
        resetGraphicsState();
    }
    closed = true;
    std::string reason;
    if (!static_cast<StreamBackend&>(backend()).finish(&reason))
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite,
                                                   "The PDF document cannot be written.", reason));
    return true;
}

} // namespace platform
