/*
 * Lays out the controls of the attribute bar in a row, hides the groups that do not fit and paints
 * the bar behind them. placeControl adds a control and returns where the next one starts;
 * adjustContentClip later moves whole groups out of sight or back, judged by the bar's current
 * width. Deferred refreshes arrive by name in performDeferredSync and end in syncAttributesView,
 * which here only asks for a redraw.
 */
#include "panels/VLDAttributeView.h"

#include "panels/VLDAttributeBarCells.h"

#include "preferences/VLDAppHooks.h"
#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

using platform::Rect;
using platform::Ref;

namespace {

constexpr int kAttributeBarRole = 57;
// Groups leave the bar once their last control comes this close to its right edge.
constexpr double kRightMargin = 5;

} // namespace

VLDAttributeView::VLDAttributeView(const Rect& frame) : View(frame) {}

VLDAttributeView::~VLDAttributeView() = default;

void VLDAttributeView::setController(VLDDocumentWindowController* windowController, VLDDocument* drawing,
                                     VLDDocumentView* drawingView) {
    controller = windowController;
    document = drawing;
    view = drawingView;
}

void VLDAttributeView::cleanControllerTriad() {
    controller = nullptr;
    document = nullptr;
    view = nullptr;
}

// Changes only the bar's own background; the controls learn of the change through
// setControlsWindowIsMain.
void VLDAttributeView::setWindowIsMain(bool main) {
    isMain = main;
    setNeedsDisplay(true);
}

// Both lists are walked without a null check, so they may be empty but must hold only valid
// pointers.
void VLDAttributeView::deactivateControls(const std::vector<VLDAttributedSegControl*>& segments,
                                          const std::vector<VLDPopupSegButton*>& popups) {
    for (VLDAttributedSegControl* control : segments)
        control->cleanAndDeactivate();
    for (VLDPopupSegButton* popup : popups)
        popup->cleanAndDeactivate();
}

void VLDAttributeView::setControlsWindowIsMain(bool main,
                                               const std::vector<VLDAttributedSegControl*>& segments,
                                               const std::vector<VLDPopupSegButton*>& popups) {
    for (VLDAttributedSegControl* control : segments)
        control->setWindowIsMain(main);
    for (VLDPopupSegButton* popup : popups)
        popup->setWindowIsMain(main);
}

void VLDAttributeView::syncAttributesView() {
    setNeedsDisplay(true);
}

// Any other name is ignored here.
void VLDAttributeView::performDeferredSync(std::string_view selector) {
    if (selector == kSyncAttributesView)
        syncAttributesView();
}

// Returns the x for the next control: x 10, width 40 and gap 5 give 55. Top and height are the
// same for every control placed this way.
double VLDAttributeView::placeControl(platform::View& control, double x, double width, double gap) {
    control.setFrame(platform::makeRect(x, kControlTop, width, kControlHeight));
    addSubview(Ref<platform::View>::retaining(&control));
    return x + width + gap;
}

void VLDAttributeView::adjustContentClip() {
    // The groups are built on the first call that yields them and then reused, so controls added
    // afterwards do not join them.
    if (!groups)
        groups = buildAttributeGroupViews();
    if (!groups)
        return;
    // Hidden controls wait ten bar heights above the bar (the view is flipped), keeping their x.
    const Rect b = bounds();
    // Taken from the present height, so a control returns to its old y only if the bar is as high
    // as when it was hidden. In a bar 30 high, y 5 becomes −295 and then 5 again.
    const double shift = 10 * b.size.height;
    for (const Group& group : *groups) {
        if (group.empty())
            continue;
        // The last control decides for its whole group. Hiding leaves x unchanged, so the test
        // also works for a hidden group: in a bar from 0 to 400, a right edge at 395 fits and one
        // at 396 does not.
        const Rect last = group.back()->frame();
        const bool fits = platform::maxX(last) <= platform::maxX(b) - kRightMargin;
        for (platform::View* control : group) {
            const platform::Point origin = control->frame().origin;
            // The checks on y tell shown from hidden controls, so repeated calls do not shift a
            // control twice.
            if (!fits && origin.y > b.origin.y && origin.y < platform::maxY(b))
                control->setFrameOrigin({origin.x, origin.y - shift});
            else if (fits && origin.y < b.origin.y)
                control->setFrameOrigin({origin.x, origin.y + shift});
        }
    }
}

void VLDAttributeView::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    context.fillRect(b, *appUserInterfaceTheme()->uiColor(kAttributeBarRole, isMain));
    Ref<platform::BezierPath> top = platform::BezierPath::path();
    top->moveTo({b.origin.x, b.origin.y + 0.5});
    top->lineTo({platform::maxX(b), b.origin.y + 0.5});
    top->setLineWidth(0.5);
    context.strokePath(*top, *platform::Color::calibratedRGB(229.0 / 255, 229.0 / 255, 229.0 / 255));
    Ref<platform::BezierPath> bottom = platform::BezierPath::path();
    // Half a unit inside the edge, the 1-wide stroke lies wholly within the bar; on the edge
    // itself, half of it would fall outside.
    bottom->moveTo({b.origin.x, platform::maxY(b) - 0.5});
    bottom->lineTo({platform::maxX(b), platform::maxY(b) - 0.5});
    bottom->setLineWidth(1);
    context.strokePath(*bottom, *platform::Color::calibratedRGB(96.0 / 255, 96.0 / 255, 96.0 / 255));
}
