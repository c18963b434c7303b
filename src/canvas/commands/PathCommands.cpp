/*
 * Runs the commands that rebuild selected paths, extend or trim path ends and fillet corners, and
 * answers whether they are on offer. A path command is a PathRebuild record that runPathRebuild
 * applies: it deselects, swaps graphics for their replacements and selects the results, after
 * which finishPathCommand names the undo step and feeds Repeat. Fillets use the same route for
 * single shapes, but join open paths through filletGraphics and then round nearly closed ends. The
 * last fillet settings live in function statics shared by every view until forgetRunState clears
 * them. The selection is state too: each fillet stage works on what the stage before left
 * selected.
 */
#include "canvas/commands/PathCommands.h"

#include "attributes/VLDFillet.h"
#include "canvas/PathEndCommandTitles.h"
#include "canvas/commands/ConversionPlacement.h"
#include "canvas/commands/SelectCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "geometry/VLDBezClosure.h"
#include "images/VLDImage.h"
#include "model/GraphicController.h"
#include "model/GraphicLayer.h"
#include "model/VLDGroup.h"
#include "model/VLDWeld.h"
#include "platform/NumberFormatter.h"
#include "shapes/VLDBezier.h"

#include "platform/Sound.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

using platform::Ref;

namespace {

// What one path rebuild asks of a graphic and how the command is named.
struct PathRebuild {
    // Asked before rebuild, which runs for no graphic that answers false here.
    bool (VLDGraphic::*accepts)() const;
    // Empty when the graphic gives nothing back; then it stays as it is.
    std::function<std::vector<Ref<VLDGraphic>>(VLDGraphic&)> rebuild;
    // One replacement keeps a contained text with the new graphic; several leave a text-holding one alone.
    // Conversions take the single-graphic path whenever they answer one graphic that can hold the text.
    enum class Replacement { one, many, oneWhenItCanHoldText };
    // A rebuild marked one must give back at most one graphic: just the first piece goes into the
    // drawing, while the whole list goes into the new selection.
    Replacement replacement;
    // Whether graphics the rebuild leaves unchanged stay selected; otherwise they leave the selection.
    bool keepsUnchangedSelected;
    // These three are views that own no text, so the strings behind them must outlive the record.
    // Most records use literals; performFillet passes a local string that lives as long as its
    // record.
    std::string_view undoName;
    std::string_view action;
    std::string_view enableQuery;
};

// A null result becomes an empty list, which runPathRebuild reads as "unchanged": the graphic
// stays in the drawing but leaves the selection.
const PathRebuild kReversePath{&VLDGraphic::acceptsReversePath,
                               [](VLDGraphic& graphic) {
                                   Ref<VLDGraphic> reversed = graphic.reversePath();
                                   return reversed ? std::vector<Ref<VLDGraphic>>{reversed}
                                                   : std::vector<Ref<VLDGraphic>>{};
                               },
                               PathRebuild::Replacement::one,
                               false,
                               "Reverse Path",
                               "reversePathMenuAction:",
                               "reversePathMenuActionEnabled:"};

const PathRebuild kDoubleVertices{&VLDGraphic::acceptsDoubleVertices,
                                  [](VLDGraphic& graphic) {
                                      // Only the path family doubles its vertices.
                                      return dynamic_cast<VLDBezier*>(&graphic)
                                                 ? graphic.doubleVertices()
                                                 : std::vector<Ref<VLDGraphic>>{};
                                  },
                                  PathRebuild::Replacement::many,
                                  false,
                                  "Double Vertices",
                                  "doubleVerticesMenuAction:",
                                  "doubleVerticesMenuActionEnabled:"};

const PathRebuild kHalveVertices{&VLDGraphic::acceptsHalveVertices,
                                 [](VLDGraphic& graphic) {
                                     const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
                                     Ref<VLDGraphic> halved = path ? path->halveVertices() : nullptr;
                                     return halved ? std::vector<Ref<VLDGraphic>>{halved}
                                                   : std::vector<Ref<VLDGraphic>>{};
                                 },
                                 PathRebuild::Replacement::one,
                                 false,
                                 "Halve Vertices",
                                 "halveVerticesMenuAction:",
                                 "halveVerticesMenuActionEnabled:"};

// The three smoothings differ only in how far corners are pulled in.
PathRebuild smoothing(double factor, std::string_view action) {
    // The factor is captured by value because the record outlives this call. The smoothings share
    // one undo name and one validator, so the action is what lets Repeat tell them apart.
    return {&VLDGraphic::acceptsSmoothPath,
            [factor](VLDGraphic& graphic) { return graphic.shapePathWithFactor(factor); },
            PathRebuild::Replacement::many,
            false,
            "Smooth Graphic",
            action,
            "shapeMenuActionEnabled:"};
}

const PathRebuild kSmoothPath = smoothing(0.25, "smoothPathMenuAction:");
const PathRebuild kShapePath = smoothing(0.125, "shapePathMenuAction:");
const PathRebuild kRoundPath = smoothing(0.0, "roundPathMenuAction:");

// A path that falls into three pieces goes the way of many, and is left alone if it holds text.
// One that gives a single piece is replaced directly, and its text moves along if the piece takes
// text.
const PathRebuild kUnjoin{&VLDGraphic::canUnjoin,
                          [](VLDGraphic& graphic) { return graphic.unjoinGraphicPath(); },
                          PathRebuild::Replacement::oneWhenItCanHoldText,
                          false,
                          "Convert",
                          {},
                          {}};

const PathRebuild kFilledShape{&VLDGraphic::acceptsConvertToFilledShape,
                               [](VLDGraphic& graphic) {
                                   // A path of several pieces traces each piece's stroke on its own.
                                   std::vector<Ref<VLDGraphic>> shapes;
                                   // Both branches append to the same list, so the shapes of
                                   // several pieces come back together in piece order. The pieces
                                   // themselves are just a source to trace and are not returned.
                                   if (graphic.canUnjoin()) {
                                       for (const Ref<VLDGraphic>& piece : graphic.unjoinGraphicPath())
                                           piece->convertToFilledShapes(&shapes);
                                   } else {
                                       graphic.convertToFilledShapes(&shapes);
                                   }
                                   return shapes;
                               },
                               PathRebuild::Replacement::oneWhenItCanHoldText,
                               false,
                               "Convert",
                               {},
                               {}};

// A graphic that cannot be converted, or gives nothing back, stays selected beside the converted
// ones, unlike with the other records.
const PathRebuild kConvertToClosed{&VLDGraphic::acceptsConvertToClosed,
                                   [](VLDGraphic& graphic) {
                                       Ref<VLDGraphic> closed = graphic.convertToClosed();
                                       return closed ? std::vector<Ref<VLDGraphic>>{closed}
                                                     : std::vector<Ref<VLDGraphic>>{};
                                   },
                                   PathRebuild::Replacement::oneWhenItCanHoldText,
                                   true,
                                   "Convert",
                                   {},
                                   {}};

// Repeat's validators answer from the first selected graphic that takes vertex doubling only.
bool firstDoublingGraphicAccepts(const std::vector<Ref<VLDGraphic>>& selected,
                                 bool (VLDGraphic::*accepts)() const) {
    // Later graphics have no say: with a first doubling graphic that refuses and a second that
    // accepts, the answer is false. Without a doubling graphic it is false as well.
    const auto first = std::find_if(selected.begin(), selected.end(), [](const Ref<VLDGraphic>& graphic) {
        return graphic->acceptsDoubleVertices();
    });
    return first != selected.end() && ((**first).*accepts)();
}

// Looks at the whole selection, unlike firstDoublingGraphicAccepts; an empty selection gives
// false.
bool anyGraphicAccepts(const std::vector<Ref<VLDGraphic>>& selected, bool (VLDGraphic::*accepts)() const) {
    return std::any_of(selected.begin(), selected.end(),
                       [accepts](const Ref<VLDGraphic>& graphic) { return ((*graphic).*accepts)(); });
}

} // namespace

