/*
 * Answers visibility questions by converting rectangles to the zoom window's clip view and
 * comparing them there with the bounds of that view. Graphics and points are first turned into
 * rectangles and share one rectangle test, while the handle test makes its own comparison.
 */
#include "document/VLDDocumentOnScreen.h"

#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

using platform::Point;
using platform::Rect;

bool VLDDocumentOnScreen::rectVisible(const Rect& rect) const {
    DocumentWindow* owner = document.documentWindow();
    DocumentZoomWindow* window = owner ? owner->zoomWindow() : nullptr;
    if (window == nullptr || !window->hasClipView())
        return false;
    if (rect.size.width == 0 && rect.size.height == 0)
        return false;
    Rect area = rect;
    // Lines and points get an area of their own.
    if (area.size.width == 0) {
        area.size.width = 1;
        area.origin.x -= 0.5;
    }
    // A horizontal line at y 20 becomes a band from 19.5 to 20.5. Left at height 0, its
    // intersection would have no height and the line would count as hidden.
    if (area.size.height == 0) {
        area.size.height = 1;
        area.origin.y -= 0.5;
    }
    const Rect shown =
        platform::intersectionRect(window->convertRectToClipView(area), window->clipViewBounds());
    return shown.size.width != 0 && shown.size.height != 0;
}

bool VLDDocumentOnScreen::graphicVisible(const VLDGraphic& graphic) const {
    return rectVisible(graphic.hiddenBounds());
}

bool VLDDocumentOnScreen::pointVisible(Point point) const {
    return rectVisible(platform::makeRect(point.x - 1, point.y - 1, 2, 2));
}

bool VLDDocumentOnScreen::atLeastOneHandleVisible(const VLDGraphic& graphic) const {
    DocumentWindow* owner = document.documentWindow();
    DocumentZoomWindow* window = owner ? owner->zoomWindow() : nullptr;
    if (window == nullptr || !window->hasClipView())
        return false;
    const Rect bounds = window->convertRectToClipView(graphic.hiddenBounds());
    const Rect shown = window->clipViewBounds();
    // Bounds that cover the whole visible area leave no corner inside it, so the answer then
    // depends on the kind of graphic.
    if (!platform::containsRect(bounds, shown))
        return true;
    // The corner handles are off screen; a path's own vertices may still be on it.
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    return path != nullptr && path->className() != "VLDRectangle";
}
