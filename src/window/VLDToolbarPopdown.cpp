/*
 * Draws the face of a pop-down toolbar button and decides what a press on it does. The menu's
 * entry at index 0 carries the face image, action and tag, and choosing a family entry copies
 * those onto it, so the next quick click repeats the choice. Faces are composed in an off-screen
 * bitmap through the virtual buttonImageWithImage, which lets the zoom button use other margins.
 * The owner and window controller are plain pointers; once clearBackReferences has run, clicks
 * still send the action but no selection or choice is recorded.
 */
#include "window/VLDToolbarPopdown.h"

#include "document/VLDDocument.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDPickMenuView.h"
#include "window/VLDToolbarMenuItem.h"
#include "window/VLDWindowToolbar.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// The face is drawn at two pixels per point.
constexpr double kFacePixelsPerPoint = 2;
// Entry images of these heights are brought to about 21 points on the face.
constexpr double kFaceScale = 0.62;
// 34 × 0.62 gives the 21.08 points to which images are brought; the two height limits below are
// exclusive.
constexpr double kFaceTargetHeight = 34;
constexpr double kFaceScaleMinHeight = 10;
constexpr double kFaceScaleMaxHeight = 50;
// How much smaller than the button the face is, and how high above its bottom edge the image sits.
constexpr double kFaceInset = 12;
constexpr double kFaceLift = 2.5;
constexpr double kZoomFaceInset = 8;
constexpr double kZoomFaceLift = 8.5;
constexpr double kMinimumFaceSide = 4;

// A face of the size asked for, drawn by draw into a flipped context of that size.
template <typename Draw> Ref<platform::Image> drawnFace(platform::Size size, const Draw& draw) {
    // A 44-point button leaves a 32-point face, hence a bitmap of 64 × 64 pixels.
    const int wide = static_cast<int>(std::lround(size.width * kFacePixelsPerPoint));
    const int high = static_cast<int>(std::lround(size.height * kFacePixelsPerPoint));
    Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    if (!bitmap)
        return nullptr;
    // Set before the context is made, so that 64 pixels count as 32 points and the drawing code
    // can work in points.
    bitmap->setSize(size);
    {
        // The context lives only in this block: its drawing is flushed and the context released
        // before the bitmap becomes an image.
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        if (!context)
            return nullptr;
        draw(*context);
        context->flushGraphics();
    }
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize(size);
    return image;
}

// The entry image scaled into a face of size, lift points above its bottom edge.
void drawFaceImage(platform::GraphicsContext& context, const platform::Image* image, platform::Size size,
                   double lift) {
    // Without an image the face still gets its chevron, which the callers draw separately.
    if (!image)
        return;
    const platform::Size entry = image->size();
    const double scale = VLDToolbarPopdown::faceScaleForImageHeight(entry.height);
    const double high = entry.height * scale;
    // In the flipped context y grows downward: on a 32-point face with a lift of 2.5, a
    // 21.08-point image starts at 32 - 2.5 - 21.08 = 8.42. It stands at the left edge.
    context.drawImage(*image, platform::makeRect(0, size.height - lift - high, entry.width * scale, high));
}

} // namespace

VLDToolbarPopdown::VLDToolbarPopdown(platform::Rect frame, VLDToolbarMenuItem* owner,
                                     VLDDocumentWindowController* controller)
    : buttonFrame(frame), popupMenu(platform::make<platform::Menu>()), master(owner),
      windowController(controller) {
    popupMenu->setAutoenablesItems(false);
}

VLDToolbarPopdown::~VLDToolbarPopdown() = default;

void VLDToolbarPopdown::clearBackReferences() {
    master = nullptr;
    windowController = nullptr;
}

platform::MenuItem* VLDToolbarPopdown::displayItem() const {
    return popupMenu->itemAtIndex(0);
}

std::string VLDToolbarPopdown::identifierForMenuItem(const platform::MenuItem& item) {
    return std::to_string(item.tag());
}

double VLDToolbarPopdown::faceScaleForImageHeight(double height) {
    // A height of 32 gives 34 / 32 × 0.62 = 0.659, so 21.08 points. Heights up to 10 and from 50
    // on take plain 0.62, which turns 64 into 39.68; a height of 0 never reaches the division.
    if (height > kFaceScaleMinHeight && height < kFaceScaleMaxHeight)
        return kFaceTargetHeight / height * kFaceScale;
    return kFaceScale;
}

void VLDToolbarPopdown::drawPopDownArrow(platform::GraphicsContext& context, double faceHeight) {
    static const Ref<const platform::Color> fill =
        platform::Color::calibratedRGB(240 / 255.0, 240 / 255.0, 240 / 255.0, 0.5);
    static const Ref<const platform::Color> stroke =
        platform::Color::calibratedRGB(46 / 255.0, 128 / 255.0, 252 / 255.0, 1);
    // The chevron's points are measured upward from the face's bottom edge.
    platform::BezierPath chevron;
    // On a 32-point face the arms start at y 26 and meet at 30.5, so the chevron points down in
    // the flipped context.
    chevron.moveTo({22.5, faceHeight - 6});
    chevron.lineTo({19, faceHeight - 1.5});
    chevron.lineTo({15.5, faceHeight - 6});
    chevron.setLineWidth(1.2);
    chevron.setLineCapStyle(platform::LineCapStyle::square);
    context.fillPath(chevron, *fill);
    context.strokePath(chevron, *stroke);
}

