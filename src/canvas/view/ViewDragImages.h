#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include <cstdint>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
namespace platform {
class BezierPath;

class GraphicsContext;

}; // namespace platform

// The picture a drag of the selection shows in place of the graphics, and where it stands. Owned by its
// view; main thread only.
class ViewDragImages {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewDragImages(VLDDocumentView& view) : view_(view) {}
    ViewDragImages(const ViewDragImages&) = delete;
    ViewDragImages& operator=(const ViewDragImages&) = delete;

    const platform::Ref<platform::Image>& dragImage() const { return drag; }
    void setDragImage(platform::Ref<platform::Image> image) { drag = std::move(image); }
    // The picture a move shows in place of the graphics, drawn as the application's move-image setting
    // asks, in the view's units and cut 35 % of the visible size beyond each side of it; clippedOffset
    // receives how far its bottom left corner lies from visibleBounds'. Null when no bitmap can be made.
    platform::Ref<platform::Image> buildDragImageWithGraphics(const Graphics& graphics,
                                                              const platform::Rect& visibleBounds,
                                                              const platform::Rect& hiddenBounds,
                                                              platform::Point* clippedOffset);
    // The same picture drawn as setting asks, whatever the application's setting.
    platform::Ref<platform::Image> buildDragImageWithSetting(const Graphics& graphics,
                                                             const platform::Rect& visibleBounds,
                                                             std::int32_t setting,
                                                             platform::Point* clippedOffset);
    // The dashed outline and shade of the settings that ask for them, and markers on each side where the
    // picture was cut, in the view's coordinates; path is scratch.
    void drawMoveImageEffectsWithRect(platform::GraphicsContext& context, platform::BezierPath& path,
                                      const platform::Rect& imageRect, const platform::Rect& fullRect,
                                      std::int32_t setting, double clipInset) const;
    // Five triangles pointing out of one side of rect.
    static void drawLeftChoppedArrowsWithRect(platform::GraphicsContext& context, platform::BezierPath& path,
                                              const platform::Rect& rect, double lineWidth);
    static void drawRightChoppedArrowsWithRect(platform::GraphicsContext& context, platform::BezierPath& path,
                                               const platform::Rect& rect, double lineWidth);
    static void drawTopChoppedArrowsWithRect(platform::GraphicsContext& context, platform::BezierPath& path,
                                             const platform::Rect& rect, double lineWidth);
    static void drawBottomChoppedArrowsWithRect(platform::GraphicsContext& context,
                                                platform::BezierPath& path, const platform::Rect& rect,
                                                double lineWidth);
    platform::Point currentImagePoint() const { return imagePoint; }
    void setCurrentImagePoint(platform::Point point) { imagePoint = point; }

private:
    VLDDocumentView& view_;
    platform::Ref<platform::Image> drag;
    platform::Point imagePoint;
};
