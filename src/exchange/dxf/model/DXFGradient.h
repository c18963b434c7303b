#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>

namespace platform {
class Color;
}
class VLDGradientFill;

// The gradient shapes of a HATCH (group code 470), as codes the reader and writer share.
enum DXFGradientShape : std::int32_t {
    kDXFGradientLinear = 280,
    kDXFGradientCylinder,
    kDXFGradientInvCylinder,
    kDXFGradientSpherical,
    kDXFGradientHemispherical,
    kDXFGradientCurved,
    kDXFGradientInvSpherical,
    kDXFGradientInvHemispherical,
    kDXFGradientInvCurved,
};

// The gradient's colour count: one colour and a tint (group code 452 non-zero), or two colours.
enum DXFGradientColorCount : std::int32_t { kDXFGradientOneColor = 820, kDXFGradientTwoColors = 821 };

// The DXF name of a shape; "LINEAR" for every code outside 281 to 288.
std::string dxfGradientNameForShape(std::int32_t shape);
// The shape of a DXF name, in any case; LINEAR for a name outside the list.
std::int32_t dxfGradientShapeForName(const std::string& name);

// Turns a HATCH's gradient definition into the program's gradient fill: its type, colours, stops, angle,
// radius and convergence by shape.
class DXFGradient : public platform::Object {
public:
    // a and b are the gradient's two colours (b made from a and the tint for one colour); a missing one
    // is taken as black, as a colour that does not convert is. angle in radians, drawing orientation.
    DXFGradient(std::int32_t colorCount, std::int32_t shape, platform::Ref<const platform::Color> a,
                platform::Ref<const platform::Color> b, double angle, double centered, double tintFraction);
    ~DXFGradient() override;

    // Null for a shape outside 280 to 288.
    const platform::Ref<const VLDGradientFill>& vldGradientFill() const { return fill; }

    // The second colour of a one-colour gradient: a's hue darkened towards black for low tints and
    // lightened towards white for high ones.
    static platform::Ref<const platform::Color> tintedColor(const platform::Color& a, double tint);

private:
    void linear(const platform::Color& left, const platform::Color& right, double angle, double centered);
    void cylinder(const platform::Color& left, const platform::Color& right, double angle, double centered);
    void spherical(const platform::Color& left, const platform::Color& right, double angle, double centered);
    void hemispherical(const platform::Color& left, const platform::Color& right, double angle,
                       double centered);
    void curved(const platform::Color& left, const platform::Color& right, double angle, double centered);

    platform::Ref<const VLDGradientFill> fill;
};
