/*
 * Maps colour-space names to display titles, short labels and model numbers, and titles back to
 * names. The titles are fixed English keys that are compared as they stand, so they must stay
 * unlocalised until they are shown; colorSpaceShortName is the exception and returns text for
 * display. Going from a name to a title and back loses detail, because several spaces share one
 * title. No state is kept except the title list, built on first use.
 */
#include "foundation/VLDColorSpaces.h"

#include "foundation/VLDColorSpaceNaming.h"
#include "foundation/VLDLocalization.h"

using platform::Color;
using platform::ColorSpaceModel;
using platform::Ref;

std::string_view colorSpaceDisplayName(std::string_view name) {
    if (platform::isWhiteColorSpaceName(name))
        return kGrayScaleTitle;
    if (platform::isRGBColorSpaceName(name))
        return kRGBTitle;
    if (name == platform::kDeviceCMYKColorSpace)
        return kDeviceCMYKTitle;
    return kVariousTitle;
}

std::string_view colorSpaceDisplayNameOfColor(const Color* color) {
    return color ? colorSpaceDisplayName(color->colorSpaceName()) : kVariousTitle;
}

// Raw names are compared before titles, so two spaces that carry the same title, such as the two
// kinds of white, still give "Various" together.
std::string_view commonColorSpaceDisplayName(const Color* a, const Color* b) {
    if (!a || !b || a->colorSpaceName() != b->colorSpaceName())
        return kVariousTitle;
    return colorSpaceDisplayName(a->colorSpaceName());
}

std::optional<std::string> commonColorSpaceName(const std::vector<const VLDColorSpaceNaming*>& objects) {
    if (objects.empty())
        return std::string(kVariousTitle);
    const std::optional<std::string> first = objects[0] ? objects[0]->vldColorSpaceName() : std::nullopt;
    // A first answer of "Various" settles the result, so the other objects need not be asked.
    if (first && *first == kVariousTitle)
        return first;
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const std::optional<std::string> title = objects[i] ? objects[i]->vldColorSpaceName() : std::nullopt;
        // No colour counts as a difference even between colourless objects: two of them give
        // "Various", while a single one skips the loop and returns nothing.
        if (!first || !title || *title != *first)
            return std::string(kVariousTitle);
    }
    return first;
}

// Each title yields one representative space, so a device white titled "Gray Scale" comes back as
// calibrated white.
std::optional<std::string_view> colorSpaceNameFromDisplayName(std::string_view title) {
    if (title == kGrayScaleTitle)
        return platform::kCalibratedWhiteColorSpace;
    if (title == kRGBTitle)
        return platform::kCalibratedRGBColorSpace;
    if (title == kDeviceCMYKTitle || title == "CMYK")
        return platform::kDeviceCMYKColorSpace;
    if (title == kVariousTitle)
        return platform::kNamedColorSpace;
    return std::nullopt;
}

const std::vector<std::string>& colorSpacePopupTitles() {
    static const std::vector<std::string> titles{std::string(kVariousTitle), std::string(kGrayScaleTitle),
                                                 std::string(kRGBTitle), std::string(kDeviceCMYKTitle)};
    return titles;
}

std::string colorSpaceShortName(std::string_view name) {
    if (name == platform::kCalibratedWhiteColorSpace)
        return localizedAppString("Gray");
    if (platform::isRGBColorSpaceName(name))
        return localizedAppString("RGB");
    // Device white is tested apart from calibrated white because the two have different labels,
    // though they share a display title.
    if (name == platform::kDeviceWhiteColorSpace)
        return localizedAppString("White");
    if (name == platform::kDeviceCMYKColorSpace)
        return localizedAppString("CMYK");
    if (name == platform::kNamedColorSpace)
        return "Name";
    if (name == platform::kPatternColorSpace)
        return localizedAppString("Pattern");
    if (name == platform::kCustomColorSpace)
        return localizedAppString("Custom");
    return localizedAppString("???");
}

int colorModelIndex(std::string_view name) {
    if (name == kRGBTitle || platform::isRGBColorSpaceName(name))
        return kRGBColorModel;
    // The pop-up offers "Device CMYK"; a title that converted to gray would lose the chosen model.
    if (name == platform::kDeviceCMYKColorSpace || name == kDeviceCMYKTitle || name == "CMYK")
        return kCMYKColorModel;
    // Patterns, unknown names and "Various" end here too, so a caller cannot tell them from a real
    // gray.
    return kGrayColorModel;
}

Ref<const Color> initialColorForColorSpace(ColorSpaceModel model) {
    switch (model) {
    case ColorSpaceModel::rgb:
        return Color::deviceRGB(0, 0, 0, 1);
    case ColorSpaceModel::cmyk:
        return Color::deviceCMYK(0, 0, 0, 0, 1);
    case ColorSpaceModel::deviceN:
        return Color::deviceRGB(1, 1, 1, 1);
    case ColorSpaceModel::unknown:
    case ColorSpaceModel::gray:
    case ColorSpaceModel::lab:
    case ColorSpaceModel::indexed:
    case ColorSpaceModel::pattern:
        return Color::deviceWhite(0, 1);
    }
    return nullptr;
}
