/*
 * Derives a chain of text areas from the link paths glued between them and spreads the chain's
 * text over their boxes. Neighbours are looked up afresh at each step, so the walks carry a set of
 * areas already seen to end on a looped chain. A change marks the areas downstream as pending; a
 * reflow then binds one container per area in a flow layout owned by the area it starts from, cuts
 * the text into shares and writes back those that differ. Such a layout has to be dropped before
 * an area bound to it goes away, which cleanFlowTextStorage does.
 */
#include "text/VLDTextAreaChain.h"

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"
#include "text/VLDTextAreaTurn.h"

#include "annotations/VLDConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicDocument.h"
#include "model/GraphicMoving.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/UndoManager.h"
#include "text/VLDTextAreaHandles.h"
#include "text/VLDTextChainFlow.h"
#include "text/VLDTextContainer.h"
#include "text/VLDTextLinkPath.h"

#include <algorithm>
#include <numbers>
#include <typeinfo>
#include <unordered_set>

using platform::AttributedString;
using platform::Point;
using platform::Range;
using platform::Ref;

namespace {

// Containers start this large and then take their area's size.
constexpr double kFreshContainerSide = 1000000;

const GraphicConnectionTarget* linkTarget(const VLDGraphic& link) {
    return link.connectionTarget();
}

// Only text link paths have link ends. The flag spares the cast across the class tree, which costs
// more than the rest of a step along a chain, for every graphic that is no link; a link of the program's
// own class is told by its type alone, as a walk along a long chain meets three links an area.
VLDGraphic* linkEnd(const VLDGraphic& link, int spot) {
    if (!link.isTextLinkPath())
        return nullptr;
    if (typeid(link) == typeid(VLDTextLinkPath))
        return static_cast<const VLDTextLinkPath&>(link).targetGraphicOForSpot(spot);
    const auto* ends = dynamic_cast<const GraphicTextLinkEnds*>(&link);
    return ends ? ends->targetGraphicOForSpot(spot) : nullptr;
}

// The text a link's end stands for: a text area itself, or the member a group names.
VLDGraphic* endText(const VLDGraphic& link, int spot) {
    VLDGraphic* end = linkEnd(link, spot);
    if (!end)
        return nullptr;
    VLDTextLinkTarget* text = end->textLinkTargetInterface();
    if (!text)
        return nullptr;
    // Without a record of its ends' indexes a link stands for the graphics it names.
    const GraphicConnectionTarget* target = linkTarget(link);
    if (!target)
        return end;
    // Spot 0 is the end the link leaves, so the text there is the one that has this link as its
    // post link; spot 1 is where it arrives, so it is asked for as a pre link. The names therefore
    // look crossed but are not.
    return spot == 0 ? text->postLinkTextWithConnectionTarget(*target)
                     : text->preLinkTextWithConnectionTarget(*target);
}

// Gives null for a null graphic as well as for other kinds, so the chain walks can use it as their
// end condition. The cheap flag is tested before the cast.
VLDTextArea* asTextArea(VLDGraphic* graphic) {
    return graphic && graphic->isTextArea() ? dynamic_cast<VLDTextArea*>(graphic) : nullptr;
}

void reglueLink(platform::UndoManager* undo, const Ref<VLDGraphic>& link);

// Takes a link off both its ends, undone by gluing it again once the document has put it back.
void unglueLink(platform::UndoManager* undo, const Ref<VLDGraphic>& link) {
    // With no undo manager the link is simply taken off. Because the action is registered only for
    // a manager that exists, reglueLink can use its pointer without a test.
    if (undo != nullptr)
        undo->registerUndo(link.get(), [undo, link] { reglueLink(undo, link); });
    link->removeConnections();
}

void reglueLink(platform::UndoManager* undo, const Ref<VLDGraphic>& link) {
    link->establishConnections();
    // Registered while the undo runs, this becomes the redo, and the two functions go on
    // registering each other.
    undo->registerUndo(link.get(), [undo, link] { unglueLink(undo, link); });
}

} // namespace

// ---- The text area's own link answers

