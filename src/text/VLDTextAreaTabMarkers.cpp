/*
 * Draws a text area's tab stops as tags in a strip above its box, and turns presses, drags and
 * menu choices on them into changes of the area's tab set. Drawing and hit testing share one
 * geometry: tabMarkerHeight() sizes it from the handle width, and a stop's position counts from
 * the box's left edge. Each change reads area.graphicTabs(), works on a copy and hands that to
 * area.setGraphicTabs(), so the set in use is not edited in place. A press runs from
 * checkTabAdjustWithEvent() through dragTabStop() into moveTabStop(); a menu item carries its
 * stop's index as its tag down to changeTabStop().
 */
#include "text/VLDTextAreaTabMarkers.h"

#include "text/VLDTextArea.h"

#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicController.h"
#include "model/GraphicView.h"
#include "text/TextCommandHooks.h"
#include "text/VLDEditTextView.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/Menu.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The marker's height in half handle widths, and its width and shoulder as parts of its height.
constexpr double kTabMarkerHeightFactor = 3.2;
// Measured from the centre line to one side, so a tag is 0.7 of its height wide.
constexpr double kTabMarkerHalfWidth = 0.35;
// Where the slanted sides meet the straight ones, counted up from the tip: of a marker 10 high,
// the lower 4 are the point and the upper 6 the body.
constexpr double kTabMarkerShoulder = 0.4;
// The strip's outline and an unfilled marker's line, in half handle widths.
constexpr double kTabLineWidthFactor = 0.25;
// A drag step of at most this much is the hand's tremor, not a move.
constexpr double kTabDragDeadBand = 1;
// The half handle width when no window draws the text.
constexpr double kFallbackHalfHandleWidth = 3;

// The controller may be null, as for a text that no window shows; sizes then rest on the fallback
// instead of failing.
double halfHandleWidthOf(const GraphicController* controller) {
    return controller ? controller->graphicHalfHandleWidth() : kFallbackHalfHandleWidth;
}

} // namespace

// With the fallback half width of 3 this gives 3.2 * 3 = 9.6.
double VLDTextAreaTabMarkers::tabMarkerHeight() const {
    return kTabMarkerHeightFactor * halfHandleWidthOf(area.graphicController());
}

// The strip lies on the box's top edge: y grows downwards, so the height is subtracted from the
// box's origin.
Rect VLDTextAreaTabMarkers::tabMarkersRect() const {
    const Rect box = area.hiddenBounds();
    const double mh = tabMarkerHeight();
    return platform::makeRect(box.origin.x, box.origin.y - mh, box.size.width, mh);
}

// The tag is centred on its stop. For a box at x 100, a stop at 50 and a height of 10 it runs from
// 146.5 to 153.5. The tag of a stop very near the box's side reaches past the strip.
Rect VLDTextAreaTabMarkers::tabMarkerRect(double position) const {
    const Rect box = area.hiddenBounds();
    const double mh = tabMarkerHeight();
    return platform::makeRect(box.origin.x + position - kTabMarkerHalfWidth * mh, box.origin.y - mh,
                              2 * kTabMarkerHalfWidth * mh, mh);
}

// With a caret or a single selected character the markers are inactive: their tags are drawn as
// outlines and presses on them have no effect.
bool VLDTextAreaTabMarkers::tabMarkersActive() const {
    return area.isBeingEdited() && area.editorSelection().length > 1;
}

// Traces a five-sided tag whose tip is at, the stop's place on the box's top edge. It must keep
// the outline that tabMarkerRect() assumes, or presses would miss what is drawn.
void VLDTextAreaTabMarkers::drawTabMarkerAtPosition(platform::GraphicsContext& context, Point at,
                                                    double height, bool enabled) const {
    const Ref<platform::BezierPath> tag = platform::BezierPath::path();
    const double w = kTabMarkerHalfWidth * height;
    tag->moveTo(at);
    tag->lineTo({at.x + w, at.y - kTabMarkerShoulder * height});
    tag->lineTo({at.x + w, at.y - height});
    tag->lineTo({at.x - w, at.y - height});
    tag->lineTo({at.x - w, at.y - kTabMarkerShoulder * height});
    tag->closePath();
    const GraphicController* controller = area.graphicController();
    const bool main = controller && controller->windowIsMain();
    const Ref<const platform::Color> color = handleThemeColor(kUIColorTabMark, main);
    if (enabled) {
        context.fillPath(*tag, *color);
    } else {
        // The line width follows the handle width as the height does, so an outlined tag keeps its
        // proportions.
        tag->setLineWidth(kTabLineWidthFactor * halfHandleWidthOf(controller));
        context.strokePath(*tag, *color);
    }
}

