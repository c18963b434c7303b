#include "platform/PdfImageRep.h"

#include "platform/ErrorInfo.h"
#include "platform/GraphicsContextInternal.h"
#include "platform/SharedLibrary.h"

#include <poppler.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kPdfErrorDomain = "PdfImageRep";
constexpr long kUnreadablePdf = 1;

void pdfImageRepUnreadable(Ref<const ErrorInfo>* error, const std::string& reason) {
    if (error)
        *error = ErrorInfo::make(kPdfErrorDomain, kUnreadablePdf, "The PDF data could not be read.", reason);
}

// The page renderer's functions, from its library opened with the first PDF, and the release of its
// objects from the object system it brings, which nothing else of a run without PDFs or text loads.
struct PopplerFunctions {
    decltype(&poppler_document_new_from_bytes) newFromBytes = nullptr;
    decltype(&poppler_document_get_n_pages) pageCount = nullptr;
    decltype(&poppler_document_get_page) page = nullptr;
    decltype(&poppler_page_get_size) pageSize = nullptr;
    decltype(&poppler_page_render) render = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;

    bool resolve(const SharedLibrary& library) {
        return library.resolve(newFromBytes, "poppler_document_new_from_bytes") &&
               library.resolve(pageCount, "poppler_document_get_n_pages") &&
               library.resolve(page, "poppler_document_get_page") &&
               library.resolve(pageSize, "poppler_page_get_size") &&
               library.resolve(render, "poppler_page_render") &&
               library.resolve(objectUnref, "g_object_unref");
    }
};

// Null when the renderer cannot be loaded.
const PopplerFunctions* poppler() {
    return SharedLibrary::functionTable<PopplerFunctions>(VELONMAR_POPPLER_LIBRARY);
}

// Whether a page drawn straight into the target could look other than the page drawn as a group of its
// own: the document names a blend mode other than the normal one, or keeps objects compressed where this
// search does not look. Drawing as a group costs an offscreen copy, so documents without blends skip it.
bool pdfMayBlend(std::string_view bytes) {
    if (bytes.find("/ObjStm") != std::string_view::npos)
        return true;
    for (std::size_t at = bytes.find("/BM"); at != std::string_view::npos; at = bytes.find("/BM", at + 3)) {
        std::size_t value = at + 3;
        while (value < bytes.size() &&
               std::string_view(" \t\r\n\f").find(bytes[value]) != std::string_view::npos)
            ++value;
        const std::string_view named = bytes.substr(value, 11);
        if (!named.starts_with("/Normal") && !named.starts_with("/Compatible"))
            return true;
    }
    return false;
}

} // namespace

struct PdfImageRep::Document {
    PopplerDocument* document = nullptr;
    // Pages are opened when first asked for: an import makes one representation per page.
    std::vector<PopplerPage*> pages;
    std::vector<Size> sizes;
    bool mayBlend = true;

    PopplerPage* page(std::size_t index) {
        if (index >= pages.size())
            return nullptr;
        if (pages[index] == nullptr) {
            pages[index] = poppler()->page(document, static_cast<int>(index));
            if (pages[index])
                poppler()->pageSize(pages[index], &sizes[index].width, &sizes[index].height);
        }
        return pages[index];
    }

    // Only made once the renderer has loaded.
    ~Document() {
        for (PopplerPage* page : pages)
            if (page)
                poppler()->objectUnref(page);
        if (document)
            poppler()->objectUnref(document);
    }
};

PdfImageRep::PdfImageRep(std::unique_ptr<Document> document) : doc(std::move(document)) {}

PdfImageRep::~PdfImageRep() = default;

Ref<PdfImageRep> PdfImageRep::imageRepWithData(const unsigned char* data, std::size_t length,
                                               Ref<const ErrorInfo>* error) {
    if (data == nullptr || length == 0) {
        pdfImageRepUnreadable(error, "There are no bytes.");
        return nullptr;
    }
    const PopplerFunctions* renderer = poppler();
    if (renderer == nullptr) {
        pdfImageRepUnreadable(error, "The PDF renderer could not be loaded.");
        return nullptr;
    }
    // The document keeps its own copy: the caller's bytes may go away.
    GBytes* bytes = g_bytes_new(data, length);
    GError* failure = nullptr;
    PopplerDocument* document = renderer->newFromBytes(bytes, nullptr, &failure);
    g_bytes_unref(bytes);
    if (document == nullptr) {
        pdfImageRepUnreadable(error, failure ? failure->message : "The document could not be opened.");
        if (failure)
            g_error_free(failure);
        return nullptr;
    }
    auto held = std::make_unique<Document>();
    held->document = document;
    held->mayBlend = pdfMayBlend(std::string_view(reinterpret_cast<const char*>(data), length));
    const int count = std::max(renderer->pageCount(document), 0);
    held->pages.assign(static_cast<std::size_t>(count), nullptr);
    held->sizes.assign(static_cast<std::size_t>(count), Size{});
    if (held->page(0) == nullptr) {
        pdfImageRepUnreadable(error, "The document has no pages.");
        return nullptr;
    }
    return make<PdfImageRep>(std::move(held));
}

std::size_t PdfImageRep::pageCount() const {
    return doc->pages.size();
}

Rect PdfImageRep::pageBounds(std::size_t page) const {
    if (doc->page(page) == nullptr)
        return {};
    return makeRect(0, 0, doc->sizes[page].width, doc->sizes[page].height);
}

void PdfImageRep::drawPage(GraphicsContext& context, std::size_t page, Point point) const {
    PopplerPage* shown = doc->page(page);
    if (shown == nullptr)
        return;
    // What the page draws is not known here.
    noteTranslucentDrawing(context);
    cairo_t* cr = cairoContextOf(context);
    cairo_save(cr);
    // The renderer lays the page out with y growing downward from its top; turning it about the page's
    // height puts its lower edge at point, as in the page's own space.
    cairo_translate(cr, point.x, point.y + doc->sizes[page].height);
    cairo_scale(cr, 1, -1);
    cairo_rectangle(cr, 0, 0, doc->sizes[page].width, doc->sizes[page].height);
    cairo_clip(cr);
    // A page that blends is a group of its own, as a viewer shows it: its blend modes mix with the page's
    // own drawing, not with what lies beneath the page.
    if (doc->mayBlend)
        cairo_push_group(cr);
    poppler()->render(shown, cr);
    if (doc->mayBlend) {
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

} // namespace platform
