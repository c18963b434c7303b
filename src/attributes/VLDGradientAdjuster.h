#pragma once

#include "attributes/VLDGradientFill.h"

#include "platform/Geometry.h"
#include "platform/GraphicsContext.h"

#include <cstdint>

// The on-screen adjuster of a gradient: a knob on an arm from the graphic's centre that turns the angle
// and, for the types that use it, sets the radius; the Conical and ConicBlend types add a knob on a
// circle that turns the symmetry axis. Coordinates are the graphic's (y grows downward).

// Knob codes of the adjuster, beyond the graphic's own knob numbers.
inline constexpr std::int64_t kGradientAdjusterKnob = 0x8000000;
inline constexpr std::int64_t kGradientSymmetryKnob = 0x8000001;

// Where the adjuster of a gradient sits on a graphic with hidden bounds `bounds` whose handles are 2 h
// wide. The knob rects are zero while the graphic is too small to show the adjuster.
struct GradientAdjusterGeometry {
    platform::Point center;
    // Half the smaller side of the bounds.
    double reach = 0;
    double halfHandle = 0;
    platform::Point armStart;
    platform::Point knobCenter;
    double symmetryDiameter = 0;
    platform::Point symmetryKnobCenter;
    platform::Rect adjusterKnobRect{};
    platform::Rect symmetryKnobRect{};
    bool shown() const { return adjusterKnobRect.size.width > 0; }
};

GradientAdjusterGeometry gradientAdjusterGeometry(const VLDGradientFill& gradient,
                                                  const platform::Rect& bounds, double halfHandleWidth);

// Draws the adjuster in the theme's gradient-handle colour of the window's state; nothing when the
// geometry is not shown.
void drawOnScreenGradientAdjuster(const VLDGradientFill& gradient, platform::GraphicsContext& context,
                                  const GradientAdjusterGeometry& geometry, bool windowIsMain);

// The adjuster knob when point lies on it (tried first), the symmetry knob of the types that have one,
// else 0.
std::int64_t gradientAdjusterKnobUnderPoint(const VLDGradientFill& gradient,
                                            const GradientAdjusterGeometry& geometry, platform::Point point);

// The burst rect kept inside the unit square: origin within 0…0.9, sides at least 0.1 reaching at most 1.
platform::Rect clampBurstRect(const platform::Rect& rect);