// Puts the pieces where the old graphic was, in their order. With the old graphic at index 4 and
// three pieces, they land at 4, 5 and 6, and what was at 5 moves to 7. Nothing changes without a
// document, when the graphic is in no layer's list, or when it holds text, since several pieces
// could not share that text.
void PathCommands::replaceGraphicWithGraphics(const Ref<VLDGraphic>& oldGraphic,
                                              const VLDDocumentView::Graphics& graphics) {
    // Read before the removal, because the old graphic has no place in the list afterwards.
    const std::size_t index = oldGraphic->graphicLayerIndex();
    if (view.document() == nullptr || index == platform::kNotFound || oldGraphic->textContained() != nullptr)
        return;
    VLDDocumentView::LayerSwitches switches;
    // The removal and the inserts below name no layer, so the graphic's own layer has to be
    // switched to first; the recorded states are put back at the end.
    view.switchToLayerOfGraphic(*oldGraphic, &switches);
    view.document()->removeGraphic(oldGraphic);
    for (std::size_t i = 0; i < graphics.size(); ++i)
        view.document()->insertGraphic(graphics[i], index + i);
    view.restoreLayerStates(switches);
}

namespace {

// Applies one record to the selection in drawing order and leaves the results selected. It names
// no undo step and logs no Repeat; the caller does that afterwards, which lets fillets add further
// work to the same step.
void runPathRebuild(VLDDocumentView& view, const PathRebuild& command) {
    const VLDDocumentView::Graphics ordered = view.orderedSelectedGraphics();
    VLDDocumentView::Graphics result;
    // The old graphics leave the selection before they are replaced, so that it does not go on
    // holding graphics that are no longer in the drawing.
    view.deselectGraphics(ordered);
    ConversionPlacement placement(view, ordered.size());
    VLDDocumentView::LayerSwitches switches;
    const auto leaveUnchanged = [&](const Ref<VLDGraphic>& graphic) {
        if (command.keepsUnchangedSelected)
            result.push_back(graphic);
    };
    for (const Ref<VLDGraphic>& graphic : ordered) {
        if (!((*graphic).*command.accepts)()) {
            leaveUnchanged(graphic);
            continue;
        }
        const VLDDocumentView::Graphics pieces = command.rebuild(*graphic);
        // An empty list and a list holding just the graphic itself both mean that nothing changed,
        // so there is no replacement to make.
        if (pieces.empty() || (pieces.size() == 1 && pieces.front() == graphic)) {
            leaveUnchanged(graphic);
            continue;
        }
        // With oneWhenItCanHoldText, a single piece counts as one if there is no text to carry or
        // the piece can take it. A text holder whose single piece cannot take text therefore falls
        // through to the branch for many, where replaceGraphicWithGraphics refuses it and shape
        // and text both stay.
        const bool one =
            command.replacement == PathRebuild::Replacement::one ||
            (command.replacement == PathRebuild::Replacement::oneWhenItCanHoldText && pieces.size() == 1 &&
             (graphic->textContained() == nullptr || pieces.front()->acceptsTextInsert()));
        // A shape holding text whose one result takes it gives way with its text's copy, as converting
        // it does: in its layer's one pass where it can.
        if (one && graphic->textContained() && pieces.front()->acceptsTextInsert()) {
            placement.beforeLayer(dynamic_cast<VLDLayer*>(graphic->graphicLayer()));
            view.switchToLayerOfGraphic(*graphic, &switches);
            // The text is retained for the call, so it stays alive while the shape that holds it
            // is being replaced.
            placement.place(graphic, Ref<VLDGraphic>::retaining(graphic->textContained()), {pieces.front()});
            result.push_back(pieces.front());
            continue;
        }
        // Replaced one by one, each graphic would move every graphic above it in the list.
        if (placement.gather(graphic, one ? VLDDocumentView::Graphics{pieces.front()} : pieces)) {
            result.insert(result.end(), pieces.begin(), pieces.end());
            continue;
        }
        if (one)
            view.replaceGraphic(graphic, pieces.front());
        else
            PathCommands(view).replaceGraphicWithGraphics(graphic, pieces);
        // A piece without a layer was not put in, as when replaceGraphicWithGraphics left a text
        // holder alone. Selecting it would select a graphic that is not in the drawing.
        if (pieces.front()->graphicLayer() != nullptr)
            result.insert(result.end(), pieces.begin(), pieces.end());
    }
    // The order matters: finish completes the gathered replacements, then the layer states return,
    // and just then are the results selected, when they have their places in the drawing.
    placement.finish();
    view.restoreLayerStates(switches);
    view.selectGraphics(result);
}

} // namespace

