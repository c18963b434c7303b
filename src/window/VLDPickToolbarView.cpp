/*
 * Holds a picker's current choice, paints it on the button and carries each change through to the
 * drawing, the window's record and the undo manager. A closed panel yields a specifier in
 * pickViewClosed, which goes through replaceSelectedSpecifier to changeSpecifier, the one place
 * here where a new choice is stored. A plain click takes the shorter path of
 * applySelectedSpecifier and leaves the choice alone. The static drawing helpers expect the
 * y-upward context that drawnFaceWith prepares. Subclasses decide what a face looks like, what can
 * be applied and how.
 */
#include "window/VLDPickToolbarView.h"

#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDPickMenuView.h"
#include "window/VLDToolbarMenuItem.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <cmath>

using platform::Ref;

namespace {

// Faces are drawn at two pixels per point.
constexpr double kPickFacePixelsPerPoint = 2;

} // namespace

// The display entry gets no image here, because faceImage is pure virtual and cannot be called
// until the subclass is constructed. The first face comes from a later refreshFace.
VLDPickToolbarView::VLDPickToolbarView(VLDToolbarMenuItem* owner, VLDDocumentWindowController* controller)
    : VLDToolbarPopdown(platform::makeRect(0, 0, kFaceSide, kFaceSide), owner, controller) {
    Ref<platform::MenuItem> display = platform::make<platform::MenuItem>(std::string());
    // The display entry belongs to this button's menu, so it never outlives the button.
    display->setAction([this](platform::MenuItem&) { applySelectedSpecifier(); });
    display->setTag(VLDToolbarMenuItem::kPopdownItemTag);
    menu().addItem(display);
}

VLDPickToolbarView::~VLDPickToolbarView() = default;

