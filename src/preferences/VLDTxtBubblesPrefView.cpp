/*
 * Draws the controller's sample bubble inside a framed preview, places a label over it, and turns
 * a dropped graphic into new sample attributes. The view keeps no bubble of its own: drawing and
 * label code ask the host for the current sample each time, and without a host nothing is drawn
 * and drops are refused. Drawing records the sample's box, which the label methods then use for
 * width and centre. A drop is decoded here, but the host applies it, after which the view asks to
 * be redrawn.
 */
#include "preferences/VLDTxtBubblesPrefView.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDTxtBubblesPrefController.h"
#include "text/VLDOvalTextBubble.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kCopyPasteboardType = "com.tobrenn.velonmar.copy";
constexpr std::string_view kGraphicsListKey = "GraphicsList";
constexpr std::string_view kArchiveMatchStoreKey = "ArchiveMatchStore";
// The sample is kept at least this far below the view's top edge.
constexpr double kTopMargin = 3;
constexpr double kLabelExtraHeight = 10;

} // namespace

VLDTxtBubblesPrefView::VLDTxtBubblesPrefView(const Rect& frame) : View(frame) {}

const std::vector<std::string>& VLDTxtBubblesPrefView::tbDragTypesAllowed() {
    static const std::vector<std::string> types = {std::string(kCopyPasteboardType)};
    return types;
}

const platform::Color& VLDTxtBubblesPrefView::backgroundColor() {
    // Built on the first call and held by the static reference, so the returned colour stays valid
    // for later callers.
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(235.0 / 255, 235.0 / 255, 225.0 / 255);
    return *color;
}

const platform::Color& VLDTxtBubblesPrefView::frameColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(35.0 / 255, 35.0 / 255, 35.0 / 255);
    return *color;
}

void VLDTxtBubblesPrefView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (!host)
        return;
    context.fillRect(dirtyRect, backgroundColor());
    // Inset by 1 and stroked 1 wide, the line covers 0.5 to 1.5 points from the edge, so none of
    // it falls outside the bounds.
    const Ref<platform::BezierPath> frame =
        platform::BezierPath::pathWithRect(platform::insetRect(bounds(), 1, 1));
    frame->setLineWidth(1);
    context.strokePath(*frame, frameColor());
    drawMasterDefaultTextBubble(context);
}

void VLDTxtBubblesPrefView::drawMasterDefaultTextBubble(platform::GraphicsContext& context) {
    VLDOvalTextBubble* sample = host ? host->txtBubbleWithCurrentDefaultProperties().get() : nullptr;
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    // Taken before the move below, so the label methods work from the box as it stood when this
    // draw began.
    sampleBox = sample->hiddenBounds();
    const double top = platform::minY(sample->visibleBounds());
    const double below = top - platform::minY(bounds());
    // The view is flipped, so a larger y is lower. With the visible top 1 point below the edge,
    // the sample moves down 2; the next draw then finds 3 and leaves it alone.
    if (below < kTopMargin) {
        const platform::Point down{0, kTopMargin - below};
        sample->moveBy(down);
        sample->didMoveWithVector(down);
    }
    sample->drawWithRect(context, bounds(), VLDColorModification::noColorMod(), false);
}

std::string VLDTxtBubblesPrefView::labelText(double longLabelWidth) const {
    const VLDOvalTextBubble* sample = host ? host->txtBubbleWithCurrentDefaultProperties().get() : nullptr;
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return {};
    // Until a draw has recorded a box, its width is 0 and the sample is measured directly.
    const double width = sampleBox.size.width > 0 ? sampleBox.size.width : sample->hiddenBounds().size.width;
    return longLabelWidth > width ? localizedAppString("Text") : localizedAppString("Text Bubble");
}

Rect VLDTxtBubblesPrefView::labelRect(platform::Size labelSize) const {
    const VLDOvalTextBubble* sample = host ? host->txtBubbleWithCurrentDefaultProperties().get() : nullptr;
    const Rect box = sampleBox.size.width > 0 || !sample ? sampleBox : sample->hiddenBounds();
    const double centerX = platform::midX(box);
    const double centerY = platform::midY(box);
    Rect label = platform::makeRect(centerX - labelSize.width / 2, centerY - labelSize.height / 2,
                                    labelSize.width, labelSize.height);
    // Widened to reach the box's right edge, and taller than the text.
    label.size.width = std::max(label.size.width, platform::maxX(box) - label.origin.x);
    label.origin.y -= kLabelExtraHeight / 2;
    label.size.height += kLabelExtraHeight;
    return label;
}

platform::DragOperation VLDTxtBubblesPrefView::draggingEntered(const DragInfo& drag) const {
    if (drag.fromThisView)
        return platform::DragOperation::none;
    const bool offered =
        std::find(drag.types.begin(), drag.types.end(), kCopyPasteboardType) != drag.types.end();
    return offered && drag.sourceAllowsCopy ? platform::DragOperation::copy : platform::DragOperation::none;
}

bool VLDTxtBubblesPrefView::concludeDragOperation(std::span<const std::uint8_t> data) {
    if (!host)
        return false;
    // The checks run before the host is called, so a rejected drop leaves the sample untouched.
    PlistValue dropped;
    if (!platform::unarchiveValue(data, &dropped, nullptr) || !dropped.isDictionary())
        return false;
    const PlistValue& graphics = dropped[kGraphicsListKey];
    if (!graphics.isArray() || graphics.count() == 0)
        return false;
    Ref<VLDArchiveStore> store;
    // The archive list is optional; without one the host receives a null store.
    if (const PlistValue& list = dropped[kArchiveMatchStoreKey]; !list.isNull()) {
        store = platform::make<VLDArchiveStore>();
        store->loadPropertyListRepresentation(list);
    }
    host->loadDefaultTextBubbleWithProperties(graphics.at(0), store.get());
    setNeedsDisplay(true);
    return true;
}
