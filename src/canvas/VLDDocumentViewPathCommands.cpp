/*
 * Runs the path commands on selected graphics: reversing, vertex doubling and halving, smoothing,
 * converting, extending and trimming ends, and filleting corners. The rebuilds are described by
 * PathRebuild records that runPathRebuild applies to the ordered selection, swapping each graphic
 * for what its rebuild returns and selecting the results; finishPathCommand then names the undo
 * step and logs the action for Repeat. Fillets add settings kept in static storage and choose
 * between joining a pair, joining a chain and rounding corners. The validators answer whether a
 * command can run on the current selection.
 */
#include "canvas/VLDDocumentView.h"

#include "attributes/VLDFillet.h"
#include "canvas/PathEndCommandTitles.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "geometry/VLDBezClosure.h"
#include "images/VLDImage.h"
#include "model/GraphicHooks.h"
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
    // Asked before rebuild, which is not called for a graphic that answers false. The records
    // below fill the fields by position, so a change of order here has to be made in them too.
    bool (VLDGraphic::*accepts)() const;
    // Empty when the graphic gives nothing back; then it stays as it is.
    std::function<std::vector<Ref<VLDGraphic>>(VLDGraphic&)> rebuild;
    // One replacement keeps a contained text with the new graphic; several leave a text-holding one alone.
    // Conversions take the single-graphic path whenever they answer one graphic that can hold the text.
    enum class Replacement { one, many, oneWhenItCanHoldText };
    Replacement replacement;
    // Whether graphics the rebuild leaves unchanged stay selected; otherwise they leave the selection.
    bool keepsUnchangedSelected;
    std::string_view undoName;
    // Left empty by the conversions, which makes finishPathCommand skip logRepeat; enableQuery
    // then goes unused.
    std::string_view action;
    std::string_view enableQuery;
};

const PathRebuild kReversePath{&VLDGraphic::acceptsReversePath,
                               [](VLDGraphic& graphic) {
                                   // A null answer becomes an empty list, since a list holding a
                                   // null reference would count as one piece and be dereferenced
                                   // in runPathRebuild.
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
    // The three share the undo name and the validator but log their own action, so Repeat runs the
    // same factor again.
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
    // Graphics that don't take vertex doubling are passed over, not counted as a refusal. If the
    // first graphic refuses doubling and the next two take it, the second one alone answers; with
    // no such graphic the answer is no.
    const auto first = std::find_if(selected.begin(), selected.end(), [](const Ref<VLDGraphic>& graphic) {
        return graphic->acceptsDoubleVertices();
    });
    return first != selected.end() && ((**first).*accepts)();
}

bool anyGraphicAccepts(const std::vector<Ref<VLDGraphic>>& selected, bool (VLDGraphic::*accepts)() const) {
    return std::any_of(selected.begin(), selected.end(),
                       [accepts](const Ref<VLDGraphic>& graphic) { return ((*graphic).*accepts)(); });
}

} // namespace

void VLDDocumentView::replaceGraphicWithGraphics(const Ref<VLDGraphic>& oldGraphic,
                                                 const Graphics& graphics) {
    // The index has to be read before the removal, while the graphic still has a place in its
    // layer. With index 4 and three pieces, the pieces go in at 4, 5 and 6.
    const std::size_t index = oldGraphic->graphicLayerIndex();
    // Leaving here comes before the layer switch, so there is nothing to restore. runPathRebuild
    // notices the refusal by the pieces still having no layer.
    if (document_ == nullptr || index == platform::kNotFound || oldGraphic->textContained() != nullptr)
        return;
    LayerSwitches switches;
    // The insert calls below name no layer, so the graphic's own layer is switched to for the
    // edits. The switch has to be paired with restoreLayerStates once they are done.
    switchToLayerOfGraphic(*oldGraphic, &switches);
    document_->removeGraphic(oldGraphic);
    for (std::size_t i = 0; i < graphics.size(); ++i)
        document_->insertGraphic(graphics[i], index + i);
    restoreLayerStates(switches);
}

