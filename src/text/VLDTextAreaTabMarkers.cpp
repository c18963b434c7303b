// The tab markers shown above a text area while it is edited: a strip holding one tag per stop, on which
// Command-click adds or removes a stop and a drag moves one (with Option, those right of it too).

#include "text/VLDTextArea.h"

#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "model/GraphicHooks.h"
#include "text/VLDEditTextView.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The marker's height in half handle widths, and its width and shoulder as parts of its height.
constexpr double kTabMarkerHeightFactor = 3.2;
constexpr double kTabMarkerHalfWidth = 0.35;
constexpr double kTabMarkerShoulder = 0.4;
// The strip's outline and an unfilled marker's line, in half handle widths.
constexpr double kTabLineWidthFactor = 0.25;
// A drag step of at most this much is the hand's tremor, not a move.
constexpr double kTabDragDeadBand = 1;
// The half handle width when no window draws the text.
constexpr double kFallbackHalfHandleWidth = 3;

double halfHandleWidthOf(const GraphicController* controller) {
    return controller ? controller->graphicHalfHandleWidth() : kFallbackHalfHandleWidth;
}

} // namespace

double VLDTextArea::tabMarkerHeight() const {
    return kTabMarkerHeightFactor * halfHandleWidthOf(graphicController());
}

Rect VLDTextArea::tabMarkersRect() const {
    const Rect box = hiddenBounds();
    const double mh = tabMarkerHeight();
    return platform::makeRect(box.origin.x, box.origin.y - mh, box.size.width, mh);
}

Rect VLDTextArea::tabMarkerRect(double position) const {
    const Rect box = hiddenBounds();
    const double mh = tabMarkerHeight();
    return platform::makeRect(box.origin.x + position - kTabMarkerHalfWidth * mh, box.origin.y - mh,
                              2 * kTabMarkerHalfWidth * mh, mh);
}

bool VLDTextArea::tabMarkersActive() const {
    return isBeingEdited() && editorSelection().length > 1;
}

void VLDTextArea::drawTabMarkerAtPosition(platform::GraphicsContext& context, Point at, double height,
                                          bool enabled) const {
    const Ref<platform::BezierPath> tag = platform::BezierPath::path();
    const double w = kTabMarkerHalfWidth * height;
    tag->moveTo(at);
    tag->lineTo({at.x + w, at.y - kTabMarkerShoulder * height});
    tag->lineTo({at.x + w, at.y - height});
    tag->lineTo({at.x - w, at.y - height});
    tag->lineTo({at.x - w, at.y - kTabMarkerShoulder * height});
    tag->closePath();
    const GraphicController* controller = graphicController();
    const bool main = controller && controller->windowIsMain();
    const Ref<const platform::Color> color = handleThemeColor(kUIColorTabMark, main);
    if (enabled) {
        context.fillPath(*tag, *color);
    } else {
        tag->setLineWidth(kTabLineWidthFactor * halfHandleWidthOf(controller));
        context.strokePath(*tag, *color);
    }
}

void VLDTextArea::drawTabs(platform::GraphicsContext& context) const {
    const GraphicController* controller = graphicController();
    if (!controller || !controller->windowIsMain())
        return;
    const Rect box = hiddenBounds();
    const double mh = tabMarkerHeight();
    const double lw = kTabLineWidthFactor * halfHandleWidthOf(controller);
    const bool active = tabMarkersActive();
    const double inset = VLDTabs::minTabAllowed();
    const Ref<platform::BezierPath> bar = platform::BezierPath::pathWithRect(platform::makeRect(
        box.origin.x + inset, box.origin.y - mh, std::max(0.0, box.size.width - 2 * inset), mh - lw));
    context.fillPath(*bar, *handleThemeColor(active ? kUIColorTabBox : kUIColorTabDisable, true));
    bar->setLineWidth(lw);
    const VLDEditTextView* edit = editTextView();
    context.strokePath(*bar, edit ? *edit->borderColor() : *platform::Color::darkGray());
    // The stops shown are those the tab panel would edit; finding them may add a set to the list.
    const Ref<VLDTabs> tabs = const_cast<VLDTextArea*>(this)->graphicTabs();
    if (!tabs)
        return;
    for (const Ref<VLDTabStop>& stop : tabs->stopsTab())
        drawTabMarkerAtPosition(context, {box.origin.x + stop->positionTabStop(), box.origin.y}, mh, active);
}

