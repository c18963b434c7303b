/*
 * Keeps two-way links between a graphic and the graphics connected to it, and answers from its
 * bounds where connectors may attach and what dimensions read. Tag strings and graphic pointers
 * are stored in parallel, last list entry first, while each listed graphic records in its own
 * listers who lists it. Entries enter through insertConnection and leave through
 * eraseConnectionAtPlace, which change both sides together; the destructor's clean-up depends on
 * that pairing. The geometry half goes from a specification to a count of points, from an index to
 * a point, and from a position back to the nearest index. Those steps call virtual methods, so an
 * override of one feeds the others.
 */
#include "model/VLDConnectable.h"

#include "attributes/VLDConnectorSpec.h"
#include "foundation/PlaneGeometry.h"
#include "model/TagChanges.h"
#include "model/VLDGraphic.h"
#include "model/ValidTagStrings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// A connection point this near the target is the target: the search stops there.
constexpr double kConnectionPointCoincidence = 0.0001;

} // namespace

// VLDGraphic is the one class built on this interface.
VLDGraphic& VLDConnectable::ownerGraphic() {
    // The cast is unchecked, so it holds only as long as nothing but VLDGraphic derives from this
    // interface; it also needs the full definition of VLDGraphic, not just the forward declaration
    // in the header.
    return static_cast<VLDGraphic&>(*this);
}

const VLDGraphic& VLDConnectable::ownerGraphic() const {
    return static_cast<const VLDGraphic&>(*this);
}

// Registry

void VLDConnectable::takeConnections(const VLDConnectable& source) {
    // A source without entries leaves this graphic's own entries as they are rather than clearing
    // them.
    const Registry& listed = source.registry();
    if (listed.tagStrings.empty())
        return;
    clearConnectionEntries();
    // From the last entry on, each put in first: the list comes out in the source's order.
    for (std::size_t i = listed.size(); i-- > 0;)
        insertConnection(0, listed.tagAt(i), *listed.graphicAt(i));
}

void VLDConnectable::registerConnectionFromGraphic(VLDGraphic& graphic) {
    const std::string& glued = graphic.graphicTagString();
    if (glued.empty())
        return;
    const std::vector<std::string>& listed = registry().tagStrings;
    // Only text-link paths are kept unique; another graphic may be listed twice under one tag, for
    // instance once for each of its ends.
    if (graphic.isTextLinkPath() && std::find(listed.begin(), listed.end(), glued) != listed.end())
        return;
    insertConnection(0, glued, graphic);
}

void VLDConnectable::unRegisterConnectionFromGraphic(const VLDGraphic& graphic) {
    const std::string& glued = graphic.graphicTagString();
    if (glued.empty())
        return;
    // Matching goes by tag, not by pointer, and removes every entry with that tag. Walking from
    // the highest place down means an erase shifts only entries already examined, so none is
    // skipped.
    for (std::size_t place = registry().size(); place-- > 0;) {
        if (registry().tagStrings[place] == glued)
            eraseConnectionAtPlace(place);
    }
}

bool VLDConnectable::beginNotifyingConnections() {
    // False tells a nested caller that a walk is already running. That caller must not call
    // endNotifyingConnections, or the outer walk would lose its guard before it finishes.
    if (notifyingConnections)
        return false;
    notifyingConnections = true;
    return true;
}

std::vector<Ref<VLDGraphic>> VLDConnectable::connGraphics() const {
    // Most graphics have no registry; every change notice and redraw mark asks.
    if (!entries)
        return {};
    std::vector<Ref<VLDGraphic>> graphics;
    graphics.reserve(registry().size());
    // Storage is last first, so reverse iteration gives back the list order. Each graphic is
    // retained because the registry holds plain pointers.
    for (auto graphic = registry().graphics.rbegin(); graphic != registry().graphics.rend(); ++graphic)
        graphics.push_back(Ref<VLDGraphic>::retaining(*graphic));
    return graphics;
}

