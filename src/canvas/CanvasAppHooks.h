#pragma once

#include "canvas/CanvasSnapIndicator.h"

#include "platform/Font.h"
#include "platform/Object.h"

#include <vector>

class CanvasNewTextStyle;
class VLDDocumentView;
class VLDGraphic;

// What the view's drawing and selection ask of the application's theme, font panel and snap tools. The
// application installs it at start-up; until then the theme's sizes are 1, no font is shown and no snap
// indicator can be made.
class CanvasAppHooks {
public:
    virtual ~CanvasAppHooks() = default;
    // The style for new text; null while the font panel's accessory keeps none.
    virtual const CanvasNewTextStyle* textStyleForNew() const { return nullptr; }
    virtual CanvasNewTextStyle* changeableTextStyleForNew() { return nullptr; }
    // The interface theme's size factor at index.
    virtual double uiSize(int index) const = 0;
    // The font for new text; null when there is none.
    virtual platform::Ref<const platform::Font> fontForNew() const = 0;
    // The font panel shows font as the selection's; while it is visible its accessory re-reads graphics.
    virtual void showSelectionFont(const platform::Ref<const platform::Font>& font,
                                   const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    // A new snap indicator of the kind for the view; null when none can be made.
    virtual platform::Ref<CanvasSnapIndicator> makeSnapIndicator(CanvasSnapKind kind,
                                                                 VLDDocumentView& view) = 0;
    // Whether the pointer is over a shown panel's view that takes dragged graphics, so that a moved
    // selection is handed to a drag there.
    virtual bool pointerOverPanelDragTarget() const { return false; }
};

// Main thread only; null uninstalls.
void installCanvasAppHooks(CanvasAppHooks* services);
// Null while none is installed.
CanvasAppHooks* canvasAppHooks();
