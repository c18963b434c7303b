#include "model/VLDGraphic.h"

#include "attributes/VLDConnectorSpec.h"
#include "foundation/PlaneGeometry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

// The application's tag generator; main thread only.
GraphicTagGenerator& tagGenerator() {
    static GraphicTagGenerator generator;
    return generator;
}

// A connection point this near the target is the target: the search stops there.
constexpr double kConnectionPointCoincidence = 0.0001;

} // namespace

void installGraphicTagGenerator(GraphicTagGenerator generator) {
    tagGenerator() = std::move(generator);
}

std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) {
    return tagGenerator() ? tagGenerator()(tag) : std::string();
}

bool GraphicDocument::createTagForGraphic(VLDGraphic&) {
    return true;
}

void GraphicDocument::setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString) {
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(std::move(tagString));
}

// Tags

const std::string& VLDGraphic::graphicTagStringRequired() {
    if (!tagString.empty())
        return tagString;
    if (!document) {
        std::uint32_t fresh = tag;
        std::string made = buildGraphicTagStringSettingTag(&fresh);
        tag = fresh;
        tagString = std::move(made);
        return tagString;
    }
    document->createTagForGraphic(*this);
    return tagString;
}

bool VLDGraphic::createTagWithDocument(GraphicDocument& graphicDocument) {
    return graphicDocument.createTagForGraphic(*this);
}

void VLDGraphic::makeTagUnique() {
    if (!document)
        return;
    std::uint32_t fresh = 0;
    std::string made = buildGraphicTagStringSettingTag(&fresh);
    document->setTagStringForGraphic(*this, fresh, std::move(made));
}

void VLDGraphic::loadGraphicTags(std::vector<std::string>* tagStrings) const {
    if (!tagString.empty())
        tagStrings->push_back(tagString);
}

// Registry

std::vector<Ref<VLDGraphic>> VLDGraphic::connGraphics() const {
    std::vector<Ref<VLDGraphic>> graphics;
    graphics.reserve(connected.size());
    for (VLDGraphic* graphic : connected)
        graphics.push_back(Ref<VLDGraphic>::retaining(graphic));
    return graphics;
}

void VLDGraphic::insertConnection(std::size_t at, std::string glued, VLDGraphic& graphic) {
    connectedTagStrings.insert(connectedTagStrings.begin() + static_cast<std::ptrdiff_t>(at),
                               std::move(glued));
    connected.insert(connected.begin() + static_cast<std::ptrdiff_t>(at), &graphic);
    graphic.listedBy.push_back(this);
}

void VLDGraphic::eraseConnection(std::size_t at) {
    std::vector<VLDGraphic*>& listers = connected[at]->listedBy;
    listers.erase(std::find(listers.begin(), listers.end(), this));
    connectedTagStrings.erase(connectedTagStrings.begin() + static_cast<std::ptrdiff_t>(at));
    connected.erase(connected.begin() + static_cast<std::ptrdiff_t>(at));
}

void VLDGraphic::clearConnectionEntries() {
    while (!connected.empty())
        eraseConnection(connected.size() - 1);
}

void VLDGraphic::detachConnectionsOnDestruction() {
    // Registries elsewhere that name this graphic drop it; a registry naming it twice is met twice.
    while (!listedBy.empty()) {
        VLDGraphic& lister = *listedBy.back();
        const auto at = std::find(lister.connected.begin(), lister.connected.end(), this);
        lister.eraseConnection(static_cast<std::size_t>(at - lister.connected.begin()));
    }
    // The graphics this one lists let go of it; each is told once.
    while (!connected.empty()) {
        VLDGraphic& graphic = *connected.back();
        eraseConnection(connected.size() - 1);
        if (&graphic != this && std::find(connected.begin(), connected.end(), &graphic) == connected.end())
            graphic.forgetDestroyedGraphic(*this);
    }
}

