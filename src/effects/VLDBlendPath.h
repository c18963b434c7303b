#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {
class BezierPath;
class Color;
class GraphicsContext;
} // namespace platform

// One generated step of a blend: the path with the line attributes it was drawn with, the colours it was
// filled and stroked in (none where it was not) and its bounds, the path's outset by half its line width.
// Made once per step while a blend draws, then only read or moved. Main thread only.
class VLDBlendPath : public platform::Object {
public:
    VLDBlendPath();
    ~VLDBlendPath() override;

    // A copy of the path and colours, with the same bounds.
    platform::Ref<VLDBlendPath> copy() const;

    const platform::Ref<platform::BezierPath>& blendPath() const { return path; }
    // A path of one element or more also sets the bounds; an empty or absent one leaves them.
    void setBlendPath(platform::Ref<platform::BezierPath> value);
    const platform::Ref<const platform::Color>& blendLineColor() const { return lineColor; }
    void setBlendLineColor(platform::Ref<const platform::Color> value) { lineColor = std::move(value); }
    const platform::Ref<const platform::Color>& blendFillColor() const { return fillColor; }
    void setBlendFillColor(platform::Ref<const platform::Color> value) { fillColor = std::move(value); }
    platform::Rect blendBounds() const { return bounds; }
    void setBlendBounds(const platform::Rect& value) { bounds = value; }

    void movePathWithVector(platform::Point vector);
    // Paint the step when its bounds meet rect; nothing without a path or the colour.
    void fillInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;
    void strokeInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;

private:
    platform::Ref<platform::BezierPath> path;
    platform::Ref<const platform::Color> lineColor;
    platform::Rect bounds;
    platform::Ref<const platform::Color> fillColor;
};