Ref<platform::Image>
VLDPickToolbarView::drawnFaceWith(const platform::Image* under,
                                  const std::function<void(platform::GraphicsContext&)>& draw) {
    // 32 points at 2 pixels each make a bitmap of 64 by 64 pixels, while all drawing below keeps
    // to coordinates from 0 to 32.
    const int side = static_cast<int>(std::lround(kFaceSide * kPickFacePixelsPerPoint));
    Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(side, side, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    if (!bitmap)
        return nullptr;
    bitmap->setSize({kFaceSide, kFaceSide});
    {
        // The inner scope releases the context, after its flush, before the bitmap is wrapped in
        // an image.
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        if (!context)
            return nullptr;
        // Drawn before the flip is added, otherwise the image would come out upside down.
        if (under)
            context->drawImage(*under, platform::makeRect(0, 0, kFaceSide, kFaceSide));
        // The face's measures count upward from its bottom edge.
        platform::AffineTransform flip = platform::AffineTransform::translation(0, kFaceSide);
        // Together with the translation this maps y to 32 - y, so a point given at height 5 lands
        // at 27 in the unflipped-over bitmap coordinates.
        flip.scaleBy(1, -1);
        context->concatenate(flip);
        draw(*context);
        context->flushGraphics();
    }
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize({kFaceSide, kFaceSide});
    return image;
}

void VLDPickToolbarView::drawNothingIndicator(platform::GraphicsContext& context) {
    static const Ref<const platform::Color> indicator = platform::Color::calibratedRGB(20 / 255.0, 0, 0, 1);
    platform::BezierPath slash;
    slash.moveTo({4, 5});
    slash.lineTo({26, 25});
    slash.setLineWidth(4);
    slash.setLineCapStyle(platform::LineCapStyle::round);
    context.strokePath(slash, *indicator);
}

// The value rectangle starts at 0.5, so the black line, 1 wide and centred on it, covers exactly 0
// to 1 at the left. The blue line is centred at 1.5: with an inner width of 1 it covers 1 to 2 and
// just touches the black, while a larger width also paints over part of it, being drawn second.
void VLDPickToolbarView::drawFaceValueFrame(platform::GraphicsContext& context, double innerWidth) {
    const platform::Rect r = faceValueRect();
    const Ref<platform::BezierPath> outer = platform::BezierPath::pathWithRect(r);
    outer->setLineWidth(1);
    context.strokePath(*outer, *platform::Color::black());
    const Ref<platform::BezierPath> inner = platform::BezierPath::pathWithRect(insetRect(r, 1, 1));
    inner->setLineWidth(innerWidth);
    context.strokePath(*inner, *platform::Color::calibratedRGB(0, 0.48, 1));
}

// The path stays open: the fill covers the whole triangle, but the stroke leaves the side between
// left and right without a line.
void VLDPickToolbarView::drawPickerArrow(platform::GraphicsContext& context, platform::Point right,
                                         platform::Point tip, platform::Point left) {
    static const Ref<const platform::Color> fill =
        platform::Color::calibratedRGB(240 / 255.0, 240 / 255.0, 240 / 255.0, 0.5);
    static const Ref<const platform::Color> stroke =
        platform::Color::calibratedRGB(46 / 255.0, 128 / 255.0, 252 / 255.0, 1);
    platform::BezierPath chevron;
    chevron.moveTo(right);
    chevron.lineTo(tip);
    chevron.lineTo(left);
    chevron.setLineWidth(1.2);
    chevron.setLineCapStyle(platform::LineCapStyle::square);
    context.fillPath(chevron, *fill);
    context.strokePath(chevron, *stroke);
}

void VLDPickToolbarView::refreshFace() {
    if (platform::MenuItem* display = displayItem())
        display->setImage(faceImage());
    notifyFaceChanged();
}

// The specifier is tested again at each click, since whether it can be applied may have changed
// after it was chosen.
void VLDPickToolbarView::applySelectedSpecifier() {
    if (canApply(selected))
        applySpecifier(selected);
}

void VLDPickToolbarView::replaceSelectedSpecifier(const Specifier& old, const Specifier& now) {
    changeSpecifier(old, now, true);
}

// oldSpecifier is not compared with the current choice; it serves only as the value that undo
// returns to. Both arguments may refer to the member selected, and without the copies the
// assignment below would make old equal to now, leaving undo nothing to restore. An empty or
// inapplicable new specifier ends the call before any state changes or undo group opens.
void VLDPickToolbarView::changeSpecifier(const Specifier& oldSpecifier, const Specifier& newSpecifier,
                                         bool apply) {
    // Callers often pass the button's own specifier, which changes below.
    const Specifier old = oldSpecifier;
    const Specifier now = newSpecifier;
    if (now.empty() || !canApply(now))
        return;
    // The reference keeps the button alive through the calls below, and its copy in the undo
    // action does so for as long as that action exists.
    Ref<VLDPickToolbarView> keep = Ref<VLDPickToolbarView>::retaining(this);
    VLDDocumentWindowController* windowController = controller();
    VLDDocument* document = windowController ? windowController->graphicDocument() : nullptr;
    platform::UndoManager* undo = document ? document->undoManager() : nullptr;
    // The value's own changes and the button's share one step: the drawing's undo puts the values back,
    // the button's puts its face back and so never applies (or registers) a value again.
    if (undo)
        undo->beginUndoGrouping();
    selected = now;
    refreshFace();
    if (apply)
        applySpecifier(now);
    if (windowController && masterToolbarMenuItem())
        windowController->recordSelectedIdentifier(now, *masterToolbarMenuItem());
    selectionDidChange();
    if (undo) {
        // Undo runs this same method with the two values swapped, which registers the opposite
        // change in turn and so provides redo. Going from A to B registers B to A; undoing that
        // registers A to B. Passing false leaves the drawing's values to their own undo actions in
        // the group.
        undo->registerUndo(this, [keep, old, now] { keep->changeSpecifier(now, old, false); });
        undo->setActionName(localizedAppString(undoActionName()));
        undo->endUndoGrouping();
    }
}

Ref<VLDPickMenuView> VLDPickToolbarView::pickViewAtAnchor(platform::Point anchor,
                                                          const std::optional<platform::Rect>& contentFrame) {
    return makePickView(anchor, contentFrame);
}

void VLDPickToolbarView::pickViewClosed(VLDPickMenuView& view) {
    // No chosen specifier means the panel closed without a choice to apply, and the button stays
    // as it was.
    if (std::optional<Specifier> chosen = chosenSpecifier(view))
        replaceSelectedSpecifier(selected, *chosen);
}
