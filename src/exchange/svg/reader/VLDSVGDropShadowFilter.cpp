#include "exchange/svg/reader/VLDSVGDropShadowFilter.h"

#include "attributes/VLDShadow.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/PlaneGeometry.h"

#include "platform/Color.h"
#include "platform/ErrorInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using platform::Ref;

namespace svgdropshadowdetail {

// A drop shadow's blur radius as the canvas takes it, twice the deviation of the SVG blur that looks
// like it: the canvas blurs with a gaussian of half the radius.
constexpr double kDeviationToBlurRadius = 2;
// Entries of a colour matrix that are not exactly zero by less than this still count as zero.
constexpr double kMatrixSlack = 1e-9;

const std::string* attributeOf(const SVGAttributes& attributes, std::string_view name) {
    return svgAttribute(attributes, name);
}

bool readsAs(const SVGAttributes& attributes, std::string_view name, std::string_view value) {
    const std::string* given = attributeOf(attributes, name);
    return given && *given == value;
}

// A number attribute; fallback when it is not given, nothing when it does not read.
std::optional<double> numberOf(const SVGAttributes& attributes, std::string_view name, double fallback) {
    const std::string* value = attributeOf(attributes, name);
    if (!value)
        return fallback;
    std::vector<double> numbers;
    Ref<const platform::ErrorInfo> ignored;
    if (!parseSVGNumbersWithUnits(*value, &numbers, &ignored, 1.0) || numbers.empty() ||
        !std::isfinite(numbers.front()))
        return std::nullopt;
    // A blur of two deviations is a drop shadow only when they are equal.
    if (numbers.size() > 1 && numbers[1] != numbers[0])
        return std::nullopt;
    return numbers.front();
}

// The colour a matrix paints a blurred alpha in: every colour row takes the alpha or a constant alone,
// the alpha row scales the alpha. Null for any other matrix.
Ref<const platform::Color> matrixColor(const SVGAttributes& attributes) {
    if (!readsAs(attributes, "type", "matrix"))
        return nullptr;
    const std::string* values = attributeOf(attributes, "values");
    std::vector<double> m;
    Ref<const platform::ErrorInfo> ignored;
    if (!values || !parseSVGNumbersWithUnits(*values, &m, &ignored, 1.0) || m.size() != 20)
        return nullptr;
    double rgba[4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            if (std::fabs(m[row * 5 + column]) > kMatrixSlack)
                return nullptr;
        rgba[row] = row < 3 ? m[row * 5 + 3] + m[row * 5 + 4] : m[row * 5 + 3];
        if (row == 3 && std::fabs(m[row * 5 + 4]) > kMatrixSlack)
            return nullptr;
        if (!std::isfinite(rgba[row]))
            return nullptr;
        rgba[row] = std::clamp(rgba[row], 0.0, 1.0);
    }
    return platform::Color::calibratedRGB(rgba[0], rgba[1], rgba[2], rgba[3]);
}

} // namespace svgdropshadowdetail

using namespace svgdropshadowdetail;

void VLDSVGDropShadowFilter::addPart(std::string_view name, const SVGAttributes& attributes) {
    parts.push_back({std::string(name), attributes});
}

std::optional<VLDSVGDropShadowFilter::Shape> VLDSVGDropShadowFilter::shape() const {
    // The form this program writes: the source's alpha blurred, coloured by a matrix or left black,
    // moved, then merged under the source.
    std::size_t at = 0;
    const auto next = [&](std::string_view name) -> const Part* {
        return at < parts.size() && parts[at].name == name ? &parts[at++] : nullptr;
    };
    Shape made;
    const Part* blur = next("feGaussianBlur");
    if (!blur || !readsAs(blur->attributes, "in", "SourceAlpha"))
        return std::nullopt;
    const std::optional<double> deviation = numberOf(blur->attributes, "stdDeviation", 0);
    if (!deviation || *deviation < 0)
        return std::nullopt;
    made.deviation = *deviation;
    if (const Part* matrix = next("feColorMatrix")) {
        made.color = matrixColor(matrix->attributes);
        if (!made.color)
            return std::nullopt;
    }
    const Part* offset = next("feOffset");
    if (!offset)
        return std::nullopt;
    const std::optional<double> dx = numberOf(offset->attributes, "dx", 0);
    const std::optional<double> dy = numberOf(offset->attributes, "dy", 0);
    if (!dx || !dy)
        return std::nullopt;
    made.shift = {*dx, *dy};
    const Part* merge = next("feMerge");
    const Part* under = next("feMergeNode");
    const Part* over = next("feMergeNode");
    const std::string* moved = attributeOf(offset->attributes, "result");
    if (!merge || !under || !over || at != parts.size() || !moved ||
        !readsAs(under->attributes, "in", *moved) || !readsAs(over->attributes, "in", "SourceGraphic"))
        return std::nullopt;
    return made;
}

Ref<const VLDShadow> VLDSVGDropShadowFilter::shadowUnder(const platform::AffineTransform& transform,
                                                         double pixelScale) const {
    const std::optional<Shape> made = shape();
    if (!made)
        return nullptr;
    const platform::Point start = transform.transformPoint({0, 0});
    const platform::Point end =
        transform.transformPoint({made->shift.x * pixelScale, made->shift.y * pixelScale});
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double scale = std::sqrt(std::fabs(transform.determinant())) * pixelScale;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(scale))
        return nullptr;
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    shadow->setShadowColor(made->color ? made->color : platform::Color::calibratedRGB(0, 0, 0, 1));
    // The shift in the page's sense, y down; the angle counts up the page.
    shadow->setShadowDrop(std::hypot(dx, dy));
    shadow->setShadowAngleDegrees(radiansToDegrees(std::atan2(-dy, dx)));
    shadow->setShadowBlurRadius(made->deviation * scale * kDeviationToBlurRadius);
    return VLDShadow::withShadow(*shadow);
}

std::string VLDSVGDropShadowFilter::filterReference(std::string_view value) {
    const auto trimmed = [](std::string_view text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
        return text;
    };
    std::string_view text = trimmed(value);
    if (!text.starts_with("url(") || !text.ends_with(")"))
        return {};
    text = trimmed(text.substr(4, text.size() - 5));
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
        text = trimmed(text.substr(1, text.size() - 2));
    return text.size() > 1 && text.front() == '#' ? std::string(text) : std::string();
}
