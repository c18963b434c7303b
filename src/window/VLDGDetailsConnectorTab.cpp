/*
 * Shows which graphics and connection points the two ends of a connector are glued to, along with
 * its resolution, length and direction, and applies edits of them. Spot 0 is the start and spot 1
 * the end throughout. Glue and resolution changes copy the connection target record, alter the
 * copy and set it on the connector with undo. Length and direction instead move an end point of
 * the path, which needs a straight first segment and at least one free end. Entries that are
 * refused or change nothing mostly end in a reload, so the fields show the real values again.
 */
#include "window/VLDGDetailsConnectorTab.h"

#include "annotations/VLDConnectionTarget.h"
#include "annotations/VLDConnector.h"
#include "attributes/VLDConnectorSpec.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "model/ConnectorHooks.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// A free end's graphic index: no place in any layer.
constexpr std::int64_t kConnectorNoGraphic = std::numeric_limits<std::int64_t>::max();
// Entering a direction no further than this from the present one changes nothing.
constexpr double kConnectorAngleChangeDegrees = 0.1;

// value wrapped into 0 .. count − 1 the way the steppers step: below 0 the last, past the end the first.
std::int64_t connectorWrapped(std::int64_t value, std::int64_t count) {
    // With a count of 5, -1 gives 4 and 5 gives 0. This is no modulo: 12 gives 0 as well, and -7
    // gives 4. The count must be at least 1, which both callers check first.
    return value < 0 ? count - 1 : value < count ? value : 0;
}

// Null when the graphic sits directly in something other than a VLDLayer, or in no layer.
VLDLayer* connectorLayerOf(const VLDGraphic& graphic) {
    return dynamic_cast<VLDLayer*>(graphic.graphicLayer());
}

} // namespace

VLDGDetailsConnectorTab::VLDGDetailsConnectorTab(VLDGDetailsDrawer& owner) : drawer(owner) {
    for (const std::string& name : VLDConnectorSpec::allNamesForConnectionResolution())
        connector.precision->addItemWithTitle(name);
}

// ---- Loading

bool VLDGDetailsConnectorTab::loadTab(std::string_view identifier, VLDGraphic& graphic) {
    auto* line = dynamic_cast<VLDConnector*>(&graphic);
    if (!line || identifier != gdetails_tab::kConnector || !drawer.displayDetails())
        return false;
    VLDDisplayDetails::setStringShrinkingToFit(*connector.title, line->graphicTypeNameForMenu());
    const std::string resolution =
        VLDConnectorSpec::nameFromConnectorResolution(line->connectorSpec().connectorResolution(), true)
            .value_or("");
    platform::PopUpButton& popup = *connector.precision;
    // Cleared first, so a resolution whose name matches no item leaves the popup without a
    // selection instead of showing the previous connector's.
    popup.selectItemAtIndex(platform::kNotFound);
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        if (popup.itemAtIndex(i)->title() == resolution)
            popup.selectItemAtIndex(i);
    loadEnd(*line, 0);
    loadEnd(*line, 1);
    loadLengthAndAngle(*line);
    return true;
}

// Fills the fields of one end. An end counts as free here when it has no graphic, or when that
// graphic has no index in its layer.
void VLDGDetailsConnectorTab::loadEnd(VLDConnector& line, int spot) {
    const VLDConnectionTarget& target = line.connectionTargetRecord();
    const VLDGraphic* glued = target.targetGraphicOForSpot(spot);
    const VLDLayer* layer = glued ? connectorLayerOf(*glued) : nullptr;
    const std::int64_t index = glued && glued->graphicLayerIndex() != platform::kNotFound
                                   ? std::int64_t(glued->graphicLayerIndex())
                                   : kConnectorNoGraphic;
    const std::int64_t attach = glued ? target.targetIndexForSpot(spot) : kNoConnectionIndex;
    const std::int64_t attachMaximum =
        glued ? glued->maxConnectionsForConnectorSpec(target.connectorSpec()) + 1 : 1;
    const std::int64_t count = glued && layer ? std::int64_t(layer->layerGraphics().size()) : 1;
    VLDConnectorEndFields& end = connector.ends[spot];
    // An end without a connection index reads 0 in the field, while the stepper keeps the raw
    // value.
    end.attachIndex->setStringValue(std::to_string(attach == kNoConnectionIndex ? 0 : attach));
    end.attachStepper = {double(attach), -1, double(attachMaximum), true};
    const bool free = index == kConnectorNoGraphic;
    end.graphicIndex->setStringValue(free ? localizedNoneString() : std::to_string(index));
    // The range reaches one step past both ends, to -1 and to count, so that stepping over an edge
    // yields a value connectorWrapped can turn round. A free end sits at count: among 5 graphics,
    // one step down from 5 asks for graphic 4, the last.
    end.graphicStepper = {double(free ? count : index), -1, double(count), true};
    end.attachIndex->setEnabled(!free);
    end.attachStepper.enabled = !free;
    // Has to follow the general assignment above, whose number means nothing for a free end.
    if (free)
        end.attachIndex->setStringValue(notAvailableString());
    for (platform::TextField* field : {end.attachIndex.get(), end.graphicIndex.get()})
        field->setTextColor(platform::Color::black());
}

