#pragma once

#include "panels/VLDBrushBezierView.h"

// The brushes panel's view of its placeholder sets: shows the current one with a dashed frame, and a set
// dropped onto it joins the stock and becomes current. The sets live in the panel's placeholder list.
// Main thread only.
class VLDBrushPlaceholderBezierView : public VLDBrushBezierView {
public:
    // The artwork keeps this far inside the frame.
    static constexpr double kArtworkInset = 8;

    explicit VLDBrushPlaceholderBezierView(const platform::Rect& frame);

    void addBrushPlaceholderPath(const platform::Ref<const VLDBrushPaths>& set) override;
    platform::Ref<const VLDBrushPaths> returnBrushPlaceholderPath() const override;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
};
