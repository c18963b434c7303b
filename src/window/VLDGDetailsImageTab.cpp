/*
 * Loads the details drawer's image and GIF tabs and turns entries in their controls into undoable
 * changes of the focus image. loadTab fills the information block or the frame controls, then the
 * layout fields, of which each tab has its own set. An edit fetches the focus image afresh, reads
 * the entry and compares it with the current value; an unreadable or unchanged entry alters
 * nothing. Otherwise it first registers an undo that replays an action with the old value, then
 * invalidates the image, changes it and calls finish. That order matters, because the old value
 * and the old area are both lost once the image changes.
 */
#include "window/VLDGDetailsImageTab.h"

#include "document/VLDDisplayDetails.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDPercentFormat.h"
#include "images/VLDImage.h"
#include "preferences/VLDAppHooks.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsImageInfo.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

using platform::Ref;

namespace {

namespace tab = gdetails_tab;

// The app state key under which recordSubTab writes the chosen sub-tab and restoreImageSubTab
// reads it.
constexpr std::string_view kImageSubTabStateKey = "ImageInitialGDetailsTab";
// The information sub-tab comes first and the size one second, as subTabIdentifier expects. These
// strings are what is stored, so changing one makes a stored choice unrecognised.
constexpr std::string_view kImageSubTabIdentifiers[] = {"infoImageTab", "sizeImageTab"};
// A percent width or height of this ratio or less is no size.
constexpr double kImageSmallestRatio = 0.001;
// Changes of the turn (degrees), the opacity and the frame duration (seconds) no larger count as none.
constexpr double kImageRotationChangeDegrees = 0.01;
constexpr double kImageOpacityChange = 0.0001;
constexpr double kImageDurationChange = 0.001;

// The precision is passed as an argument, so 0.1 with three decimals gives 0.100 before the
// decimal separator is localised. Text beyond 63 characters is cut.
std::string imageTabDecimals(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return localizeDecimalSeparator(text);
}

// The canvas angle of the picture's x axis, in radians.
double imageTabTurn(const VLDImage& graphic) {
    double degrees = 0;
    // The two scales are not wanted here, so null is passed for them and only the turn comes back.
    transformRotationAndScale(graphic.combinedTransforms().affineTransform(), nullptr, nullptr, &degrees);
    return degrees * std::numbers::pi / 180;
}

} // namespace

// Any index other than the information sub-tab's gives the size one, so a stray number cannot read
// outside the table.
std::string_view VLDGDetailsImageTab::subTabIdentifier(std::int32_t index) {
    return kImageSubTabIdentifiers[index == kImageInfoSubTab ? 0 : 1];
}

VLDGDetailsImageTab::VLDGDetailsImageTab(VLDGDetailsDrawer& owner)
    : drawer(owner), information(std::make_unique<VLDGDetailsImageInfo>(owner)) {
    // Each layout has a popup of its own, so the operation names are added to both.
    for (VLDImageLayoutFields* layout : {&image, &gif})
        for (const std::string& name : VLDImage::compositeOperationNameStrings())
            layout->compositionOperation->addItemWithTitle(name);
    frames.frameDuration->setEnabled(false);
}

// Defined here, where VLDGDetailsImageInfo is a complete type, because the owning pointer needs
// that to destroy it.
VLDGDetailsImageTab::~VLDGDetailsImageTab() = default;

// An identifier other than the GIF one gets the image layout; unlike loadTab, this does not refuse
// unknown ones.
const VLDImageLayoutFields& VLDGDetailsImageTab::layoutFields(std::string_view identifier) const {
    return identifier == tab::kGIF ? gif : image;
}

// ---- Loading

bool VLDGDetailsImageTab::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                  const Ref<const platform::Color>& lockColor) {
    // All the refusals come before anything is written, so a false return leaves the controls as
    // they were. loadLayout relies on the test for display details, since it dereferences them
    // unchecked.
    auto* picture = dynamic_cast<VLDImage*>(&graphic);
    if (!picture || !drawer.displayDetails() || (identifier != tab::kImage && identifier != tab::kGIF))
        return false;
    recordSubTab();
    VLDDisplayDetails::setStringShrinkingToFit(*titleField, picture->graphicTypeNameForMenu());
    VLDImageLayoutFields& fields = identifier == tab::kGIF ? gif : image;
    if (identifier == tab::kGIF) {
        loadFrames(*picture);
    } else {
        // An image without a picture passes null, which makes the information block take its route
        // for no bitmap.
        const Ref<platform::Image>& shown = picture->image();
        information->syncImageImageRepPopupWithImageRep(shown ? &shown->representations() : nullptr,
                                                        *picture);
    }
    fields.compositionEnabled = picture->acceptsComposition();
    loadLayout(fields, *picture, identifier == tab::kGIF);
    // The caller's colour marks whether the graphic is locked, and is set on each load so that
    // none is left over from the graphic shown before.
    for (platform::TextField* field : {fields.x.get(), fields.y.get(), fields.compositionPercent.get(),
                                       fields.width.get(), fields.height.get()})
        field->setTextColor(lockColor);
    return true;
}

