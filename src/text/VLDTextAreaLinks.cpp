/*
 * Links text areas into chains and pours one run of text through them. An area stores no
 * neighbours: its link in and link out are looked up among its connected graphics on each call,
 * and walks along a chain build on those lookups with a seen set that ends a loop. A reflow
 * matches the containers of flowLayout to the areas from the starting one onward, asks
 * VLDTextChainFlow for each area's share and swaps in the contents that differ. The reflowPending
 * flag says that a reflow is due. A layout covers areas further down, so a change to one area also
 * drops the layouts of those before it.
 */
#include "text/VLDTextArea.h"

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
    // typeid matches the exact class only, which is what makes the static_cast valid; a subclass
    // goes on to the dynamic_cast below.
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
    // Spot 0 is the text a link leaves and spot 1 the text it enters, so the two ends are resolved
    // by different calls.
    return spot == 0 ? text->postLinkTextWithConnectionTarget(*target)
                     : text->preLinkTextWithConnectionTarget(*target);
}

// Passes null through and gives null for a graphic of another kind, so a chain walk written with
// it ends there without a check of its own.
VLDTextArea* asTextArea(VLDGraphic* graphic) {
    return graphic && graphic->isTextArea() ? dynamic_cast<VLDTextArea*>(graphic) : nullptr;
}

// Declared ahead because gluing and ungluing each register the other as their undo step.
void reglueLink(platform::UndoManager* undo, const Ref<VLDGraphic>& link);

// Takes a link off both its ends, undone by gluing it again once the document has put it back.
void unglueLink(platform::UndoManager* undo, const Ref<VLDGraphic>& link) {
    // The closure holds its own Ref, which keeps the link alive while it is out of the document.
    if (undo != nullptr)
        undo->registerUndo(link.get(), [undo, link] { reglueLink(undo, link); });
    link->removeConnections();
}

// Runs only as an undo step, so undo is not null here: unglueLink registers nothing without a
// manager.
void reglueLink(platform::UndoManager* undo, const Ref<VLDGraphic>& link) {
    link->establishConnections();
    undo->registerUndo(link.get(), [undo, link] { unglueLink(undo, link); });
}

} // namespace

// ---- Chain relations, derived from the glued link paths

std::vector<Ref<VLDGraphic>> VLDTextArea::linkedTextConnectors() const {
    std::vector<Ref<VLDGraphic>> links;
    // The link in comes before the link out, and a missing one is skipped, so the list may be
    // empty.
    for (VLDGraphic* link : {preLinkTextConnector(), postLinkTextConnector()})
        if (link)
            links.push_back(Ref<VLDGraphic>::retaining(link));
    return links;
}

std::vector<Ref<VLDGraphic>> VLDTextArea::linkedTextObjects() const {
    std::vector<Ref<VLDGraphic>> texts;
    for (VLDGraphic* text : {preLinkTextO(), postLinkTextO()})
        if (text)
            texts.push_back(Ref<VLDGraphic>::retaining(text));
    return texts;
}

// A link leads into this area when its spot 1 resolves here. The comparison uses endText and not
// the bare end, so a link that names a group counts for the member it stands for. The first match
// among the connected graphics wins.
VLDGraphic* VLDTextArea::preLinkTextConnector() const {
    for (const Ref<VLDGraphic>& graphic : connGraphics())
        if (graphic && graphic->isTextLinkPath() && endText(*graphic, 1) == this)
            return graphic.get();
    return nullptr;
}

// The mirror of preLinkTextConnector: spot 0 must resolve to this area.
VLDGraphic* VLDTextArea::postLinkTextConnector() const {
    for (const Ref<VLDGraphic>& graphic : connGraphics())
        if (graphic && graphic->isTextLinkPath() && endText(*graphic, 0) == this)
            return graphic.get();
    return nullptr;
}

// Null both when no link comes in and when the link's other end resolves to no text. The result
// need not be a VLDTextArea, hence the asTextArea calls in the walks.
VLDGraphic* VLDTextArea::preLinkTextO() const {
    const VLDGraphic* link = preLinkTextConnector();
    return link ? endText(*link, 0) : nullptr;
}

VLDGraphic* VLDTextArea::postLinkTextO() const {
    const VLDGraphic* link = postLinkTextConnector();
    return link ? endText(*link, 1) : nullptr;
}

// An area takes one link in and one link out, so a knob offers a new link only while its side is
// free.
bool VLDTextArea::textLinkAllowedToKnob(std::int64_t knob) const {
    if (knob == kKnobInLink)
        return !preLinkTextConnector();
    if (knob == kKnobOutLink)
        return !postLinkTextConnector();
    return false;
}

bool VLDTextArea::isLinkKnob(std::int64_t knob) const {
    return allowLink && (knob == kKnobInLink || knob == kKnobOutLink);
}

