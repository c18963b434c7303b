/*
 * Derives a text area's turn about its centre from the area's current hidden bounds and rotation
 * on each call. Nothing is cached, so results follow a moved or resized box.
 */
#include "text/VLDTextAreaTurn.h"

#include "text/VLDTextArea.h"

#include "platform/GraphicsContext.h"

#include <cmath>

using platform::AffineTransform;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;

bool VLDTextAreaTurn::isTurned() const {
    return std::fabs(area.rotateRadiansText()) > kTurnedAngle;
}

Point VLDTextAreaTurn::centerTextArea() const {
    const Rect r = area.hiddenBounds();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

Rect VLDTextAreaTurn::spinBoundsWithRect(const Rect& rect) const {
    return rotateTransform().transformRectBounds(rect);
}

void VLDTextAreaTurn::pushRotateTransform(GraphicsContext& context) const {
    context.saveGraphicsState();
    // The state is saved for an unturned box too, so a pop can restore without testing the angle;
    // each push needs its own pop.
    if (isTurned())
        context.concatenate(rotateTransform());
}

void VLDTextAreaTurn::popRotateTransform(GraphicsContext& context) const {
    context.restoreGraphicsState();
}

AffineTransform VLDTextAreaTurn::rotateTransform() const {
    const Rect r = area.hiddenBounds();
    const Point c{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    // The centre goes to the origin, the turn follows, then the centre goes back: for a 100 by 40
    // box at (0, 0), (50, 20) stays put.
    AffineTransform t = AffineTransform::translation(-c.x, -c.y);
    t.appendTransform(AffineTransform::rotationByRadians(area.rotateRadiansText()));
    t.appendTransform(AffineTransform::translation(c.x, c.y));
    return t;
}

Point VLDTextAreaTurn::rotatedTopLeft() const {
    return rotateTransform().transformPoint(area.hiddenBounds().origin);
}
