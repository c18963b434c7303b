#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "shapes/VLDBezier.h"

#include <algorithm>
#include <functional>

using platform::Ref;

namespace {

// What one path rebuild asks of a graphic and how the command is named.
struct PathRebuild {
    bool (VLDGraphic::*accepts)() const;
    // Empty when the graphic gives nothing back; then it stays as it is.
    std::function<std::vector<Ref<VLDGraphic>>(VLDGraphic&)> rebuild;
    // One replacement keeps a contained text with the new graphic; several leave a text-holding one alone.
    bool single;
    std::string_view undoName;
    std::string_view action;
    std::string_view enableQuery;
};

const PathRebuild kReversePath{&VLDGraphic::acceptsReversePath,
                               [](VLDGraphic& graphic) {
                                   Ref<VLDGraphic> reversed = graphic.reversePath();
                                   return reversed ? std::vector<Ref<VLDGraphic>>{reversed}
                                                   : std::vector<Ref<VLDGraphic>>{};
                               },
                               true,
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
                                 true,
                                 "Halve Vertices",
                                 "halveVerticesMenuAction:",
                                 "halveVerticesMenuActionEnabled:"};

// Repeat's validators answer from the first selected graphic that takes vertex doubling only.
bool firstDoublingGraphicAccepts(const std::vector<Ref<VLDGraphic>>& selected,
                                 bool (VLDGraphic::*accepts)() const) {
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
    const std::size_t index = oldGraphic->graphicLayerIndex();
    if (document_ == nullptr || index == platform::kNotFound || oldGraphic->textContained() != nullptr)
        return;
    LayerSwitches switches;
    switchToLayerOfGraphic(*oldGraphic, &switches);
    document_->removeGraphic(oldGraphic);
    for (std::size_t i = 0; i < graphics.size(); ++i)
        document_->insertGraphic(graphics[i], index + i);
    restoreLayerStates(switches);
}

namespace {

void runPathRebuild(VLDDocumentView& view, const PathRebuild& command) {
    const VLDDocumentView::Graphics ordered = view.orderedSelectedGraphics();
    VLDDocumentView::Graphics result;
    view.deselectGraphics(ordered);
    for (const Ref<VLDGraphic>& graphic : ordered) {
        if (!((*graphic).*command.accepts)())
            continue;
        const VLDDocumentView::Graphics pieces = command.rebuild(*graphic);
        if (pieces.empty() || (pieces.size() == 1 && pieces.front() == graphic))
            continue;
        if (command.single)
            view.replaceGraphic(graphic, pieces.front());
        else
            view.replaceGraphicWithGraphics(graphic, pieces);
        if (pieces.front()->graphicLayer() != nullptr)
            result.insert(result.end(), pieces.begin(), pieces.end());
    }
    view.selectGraphics(result);
}

} // namespace

void VLDDocumentView::reversePathMenuAction() {
    runPathRebuild(*this, kReversePath);
    setUndoActionName(kReversePath.undoName);
    flushDeferredPanelSync();
    logRepeat(kReversePath.action, kReversePath.enableQuery, kReversePath.undoName);
}

void VLDDocumentView::doubleVerticesMenuAction() {
    runPathRebuild(*this, kDoubleVertices);
    setUndoActionName(kDoubleVertices.undoName);
    flushDeferredPanelSync();
    logRepeat(kDoubleVertices.action, kDoubleVertices.enableQuery, kDoubleVertices.undoName);
}

void VLDDocumentView::halveVerticesMenuAction() {
    runPathRebuild(*this, kHalveVertices);
    setUndoActionName(kHalveVertices.undoName);
    flushDeferredPanelSync();
    logRepeat(kHalveVertices.action, kHalveVertices.enableQuery, kHalveVertices.undoName);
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
