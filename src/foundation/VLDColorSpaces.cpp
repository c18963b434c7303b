#include "foundation/VLDColorSpaces.h"

#include "attributes/VLDImageExt.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaceNaming.h"
#include "foundation/VLDLocalization.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using platform::BitmapImageRep;
using platform::Color;
using platform::ColorSpace;
using platform::ColorSpaceModel;
using platform::Image;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Components within this are unchanged when an edit is described; hue, saturation and brightness move
// further for the same edit, so they get a wider margin.
constexpr double kComponentChangeTolerance = 0.001;
constexpr double kHSBChangeTolerance = 0.04;
// Colour tests of black and white.
constexpr double kOpaqueLimit = 0.99;
constexpr double kBlackLimit = 0.01;
// Components compared for custom colours at most.
constexpr int kMaxCustomComponents = 9;
constexpr int kMaxCarriedComponents = 5;

bool isRGBName(std::string_view name) {
    return name == platform::kCalibratedRGBColorSpace || name == platform::kDeviceRGBColorSpace;
}
bool isWhiteName(std::string_view name) {
    return name == platform::kCalibratedWhiteColorSpace || name == platform::kDeviceWhiteColorSpace;
}

bool within(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance;
}

bool patternsAreEqual(const Color& a, const Color& b) {
    const Ref<Image>& imageA = a.patternImage();
    const Ref<Image>& imageB = b.patternImage();
    if (imageA == imageB)
        return true;
    if (!imageA || !imageB)
        return false;
    Ref<BitmapImageRep> bitmapA = bitmapImageRep(*imageA);
    Ref<BitmapImageRep> bitmapB = bitmapImageRep(*imageB);
    if (bitmapA == bitmapB)
        return true;
    if (!bitmapA || !bitmapB)
        return false;
    if (bitmapA->colorSpaceName() != bitmapB->colorSpaceName() ||
        bitmapA->isPlanar() != bitmapB->isPlanar() || bitmapA->isPlanar() ||
        bitmapA->bytesPerRow() != bitmapB->bytesPerRow() || bitmapA->pixelsHigh() != bitmapB->pixelsHigh())
        return false;
    const std::size_t bytes = static_cast<std::size_t>(bitmapA->bytesPerRow()) * bitmapA->pixelsHigh();
    return bytes == 0 || std::memcmp(bitmapA->bitmapData(), bitmapB->bitmapData(), bytes) == 0;
}

bool componentsWithin(const std::vector<double>& a, const std::vector<double>& b, double tolerance) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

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

// The components of a colour in a gray, RGB or CMYK source model, and its alpha, as the conversion to
// another model reads them.
void sourceComponents(const Color& color, int model, double components[5], double* alpha) {
    auto read = [&](const Ref<const Color>& converted, std::size_t alphaCount) {
        if (!converted)
            return false;
        const std::vector<double> values = converted->components();
        if (values.empty())
            return false;
        std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 5), components);
        if (values.size() == alphaCount)
            *alpha = values.back();
        return true;
    };
    switch (model) {
    case kGrayColorModel: {
        Ref<const Color> gray = color.colorUsingColorSpace(ColorSpace::genericGray());
        if (!gray)
            gray = color.colorUsingColorSpace(ColorSpace::deviceGray());
        read(gray, 2);
        break;
    }
    case kRGBColorModel:
        if (color.colorUsingColorSpace(ColorSpace::genericRGB()) ||
            color.colorUsingColorSpace(ColorSpace::deviceRGB()))
            read(Ref<const Color>::retaining(&color), 4);
        break;
    case kCMYKColorModel:
        if (!read(color.colorUsingColorSpace(ColorSpace::deviceCMYK()), 5))
            components[3] = 1;
        break;
    default:
        break;
    }
}

int modelOfSpaceName(std::string_view spaceName) {
    ColorSpace space;
    return ColorSpace::fromName(spaceName, &space) ? static_cast<int>(space.colorSpaceModel())
                                                   : static_cast<int>(ColorSpaceModel::unknown);
}

} // namespace

