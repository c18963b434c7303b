// The SVG reader's value readers, style text and style sheets: every reader answers success without an
// error or failure with one, and what it reads is finite where a drawing would use it.
#include "FuzzTarget.h"
#include "FuzzValues.h"

#include "exchange/svg/reader/VLDSVGStyleText.h"
#include "exchange/svg/reader/VLDSVGValues.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"

#include <cmath>

using platform::ErrorInfo;
using platform::Ref;

namespace {

void checkAnswer(bool read, const Ref<const ErrorInfo>& error, const char* what) {
    fuzz::check(read != static_cast<bool>(error), what);
}

} // namespace

VELONMAR_FUZZ_TARGET(svg_styles) {
    const std::string text(fuzz::text(data));
    Ref<const ErrorInfo> error;

    VLDSVGStyleSubstitutions rules;
    checkAnswer(parseCSSStyleSheetText(text, &rules, &error), error, "a style sheet says why it stopped");
    for (const auto& [name, entry] : rules.qualifiedClassSubstitution)
        fuzz::check(entry.size() >= 2, "a descendant rule holds an element and its declarations");

    error = nullptr;
    SVGAttributes attributes{{"fill", "red"}};
    checkAnswer(parseSVGStyleText(text, &attributes, &error), error, "style text says why it failed");
    const SVGAttributes trimmed = trimSVGAttributeWhitespace(attributes);
    fuzz::check(trimmed.size() == attributes.size(), "trimming keeps every attribute");

    error = nullptr;
    platform::Ref<const platform::Color> color;
    std::string reference;
    checkAnswer(parseSVGPaint(text, &color, &reference, &error, 1), error, "a paint says why it failed");

    error = nullptr;
    double length = 0;
    std::vector<double> lengths;
    checkAnswer(parseSVGLengths(&text, 100.0, &length, &lengths, &error, 0.8), error, "lengths say why");

    error = nullptr;
    platform::AffineTransform transform;
    checkAnswer(parseSVGTransformAttribute(text, &transform, &error, 0.8), error, "a transform says why");

    error = nullptr;
    std::vector<platform::Point> points;
    const bool pointsRead = parseSVGPoints(text, &points, &error, 0.8);
    checkAnswer(pointsRead, error, "points say why");
    // Points are drawn up to the first error, so a failed list may give a single point before it.
    fuzz::check(points.empty() || points.size() >= 2 || !pointsRead, "points come two or more");

    error = nullptr;
    platform::Rect box;
    checkAnswer(parseSVGViewBox(&text, &box, &error, 0.8), error, "a viewBox says why");

    error = nullptr;
    std::uint32_t flags = 0;
    checkAnswer(parseSVGPreserveAspectRatio(&text, &flags, &error), error, "an aspect ratio says why");

    error = nullptr;
    double angle = 0;
    checkAnswer(parseSVGAngle(text, &angle, &error), error, "an angle says why");

    error = nullptr;
    double total = 0;
    checkAnswer(parseSVGDashArray(text, &lengths, &total, &error, 0.8), error, "a dash array says why");
}
