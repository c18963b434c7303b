#pragma once

#include "window/VLDWindowLayout.h"

#include "platform/Object.h"
#include "platform/View.h"

#include <functional>

// The view that shows the visible part of the drawing: its bounds origin is the scroll position, in the
// drawing view's frame coordinates. It keeps that part on the drawing and centres a drawing smaller than
// itself. y grows downward.
class VLDClipView : public platform::View {
public:
    explicit VLDClipView(const platform::Rect& frame = {});

    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

    // The view scrolled, its first subview; null without one.
    platform::View* documentView() const;
    void setDocumentView(const platform::Ref<platform::View>& view);
    // rect moved, keeping its size, so that it shows as much of the document view as it can.
    platform::Rect constrainBoundsRect(const platform::Rect& rect) const;
    // Moves what shows already and draws only the uncovered strips (see View::scrollBoundsOrigin).
    void scrollToPoint(platform::Point origin) { scrollBoundsOrigin(origin); }
    // Wheel and trackpad scrolling nobody else took.
    void scrollWheel(const platform::Event& event) override;
};

// What a scroll bar of the scroll view shows: the scroll position between its least and greatest value,
// and the visible length as its page.
struct VLDScrollerRange {
    double minimum = 0;
    double maximum = 0;
    double page = 0;
    double value = 0;
};

// The scroll view of a drawing window: the clip view, the places of the two scrollers (drawn by the
// window layer) and the rulers' room, all laid out by the window controller.
class VLDScrollView : public platform::View {
public:
    explicit VLDScrollView(const platform::Rect& frame = {});

    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

    VLDClipView& contentView() const { return *clip; }
    platform::View* documentView() const { return clip->documentView(); }
    // The part of the document view that shows, in its own coordinates.
    platform::Rect documentVisibleRect() const;

    VLDScrollerStyle scrollerStyle() const { return style; }
    void setScrollerStyle(VLDScrollerStyle value) { style = value; }
    // The thickness of a scroller.
    double scrollerWidth() const { return thickness; }
    void setScrollerWidth(double value) { thickness = value; }
    platform::Rect verticalScrollerFrame() const { return vertical; }
    platform::Rect horizontalScrollerFrame() const { return horizontal; }
    void setVerticalScrollerFrame(const platform::Rect& frame) { vertical = frame; }
    void setHorizontalScrollerFrame(const platform::Rect& frame) { horizontal = frame; }
    // Puts both scrollers along the right and bottom edges of the frame.
    void tileScrollers();
    VLDScrollerRange scrollerRange(bool horizontalScroller) const;

    // The scrollers follow the clip view's scroll position: the window layer's handler redraws them.
    void reflectScrolledClipView();
    void setReflectHandler(std::function<void()> handler) { reflect = std::move(handler); }

private:
    platform::Ref<VLDClipView> clip;
    VLDScrollerStyle style = VLDScrollerStyle::legacy;
    double thickness = 15;
    platform::Rect vertical;
    platform::Rect horizontal;
    std::function<void()> reflect;
};
