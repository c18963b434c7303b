/*
 * Runs the bucket fill of a view in two steps: a start switches the tool and launches a background
 * analysis of the graphics on screen, then either a press fills a region or a tool change aborts.
 * The view holds the active flag, while the analysis lives in one static run shared by the views
 * and tagged with its owner. A start must come before a press, which reads its path from the
 * finished analysis. Both endings remove the tool observer, lower the flag and close the hud
 * message.
 */
#include "canvas/commands/AbstractFillCommands.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "canvas/CanvasHudMessage.h"
#include "canvas/CanvasToolState.h"
#include "canvas/MainMenuItems.h"
#include "canvas/VLDBuildCellmapAbstractFill.h"
#include "canvas/VLDGraphicBSegs.h"
#include "canvas/commands/SelectCommands.h"
#include "document/VLDDocument.h"
#include "model/GraphicController.h"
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

// Built at the first call and kept until the program ends, so a caller may hold the reference
// across dropAbstractFillRun, which empties the fields but not the object.
AbstractFillRun& abstractFillRun() {
    static AbstractFillRun run;
    return run;
}

// With cancel the analysis is told to stop; without it, it may run to its end. Either way the call
// blocks until the queue is idle and only then lets go of the operation and the owner. Without a
// run it has nothing to wait for.
void dropAbstractFillRun(bool cancel) {
    AbstractFillRun& run = abstractFillRun();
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

bool AbstractFillCommands::abstractFillMenuActionEnabled(const VLDDocumentView& view) {
    return !view.onScreen().onScreenSelectableGraphics().empty();
}

void AbstractFillCommands::abstractFillMenuActionEnabled(const VLDDocumentView& view,
                                                         std::vector<bool>* answers) {
    view.answerValidator(answers, abstractFillMenuActionEnabled(view));
}

void AbstractFillCommands::abstractFill() {
    startAbstractFill(true);
}

void AbstractFillCommands::abstractFillFromUserTools() {
    startAbstractFill(false);
}

void AbstractFillCommands::startAbstractFill(bool fromMenu) {
    // A second start while this view's fill is active changes nothing, so no second observer is
    // added.
    if (view.abstractFillActive())
        return;
    postCanvasHudMessage(kAbstractFillMessage, kAbstractFillTitle);
    if (view.editingGraphic())
        view.endEditing();
    CanvasToolState* tools = canvasToolState();
    if (fromMenu) {
        view.clearSelection();
        if (tools)
            tools->clearAllToolSelections();
    }
    // Another view's bucket fill ends here: it watches for a tool change.
    if (tools)
        tools->setSelectionToolAndSync(kSelectionToolBucketFill);
    // The flag goes up after the tool switch and the observer is added later still: the switch to
    // the bucket tool must not count as the tool change that aborts this very fill.
    view.setAbstractFillActive(true);
    launchViewCellAnalysis();
    // The lambda captures the view and not this command object, which may be gone when the
    // notification arrives; a fresh one is made for the abort.
    platform::NotificationCenter::defaultCenter().addObserver(
        &view, kAbstractFillToolChange, nullptr,
        [&view = view](const platform::Notification&) { AbstractFillCommands(view).abortAbstractFill(); });
    if (fromMenu) {
        const std::string title = mainMenuTitle(kAbstractFillItemTag);
        view.logRepeat("abstractFill:", "abstractFillMenuActionEnabled:",
                       title.empty() ? kAbstractFillTitle : std::string_view(title));
    }
}

void AbstractFillCommands::launchViewCellAnalysis() {
    std::vector<VLDGraphicBSegs> outlines;
    for (const Ref<VLDGraphic>& graphic : view.onScreen().onScreenSelectableGraphics())
        outlines.emplace_back(*graphic);
    const GraphicController* controller = view.document() ? view.document()->graphicController() : nullptr;
    const double halfHandle =
        controller ? controller->graphicHalfHandleWidth() : kAbstractFillFallbackHalfHandle;
    // A half handle of 3 gives cells 1.5 wide. A zero or negative one falls back to 2 and gives
    // cells of 1, so the size stays above zero.
    const double cellSize =
        kAbstractFillCellShare * (halfHandle > 0 ? halfHandle : kAbstractFillFallbackHalfHandle);
    // One analysis at a time in the whole program: a running one is cancelled and waited for first.
    dropAbstractFillRun(true);
    AbstractFillRun& run = abstractFillRun();
    run.queue = platform::make<platform::OperationQueue>();
    run.operation = platform::make<VLDBuildCellmapAbstractFill>(std::move(outlines), cellSize,
                                                                view.onScreen().documentVisibleRect());
    run.owner = &view;
    run.queue->addOperation(run.operation);
}

void AbstractFillCommands::abortAbstractFill() {
    // Removed before the check, so the early return cannot leave the observer behind.
    platform::NotificationCenter::defaultCenter().removeObserver(&view, kAbstractFillToolChange, nullptr);
    if (!view.abstractFillActive())
        return;
    // The shared run may belong to another view by now, and that one must not be cancelled from
    // here.
    if (abstractFillRun().owner == &view)
        dropAbstractFillRun(true);
    view.setAbstractFillActive(false);
    closeCanvasHudMessage();
}

void AbstractFillCommands::abstractFillWithEvent(const platform::Event& event) {
    const platform::Point point = view.convertPointFromWindow(event.locationInWindow());
    // The observer goes first, because the return to the arrow tool further down is itself a tool
    // change and would otherwise call abortAbstractFill in the middle of this method.
    platform::NotificationCenter::defaultCenter().removeObserver(&view, kAbstractFillToolChange, nullptr);
    AbstractFillRun& run = abstractFillRun();
    // The press is served from the finished analysis only: it waits for the analysis to end.
    Ref<platform::BezierPath> path;
    if (run.operation && run.queue && run.owner == &view) {
        run.queue->waitUntilAllOperationsAreFinished();
        path = run.operation->abstractPathWithHitPoint(point);
    }
    // A path of two elements or fewer, such as a move and one line, encloses no area and counts as
    // a miss: nothing is inserted, but the fill still ends below.
    if (path && path->elementCount() > 2 && view.document()) {
        const Ref<VLDBezier> fill = platform::make<VLDBezier>();
        fill->setBezPath(path);
        fill->loadNullProperties();
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*defaultGraphicStyle());
        style->setDrawsFill(true);
        style->setDrawsLine(false);
        fill->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        view.document()->insertGraphic(fill, 0);
        SelectCommands(view).deselectAll();
        view.selectGraphic(fill);
        view.setUndoActionName(kAbstractFillUndoName);
    }
    view.setAbstractFillActive(false);
    // No cancel is needed, as the press has already waited for this view's analysis. The grid is
    // dropped because one analysis serves one press.
    if (run.owner == &view)
        dropAbstractFillRun(false);
    if (CanvasToolState* tools = canvasToolState())
        tools->returnToArrowSelectTool();
    closeCanvasHudMessage();
    view.queueUpdateOnScreenGraphics();
}
