#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <memory>

namespace platform {

class ErrorInfo;
class GraphicsContext;

// The pages of a PDF document, read from bytes, drawn as vectors into a graphics context. Pages are drawn
// the way a PDF page lies in its own space, y growing upward: in our flipped contexts a page comes out
// upside down unless its graphic mirrors it, which is what stored drawings expect. One representation
// may be used by one thread at a time.
class PdfImageRep : public Object {
public:
    ~PdfImageRep() override;
    // Null with an error when the bytes are no readable PDF or hold no page.
    static Ref<PdfImageRep> imageRepWithData(const unsigned char* data, std::size_t length,
                                             Ref<const ErrorInfo>* error = nullptr);

    std::size_t pageCount() const;
    // The page's size in points at the origin; the zero rectangle for a page that does not exist.
    Rect pageBounds(std::size_t page) const;
    // Draws the page with its lower-left corner at point, its upper edge point.y + height below it in a
    // flipped context. Nothing for a page that does not exist.
    void drawPage(GraphicsContext& context, std::size_t page, Point point) const;

    struct Document;
    explicit PdfImageRep(std::unique_ptr<Document> document);

private:
    std::unique_ptr<Document> doc;
};

} // namespace platform
