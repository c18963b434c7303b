#include "attributes/VLDColorList.h"

#include "foundation/VLDHexStrings.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

using platform::Color;
using platform::ColorList;
using platform::ColorSpaceModel;
using platform::Ref;

namespace {

// Listed colours closer than this in every component are the same entry.
constexpr double kListColorTolerance = 1.0 / 128;
// Counters added to a key already in use run from 1 to this.
constexpr int kMaxKeyCounter = 99;

unsigned componentByte(double component) {
    const double scaled = component * 255;
    if (!(scaled > 0))
        return 0;
    return scaled >= 255 ? 255u : static_cast<unsigned>(scaled);
}

void appendByte(std::string& key, unsigned byte) {
    key += hexDigitCharacter(byte >> 4);
    key += hexDigitCharacter(byte & 0xF);
}

std::string componentKey(std::string_view prefix, std::initializer_list<double> components, double alpha) {
    std::string key(prefix);
    for (double component : components)
        appendByte(key, componentByte(component));
    const unsigned alphaByte = componentByte(alpha);
    if (alphaByte < 255)
        appendByte(key, alphaByte);
    return key;
}

std::string uniqueKey(const ColorList& list, const std::string& key) {
    if (!list.hasKey(key))
        return key;
    for (int counter = 1; counter <= kMaxKeyCounter; ++counter) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", counter);
        std::string candidate = key + suffix;
        if (!list.hasKey(candidate))
            return candidate;
    }
    return key;
}

bool within(double a, double b) {
    return std::fabs(a - b) < kListColorTolerance;
}

} // namespace

bool colorIsListable(const Color& color) {
    const std::string& space = color.colorSpaceName();
    return space == platform::kCalibratedRGBColorSpace || space == platform::kDeviceRGBColorSpace ||
           space == platform::kDeviceCMYKColorSpace;
}

bool colorsMatchForColorList(const Color& a, const Color& b) {
    if (&a == &b)
        return true;
    if (a.colorSpaceName() != b.colorSpaceName() || !within(a.alphaComponent(), b.alphaComponent()))
        return false;
    if (a.colorSpaceModel() == ColorSpaceModel::cmyk)
        return within(a.cyanComponent(), b.cyanComponent()) &&
               within(a.yellowComponent(), b.yellowComponent()) &&
               within(a.magentaComponent(), b.magentaComponent()) &&
               within(a.blackComponent(), b.blackComponent());
    return within(a.redComponent(), b.redComponent()) && within(a.blueComponent(), b.blueComponent()) &&
           within(a.greenComponent(), b.greenComponent());
}

std::string rgbNameWithColor(const ColorList& list, const Color& color) {
    return uniqueKey(list, componentKey("RGB_",
                                        {color.redComponent(), color.greenComponent(), color.blueComponent()},
                                        color.alphaComponent()));
}

std::string cmykNameWithColor(const ColorList& list, const Color& color) {
    return uniqueKey(list, componentKey("CMYK_",
                                        {color.cyanComponent(), color.magentaComponent(),
                                         color.yellowComponent(), color.blackComponent()},
                                        color.alphaComponent()));
}

void VLDColorList::addColor(const Ref<const Color>& color, bool allowDuplicates) {
    if (!color || !colorIsListable(*color))
        return;
    if (!allowDuplicates) {
        for (const std::string& key : allKeys()) {
            const Ref<const Color> listed = colorWithKey(key);
            if (listed && colorsMatchForColorList(*listed, *color))
                return;
        }
    }
    const std::string key = color->colorSpaceModel() == ColorSpaceModel::cmyk
                                ? cmykNameWithColor(*this, *color)
                                : rgbNameWithColor(*this, *color);
    // Every counter is taken: the colour would overwrite another entry.
    if (hasKey(key))
        return;
    setColorForKey(color, key);
}
