#pragma once

// The band routines of each gradient family, reached through drawGradientFill.

#include "attributes/VLDGradientDrawing.h"

namespace gradient_drawing {

// 1 / (levels − 1): the colour step between neighbouring bands.
double bandFractionStep(const VLDGradientFill& gradient);
// The fill path when it can carry bands (4 elements or more), else null.
const platform::BezierPath* bandablePath(const GradientDrawTarget& target);
// Strokes or fills path in the gradient's colour at fraction.
void strokeAtFraction(platform::GraphicsContext& context, const VLDGradientFill& gradient,
                      const platform::BezierPath& path, double fraction);
void fillAtFraction(platform::GraphicsContext& context, const VLDGradientFill& gradient,
                    const platform::BezierPath& path, double fraction);

// Saves the state and clips to the fill path for as long as it lives.
class ClippedToFill {
public:
    ClippedToFill(platform::GraphicsContext& context, const platform::BezierPath& fillPath);
    ~ClippedToFill();
    ClippedToFill(const ClippedToFill&) = delete;
    ClippedToFill& operator=(const ClippedToFill&) = delete;

private:
    platform::GraphicsContext& context;
};

void drawSpot(const VLDGradientFill& gradient, platform::GraphicsContext& context,
              const GradientDrawTarget& target);
void drawConical(const VLDGradientFill& gradient, platform::GraphicsContext& context,
                 const GradientDrawTarget& target);
void drawConicBlend(const VLDGradientFill& gradient, platform::GraphicsContext& context,
                    const GradientDrawTarget& target);
void drawBurst(const VLDGradientFill& gradient, platform::GraphicsContext& context,
               const GradientDrawTarget& target);

} // namespace gradient_drawing