void VLDTextArea::drawTabs(platform::GraphicsContext& context) const {
    // Finding the stops to show may add a set to the text's list.
    VLDTextAreaTabMarkers(const_cast<VLDTextArea&>(*this)).drawTabs(context);
}

void VLDTextAreaTabMarkers::drawTabs(platform::GraphicsContext& context) const {
    const GraphicController* controller = area.graphicController();
    if (!controller || !controller->windowIsMain())
        return;
    const Rect box = area.hiddenBounds();
    const double mh = tabMarkerHeight();
    // With a half handle width of 4 the line is 1 wide and the strip 12.8 high.
    const double lw = kTabLineWidthFactor * halfHandleWidthOf(controller);
    const bool active = tabMarkersActive();
    const double inset = VLDTabs::minTabAllowed();
    // The bar is drawn narrower than the strip that takes the mouse, by the smallest tab position
    // on either side; the maximum keeps its width from going negative in a box narrower than both
    // insets. It is one line width lower than the strip, so its outline stays clear of the box's
    // top edge.
    const Ref<platform::BezierPath> bar = platform::BezierPath::pathWithRect(platform::makeRect(
        box.origin.x + inset, box.origin.y - mh, std::max(0.0, box.size.width - 2 * inset), mh - lw));
    // The main-window colour can be asked for outright, since any other window has returned above.
    context.fillPath(*bar, *handleThemeColor(active ? kUIColorTabBox : kUIColorTabDisable, true));
    bar->setLineWidth(lw);
    const VLDEditTextView* edit = area.editTextView();
    context.strokePath(*bar, edit ? *edit->borderColor() : *platform::Color::darkGray());
    // The stops shown are those the tab panel would edit; finding them may add a set to the list.
    const Ref<VLDTabs> tabs = area.graphicTabs();
    if (!tabs)
        return;
    // Drawn after the bar, which would otherwise cover the tags.
    for (const Ref<VLDTabStop>& stop : tabs->stopsTab())
        drawTabMarkerAtPosition(context, {box.origin.x + stop->positionTabStop(), box.origin.y}, mh, active);
}

bool VLDTextAreaTabMarkers::checkTabAdjustWithEvent(const platform::Event& event, GraphicView& view) {
    const Point at = view.convertPointFromWindow(event.locationInWindow());
    const platform::ModifierFlags flags = event.modifierFlags();
    // The strip is tested before the tags, so the part of a tag that reaches past the strip's end
    // does not take a press.
    if (!platform::pointInRect(at, tabMarkersRect()))
        return false;
    // Inactive markers take the press and do nothing with it.
    if (!tabMarkersActive())
        return true;
    const Ref<VLDTabs> tabs = area.graphicTabs();
    if (!tabs)
        return true;
    const bool command = (flags & platform::kCommandKeyFlag) != 0;
    const std::vector<Ref<VLDTabStop>>& stops = tabs->stopsTab();
    // The first tag in list order wins where tags overlap, for removing as well as for dragging.
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (!platform::pointInRect(at, tabMarkerRect(stops[i]->positionTabStop())))
            continue;
        if (command) {
            // The stop is erased from a separate vector on a copied set; tabs and the stops
            // reference into it stay as they were.
            const Ref<VLDTabs> changed = tabs->copy();
            std::vector<Ref<VLDTabStop>> kept = changed->stopsTab();
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
            changed->setStopsTab(std::move(kept));
            area.setGraphicTabs(changed);
        } else {
            dragTabStop(i, view);
        }
        return true;
    }
    // A plain press between the tags is handed back to the caller, while a Command press there
    // adds a stop.
    if (!command)
        return false;
    addTabStopAt(*tabs, at.x - area.hiddenBounds().origin.x);
    return true;
}