std::string_view colorSpaceDisplayName(std::string_view name) {
    if (isWhiteName(name))
        return kGrayScaleTitle;
    if (isRGBName(name))
        return kRGBTitle;
    if (name == platform::kDeviceCMYKColorSpace)
        return kDeviceCMYKTitle;
    return kVariousTitle;
}

std::string_view colorSpaceDisplayNameOfColor(const Color* color) {
    return color ? colorSpaceDisplayName(color->colorSpaceName()) : kVariousTitle;
}

std::string_view commonColorSpaceDisplayName(const Color* a, const Color* b) {
    if (!a || !b || a->colorSpaceName() != b->colorSpaceName())
        return kVariousTitle;
    return colorSpaceDisplayName(a->colorSpaceName());
}

std::optional<std::string> commonColorSpaceName(const std::vector<const VLDColorSpaceNaming*>& objects) {
    if (objects.empty())
        return std::string(kVariousTitle);
    const std::optional<std::string> first = objects[0] ? objects[0]->vldColorSpaceName() : std::nullopt;
    if (first && *first == kVariousTitle)
        return first;
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const std::optional<std::string> title = objects[i] ? objects[i]->vldColorSpaceName() : std::nullopt;
        if (!first || !title || *title != *first)
            return std::string(kVariousTitle);
    }
    return first;
}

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
        return word("Gray");
    if (isRGBName(name))
        return word("RGB");
    if (name == platform::kDeviceWhiteColorSpace)
        return word("White");
    if (name == platform::kDeviceCMYKColorSpace)
        return word("CMYK");
    if (name == platform::kNamedColorSpace)
        return "Name";
    if (name == platform::kPatternColorSpace)
        return word("Pattern");
    if (name == platform::kCustomColorSpace)
        return word("Custom");
    return word("???");
}

int colorModelIndex(std::string_view name) {
    if (name == kRGBTitle || isRGBName(name))
        return kRGBColorModel;
    // The pop-up offers "Device CMYK"; a title that converted to gray would lose the chosen model.
    if (name == platform::kDeviceCMYKColorSpace || name == kDeviceCMYKTitle || name == "CMYK")
        return kCMYKColorModel;
    return kGrayColorModel;
}

bool colorsAreEqual(const Color* a, const Color* b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    const std::string& name = a->colorSpaceName();
    if (name != b->colorSpaceName())
        return false;
    const double t = kColorEqualityTolerance;
    // Device RGB compares like calibrated RGB: equal device colours are the same colour.
    if (isRGBName(name))
        return within(a->redComponent(), b->redComponent(), t) &&
               within(a->greenComponent(), b->greenComponent(), t) &&
               within(a->blueComponent(), b->blueComponent(), t) &&
               within(a->alphaComponent(), b->alphaComponent(), t);
    if (name == platform::kDeviceCMYKColorSpace)
        return within(a->cyanComponent(), b->cyanComponent(), t) &&
               within(a->magentaComponent(), b->magentaComponent(), t) &&
               within(a->yellowComponent(), b->yellowComponent(), t) &&
               within(a->blackComponent(), b->blackComponent(), t) &&
               within(a->alphaComponent(), b->alphaComponent(), t);
    if (isWhiteName(name))
        return within(a->whiteComponent(), b->whiteComponent(), t);
    if (name == platform::kCustomColorSpace) {
        const int count = a->numberOfComponents();
        if (count > kMaxCustomComponents || count != b->numberOfComponents())
            return false;
        return componentsWithin(a->components(), b->components(), t);
    }
    if (name == platform::kPatternColorSpace)
        return patternsAreEqual(*a, *b);
    return false;
}

