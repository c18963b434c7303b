/*
 * Keeps a container's size and padding finite and not negative, counts each change for layouts to
 * notice, and cuts proposed lines to the container.
 */
#include "platform/TextContainer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double nonNegative(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

} // namespace

TextContainer::TextContainer(Size s) : size{nonNegative(s.width), nonNegative(s.height)} {}

void TextContainer::setContainerSize(Size s) {
    size = {nonNegative(s.width), nonNegative(s.height)};
    changed();
}

void TextContainer::setLineFragmentPadding(double p) {
    padding = nonNegative(p);
    changed();
}

Rect TextContainer::lineFragmentRectForProposedRect(const Rect& proposed, LineSweepDirection,
                                                    LineMovementDirection, Rect* remaining) const {
    if (remaining)
        *remaining = {};
    const double left = std::max(0.0, minX(proposed));
    // In a container 100 wide, a line from -10 to 60 becomes 0 to 60; one starting at 100 has no
    // width left and is refused.
    const double right = std::min(size.width, maxX(proposed));
    if (right <= left || minY(proposed) < 0 || maxY(proposed) > size.height)
        return {};
    return makeRect(left, minY(proposed), right - left, height(proposed));
}

} // namespace platform