namespace {

// Applies one record to the selection. The ordered list is a local copy and its graphics are
// deselected first, so swapping graphics can't disturb the loop, and the new selection is built
// from what result gathers.
void runPathRebuild(VLDDocumentView& view, const PathRebuild& command) {
    const VLDDocumentView::Graphics ordered = view.orderedSelectedGraphics();
    VLDDocumentView::Graphics result;
    view.deselectGraphics(ordered);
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
        // A rebuild that hands back the very same graphic counts as unchanged, just like an empty
        // list.
        if (pieces.empty() || (pieces.size() == 1 && pieces.front() == graphic)) {
            leaveUnchanged(graphic);
            continue;
        }
        // For oneWhenItCanHoldText a single piece takes this path when there is no text or the
        // piece can take it over. A text-holding graphic that turns into three pieces goes to
        // replaceGraphicWithGraphics, which refuses it, so graphic and text stay in place.
        const bool one =
            command.replacement == PathRebuild::Replacement::one ||
            (command.replacement == PathRebuild::Replacement::oneWhenItCanHoldText && pieces.size() == 1 &&
             (graphic->textContained() == nullptr || pieces.front()->acceptsTextInsert()));
        if (one)
            view.replaceGraphic(graphic, pieces.front());
        else
            view.replaceGraphicWithGraphics(graphic, pieces);
        // A first piece without a layer means the replacement did not take place, and pieces
        // outside the document must not be selected.
        if (pieces.front()->graphicLayer() != nullptr)
            result.insert(result.end(), pieces.begin(), pieces.end());
    }
    view.selectGraphics(result);
}

} // namespace

// One undo step under the command's name; the conversions flush but leave Repeat alone.
void VLDDocumentView::finishPathCommand(std::string_view undoName, std::string_view action,
                                        std::string_view enableQuery) {
    setUndoActionName(undoName);
    flushDeferredPanelSync();
    if (!action.empty())
        logRepeat(action, enableQuery, undoName);
}

void VLDDocumentView::reversePathMenuAction() {
    runPathRebuild(*this, kReversePath);
    finishPathCommand(kReversePath.undoName, kReversePath.action, kReversePath.enableQuery);
}

void VLDDocumentView::doubleVerticesMenuAction() {
    runPathRebuild(*this, kDoubleVertices);
    finishPathCommand(kDoubleVertices.undoName, kDoubleVertices.action, kDoubleVertices.enableQuery);
}

void VLDDocumentView::halveVerticesMenuAction() {
    runPathRebuild(*this, kHalveVertices);
    finishPathCommand(kHalveVertices.undoName, kHalveVertices.action, kHalveVertices.enableQuery);
}

void VLDDocumentView::smoothPathMenuAction() {
    runPathRebuild(*this, kSmoothPath);
    finishPathCommand(kSmoothPath.undoName, kSmoothPath.action, kSmoothPath.enableQuery);
}

void VLDDocumentView::shapePathMenuAction() {
    runPathRebuild(*this, kShapePath);
    finishPathCommand(kShapePath.undoName, kShapePath.action, kShapePath.enableQuery);
}

void VLDDocumentView::roundPathMenuAction() {
    runPathRebuild(*this, kRoundPath);
    finishPathCommand(kRoundPath.undoName, kRoundPath.action, kRoundPath.enableQuery);
}

void VLDDocumentView::convertToUnjoined() {
    runPathRebuild(*this, kUnjoin);
    finishPathCommand(kUnjoin.undoName, kUnjoin.action, kUnjoin.enableQuery);
}

void VLDDocumentView::convertToFilledShape() {
    runPathRebuild(*this, kFilledShape);
    finishPathCommand(kFilledShape.undoName, kFilledShape.action, kFilledShape.enableQuery);
}

void VLDDocumentView::convertToClosed() {
    runPathRebuild(*this, kConvertToClosed);
    finishPathCommand(kConvertToClosed.undoName, kConvertToClosed.action, kConvertToClosed.enableQuery);
}

