/*
 * Shows and changes how graphics line up with the grid, through a small picker drawing and a set
 * of percent and pop-up controls. The picker works out a layout from the panel's current target,
 * keeps it, and tests a later click against it before handing the pick to the panel. Panel edits
 * copy the shown immutable reference, change the copy and pass on a new immutable one. Syncing
 * goes the other way: it reads the lead graphic's reference, or the default, and rebuilds the
 * state the controls show.
 */
#include "panels/VLDGridRefPanel.h"

#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDInteractive.h"
#include "panels/VLDGridRefMini.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "shapes/VLDRectangle.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/AffineTransform.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Exactly a rectangle, not a class made from one.
bool isPlainRectangle(const VLDGraphic& graphic) {
    // typeid compares the dynamic type, so a class derived from VLDRectangle gives false here,
    // while the dynamic_cast in syncPanel accepts it.
    return typeid(graphic) == typeid(VLDRectangle);
}

// Frames narrower or lower than this are widened about their centre.
constexpr std::string_view kGridRefFormKey = "gridRefPanelForm";
constexpr double kSmallestFrame = 24;
constexpr double kSnapInset = 6;
// Picked fractions this close to 0 or to a half are taken as those.
constexpr double kPickSnap = 0.02;

// Rounds both edges and takes the size from their difference, so the far edge is whole too. An x
// of 10.4 with width 5.3 gives edges 10 and 16, so width 6.
Rect alignedToPixels(const Rect& r) {
    const double x = std::round(r.origin.x), y = std::round(r.origin.y);
    return platform::makeRect(x, y, std::round(r.origin.x + r.size.width) - x,
                              std::round(r.origin.y + r.size.height) - y);
}

// The caller passes a click inside the frame, so f is not negative and only the top needs a limit.
// 0.49 becomes 0.5 and 0.015 becomes 0.
double snappedFraction(double f) {
    f = std::min(1.0, f);
    if (f < kPickSnap)
        return 0;
    if (std::fabs(f - 0.5) <= kPickSnap)
        return 0.5;
    return f;
}

} // namespace

// ---- Picker

bool VLDGridRefView::standardButtonsEnabled(std::int32_t position) {
    return position < kGridRefFirstPoint || position > kGridRefUserDefined;
}

std::optional<VLDGridRefView::Pick> VLDGridRefView::pickAtPoint(Point p, const Rect& b, bool buttonsEnabled) {
    const double x = b.origin.x, y = b.origin.y, w = b.size.width, h = b.size.height;
    if (platform::pointInRect(p, b)) {
        if (buttonsEnabled) {
            // Boxes overlap in a small frame, and the earlier row and column win. At width 28 they
            // start at 0, 8 and 16, so a click 10 points in falls to column 0.
            const double xs[] = {x, x + w / 2 - kButtonBox / 2, x + w - kButtonBox};
            const double ys[] = {y, y + h / 2 - kButtonBox / 2, y + h - kButtonBox};
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    if (platform::pointInRect(
                            p, platform::makeRect(xs[column], ys[row], kButtonBox, kButtonBox)))
                        return Pick{kGridRefTopLeft + row * 3 + column, std::nullopt};
        }
        if (w <= 4 || h <= 4)
            return std::nullopt;
        // The button frame is 4 wider and higher than the graphic frame, so w - 4 is the graphic's
        // width. With w = 104, a click 51 points in gives 0.51, which snaps to 0.5; offsets past
        // 100 are limited to 1.
        return Pick{kGridRefUserDefined,
                    Point{snappedFraction((p.x - x) / (w - 4)), snappedFraction((p.y - y) / (h - 4))}};
    }
    // Outside the frame the outer quarters decide, whether the buttons are enabled or not. With x
    // = 21 and w = 104, a click left of 47 takes column 0 and right of 99 column 2.
    const int column = p.x < x + w / 4 ? 0 : p.x > x + 3 * w / 4 ? 2 : 1;
    const int row = p.y < y + h / 4 ? 0 : p.y > y + 3 * h / 4 ? 2 : 1;
    return Pick{kGridRefTopLeft + row * 3 + column, std::nullopt};
}