void VLDGDetailsConnectorTab::loadLengthAndAngle(VLDConnector& line) {
    VLDDisplayDetails& details = *drawer.displayDetails();
    const GraphicLayer* layer = line.graphicLayer();
    const bool oneSegment = line.numSegments() == 1;
    const Ref<platform::BezierPath> path = line.bezPath();
    Point p0, p1;
    // The moveTo test is needed beside straightStart, which would also accept a lineTo as the
    // first element.
    if (oneSegment && path && path->elementAt(0) == PathElement::moveTo && straightStart(line, p0, p1)) {
        details.reportLength(connector.length.get(), platform::length(p1 - p0), layer);
        details.reportAngle(connector.angle.get(), angleOfVector(p1.x - p0.x, p1.y - p0.y), layer);
    } else {
        connector.length->setStringValue(notAvailableString());
        connector.angle->setStringValue(notAvailableString());
    }
    const VLDConnectionTarget& target = line.connectionTargetRecord();
    const bool oneFree = !target.targetGraphicOForSpot(0) || !target.targetGraphicOForSpot(1);
    // With both ends glued the points are fixed by their targets, and with several segments one
    // length or angle would not describe the line.
    const bool editable = oneFree && oneSegment;
    for (platform::TextField* field : {connector.length.get(), connector.angle.get()}) {
        field->setEnabled(editable);
        field->setTextColor(pathTabValueColor(!editable));
    }
}

// ---- Glue

std::optional<std::int64_t> VLDGDetailsConnectorTab::entryInteger(const VLDFieldEntry& entry) {
    // No units are passed: the entry is an index and not a length. The fraction is cut off, so 3.7
    // gives 3 and -0.5 gives 0.
    const std::optional<double> value = VLDFieldEditStep::readLength(entry, nullptr);
    // Beyond any count of graphics or points: no index.
    if (!value || std::fabs(*value) > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(*value));
}

void VLDGDetailsConnectorTab::nameUndo(std::string_view name) const {
    if (VLDDocument* drawing = drawer.document())
        drawing->undoManager()->setActionName(localizedAppString(name));
}

// Moves one end to another connection point of the graphic it is already glued to. A free end, or
// a graphic without points, has nothing to choose from, and the reload puts the old text back.
void VLDGDetailsConnectorTab::connectorAttachIndexActionForSender(std::int64_t value, int spot) {
    auto* line = drawer.focusGraphicWithClass<VLDConnector>();
    if (!line)
        return;
    const VLDConnectionTarget& target = line->connectionTargetRecord();
    const VLDGraphic* glued = target.targetGraphicOForSpot(spot);
    const std::int64_t count = glued ? glued->maxConnectionsForConnectorSpec(target.connectorSpec()) : 0;
    if (count <= 0) {
        drawer.reloadTab();
        return;
    }
    const std::int64_t index = connectorWrapped(value, count);
    // Checked after wrapping, so a value that comes round to the present point adds no undo step.
    if (index == target.targetIndexForSpot(spot)) {
        drawer.reloadTab();
        return;
    }
    // The record in use is left alone and the copy is changed, so the previous glue is still whole
    // when the change is made undoable.
    const Ref<VLDConnectionTarget> changed = target.copy();
    changed->setTargetIndex(index, spot);
    line->setConnectionTargetWithUndo(changed, false);
    nameUndo("Change Connector Attach Index");
    drawer.syncGDetailsDrawer();
}

