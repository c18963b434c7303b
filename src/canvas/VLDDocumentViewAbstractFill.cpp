/*
 * Fills a region enclosed by drawn graphics: a background operation builds a cell grid from the
 * outlines of the on-screen graphics, a later press asks it for the path around the pressed point,
 * and that path becomes a new filled shape. Starting arms the view through bucketFillActive, and
 * either the press or a tool change disarms it. The running analysis is held program-wide together
 * with the view that owns it, so a view checks ownership before using or dropping it. The tool
 * change observer is there only while the view is armed.
 */
#include "canvas/VLDDocumentView.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "canvas/CanvasHooks.h"
#include "canvas/CanvasHudMessage.h"
#include "canvas/MainMenuItems.h"
#include "canvas/VLDBuildCellmapAbstractFill.h"
#include "canvas/VLDGraphicBSegs.h"
#include "canvas/commands/SelectCommands.h"
#include "document/VLDDocument.h"
#include "model/GraphicHooks.h"
#include "preferences/VLDMenuTags.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/NotificationCenter.h"
#include "platform/OperationQueue.h"

#include <string>
#include <string_view>
#include <vector>

using platform::Ref;

namespace {

constexpr std::string_view kAbstractFillTitle = "Abstract (Bucket) Fill";
constexpr std::string_view kAbstractFillMessage =
    "Click on the drawing inside the target abstract region. The current solid fill color is used, "
    "patterns or gradient may be applied after your concrete enclosing graphic is assembled.";
constexpr std::string_view kAbstractFillUndoName = "Abstract Fill";
constexpr std::string_view kAbstractFillToolChange = "SelectedToolDidChange";
// Cells are half a handle's half width wide.
constexpr double kAbstractFillCellShare = 0.5;
// Without a window: the half handle width the cells are cut from.
constexpr double kAbstractFillFallbackHalfHandle = 2;

// The program's one bucket-fill analysis: starting another cancels this one and waits for it, so two
// analyses never run at once.
struct AbstractFillRun {
    Ref<platform::OperationQueue> queue;
    Ref<VLDBuildCellmapAbstractFill> operation;
    // The view that started it: only its press may use the grid.
    const VLDDocumentView* owner = nullptr;
};

// Built on first use and kept for the life of the program, so the analysis outlives the call that
// started it and is still there when the press comes.
AbstractFillRun& abstractFillRun() {
    static AbstractFillRun run;
    return run;
}

void dropAbstractFillRun(bool cancel) {
    AbstractFillRun& run = abstractFillRun();
    // Cancelling comes before the wait so that the wait can end early; without cancel the analysis
    // runs to its end first. The references are let go only after the wait, when no queued work is
    // left.
    if (run.operation && cancel)
        run.operation->cancel();
    if (run.queue) {
        if (cancel)
            run.queue->cancelAllOperations();
        run.queue->waitUntilAllOperationsAreFinished();
    }
    run.operation = nullptr;
    run.queue = nullptr;
    run.owner = nullptr;
}

} // namespace

bool VLDDocumentView::abstractFillMenuActionEnabled() const {
    return !onScreenSelectableGraphics().empty();
}

void VLDDocumentView::abstractFillMenuActionEnabled(std::vector<bool>* answers) const {
    answerValidator(answers, abstractFillMenuActionEnabled());
}

void VLDDocumentView::abstractFill() {
    startAbstractFill(true);
}

void VLDDocumentView::abstractFillFromUserTools() {
    startAbstractFill(false);
}

