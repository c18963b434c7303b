/*
 * Computes with the settings of one transform: the factor pair in force, scaled lengths, the
 * settings that undo it, and new font sizes for styled text. Lengths and font sizes go by the
 * horizontal factor alone, so the uniform lock matters only to workingFactor. The rest translates
 * between method codes and their names through two fixed tables, searched by shared templates.
 * Only scaleTextFontSizeWithString changes anything outside the object, namely the text passed to
 * it.
 */
#include "attributes/VLDTransMorphMethod.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"

#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <array>
#include <cmath>

namespace {

// The position in each table is the code, so the order must follow the TextMorph and
// AnnotationMorph enums in the header.
constexpr std::array<std::string_view, 4> kTextMorphNames = {"Box", "Stretch", "Font", "Width"};
constexpr std::array<std::string_view, 3> kAnnotationMorphNames = {"Font", "Metrics", "Both"};

// The reciprocal of a factor large enough to invert, else 1.
double inverseFactor(double factor) {
    // The comparison is strict and fails for NaN, so 0.0001 itself, zero and NaN all give 1; 0.5
    // gives 2 and -4 gives -0.25.
    return std::fabs(factor) > VLDTransMorphMethod::minimumScaleValue() && std::isfinite(factor) ? 1 / factor
                                                                                                 : 1.0;
}

template <std::size_t N>
std::optional<std::string> nameOfCode(const std::array<std::string_view, N>& names, std::int32_t code,
                                      bool localize) {
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return std::nullopt;
    const std::string_view name = names[static_cast<std::size_t>(code)];
    return localize ? localizedAppString(name) : std::string(name);
}

// Finds the first entry equal to the name, case included. The localize flag must match the one the
// name was made with, since only that form is compared.
template <std::size_t N>
std::optional<std::int32_t> codeOfName(const std::array<std::string_view, N>& names, std::string_view name,
                                       bool localize) {
    for (std::size_t i = 0; i < N; ++i)
        if ((localize ? localizedAppString(names[i]) : std::string(names[i])) == name)
            return static_cast<std::int32_t>(i);
    return std::nullopt;
}

template <std::size_t N>
std::vector<std::string> localizedNames(const std::array<std::string_view, N>& names) {
    std::vector<std::string> shown;
    for (std::string_view name : names)
        shown.push_back(localizedAppString(name));
    return shown;
}

} // namespace

platform::Size VLDTransMorphMethod::workingFactor() const {
    // With the lock on, factors (2, 3) act as (2, 2); the stored height is untouched and counts
    // again once the lock is off.
    return uniform ? platform::Size{scaleFactor.width, scaleFactor.width} : scaleFactor;
}

double VLDTransMorphMethod::scaledAttributeLength(double length) const {
    const double scaled = length * std::fabs(scaleFactor.width);
    return std::isfinite(scaled) ? scaled : length;
}

VLDTransMorphMethod VLDTransMorphMethod::inverseMorphMethod() const {
    // Starting from a copy keeps the lock, the scaling switches and the chosen methods, so the
    // inverse applies to the same attributes.
    VLDTransMorphMethod inverse = *this;
    inverse.scaleFactor = {inverseFactor(scaleFactor.width), inverseFactor(scaleFactor.height)};
    // A turn of 30° comes back as 330°, not -30°.
    inverse.rotateDegrees = radiansToDegrees(normalizedAngle(degreesToRadians(-rotateDegrees)));
    inverse.translateVector = {-translateVector.x, -translateVector.y};
    return inverse;
}

bool VLDTransMorphMethod::scaleTextFontSizeWithString(platform::MutableAttributedString& text) const {
    if (text.length() == 0)
        return false;
    const std::vector<platform::AttributedString::Run> runs = text.attributeRuns({0, text.length()});
    if (runs.empty())
        return false;
    // Collected first: changing a run's attributes moves the runs the walk would read.
    std::vector<std::pair<platform::Range, platform::TextAttributes>> changed;
    for (const platform::AttributedString::Run& run : runs) {
        platform::Ref<const platform::Font> font = run.attributes->font();
        if (!font)
            font = platform::Font::withFamily("Helvetica", platform::Font::kDefaultPointSize);
        // Without that family the default font stands in at the same size.
        if (!font)
            font = platform::Font::defaultFont(platform::Font::kDefaultPointSize);
        if (!font)
            continue;
        // The old size loses its fraction before scaling, and halves round up: 11.8 points at
        // factor 1.5 becomes 11, then 16.5, then 17.
        const double size = std::floor(scaleFactor.width * std::trunc(font->pointSize()) + 0.5);
        // A negative factor, or one so small that the size rounds to 0, leaves the run as it was.
        if (!std::isfinite(size) || size <= 0)
            continue;
        const platform::Ref<const platform::Font> sized = font->withSize(size);
        if (sized.get() == font.get() || sized->pointSize() == font->pointSize())
            continue;
        // Working on a copy keeps the run's other attributes when the set is written back.
        platform::TextAttributes attributes = *run.attributes;
        attributes.set(platform::kFontAttributeName, sized);
        changed.emplace_back(run.range, std::move(attributes));
    }
    // The collected ranges stay valid throughout, because only attributes change and never the
    // characters.
    for (const auto& [range, attributes] : changed)
        text.setAttributes(attributes, range);
    // True means the text had runs to look at, even if no font size changed.
    return true;
}

std::optional<std::string> VLDTransMorphMethod::nameWithTextMorphMethod(std::int32_t code, bool localize) {
    return nameOfCode(kTextMorphNames, code, localize);
}

std::int32_t VLDTransMorphMethod::textMorphMethodWithName(std::string_view name, bool localize) {
    return codeOfName(kTextMorphNames, name, localize).value_or(kTextStretch);
}

const std::vector<std::string>& VLDTransMorphMethod::namesTextMorphMethod() {
    // Built on the first call and kept, so the names stay in the language in force then and the
    // returned reference remains valid.
    static const std::vector<std::string> names = localizedNames(kTextMorphNames);
    return names;
}

std::optional<std::string> VLDTransMorphMethod::nameWithAnnotationMorphMethod(std::int32_t code,
                                                                              bool localize) {
    return nameOfCode(kAnnotationMorphNames, code, localize);
}

std::int32_t VLDTransMorphMethod::annotationMorphMethodWithName(std::string_view name, bool localize) {
    const std::optional<std::int32_t> code = codeOfName(kAnnotationMorphNames, name, localize);
    return code && *code != kAnnotationBoth ? *code : kAnnotationBoth;
}

const std::vector<std::string>& VLDTransMorphMethod::namesAnnotationMorphMethod() {
    static const std::vector<std::string> names = localizedNames(kAnnotationMorphNames);
    return names;
}