VLDGraphic* VLDTextArea::preLinkTextConnector() const {
    // The incoming link is the one whose end 1 stands for this area; the outgoing one, below, is
    // matched by end 0. The first match in the connection order is the answer.
    for (const Ref<VLDGraphic>& graphic : connGraphics())
        if (graphic && graphic->isTextLinkPath() && endText(*graphic, 1) == this)
            return graphic.get();
    return nullptr;
}

VLDGraphic* VLDTextArea::postLinkTextConnector() const {
    for (const Ref<VLDGraphic>& graphic : connGraphics())
        if (graphic && graphic->isTextLinkPath() && endText(*graphic, 0) == this)
            return graphic.get();
    return nullptr;
}

bool VLDTextArea::textLinkAllowedToKnob(std::int64_t knob) const {
    // Each side takes a single link, so a knob is open only while no link is glued on its side.
    // Other knobs never accept a text link.
    if (knob == VLDTextAreaHandles::kKnobInLink)
        return !preLinkTextConnector();
    if (knob == VLDTextAreaHandles::kKnobOutLink)
        return !postLinkTextConnector();
    return false;
}

bool VLDTextArea::isLinkKnob(std::int64_t knob) const {
    return allowLink && (knob == VLDTextAreaHandles::kKnobInLink || knob == VLDTextAreaHandles::kKnobOutLink);
}

std::int64_t VLDTextArea::maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const {
    // One link in and one link out. Other kinds of connector keep the limit of the base class.
    if (spec.connectorResolution() == VLDTextLinkPath::kTextLinkResolution)
        return 2;
    return VLDGraphic::maxConnectionsForConnectorSpec(spec);
}

std::int64_t VLDTextArea::connectionIndexNearestPoint(Point point, const VLDConnectorSpec& spec,
                                                      const VLDGraphic* excluding) const {
    if (excluding == this)
        return kNoConnectionIndex;
    if (spec.connectorResolution() != VLDTextLinkPath::kTextLinkResolution)
        return VLDGraphic::connectionIndexNearestPoint(point, spec, excluding);
    // A connector already glued here keeps the side it is on, wherever the point lies. One that is
    // no text link has no link ends, matches neither test and goes on to the distances.
    if (excluding && excluding->isConnector()) {
        if (linkEnd(*excluding, 1) == this)
            return kInLinkConnectionIndex;
        if (linkEnd(*excluding, 0) == this)
            return kOutLinkConnectionIndex;
    }
    // With the in point at (0, 0) and the out point at (10, 0), a point at (4, 0) is 4 from in and
    // 6 from out and gets the in link; at (5, 0) both are 5 and the out link is chosen.
    const Point in = pointForConnectionIndex(kInLinkConnectionIndex, spec);
    const Point out = pointForConnectionIndex(kOutLinkConnectionIndex, spec);
    const double toIn = std::hypot(in.x - point.x, in.y - point.y);
    const double toOut = std::hypot(out.x - point.x, out.y - point.y);
    // A tie goes to the out link.
    return toOut > toIn ? kInLinkConnectionIndex : kOutLinkConnectionIndex;
}

void VLDTextArea::unRegisterConnectionFromGraphic(const VLDGraphic& graphic) {
    // Both links are looked up before the base class drops the connection, since they are found
    // through the connections. Afterwards the pointers are only compared, not followed.
    const VLDGraphic* pre = preLinkTextConnector();
    const VLDGraphic* post = postLinkTextConnector();
    VLDGraphic::unRegisterConnectionFromGraphic(graphic);
    if (&graphic == pre || &graphic == post) {
        chain.cleanFlowTextStorage();
        VLDTextAreaBoxChanges(*this).invalidateWithUndo();
    }
}

void VLDTextArea::setGraphicDocument(GraphicDocument* document) {
    // Leaving a document or moving to another drops the flow layouts while the old document is
    // still set. Setting the same document again keeps them.
    if (!document || document != graphicDocument())
        chain.cleanFlowTextStorage();
    VLDGraphic::setGraphicDocument(document);
}