void VLDGDetailsImageTab::loadLayout(VLDImageLayoutFields& fields, VLDImage& graphic, bool boundsSize) {
    VLDDisplayDetails& details = *drawer.displayDetails();
    const GraphicLayer* layer = graphic.graphicLayer();
    const platform::Rect bounds = graphic.hiddenBounds();
    // The GIF layout shows the bounds, the image layout the picture's size as the canvas shows it.
    const platform::Size size = boundsSize ? bounds.size : graphic.reportingSize();
    details.reportLength(fields.width.get(), size.width, layer, false);
    details.reportLength(fields.height.get(), size.height, layer, false);
    // The origin goes through the position reports, one for each axis, while width and height are
    // plain lengths with no origin to count from.
    details.reportAcross(fields.x.get(), bounds.origin.x, layer, false);
    details.reportDown(fields.y.get(), bounds.origin.y, layer, false);
    details.reportRatio(fields.compositionPercent.get(), graphic.imageFraction(), layer, false);
    const VLDPercentFormat& format = details.percentFormat();
    // The slider works in the units of the percent format rather than in ratios, so its maximum
    // has to follow the form: 1 for ratios, 100 for percents. Any other form leaves the maximum as
    // it was.
    fields.compositionSlider->setDoubleValue(format.valueWithRatio(graphic.imageFraction()));
    if (format.percentForm() == VLDPercentFormat::kPercentFormRatio)
        fields.sliderMaximum = 1.0;
    else if (format.percentForm() == VLDPercentFormat::kPercentFormPercent)
        fields.sliderMaximum = 100.0;
    const std::string name = VLDImage::compositeOperationName(graphic.compositeOperation(), true);
    platform::PopUpButton& popup = *fields.compositionOperation;
    // Cleared first, so an operation whose name is not in the popup shows no selection instead of
    // the previous image's.
    popup.selectItemAtIndex(platform::kNotFound);
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        if (popup.itemAtIndex(i)->title() == name)
            popup.selectItemAtIndex(i);
}

void VLDGDetailsImageTab::loadFrames(VLDImage& graphic) {
    frames.frameNumber->setStringValue(std::to_string(graphic.currentFrame()));
    frames.frameDuration->setStringValue(imageTabDecimals(graphic.frameDuration(), 3));
    frames.animate = graphic.animateImage();
    // The range is wider than the count: 10 frames give -1 to 11, so the stepper does not stop at
    // the first or last frame. gifImageFrameAction passes such numbers on without clamping them.
    frames.stepperMinimum = -1;
    frames.stepperMaximum = static_cast<double>(graphic.numberOfFrames()) + 1;
    frames.stepperValue = static_cast<double>(graphic.currentFrame());
    frames.numberOfFrames = "(" + std::to_string(graphic.numberOfFrames()) + ")";
    // While it animates, the frame shown is the timer's.
    frames.stepperEnabled = !graphic.animateImage();
    frames.frameNumber->setEnabled(!graphic.animateImage());
    frames.frameDuration->setEnabled(false);
}

void VLDGDetailsImageTab::selectImageSubTab(std::int32_t index) {
    // Any index but the information sub-tab's is taken as the size one, so subTab holds one of the
    // two known values.
    subTab = index == kImageInfoSubTab ? kImageInfoSubTab : kImageSizeSubTab;
    recordSubTab();
}

void VLDGDetailsImageTab::recordSubTab() {
    const std::string identifier(subTabIdentifier(subTab));
    // Loads come with every change: only a new sub-tab is written.
    if (identifier == recordedSubTab)
        return;
    recordedSubTab = identifier;
    if (VLDAppHooks* app = appHooks())
        app->recordAppState(platform::PlistValue::string(identifier), kImageSubTabStateKey);
}