void VLDGraphic::forgetDestroyedGraphic(const VLDGraphic& gone) {
    GraphicConnectionTarget* ends = connectionTarget();
    if (!ends)
        return;
    for (int spot : {0, 1})
        if (ends->targetInfoForSpot(spot).graphicO == &gone)
            ends->setTargetGraphicO(nullptr, spot);
}

std::vector<Ref<VLDGraphic>> VLDGraphic::connectedConnectors() const {
    std::vector<Ref<VLDGraphic>> connectors = connectedGraphics();
    std::erase_if(connectors, [](const Ref<VLDGraphic>& graphic) { return !graphic->isConnector(); });
    return connectors;
}

void VLDGraphic::changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t,
                                               const std::string& newTagString, VLDGraphic& graphic) {
    for (std::size_t i = 0; i < connectedTagStrings.size(); ++i) {
        if (connectedTagStrings[i] != oldTagString)
            continue;
        eraseConnection(i);
        insertConnection(i, newTagString, graphic);
    }
}

void VLDGraphic::cleanDanglineConnectionsWithValidTagStrings(const std::vector<std::string>& valid) {
    for (std::size_t i = connectedTagStrings.size(); i-- > 0;) {
        if (std::find(valid.begin(), valid.end(), connectedTagStrings[i]) != valid.end())
            continue;
        eraseConnection(i);
    }
}

void VLDGraphic::reRegisterConnectionToGraphic(VLDGraphic& connector) {
    const std::string& connectorTag = connector.graphicTagStringRequired();
    insertConnection(connected.size(), connectorTag, connector);
}

void VLDGraphic::deleteConnections() {
    clearConnectionEntries();
}

void VLDGraphic::removeConnections() {
    // Each connector unregisters itself, so the list shrinks under the walk; it is read again every turn.
    for (std::size_t i = 0; i < connected.size();) {
        const std::size_t before = connected.size();
        const Ref<VLDGraphic> graphic = Ref<VLDGraphic>::retaining(connected[i]);
        graphic->unRegisterConnectionToGraphic(*this);
        if (connected.size() == before)
            ++i;
    }
}

void VLDGraphic::establishConnections() {
    // A snapshot: registering again may add entries.
    const std::vector<Ref<VLDGraphic>> graphics = connGraphics();
    for (std::size_t i = graphics.size(); i-- > 0;)
        graphics[i]->registerConnectionToGraphic(*this);
}

std::vector<VLDConnectedMark> VLDGraphic::connectedMarks() const {
    std::vector<VLDConnectedMark> marks;
    for (const Ref<VLDGraphic>& graphic : connectedGraphics()) {
        if (!graphic->isConnector())
            continue;
        const GraphicConnectionTarget* target = graphic->connectionTarget();
        marks.push_back({graphic->graphicTagString(), tagString,
                         target ? target->propertyListRepresentation() : platform::PlistValue()});
    }
    return marks;
}

// Connection points

std::int64_t VLDGraphic::maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const {
    // Cloaked and text-link specifications offer no points on ordinary graphics.
    if (spec.connectorResolution() == kConnectorResolutionCloaked ||
        spec.connectorResolution() == kConnectorResolutionTextLink)
        return 0;
    const std::int64_t divisor = spec.segmentDivisor();
    std::int64_t count = divisor != 0 ? numSegments() * divisor : 1;
    if (spec.connectCenter())
        ++count;
    return count;
}

bool VLDGraphic::supportsDimensionReport(std::int32_t code) const {
    return code == kReportBounds || code == kReportCenter || code == kReportPair || code == kReportArea ||
           code == kReportPerimeter;
}