std::vector<std::string> VLDConnectable::connectedGraphicTagStrings() const {
    return {registry().tagStrings.rbegin(), registry().tagStrings.rend()};
}

std::vector<VLDGraphic*> VLDConnectable::registeredGraphics() const {
    return {registry().graphics.rbegin(), registry().graphics.rend()};
}

const VLDConnectable::Registry& VLDConnectable::registry() const {
    // One empty registry shared by all graphics without entries, so that reading never allocates.
    // A reference obtained while there are no entries stays on this shared object and does not
    // show entries added later.
    static const Registry none;
    return entries ? *entries : none;
}

VLDConnectable::Registry& VLDConnectable::madeRegistry() {
    if (!entries)
        entries = std::make_unique<Registry>();
    return *entries;
}

void VLDConnectable::insertConnection(std::size_t at, std::string glued, VLDGraphic& graphic) {
    Registry& made = madeRegistry();
    // Turns a position in the list into one in the reversed storage. With three entries, at 0
    // gives place 3, an append that moves nothing, and at 3 gives place 0, the back of the list. A
    // larger at is clamped to the back.
    const auto place = static_cast<std::ptrdiff_t>(made.size() - std::min(at, made.size()));
    made.tagStrings.insert(made.tagStrings.begin() + place, std::move(glued));
    made.graphics.insert(made.graphics.begin() + place, &graphic);
    // Pushed once per entry, so a graphic listed twice holds this one twice among its listers, and
    // each erase can take away exactly one.
    graphic.madeRegistry().listers.push_back(&ownerGraphic());
}

void VLDConnectable::eraseConnection(std::size_t at) {
    // The position must be below the registry's size: placeOf subtracts unsigned numbers and would
    // wrap around otherwise.
    eraseConnectionAtPlace(registry().placeOf(at));
}

void VLDConnectable::eraseConnectionAtPlace(std::size_t place) {
    Registry& made = madeRegistry();
    // The listed graphic is reached through the entry itself, so its lister record has to go
    // before the entry does. The search relies on finding a match, which insertConnection provides
    // for each entry.
    std::vector<VLDGraphic*>& listers = made.graphics[place]->madeRegistry().listers;
    listers.erase(std::find(listers.begin(), listers.end(), &ownerGraphic()));
    made.tagStrings.erase(made.tagStrings.begin() + static_cast<std::ptrdiff_t>(place));
    made.graphics.erase(made.graphics.begin() + static_cast<std::ptrdiff_t>(place));
}

void VLDConnectable::clearConnectionEntries() {
    // Only what this graphic lists is dropped; its listers stay, since other registries still name
    // it.
    while (!registry().graphics.empty())
        eraseConnectionAtPlace(registry().size() - 1);
}

void VLDConnectable::detachConnectionsOnDestruction() {
    // Registries elsewhere that name this graphic drop it; a registry naming it twice is met twice.
    while (!registry().listers.empty()) {
        VLDGraphic& lister = *registry().listers.back();
        const std::vector<VLDGraphic*>& listed = lister.registry().graphics;
        const auto at = std::find(listed.begin(), listed.end(), &ownerGraphic());
        // Erasing from the lister's registry also removes one record from this graphic's listers,
        // which is what brings the loop to its end.
        lister.eraseConnectionAtPlace(static_cast<std::size_t>(at - listed.begin()));
    }
    // The graphics this one lists let go of it; each is told once.
    const std::vector<VLDGraphic*>& listed = registry().graphics;
    while (!listed.empty()) {
        VLDGraphic& graphic = *listed.back();
        // Erased first, so that the search below sees only the entries left. With A, B, A listed,
        // the first A taken is still found and not told; B is told next, then A at its last entry.
        eraseConnectionAtPlace(listed.size() - 1);
        if (&graphic != &ownerGraphic() && std::find(listed.begin(), listed.end(), &graphic) == listed.end())
            graphic.forgetDestroyedGraphic(ownerGraphic());
    }
}