// One undo step under the command's name; the conversions flush but leave Repeat alone.
void PathCommands::finishPathCommand(std::string_view undoName, std::string_view action,
                                     std::string_view enableQuery) {
    // Reached whether or not the rebuild replaced anything, so the name is set and the panels are
    // synced in either case.
    view.setUndoActionName(undoName);
    view.flushDeferredPanelSync();
    if (!action.empty())
        VLDDocumentView::logRepeat(action, enableQuery, undoName);
}

void PathCommands::reversePathMenuAction() {
    runPathRebuild(view, kReversePath);
    finishPathCommand(kReversePath.undoName, kReversePath.action, kReversePath.enableQuery);
}

void PathCommands::doubleVerticesMenuAction() {
    runPathRebuild(view, kDoubleVertices);
    finishPathCommand(kDoubleVertices.undoName, kDoubleVertices.action, kDoubleVertices.enableQuery);
}

void PathCommands::halveVerticesMenuAction() {
    runPathRebuild(view, kHalveVertices);
    finishPathCommand(kHalveVertices.undoName, kHalveVertices.action, kHalveVertices.enableQuery);
}

void PathCommands::smoothPathMenuAction() {
    runPathRebuild(view, kSmoothPath);
    finishPathCommand(kSmoothPath.undoName, kSmoothPath.action, kSmoothPath.enableQuery);
}

