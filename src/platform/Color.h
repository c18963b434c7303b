#pragma once

#include "platform/Object.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Image;

// Colour-space names, spelled as stored files and the model compare them.
inline constexpr std::string_view kCalibratedRGBColorSpace = "NSCalibratedRGBColorSpace";
inline constexpr std::string_view kDeviceRGBColorSpace = "NSDeviceRGBColorSpace";
inline constexpr std::string_view kCalibratedWhiteColorSpace = "NSCalibratedWhiteColorSpace";
inline constexpr std::string_view kDeviceWhiteColorSpace = "NSDeviceWhiteColorSpace";
inline constexpr std::string_view kDeviceCMYKColorSpace = "NSDeviceCMYKColorSpace";
inline constexpr std::string_view kNamedColorSpace = "NSNamedColorSpace";
inline constexpr std::string_view kPatternColorSpace = "NSPatternColorSpace";
inline constexpr std::string_view kCustomColorSpace = "NSCustomColorSpace";

enum class ColorSpaceModel {
    unknown = -1,
    gray = 0,
    rgb = 1,
    cmyk = 2,
    lab = 3,
    deviceN = 4,
    indexed = 5,
    pattern = 6
};

// Colour components without alpha of a model: 1 gray, 3 RGB, 4 CMYK, 0 for the others.
int colorComponentCount(ColorSpaceModel model);
// The conversions between the models, by the formulas stored drawings were converted with: grey from RGB
// by luminance; RGB from CMYK with black taken off each channel, limited to 0…1; CMYK from RGB with the
// part cyan, magenta and yellow share moved into black.
double grayFromRGB(const double rgb[3]);
void rgbFromCMYK(const double cmyk[4], double rgb[3]);
void cmykFromRGB(const double rgb[3], double cmyk[4]);
// Calibrated or device RGB, and calibrated or device white: the names whose colours hold the same numbers.
bool isRGBColorSpaceName(std::string_view name);
bool isWhiteColorSpaceName(std::string_view name);

// A colour-space object: what colours are converted to and made in. Without colour management the
// generic, device and sRGB spaces of one model hold the same numbers; colours converted into them carry
// the matching colour-space name (generic and sRGB the calibrated name, the device spaces the device name).
class ColorSpace {
public:
    enum class Kind {
        genericRGB,
        deviceRGB,
        sRGB,
        genericGray,
        deviceGray,
        genericCMYK,
        deviceCMYK,
        pattern
    };

    constexpr ColorSpace() = default;
    constexpr explicit ColorSpace(Kind kind) : spaceKind(kind) {}
    static constexpr ColorSpace genericRGB() { return ColorSpace(Kind::genericRGB); }
    static constexpr ColorSpace deviceRGB() { return ColorSpace(Kind::deviceRGB); }
    static constexpr ColorSpace sRGB() { return ColorSpace(Kind::sRGB); }
    static constexpr ColorSpace genericGray() { return ColorSpace(Kind::genericGray); }
    static constexpr ColorSpace deviceGray() { return ColorSpace(Kind::deviceGray); }
    static constexpr ColorSpace genericCMYK() { return ColorSpace(Kind::genericCMYK); }
    static constexpr ColorSpace deviceCMYK() { return ColorSpace(Kind::deviceCMYK); }
    static constexpr ColorSpace pattern() { return ColorSpace(Kind::pattern); }
    // The space of a colour-space name; false for the named and custom spaces and unknown names.
    static bool fromName(std::string_view spaceName, ColorSpace* space);

    Kind kind() const { return spaceKind; }
    ColorSpaceModel colorSpaceModel() const;
    // Colour components without alpha: 1 gray, 3 RGB, 4 CMYK, 0 pattern.
    int numberOfColorComponents() const;
    // The colour-space name colours in this space carry.
    std::string_view colorSpaceName() const;

    friend bool operator==(ColorSpace, ColorSpace) = default;

private:
    Kind spaceKind = Kind::genericRGB;
};