void VLDTextArea::setNeedsReflow(bool value) {
    chain.setNeedsReflow(value);
}

// ---- Chain relations, derived from the glued link paths

VLDTextAreaChain::VLDTextAreaChain(VLDTextArea& area) : area(area) {}

VLDTextAreaChain::~VLDTextAreaChain() = default;

// Gives the incoming link first, then the outgoing one, and leaves out a side without a link. The
// references keep the links alive while a caller takes them off.
std::vector<Ref<VLDGraphic>> VLDTextAreaChain::linkedTextConnectors() const {
    std::vector<Ref<VLDGraphic>> found;
    for (VLDGraphic* link : {area.preLinkTextConnector(), area.postLinkTextConnector()})
        if (link)
            found.push_back(Ref<VLDGraphic>::retaining(link));
    return found;
}

std::vector<Ref<VLDGraphic>> VLDTextAreaChain::linkedTextObjects() const {
    std::vector<Ref<VLDGraphic>> texts;
    for (VLDGraphic* text : {preLinkTextO(), postLinkTextO()})
        if (text)
            texts.push_back(Ref<VLDGraphic>::retaining(text));
    return texts;
}

// From the incoming link, end 0 is the far side, as end 1 is this area. postLinkTextO mirrors this
// with the outgoing link and end 1.
VLDGraphic* VLDTextAreaChain::preLinkTextO() const {
    const VLDGraphic* link = area.preLinkTextConnector();
    return link ? endText(*link, 0) : nullptr;
}

VLDGraphic* VLDTextAreaChain::postLinkTextO() const {
    const VLDGraphic* link = area.postLinkTextConnector();
    return link ? endText(*link, 1) : nullptr;
}

// ---- Making and refusing links

void VLDTextAreaChain::setAllowTextLink(bool allow) {
    area.allowLink = allow;
}

void VLDTextAreaChain::swapWithUndoAllowTextLink(bool newValue, bool oldValue) {
    // The two values change places in the registered call, so undoing sets oldValue and registers
    // the way back to newValue.
    area.registerUndo([newValue, oldValue](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).textChain().swapWithUndoAllowTextLink(oldValue, newValue);
    });
    area.allowLink = newValue;
    // Which knobs count as link knobs depends on the flag just set, so the selected bounds are
    // marked stale before the redisplay.
    area.setSelectedBoundsValid(false);
    area.redisplayIfSelected();
}

void VLDTextAreaChain::removeTextLinkedConnectors() {
    // Both are looked up before either goes.
    const std::vector<Ref<VLDGraphic>> glued = linkedTextConnectors();
    for (const Ref<VLDGraphic>& link : glued) {
        // A connector that may dangle can live without this area, so it stays in place and stays
        // glued.
        if (const auto* connector = dynamic_cast<const VLDConnector*>(link.get());
            connector && connector->allowToDangle())
            continue;
        GraphicDocument* document = area.graphicDocument();
        // The ungluing is registered ahead of the removal. Undo runs actions last to first, so the
        // link is back in the document before it is glued again.
        unglueLink(document ? document->undoManager() : nullptr, link);
        if (document != nullptr)
            document->removeGraphic(link);
    }
}

VLDGraphic* VLDTextAreaChain::preTextLinkTargetForPoint(Point point, const VLDGraphic* source) {
    if (source == &area || !area.allowLink || area.preLinkTextConnector() || !area.graphicIsUnderPoint(point))
        return nullptr;
    // Walking on from here must never reach the source: the link would close a circle. The seen set
    // guards against a stored chain that loops already.
    std::unordered_set<const VLDGraphic*> seen{&area};
    // In a chain A to B to C, a link from C dropped on A is refused: the walk from A meets B, then
    // C, which is the source. The walk ends at a text that is no text area, as its own links are
    // not followed here.
    for (const VLDGraphic* next = postLinkTextO(); next;
         next = asTextArea(const_cast<VLDGraphic*>(next))
                    ? asTextArea(const_cast<VLDGraphic*>(next))->chain.postLinkTextO()
                    : nullptr) {
        if (next == source || !seen.insert(next).second)
            return nullptr;
    }
    return &area;
}