const VLDGridRefView::Layout& VLDGridRefView::layoutWithButtonSize(platform::Size imageSize) {
    Layout layout;
    const Ref<const VLDGridRef> target = panel.gridRefPanelTarget();
    const std::int32_t position = target ? target->gridRefPosition() : kGridRefNone;
    const Ref<VLDGraphic> lead = panel.leadGraphic();
    Ref<platform::BezierPath> path = lead ? lead->bezPathForDrawing() : nullptr;
    Rect frame = kGraphicRect;
    if (path && !dynamic_cast<const VLDInteractive*>(lead.get()) && !isPlainRectangle(*lead) &&
        path->elementCount() < kMostOutlineElements) {
        const Rect v = lead->visibleBounds();
        if (v.size.width > 2 || v.size.height > 2) {
            const Rect& g = kGraphicRect;
            // A zero side gives an infinite ratio, so the other side decides. Bounds of 200 by 60
            // give 0.5 and 1, and the smaller one fits the whole shape.
            const double s = std::min(v.size.width > 0 ? g.size.width / v.size.width : HUGE_VAL,
                                      v.size.height > 0 ? g.size.height / v.size.height : HUGE_VAL);
            // Read from the last step to the first: the centre of the bounds moves to the origin,
            // the shape is scaled there, then it moves to the centre of kGraphicRect.
            platform::AffineTransform fit = platform::AffineTransform::translation(
                g.origin.x + g.size.width / 2, g.origin.y + g.size.height / 2);
            fit.scaleBy(s);
            fit.translateBy(-(v.origin.x + v.size.width / 2), -(v.origin.y + v.size.height / 2));
            layout.outline = path->copy();
            layout.outline->transformUsing(fit);
            layout.outline->setLineWidth(1);
            if (layout.outline->elementCount() > 3)
                frame = layout.outline->bounds();
        }
    }
    frame = alignedToPixels(frame);
    if (frame.size.width < kSmallestFrame || frame.size.height < kSmallestFrame) {
        const double w = std::max(frame.size.width, kSmallestFrame),
                     h = std::max(frame.size.height, kSmallestFrame);
        frame = alignedToPixels(platform::makeRect(frame.origin.x + frame.size.width / 2 - w / 2,
                                                   frame.origin.y + frame.size.height / 2 - h / 2, w, h));
    }
    const Rect snapRect = platform::insetRect(frame, kSnapInset, kSnapInset);
    // Without a target the point is the inset rectangle's corner: 29, 29 for the default frame at
    // 23, 23.
    layout.snapPosition =
        target ? target->gridRefPointWithRect(&snapRect, layout.outline.get(), nullptr) : snapRect.origin;
    layout.frame = frame;
    layout.buttonFrame = platform::insetRect(frame, -2, -2);

    const Point s = layout.snapPosition;
    // Steps back from the reference point by whole tick spaces, so that a tick lands on the point.
    // For 29 the first tick is 29 - 20 = 9, and the next is 29.
    layout.firstTick = {s.x - std::floor(s.x / kTickSpace) * kTickSpace,
                        s.y - std::floor(s.y / kTickSpace) * kTickSpace};
    layout.buttonsEnabled = standardButtonsEnabled(position);
    // Leaves 1.5 between the button images and the frame. An 8 point image in a 104 wide frame
    // spaces the columns 46.5 apart.
    const Rect centres =
        platform::insetRect(layout.buttonFrame, imageSize.width / 2 + 1.5, imageSize.height / 2 + 1.5);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (kGridRefTopLeft + row * 3 + column != position)
                layout.buttonCenters.push_back({centres.origin.x + column * centres.size.width / 2,
                                                centres.origin.y + row * centres.size.height / 2});
    layout.marker = position != kGridRefMouseDown;
    last = std::move(layout);
    return last;
}

// Uses the layout last worked out, so call layoutWithButtonSize whenever the target changes, or
// clicks are tested against an old frame.
void VLDGridRefView::mouseDown(Point point) {
    const std::optional<Pick> pick = pickAtPoint(point, last.buttonFrame, last.buttonsEnabled);
    if (!pick)
        return;
    if (pick->point)
        panel.setGridRefPosition(pick->position, *pick->point);
    else
        panel.setGridRefPosition(pick->position);
}

// ---- Panel

VLDGridRefPanel& VLDGridRefPanel::sharedPanelController() {
    return sharedPanelInstance<VLDGridRefPanel>();
}

VLDGridRefPanel& VLDGridRefPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kGridRefPanel).form == kPanelFormMini)
        return VLDGridRefMini::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDGridRefPanel::otherController() const {
    return &VLDGridRefMini::sharedPanelController();
}

void VLDGridRefPanel::registerForm() {
    recordPanelForm(kGridRefFormKey);
}

bool VLDGridRefPanel::sharedPanelVisible() {
    return formController().windowShows();
}

VLDGridRefPanel::VLDGridRefPanel() {
    VLDFineScale& scale = *fineScale();
    useLocaleLengthUnits(2, 1);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(1);
    scale.syncFormatters();
}

std::string VLDGridRefPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

bool VLDGridRefPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsGridRef();
}

Ref<const VLDGridRef> VLDGridRefPanel::defaultPanelTarget() const {
    return defaultGridRef();
}

// Null is ignored, so the default stays set and syncPanel has a target to read when there is no
// lead graphic.
void VLDGridRefPanel::loadDefaultPanelTarget(const Ref<const VLDGridRef>& gridRef) {
    if (gridRef)
        defaultGridRefSlot().set(gridRef);
}

Ref<const VLDGridRef> VLDGridRefPanel::gridRefPanelTarget() const {
    return shownValue<VLDGridRef>();
}

void VLDGridRefPanel::applyGridRef(const Ref<const VLDGridRef>& gridRef) {
    applyValue(gridRef);
}