void PathCommands::shapePathMenuAction() {
    runPathRebuild(view, kShapePath);
    finishPathCommand(kShapePath.undoName, kShapePath.action, kShapePath.enableQuery);
}

void PathCommands::roundPathMenuAction() {
    runPathRebuild(view, kRoundPath);
    finishPathCommand(kRoundPath.undoName, kRoundPath.action, kRoundPath.enableQuery);
}

void PathCommands::convertToUnjoined() {
    runPathRebuild(view, kUnjoin);
    finishPathCommand(kUnjoin.undoName, kUnjoin.action, kUnjoin.enableQuery);
}

void PathCommands::convertToFilledShape() {
    runPathRebuild(view, kFilledShape);
    finishPathCommand(kFilledShape.undoName, kFilledShape.action, kFilledShape.enableQuery);
}

void PathCommands::convertToClosed() {
    runPathRebuild(view, kConvertToClosed);
    finishPathCommand(kConvertToClosed.undoName, kConvertToClosed.action, kConvertToClosed.enableQuery);
}

// The end nearer the press is the one worked on.
void PathCommands::extendKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    // Graphics that are not a VLDBezier are passed over without a sound, here and in
    // trimKnobAtPoint.
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic))
        path->extendKnobAtPoint(point, kPathEndNearer, view);
}

void PathCommands::trimKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic))
        path->trimKnobAtPoint(point, kPathEndNearer, view);
}

// The end is given outright, so there is no press to measure from and the point stays at its
// default. Each graphic is checked again here because canExtendOrTrim looks at the first selected
// one alone.
void PathCommands::callExtendBezier(std::int32_t end) {
    for (const Ref<VLDGraphic>& graphic : view.orderedSelectedGraphics()) {
        auto* path = dynamic_cast<VLDBezier*>(graphic.get());
        if (path && path->acceptsExtendOrTrim())
            path->extendKnobAtPoint({}, end, view);
    }
}

void PathCommands::callTrimBezier(std::int32_t end) {
    for (const Ref<VLDGraphic>& graphic : view.orderedSelectedGraphics()) {
        auto* path = dynamic_cast<VLDBezier*>(graphic.get());
        if (path && path->acceptsExtendOrTrim())
            path->trimKnobAtPoint({}, end, view);
    }
}

namespace {

// Repeat names an end command by its submenu's title and its own, as the menu shows them.
std::string pathEndRepeatName(std::string_view submenu, std::int32_t end) {
    // Gives "<submenu title> -> <item title>". Any end other than kPathEndStart gets the title of
    // the last end, so kPathEndNearer must not be passed.
    std::string name(submenu);
    name += " -> ";
    name += end == kPathEndStart ? kPathEndStartMenuTitle : kPathEndLastMenuTitle;
    return name;
}

} // namespace

// Logs Repeat even if no selected path could be extended. The three commands below follow the same
// pattern, and the trims share the validator of the extends.
void PathCommands::extendStart() {
    callExtendBezier(kPathEndStart);
    VLDDocumentView::logRepeat(
        "extendStart:", "extendMenuActionEnabled:", pathEndRepeatName(kExtendMenuTitle, kPathEndStart));
}