// Puts a stop at x, counted from the box's left edge, into a copy of tabs. With stops at 50, 100
// and 150 and x at 120, the stop at 150 is copied, set to 120 and inserted before it, giving 50,
// 100, 120, 150. The list must already be in ascending order for the search to find the right
// neighbour; a stop exactly at x stays to the left of the new one.
void VLDTextAreaTabMarkers::addTabStopAt(const VLDTabs& tabs, double x) {
    const Ref<VLDTabs> changed = tabs.copy();
    std::vector<Ref<VLDTabStop>> stops = changed->stopsTab();
    // The new stop is a copy of the one to its right (or of the last), so it aligns and leads alike.
    const auto right = std::find_if(stops.begin(), stops.end(),
                                    [x](const Ref<VLDTabStop>& stop) { return stop->positionTabStop() > x; });
    // An empty list has no neighbour to copy, so the default stop is used; the test has to come
    // before back(), which needs an element.
    Ref<VLDTabStop> made = right != stops.end() ? (*right)->copy()
                           : stops.empty()      ? VLDTabStop::initDefaultDefault()
                                                : stops.back()->copy();
    made->setPositionTabStop(x);
    // The iterator found above is still valid, as nothing has changed the vector since; at the end
    // it appends.
    stops.insert(right, made);
    changed->setStopsTab(std::move(stops));
    area.setGraphicTabs(changed);
}

// Runs its own event loop until the button is released, so the call returns only when the drag is
// over or no further event comes. The index stays good throughout because moveTabStop() keeps the
// stops in order and neither adds nor removes any.
void VLDTextAreaTabMarkers::dragTabStop(std::size_t index, GraphicView& view) {
    platform::EventSource* events = view.eventSource();
    const Ref<VLDTabs> tabs = area.graphicTabs();
    if (!events || !tabs || index >= tabs->stopsTab().size())
        return;
    // The first step is measured from the stop's own position, not from where the tag was pressed.
    double reference = tabs->stopsTab()[index]->positionTabStop();
    constexpr platform::EventMask kDragMask = platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask;
    for (std::optional<platform::Event> next = events->nextEvent(kDragMask); next;
         next = events->nextEvent(kDragMask)) {
        // Converted and measured anew for each event, in the same units as the stop positions.
        double x = view.convertPointFromWindow(next->locationInWindow()).x - area.hiddenBounds().origin.x;
        // Shift puts the stop on the tab panel's grid.
        if (next->modifierFlags() & platform::kShiftKeyFlag)
            if (const TextCommandHooks* hooks = textCommandHooks())
                x = hooks->snapTabPosition(x);
        // Read from each event, so Option can be pressed or let go in the middle of a drag.
        const bool together = (next->modifierFlags() & platform::kOptionKeyFlag) != 0;
        reference = moveTabStop(index, x, reference, together);
        view.setNeedsDisplayInRect(tabMarkersRect());
        // Tested after the move, so the place where the button is released counts as the last
        // step.
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }
}

// Returns the position from which the next step is measured. A step within the dead band gives the
// old reference back, so slow movement adds up until it exceeds the band: from 100, a pointer at
// 100.6 changes nothing, and at 101.2 the stop moves.
double VLDTextAreaTabMarkers::moveTabStop(std::size_t index, double x, double reference, bool together) {
    if (std::fabs(x - reference) <= kTabDragDeadBand)
        return reference;
    // Fetched again at each step, since the step before has handed the area a changed set.
    const Ref<VLDTabs> tabs = area.graphicTabs();
    if (!tabs || index >= tabs->stopsTab().size())
        return reference;
    const Ref<VLDTabs> changed = tabs->copy();
    // The stops are altered through the copied set's list, so this relies on copy() having copied
    // the stops as well; otherwise the old set would move with them.
    const std::vector<Ref<VLDTabStop>>& stops = changed->stopsTab();
    const std::size_t n = stops.size();
    const double gap = VLDTabs::minTabAllowed();
    const double width = area.hiddenBounds().size.width;
    // The first stop is held off the box's left edge in the same way as the others are held off
    // their left neighbour.
    const double previous = index > 0 ? stops[index - 1]->positionTabStop() : 0;
    if (together && index + 1 < n) {
        // The stop and those right of it move by the pointer's step, kept inside the box and right of the
        // stop before; the reference follows the pointer so that the stops never jump.
        double d = x - reference;
        // Only the last stop can reach the right side and only the dragged one its left neighbour,
        // so one limit per direction is enough. With a width of 300, a gap of 5 and the last stop
        // at 280, a step of 40 is cut to 15 for the whole group, which keeps its spacing.
        if (d > 0)
            d = std::min(d, width - gap - stops.back()->positionTabStop());
        else
            d = std::max(d, previous + gap - stops[index]->positionTabStop());
        for (std::size_t j = index; j < n; ++j)
            stops[j]->setPositionTabStop(stops[j]->positionTabStop() + d);
        reference = x;
    } else {
        // A lone stop is bounded by its neighbours, or by the box's side if it is the last.
        // Between stops at 50 and 100 with a gap of 5 it stays within 55 to 95; the reference
        // becomes the bounded position, not the pointer's.
        const double next = index + 1 < n ? stops[index + 1]->positionTabStop() : width;
        reference = std::min(std::max(x, previous + gap), next - gap);
        stops[index]->setPositionTabStop(reference);
    }
    area.setGraphicTabs(changed);
    return reference;
}