void VLDGDetailsImageTab::restoreImageSubTab() {
    const VLDAppHooks* app = appHooks();
    if (!app)
        return;
    const platform::PlistValue stored = app->appStateObjectForKey(kImageSubTabStateKey);
    // A stored value that matches neither identifier, or none at all, leaves the current sub-tab
    // in place.
    for (std::int32_t i : {kImageInfoSubTab, kImageSizeSubTab})
        if (stored.stringValue() == subTabIdentifier(i)) {
            subTab = i;
            // Noted as recorded already, so the next load does not write back the value just read.
            recordedSubTab = std::string(subTabIdentifier(i));
        }
}

// ---- Sizes

void VLDGDetailsImageTab::scaleShownSize(VLDImage& graphic, bool width, double old, double size) {
    // The old size must be above zero, which both callers check first. From 200 to 300 the factor
    // is 1.5, and the other axis keeps a factor of 1.
    const double factor = size / old;
    VLDAffineTrans scaling;
    // Scaling about the image point leaves that point where it is while the sides grow or shrink
    // around it.
    scaling.affineTransform() = platform::AffineTransform::about(
        graphic.imagePoint(), platform::AffineTransform::scaling(width ? factor : 1, width ? 1 : factor));
    // Invalidated while the image still has its old size, so that the area it may shrink away from
    // is redrawn too.
    drawer.invalidateGraphic(graphic);
    // Prepended to act before the transform the image already has, so a turned picture is
    // stretched along its own side rather than along the canvas axes.
    graphic.prependTrans(scaling);
    drawer.pathEdits().finish(graphic);
}

void VLDGDetailsImageTab::sizeAction(const VLDFieldEntry& entry, bool width) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    if (!graphic)
        return;
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    const GraphicLayer* layer = graphic->graphicLayer();
    const platform::Size shown = graphic->reportingSize();
    const double old = width ? shown.width : shown.height;
    const std::optional<double> size = edits.typedLength(entry, layer, edits.activeUnits());
    // The same minimum is asked of the typed and the current size, because the second is divided
    // by later. The tests below are written as negated comparisons so that NaN, which compares
    // false with everything, is refused as well.
    const double minimum = edits.minimumLength();
    // A size too small to see or to grow from, or no change, shows the current size again.
    if (!size || !(*size > minimum) || !(old > minimum) ||
        !(std::fabs(*size - old) > VLDGDetailsPathEdits::changeLimit(*graphic))) {
        drawer.reloadTab();
        return;
    }
    // The undo goes through this same action, which reads an entry, so the old length is first
    // turned into the value the field would show.
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, layer);
    // When the undo runs, this action registers the size it then replaces, and that becomes the
    // redo.
    edits.registerUndo([this, width, shownOld] { sizeAction(VLDFieldEntry::recorded(shownOld), width); },
                       width ? "Change Image Width" : "Change Image Height");
    scaleShownSize(*graphic, width, old, *size);
}

void VLDGDetailsImageTab::percentAction(const VLDFieldEntry& entry, bool width) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    if (!graphic)
        return;
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    // Read as a ratio, where 1 is the picture's full source size; the units of length play no
    // part.
    const std::optional<double> ratio = edits.typedRatio(entry);
    if (!ratio || !(*ratio > kImageSmallestRatio)) {
        drawer.reloadTab();
        return;
    }
    const platform::Size source = graphic->sourceImageSize();
    const platform::Size shown = graphic->reportingSize();
    // The percentage is of the source size, not of the size shown: with a source 400 wide shown at
    // 100, a ratio of 0.5 asks for 200, and scaleShownSize then applies a factor of 2.
    const double size = *ratio * (width ? source.width : source.height);
    const double old = width ? shown.width : shown.height;
    // An image with no extent on this side cannot be scaled to a size, as the factor would divide
    // by zero.
    if (!(old > 0) || !(std::fabs(size - old) > VLDGDetailsPathEdits::changeLimit(*graphic))) {
        drawer.reloadTab();
        return;
    }
    // The undo gives back the shown size itself, through the size field's action.
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, graphic->graphicLayer());
    edits.registerUndo([this, width, shownOld] { sizeAction(VLDFieldEntry::recorded(shownOld), width); },
                       width ? "Change Image Width" : "Change Image Height");
    scaleShownSize(*graphic, width, old, size);
}

void VLDGDetailsImageTab::imageWidthAction(const VLDFieldEntry& entry) {
    sizeAction(entry, true);
}

void VLDGDetailsImageTab::imageHeightAction(const VLDFieldEntry& entry) {
    sizeAction(entry, false);
}

void VLDGDetailsImageTab::imageWidthPercentAction(const VLDFieldEntry& entry) {
    percentAction(entry, true);
}

