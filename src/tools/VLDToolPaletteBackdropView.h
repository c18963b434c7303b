#pragma once

#include "platform/View.h"

// The background of a tool palette's window: in the "Flat" palette look it fills its bounds with the
// interface theme's palette backdrop colour; in the "Apple" look it draws nothing and the window's own
// background shows. Not flipped: the palettes lay their controls out from the bottom up.
class VLDToolPaletteBackdropView : public platform::View {
public:
    using View::View;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    bool isOpaque() const override;

protected:
    // The theme colour the backdrop fills with.
    virtual int backdropColorRole() const { return 0; }
};

// The background of other palette and panel windows: the theme's panel colour, never opaque.
class VLDWindowPanelBackdropView : public VLDToolPaletteBackdropView {
public:
    using VLDToolPaletteBackdropView::VLDToolPaletteBackdropView;
    bool isOpaque() const override { return false; }

protected:
    int backdropColorRole() const override { return 1; }
};