void VLDConnectable::forgetDestroyedGraphic(const VLDGraphic& gone) {
    GraphicConnectionTarget* ends = connectionTarget();
    if (!ends)
        return;
    // Both ends are checked because a connector can have both glued to the same graphic. Only
    // addresses are compared; nothing is read from the graphic being destroyed.
    for (int spot : {0, 1})
        if (ends->targetInfoForSpot(spot).graphicO == &gone)
            ends->setTargetGraphicO(nullptr, spot);
}

std::vector<Ref<VLDGraphic>> VLDConnectable::connectedConnectors() const {
    std::vector<Ref<VLDGraphic>> connectors = connectedGraphics();
    std::erase_if(connectors, [](const Ref<VLDGraphic>& graphic) { return !graphic->isConnector(); });
    return connectors;
}

void VLDConnectable::changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t,
                                                   const std::string& newTagString, VLDGraphic& graphic) {
    for (std::size_t i = 0; i < registry().size(); ++i) {
        if (registry().tagAt(i) != oldTagString)
            continue;
        // Erasing and inserting at the same position keeps the order and updates the listers of
        // both the old and the new graphic. With three entries and i = 1, place 1 is erased, and
        // the insert computes 2 - 1 = 1 again.
        eraseConnection(i);
        insertConnection(i, newTagString, graphic);
    }
}

void VLDConnectable::changeReferencesWithTags(const TagChanges& changes) {
    for (std::size_t i = 0; i < registry().size(); ++i) {
        // Each entry is looked up once, under the tag it had on arrival. With changes a to b and b
        // to c, an entry tagged a becomes b and is not carried on to c.
        const TagChange* change = changes.find(registry().tagAt(i));
        if (!change)
            continue;
        eraseConnection(i);
        insertConnection(i, change->tagString, *change->graphic);
    }
}

void VLDConnectable::cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) {
    for (std::size_t place = registry().size(); place-- > 0;) {
        if (valid.contains(registry().tagStrings[place]))
            continue;
        eraseConnectionAtPlace(place);
    }
}

void VLDConnectable::reRegisterConnectionToGraphic(VLDGraphic& connector) {
    const std::string& connectorTag = connector.graphicTagStringRequired();
    // A position equal to the size is stored at place 0, the end of the list, which shifts every
    // stored entry up by one.
    insertConnection(registry().size(), connectorTag, connector);
}

void VLDConnectable::deleteConnections() {
    // The listed graphics are not told, so any end they keep on this graphic is left untouched
    // here; removeConnections is the one that asks them to let go.
    clearConnectionEntries();
}

void VLDConnectable::removeConnections() {
    // Each connector unregisters itself, so the list shrinks under the walk; it is read again every turn.
    for (std::size_t i = 0; i < registry().size();) {
        const std::size_t before = registry().size();
        // Retained for the length of the call, since the registry does not own it and
        // unregistering may drop other references.
        const Ref<VLDGraphic> graphic = Ref<VLDGraphic>::retaining(registry().graphicAt(i));
        graphic->unRegisterConnectionToGraphic(ownerGraphic());
        // When the entry went away, the next one has moved to i, so i stays. When the size is
        // unchanged, as with the base class's empty method, stepping on is what lets the loop end.
        if (registry().graphics.size() == before)
            ++i;
    }
}

void VLDConnectable::establishConnections() {
    // A snapshot: registering again may add entries.
    const std::vector<Ref<VLDGraphic>> graphics = connGraphics();
    // A graphic that registers through registerConnectionFromGraphic lands at the front, so going
    // from last to first puts such entries back in their present order.
    for (std::size_t i = graphics.size(); i-- > 0;)
        graphics[i]->registerConnectionToGraphic(ownerGraphic());
}

