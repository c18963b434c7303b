#include "platform/PdfDocumentContext.h"

#include "platform/ErrorInfo.h"
#include "platform/GraphicsContextInternal.h"

#include <cairo-pdf.h>

#include <cmath>

namespace platform {

namespace {

// A first size for the surface; every page sets its own before anything is drawn on it.
constexpr double kLetterWidth = 612, kLetterHeight = 792;

Ref<PdfDocumentContext> makeContext(std::unique_ptr<StreamBackend> backend) {
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(StreamBackend::write, backend.get(), kLetterWidth, kLetterHeight);
    backend->attach(surface);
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
    return makeContext(std::move(backend));
}

Ref<PdfDocumentContext> PdfDocumentContext::createForData() {
    return makeContext(std::make_unique<StreamBackend>());
}

const std::vector<unsigned char>& PdfDocumentContext::data() const {
    return static_cast<StreamBackend&>(backend()).bytes;
}

bool PdfDocumentContext::beginPage(Size pageSize) {
    if (closed || !(pageSize.width > 0) || !(pageSize.height > 0) || !std::isfinite(pageSize.width) ||
        !std::isfinite(pageSize.height))
        return false;
    endPage();
    cairo_pdf_surface_set_size(backend().surface, pageSize.width, pageSize.height);
    // Nothing set on one page carries over to the next.
    resetGraphicsState();
    markWholeDeviceRect(backend().cr, pageSize.width, pageSize.height);
    pageOpen = true;
    return true;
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
    closed = true;
    std::string reason;
    if (!static_cast<StreamBackend&>(backend()).finish(&reason))
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite,
                                                   "The PDF document cannot be written.", reason));
    return true;
}

} // namespace platform
