#pragma once

// Helpers the capture state's sources share; not for use outside the PDF capture.

#include "images/pdf/VLDPDFCaptureState.h"

#include "platform/PdfObjects.h"

#include <cmath>
#include <string>

class VLDBezier;

namespace pdfcapturedetail {

// Nested colour spaces and soft masks deeper than this are refused: real files nest two or three.
inline constexpr int kMaxNesting = 8;

inline bool numberOf(const platform::PdfObject& object, double* value) {
    if (!object.isNumber())
        return false;
    *value = object.numberValue();
    return std::isfinite(*value);
}

// The entry of a named resource.
inline platform::PdfObject entry(const platform::PdfObject& dict, const std::string& name) {
    return dict.isDictionary() ? dict.get(name) : platform::PdfObject();
}

// A path graphic holding a copy of the clip, drawn with style and dash, for a crop.
platform::Ref<VLDBezier> cropPathGraphic(const platform::BezierPath& clip,
                                         platform::Ref<const VLDGraphicStyle> style,
                                         platform::Ref<const VLDDashPattern> dash);
// Wraps graphic and a crop path holding the clip into a new crop, each with a new tag.
void addCropped(PDFGraphics& graphics, const platform::Ref<VLDGraphic>& graphic,
                const platform::Ref<VLDBezier>& cropPath);

} // namespace pdfcapturedetail
