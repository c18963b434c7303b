#pragma once

#include "platform/Geometry.h"

class VLDDocument;
class VLDGraphic;

// What of a drawing its window shows now: whether any part of a rectangle, a graphic or a point is on
// screen, and whether a graphic shows one of its handles. Nothing is on screen while the window has no
// clip view. Made for one call; holds nothing of its own. Main thread only.
class VLDDocumentOnScreen {
public:
    explicit VLDDocumentOnScreen(const VLDDocument& document) : document(document) {}

    bool rectVisible(const platform::Rect& rect) const;
    bool graphicVisible(const VLDGraphic& graphic) const;
    bool pointVisible(platform::Point point) const;
    bool atLeastOneHandleVisible(const VLDGraphic& graphic) const;

private:
    const VLDDocument& document;
};
