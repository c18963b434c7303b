#include "attributes/VLDGradientDrawingInternal.h"

namespace gradient_drawing {

void drawBurst(const VLDGradientFill&, platform::GraphicsContext&, const GradientDrawTarget&) {}

} // namespace gradient_drawing
