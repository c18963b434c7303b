#pragma once

#include "platform/Geometry.h"
#include "platform/View.h"

#include <array>

namespace platform {
class BezierPath;
} // namespace platform

// The outline the details drawer draws around its tab view: a rectangle across the drawer, from just
// above to just below the outlined view, its corners cut at 45 degrees, stroked in the theme's dark
// colour. Main thread only.
class VLDGDetailsTabView : public platform::View {
public:
    static constexpr double kLineWidth = 2;
    // How much of each corner the outline cuts off.
    static constexpr double kChamfer = 1.875;

    using View::View;

    bool isFlipped() const override { return true; }
    // The view outlined; null outlines a zero rectangle.
    void setGDetailsTabViewRef(platform::View* view) { outlined = view; }
    // The outline's eight corners for bounds around a view of frame outlined, in drawing order.
    static std::array<platform::Point, 8> outlinePoints(const platform::Rect& bounds,
                                                        const platform::Rect& outlined);
    static platform::Ref<platform::BezierPath> outlinePath(const platform::Rect& bounds,
                                                           const platform::Rect& outlined);

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    platform::View* outlined = nullptr;
};
