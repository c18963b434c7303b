/*
 * Makes colours, converts them between grey, RGB and CMYK, and reads them back as components, RGBA
 * or hue, saturation and brightness. The factories end in create, which limits the numbers to 0…1,
 * so the conversions can use stored values as they are. A colour keeps its space as a name, and
 * ColorSpace::fromName turns that into the kind and model that decide how many slots count and
 * which formula applies. Named colours hold no numbers of their own and rely on their resolved
 * colour; pattern colours hold an image and have no RGB form.
 */
#include "platform/Color.h"

#include "platform/Image.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {
namespace {

// Luminance weights of the grey conversions; stored drawings were converted with exactly these.
constexpr double kRedWeight = 0.3;
constexpr double kGreenWeight = 0.59;
constexpr double kBlueWeight = 0.11;

// Comparisons with NaN are false, so clamp would hand it through; it is turned into 0 first.
// Infinities end at 0 or 1.
double unit(double v) {
    if (std::isnan(v))
        return 0;
    return std::clamp(v, 0.0, 1.0);
}

// Splits the hue circle into six sectors; in each, one channel stays at full brightness, one at
// the low value p, and the third moves between them as q or t. Hue 0.5 with saturation and
// brightness 1 gives h = 3, sector 3, f = 0, p = 0 and q = 1, so the row {p, q, brightness} yields
// 0, 1, 1.
void rgbFromHSB(double hue, double saturation, double brightness, double rgb[3]) {
    hue = unit(hue);
    saturation = unit(saturation);
    brightness = unit(brightness);
    if (saturation == 0) {
        rgb[0] = rgb[1] = rgb[2] = brightness;
        return;
    }
    // Hue 1 is the same point on the circle as 0. Without the fold it would give sector 6, one
    // past the last row of the table.
    const double h = (hue >= 1 ? 0 : hue) * 6;
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    const double p = brightness * (1 - saturation);
    const double q = brightness * (1 - saturation * f);
    const double t = brightness * (1 - saturation * (1 - f));
    const double table[6][3] = {{brightness, t, p}, {q, brightness, p}, {p, brightness, t},
                                {p, q, brightness}, {t, p, brightness}, {brightness, p, q}};
    std::copy(table[sector], table[sector] + 3, rgb);
}

} // namespace

// ColorSpace

bool ColorSpace::fromName(std::string_view spaceName, ColorSpace* space) {
    // Several kinds share a name, so kind to name and back is not a round trip: sRGB comes back as
    // genericRGB, and genericCMYK as deviceCMYK.
    ColorSpace found;
    if (spaceName == kCalibratedRGBColorSpace)
        found = genericRGB();
    else if (spaceName == kDeviceRGBColorSpace)
        found = deviceRGB();
    else if (spaceName == kCalibratedWhiteColorSpace)
        found = genericGray();
    else if (spaceName == kDeviceWhiteColorSpace)
        found = deviceGray();
    else if (spaceName == kDeviceCMYKColorSpace)
        found = deviceCMYK();
    else if (spaceName == kPatternColorSpace)
        found = pattern();
    else
        return false;
    // The output is optional, so a caller can merely test a name, and it is written only when the
    // name is known.
    if (space)
        *space = found;
    return true;
}

ColorSpaceModel ColorSpace::colorSpaceModel() const {
    switch (spaceKind) {
    case Kind::genericRGB:
    case Kind::deviceRGB:
    case Kind::sRGB:
        return ColorSpaceModel::rgb;
    case Kind::genericGray:
    case Kind::deviceGray:
        return ColorSpaceModel::gray;
    case Kind::genericCMYK:
    case Kind::deviceCMYK:
        return ColorSpaceModel::cmyk;
    case Kind::pattern:
        return ColorSpaceModel::pattern;
    }
    return ColorSpaceModel::unknown;
}

double grayFromRGB(const double rgb[3]) {
    return kRedWeight * rgb[0] + kGreenWeight * rgb[1] + kBlueWeight * rgb[2];
}