// An immutable colour, shared as Ref<const Color>. Components and alpha are limited to 0…1 when made (a
// value that is not a number reads as 0).
class Color : public Object {
public:
    static Ref<const Color> calibratedRGB(double r, double g, double b, double a = 1);
    static Ref<const Color> deviceRGB(double r, double g, double b, double a = 1);
    static Ref<const Color> calibratedWhite(double white, double a = 1);
    static Ref<const Color> deviceWhite(double white, double a = 1);
    static Ref<const Color> deviceCMYK(double c, double m, double y, double k, double a = 1);
    static Ref<const Color> calibratedHSB(double hue, double saturation, double brightness, double a = 1);
    static Ref<const Color> deviceHSB(double hue, double saturation, double brightness, double a = 1);
    // Components in the space's order, alpha last; null when the space or count is wrong.
    static Ref<const Color> withColorSpaceName(std::string_view spaceName,
                                               const std::vector<double>& components);
    static Ref<const Color> withColorSpace(const ColorSpace& space, const std::vector<double>& components);
    static Ref<const Color> patternWithImage(const Ref<Image>& image);
    // A colour from a named list; resolved is what it draws as.
    static Ref<const Color> named(std::string_view catalogName, std::string_view colorName,
                                  const Ref<const Color>& resolved);

    static Ref<const Color> black();
    static Ref<const Color> white();
    static Ref<const Color> gray();
    static Ref<const Color> lightGray();
    static Ref<const Color> darkGray();
    static Ref<const Color> clear();

    const std::string& colorSpaceName() const { return spaceName; }
    ColorSpaceModel colorSpaceModel() const;
    // The colour's space; false for named colours.
    bool colorSpace(ColorSpace* space) const;
    // Component count with alpha, as stored; 0 for named and pattern colours.
    int numberOfComponents() const;
    std::vector<double> components() const;

    // Component accessors answer for the matching model only, else 0.
    double redComponent() const;
    double greenComponent() const;
    double blueComponent() const;
    double whiteComponent() const;
    double cyanComponent() const;
    double magentaComponent() const;
    double yellowComponent() const;
    double blackComponent() const;
    double alphaComponent() const { return alpha; }
    // Hue, saturation and brightness of an RGB colour, each in 0…1.
    void getHSB(double* hue, double* saturation, double* brightness, double* a) const;

    const std::string& catalogName() const { return catalog; }
    const std::string& colorName() const { return name; }
    const Ref<Image>& patternImage() const { return pattern; }
    // What a named colour draws as; null for other colours.
    const Ref<const Color>& resolved() const { return resolvedColor; }

    // The same colour in another space; null when it cannot be converted (a pattern to RGB). Grey is
    // 0.3 r + 0.59 g + 0.11 b; RGB to CMYK takes the common part of 1 − r, 1 − g, 1 − b as black; CMYK to
    // RGB is 1 − (c + k) and so on, limited to 0…1. Converting to the named space answers a named colour
    // itself, and a pattern converts only to the pattern space.
    Ref<const Color> colorUsingColorSpaceName(std::string_view spaceName) const;
    Ref<const Color> colorUsingColorSpace(const ColorSpace& space) const;
    Ref<const Color> colorWithAlphaComponent(double a) const;
    // fraction (limited to 0…1) of other mixed into this, alpha included, as a calibrated RGB colour;
    // null when either has no RGB form.
    Ref<const Color> blendedColorWithFraction(double fraction, const Color& other) const;
    // Red, green, blue and alpha for drawing, whatever the space; false for a pattern colour.
    bool getRGBA(double rgba[4]) const;

    // Same space, catalogue and colour names, components and alpha; patterns by the same image.
    bool isEqual(const Color& other) const;

    // Whether colour panels and wells leave out opacity: one setting for the whole process, on until
    // turned off.
    static bool ignoresAlpha();
    static void setIgnoresAlpha(bool value);

private:
    Color() = default;
    static Ref<Color> create(std::string_view spaceName, std::initializer_list<double> values, double alpha);

    std::string spaceName;
    double values[4] = {0, 0, 0, 0}; // in the space's own order
    double alpha = 1;
    std::string catalog;
    std::string name;
    Ref<const Color> resolvedColor;
    Ref<Image> pattern;
};

} // namespace platform