bool colorsMatchWithinTolerance(const Color* a, const Color* b, double t) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    const std::string& name = a->colorSpaceName();
    if (name != b->colorSpaceName())
        return false;
    const bool alphaWithin = within(a->alphaComponent(), b->alphaComponent(), t);
    if (isRGBName(name))
        return within(a->redComponent(), b->redComponent(), t) &&
               within(a->greenComponent(), b->greenComponent(), t) &&
               within(a->blueComponent(), b->blueComponent(), t) && alphaWithin;
    if (name == platform::kDeviceCMYKColorSpace)
        return within(a->cyanComponent(), b->cyanComponent(), t) &&
               within(a->magentaComponent(), b->magentaComponent(), t) &&
               within(a->yellowComponent(), b->yellowComponent(), t) &&
               within(a->blackComponent(), b->blackComponent(), t) && alphaWithin;
    if (isWhiteName(name))
        return within(a->whiteComponent(), b->whiteComponent(), t) && alphaWithin;
    return false;
}

bool colorIsNearlyWhite(const Color* color, double t) {
    if (!color)
        return false;
    const std::string& name = color->colorSpaceName();
    if (name == platform::kCalibratedRGBColorSpace)
        return within(color->redComponent(), 1, t) && within(color->greenComponent(), 1, t) &&
               within(color->blueComponent(), 1, t);
    if (name == platform::kDeviceCMYKColorSpace)
        return color->blackComponent() < t;
    if (name == platform::kDeviceWhiteColorSpace)
        return color->whiteComponent() > 1 - t;
    return false;
}

bool colorIsOpaqueBlack(const Color* color) {
    Ref<const Color> rgb = color ? color->colorUsingColorSpace(ColorSpace::genericRGB()) : nullptr;
    return rgb && rgb->redComponent() <= kBlackLimit && rgb->greenComponent() <= kBlackLimit &&
           rgb->blueComponent() <= kBlackLimit && rgb->alphaComponent() >= kOpaqueLimit;
}

bool colorIsOpaqueWhite(const Color* color) {
    Ref<const Color> rgb = color ? color->colorUsingColorSpace(ColorSpace::genericRGB()) : nullptr;
    return rgb && rgb->redComponent() >= kOpaqueLimit && rgb->greenComponent() >= kOpaqueLimit &&
           rgb->blueComponent() >= kOpaqueLimit && rgb->alphaComponent() >= kOpaqueLimit;
}