// Ink and black add up before the subtraction and can pass 1, hence the limit: 0.2, 0.5, 0 with
// black 0.6 gives 0.2, 0 (from -0.1) and 0.4.
void rgbFromCMYK(const double cmyk[4], double rgb[3]) {
    for (int i = 0; i < 3; ++i)
        rgb[i] = unit(1 - (cmyk[i] + cmyk[3]));
}

// Expects channels in 0…1. RGB 0.2, 0.4, 0.6 has complements 0.8, 0.6, 0.4; the smallest, 0.4,
// becomes black and leaves 0.4, 0.2, 0. At least one of the three inks therefore ends at 0.
void cmykFromRGB(const double rgb[3], double cmyk[4]) {
    const double c = 1 - rgb[0], m = 1 - rgb[1], y = 1 - rgb[2];
    const double k = std::min({c, m, y});
    cmyk[0] = c - k;
    cmyk[1] = m - k;
    cmyk[2] = y - k;
    cmyk[3] = k;
}

bool isRGBColorSpaceName(std::string_view name) {
    return name == kCalibratedRGBColorSpace || name == kDeviceRGBColorSpace;
}

bool isWhiteColorSpaceName(std::string_view name) {
    return name == kCalibratedWhiteColorSpace || name == kDeviceWhiteColorSpace;
}

int colorComponentCount(ColorSpaceModel model) {
    switch (model) {
    case ColorSpaceModel::rgb:
        return 3;
    case ColorSpaceModel::gray:
        return 1;
    case ColorSpaceModel::cmyk:
        return 4;
    default:
        return 0;
    }
}

int ColorSpace::numberOfColorComponents() const {
    return colorComponentCount(colorSpaceModel());
}

std::string_view ColorSpace::colorSpaceName() const {
    switch (spaceKind) {
    case Kind::genericRGB:
    case Kind::sRGB:
        return kCalibratedRGBColorSpace;
    case Kind::deviceRGB:
        return kDeviceRGBColorSpace;
    case Kind::genericGray:
        return kCalibratedWhiteColorSpace;
    case Kind::deviceGray:
        return kDeviceWhiteColorSpace;
    case Kind::genericCMYK:
    case Kind::deviceCMYK:
        return kDeviceCMYKColorSpace;
    case Kind::pattern:
        return kPatternColorSpace;
    }
    return kCustomColorSpace;
}

// Color

Ref<Color> Color::create(std::string_view spaceName, std::initializer_list<double> values, double alpha) {
    // The array has four slots, so no caller may pass more than four values. Slots not given stay
    // 0, which isEqual depends on because it compares all four whatever the space.
    Ref<Color> color = Ref<Color>::adopt(new Color());
    color->spaceName = spaceName;
    int i = 0;
    for (double v : values)
        color->values[i++] = unit(v);
    color->alpha = unit(alpha);
    return color;
}

Ref<const Color> Color::calibratedRGB(double r, double g, double b, double a) {
    return create(kCalibratedRGBColorSpace, {r, g, b}, a);
}

Ref<const Color> Color::deviceRGB(double r, double g, double b, double a) {
    return create(kDeviceRGBColorSpace, {r, g, b}, a);
}

Ref<const Color> Color::calibratedWhite(double white, double a) {
    return create(kCalibratedWhiteColorSpace, {white}, a);
}

Ref<const Color> Color::deviceWhite(double white, double a) {
    return create(kDeviceWhiteColorSpace, {white}, a);
}

Ref<const Color> Color::deviceCMYK(double c, double m, double y, double k, double a) {
    return create(kDeviceCMYKColorSpace, {c, m, y, k}, a);
}

Ref<const Color> Color::calibratedHSB(double hue, double saturation, double brightness, double a) {
    double rgb[3];
    rgbFromHSB(hue, saturation, brightness, rgb);
    return calibratedRGB(rgb[0], rgb[1], rgb[2], a);
}