void PathCommands::extendEnd() {
    callExtendBezier(kPathEndLast);
    VLDDocumentView::logRepeat(
        "extendEnd:", "extendMenuActionEnabled:", pathEndRepeatName(kExtendMenuTitle, kPathEndLast));
}

void PathCommands::trimStart() {
    callTrimBezier(kPathEndStart);
    VLDDocumentView::logRepeat(
        "trimStart:", "extendMenuActionEnabled:", pathEndRepeatName(kTrimMenuTitle, kPathEndStart));
}

void PathCommands::trimEnd() {
    callTrimBezier(kPathEndLast);
    VLDDocumentView::logRepeat(
        "trimEnd:", "extendMenuActionEnabled:", pathEndRepeatName(kTrimMenuTitle, kPathEndLast));
}

// The first selected graphic decides alone: if it refuses, the answer is false even when a later
// one would accept.
bool PathCommands::canExtendOrTrim(const VLDDocumentView& view) {
    const VLDDocumentView::Graphics& selected = view.selectedGraphics();
    return !selected.empty() && selected.front()->acceptsExtendOrTrim();
}

void PathCommands::extendMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    // Repeat asks for exactly two selected graphics on top of canExtendOrTrim, so a single
    // selected path is refused here though canExtendOrTrim accepts it.
    VLDDocumentView::answerValidator(answers, view.selectedGraphics().size() == 2 && canExtendOrTrim(view));
}

void PathCommands::shapeMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    VLDDocumentView::answerValidator(
        answers, firstDoublingGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsSmoothPath));
}

// Differs from shapeMenuActionEnabled when the first doubling graphic refuses smoothing and a
// later graphic accepts it: this answers true, the validator false. The reverse, double and halve
// queries further down pair with their validators in the same way.
bool PathCommands::anySelectedAcceptsSmoothPath(const VLDDocumentView& view) {
    return anyGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsSmoothPath);
}

bool PathCommands::anySelectedCanUnjoin(const VLDDocumentView& view) {
    return anyGraphicAccepts(view.selectedGraphics(), &VLDGraphic::canUnjoin);
}

bool PathCommands::anySelectedAcceptsConvertToFilledShape(const VLDDocumentView& view) {
    return anyGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsConvertToFilledShape);
}

void PathCommands::reversePathMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    VLDDocumentView::answerValidator(
        answers, firstDoublingGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsReversePath));
}

void PathCommands::doubleVerticesMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    VLDDocumentView::answerValidator(
        answers, firstDoublingGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsDoubleVertices));
}

void PathCommands::halveVerticesMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    VLDDocumentView::answerValidator(
        answers, firstDoublingGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsHalveVertices));
}

bool PathCommands::anySelectedAcceptsReversePath(const VLDDocumentView& view) {
    return anyGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsReversePath);
}

bool PathCommands::anySelectedAcceptsDoubleVertices(const VLDDocumentView& view) {
    return anyGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsDoubleVertices);
}

bool PathCommands::anySelectedAcceptsHalveVertices(const VLDDocumentView& view) {
    return anyGraphicAccepts(view.selectedGraphics(), &VLDGraphic::acceptsHalveVertices);
}

// ---- Fillets

namespace {

// The setting Repeat performs again; it lives for the whole run.
Ref<const VLDFillet>& lastPerformedFillet() {
    // Returned by reference so that callers can assign to it as well as read it. It is null until
    // a fillet has been performed and again after forgetRunState.
    static Ref<const VLDFillet> fillet;
    return fillet;
}

// The last setting performed of each type, where a new fillet or chamfer starts.
Ref<const VLDFillet>& lastFilletOfType(int type) {
    static Ref<const VLDFillet> fillet;
    static Ref<const VLDFillet> chamfer;
    // Any type other than the chamfer shares the fillet's slot, so a caller must check the type
    // before storing.
    return type == kFilletTypeChamfer ? chamfer : fillet;
}

// Two open paths of one layer join through a single fillet.
bool isFilletWeldPair(const VLDDocumentView::Graphics& selected) {
    // Both must lie in one layer because the joined path takes a single place there. Two open
    // paths in different layers are no pair, and performFillet then treats each on its own
    // corners.
    return selected.size() == 2 && selected[0]->acceptsFilletWeld() && selected[1]->acceptsFilletWeld() &&
           selected[0]->graphicLayer() == selected[1]->graphicLayer();
}

} // namespace

