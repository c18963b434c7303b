#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

class ErrorInfo;
class GraphicsContext;
class PdfImageRep;

// Encapsulated PostScript, drawn as vectors: the PostScript interpreter, run as a separate program in a
// folder of our own with a time limit, turns it into a one-page PDF cropped to the bounding box. Drawn as
// a PDF page is (y growing upward).
class EpsImageRep : public Object {
public:
    // Null with an error for data without a bounding box, or that the interpreter cannot convert.
    static Ref<EpsImageRep> imageRepWithData(const unsigned char* data, std::size_t length,
                                             Ref<const ErrorInfo>* error = nullptr);
    // The "%%BoundingBox" comment of the PostScript (of its PostScript part in a binary-headed file);
    // nothing when it has none or the data is not PostScript.
    static std::optional<Rect> boundingBoxOfData(const unsigned char* data, std::size_t length);

    Rect boundingBox() const { return box; }
    const Ref<PdfImageRep>& pdfRep() const { return pdf; }
    // The PDF the interpreter made, for turning the drawing into graphics.
    const std::vector<unsigned char>& pdfData() const { return pdfBytes; }
    // Draws with the lower-left corner of the bounding box at point.
    void drawAtPoint(GraphicsContext& context, Point point) const;

    EpsImageRep(Rect boundingBox, Ref<PdfImageRep> pdf, std::vector<unsigned char> pdfBytes = {});
    ~EpsImageRep() override;

private:
    Rect box;
    Ref<PdfImageRep> pdf;
    std::vector<unsigned char> pdfBytes;
};

} // namespace platform
