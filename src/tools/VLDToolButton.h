#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>

namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform
class VLDToolController;

// One tool cell of a tool matrix. In the "Flat" palette look it draws an octagonal button filled and
// outlined in the interface theme's colours, with an inner outline while its palette holds the tool;
// in the "Apple" look a plain standard button.
class VLDToolButton : public platform::Object {
public:
    // The button outline lies this far inside the cell, with this corner cut and line width; the sticky
    // outline a further inset inside it.
    static constexpr double kButtonInset = 2.8;
    static constexpr double kButtonCut = 1.0;
    static constexpr double kButtonLineWidth = 1.0;
    static constexpr double kStickyInset = 2.9;
    static constexpr double kStickyCut = 2.0;
    static constexpr double kStickyLineWidth = 3.0;
    // A user image larger than its cell allows is scaled into the cell less these margins.
    static constexpr double kUserImageMargin = 12;
    static constexpr double kUserImageLeft = 4;
    static constexpr double kUserImageTop = 6;

    VLDToolButton();
    ~VLDToolButton() override;

    void setVLDToolController(VLDToolController* controller) { toolController = controller; }
    VLDToolController* vldToolController() const { return toolController; }

    bool state() const { return on; }
    void setState(bool value) { on = value; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool value) { enabled = value; }
    const platform::Ref<platform::Image>& image() const { return cellImage; }
    void setImage(platform::Ref<platform::Image> image) { cellImage = std::move(image); }
    const platform::Ref<platform::Image>& alternateImage() const { return alternate; }
    void setAlternateImage(platform::Ref<platform::Image> image) { alternate = std::move(image); }
    // kShowsStateNormal, or kShowsStateHeld when the alternate image shows while on.
    std::int32_t showsStateBy() const { return showsState; }
    void setShowsStateBy(std::int32_t mask) { showsState = mask; }
    const std::string& toolTip() const { return tip; }
    void setToolTip(std::string text) { tip = std::move(text); }
    bool userImageDraw() const { return userImage; }
    void setUserImageDraw(bool value) { userImage = value; }

    // The octagon through the rectangle's edges with corners cut by cut, round joins.
    static void buildPath(platform::BezierPath& path, const platform::Rect& frame, double cut);
    void buildPathsWithFrame(const platform::Rect& frame);
    // The cell size changed: the outlines are built again at the next draw.
    void invalidateSize();
    void drawWithFrame(platform::GraphicsContext& context, const platform::Rect& frame);

private:
    void drawInterior(platform::GraphicsContext& context, const platform::Rect& frame) const;
    void drawUserImage(platform::GraphicsContext& context, const platform::Rect& frame) const;
    void drawStandardLook(platform::GraphicsContext& context, const platform::Rect& frame) const;

    platform::Ref<platform::BezierPath> buttonPath;
    platform::Ref<platform::BezierPath> stickyButtonPath;
    VLDToolController* toolController = nullptr;
    platform::Ref<platform::Image> cellImage;
    platform::Ref<platform::Image> alternate;
    std::string tip;
    std::int32_t showsState = 12;
    bool on = false;
    bool enabled = true;
    bool userImage = false;
};
