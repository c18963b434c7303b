/*
 * Holds a text box turned by an angle, tracks the upright bounds around it, and gives the layout
 * manager one fragment per proposed line.
 */
#include "annotations/VLDAnnoContainer.h"

#include "platform/AffineTransform.h"
#include "platform/LayoutManager.h"
#include "platform/TextStorage.h"

#include <algorithm>

VLDAnnoContainer::VLDAnnoContainer(platform::Size size) : VLDTextShadowRunContainer(size) {
    setLineFragmentPadding(0);
}

void VLDAnnoContainer::computeEnclosingRectangles() {
    // Rotation comes before translation, so the box turns about its own origin corner; swapped, it
    // would swing around the drawing's origin. A 100 by 20 box at 90 degrees gets bounds 20 wide
    // and 100 high.
    platform::AffineTransform place = platform::AffineTransform::rotationByDegrees(degrees);
    place.appendTransform(platform::AffineTransform::translation(rect.origin.x, rect.origin.y));
    enclosing = place.transformRectBounds(platform::makeRect(0, 0, rect.size.width, rect.size.height));
}

// A shift changes neither size nor angle, so the enclosing bounds are moved along instead of
// recomputed.
void VLDAnnoContainer::moveContainer(platform::Point vector) {
    rect.origin = rect.origin + vector;
    enclosing.origin = enclosing.origin + vector;
    pathTag = pathTag + vector;
    containerTag = containerTag + vector;
}

void VLDAnnoContainer::drawGlyphsForGlyphRange(platform::GraphicsContext& context, platform::Range glyphRange,
                                               platform::Point point, platform::TextStorage& storage,
                                               const platform::Ref<const platform::Color>&) {
    // Without a layout manager nothing is drawn; the colour argument is ignored.
    if (!storage.layoutManagers().empty())
        storage.layoutManagers().front()->drawGlyphsForGlyphRange(glyphRange, point, context);
}

platform::Rect VLDAnnoContainer::lineFragmentRectForProposedRect(const platform::Rect& proposed,
                                                                 platform::LineSweepDirection,
                                                                 platform::LineMovementDirection,
                                                                 platform::Rect* remaining) const {
    // An empty remainder tells the layout that no further fragment fits beside this one.
    if (remaining)
        *remaining = platform::Rect{};
    requestedHeight = proposed.size.height;
    platform::Rect line = proposed;
    line.size.width = std::min(line.size.width, containerSize().width);
    return line;
}
