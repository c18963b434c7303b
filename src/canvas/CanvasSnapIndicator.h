#pragma once

#include "platform/Object.h"

namespace platform {
class GraphicsContext;
} // namespace platform

// The snap indicators the view shows while snapping, made by the snap tools.
enum class CanvasSnapKind { drawing, vertex, horizontalGuide, verticalGuide, orientGuide, list };

class CanvasSnapIndicator : public platform::Object {
public:
    virtual bool showSnap() const = 0;
    virtual void drawSnap(platform::GraphicsContext& context) = 0;
    // snapSnap(false) hides the indicator.
    virtual void snapSnap(bool snap) = 0;
};
