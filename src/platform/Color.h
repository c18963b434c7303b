#pragma once

#include "platform/Object.h"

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

enum class ColorSpaceModel { unknown = -1, gray = 0, rgb = 1, cmyk = 2, lab = 3, deviceN = 4, indexed = 5,
                             pattern = 6 };

// An immutable colour, shared as Ref<const Color>.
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
    static Ref<const Color> withColorSpaceName(std::string_view spaceName, const std::vector<double>& components);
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

    // The same colour in another space; null when it cannot be converted (a pattern to RGB).
    Ref<const Color> colorUsingColorSpaceName(std::string_view spaceName) const;
    Ref<const Color> colorWithAlphaComponent(double a) const;
    // fraction of other mixed into this, in RGB; null when either has no RGB form.
    Ref<const Color> blendedColorWithFraction(double fraction, const Color& other) const;
    // Red, green, blue and alpha for drawing, whatever the space; false for a pattern colour.
    bool getRGBA(double rgba[4]) const;

    bool isEqual(const Color& other) const;

private:
    Color() = default;
    friend Ref<Color> makeColorObject();

    std::string spaceName;
    double values[4] = {0, 0, 0, 0}; // in the space's own order
    double alpha = 1;
    std::string catalog;
    std::string name;
    Ref<const Color> resolvedColor;
    Ref<Image> pattern;
};

} // namespace platform
