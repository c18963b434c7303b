#include "attributes/VLDGradientDrawingInternal.h"

namespace gradient_drawing {

void drawSpot(const VLDGradientFill&, platform::GraphicsContext&, const GradientDrawTarget&) {}
void drawConical(const VLDGradientFill&, platform::GraphicsContext&, const GradientDrawTarget&) {}
void drawConicBlend(const VLDGradientFill&, platform::GraphicsContext&, const GradientDrawTarget&) {}

} // namespace gradient_drawing