VLDGraphic* VLDTextAreaChain::postTextLinkTargetForPoint(Point point, const VLDGraphic* destination) {
    // The mirror of the test above: here the new link would leave this area, so the walk goes back
    // through the texts before it and refuses a destination found among them.
    if (destination == &area || !area.allowLink || area.postLinkTextConnector() ||
        !area.graphicIsUnderPoint(point))
        return nullptr;
    std::unordered_set<const VLDGraphic*> seen{&area};
    for (VLDGraphic* previous = preLinkTextO(); previous;
         previous = asTextArea(previous) ? asTextArea(previous)->chain.preLinkTextO() : nullptr) {
        if (previous == destination || !seen.insert(previous).second)
            return nullptr;
    }
    return &area;
}

// Anywhere on the area counts for the side asked about; no distance to the knobs is measured,
// unlike in connectionIndexNearestPoint.
std::int64_t VLDTextAreaChain::inLinkConnectionIndexForPoint(Point point, const VLDConnectorSpec&) const {
    return area.graphicIsUnderPoint(point) ? VLDTextArea::kInLinkConnectionIndex : kNoConnectionIndex;
}

std::int64_t VLDTextAreaChain::outLinkConnectionIndexForPoint(Point point, const VLDConnectorSpec&) const {
    return area.graphicIsUnderPoint(point) ? VLDTextArea::kOutLinkConnectionIndex : kNoConnectionIndex;
}

VLDGraphic* VLDTextAreaChain::preLinkTextWithConnectionTarget(const GraphicConnectionTarget&) {
    return &area;
}

VLDGraphic* VLDTextAreaChain::postLinkTextWithConnectionTarget(const GraphicConnectionTarget&) {
    return &area;
}

// ---- The flow along a chain

bool VLDTextAreaChain::reflowApplies() const {
    // True only for an area that text can flow on from. The last area of a chain has no outgoing
    // link, so it answers false and starts no reflow by itself.
    return area.allowLink && area.postLinkTextConnector();
}

void VLDTextAreaChain::setNeedsReflow(bool value) {
    if (!reflowApplies())
        return;
    // The flag runs down the chain; a stored chain that loops stops where it began.
    std::unordered_set<const VLDTextArea*> seen;
    // For A to B to C this sets the flag on A and B and stops at C, which has no link onward. An
    // area that does not allow links also ends the run, and the areas before the starting one are
    // not touched.
    for (VLDTextArea* each = &area; each && each->chain.reflowApplies() && seen.insert(each).second;
         each = asTextArea(each->chain.postLinkTextO()))
        each->chain.reflowPending = value;
}

void VLDTextAreaChain::purgeReflow() {
    // While this area is being edited its text is left alone: the pending flags from here on are
    // cleared without a reflow.
    if (area.isBeingEdited()) {
        setNeedsReflow(false);
        return;
    }
    if (reflowApplies())
        reflowText();
}

void VLDTextAreaChain::reflowText() {
    if (reflowApplies() && reflowPending)
        callReflowText();
}

void VLDTextAreaChain::fullReflowText() {
    // Walks back to the first area of the chain and reflows from there, whether or not a reflow is
    // pending. On a chain that loops, the walk stops at the last area not met before.
    std::unordered_set<const VLDTextArea*> seen{&area};
    VLDTextArea* head = &area;
    while (VLDTextArea* previous = asTextArea(head->chain.preLinkTextO())) {
        if (!seen.insert(previous).second)
            break;
        head = previous;
    }
    head->chain.callReflowText();
}

