#pragma once

#include "platform/Object.h"
#include "platform/View.h"

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDRulerStyle;

// One ruler of a drawing window, along the top or the left edge, ticking off the drawing's points at
// the window's zoom and scroll position.
class VLDRulerView : public platform::View {
public:
    VLDRulerView(bool horizontal, const VLDRulerStyle& style);

    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

    bool isHorizontal() const { return horizontal; }
    // The view whose coordinates the ruler shows; null draws only the background.
    void setTargetView(platform::View* view) { target = view; }
    // The drawing scrolled or zoomed.
    void targetViewMoved() { setNeedsDisplay(true); }

private:
    bool horizontal;
    const VLDRulerStyle& style;
    platform::View* target = nullptr;
};

// The rulers of a drawing window: on while the horizontal ruler view exists; they sit in the scroll view
// beside the clip view, which the window controller keeps clear of them.
class VLDDocumentRuler : public platform::Object {
public:
    VLDDocumentRuler(VLDDocumentWindowController* controller, VLDDocument* document, VLDDocumentView* view);
    ~VLDDocumentRuler() override;

    void cleanControllerTriad();
    bool isRulerOn() const { return static_cast<bool>(horizontal); }
    void setRulerOn(bool on);
    // Redraw now, or when the window next draws.
    void refreshRulers();
    void invalidateGraphicRulers();
    // Lays the rulers out again beside the clip view.
    void hostWindowDidResize();
    // The ruler's style field is not built: there is no editing to end.
    void clearRulerStyleEditing() {}

    VLDRulerStyle& rulerStyle() const { return *style; }
    VLDRulerView* horizRulerView() const { return horizontal.get(); }
    VLDRulerView* vertRulerView() const { return vertical.get(); }

private:
    VLDDocumentWindowController* controller;
    VLDDocument* document;
    VLDDocumentView* view;
    platform::Ref<VLDRulerStyle> style;
    platform::Ref<VLDRulerView> horizontal;
    platform::Ref<VLDRulerView> vertical;
};
