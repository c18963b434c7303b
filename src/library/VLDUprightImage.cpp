/*
 * Draws an image right way up where y runs upward, by flipping the context about dest's top edge
 * for this one call.
 */
#include "library/VLDUprightImage.h"

#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

void drawImageUpright(platform::GraphicsContext& context, const platform::Image& image,
                      const platform::Rect& dest, double fraction) {
    context.saveGraphicsState();
    // With dest at y 10 and height 20, image row y lands at 30 − y: row 0 at the top, row 20 at
    // the bottom.
    context.concatenate(platform::AffineTransform::translation(dest.origin.x, platform::maxY(dest)));
    context.concatenate(platform::AffineTransform::scaling(1, -1));
    context.drawImage(image, platform::makeRect(0, 0, dest.size.width, dest.size.height), platform::Rect{},
                      platform::CompositingOperation::sourceOver, fraction);
    context.restoreGraphicsState();
}