// ---- Making and refusing links

void VLDTextArea::swapWithUndoAllowTextLink(bool newValue, bool oldValue) {
    // The undo step calls the same method with the values exchanged: a change from false to true
    // records one from true to false, and running that records the redo.
    registerUndo([newValue, oldValue](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).swapWithUndoAllowTextLink(oldValue, newValue);
    });
    allowLink = newValue;
    setSelectedBoundsValid(false);
    redisplayIfSelected();
}

void VLDTextArea::removeTextLinkedConnectors() {
    // Both are looked up before either goes.
    const std::vector<Ref<VLDGraphic>> links = linkedTextConnectors();
    for (const Ref<VLDGraphic>& link : links) {
        // A connector that may dangle stays in the document, still glued.
        if (const auto* connector = dynamic_cast<const VLDConnector*>(link.get());
            connector && connector->allowToDangle())
            continue;
        GraphicDocument* document = graphicDocument();
        // Unglue before removing. Undo runs its records in reverse, so the link is back in the
        // document before it is glued again.
        unglueLink(document ? document->undoManager() : nullptr, link);
        if (document != nullptr)
            document->removeGraphic(link);
    }
}

// Answers with this area if a link from source may end here. It refuses when source is the area
// itself, linking is off, a link already comes in, or the point misses the graphic.
VLDGraphic* VLDTextArea::preTextLinkTargetForPoint(Point point, const VLDGraphic* source) {
    if (source == this || !allowLink || preLinkTextConnector() || !graphicIsUnderPoint(point))
        return nullptr;
    // Walking on from here must never reach the source: the link would close a circle. The seen set
    // guards against a stored chain that loops already.
    std::unordered_set<const VLDGraphic*> seen{this};
    // In a chain A, B, C, a link from C back to A is refused: the walk from A meets B, then C,
    // which is the source. A graphic that is no text area is still compared before the walk ends
    // at it.
    for (const VLDGraphic* next = postLinkTextO(); next;
         next = asTextArea(const_cast<VLDGraphic*>(next))
                    ? asTextArea(const_cast<VLDGraphic*>(next))->postLinkTextO()
                    : nullptr) {
        if (next == source || !seen.insert(next).second)
            return nullptr;
    }
    return this;
}

// The same test for the other end of a link: the side that must be free is the link out, and the
// walk runs backwards to see that destination does not already come before this area.
VLDGraphic* VLDTextArea::postTextLinkTargetForPoint(Point point, const VLDGraphic* destination) {
    if (destination == this || !allowLink || postLinkTextConnector() || !graphicIsUnderPoint(point))
        return nullptr;
    std::unordered_set<const VLDGraphic*> seen{this};
    for (VLDGraphic* previous = preLinkTextO(); previous;
         previous = asTextArea(previous) ? asTextArea(previous)->preLinkTextO() : nullptr) {
        if (previous == destination || !seen.insert(previous).second)
            return nullptr;
    }
    return this;
}

std::int64_t VLDTextArea::inLinkConnectionIndexForPoint(Point point, const VLDConnectorSpec&) const {
    return graphicIsUnderPoint(point) ? kInLinkConnectionIndex : kNoConnectionIndex;
}

std::int64_t VLDTextArea::outLinkConnectionIndexForPoint(Point point, const VLDConnectorSpec&) const {
    return graphicIsUnderPoint(point) ? kOutLinkConnectionIndex : kNoConnectionIndex;
}

std::int64_t VLDTextArea::maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const {
    // One link in and one link out; other connectors follow the inherited limit.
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
    // A link already glued here keeps its side wherever the point lies; distance decides only for
    // the rest.
    if (excluding && excluding->isConnector()) {
        if (linkEnd(*excluding, 1) == this)
            return kInLinkConnectionIndex;
        if (linkEnd(*excluding, 0) == this)
            return kOutLinkConnectionIndex;
    }
    const Point in = pointForConnectionIndex(kInLinkConnectionIndex, spec);
    const Point out = pointForConnectionIndex(kOutLinkConnectionIndex, spec);
    const double toIn = std::hypot(in.x - point.x, in.y - point.y);
    const double toOut = std::hypot(out.x - point.x, out.y - point.y);
    // A tie goes to the out link.
    return toOut > toIn ? kInLinkConnectionIndex : kOutLinkConnectionIndex;
}

void VLDTextArea::unRegisterConnectionFromGraphic(const VLDGraphic& graphic) {
    // Looked up before the base call, after which the graphic may no longer be found among the
    // connections.
    const VLDGraphic* pre = preLinkTextConnector();
    const VLDGraphic* post = postLinkTextConnector();
    VLDGraphic::unRegisterConnectionFromGraphic(graphic);
    if (&graphic == pre || &graphic == post) {
        cleanFlowTextStorage();
        invalidateWithUndo();
    }
}