// Looks in three places in turn: the last setting of the type performed in this run, then the
// first entry of that type in history, then a new setting with nothing but its type set. Null
// entries in history are skipped.
Ref<const VLDFillet> PathCommands::startingFillet(int type,
                                                  const std::vector<Ref<const VLDFillet>>& history) {
    if (const Ref<const VLDFillet>& last = lastFilletOfType(type))
        return last;
    const auto remembered =
        std::find_if(history.begin(), history.end(),
                     [type](const Ref<const VLDFillet>& f) { return f && f->filletType() == type; });
    if (remembered != history.end())
        return *remembered;
    const Ref<VLDMutableFillet> fresh = platform::make<VLDMutableFillet>();
    fresh->setFilletType(type);
    return VLDFillet::withFillet(*fresh);
}

// Both type slots are cleared, since each holds its own setting. Afterwards startingFillet falls
// back to the history and Repeat's fillet validator answers false.
void PathCommands::forgetRunState() {
    lastPerformedFillet() = nullptr;
    lastFilletOfType(kFilletTypeFillet) = nullptr;
    lastFilletOfType(kFilletTypeChamfer) = nullptr;
}

// True for a pair that can be joined, for a selection with a graphic that takes a fillet itself,
// or for three or more open paths that can form a chain.
bool PathCommands::canFillet(const VLDDocumentView& view) {
    const VLDDocumentView::Graphics& graphics = view.selectedGraphics();
    if (graphics.empty())
        return false;
    if (isFilletWeldPair(graphics))
        return true;
    // Only the first 20 are looked at, so a huge selection validates quickly.
    const auto looked =
        graphics.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(graphics.size(), 20));
    if (std::any_of(graphics.begin(), looked, [](const Ref<VLDGraphic>& g) { return g->acceptsFillet(); }))
        return true;
    // A chain needs at least three paths, each weldable, without text and in the layer of the
    // first. This check does cover the whole selection, not just the first 20.
    if (graphics.size() < 3)
        return false;
    const GraphicLayer* layer = graphics.front()->graphicLayer();
    return std::all_of(graphics.begin(), graphics.end(), [layer](const Ref<VLDGraphic>& g) {
        return g->acceptsFilletWeld() && g->graphicLayer() == layer && g->textContained() == nullptr;
    });
}

std::string PathCommands::filletDisplayString(const VLDDocumentView& view, const VLDFillet& fillet) {
    const std::string type = filletTypeName(fillet.filletType(), true).value_or(std::string());
    // The radius in the units and drawing scale of the layer the fillet goes to.
    const VLDDocumentView::Graphics& graphics = view.selectedGraphics();
    // The first selected graphic gives the layer; with nothing selected it is the active layer,
    // and without a document there is none. A missing layer or one without units leads to the
    // plain point format below.
    const VLDLayer* layer = !graphics.empty()
                                ? dynamic_cast<const VLDLayer*>(graphics.front()->graphicLayer())
                                : (view.document() ? view.document()->activeLayer() : nullptr);
    std::string radius;
    if (const VLDUnits* units = layer ? layer->layerUnits() : nullptr) {
        platform::NumberFormatter format;
        units->updateFormatter(format);
        radius = format.stringFromNumber(layer->docLengthFromNativeLength(fillet.radiusFillet()));
        if (const std::optional<std::string> abbreviation = units->abbreviation())
            radius += " " + *abbreviation;
    } else {
        char points[32];
        // A radius of 12.5 gives "12.5 pt", so with marker circles the title reads "<type> 12.5
        // pt, + Circle", the last word being localized.
        std::snprintf(points, sizeof points, "%g pt", static_cast<double>(fillet.radiusFillet()));
        radius = points;
    }
    std::string title = type + " " + radius;
    if (fillet.addCircles())
        title += ", + " + localizedAppString("Circle");
    return title;
}

namespace {

// Ends of paths closer than one handle width are one corner.
double filletTolerance(const VLDGraphic& graphic) {
    // A half handle of 3 gives a tolerance of 6; without a controller it is 2 * 0.5 = 1.
    constexpr double kHalfHandleWithoutWindow = 0.5;
    const GraphicController* controller = graphic.graphicController();
    return 2 * (controller ? controller->graphicHalfHandleWidth() : kHalfHandleWithoutWindow);
}

} // namespace

