#pragma once

#include "platform/View.h"

class VLDLibElement;
class VLDLibNameIconButton;
class VLDLibNameView;
namespace platform {
class BezierPath;
class Image;
} // namespace platform

// The preview pane of the name presentation: the focus element drawn framed on a tinted plate (tinted
// and dashed for an element that only hands attributes over), with the icon button in its lower right
// corner. The element is dragged out from it to drawings; what is dropped on it is added after the last
// element; its context menu holds the icon and library commands. Flipped.
class VLDLibNameGraphicView : public platform::View {
public:
    // The button's side is this share of the pane's shorter side, within the least and the most.
    static constexpr double kIconButtonShare = 0.24;
    static constexpr double kIconButtonMinSide = 24;
    static constexpr double kIconButtonMaxSide = 48;
    static constexpr double kIconButtonInset = 3;
    static constexpr double kDragImageSide = 48;
    static constexpr double kDragImageOpacity = 0.6;

    VLDLibNameGraphicView();
    ~VLDLibNameGraphicView() override;

    bool isFlipped() const override { return true; }
    VLDLibNameView* hostNameLibView() const { return hostView; }
    void setHostNameLibView(VLDLibNameView* host);
    VLDLibNameIconButton& iconButtonLibNameGraphicView() const { return *iconButton; }

    void setFrame(const platform::Rect& frame) override;
    // Puts the icon button in the lower right corner, sized to the pane.
    void resizelibNameGraphicView();
    // The icon button's frame in a pane of bounds size.
    static platform::Rect iconButtonFrameForPaneSize(platform::Size size);

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void drawElement(platform::GraphicsContext& context, const VLDLibElement& element,
                     const platform::Rect& target) const;
    platform::Ref<platform::Image> dragImageWithFocusElement(const VLDLibElement& element) const;

    // A press held still is a click; moving more than 5 points or out of the pane drags the focus element.
    void mouseDown(const platform::Event& event) override;
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;
    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event) override;

private:
    VLDLibNameView* hostView = nullptr;
    platform::Ref<VLDLibNameIconButton> iconButton;
    platform::Ref<platform::BezierPath> fillPath;
};
