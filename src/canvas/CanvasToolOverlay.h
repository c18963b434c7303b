#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

class VLDColorModification;
namespace platform {
class GraphicsContext;
} // namespace platform

// A running tool's outline drawn over the drawing: the knife, the vertex insert picker, the rotator.
class CanvasToolOverlay : public platform::Object {
public:
    virtual void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                              const VLDColorModification& colorModification) = 0;
};