// ---- The markers' context menu

namespace {

// One shared function object, made on first use so that it exists whenever it is installed or
// read. It is empty until installNamedLeaderDashes() fills it.
std::function<std::vector<Ref<const VLDDashPattern>>()>& namedLeaderDashes() {
    static std::function<std::vector<Ref<const VLDDashPattern>>()> source;
    return source;
}

} // namespace

void VLDTextArea::installNamedLeaderDashes(std::function<std::vector<Ref<const VLDDashPattern>>()> source) {
    namedLeaderDashes() = std::move(source);
}

std::vector<Ref<const VLDDashPattern>> VLDTextArea::leaderDashPatterns() {
    const auto& source = namedLeaderDashes();
    // Calling an empty std::function throws, so without an installed source the list is simply
    // empty.
    return source ? source() : std::vector<Ref<const VLDDashPattern>>{};
}

// Common path of the leader and alignment changes: copies the set, lets change alter one stop of
// the copy and puts the copy in place. The index comes from a menu item's tag and may be out of
// date by then, so it is checked against the present stops.
void VLDTextAreaTabMarkers::changeTabStop(std::int64_t index,
                                          const std::function<void(VLDTabStop&)>& change) {
    const Ref<VLDTabs> tabs = area.graphicTabs();
    if (!tabs || index < 0 || static_cast<std::size_t>(index) >= tabs->stopsTab().size())
        return;
    const Ref<VLDTabs> changed = tabs->copy();
    change(*changed->stopsTab()[static_cast<std::size_t>(index)]);
    area.setGraphicTabs(changed);
}

void VLDTextAreaTabMarkers::setTabLeader(std::int64_t index, std::int32_t type,
                                         const Ref<const VLDDashPattern>& dash) {
    // The dash is captured by reference, which holds only because changeTabStop() calls the
    // function before it returns.
    changeTabStop(index, [type, &dash](VLDTabStop& stop) {
        if (!stop.leaderTabStop())
            stop.setLeaderTabStop(platform::make<VLDTabLeader>());
        stop.leaderTabStop()->setOnLeader(true);
        stop.leaderTabStop()->setTypeLeader(type);
        // A null dash clears an earlier pattern, which is how the plain solid and dotted items
        // replace a named one.
        stop.leaderTabStop()->setDashPatternLeader(dash);
    });
}

// The leader object and its type stay; it is switched off and loses its pattern.
void VLDTextAreaTabMarkers::tabNoneLeaderAction(std::int64_t index) {
    changeTabStop(index, [](VLDTabStop& stop) {
        if (stop.leaderTabStop()) {
            stop.leaderTabStop()->setOnLeader(false);
            stop.leaderTabStop()->setDashPatternLeader(nullptr);
        }
    });
}

void VLDTextAreaTabMarkers::tabDashLeaderAction(std::int64_t index, std::string_view name) {
    for (const Ref<const VLDDashPattern>& dash : VLDTextArea::leaderDashPatterns())
        if (dash->nameDash() && *dash->nameDash() == name) {
            // A named pattern is stored as a solid leader with a dash; loadNamedLeaderMenu() looks
            // for the same pair when it ticks an item.
            setTabLeader(index, kTabLeaderSolid, dash);
            return;
        }
}

// The name is the localized one shown in the menu, as the item's title is passed straight in.
void VLDTextAreaTabMarkers::tabAlignAction(std::int64_t index, std::string_view name) {
    const std::uint32_t type = VLDTabStop::typeTabStopFromString(name, true);
    changeTabStop(index, [type](VLDTabStop& stop) { stop.setTypeTabStop(type); });
}