// The end nearer the press is the one worked on.
void VLDDocumentView::extendKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic))
        path->extendKnobAtPoint(point, kPathEndNearer, *this);
}

void VLDDocumentView::trimKnobAtPoint(VLDGraphic& graphic, platform::Point point) {
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic))
        path->trimKnobAtPoint(point, kPathEndNearer, *this);
}

// The caller names the end, so there is no press point and a default one is passed. Graphics that
// are not paths or that refuse extending are skipped.
void VLDDocumentView::callExtendBezier(std::int32_t end) {
    for (const Ref<VLDGraphic>& graphic : orderedSelectedGraphics()) {
        auto* path = dynamic_cast<VLDBezier*>(graphic.get());
        if (path && path->acceptsExtendOrTrim())
            path->extendKnobAtPoint({}, end, *this);
    }
}

void VLDDocumentView::callTrimBezier(std::int32_t end) {
    for (const Ref<VLDGraphic>& graphic : orderedSelectedGraphics()) {
        auto* path = dynamic_cast<VLDBezier*>(graphic.get());
        if (path && path->acceptsExtendOrTrim())
            path->trimKnobAtPoint({}, end, *this);
    }
}

namespace {

// Repeat names an end command by its submenu's title and its own, as the menu shows them.
std::string pathEndRepeatName(std::string_view submenu, std::int32_t end) {
    std::string name(submenu);
    name += " -> ";
    name += end == kPathEndStart ? kPathEndStartMenuTitle : kPathEndLastMenuTitle;
    return name;
}

} // namespace

void VLDDocumentView::extendStart() {
    callExtendBezier(kPathEndStart);
    logRepeat("extendStart:", "extendMenuActionEnabled:", pathEndRepeatName(kExtendMenuTitle, kPathEndStart));
}

void VLDDocumentView::extendEnd() {
    callExtendBezier(kPathEndLast);
    logRepeat("extendEnd:", "extendMenuActionEnabled:", pathEndRepeatName(kExtendMenuTitle, kPathEndLast));
}

void VLDDocumentView::trimStart() {
    callTrimBezier(kPathEndStart);
    logRepeat("trimStart:", "extendMenuActionEnabled:", pathEndRepeatName(kTrimMenuTitle, kPathEndStart));
}

void VLDDocumentView::trimEnd() {
    callTrimBezier(kPathEndLast);
    logRepeat("trimEnd:", "extendMenuActionEnabled:", pathEndRepeatName(kTrimMenuTitle, kPathEndLast));
}

// The first selected graphic alone answers for the whole selection; the empty check has to come
// first because front() needs an element.
bool VLDDocumentView::canExtendOrTrim() const {
    const Graphics& selected = selectedGraphics();
    return !selected.empty() && selected.front()->acceptsExtendOrTrim();
}

void VLDDocumentView::extendMenuActionEnabled(std::vector<bool>* answers) const {
    answerValidator(answers, selectedGraphics().size() == 2 && canExtendOrTrim());
}

// The Repeat validators ask one graphic, while the anySelected tests say yes as soon as one of the
// selection accepts. With two doubling paths of which only the second takes smoothing, this
// answers no and anySelectedAcceptsSmoothPath answers yes.
void VLDDocumentView::shapeMenuActionEnabled(std::vector<bool>* answers) const {
    answerValidator(answers, firstDoublingGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsSmoothPath));
}

bool VLDDocumentView::anySelectedAcceptsSmoothPath() const {
    return anyGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsSmoothPath);
}

bool VLDDocumentView::anySelectedCanUnjoin() const {
    return anyGraphicAccepts(selectedGraphics(), &VLDGraphic::canUnjoin);
}

bool VLDDocumentView::anySelectedAcceptsConvertToFilledShape() const {
    return anyGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsConvertToFilledShape);
}

void VLDDocumentView::reversePathMenuActionEnabled(std::vector<bool>* answers) const {
    answerValidator(answers,
                    firstDoublingGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsReversePath));
}

