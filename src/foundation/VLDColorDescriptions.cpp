#include "foundation/VLDColorDescriptions.h"

#include "foundation/VLDLocalization.h"

#include "platform/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::ColorSpace;
using platform::Ref;

namespace {

// Two uppercase hexadecimal digits of a component, truncated as the tool tips show them.
std::string truncatedHex(double component) {
    const int value = std::clamp(static_cast<int>(component * 255), 0, 255);
    return fmt::format("{:02X}", value);
}

// The label digits of alpha, only when the colour is not opaque.
std::string alphaHex(double alpha) {
    return static_cast<int>(alpha * 255) <= 254 ? truncatedHex(alpha) : std::string();
}

std::string word(std::string_view text) {
    return localizedAppString(text);
}

std::string rgbDescription(const Color& c) {
    const std::string label = "RGB_" + truncatedHex(c.redComponent()) + truncatedHex(c.greenComponent()) +
                              truncatedHex(c.blueComponent()) + alphaHex(c.alphaComponent());
    const std::string values =
        fmt::format("\n     {}: {:0.3f}\n  {}: {:0.3f}\n    {}: {:0.3f}\n  {}: {:.3f}", word("Red"),
                    c.redComponent(), word("Green"), c.greenComponent(), word("Blue"), c.blueComponent(),
                    word("Alpha"), c.alphaComponent());
    return fmt::format(" {} {}", label, values);
}

std::string cmykDescription(const Color& c) {
    const std::string label = "CMYK_" + truncatedHex(c.cyanComponent()) + truncatedHex(c.magentaComponent()) +
                              truncatedHex(c.yellowComponent()) + truncatedHex(c.blackComponent()) +
                              alphaHex(c.alphaComponent());
    const std::string values = fmt::format(
        "\n {:>9}: {:0.3f}\n {:>9}: {:0.3f}\n {:>9}: {:0.3f}\n {:>9}: {:0.3f}\n {:>9}: {:0.3f}", word("Cyan"),
        c.cyanComponent(), word("Magenta"), c.magentaComponent(), word("Yellow"), c.yellowComponent(),
        word("Black"), c.blackComponent(), word("Alpha"), c.alphaComponent());
    return fmt::format(" {} {}", label, values);
}

std::string whiteDescription(const Color& c) {
    return word("White Color") + fmt::format("\n    {}: {:0.3f}\n  {}: {:0.3f}", word("Gray"),
                                             c.whiteComponent(), word("Alpha"), c.alphaComponent());
}

} // namespace

std::optional<std::string> hexColorString(const Color* color) {
    if (!color)
        return std::nullopt;
    Ref<const Color> rgb;
    if (platform::isRGBColorSpaceName(color->colorSpaceName()))
        rgb = Ref<const Color>::retaining(color);
    else if (!(rgb = color->colorUsingColorSpace(ColorSpace::genericRGB())))
        rgb = color->colorUsingColorSpace(ColorSpace::deviceRGB());
    if (!rgb)
        return std::nullopt;
    auto digits = [](double component) {
        const double value = std::clamp(std::floor(component * 255 + 0.5), 0.0, 255.0);
        return fmt::format("{:02X}", static_cast<int>(value));
    };
    return "#" + digits(rgb->redComponent()) + digits(rgb->greenComponent()) + digits(rgb->blueComponent());
}

std::string colorDescription(const Color* color) {
    if (!color)
        return word("No Color");
    const std::string& name = color->colorSpaceName();
    if (platform::isWhiteColorSpaceName(name))
        return whiteDescription(*color);
    if (platform::isRGBColorSpaceName(name))
        return rgbDescription(*color);
    if (name == platform::kDeviceCMYKColorSpace)
        return cmykDescription(*color);
    if (name == platform::kNamedColorSpace) {
        std::string resolved = "???";
        for (std::string_view space :
             {platform::kCalibratedRGBColorSpace, platform::kDeviceRGBColorSpace,
              platform::kDeviceCMYKColorSpace, platform::kPatternColorSpace,
              platform::kCalibratedWhiteColorSpace, platform::kDeviceWhiteColorSpace}) {
            if (Ref<const Color> converted = color->colorUsingColorSpaceName(space)) {
                resolved = colorDescription(converted.get());
                break;
            }
        }
        return fmt::format("{}: {}\n{}: {}\n{}", word("Named Color"), color->catalogName(), word("Name"),
                           color->colorName(), resolved);
    }
    if (name == platform::kPatternColorSpace)
        return word("Pattern Color");
    if (name == platform::kCustomColorSpace) {
        if (Ref<const Color> rgb = color->colorUsingColorSpace(ColorSpace::genericRGB()))
            return fmt::format("{}\n     {}: {:0.3f}\n  {}: {:0.3f}\n    {}: {:0.3f}\n  {}: {:.3f}",
                               word("Custom"), word("Red"), rgb->redComponent(), word("Green"),
                               rgb->greenComponent(), word("Blue"), rgb->blueComponent(), word("Alpha"),
                               rgb->alphaComponent());
        return fmt::format("{} {}", word("Custom"), word("Color"));
    }
    return "Unknown color model.";
}