namespace {

// An item of the markers' menu: undone as one step under the item's title.
Ref<platform::MenuItem> tabMenuItem(VLDTextArea& text, const std::string& title, std::int64_t index,
                                    std::function<void(VLDTextArea&, const platform::MenuItem&)> act) {
    // The action keeps a reference to the text, so the text lives as long as the item. It holds no
    // marker helper, which is gone once the menu is built; each action makes a new one from the
    // text.
    auto item = platform::make<platform::MenuItem>(
        title, [keep = Ref<VLDTextArea>::retaining(&text), act = std::move(act)](platform::MenuItem& chosen) {
            act(*keep, chosen);
            nameUndoAction(*keep, chosen.title());
        });
    item->setTag(index);
    item->setTarget(&text);
    return item;
}

platform::ControlState stateOf(bool on) {
    return on ? platform::ControlState::on : platform::ControlState::off;
}

} // namespace

void VLDTextAreaTabMarkers::loadNamedLeaderMenu(platform::Menu& menu, const VLDTabLeader* leader,
                                                std::int64_t index) {
    const bool on = leader && leader->onLeader();
    menu.addItem(tabMenuItem(area, localizedAppString("None"), index,
                             [](VLDTextArea& text, const platform::MenuItem& item) {
                                 VLDTextAreaTabMarkers(text).tabNoneLeaderAction(item.tag());
                             }));
    // The state goes to the item just appended, so this has to follow addItem() directly.
    menu.items().back()->setState(stateOf(!on));
    menu.addItem(platform::MenuItem::separatorItem());
    for (const std::int32_t type : {kTabLeaderSolid, kTabLeaderDots}) {
        menu.addItem(tabMenuItem(area, VLDTabLeader::nameFromTypeLeader(type, true).value_or(""), index,
                                 [type](VLDTextArea& text, const platform::MenuItem& item) {
                                     VLDTextAreaTabMarkers(text).setTabLeader(item.tag(), type, nullptr);
                                 }));
        // A named pattern is also of the solid type, so the plain item is ticked only when there
        // is no pattern. on implies a leader, which lets it be dereferenced here.
        menu.items().back()->setState(
            stateOf(on && leader->typeLeader() == type && !leader->dashPatternLeader()));
    }
    menu.addItem(platform::MenuItem::separatorItem());
    for (const Ref<const VLDDashPattern>& dash : VLDTextArea::leaderDashPatterns()) {
        const std::string name = dash->nameDash().value_or("");
        menu.addItem(tabMenuItem(area, name, index, [](VLDTextArea& text, const platform::MenuItem& item) {
            VLDTextAreaTabMarkers(text).tabDashLeaderAction(item.tag(), item.title());
        }));
        const Ref<const VLDDashPattern>& chosen = leader ? leader->dashPatternLeader() : nullptr;
        menu.items().back()->setState(stateOf(on && leader->typeLeader() == kTabLeaderSolid && chosen &&
                                              chosen->nameDash() && *chosen->nameDash() == name));
    }
}

// Looks for the tag under the point alone, without asking whether the markers are active.
bool VLDTextAreaTabMarkers::tabsContextualMenu(platform::Menu& menu, Point at) {
    const Ref<VLDTabs> tabs = area.graphicTabs();
    if (!tabs)
        return false;
    const std::vector<Ref<VLDTabStop>>& stops = tabs->stopsTab();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (!platform::pointInRect(at, tabMarkerRect(stops[i]->positionTabStop())))
            continue;
        const auto index = static_cast<std::int64_t>(i);
        for (const std::string& name : VLDTabStop::typeTabStopNameStrings()) {
            const std::string shown = localizedAppString(name);
            menu.addItem(
                tabMenuItem(area, shown, index, [](VLDTextArea& text, const platform::MenuItem& item) {
                    VLDTextAreaTabMarkers(text).tabAlignAction(item.tag(), item.title());
                }));
            // The shown name is turned back into a type, as tabAlignAction() will do, so the tick
            // and the choice agree.
            menu.items().back()->setState(
                stateOf(VLDTabStop::typeTabStopFromString(shown, true) == stops[i]->typeTabStop()));
        }
        menu.addItem(platform::MenuItem::separatorItem());
        auto leaders = platform::make<platform::Menu>(localizedAppString("Leader"));
        loadNamedLeaderMenu(*leaders, stops[i]->leaderTabStop().get(), index);
        auto item = platform::make<platform::MenuItem>(localizedAppString("Leader"));
        item->setTag(index);
        item->setTarget(&area);
        item->setSubmenu(leaders);
        menu.addItem(item);
        // One marker's items only, even where tags overlap.
        return true;
    }
    return false;
}