std::vector<VLDConnectedMark> VLDConnectable::connectedMarks() const {
    std::vector<VLDConnectedMark> marks;
    // Asks the virtual connectedGraphics rather than the registry, so an override's additional
    // connectors get marks too, all naming this graphic as the target.
    for (const Ref<VLDGraphic>& graphic : connectedGraphics()) {
        if (!graphic->isConnector())
            continue;
        const GraphicConnectionTarget* target = graphic->connectionTarget();
        marks.push_back({graphic->graphicTagString(), ownerGraphic().graphicTagString(),
                         target ? target->propertyListRepresentation() : platform::PlistValue()});
    }
    return marks;
}

// Connection points

std::int64_t VLDConnectable::maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const {
    // Cloaked and text-link specifications offer no points on ordinary graphics.
    if (spec.connectorResolution() == kConnectorResolutionCloaked ||
        spec.connectorResolution() == kConnectorResolutionTextLink)
        return 0;
    const std::int64_t divisor = spec.segmentDivisor();
    // A divisor of 3 on four segments gives 12 points, or 13 with the centre. A divisor of 0
    // leaves a single point, which pointForConnectionIndex puts at the centre.
    std::int64_t count = divisor != 0 ? numSegments() * divisor : 1;
    if (spec.connectCenter())
        ++count;
    return count;
}

bool VLDConnectable::supportsDimensionReport(std::int32_t code) const {
    // These codes must match the cases in dimensionReport, which returns an empty list for others.
    return code == kReportBounds || code == kReportCenter || code == kReportPair || code == kReportArea ||
           code == kReportPerimeter;
}

std::vector<VLDPathReportValue> VLDConnectable::dimensionReport(std::int32_t code, std::int64_t,
                                                                const VLDConnectorSpec&) const {
    using Kind = VLDPathReportValue::Kind;
    const platform::Rect bounds = ownerGraphic().hiddenBounds();
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    switch (code) {
    case kReportBounds:
        return {{Kind::xValue, bounds.origin.x},
                {Kind::yValue, bounds.origin.y},
                {Kind::width, w},
                {Kind::height, h}};
    case kReportCenter:
    case kReportPair: {
        // The centre comes from the graphic itself, not from the bounds above; both codes report
        // the same point under different kinds.
        const Point center = ownerGraphic().nativeCenterGraphic();
        if (code == kReportCenter)
            return {{Kind::centerX, center.x}, {Kind::centerY, center.y}};
        return {{Kind::pairX, center.x}, {Kind::pairY, center.y}};
    }
    case kReportArea:
        return {{Kind::area, w * h}};
    case kReportPerimeter:
        // Bounds of 30 by 20 report a perimeter of 100, and an area of 600 in the case above.
        return {{Kind::perimeter, 2 * (w + h)}};
    default:
        return {};
    }
}

Point VLDConnectable::pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const {
    const std::int32_t resolution = spec.connectorResolution();
    const std::int64_t divisor = spec.segmentDivisor();
    const std::int64_t count = maxConnectionsForConnectorSpec(spec);
    // The extra centre point is the last index, after all edge points. Testing the divisor here
    // also keeps the divisions below from dividing by zero.
    if (resolution == kConnectorResolutionCenter || resolution == kConnectorResolutionCloaked ||
        resolution == kConnectorResolutionTextLink || divisor == 0 ||
        (spec.connectCenter() && count != 0 && index == count - 1))
        return ownerGraphic().nativeCenterGraphic();
    const platform::Rect bounds = ownerGraphic().hiddenBounds();
    const double x = bounds.origin.x;
    const double y = bounds.origin.y;
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    const double d = static_cast<double>(divisor);
    // Splits the index into an edge and a step along it. With d = 2 and bounds 100 by 40 at the
    // origin, index 3 gives side 1 and k = 1, the point (100, 20). A corner has k = 0 and belongs
    // to the edge that starts there.
    const double side = std::floor(static_cast<double>(index) / d);
    const double k = static_cast<double>(index) - side * d;
    // Clockwise on screen from the top-left corner.
    if (side == 1)
        return {x + w, y + h * k / d};
    if (side == 2)
        return {x + w - w * k / d, y + h};
    if (side == 3)
        return {x, y + h - h * k / d};
    // Side 0, the top edge, and also any side outside 1 to 3.
    return {x + w * k / d, y};
}

