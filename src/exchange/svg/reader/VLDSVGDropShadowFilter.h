#pragma once

#include "exchange/svg/reader/VLDSVGStyleText.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDShadow;
namespace platform {
class Color;
} // namespace platform

// An SVG filter definition, read for the one effect graphics here hold: a drop shadow, the graphic's
// alpha blurred, painted in one colour, moved and laid under the graphic. Any other filter stays unread.
class VLDSVGDropShadowFilter {
public:
    // The filter's primitives and merge nodes in file order, their children included.
    void addPart(std::string_view name, const SVGAttributes& attributes);

    // Whether the parts make a drop shadow.
    bool makesDropShadow() const { return shape().has_value(); }
    // The shadow the parts make, in the user space of the element that uses the filter, which transform
    // takes to the drawing after pixelScale; null when they make anything else.
    platform::Ref<const VLDShadow> shadowUnder(const platform::AffineTransform& transform,
                                               double pixelScale) const;

    // The "#id" inside a "url(#id)" filter value; empty for any other value.
    static std::string filterReference(std::string_view value);

private:
    struct Part {
        std::string name;
        SVGAttributes attributes;
    };
    // What the parts make: blur, shift and colour, the colour null for black.
    struct Shape {
        double deviation = 0;
        platform::Point shift;
        platform::Ref<const platform::Color> color;
    };
    std::optional<Shape> shape() const;

    std::vector<Part> parts;
};
