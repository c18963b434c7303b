#pragma once

// The band routines of each gradient family, reached through drawGradientFill.

#include "attributes/VLDGradientDrawing.h"

namespace gradient_drawing {

// 1 / (levels − 1): the colour step between neighbouring bands.
double bandFractionStep(const VLDGradientFill& gradient);
// The fill path when it can carry bands (4 elements or more), else null.
const platform::BezierPath* bandablePath(const GradientDrawTarget& target);
// Strokes or fills path in the gradient's colour at fraction.
void strokeAtFraction(GradientBandSink& sink, const VLDGradientFill& gradient,
                      const platform::BezierPath& path, double fraction, const GradientBandId& id = {});
void fillAtFraction(GradientBandSink& sink, const VLDGradientFill& gradient, const platform::BezierPath& path,
                    double fraction, const GradientBandId& id = {});
// The id of level k.
inline GradientBandId levelBand(std::int64_t k, char half = 0) {
    return {GradientBandId::Kind::level, k, 0, half};
}

// The bands of the screen: painted into a context.
class ContextBandSink : public GradientBandSink {
public:
    explicit ContextBandSink(platform::GraphicsContext& c) : context(c) {}
    void clipToFill(const platform::BezierPath& path) override;
    void endClip() override;
    void strokeBand(const platform::BezierPath& path, const platform::Color& color,
                    const GradientBandId&) override;
    void fillBand(const platform::BezierPath& path, const platform::Color& color,
                  const GradientBandId&) override;

private:
    platform::GraphicsContext& context;
};

// Clips the sink's bands to the fill path for as long as it lives.
class ClippedToFill {
public:
    ClippedToFill(GradientBandSink& sink, const platform::BezierPath& fillPath);
    ~ClippedToFill();
    ClippedToFill(const ClippedToFill&) = delete;
    ClippedToFill& operator=(const ClippedToFill&) = delete;

private:
    GradientBandSink& sink;
};

// The centre of the radiating types: as on screen, or without the dead zone for files.
platform::Point bandCenter(const VLDGradientFill& gradient, const GradientBandSink& sink,
                           const GradientDrawTarget& target);

void drawSpot(const VLDGradientFill& gradient, GradientBandSink& sink, const GradientDrawTarget& target);
void drawConical(const VLDGradientFill& gradient, GradientBandSink& sink, const GradientDrawTarget& target);
void drawConicBlend(const VLDGradientFill& gradient, GradientBandSink& sink,
                    const GradientDrawTarget& target);
void drawBurst(const VLDGradientFill& gradient, GradientBandSink& sink, const GradientDrawTarget& target);

} // namespace gradient_drawing