bool VLDTextArea::checkTabAdjustWithEvent(const platform::Event& event, GraphicView& view) {
    const Point at = view.convertPointFromWindow(event.locationInWindow());
    const platform::ModifierFlags flags = event.modifierFlags();
    if (!platform::pointInRect(at, tabMarkersRect()))
        return false;
    // Inactive markers take the press and do nothing with it.
    if (!tabMarkersActive())
        return true;
    const Ref<VLDTabs> tabs = graphicTabs();
    if (!tabs)
        return true;
    const bool command = (flags & platform::kCommandKeyFlag) != 0;
    const std::vector<Ref<VLDTabStop>>& stops = tabs->stopsTab();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (!platform::pointInRect(at, tabMarkerRect(stops[i]->positionTabStop())))
            continue;
        if (command) {
            const Ref<VLDTabs> changed = tabs->copy();
            std::vector<Ref<VLDTabStop>> kept = changed->stopsTab();
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
            changed->setStopsTab(std::move(kept));
            setGraphicTabs(changed);
        } else {
            dragTabStop(i, view);
        }
        return true;
    }
    if (!command)
        return false;
    addTabStopAt(*tabs, at.x - hiddenBounds().origin.x);
    return true;
}

void VLDTextArea::addTabStopAt(const VLDTabs& tabs, double x) {
    const Ref<VLDTabs> changed = tabs.copy();
    std::vector<Ref<VLDTabStop>> stops = changed->stopsTab();
    // The new stop is a copy of the one to its right (or of the last), so it aligns and leads alike.
    const auto right = std::find_if(stops.begin(), stops.end(),
                                    [x](const Ref<VLDTabStop>& stop) { return stop->positionTabStop() > x; });
    Ref<VLDTabStop> made = right != stops.end() ? (*right)->copy()
                           : stops.empty()      ? VLDTabStop::initDefaultDefault()
                                                : stops.back()->copy();
    made->setPositionTabStop(x);
    stops.insert(right, made);
    changed->setStopsTab(std::move(stops));
    setGraphicTabs(changed);
}

void VLDTextArea::dragTabStop(std::size_t index, GraphicView& view) {
    platform::EventSource* events = view.eventSource();
    const Ref<VLDTabs> tabs = graphicTabs();
    if (!events || !tabs || index >= tabs->stopsTab().size())
        return;
    double reference = tabs->stopsTab()[index]->positionTabStop();
    constexpr platform::EventMask kDragMask = platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask;
    for (std::optional<platform::Event> next = events->nextEvent(kDragMask); next; next = events->nextEvent(kDragMask)) {
        const double x = view.convertPointFromWindow(next->locationInWindow()).x - hiddenBounds().origin.x;
        const bool together = (next->modifierFlags() & platform::kOptionKeyFlag) != 0;
        reference = moveTabStop(index, x, reference, together);
        view.setNeedsDisplayInRect(tabMarkersRect());
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
}

double VLDTextArea::moveTabStop(std::size_t index, double x, double reference, bool together) {
    if (std::fabs(x - reference) <= kTabDragDeadBand)
        return reference;
    const Ref<VLDTabs> tabs = graphicTabs();
    if (!tabs || index >= tabs->stopsTab().size())
        return reference;
    const Ref<VLDTabs> changed = tabs->copy();
    const std::vector<Ref<VLDTabStop>>& stops = changed->stopsTab();
    const std::size_t n = stops.size();
    const double gap = VLDTabs::minTabAllowed();
    const double width = hiddenBounds().size.width;
    const double previous = index > 0 ? stops[index - 1]->positionTabStop() : 0;
    if (together && index + 1 < n) {
        // The stop and those right of it move by the pointer's step, kept inside the box and right of the
        // stop before; the reference follows the pointer so that the stops never jump.
        double d = x - reference;
        if (d > 0)
            d = std::min(d, width - gap - stops.back()->positionTabStop());
        else
            d = std::max(d, previous + gap - stops[index]->positionTabStop());
        for (std::size_t j = index; j < n; ++j)
            stops[j]->setPositionTabStop(stops[j]->positionTabStop() + d);
        reference = x;
    } else {
        const double next = index + 1 < n ? stops[index + 1]->positionTabStop() : width;
        reference = std::min(std::max(x, previous + gap), next - gap);
        stops[index]->setPositionTabStop(reference);
    }
    setGraphicTabs(changed);
    return reference;
}