void VLDDocumentView::doubleVerticesMenuActionEnabled(std::vector<bool>* answers) const {
    answerValidator(answers,
                    firstDoublingGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsDoubleVertices));
}

void VLDDocumentView::halveVerticesMenuActionEnabled(std::vector<bool>* answers) const {
    answerValidator(answers,
                    firstDoublingGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsHalveVertices));
}

bool VLDDocumentView::anySelectedAcceptsReversePath() const {
    return anyGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsReversePath);
}

bool VLDDocumentView::anySelectedAcceptsDoubleVertices() const {
    return anyGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsDoubleVertices);
}

bool VLDDocumentView::anySelectedAcceptsHalveVertices() const {
    return anyGraphicAccepts(selectedGraphics(), &VLDGraphic::acceptsHalveVertices);
}

// ---- Fillets

namespace {

// The setting Repeat performs again; it lives for the whole run.
Ref<const VLDFillet>& lastPerformedFillet() {
    // Returned by reference, so performFillet assigns through it. It is null until a fillet has
    // been performed, and document views share the one slot.
    static Ref<const VLDFillet> fillet;
    return fillet;
}

// The last setting performed of each type, where a new fillet or chamfer starts.
Ref<const VLDFillet>& lastFilletOfType(int type) {
    static Ref<const VLDFillet> fillet;
    static Ref<const VLDFillet> chamfer;
    // Types other than chamfer land in the fillet slot, which is why performFillet checks the type
    // before it writes here.
    return type == kFilletTypeChamfer ? chamfer : fillet;
}

// Two open paths of one layer join through a single fillet.
bool isFilletWeldPair(const VLDDocumentView::Graphics& selected) {
    // The layers have to match because filletGraphics switches to the layer of the first path and
    // removes both paths under that one switch.
    return selected.size() == 2 && selected[0]->acceptsFilletWeld() && selected[1]->acceptsFilletWeld() &&
           selected[0]->graphicLayer() == selected[1]->graphicLayer();
}

} // namespace

// Looks for a starting setting in three steps: the last one performed of this type, then the first
// history entry of the type, then a new setting given the type. Null entries in history are
// skipped.
Ref<const VLDFillet> VLDDocumentView::startingFillet(int type,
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

// Covers the three ways performFillet can work: a pair to join, a graphic whose own corners can be
// rounded, or a chain of three or more paths. The chain test looks at the whole selection, since
// one unsuitable graphic rules it out.
bool VLDDocumentView::canFillet() const {
    const Graphics& graphics = selectedGraphics();
    if (graphics.empty())
        return false;
    if (isFilletWeldPair(graphics))
        return true;
    // Only the first 20 are looked at, so a huge selection validates quickly.
    const auto looked =
        graphics.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(graphics.size(), 20));
    if (std::any_of(graphics.begin(), looked, [](const Ref<VLDGraphic>& g) { return g->acceptsFillet(); }))
        return true;
    if (graphics.size() < 3)
        return false;
    const GraphicLayer* layer = graphics.front()->graphicLayer();
    return std::all_of(graphics.begin(), graphics.end(), [layer](const Ref<VLDGraphic>& g) {
        return g->acceptsFilletWeld() && g->graphicLayer() == layer && g->textContained() == nullptr;
    });
}

std::string VLDDocumentView::filletDisplayString(const VLDFillet& fillet) const {
    const std::string type = filletTypeName(fillet.filletType(), true).value_or(std::string());
    // The radius in the units and drawing scale of the layer the fillet goes to.
    const Graphics& graphics = selectedGraphics();
    // The cast gives null when the graphic sits in a container that is not a VLDLayer, and the
    // radius is then shown in points.
    const VLDLayer* layer = !graphics.empty()
                                ? dynamic_cast<const VLDLayer*>(graphics.front()->graphicLayer())
                                : (document_ ? document_->activeLayer() : nullptr);
    std::string radius;
    if (const VLDUnits* units = layer ? layer->layerUnits() : nullptr) {
        platform::NumberFormatter format;
        units->updateFormatter(format);
        radius = format.stringFromNumber(layer->docLengthFromNativeLength(fillet.radiusFillet()));
        if (const std::optional<std::string> abbreviation = units->abbreviation())
            radius += " " + *abbreviation;
    } else {
        char points[32];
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
    constexpr double kHalfHandleWithoutWindow = 0.5;
    const GraphicController* controller = graphic.graphicController();
    // With a half width of 3 the tolerance is 6; without a controller it is 1.
    return 2 * (controller ? controller->graphicHalfHandleWidth() : kHalfHandleWithoutWindow);
}

} // namespace