// Joins two paths into one that takes the place of the first. The join is worked out before
// anything is touched, so a failure beeps and leaves drawing and selection as they were. On
// success the joined path alone is selected, which performFillet relies on to carry a chain
// forward.
bool PathCommands::filletGraphics(const VLDFillet& fillet, const Ref<VLDGraphic>& first,
                                  const Ref<VLDGraphic>& second) {
    platform::Point center{};
    const double radius = fillet.radiusFillet();
    const Ref<VLDGraphic> joined = first->filletWithGraphic(*second, radius, fillet.filletType(), &center);
    const std::size_t index = first->graphicLayerIndex();
    if (!joined || view.document() == nullptr || index == platform::kNotFound) {
        platform::Sound::beep();
        return false;
    }
    SelectCommands(view).deselectAll();
    VLDDocumentView::LayerSwitches switches;
    view.switchToLayerOfGraphic(*first, &switches);
    view.document()->removeGraphic(first);
    view.document()->insertGraphic(joined, index);
    // The circle goes in at the same index and so ends up below the joined path: with index 3, the
    // circle is at 3 and the path moves to 4. The second path is removed by reference, so these
    // shifts do not affect it.
    if (fillet.addCircles())
        if (const Ref<VLDGraphic> circle = VLDBezier::filletMarkerCircle(center, radius, view.document()))
            view.document()->insertGraphic(circle, index);
    view.document()->removeGraphic(second);
    view.restoreLayerStates(switches);
    SelectCommands(view).deselectAll();
    view.selectGraphics({joined});
    view.setUndoActionName(filletTypeName(fillet.filletType(), true).value_or("Fillet"));
    return true;
}

// Gives an empty list unless there are at least two graphics and each can be welded. The ordering
// works in place, so it is done on a copy and the view's selection keeps its own order.
VLDDocumentView::Graphics PathCommands::orderedFiletGraphics(const VLDDocumentView& view) {
    const VLDDocumentView::Graphics& graphics = view.selectedGraphics();
    if (graphics.size() < 2 || !std::all_of(graphics.begin(), graphics.end(),
                                            [](const Ref<VLDGraphic>& g) { return g->acceptsFilletWeld(); }))
        return {};
    VLDDocumentView::Graphics ordered = graphics;
    VLDWeld::orderGraphicsEndToEnd(&ordered, true);
    return ordered;
}

// Rounds the corner where a path's start and end nearly meet, for whatever is selected when it is
// called. Graphics it does not change stay selected beside the rounded copies; marker circles are
// added but not selected.
void PathCommands::filletClosingCorners(const VLDFillet& fillet) {
    const VLDDocumentView::Graphics graphics = view.selectedGraphics();
    if (graphics.empty() || view.document() == nullptr)
        return;
    const double tolerance = filletTolerance(*graphics.front());
    const double radius = fillet.radiusFillet();
    VLDDocumentView::Graphics circles;
    VLDDocumentView::Graphics result;
    // Each closed copy takes its path's place in the layer's one pass where it can: one by one, each would
    // move every graphic above it in the list.
    ConversionPlacement placement(view);
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const auto* path = dynamic_cast<const VLDBezier*>(graphic.get());
        const Ref<platform::BezierPath> outline = path ? path->bezPath() : nullptr;
        // Skips paths that are already closed and those whose ends lie too far apart. With a
        // tolerance of 6, ends 4 apart are rounded into a corner while ends 10 apart stay open.
        if (!outline || pathIsClosedWithAllowedDistance(*outline, 0) ||
            !pathIsClosedWithAllowedDistance(*outline, tolerance)) {
            result.push_back(graphic);
            continue;
        }
        // The corner is rounded on a copy that takes the path's place, so undo gives the open path back.
        const Ref<VLDBezier> closed = platform::refCast<VLDBezier>(graphic->copy());
        if (!closed) {
            result.push_back(graphic);
            continue;
        }
        platform::Point center{};
        closed->filletStartToEndWithRadius(radius, fillet.filletType(), &center);
        if (!placement.gather(graphic, {closed}))
            view.replaceGraphic(graphic, closed);
        result.push_back(closed);
        if (fillet.addCircles())
            if (const Ref<VLDGraphic> circle = VLDBezier::filletMarkerCircle(center, radius, view.document()))
                circles.push_back(circle);
    }
    placement.finish();
    view.selectGraphics(result);
    // The circles wait until the placement has finished, so they do not shift the places it works
    // with. Each graphic added one entry to result, so there is a first one, and the circles go in
    // at its index in its layer.
    if (!circles.empty()) {
        const std::size_t index = result.front()->graphicLayerIndex();
        if (index != platform::kNotFound)
            view.insertGraphics(circles, index, dynamic_cast<VLDLayer*>(result.front()->graphicLayer()));
    }
}