Ref<const Color> Color::deviceHSB(double hue, double saturation, double brightness, double a) {
    double rgb[3];
    rgbFromHSB(hue, saturation, brightness, rgb);
    return deviceRGB(rgb[0], rgb[1], rgb[2], a);
}

Ref<const Color> Color::withColorSpaceName(std::string_view name, const std::vector<double>& components) {
    ColorSpace space;
    if (!ColorSpace::fromName(name, &space) || space.kind() == ColorSpace::Kind::pattern)
        return nullptr;
    return withColorSpace(space, components);
}

Ref<const Color> Color::withColorSpace(const ColorSpace& space, const std::vector<double>& c) {
    const int n = space.numberOfColorComponents();
    // The count must match exactly, since the code below indexes without further checks: grey
    // needs two numbers, RGB four and CMYK five. The pattern space has no components and is turned
    // away here as well.
    if (n == 0 || static_cast<int>(c.size()) != n + 1)
        return nullptr;
    // The colour keeps only this name, not the space it was made from, so one made in sRGB is
    // afterwards a calibrated RGB colour.
    std::string_view name = space.colorSpaceName();
    switch (n) {
    case 1:
        return create(name, {c[0]}, c[1]);
    case 3:
        return create(name, {c[0], c[1], c[2]}, c[3]);
    default:
        return create(name, {c[0], c[1], c[2], c[3]}, c[4]);
    }
}

Ref<const Color> Color::patternWithImage(const Ref<Image>& image) {
    if (!image)
        return nullptr;
    Ref<Color> color = create(kPatternColorSpace, {}, 1);
    color->pattern = image;
    return color;
}

Ref<const Color> Color::named(std::string_view catalogName, std::string_view colorName,
                              const Ref<const Color>& resolved) {
    // The alpha is copied from the resolved colour when there is one, and from then on belongs to
    // the named colour. The component slots stay 0, so the numbers have to be fetched through
    // resolvedColor.
    Ref<Color> color = create(kNamedColorSpace, {}, resolved ? resolved->alphaComponent() : 1);
    color->catalog = catalogName;
    color->name = colorName;
    color->resolvedColor = resolved;
    return color;
}

Ref<const Color> Color::black() {
    return calibratedWhite(0);
}
namespace {

// Atomic because the flag serves the whole process and may be read and set on different threads.
// Relaxed order is enough as long as no other data is published through it.
std::atomic<bool> alphaIgnored{true};

} // namespace

bool Color::ignoresAlpha() {
    return alphaIgnored.load(std::memory_order_relaxed);
}

void Color::setIgnoresAlpha(bool value) {
    alphaIgnored.store(value, std::memory_order_relaxed);
}

Ref<const Color> Color::white() {
    return calibratedWhite(1);
}
Ref<const Color> Color::gray() {
    return calibratedWhite(0.5);
}
Ref<const Color> Color::lightGray() {
    return calibratedWhite(2.0 / 3);
}
Ref<const Color> Color::darkGray() {
    return calibratedWhite(1.0 / 3);
}
Ref<const Color> Color::clear() {
    return calibratedWhite(0, 0);
}

bool Color::colorSpace(ColorSpace* space) const {
    return ColorSpace::fromName(spaceName, space);
}

ColorSpaceModel Color::colorSpaceModel() const {
    ColorSpace space;
    return colorSpace(&space) ? space.colorSpaceModel() : ColorSpaceModel::unknown;
}

// Includes alpha: 2 for grey, 4 for RGB, 5 for CMYK. components() uses the 0 for named and pattern
// colours to return an empty vector.
int Color::numberOfComponents() const {
    ColorSpace space;
    if (!colorSpace(&space) || space.numberOfColorComponents() == 0)
        return 0;
    return space.numberOfColorComponents() + 1;
}

std::vector<double> Color::components() const {
    const int n = numberOfComponents();
    if (n == 0)
        return {};
    // Alpha lives outside the array, so one fewer than the count is copied and alpha is appended
    // last, the order withColorSpace expects.
    std::vector<double> result(values, values + (n - 1));
    result.push_back(alpha);
    return result;
}

