/*
 * Carries out the fakes' work on real graphics: moving them with undo, snapping them, and keeping
 * their tags and order in a plain vector. The document wires itself into its controller and view,
 * and the view relies on that link to reach the undo manager.
 */
#include "model/GraphicFakes.h"

#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

#include <algorithm>

FakeDocument::FakeDocument() : undo(platform::make<platform::UndoManager>()) {
    controller.doc = this;
    controller.view.doc = this;
    undo->setGroupsByEvent(false);
}

FakeDocument::~FakeDocument() = default;

// A locked graphic is left alone, with no move recorded and no undo registered. Otherwise the undo
// calls this method with the points swapped, which registers the opposite move in turn and so
// gives redo. A move from (0, 0) to (10, 5) records (10, 5), and undoing it records (-10, -5).
void FakeView::moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to) {
    if (graphic.moveLock())
        return;
    graphic.makeBoundsValid();
    graphic.moveBy(to - from);
    graphic.didMoveWithVector(to - from);
    moves.push_back(to - from);
    if (doc) {
        // The undo step holds its own reference, so the graphic stays alive even if the document
        // drops it.
        const platform::Ref<VLDGraphic> kept = platform::Ref<VLDGraphic>::retaining(&graphic);
        doc->undoManager()->registerUndo(this, [this, kept, from, to] { moveGraphic(*kept, to, from); });
    }
}

platform::Point FakeGridPair::snapVectorPointer(platform::Point* vector, platform::Point fromPoint,
                                                VLDGraphic& graphic, std::uint64_t) {
    // The request is read before it is reset below, so a limit to one axis lasts for a single
    // snap. With a grid of 10, a start of (3, 0) and a vector of (9, 0), the end 12 rounds to 10
    // and the vector becomes (7, 0).
    requests.push_back(graphic.snapRequest());
    const platform::Point end = snapped(fromPoint + *vector, graphic.snapRequest());
    *vector = end - fromPoint;
    graphic.setSnapRequest(kSnapRequestBoth);
    return end;
}

FakeView::FakeView() = default;

FakeView::~FakeView() = default;

std::vector<platform::Ref<VLDGraphic>> FakeView::onScreenFlowAroundText() const {
    return flowAroundTexts;
}

void FakeDocument::setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString) {
    // Tag 0 counts as unset. A free tag keeps the string it came with; a taken one is replaced
    // together with its string, the first time by 1001 and T1001. The graphic's own tag is no
    // clash.
    while (tag == 0 || tagInUse(tag, &graphic)) {
        tag = ++nextTag;
        tagString = "T" + std::to_string(tag);
    }
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(std::move(tagString));
}

bool FakeDocument::createTagForGraphic(VLDGraphic& graphic) {
    setTagStringForGraphic(graphic, graphic.graphicTag(), graphic.graphicTagString());
    return true;
}

VLDGraphic* FakeDocument::graphicWithTagString(const std::string& tagString) const {
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        if (VLDGraphic* found = graphic->graphicWithTagString(tagString))
            return found;
    return nullptr;
}

void FakeDocument::insertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index) {
    // An index past the end appends: with three graphics, index 10 becomes 3.
    graphics.insert(graphics.begin() + static_cast<std::ptrdiff_t>(std::min(index, graphics.size())),
                    graphic);
}

void FakeDocument::removeGraphic(const platform::Ref<VLDGraphic>& graphic) {
    std::erase(graphics, graphic);
}

bool FakeDocument::tagInUse(std::uint32_t tag, const VLDGraphic* skipping) const {
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        if (graphic->matchTag(tag, skipping))
            return true;
    return false;
}

std::vector<platform::Ref<VLDGraphic>>
FakeSelectableGraphicsScope::selectableGraphics(const GraphicDocument& document) {
    // A document of another kind gives an empty list. The list is returned as a copy, so later
    // changes to the document do not disturb the caller's loop.
    const auto* fake = dynamic_cast<const FakeDocument*>(&document);
    return fake ? fake->graphics : std::vector<platform::Ref<VLDGraphic>>{};
}
