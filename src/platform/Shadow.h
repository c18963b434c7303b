#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {

// A drop shadow as the context draws it and text carries it as an attribute: an offset, a blur radius
// and a colour. Shared as Ref<const Shadow> once set as an attribute.
//
// The offset is in the context's base units (points, unaffected by the current transform) and, as
// stored shadows expect, a positive height moves the shadow up on the page even in the flipped
// contexts we draw into.
class Shadow : public Object {
public:
    Shadow() = default;
    Shadow(Size offset, double blurRadius, Ref<const Color> color)
        : shadowOffset(offset), blur(blurRadius), shadowColor(std::move(color)) {}
    static Ref<Shadow> shadow(Size offset, double blurRadius, Ref<const Color> color = nullptr) {
        return make<Shadow>(offset, blurRadius, std::move(color));
    }
    Ref<Shadow> copy() const { return make<Shadow>(shadowOffset, blur, shadowColor); }

    Size offset() const { return shadowOffset; }
    void setOffset(Size s) { shadowOffset = s; }
    // A negative radius counts as zero.
    double blurRadius() const { return blur; }
    void setBlurRadius(double r) { blur = r; }
    // Null means the default: black at one third opacity.
    const Ref<const Color>& color() const { return shadowColor; }
    void setColor(Ref<const Color> c) { shadowColor = std::move(c); }

    bool isEqual(const Shadow& other) const {
        return shadowOffset == other.shadowOffset && blur == other.blur &&
               (shadowColor == other.shadowColor ||
                (shadowColor && other.shadowColor && shadowColor->isEqual(*other.shadowColor)));
    }

private:
    Size shadowOffset;
    double blur = 0;
    Ref<const Color> shadowColor;
};

} // namespace platform