// Glues one end to the graphic at an index in a layer: the layer of the graphic it holds now or,
// for a free end, the active layer. The checks run from the index to the chosen graphic, and
// nothing is changed until they have passed.
void VLDGDetailsConnectorTab::connectorAttachGraphicIndexActionForSender(std::int64_t value, int spot) {
    auto* line = drawer.focusGraphicWithClass<VLDConnector>();
    VLDDocument* drawing = drawer.document();
    if (!line || !drawing)
        return;
    const VLDConnectionTarget& target = line->connectionTargetRecord();
    VLDGraphic* glued = target.targetGraphicOForSpot(spot);
    VLDLayer* layer = glued ? connectorLayerOf(*glued) : drawing->activeLayer();
    if (!layer || layer->layerGraphics().empty())
        return;
    const std::int64_t count = std::int64_t(layer->layerGraphics().size());
    const std::int64_t current = glued && glued->graphicLayerIndex() != platform::kNotFound
                                     ? std::int64_t(glued->graphicLayerIndex())
                                     : kConnectorNoGraphic;
    // The connector's own index matters only if it lies in the layer being searched.
    const std::int64_t own =
        connectorLayerOf(*line) == layer ? std::int64_t(line->graphicLayerIndex()) : kConnectorNoGraphic;
    std::int64_t wanted = connectorWrapped(value, count);
    // The connector glues to nothing of its own: step over it the way the user went.
    if (wanted == own)
        wanted = connectorWrapped(current != kConnectorNoGraphic && current < own ? own + 1 : own - 1, count);
    if (wanted == current) {
        drawer.reloadTab();
        return;
    }
    VLDGraphic* chosen = layer->layerGraphics()[std::size_t(wanted)].get();
    // Still possible after the step aside: when the connector is alone in its layer, wrapping
    // leads back to it.
    if (chosen == line) {
        drawer.syncGDetailsDrawer();
        return;
    }
    const std::int64_t points = chosen->maxConnectionsForConnectorSpec(target.connectorSpec());
    // A graphic without connection points, or one that would chase the connector, takes no end.
    if (points <= 0 || !line->connectionAllowedToGraphic(*chosen)) {
        platform::Sound::beep();
        drawer.reloadTab();
        return;
    }
    const std::int64_t index = target.targetIndexForSpot(spot);
    const Ref<VLDConnectionTarget> changed = target.copy();
    changed->loadTargetGraphic(chosen, spot);
    // The point index is carried over where the new graphic has it. With 4 points, 2 stays 2, 6
    // becomes 0 and a negative index becomes 3.
    changed->setTargetIndex(index >= 0 && index < points ? index : index < 0 ? points - 1 : 0, spot);
    line->setConnectionTargetWithUndo(changed, false);
    nameUndo("Change Connector Attach Graphic");
    drawer.syncGDetailsDrawer();
}

// Common entry for the four index fields: text that gives no usable integer never reaches the
// action, and the reload replaces it with the present value.
void VLDGDetailsConnectorTab::withEntryInteger(const VLDFieldEntry& entry,
                                               const std::function<void(std::int64_t)>& action) {
    if (const std::optional<std::int64_t> value = entryInteger(entry))
        action(*value);
    else
        drawer.reloadTab();
}

void VLDGDetailsConnectorTab::connectorStartAttachIndexTextFieldAction(const VLDFieldEntry& entry) {
    withEntryInteger(entry, [this](std::int64_t value) { connectorAttachIndexActionForSender(value, 0); });
}

void VLDGDetailsConnectorTab::connectorEndAttachIndexTextFieldAction(const VLDFieldEntry& entry) {
    withEntryInteger(entry, [this](std::int64_t value) { connectorAttachIndexActionForSender(value, 1); });
}

void VLDGDetailsConnectorTab::connectorStartGraphicIndexTextFieldAction(const VLDFieldEntry& entry) {
    withEntryInteger(entry,
                     [this](std::int64_t value) { connectorAttachGraphicIndexActionForSender(value, 0); });
}

void VLDGDetailsConnectorTab::connectorEndGraphicIndexTextFieldAction(const VLDFieldEntry& entry) {
    withEntryInteger(entry,
                     [this](std::int64_t value) { connectorAttachGraphicIndexActionForSender(value, 1); });
}