// Takes one of three ways: a pair is joined, three or more weldable paths are joined as a chain,
// and anything else has its own corners filleted. Closing corners follow in each case. The setting
// is remembered and offered to Repeat just when something is still selected at the end.
void PathCommands::performFillet(const VLDFillet& setting) {
    const Ref<const VLDFillet> fillet = VLDFillet::withFillet(setting);
    const double radius = fillet->radiusFillet();
    const std::int32_t type = fillet->filletType();
    const std::string undoName = filletTypeName(type, true).value_or("Fillet");
    // Copied, because the joins and rebuilds below change the view's selection while this list is
    // still needed.
    const VLDDocumentView::Graphics graphics = view.selectedGraphics();
    const VLDDocumentView::Graphics chain =
        isFilletWeldPair(graphics) ? VLDDocumentView::Graphics{} : orderedFiletGraphics(view);
    if (isFilletWeldPair(graphics)) {
        filletGraphics(*fillet, graphics[0], graphics[1]);
    } else if (chain.size() >= 3) {
        // Each next path joins the running one; a join that leaves other than one graphic ends the chain.
        Ref<VLDGraphic> running = chain.front();
        for (std::size_t i = 1; i < chain.size(); ++i) {
            filletGraphics(*fillet, running, chain[i]);
            // A failed join leaves the selection alone. If the first of a three-path chain fails,
            // three graphics are still selected and the chain ends; if a later one fails, the path
            // joined so far is still the single selection and the next path is tried with it.
            if (view.selectedGraphics().size() != 1)
                break;
            running = view.selectedGraphics().front();
        }
    } else {
        // Built here rather than as a constant because the radius, type and circles come from the
        // setting. The action is empty, as Repeat is logged at the end with a name of its own.
        const PathRebuild corners{&VLDGraphic::acceptsFillet,
                                  [radius, type, circles = fillet->addCircles()](VLDGraphic& graphic) {
                                      return graphic.filletWithRadius(radius, type, circles);
                                  },
                                  PathRebuild::Replacement::oneWhenItCanHoldText,
                                  false,
                                  undoName,
                                  {},
                                  {}};
        // Leaves before runPathRebuild would deselect, so the selection, the remembered setting
        // and Repeat stay as they were.
        if (!anyGraphicAccepts(graphics, &VLDGraphic::acceptsFillet))
            return;
        runPathRebuild(view, corners);
        view.setUndoActionName(undoName);
    }
    // Happens when the rebuild gave nothing back for any graphic, since unchanged ones leave the
    // selection. The setting then does not count as performed.
    if (view.selectedGraphics().empty()) {
        view.flushDeferredPanelSync();
        return;
    }
    filletClosingCorners(*fillet);
    view.flushDeferredPanelSync();
    lastPerformedFillet() = fillet;
    // Checked because lastFilletOfType would put any other type into the fillet's slot, and
    // startingFillet would then offer it as a fillet.
    if (type == kFilletTypeFillet || type == kFilletTypeChamfer)
        lastFilletOfType(type) = fillet;
    VLDDocumentView::logRepeat(
        "repeatFillet:", "filletRepeatMenuActionEnabled:", filletDisplayString(view, *fillet));
}

void PathCommands::repeatFillet() {
    // The local reference keeps the setting alive while performFillet assigns a new one to the
    // static it came from. Without a remembered setting nothing happens.
    if (const Ref<const VLDFillet> fillet = lastPerformedFillet())
        performFillet(*fillet);
}

void PathCommands::filletRepeatMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers) {
    VLDDocumentView::answerValidator(answers, lastPerformedFillet() && canFillet(view));
}

// An empty selection counts as available here, whereas canExtendOrTrim refuses it; with a
// selection the two agree.
bool PathCommands::canExtendOrTrimOrNoSelection(const VLDDocumentView& view) {
    return view.selectedGraphics().empty() || canExtendOrTrim(view);
}