void VLDGDetailsImageTab::imageHeightPercentAction(const VLDFieldEntry& entry) {
    percentAction(entry, false);
}

// ---- Turn and place

void VLDGDetailsImageTab::imageRotationAction(const VLDFieldEntry& entry) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    if (!graphic)
        return;
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    // The entry is read in the drawing's angle format, which gives the canvas direction of the x axis.
    const std::optional<double> turn = edits.typedAngle(entry, *graphic);
    const double current = imageTabTurn(*graphic);
    // The test against both ends treats the difference as running from zero up to a full turn. A
    // slight turn back therefore comes out large: from 10 to 9.995 degrees gives 359.995, which is
    // past 360 less 0.01 and counts as no change. An unreadable entry gives 0 and is refused too.
    const double change = turn ? normalizedAngleDifference(*turn, current) : 0;
    const double limit = kImageRotationChangeDegrees * std::numbers::pi / 180;
    if (!turn || !(change > limit && change < 2 * std::numbers::pi - limit)) {
        drawer.reloadTab();
        return;
    }
    const double shownOld = edits.shownAngle(current, *graphic);
    edits.registerUndo([this, shownOld] { imageRotationAction(VLDFieldEntry::recorded(shownOld)); },
                       "Change Image Rotation");
    const platform::Rect bounds = graphic->hiddenBounds();
    // The turn is made about the middle of the bounds as they are before the change, so the
    // picture spins in place instead of swinging round the canvas origin.
    const platform::Point centre{bounds.origin.x + bounds.size.width / 2,
                                 bounds.origin.y + bounds.size.height / 2};
    VLDAffineTrans turned = graphic->combinedTransforms();
    // Appended, to act after the existing transform: the centre is a canvas point, and only there
    // does it mean the middle of the picture. Only the change is added, as the current turn is in
    // the transform already.
    turned.affineTransform().appendTransform(
        platform::AffineTransform::about(centre, platform::AffineTransform::rotationByRadians(change)));
    drawer.invalidateGraphic(*graphic);
    graphic->setCombinedTransforms(turned);
    edits.finish(*graphic);
}

void VLDGDetailsImageTab::positionAction(const VLDFieldEntry& entry, bool x) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    if (!graphic)
        return;
    // A graphic that may not move keeps its place.
    if (graphic->moveLock()) {
        drawer.reloadTab();
        return;
    }
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    const GraphicLayer* layer = graphic->graphicLayer();
    const platform::Point origin = graphic->hiddenBounds().origin;
    const double old = x ? origin.x : origin.y;
    // The axis is passed both here and to shownPosition below. The two must agree, or the undo
    // would read its recorded value by the rule of the other axis.
    const std::optional<double> position =
        VLDGDetailsPathEdits::typedPosition(entry, x, layer, edits.activeUnits());
    if (!position || !(std::fabs(*position - old) > VLDGDetailsPathEdits::changeLimit(*graphic))) {
        drawer.reloadTab();
        return;
    }
    const double shownOld = VLDGDetailsPathEdits::shownPosition(old, x, layer);
    edits.registerUndo([this, x, shownOld] { positionAction(VLDFieldEntry::recorded(shownOld), x); },
                       x ? "Change Image X Position" : "Change Image Y Position");
    drawer.invalidateGraphic(*graphic);
    // The image is moved by a distance, not set to a place: from 100 to a typed 130 it moves by 30
    // and stays put on the other axis.
    const double by = *position - old;
    VLDFieldEditStep::moveGraphic(*graphic, x ? platform::Point{by, 0} : platform::Point{0, by});
    edits.finish(*graphic);
}

void VLDGDetailsImageTab::imageXPositionAction(const VLDFieldEntry& entry) {
    positionAction(entry, true);
}

void VLDGDetailsImageTab::imageYPositionAction(const VLDFieldEntry& entry) {
    positionAction(entry, false);
}

// ---- Compositing

void VLDGDetailsImageTab::imageCompositionPercentAction(const VLDFieldEntry& entry) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    if (!graphic || !graphic->acceptsComposition())
        return;
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    const std::optional<double> typed = edits.typedRatio(entry);
    // An opacity is a share of the picture: beyond full or below none is held to the end.
    const double ratio = typed ? std::clamp(*typed, 0.0, 1.0) : 0;
    // The comparison uses the clamped ratio, so 1.5 typed for an image already at 1 is no change
    // and only resets the field. Without the clamp it would leave an undo step that does nothing.
    const double old = graphic->imageFraction();
    if (!typed || !(std::fabs(ratio - old) > kImageOpacityChange)) {
        drawer.reloadTab();
        return;
    }
    const double shownOld = edits.shownRatio(old);
    edits.registerUndo([this, shownOld] { imageCompositionPercentAction(VLDFieldEntry::recorded(shownOld)); },
                       "Change Image Composition Percent");
    drawer.invalidateGraphic(*graphic);
    graphic->setImageFraction(ratio);
    edits.finish(*graphic);
}