void VLDDocumentView::startAbstractFill(bool fromMenu) {
    // A second start while the view is already armed is ignored, so the running analysis is not
    // thrown away.
    if (bucketFillActive)
        return;
    postCanvasHudMessage(kAbstractFillMessage, kAbstractFillTitle);
    if (editingGraphic())
        endEditing();
    CanvasToolState* tools = canvasToolState();
    if (fromMenu) {
        clearSelection();
        if (tools)
            tools->clearAllToolSelections();
    }
    // Another view's bucket fill ends here: it watches for a tool change.
    if (tools)
        tools->setSelectionToolAndSync(kSelectionToolBucketFill);
    // Set, like the observer below, only after the tool switch above: a change posted by that
    // switch would otherwise abort the fill being started.
    bucketFillActive = true;
    launchViewCellAnalysis();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kAbstractFillToolChange, nullptr,
        [this](const platform::Notification&) { abortAbstractFill(); });
    if (fromMenu) {
        const std::string title = mainMenuTitle(kAbstractFillItemTag);
        logRepeat("abstractFill:", "abstractFillMenuActionEnabled:",
                  title.empty() ? kAbstractFillTitle : std::string_view(title));
    }
}

void VLDDocumentView::launchViewCellAnalysis() {
    std::vector<VLDGraphicBSegs> outlines;
    for (const Ref<VLDGraphic>& graphic : onScreenSelectableGraphics())
        outlines.emplace_back(*graphic);
    const GraphicController* controller = document_ ? document_->graphicController() : nullptr;
    const double halfHandle =
        controller ? controller->graphicHalfHandleWidth() : kAbstractFillFallbackHalfHandle;
    // A half handle width of 4 gives cells of 2; a missing controller, a zero or a negative width
    // falls back to 2 and gives cells of 1.
    const double cellSize =
        kAbstractFillCellShare * (halfHandle > 0 ? halfHandle : kAbstractFillFallbackHalfHandle);
    // One analysis at a time in the whole program: a running one is cancelled and waited for first.
    dropAbstractFillRun(true);
    AbstractFillRun& run = abstractFillRun();
    run.queue = platform::make<platform::OperationQueue>();
    run.operation =
        platform::make<VLDBuildCellmapAbstractFill>(std::move(outlines), cellSize, documentVisibleRect());
    run.owner = this;
    run.queue->addOperation(run.operation);
}

void VLDDocumentView::abortAbstractFill() {
    platform::NotificationCenter::defaultCenter().removeObserver(this, kAbstractFillToolChange, nullptr);
    if (!bucketFillActive)
        return;
    // Once another view has taken over the run, this view ends only its own state and leaves that
    // analysis going.
    if (abstractFillRun().owner == this)
        dropAbstractFillRun(true);
    bucketFillActive = false;
    closeCanvasHudMessage();
}

void VLDDocumentView::abstractFillWithEvent(const platform::Event& event) {
    const platform::Point point = convertPointFromWindow(event.locationInWindow());
    // Removed before the tool goes back to the arrow below, so that change does not call
    // abortAbstractFill in the middle of this press.
    platform::NotificationCenter::defaultCenter().removeObserver(this, kAbstractFillToolChange, nullptr);
    AbstractFillRun& run = abstractFillRun();
    // The press is served from the finished analysis only: it waits for the analysis to end.
    Ref<platform::BezierPath> path;
    if (run.operation && run.queue && run.owner == this) {
        run.queue->waitUntilAllOperationsAreFinished();
        path = run.operation->abstractPathWithHitPoint(point);
    }
    // Two elements are at most a move and one line and enclose no area, so such a path adds
    // nothing; the fill mode still ends below.
    if (path && path->elementCount() > 2 && document_) {
        const Ref<VLDBezier> fill = platform::make<VLDBezier>();
        fill->setBezPath(path);
        fill->loadNullProperties();
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*defaultGraphicStyle());
        style->setDrawsFill(true);
        style->setDrawsLine(false);
        fill->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        document_->insertGraphic(fill, 0);
        SelectCommands(*this).deselectAll();
        selectGraphic(fill);
        setUndoActionName(kAbstractFillUndoName);
    }
    bucketFillActive = false;
    // No cancel is needed, as the wait above has already seen this view's analysis finish; this
    // only lets it go.
    if (run.owner == this)
        dropAbstractFillRun(false);
    if (CanvasToolState* tools = canvasToolState())
        tools->returnToArrowSelectTool();
    closeCanvasHudMessage();
    queueUpdateOnScreenGraphics();
}