// This and the accessors below look at the colour's own space name without converting. A named
// colour answers 0 even if it resolves to RGB, so convert it first when the numbers matter.
double Color::redComponent() const {
    return isRGBColorSpaceName(spaceName) ? values[0] : 0;
}
double Color::greenComponent() const {
    return isRGBColorSpaceName(spaceName) ? values[1] : 0;
}
double Color::blueComponent() const {
    return isRGBColorSpaceName(spaceName) ? values[2] : 0;
}
double Color::whiteComponent() const {
    return isWhiteColorSpaceName(spaceName) ? values[0] : 0;
}
double Color::cyanComponent() const {
    return spaceName == kDeviceCMYKColorSpace ? values[0] : 0;
}
double Color::magentaComponent() const {
    return spaceName == kDeviceCMYKColorSpace ? values[1] : 0;
}
double Color::yellowComponent() const {
    return spaceName == kDeviceCMYKColorSpace ? values[2] : 0;
}
double Color::blackComponent() const {
    return spaceName == kDeviceCMYKColorSpace ? values[3] : 0;
}

// Writes to rgba only on success; getHSB relies on that for its starting values.
bool Color::getRGBA(double rgba[4]) const {
    if (spaceName == kNamedColorSpace) {
        if (!resolvedColor || !resolvedColor->getRGBA(rgba))
            return false;
        // The named colour's own alpha replaces the resolved one, because colorWithAlphaComponent
        // changes only the former.
        rgba[3] = alpha;
        return true;
    }
    if (isRGBColorSpaceName(spaceName)) {
        std::copy(values, values + 3, rgba);
    } else if (isWhiteColorSpaceName(spaceName)) {
        rgba[0] = rgba[1] = rgba[2] = values[0];
    } else if (spaceName == kDeviceCMYKColorSpace) {
        rgbFromCMYK(values, rgba);
    } else {
        return false;
    }
    rgba[3] = alpha;
    return true;
}

void Color::getHSB(double* hue, double* saturation, double* brightness, double* a) const {
    // A colour without an RGB form leaves these values in place and so reads as black, with hue
    // and saturation 0 and its own alpha.
    double rgba[4] = {0, 0, 0, alpha};
    getRGBA(rgba);
    const double high = std::max({rgba[0], rgba[1], rgba[2]});
    const double low = std::min({rgba[0], rgba[1], rgba[2]});
    const double delta = high - low;
    double h = 0;
    if (delta > 0) {
        // The largest channel picks the third of the circle, and the difference of the other two
        // gives the offset within it. For 0, 1, 1 green is tested before blue, so h = 2 + 1 = 3,
        // and a sixth of that is 0.5. Red with more blue than green comes out negative and is
        // wrapped: 1, 0, 0.5 gives about -0.083, then 0.917.
        if (high == rgba[0])
            h = (rgba[1] - rgba[2]) / delta;
        else if (high == rgba[1])
            h = 2 + (rgba[2] - rgba[0]) / delta;
        else
            h = 4 + (rgba[0] - rgba[1]) / delta;
        h /= 6;
        if (h < 0)
            h += 1;
    }
    if (hue)
        *hue = h;
    if (saturation)
        *saturation = high > 0 ? delta / high : 0;
    if (brightness)
        *brightness = high;
    if (a)
        *a = rgba[3];
}

Ref<const Color> Color::colorUsingColorSpaceName(std::string_view target) const {
    // Handled before the lookup because fromName does not know the named space. Other colours
    // cannot become named ones and give null.
    if (target == kNamedColorSpace)
        return spaceName == kNamedColorSpace ? Ref<const Color>::retaining(this) : nullptr;
    ColorSpace space;
    if (!ColorSpace::fromName(target, &space))
        return nullptr;
    return colorUsingColorSpace(space);
}