void VLDGDetailsImageTab::imageCompositionOperationAction(const std::string& title) {
    setCompOpFromString(title);
}

void VLDGDetailsImageTab::setCompOpFromString(const std::string& name) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    if (!graphic || !graphic->acceptsComposition())
        return;
    // The name is turned into its operation before comparing, so two names for one operation would
    // count as no change.
    const std::uint32_t operation = VLDImage::compositeOperationFromString(name, true);
    const std::uint32_t old = graphic->compositeOperation();
    if (operation == old) {
        drawer.reloadTab();
        return;
    }
    // The undo carries a name because it comes back through this function. Both conversions pass
    // the same flag, so the name is read back in the form in which it was made.
    const std::string oldName = VLDImage::compositeOperationName(old, true);
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    edits.registerUndo([this, oldName] { setCompOpFromString(oldName); },
                       "Change Image Composition Operation");
    drawer.invalidateGraphic(*graphic);
    graphic->setCompositeOperation(operation);
    edits.finish(*graphic);
}

// ---- Frames

void VLDGDetailsImageTab::gifImageFrameAction(const VLDFieldEntry& entry) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    if (!graphic)
        return;
    // Read without a layer, because a frame number is a plain count and not a length in the
    // drawing's scale.
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, nullptr);
    // Frames are counted in whole numbers; a number beyond any count is refused, not wrapped.
    if (!typed || std::fabs(*typed) > double(std::numeric_limits<std::int32_t>::max())) {
        drawer.reloadTab();
        return;
    }
    // The fraction is dropped towards zero, so 3.9 gives 3 and -0.5 gives 0. The limit test has to
    // come first, as casting a double too large for the integer is undefined.
    const auto frame = static_cast<std::int64_t>(std::trunc(*typed));
    const std::int64_t old = graphic->currentFrame();
    if (frame == old) {
        drawer.reloadTab();
        return;
    }
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    edits.registerUndo([this, old] { gifImageFrameAction(VLDFieldEntry::recorded(double(old))); },
                       "Change GIF Frame");
    drawer.invalidateGraphic(*graphic);
    // Only the magnitude has been tested so far; whether the image has such a frame is left to
    // this call.
    graphic->checkAndSetCurrentFrame(frame, true);
    edits.finish(*graphic);
}

void VLDGDetailsImageTab::gifFrameDurationAction(const VLDFieldEntry& entry) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    if (!graphic)
        return;
    const std::optional<double> seconds = VLDFieldEditStep::readLength(entry, nullptr);
    // The smallest change accepted matches the last of the three decimals loadFrames shows, so
    // entering the displayed text again makes no undo step. An image with no frames has nothing to
    // time and is refused as well.
    const double old = graphic->frameDuration();
    // A frame of no time would re-arm the frame timer at once, forever.
    if (!seconds || !(*seconds > 0) || !(std::fabs(*seconds - old) > kImageDurationChange) ||
        graphic->numberOfFrames() == 0) {
        drawer.reloadTab();
        return;
    }
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    edits.registerUndo([this, old] { gifFrameDurationAction(VLDFieldEntry::recorded(old)); },
                       "Change Frame Duration");
    drawer.invalidateGraphic(*graphic);
    graphic->setFrameDuration(*seconds);
    edits.finish(*graphic);
}

void VLDGDetailsImageTab::gifImageAnimateAction(bool on) {
    gifImageAnimateWithBool(on);
}

void VLDGDetailsImageTab::gifImageAnimateWithBool(bool on) {
    auto* graphic = drawer.focusGraphicWithClass<VLDImage>();
    // Asking for the state the image is in already returns here, so it leaves no empty undo step.
    if (!graphic || graphic->animateImage() == on)
        return;
    const bool old = graphic->animateImage();
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    // The undo calls this function with the earlier state, which differs from the current one by
    // then, so it passes the test above and registers the redo.
    edits.registerUndo([this, old] { gifImageAnimateWithBool(old); }, "Change Animate Image");
    drawer.invalidateGraphic(*graphic);
    // The graphic starts or stops its frame timer the next time it is drawn.
    graphic->setAnimateImage(on);
    edits.finish(*graphic);
}