std::int64_t VLDConnectable::connectionIndexNearestPoint(Point point, const VLDConnectorSpec& spec,
                                                         const VLDGraphic* excluding) const {
    if (&ownerGraphic() == excluding)
        return kNoConnectionIndex;
    const std::int64_t count = maxConnectionsForConnectorSpec(spec);
    // The snap distance is the first value to beat, and the comparison below is strict: with a
    // snap distance of 10, a point exactly 10 away is not found.
    double best = spec.snapDistanceWithHalfHandleWidth(ownerGraphic().graphicHalfHandleWidth());
    if (best <= kConnectionPointCoincidence)
        return kNoConnectionIndex;
    std::int64_t found = kNoConnectionIndex;
    // From the top down, so that between equally near points the higher index wins.
    for (std::int64_t i = count - 1; i >= 0; --i) {
        const double distance = distanceBetweenPoints(point, pointForConnectionIndex(i, spec));
        if (distance >= best)
            continue;
        found = i;
        best = distance;
        if (distance <= kConnectionPointCoincidence)
            break;
    }
    return found;
}

VLDGraphic* VLDConnectable::graphicWithConnectionIndex(std::int64_t, const VLDConnectorSpec&) {
    return &ownerGraphic();
}

std::string VLDConnectable::connectionDescriptionWithIndent(int level) const {
    const VLDGraphic& graphic = ownerGraphic();
    const platform::Rect bounds = graphic.hiddenBounds();
    // The level is clamped before the multiplication, as a negative one would turn into a huge
    // unsigned length. Level 2 gives eight spaces.
    std::string text(static_cast<std::size_t>(std::max(level, 0)) * 4, ' ');
    text += fmt::format("{:<20} {} x:{:5.0f} y:{:5.0f}  ", graphic.className(), graphic.graphicTagString(),
                        bounds.origin.x, bounds.origin.y);
    if (registry().tagStrings.empty())
        return text + "non- nil no connections:\n";
    text += " registered connections:   ";
    for (std::size_t i = 0; i < registry().size(); ++i)
        text += fmt::format(" {} ", registry().tagAt(i));
    return text + ".\n";
}

std::string VLDConnectable::connectionDescription() const {
    const VLDGraphic& owner = ownerGraphic();
    std::string text =
        fmt::format("\tgraphic <a: {}> class: ({})\n", static_cast<const void*>(&owner), owner.className());
    text += fmt::format("\t\ttagString = {} tag = {}, 0x{:x}\n", owner.graphicTagString(), owner.graphicTag(),
                        owner.graphicTag());
    const Registry& listed = registry();
    if (listed.tagStrings.empty() && listed.graphics.empty())
        return text + "\tno connected graphics\n";
    text += fmt::format("\t\t_connectedGraphicIDStrings count = {} _connGraphics = {} .............\n",
                        listed.tagStrings.size(), listed.graphics.size());
    // Prints each graphic's current tag beside the tag it was listed under, so an entry whose
    // graphic has since been retagged shows up as two different strings.
    for (std::size_t i = 0; i < listed.graphics.size() && i < listed.tagStrings.size(); ++i) {
        const VLDGraphic& graphic = *listed.graphicAt(i);
        text += fmt::format("\t\t\tconnected graphic <a: {}> (class) {}, \n\t\t\t tagString: {} ->MATCH tag "
                            "string reference: {}\n",
                            static_cast<const void*>(&graphic), graphic.className(),
                            graphic.graphicTagString(), listed.tagAt(i));
    }
    return text;
}