std::vector<VLDPathReportValue> VLDGraphic::dimensionReport(std::int32_t code, std::int64_t,
                                                            const VLDConnectorSpec&) const {
    using Kind = VLDPathReportValue::Kind;
    const platform::Rect bounds = hiddenBounds();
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
        const Point center = nativeCenterGraphic();
        if (code == kReportCenter)
            return {{Kind::centerX, center.x}, {Kind::centerY, center.y}};
        return {{Kind::pairX, center.x}, {Kind::pairY, center.y}};
    }
    case kReportArea:
        return {{Kind::area, w * h}};
    case kReportPerimeter:
        return {{Kind::perimeter, 2 * (w + h)}};
    default:
        return {};
    }
}

Point VLDGraphic::pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const {
    const std::int32_t resolution = spec.connectorResolution();
    const std::int64_t divisor = spec.segmentDivisor();
    const std::int64_t count = maxConnectionsForConnectorSpec(spec);
    if (resolution == kConnectorResolutionCenter || resolution == kConnectorResolutionCloaked ||
        resolution == kConnectorResolutionTextLink || divisor == 0 ||
        (spec.connectCenter() && count != 0 && index == count - 1))
        return nativeCenterGraphic();
    const platform::Rect bounds = hiddenBounds();
    const double x = bounds.origin.x;
    const double y = bounds.origin.y;
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    const double d = static_cast<double>(divisor);
    const double side = std::floor(static_cast<double>(index) / d);
    const double k = static_cast<double>(index) - side * d;
    // Clockwise on screen from the top-left corner.
    if (side == 1)
        return {x + w, y + h * k / d};
    if (side == 2)
        return {x + w - w * k / d, y + h};
    if (side == 3)
        return {x, y + h - h * k / d};
    return {x + w * k / d, y};
}

std::int64_t VLDGraphic::connectionIndexNearestPoint(Point point, const VLDConnectorSpec& spec,
                                                     const VLDGraphic* excluding) const {
    if (this == excluding)
        return kNoConnectionIndex;
    const std::int64_t count = maxConnectionsForConnectorSpec(spec);
    double best = spec.snapDistanceWithHalfHandleWidth(graphicHalfHandleWidth());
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

VLDGraphic* VLDGraphic::graphicWithConnectionIndex(std::int64_t, const VLDConnectorSpec&) {
    return this;
}

// Debugging descriptions

std::string VLDGraphic::description() const {
    return fmt::format("<{}: {}>\n", className(), static_cast<const void*>(this));
}

std::string VLDGraphic::connectionDescriptionWithIndent(int level) const {
    const platform::Rect bounds = hiddenBounds();
    std::string text(static_cast<std::size_t>(std::max(level, 0)) * 4, ' ');
    text += fmt::format("{:<20} {} x:{:5.0f} y:{:5.0f}  ", className(), tagString, bounds.origin.x,
                        bounds.origin.y);
    if (connectedTagStrings.empty())
        return text + "non- nil no connections:\n";
    text += " registered connections:   ";
    for (const std::string& glued : connectedTagStrings)
        text += fmt::format(" {} ", glued);
    return text + ".\n";
}

std::string VLDGraphic::connectionDescription() const {
    std::string text =
        fmt::format("\tgraphic <a: {}> class: ({})\n", static_cast<const void*>(this), className());
    text += fmt::format("\t\ttagString = {} tag = {}, 0x{:x}\n", tagString, tag, tag);
    if (connectedTagStrings.empty() && connected.empty())
        return text + "\tno connected graphics\n";
    text += fmt::format("\t\t_connectedGraphicIDStrings count = {} _connGraphics = {} .............\n",
                        connectedTagStrings.size(), connected.size());
    for (std::size_t i = 0; i < connected.size() && i < connectedTagStrings.size(); ++i) {
        const VLDGraphic& graphic = *connected[i];
        text += fmt::format("\t\t\tconnected graphic <a: {}> (class) {}, \n\t\t\t tagString: {} ->MATCH tag "
                            "string reference: {}\n",
                            static_cast<const void*>(&graphic), graphic.className(), graphic.tagString,
                            connectedTagStrings[i]);
    }
    return text;
}