std::optional<std::string> hexColorString(const Color* color) {
    if (!color)
        return std::nullopt;
    Ref<const Color> rgb;
    if (isRGBName(color->colorSpaceName()))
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
    if (isWhiteName(name))
        return whiteDescription(*color);
    if (isRGBName(name))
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

void convertColorComponents(int sourceModel, const double* s, int targetModel, double* t) {
    switch (sourceModel) {
    case kGrayColorModel:
        if (targetModel == kCMYKColorModel) {
            t[0] = t[1] = t[2] = 0;
            t[3] = 1 - s[0];
        } else if (targetModel == kRGBColorModel) {
            t[0] = t[1] = t[2] = s[0];
        } else {
            t[0] = s[0];
        }
        break;
    case kCMYKColorModel: {
        if (targetModel != kRGBColorModel && targetModel != kGrayColorModel) {
            std::copy_n(s, 4, t);
            break;
        }
        const double r = std::max(0.0, 1 - (s[0] + s[3]));
        const double g = std::max(0.0, 1 - (s[1] + s[3]));
        const double b = std::max(0.0, 1 - (s[2] + s[3]));
        if (targetModel == kRGBColorModel) {
            t[0] = r;
            t[1] = g;
            t[2] = b;
        } else {
            t[0] = 0.3 * r + 0.59 * g + 0.11 * b;
            t[1] = t[2] = 0;
        }
        break;
    }
    case kRGBColorModel:
        if (targetModel == kCMYKColorModel) {
            const double c = 1 - s[0], m = 1 - s[1], y = 1 - s[2];
            const double k = std::min({c, m, y});
            t[0] = c - k;
            t[1] = m - k;
            t[2] = y - k;
            t[3] = k;
        } else if (targetModel == kGrayColorModel) {
            t[0] = 0.3 * s[0] + 0.59 * s[1] + 0.11 * s[2];
        } else {
            std::copy_n(s, 3, t);
        }
        break;
    default:
        break;
    }
}

PlistValue colorPropertyListInColorSpace(const Color& color, std::string_view nameOrTitle) {
    const int source = colorModelIndex(color.colorSpaceName());
    const int target = colorModelIndex(nameOrTitle);
    if (source == target)
        return colorToPropertyList(&color);
    double components[5] = {0, 0, 0, 0, 0};
    double alpha = 1;
    sourceComponents(color, source, components, &alpha);
    double converted[5] = {0, 0, 0, 0, 0};
    convertColorComponents(source, components, target, converted);
    Ref<const Color> result;
    if (target == kGrayColorModel)
        result = Color::calibratedWhite(converted[0], alpha);
    else if (target == kRGBColorModel)
        result = Color::calibratedRGB(converted[0], converted[1], converted[2], alpha);
    else
        result = Color::deviceCMYK(converted[0], converted[1], converted[2], converted[3], alpha);
    return colorToPropertyList(result.get());
}

Ref<const Color> blendColors(const Color& a, const Color& b, double f) {
    Ref<const Color> convertedA = Ref<const Color>::retaining(&a);
    Ref<const Color> convertedB = Ref<const Color>::retaining(&b);
    if (a.colorSpaceName() == platform::kDeviceCMYKColorSpace ||
        b.colorSpaceName() == platform::kDeviceCMYKColorSpace) {
        Ref<const Color> cmykA = a.colorUsingColorSpace(ColorSpace::deviceCMYK());
        Ref<const Color> cmykB = b.colorUsingColorSpace(ColorSpace::deviceCMYK());
        if (cmykA && cmykB) {
            auto mix = [f](double x, double y) { return x * (1 - f) + y * f; };
            return Color::deviceCMYK(mix(cmykA->cyanComponent(), cmykB->cyanComponent()),
                                     mix(cmykA->magentaComponent(), cmykB->magentaComponent()),
                                     mix(cmykA->yellowComponent(), cmykB->yellowComponent()),
                                     mix(cmykA->blackComponent(), cmykB->blackComponent()),
                                     mix(cmykA->alphaComponent(), cmykB->alphaComponent()));
        }
        if (cmykA)
            convertedA = cmykA;
        if (cmykB)
            convertedB = cmykB;
    }
    return convertedA->blendedColorWithFraction(f, *convertedB);
}

void unifyColorModels(std::vector<Ref<const Color>>& colors) {
    if (colors.size() < 2)
        return;
    const bool sameSpace = std::all_of(colors.begin(), colors.end(), [&](const Ref<const Color>& c) {
        return c && c->colorSpaceName() == colors[0]->colorSpaceName();
    });
    if (sameSpace)
        return;
    int rgbCount = 0;
    int cmykCount = 0;
    for (const Ref<const Color>& c : colors) {
        const ColorSpaceModel model = c ? c->colorSpaceModel() : ColorSpaceModel::unknown;
        if (model == ColorSpaceModel::rgb)
            ++rgbCount;
        else if (model == ColorSpaceModel::cmyk)
            ++cmykCount;
        else if (model != ColorSpaceModel::gray)
            return;
    }
    const ColorSpaceModel onto = rgbCount > 0 ? ColorSpaceModel::rgb : ColorSpaceModel::cmyk;
    if (rgbCount == 0 && cmykCount == 0)
        return;
    const ColorSpace space =
        onto == ColorSpaceModel::rgb ? ColorSpace::genericRGB() : ColorSpace::genericCMYK();
    for (Ref<const Color>& c : colors) {
        if (c->colorSpaceModel() == onto)
            continue;
        if (Ref<const Color> converted = c->colorUsingColorSpace(space))
            c = converted;
    }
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

PlistValue colorComponentChange(const Color& oldColor, const Color& newColor) {
    const int count = newColor.numberOfComponents();
    if (oldColor.colorSpaceModel() != newColor.colorSpaceModel() || oldColor.numberOfComponents() != count ||
        count > kMaxCarriedComponents)
        return {};
    auto carried = [&](int index, std::string_view valueKey, double value) {
        PlistValue change = colorToPropertyList(&newColor);
        change.set(std::string(kCarryColorSpaceKey), PlistValue::string(newColor.colorSpaceName()));
        change.set(std::string(kCarryNComponentsKey), PlistValue::integer(count));
        change.set(std::string(kCarryComponentIndexKey), PlistValue::integer(index));
        change.set(std::string(valueKey), PlistValue::real(value));
        return change;
    };
    const std::vector<double> before = oldColor.components();
    const std::vector<double> after = newColor.components();
    int changed = -1;
    int changes = 0;
    for (int i = 0; i < count; ++i) {
        if (std::fabs(before[i] - after[i]) > kComponentChangeTolerance) {
            changed = i;
            ++changes;
        }
    }
    if (changes == 1)
        return carried(changed, kCarryNewValueKey, after[changed]);
    if (newColor.colorSpaceModel() == ColorSpaceModel::rgb) {
        double hsbBefore[3], hsbAfter[3];
        oldColor.getHSB(&hsbBefore[0], &hsbBefore[1], &hsbBefore[2], nullptr);
        newColor.getHSB(&hsbAfter[0], &hsbAfter[1], &hsbAfter[2], nullptr);
        changes = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(hsbBefore[i] - hsbAfter[i]) > kHSBChangeTolerance) {
                changed = i;
                ++changes;
            }
        }
        if (changes == 1)
            return carried(changed, kCarryHSBComponentKey, hsbAfter[changed]);
    }
    return {};
}