// The old reference is read before the change, and the undo step calls this method again with it,
// which registers the opposite step in turn. A graphic without a document changes with no undo.
void VLDGridRefPanel::putGridRef(const Ref<const VLDGridRef>& gridRef, const Ref<VLDGraphic>& graphic) {
    const Ref<const VLDGridRef> before = graphic->gridRef();
    GraphicDocument* document = graphic->graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr)
        undo->registerUndo(graphic.get(), [this, before, graphic] { putGridRef(before, graphic); });
    graphic->applyGridRef(gridRef);
    graphic->didChange();
}

void VLDGridRefPanel::putValue(const Ref<const platform::Object>& value, const Ref<VLDGraphic>& graphic) {
    putGridRef(platform::refCast<const VLDGridRef>(value), graphic);
}

Ref<const platform::Object> VLDGridRefPanel::makeDefaultValue(const Ref<const platform::Object>& value) {
    loadDefaultPanelTarget(platform::refCast<const VLDGridRef>(value));
    return value;
}

template <typename Change>
void VLDGridRefPanel::changeGridRef(const Change& change, std::string_view undoName) {
    // The shown reference may be shared with graphics and undo steps, so the edit goes to a
    // mutable copy.
    changeShownValue<VLDGridRef>(
        [&change](const VLDGridRef& shown) {
            Ref<VLDMutableGridRef> copy = VLDMutableGridRef::withGridRef(shown);
            change(*copy);
            return VLDGridRef::withGridRef(*copy);
        },
        undoName);
    flushDeferredPanelSync();
}

void VLDGridRefPanel::percentChange(double value, bool across) {
    const Ref<const VLDGridRef> shown = gridRefPanelTarget();
    if (!shown || !std::isfinite(value))
        return;
    const double fraction = std::clamp(value, 0.0, 100.0) / 100;
    const Point point = shown->gridRefPoint();
    // Percents are shown to one decimal, so sending back an untouched value must not count as an
    // edit. A stored 0.3333 shows as 33.3 and returns as 0.333, within the limit.
    if (std::fabs(fraction - (across ? point.x : point.y)) <= kSameFraction)
        return;
    changeGridRef(
        [across, fraction](VLDMutableGridRef& ref) {
            Point p = ref.gridRefPoint();
            (across ? p.x : p.y) = fraction;
            ref.setGridRefPoint(p);
        },
        across ? "Change Align to Grid - Across" : "Change Align to Grid - Down");
}

void VLDGridRefPanel::xGridRefPercentAction(double value) {
    percentChange(value, true);
}

void VLDGridRefPanel::yGridRefPercentAction(double value) {
    percentChange(value, false);
}

void VLDGridRefPanel::gridRefPositionAction(std::string_view title) {
    // syncPanel holds off while it fills the controls, and a choice reported then is not the
    // user's.
    if (holdoffSync())
        return;
    setGridRefPosition(VLDGridRef::gridRefPositionFromName(title, true));
}

void VLDGridRefPanel::setGridRefPosition(std::int32_t code) {
    changeGridRef([code](VLDMutableGridRef& ref) { ref.setGridRefPosition(code); }, "Change Grid Reference");
}

void VLDGridRefPanel::setGridRefPosition(std::int32_t code, Point definedPoint) {
    if (!platform::isFinite(definedPoint))
        return;
    changeGridRef(
        [code, definedPoint](VLDMutableGridRef& ref) {
            ref.setGridRefPoint(definedPoint);
            ref.setGridRefPosition(code);
        },
        "Change Grid Reference");
}

void VLDGridRefPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    useCurrentForNewItems(defaultGridRefSlot(), kGridRefDefaultsKey, lead ? lead->gridRef() : nullptr,
                          isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

void VLDGridRefPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultGridRefSlot(), kGridRefDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

void VLDGridRefPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultGridRefSlot(), kGridRefDefaultsKey);
}

void VLDGridRefPanel::syncPanel() {
    fineScale()->syncFormatters();
    // Raised before the controls are told to update and lowered after, so their echoes do not come
    // back as edits.
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    Ref<const VLDGridRef> target = lead ? lead->gridRef() : nullptr;
    if (!target)
        target = defaultPanelTarget();
    setPanelTarget(target);

    VLDGridRefPanelState shown;
    shown.acrossPercent = target->gridRefPoint().x * 100;
    shown.downPercent = target->gridRefPoint().y * 100;
    shown.positionName = VLDGridRef::nameFromGridRefPosition(target->gridRefPosition(), true).value_or("");
    // A class derived from a rectangle is left out too, and a path of a single element has no
    // separate first and last point.
    const Ref<platform::BezierPath> path = lead ? lead->bezPathForDrawing() : nullptr;
    shown.pathPositionsEnabled =
        path && !dynamic_cast<const VLDRectangle*>(lead.get()) && path->elementCount() > 1;
    shown.pointEnabled = target->gridRefPosition() == kGridRefUserDefined;
    state = std::move(shown);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}