Ref<platform::Image> VLDToolbarPopdown::buttonImageWithImage(const platform::Image* image) const {
    const platform::Size size{std::max(kMinimumFaceSide, buttonFrame.size.width - kFaceInset),
                              std::max(kMinimumFaceSide, buttonFrame.size.height - kFaceInset)};
    return drawnFace(size, [&](platform::GraphicsContext& context) {
        drawFaceImage(context, image, size, kFaceLift);
        drawPopDownArrow(context, size.height);
    });
}

void VLDToolbarPopdown::notifyFaceChanged() const {
    if (changed)
        changed();
}

Ref<VLDPickMenuView> VLDToolbarPopdown::pickViewAtAnchor(platform::Point,
                                                         const std::optional<platform::Rect>&) {
    return nullptr;
}

void VLDToolbarPopdown::pickViewClosed(VLDPickMenuView&) {}

void VLDToolbarPopdown::setActionItem(const VLDToolbarItem& item) {
    platform::MenuItem* display = displayItem();
    if (!display)
        return;
    const Ref<platform::Image> image = item.image();
    display->setImage(buttonImageWithImage(image.get()));
    // The closure holds a reference to the toolbar item, which keeps the item alive for as long as
    // the display entry keeps this action.
    Ref<VLDToolbarItem> source = Ref<VLDToolbarItem>::retaining(const_cast<VLDToolbarItem*>(&item));
    display->setAction([source](platform::MenuItem&) { source->performAction(); });
    // With the tag copied, identifierForMenuItem gives the same text for the display entry as for
    // its source: tag 12 gives "12".
    display->setTag(item.tag());
    notifyFaceChanged();
}

void VLDToolbarPopdown::setActionItem(const platform::MenuItem& item) {
    platform::MenuItem* display = displayItem();
    if (!display)
        return;
    display->setImage(buttonImageWithImage(item.image().get()));
    display->setAction(item.action());
    display->setTag(item.tag());
    notifyFaceChanged();
}

void VLDToolbarPopdown::loadDisplayImageAndActionWithMenuItem(const platform::MenuItem& item) {
    // A virtual call, so a subclass composes its own face. It announces the change before the
    // choice is recorded; the notice at the end comes when the controller already has it.
    setActionItem(item);
    if (windowController && master)
        windowController->recordSelectedIdentifier({identifierForMenuItem(item)}, *master);
    notifyFaceChanged();
}

void VLDToolbarPopdown::menuSentAction(const platform::MenuItem& item) {
    // A choice from the menu does not count as a double click, whatever the press before it was.
    doubleClicked = false;
    loadDisplayImageAndActionWithMenuItem(item);
}

bool VLDToolbarPopdown::mouseDown(platform::EventSource& events, const platform::Event& down) {
    (void)down;
    doubleClicked = false;
    const std::optional<platform::Event> next =
        events.nextEvent(platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask, holdDelay());
    // No event within the delay means a hold, and a drag arrives as another type: both leave the
    // menu to the caller.
    if (!next || next->type() != platform::EventType::leftMouseUp)
        return true;
    // Set before the action is sent, so the action can ask mainButtonDoubleClicked.
    if (next->clickCount() >= 2)
        doubleClicked = true;
    // The action could release this button or its display entry, so references to both are held
    // until it returns.
    Ref<VLDToolbarPopdown> keep = Ref<VLDToolbarPopdown>::retaining(this);
    if (master)
        if (VLDWindowToolbar* toolbar = master->toolbar())
            toolbar->setSelectedItemIdentifier(master->itemIdentifier());
    if (platform::MenuItem* display = displayItem(); display && display->action()) {
        Ref<platform::MenuItem> sent = Ref<platform::MenuItem>::retaining(display);
        sent->action()(*sent);
    }
    return false;
}

// The zoom button

VLDZoomToolbarPopdown::~VLDZoomToolbarPopdown() = default;

std::string VLDZoomToolbarPopdown::zoomButtonString() const {
    VLDDocumentWindowController* windowController = controller();
    VLDDocument* document = windowController ? windowController->graphicDocument() : nullptr;
    if (!document)
        return {};
    // Rounded to a whole percent: 66.7 reads "67%".
    return std::to_string(static_cast<long long>(std::lround(document->zoomPercent()))) + "%";
}

Ref<platform::Image> VLDZoomToolbarPopdown::buttonImageWithImage(const platform::Image* image) const {
    const platform::Size size{std::max(kMinimumFaceSide, frame().size.width - kZoomFaceInset),
                              std::max(kMinimumFaceSide, frame().size.height - kZoomFaceInset)};
    return drawnFace(size, [&](platform::GraphicsContext& context) {
        drawFaceImage(context, image, size, kZoomFaceLift);
        drawPopDownArrow(context, size.height);
    });
}

void VLDZoomToolbarPopdown::updateZoomButtonImage() {
    // lastHit is the entry's bare image, not the composed face; composing from the face would
    // scale the picture again and draw a second chevron.
    if (platform::MenuItem* display = displayItem())
        display->setImage(buttonImageWithImage(lastHit.get()));
    notifyFaceChanged();
}

void VLDZoomToolbarPopdown::setActionItem(const VLDToolbarItem& item) {
    // Kept unscaled for later zoom changes; the base call then composes the face through this
    // class's own buttonImageWithImage.
    lastHit = item.image();
    VLDToolbarPopdown::setActionItem(item);
}

void VLDZoomToolbarPopdown::setActionItem(const platform::MenuItem& item) {
    lastHit = item.image();
    VLDToolbarPopdown::setActionItem(item);
}

void VLDZoomToolbarPopdown::loadDisplayImageAndActionWithMenuItem(const platform::MenuItem& item) {
    // The base call comes back through setActionItem above, which stores the same image again.
    lastHit = item.image();
    VLDToolbarPopdown::loadDisplayImageAndActionWithMenuItem(item);
}