// Brings the layout held by this area into step with the chain from here on: container i belongs
// to the i-th area reached. The layout is made on first use and kept, so later calls refresh the
// containers already there and add or remove only the difference.
platform::LayoutManager& VLDTextAreaChain::linkedTextStorage() {
    if (!flowLayout)
        flowLayout = platform::make<VLDTextChainFlow>();
    platform::LayoutManager& manager = *flowLayout;
    std::size_t visited = 0;
    std::unordered_set<const VLDTextArea*> seen;
    for (VLDTextArea* each = &area; each && seen.insert(each).second;
         each = asTextArea(each->chain.postLinkTextO())) {
        Ref<VLDTextContainer> container;
        if (visited < manager.textContainers().size()) {
            container = Ref<VLDTextContainer>::retaining(
                static_cast<VLDTextContainer*>(manager.textContainers()[visited].get()));
        } else {
            container =
                platform::make<VLDTextContainer>(platform::Size{kFreshContainerSide, kFreshContainerSide});
            manager.addTextContainer(container);
        }
        container->loadHostText(each);
        // Position and head tag are set again on each pass, because a reused container may now
        // serve another area than before.
        container->setLinkIndex(static_cast<std::int64_t>(visited));
        container->setHeadTag(area.graphicTag());
        container->setContainerSize(each->layoutBounds().size);
        container->prepareFlowAroundGraphics();
        ++visited;
    }
    // Containers left over from a longer chain go from the back, which leaves the indexes of the
    // others unchanged. Each lets go of its area before it is removed.
    while (manager.textContainers().size() > visited) {
        const std::size_t last = manager.textContainers().size() - 1;
        static_cast<VLDTextContainer*>(manager.textContainers()[last].get())->clearHostText();
        manager.removeTextContainerAtIndex(last);
    }
    return manager;
}

void VLDTextAreaChain::callReflowText() {
    // The cast holds because linkedTextStorage makes the layout as a VLDTextChainFlow and nothing
    // here puts another kind in its place.
    auto& chain = static_cast<VLDTextChainFlow&>(linkedTextStorage());
    std::vector<VLDTextChainFlow::Link> chainLinks = chain.links();
    // Offsets into the joined text, with the total as the last entry: areas holding 10 and 5
    // characters give 0, 10, 15. Area i holds the characters from starts[i] up to starts[i + 1].
    const std::vector<std::size_t> starts = VLDTextChainFlow::startsOf(chainLinks);
    const std::size_t total = starts.back();
    if (total == 0 || chainLinks.empty())
        return;
    // After an edit only the paragraphs whose lines moved are laid out again; the first reflow, and one
    // after the chain or a box changed, lays out the whole chain.
    std::vector<Range> shares;
    if (!chain.reflowEdited(chainLinks, &shares))
        shares = chain.reflowWhole(chainLinks);
    bool changed = false;
    for (std::size_t i = 0; i < chainLinks.size(); ++i) {
        VLDTextArea* each = chainLinks[i].area;
        // An area keeps its contents when its share is what it holds, or when both are empty.
        const std::size_t held = starts[i + 1] - starts[i];
        // With starts 0, 10, 15 and shares of 8 characters at 0 and 7 at 8, both areas change: the
        // first keeps its start but not its length, the second keeps neither. For an area that is
        // empty and stays so, the location does not matter.
        if ((shares[i].location == starts[i] || held == 0) && shares[i].length == held)
            continue;
        // Cut from the contents recorded in chainLinks, which stay as listed until the loop is
        // over. An area rewritten earlier in the loop therefore does not shift the offsets of
        // those after it.
        const Ref<const AttributedString> share =
            VLDTextChainFlow::chainSubstring(chainLinks, starts, shares[i]);
        if (each->contents->length() != share->length() || each->contents->string() != share->string()) {
            each->swapWithUndoVLDContents(share, each->contents);
            changed = true;
        }
    }
    // Only now do the links take up the new contents, so that the layout notes what the areas hold
    // after the reflow.
    for (VLDTextChainFlow::Link& link : chainLinks)
        link.contents = link.area->contents;
    chain.noteContents(chainLinks);
    if (changed)
        if (GraphicDocument* document = area.graphicDocument())
            if (platform::UndoManager* undo = document->undoManager(); undo && undo->undoActionName().empty())
                undo->setActionName(localizedAppString("Reflow Text"));
    // The areas the flag runs down are the chain's from here, listed already: no walk along the links.
    for (const VLDTextChainFlow::Link& link : chainLinks)
        if (link.area)
            link.area->chain.reflowPending = false;
}