// Joins two paths into one graphic that takes the place of first in its layer. When no join came
// out it beeps and returns false before removing or deselecting a graphic, so the caller still
// finds the old selection.
bool VLDDocumentView::filletGraphics(const VLDFillet& fillet, const Ref<VLDGraphic>& first,
                                     const Ref<VLDGraphic>& second) {
    platform::Point center{};
    const double radius = fillet.radiusFillet();
    const Ref<VLDGraphic> joined = first->filletWithGraphic(*second, radius, fillet.filletType(), &center);
    const std::size_t index = first->graphicLayerIndex();
    if (!joined || document_ == nullptr || index == platform::kNotFound) {
        platform::Sound::beep();
        return false;
    }
    deselectAll();
    LayerSwitches switches;
    switchToLayerOfGraphic(*first, &switches);
    document_->removeGraphic(first);
    document_->insertGraphic(joined, index);
    // The circle goes in at the same index as the joined path and moves it up by one: with index 5
    // the circle ends at 5 and the path at 6.
    if (fillet.addCircles())
        if (const Ref<VLDGraphic> circle = VLDBezier::filletMarkerCircle(center, radius, document_))
            document_->insertGraphic(circle, index);
    // second goes last because index was taken while both paths were in the layer. Were it removed
    // first from position 2, the place of a first path at 5 would have moved to 4.
    document_->removeGraphic(second);
    restoreLayerStates(switches);
    // Leaves just the joined path selected, which performFillet reads back as the running path of
    // a chain.
    deselectAll();
    selectGraphics({joined});
    setUndoActionName(filletTypeName(fillet.filletType(), true).value_or("Fillet"));
    return true;
}

// Gives an empty list when fewer than two graphics are selected or one of them can't be joined.
// The sort works on a copy, so the selection keeps its order.
VLDDocumentView::Graphics VLDDocumentView::orderedFiletGraphics() const {
    const Graphics& graphics = selectedGraphics();
    if (graphics.size() < 2 || !std::all_of(graphics.begin(), graphics.end(),
                                            [](const Ref<VLDGraphic>& g) { return g->acceptsFilletWeld(); }))
        return {};
    Graphics ordered = graphics;
    VLDWeld::orderGraphicsEndToEnd(&ordered, true);
    return ordered;
}

// Rounds the corner where a selected path's start and end almost meet. performFillet calls it
// after the joins, so when two joined paths form a nearly closed ring, the remaining gap is
// rounded as well.
void VLDDocumentView::filletClosingCorners(const VLDFillet& fillet) {
    const Graphics graphics = selectedGraphics();
    if (graphics.empty() || document_ == nullptr)
        return;
    const double tolerance = filletTolerance(*graphics.front());
    const double radius = fillet.radiusFillet();
    Graphics circles;
    Graphics result;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const auto* path = dynamic_cast<const VLDBezier*>(graphic.get());
        const Ref<platform::BezierPath> outline = path ? path->bezPath() : nullptr;
        // An exactly closed path and one whose gap exceeds the tolerance both pass through
        // untouched. With a tolerance of 6, a gap of 4 is rounded, while gaps of 0 and 9 are not.
        // The tolerance comes from the first graphic and holds for the whole selection.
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
        replaceGraphic(graphic, closed);
        result.push_back(closed);
        if (fillet.addCircles())
            if (const Ref<VLDGraphic> circle = VLDBezier::filletMarkerCircle(center, radius, document_))
                circles.push_back(circle);
    }
    selectGraphics(result);
    if (!circles.empty()) {
        // Each graphic adds one entry to result, so front() exists here. The circles all go into
        // the layer of that first entry, at its index.
        const std::size_t index = result.front()->graphicLayerIndex();
        if (index != platform::kNotFound)
            insertGraphics(circles, index, dynamic_cast<VLDLayer*>(result.front()->graphicLayer()));
    }
}