void applyColorComponentChange(const PlistValue& change, Ref<const Color>* slot) {
    if (!slot)
        return;
    auto replaceByCarried = [&] {
        // A change that holds no readable colour leaves the slot as it was.
        if (Ref<const Color> carried = colorFromPropertyList(change))
            *slot = carried;
    };
    const Color* color = slot->get();
    const PlistValue space = change[kCarryColorSpaceKey];
    const PlistValue countValue = change[kCarryNComponentsKey];
    const PlistValue indexValue = change[kCarryComponentIndexKey];
    const int n = color ? color->numberOfComponents() : 0;
    if (!color || space.isNull() || countValue.isNull() || indexValue.isNull() || n > kMaxCarriedComponents) {
        replaceByCarried();
        return;
    }
    const std::int64_t carriedCount = countValue.integerValue();
    const std::int64_t i = indexValue.integerValue();
    const PlistValue newValue = change[kCarryNewValueKey];
    const double v = newValue.doubleValue();
    const bool valueInRange = !newValue.isNull() && v >= 0 && v <= 1;
    if (valueInRange && n == carriedCount && i >= 0 && i < n &&
        static_cast<int>(color->colorSpaceModel()) == modelOfSpaceName(space.stringValue())) {
        std::vector<double> components = color->components();
        components[static_cast<std::size_t>(i)] = v;
        if (Ref<const Color> edited = Color::withColorSpaceName(color->colorSpaceName(), components)) {
            *slot = edited;
            return;
        }
    }
    const PlistValue hsbValue = change[kCarryHSBComponentKey];
    if (newValue.isNull() && color->colorSpaceModel() == ColorSpaceModel::rgb && !hsbValue.isNull() &&
        i >= 0 && i <= 3) {
        double hsba[4];
        color->getHSB(&hsba[0], &hsba[1], &hsba[2], &hsba[3]);
        hsba[i] = hsbValue.doubleValue();
        *slot = Color::calibratedHSB(hsba[0], hsba[1], hsba[2], hsba[3]);
        return;
    }
    // A change of the carried colour's last component is a change of alpha, which every colour has.
    if (i > 0 && i + 1 == carriedCount && valueInRange && n > 0) {
        std::vector<double> components = color->components();
        components.back() = v;
        if (Ref<const Color> edited = Color::withColorSpaceName(color->colorSpaceName(), components)) {
            *slot = edited;
            return;
        }
    }
    replaceByCarried();
}