void VLDTextAreaChain::cleanFlowTextStorage() {
    // A flow layout that holds this area has a container bound to it. With none bound there is nothing
    // to let go before this area, and the areas of a long chain joining a drawing one after another need
    // no walk back along it each.
    if (boundContainers->load() == 0) {
        dropFlowLayout();
        return;
    }
    // An area's layout covers the areas after it, so this one can be bound in its own layout and
    // in that of any area before it. In A to B to C, cleaning C drops the layouts of B, A and C;
    // areas further on cannot reach back to it and are left alone.
    std::unordered_set<const VLDTextArea*> seen{&area};
    for (VLDTextArea* previous = asTextArea(preLinkTextO()); previous && seen.insert(previous).second;
         previous = asTextArea(previous->chain.preLinkTextO()))
        previous->chain.dropFlowLayout();
    dropFlowLayout();
}

void VLDTextAreaChain::dropFlowLayout() {
    if (!flowLayout)
        return;
    platform::LayoutManager& manager = *flowLayout;
    // The containers are taken off one by one rather than dropped with the layout, so that each
    // first lets go of its area. Removing from the back keeps the remaining indexes valid.
    while (!manager.textContainers().empty()) {
        const std::size_t last = manager.textContainers().size() - 1;
        static_cast<VLDTextContainer*>(manager.textContainers()[last].get())->clearHostText();
        manager.removeTextContainerAtIndex(last);
    }
    flowLayout = {};
}

// ---- Drawing the link ends

void VLDTextAreaChain::drawLinkTargetBoxInView(platform::GraphicsContext& context, std::int64_t index,
                                               bool draw, platform::Rect* handleRect) const {
    static const Ref<const platform::Color> fill =
        platform::Color::calibratedRGB(105 / 255.0, 70 / 255.0, 12 / 255.0, 0.12);
    static const Ref<const platform::Color> stroke =
        platform::Color::calibratedRGB(90 / 255.0, 90 / 255.0, 80 / 255.0, 1);
    // Negative insets grow the rect. With a half handle width of 4 the line width is 2 and half is
    // 1, so the box stands 1 outside the hidden bounds.
    const double half = editingBoxLineWidth() / 2;
    const platform::Rect box = platform::insetRect(area.hiddenBounds(), -half, -half);
    if (draw) {
        const Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(box);
        path->setLineWidth(half);
        VLDTextAreaTurn(area).pushRotateTransform(context);
        context.fillPath(*path, *fill);
        context.strokePath(*path, *stroke);
        // The rotation is undone before the handle is drawn, because the handle's point is already
        // rotated and would otherwise turn twice.
        VLDTextAreaTurn(area).popRotateTransform(context);
    }
    const bool in = index == VLDTextArea::kInLinkConnectionIndex;
    platform::Rect handle;
    if (in || index == VLDTextArea::kOutLinkConnectionIndex) {
        const std::int64_t knob = in ? VLDTextAreaHandles::kKnobInLink : VLDTextAreaHandles::kKnobOutLink;
        VLDTextAreaHandles(area).drawLinkHandleAtPoint(knob, area.rotatedPointForKnob(knob),
                                                       in ? 0 : std::numbers::pi, draw ? &context : nullptr,
                                                       &handle);
    }
    // The box is grown by half once more to take in its stroke, then put through the turn as the
    // drawn box is, and joined with the handle. An index that is neither link end leaves the
    // handle empty, and the result is then an empty rect even if the box was drawn.
    if (handleRect)
        *handleRect = platform::isEmptyRect(handle)
                          ? platform::Rect{}
                          : platform::unionRect(VLDTextAreaTurn(area).spinBoundsWithRect(
                                                    platform::insetRect(box, -half, -half)),
                                                handle);
}

double VLDTextAreaChain::editingBoxLineWidth() const {
    return area.graphicHalfHandleWidth() / 2;
}

std::vector<Ref<VLDGraphic>> VLDTextAreaChain::activeTextLinkTargets() const {
    if (!area.allowLink)
        return {};
    return {Ref<VLDGraphic>::retaining(&area)};
}