Ref<const Color> Color::colorUsingColorSpace(const ColorSpace& space) const {
    // Compares names rather than kinds, so asking a calibrated colour for sRGB returns the same
    // object. It must come before the pattern test below, or a pattern could not convert to its
    // own space.
    if (space.colorSpaceName() == spaceName)
        return Ref<const Color>::retaining(this);
    if (spaceName == kNamedColorSpace) {
        if (!resolvedColor)
            return nullptr;
        // The alpha is moved onto the resolved colour first, so the result has this colour's
        // opacity and not that of the list entry.
        return resolvedColor->colorWithAlphaComponent(alpha)->colorUsingColorSpace(space);
    }
    if (spaceName == kPatternColorSpace || space.kind() == ColorSpace::Kind::pattern)
        return nullptr;

    const ColorSpaceModel from = colorSpaceModel();
    const std::string_view name = space.colorSpaceName();
    double rgb[3] = {0, 0, 0};
    // Within one model the numbers are carried over and only the name changes. Grey from CMYK goes
    // through RGB first.
    switch (space.colorSpaceModel()) {
    case ColorSpaceModel::rgb: {
        if (from == ColorSpaceModel::gray)
            rgb[0] = rgb[1] = rgb[2] = values[0];
        else if (from == ColorSpaceModel::cmyk)
            rgbFromCMYK(values, rgb);
        else if (from == ColorSpaceModel::rgb)
            std::copy(values, values + 3, rgb);
        else
            return nullptr;
        return create(name, {rgb[0], rgb[1], rgb[2]}, alpha);
    }
    case ColorSpaceModel::gray: {
        if (from == ColorSpaceModel::gray)
            return create(name, {values[0]}, alpha);
        if (from == ColorSpaceModel::cmyk)
            rgbFromCMYK(values, rgb);
        else if (from == ColorSpaceModel::rgb)
            std::copy(values, values + 3, rgb);
        else
            return nullptr;
        return create(name, {grayFromRGB(rgb)}, alpha);
    }
    case ColorSpaceModel::cmyk: {
        double cmyk[4];
        // Grey becomes black ink alone: white 0.25 gives black 0.75 and no cyan, magenta or
        // yellow.
        if (from == ColorSpaceModel::gray)
            return create(name, {0, 0, 0, 1 - values[0]}, alpha);
        if (from == ColorSpaceModel::cmyk)
            return create(name, {values[0], values[1], values[2], values[3]}, alpha);
        if (from != ColorSpaceModel::rgb)
            return nullptr;
        cmykFromRGB(values, cmyk);
        return create(name, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}, alpha);
    }
    default:
        return nullptr;
    }
}

// The values were limited when this colour was made, so they are copied as they are; only the new
// alpha passes through unit. The names, resolved colour and image come along too, so this works
// for named and pattern colours. A field added to Color has to be copied here.
Ref<const Color> Color::colorWithAlphaComponent(double a) const {
    Ref<Color> color = create(spaceName, {}, a);
    std::copy(values, values + 4, color->values);
    color->catalog = catalog;
    color->name = name;
    color->resolvedColor = resolvedColor;
    color->pattern = pattern;
    return color;
}

Ref<const Color> Color::blendedColorWithFraction(double fraction, const Color& other) const {
    double a[4], b[4];
    if (!getRGBA(a) || !other.getRGBA(b))
        return nullptr;
    const double f = unit(fraction);
    double mixed[4];
    // The channels are mixed without weighting them by alpha. Since clear() is black with alpha 0,
    // half white and half clear gives 0.5 in all four.
    for (int i = 0; i < 4; ++i)
        mixed[i] = a[i] * (1 - f) + b[i] * f;
    return calibratedRGB(mixed[0], mixed[1], mixed[2], mixed[3]);
}

// Numbers are compared exactly, without tolerance. The resolved colour takes no part, so named
// colours with the same names and alpha are equal even if they draw differently.
bool Color::isEqual(const Color& other) const {
    if (this == &other)
        return true;
    if (spaceName != other.spaceName || alpha != other.alpha || catalog != other.catalog ||
        name != other.name || pattern != other.pattern)
        return false;
    return std::equal(values, values + 4, other.values);
}

} // namespace platform