void VLDTextArea::setGraphicDocument(GraphicDocument* document) {
    // Runs before the base call, while graphicDocument() still gives the old document. Setting the
    // same document again keeps the layout.
    if (!document || document != graphicDocument())
        cleanFlowTextStorage();
    VLDGraphic::setGraphicDocument(document);
}

// ---- The flow along a chain

bool VLDTextArea::reflowApplies() const {
    // False for the last area of a chain, which has no area to pour into.
    return allowLink && postLinkTextConnector();
}

void VLDTextArea::setNeedsReflow(bool value) {
    if (!reflowApplies())
        return;
    // The flag runs down the chain; a stored chain that loops stops where it began.
    std::unordered_set<const VLDTextArea*> seen;
    // Stops before the first area where reflowApplies is false, so the last area's own flag is not
    // touched here.
    for (VLDTextArea* area = this; area && area->reflowApplies() && seen.insert(area).second;
         area = asTextArea(area->postLinkTextO()))
        area->reflowPending = value;
}

void VLDTextArea::purgeReflow() {
    // During editing the pending reflow is dropped down the chain, not carried out.
    if (isBeingEdited()) {
        setNeedsReflow(false);
        return;
    }
    if (reflowApplies())
        reflowText();
}

// Pours from this area onward and leaves earlier ones alone; fullReflowText starts at the head and
// ignores the flag.
void VLDTextArea::reflowText() {
    if (reflowApplies() && reflowPending)
        callReflowText();
}

void VLDTextArea::fullReflowText() {
    std::unordered_set<const VLDTextArea*> seen{this};
    VLDTextArea* head = this;
    while (VLDTextArea* previous = asTextArea(head->preLinkTextO())) {
        if (!seen.insert(previous).second)
            break;
        // If the links loop, head stays at the last area not met before.
        head = previous;
    }
    head->callReflowText();
}

// Makes container n belong to the nth area counted from this one. Existing containers are reused
// in order, missing ones added and surplus ones removed: when a chain shrinks from four areas to
// three, containers 0 to 2 are loaded afresh and container 3 goes.
platform::LayoutManager& VLDTextArea::linkedTextStorage() {
    if (!flowLayout)
        flowLayout = platform::make<VLDTextChainFlow>();
    platform::LayoutManager& manager = *flowLayout;
    std::size_t visited = 0;
    std::unordered_set<const VLDTextArea*> seen;
    for (VLDTextArea* area = this; area && seen.insert(area).second;
         area = asTextArea(area->postLinkTextO())) {
        Ref<VLDTextContainer> container;
        if (visited < manager.textContainers().size()) {
            container = Ref<VLDTextContainer>::retaining(
                static_cast<VLDTextContainer*>(manager.textContainers()[visited].get()));
        } else {
            container =
                platform::make<VLDTextContainer>(platform::Size{kFreshContainerSide, kFreshContainerSide});
            manager.addTextContainer(container);
        }
        container->loadHostText(area);
        container->setLinkIndex(static_cast<std::int64_t>(visited));
        container->setHeadTag(graphicTag());
        container->setContainerSize(area->layoutBounds().size);
        container->prepareFlowAroundGraphics();
        ++visited;
    }
    // Removed from the end so that the remaining indexes hold. The host text is cleared first,
    // while the list still gives access to the container.
    while (manager.textContainers().size() > visited) {
        const std::size_t last = manager.textContainers().size() - 1;
        static_cast<VLDTextContainer*>(manager.textContainers()[last].get())->clearHostText();
        manager.removeTextContainerAtIndex(last);
    }
    return manager;
}