// Performs one setting on the selection and remembers it. Two joinable paths of one layer become
// one, three or more weldable paths are joined in sequence, and otherwise the graphics that accept
// a fillet have their own corners rounded. Storing and logging come last, so the early returns
// leave the remembered setting as it was.
void VLDDocumentView::performFillet(const VLDFillet& setting) {
    const Ref<const VLDFillet> fillet = VLDFillet::withFillet(setting);
    const double radius = fillet->radiusFillet();
    const std::int32_t type = fillet->filletType();
    const std::string undoName = filletTypeName(type, true).value_or("Fillet");
    const Graphics graphics = selectedGraphics();
    // A pair is kept out of the chain. Two weldable paths in different layers give a chain too
    // short for the loop and fall through to corner rounding.
    const Graphics chain = isFilletWeldPair(graphics) ? Graphics{} : orderedFiletGraphics();
    if (isFilletWeldPair(graphics)) {
        filletGraphics(*fillet, graphics[0], graphics[1]);
    } else if (chain.size() >= 3) {
        // Each next path joins the running one; a join that leaves other than one graphic ends the chain.
        Ref<VLDGraphic> running = chain.front();
        for (std::size_t i = 1; i < chain.size(); ++i) {
            // A failed join leaves the selection alone. At the first join that is still the whole
            // chain, so the loop stops; at a later one it is the running path, which then tries
            // the next piece.
            filletGraphics(*fillet, running, chain[i]);
            if (selectedGraphics().size() != 1)
                break;
            running = selectedGraphics().front();
        }
    } else {
        // Built here because it carries the radius and type. Its undoName view points at the local
        // string above, so the record must stay inside this function. No action is given, since
        // the fillet is logged below with its own title.
        const PathRebuild corners{&VLDGraphic::acceptsFillet,
                                  [radius, type, circles = fillet->addCircles()](VLDGraphic& graphic) {
                                      return graphic.filletWithRadius(radius, type, circles);
                                  },
                                  PathRebuild::Replacement::oneWhenItCanHoldText,
                                  false,
                                  undoName,
                                  {},
                                  {}};
        // Leaves before runPathRebuild deselects, so a selection without a suitable graphic stays
        // selected.
        if (!anyGraphicAccepts(graphics, &VLDGraphic::acceptsFillet))
            return;
        runPathRebuild(*this, corners);
        setUndoActionName(undoName);
    }
    // With nothing selected there is no result to round further, so the setting isn't remembered,
    // but the deferred panel sync is still flushed.
    if (selectedGraphics().empty()) {
        flushDeferredPanelSync();
        return;
    }
    filletClosingCorners(*fillet);
    flushDeferredPanelSync();
    lastPerformedFillet() = fillet;
    if (type == kFilletTypeFillet || type == kFilletTypeChamfer)
        lastFilletOfType(type) = fillet;
    logRepeat("repeatFillet:", "filletRepeatMenuActionEnabled:", filletDisplayString(*fillet));
}

void VLDDocumentView::repeatFillet() {
    // The local reference keeps the setting alive while performFillet overwrites the very slot it
    // was read from. Before the first fillet the slot is null and nothing happens.
    if (const Ref<const VLDFillet> fillet = lastPerformedFillet())
        performFillet(*fillet);
}

void VLDDocumentView::filletRepeatMenuActionEnabled(std::vector<bool>* answers) const {
    // Repeat needs both a remembered setting and a selection that canFillet accepts.
    answerValidator(answers, lastPerformedFillet() && canFillet());
}
