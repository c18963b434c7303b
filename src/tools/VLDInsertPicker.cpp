/*
 * Builds a multi-knife in green whose mark is a square outline around its own cut point, and hands
 * out copies of itself that carry the multi-knife's state.
 */
#include "tools/VLDInsertPicker.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

using platform::Rect;
using platform::Ref;

namespace {

// The picker's mark is a square of this many half handles.
constexpr double kPickerMarkSide = 4;

} // namespace

VLDInsertPicker::VLDInsertPicker(platform::Point point, VLDDocumentView* view) : VLDMultiKnife(point, view) {
    setLineStyle(platform::Color::calibratedRGB(0.1171875, 0.78125, 0.234375, 0.8));
}

GraphicKnife::Copy VLDInsertPicker::copyKnife() const {
    const Ref<VLDInsertPicker> copied = platform::make<VLDInsertPicker>(knifeStartPoint(), documentView());
    copied->copyMultiKnifeState(*this);
    // The pair holds the new object twice, as its owner and as the plain pointer to it.
    return {copied, copied.get()};
}

Rect VLDInsertPicker::cutMarkRect() const {
    if (!haveCutPoint())
        return Rect{};
    // With half handles 3 wide the side is 12, reaching 6 each way from the point.
    const double side = kPickerMarkSide * halfHandleWidth();
    return platform::makeRect(cutPoint().x - side / 2, cutPoint().y - side / 2, side, side);
}

platform::Ref<platform::BezierPath> VLDInsertPicker::cutMarkPath() const {
    return platform::BezierPath::pathWithRect(cutMarkRect());
}