void VLDTextArea::callReflowText() {
    // The cast holds because linkedTextStorage creates flowLayout as a VLDTextChainFlow.
    auto& chain = static_cast<VLDTextChainFlow&>(linkedTextStorage());
    std::vector<VLDTextChainFlow::Link> links = chain.links();
    // Offsets of each area's text in the chain, with the total as an extra last entry: lengths 10,
    // 5 and 0 give 0, 10, 15, 15.
    const std::vector<std::size_t> starts = VLDTextChainFlow::startsOf(links);
    const std::size_t total = starts.back();
    if (total == 0 || links.empty())
        return;
    // After an edit only the paragraphs whose lines moved are laid out again; the first reflow, and one
    // after the chain or a box changed, lays out the whole chain.
    std::vector<Range> shares;
    if (!chain.reflowEdited(links, &shares))
        shares = chain.reflowWhole(links);
    bool changed = false;
    for (std::size_t i = 0; i < links.size(); ++i) {
        VLDTextArea* area = links[i].area;
        // An area keeps its contents when its share is what it holds, or when both are empty.
        const std::size_t held = starts[i + 1] - starts[i];
        // With starts 0, 10, 15 and shares of 8 and 7 characters, the first area fails on length
        // (10 held) and the second on location (8, not 10), so both are refilled.
        if ((shares[i].location == starts[i] || held == 0) && shares[i].length == held)
            continue;
        // Cut from the contents recorded in links before the loop, to which starts refers; reading
        // the areas themselves would mix in text already swapped.
        const Ref<const AttributedString> share = VLDTextChainFlow::chainSubstring(links, starts, shares[i]);
        // Only the characters are compared, the cheap length test first; attributes take no part.
        if (area->contents->length() != share->length() || area->contents->string() != share->string()) {
            area->swapWithUndoVLDContents(share, area->contents);
            changed = true;
        }
    }
    // Refreshed after all the swaps, so that noteContents records what the areas now hold.
    for (VLDTextChainFlow::Link& link : links)
        link.contents = link.area->contents;
    chain.noteContents(links);
    // The name is set only if the undo group has none, so a command that led to the reflow keeps
    // its own.
    if (changed)
        if (GraphicDocument* document = graphicDocument())
            if (platform::UndoManager* undo = document->undoManager(); undo && undo->undoActionName().empty())
                undo->setActionName(localizedAppString("Reflow Text"));
    // The areas the flag runs down are the chain's from here, listed already: no walk along the links.
    for (const VLDTextChainFlow::Link& link : links)
        if (link.area)
            link.area->reflowPending = false;
}

// Layouts of earlier areas include a container for this one and go too. Those of later areas start
// further down and can stay.
void VLDTextArea::cleanFlowTextStorage() {
    std::unordered_set<const VLDTextArea*> seen{this};
    for (VLDTextArea* previous = asTextArea(preLinkTextO()); previous && seen.insert(previous).second;
         previous = asTextArea(previous->preLinkTextO()))
        previous->dropFlowLayout();
    dropFlowLayout();
}

void VLDTextArea::dropFlowLayout() {
    if (!flowLayout)
        return;
    platform::LayoutManager& manager = *flowLayout;
    while (!manager.textContainers().empty()) {
        const std::size_t last = manager.textContainers().size() - 1;
        static_cast<VLDTextContainer*>(manager.textContainers()[last].get())->clearHostText();
        manager.removeTextContainerAtIndex(last);
    }
    flowLayout = {};
}

// ---- Drawing the link ends

void VLDTextArea::drawLinkTargetBoxInView(platform::GraphicsContext& context, std::int64_t index, bool draw,
                                          platform::Rect* handleRect) const {
    static const Ref<const platform::Color> fill =
        platform::Color::calibratedRGB(105 / 255.0, 70 / 255.0, 12 / 255.0, 0.12);
    static const Ref<const platform::Color> stroke =
        platform::Color::calibratedRGB(90 / 255.0, 90 / 255.0, 80 / 255.0, 1);
    // With a half handle width of 4 the line width is 2 and half is 1: the box grows by 1 on each
    // side and is stroked 1 wide.
    const double half = editingBoxLineWidth() / 2;
    const platform::Rect box = platform::insetRect(hiddenBounds(), -half, -half);
    if (draw) {
        const Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(box);
        path->setLineWidth(half);
        // The box is in unrotated coordinates and needs the rotation. It is popped before the
        // handle is drawn, whose point comes already rotated.
        pushRotateTransform(context);
        context.fillPath(*path, *fill);
        context.strokePath(*path, *stroke);
        popRotateTransform(context);
    }
    const bool in = index == kInLinkConnectionIndex;
    platform::Rect handle;
    if (in || index == kOutLinkConnectionIndex) {
        const std::int64_t knob = in ? kKnobInLink : kKnobOutLink;
        // Without draw the handle gets no context and is only measured, so handleRect can be asked
        // for without painting.
        drawLinkHandleAtPoint(knob, rotatedPointForKnob(knob), in ? 0 : std::numbers::pi,
                              draw ? &context : nullptr, &handle);
    }
    // An index that is neither link end leaves the handle empty, and the caller then gets an empty
    // rectangle.
    if (handleRect)
        *handleRect =
            platform::isEmptyRect(handle)
                ? platform::Rect{}
                : platform::unionRect(spinBoundsWithRect(platform::insetRect(box, -half, -half)), handle);
}

double VLDTextArea::editingBoxLineWidth() const {
    return graphicHalfHandleWidth() / 2;
}

std::vector<Ref<VLDGraphic>> VLDTextArea::activeTextLinkTargets() const {
    // An area with linking off offers no target; otherwise it offers itself alone.
    if (!allowLink)
        return {};
    return {Ref<VLDGraphic>::retaining(const_cast<VLDTextArea*>(this))};
}