// The resolution is part of the spec held by the connection target, so it takes the same route as
// a glue change: copy the record, alter the copy, set it with undo.
void VLDGDetailsConnectorTab::connectorPrecisionAction(std::int32_t resolution) {
    auto* line = drawer.focusGraphicWithClass<VLDConnector>();
    if (!line || resolution == line->connectorSpec().connectorResolution())
        return;
    const Ref<VLDConnectionTarget> changed = line->connectionTargetRecord().copy();
    changed->connectorSpecRef()->setConnectorResolution(resolution);
    line->setConnectionTargetWithUndo(changed, true);
    nameUndo("Change Connector Resolution");
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsConnectorTab::connectorPrecisionPopupAction(const std::string& title) {
    connectorPrecisionAction(VLDConnectorSpec::connectorResolutionFromName(title, true));
}

// ---- Length and direction

bool VLDGDetailsConnectorTab::straightStart(const VLDConnector& line, Point& p0, Point& p1) {
    // Looks at the first two elements only, so a path with more segments can pass as well. The
    // points count only when the result is true, since p0 may already be written when the second
    // element fails.
    const Ref<platform::BezierPath> path = line.bezPath();
    if (!path || path->elementCount() < 2)
        return false;
    // Room for three points, the most one path element carries, although the accepted kinds fill
    // just the first.
    Point points[3];
    const PathElement first = path->elementAt(0, points);
    if (first != PathElement::moveTo && first != PathElement::lineTo)
        return false;
    // Taken out now because the next read uses the same array.
    p0 = points[0];
    if (path->elementAt(1, points) != PathElement::lineTo)
        return false;
    p1 = points[0];
    return true;
}

// The vector runs from start to end, whichever of them moves. From (0,0) to (10,0) with a vector
// of (20,0), a free end goes to (20,0); a glued end stays and the start goes to (-10,0).
void VLDGDetailsConnectorTab::moveFreeEnd(VLDConnector& line, Point p0, Point p1, Point vector) {
    // Comes before the points change, while the connector still covers its old area.
    drawer.invalidateGraphic(line);
    const Ref<platform::BezierPath> path = line.bezPath();
    // A glued end stays on its point: the start moves then.
    if (line.connectionTargetRecord().targetGraphicOForSpot(1)) {
        const Point moved[3] = {p1 - vector};
        path->setAssociatedPoints(0, moved);
    } else {
        const Point moved[3] = {p0 + vector};
        path->setAssociatedPoints(1, moved);
    }
    line.setBezPath(path);
    drawer.pathEdits().finish(line);
}

// Gatekeeper for the length and angle actions: it fills in both points and returns the connector,
// or null when there is nothing to edit. Callers can then simply return, as the reload for two
// glued ends is done here.
VLDConnector* VLDGDetailsConnectorTab::straightFocus(Point& p0, Point& p1) {
    auto* line = drawer.focusGraphicWithClass<VLDConnector>();
    if (!line || !straightStart(*line, p0, p1))
        return nullptr;
    const VLDConnectionTarget& target = line->connectionTargetRecord();
    // Both ends glued: each would go back onto its point.
    if (target.targetGraphicOForSpot(0) && target.targetGraphicOForSpot(1)) {
        drawer.reloadTab();
        return nullptr;
    }
    return line;
}

void VLDGDetailsConnectorTab::connectorLengthAction(const VLDFieldEntry& entry) {
    Point p0, p1;
    VLDConnector* line = straightFocus(p0, p1);
    if (!line)
        return;
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    const GraphicLayer* layer = line->graphicLayer();
    const std::optional<double> typed = VLDGDetailsPathEdits::typedLength(entry, layer, edits.activeUnits());
    const double old = platform::length(p1 - p0);
    // Zero and negative entries are raised to the minimum, so the line cannot collapse to a point
    // and lose its direction.
    const double length = typed ? std::max(*typed, edits.minimumLength()) : old;
    // An entry that is not a number passes through max unchanged and then fails this comparison,
    // so it ends in the reload too.
    if (!typed || !(std::fabs(length - old) > VLDGDetailsPathEdits::changeLimit(*line))) {
        drawer.reloadTab();
        return;
    }
    // The undo step stores the length as the field shows it, because the replay reads the entry
    // through typedLength again. It is registered before the end moves.
    const double shownOld = VLDGDetailsPathEdits::shownLength(old, layer);
    edits.registerUndo([this, shownOld] { connectorLengthAction(VLDFieldEntry::recorded(shownOld)); },
                       "Change Connector Length");
    const double direction = angleOfVector(p1.x - p0.x, p1.y - p0.y);
    // The direction is kept and the length replaced: a line along (3,4) has length 5, and typing
    // 10 gives the vector (6,8).
    moveFreeEnd(*line, p0, p1, length * platform::makePoint(std::cos(direction), std::sin(direction)));
}

void VLDGDetailsConnectorTab::connectorAngleAction(const VLDFieldEntry& entry) {
    Point p0, p1;
    VLDConnector* line = straightFocus(p0, p1);
    if (!line)
        return;
    VLDGDetailsPathEdits& edits = drawer.pathEdits();
    // Read in the drawing's angle format, which gives the direction on the canvas.
    const std::optional<double> direction = edits.typedAngle(entry, *line);
    const double old = angleOfVector(p1.x - p0.x, p1.y - p0.y);
    const double change = direction ? normalizedAngleDifference(*direction, old) : 0;
    const double limit = kConnectorAngleChangeDegrees * std::numbers::pi / 180;
    // Both ends of the range are tested because directions go round. A difference of 359.95
    // degrees is really 0.05 degrees the other way and counts as no change.
    if (!direction || !(change > limit && change < 2 * std::numbers::pi - limit)) {
        drawer.reloadTab();
        return;
    }
    // Stored in the drawing's angle format, matching how typedAngle will read it when the step is
    // replayed.
    const double shownOld = edits.shownAngle(old, *line);
    edits.registerUndo([this, shownOld] { connectorAngleAction(VLDFieldEntry::recorded(shownOld)); },
                       "Change Connector Angle");
    const double length = platform::length(p1 - p0);
    // The length is kept and only the direction replaced; moveFreeEnd then decides which end
    // swings round.
    moveFreeEnd(*line, p0, p1, length * platform::makePoint(std::cos(*direction), std::sin(*direction)));
}
