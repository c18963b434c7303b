/*
 * Drives the tab inspector: it shows the tab stops of the lead selected text, or the default tabs
 * when there is no such text, and turns table and control input into edits. The edit helpers nest:
 * arrow edits go through leader edits, leader edits through editTabs, and editTabs hands a changed
 * copy of the shown value to the base panel under an undo name. The selected rows are stored
 * inside the tabs value itself, and the stop, leader and arrow actions read them from there.
 * syncPanel works the other way, rebuilding the table cells and the control state from the current
 * value. While it runs, the hold-off flag is set, and the handlers that check it ignore input
 * caused by the refresh.
 */
#include "panels/VLDTabPanel.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDTabPanelMini.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Color.h"
#include "platform/NotificationCenter.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Ref;

namespace {

// Distance kept between the first stop and the text's edge on top of the least spacing of stops.
constexpr double kFirstStopOffset = VLDTabs::minTabAllowed();
// A new stop's position in an empty list.
constexpr double kNewStopPosition = 36;
// Weights typed below this are taken as a slip and become kWeightFloor.
constexpr double kWeightMinimum = 0.02;
constexpr double kWeightFloor = 0.2;
// Steps of the arrowhead edits.
constexpr double kArrowSizeStep = 0.8;
constexpr double kArrowPitchStep = 0.85;
// The steps a dragged marker snaps to, in points.
constexpr double kQuarterInch = 18;
constexpr double kFiveMillimetres = 14.173228346456693;
constexpr double kTenPoints = 10;
// Shift and weight fractions beyond these are slips of the keyboard (the fields stop at 1000 %).
constexpr double kLeaderFractionLimit = 10;

// The table is built once and lets the generic value code work on tabs without knowing their type.
// Its order is read, write, copy.
const VLDGraphicPanel::CopiedValueAccessors& tabAccessors() {
    static const VLDGraphicPanel::CopiedValueAccessors accessors{
        [](VLDGraphic& g) -> Ref<const platform::Object> { return g.graphicTabs(); },
        [](VLDGraphic& g, const Ref<const platform::Object>& v) {
            // The cast is unchecked, so the value passed in must really be a VLDTabs. The text
            // takes its own reference to the object rather than a copy, which is why applyObject
            // copies first.
            g.setGraphicTabs(Ref<const VLDTabs>::retaining(static_cast<const VLDTabs*>(v.get())));
        },
        [](const platform::Object& v) -> Ref<const platform::Object> {
            return static_cast<const VLDTabs&>(v).copy();
        }};
    return accessors;
}

// A colour taken from a well, normalised through its stored form; each leader gets its own object.
Ref<const platform::Color> normalisedColor(const Ref<const platform::Color>& color) {
    if (!color)
        return nullptr;
    const Ref<const platform::Color> read = colorFromPropertyList(colorToPropertyList(color.get()));
    // If the stored form can't be read back, the colour given is used as it is. Null comes back
    // only for null input.
    return read ? read : color;
}

} // namespace

// ---- The stop table

std::string VLDTabsTableDataSource::objectValue(int column, std::size_t row) const {
    // The cells lie in one flat list, two for each row: the position, then the width. Row 3,
    // column 1 is therefore cell 7. A row past the end gives the placeholder text instead of
    // reading outside the list.
    const std::size_t index = 2 * row + (column == 0 ? 0 : 1);
    return index < table.size() ? table[index] : localizedAppString("???");
}

// Column 0 edits the position and any other column the width, matching the cell order read by
// objectValue. Without a host panel the edit is dropped.
void VLDTabsTableDataSource::setObjectValue(double value, int column, std::size_t row) {
    if (!hostTabPanel)
        return;
    if (column == 0)
        hostTabPanel->updatePosition(value, row);
    else
        hostTabPanel->updateWidth(value, row);
}

// ---- The panel

VLDTabPanel& VLDTabPanel::sharedPanelController() {
    return sharedPanelInstance<VLDTabPanel>();
}

// The stored form is looked up on each call, so a switch between the full and the mini form takes
// effect at the next call.
VLDTabPanel& VLDTabPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kTabPanel).form == kPanelFormMini)
        return VLDTabPanelMini::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDTabPanel::otherController() const {
    return &VLDTabPanelMini::sharedPanelController();
}

void VLDTabPanel::registerForm() {
    recordPanelForm("tabPanelForm");
}

bool VLDTabPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

// The data source keeps a pointer back to this panel, through which cell edits return. The
// formatters are synced last, after the units and the percent and angle settings they depend on.
VLDTabPanel::VLDTabPanel() : dataSource(this) {
    VLDFineScale& scale = *fineScale();
    useLocaleLengthUnits(1, 0);
    scale.setPercentUsed(true);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

std::string VLDTabPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDTabPanel::userDefaultKey() const {
    return kTabsDefaultsKey;
}

bool VLDTabPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsParagraph();
}

VLDGraphicPanel::Graphics VLDTabPanel::valueGraphics() const { return tabGraphicsForProcessing(); }

// Each graphic is replaced by the text that carries its tabs, which may be another graphic. Those
// without one are dropped, so the result can be empty even with a selection.
VLDGraphicPanel::Graphics VLDTabPanel::tabGraphicsForProcessing() const {
    Graphics texts;
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing())
        if (VLDGraphic* text = graphic->tabTarget())
            texts.push_back(Ref<VLDGraphic>::retaining(text));
    return texts;
}

Ref<const VLDTabs> VLDTabPanel::defaultPanelTarget() const {
    return defaultTabs();
}

// The default slot gets its own copy, so later changes to the caller's object don't reach it. Null
// leaves the present default in place.
void VLDTabPanel::loadDefaultPanelTarget(const Ref<const VLDTabs>& tabs) {
    if (tabs)
        defaultTabsSlot().set(tabs->copy());
}

Ref<const VLDTabs> VLDTabPanel::defaultDefault() {
    return VLDTabs::initDefaultDefault();
}

Ref<const VLDTabs> VLDTabPanel::tabsPanelTarget() const {
    return shownValue<VLDTabs>();
}

// The change must sit between willChange and didChangeAttribute. Each graphic receives a separate
// copy, because a shared object would let an edit of one text's tabs alter another's.
void VLDTabPanel::applyObject(const Ref<const platform::Object>& value, const Ref<VLDGraphic>& graphic,
                              const CopiedValueAccessors& accessors) {
    if (!value || !graphic)
        return;
    graphic->willChange();
    accessors.set(*graphic, accessors.copy(*value));
    graphic->didChangeAttribute();
}

void VLDTabPanel::applyTab(const Ref<const VLDTabs>& tabs) {
    applyValue(tabs);
}

void VLDTabPanel::putValue(const Ref<const platform::Object>& value, const Ref<VLDGraphic>& graphic) {
    applyObject(value, graphic, tabAccessors());
}

// Stores the value as the default and returns what the slot then holds, so the caller goes on with
// the stored copy and not with the object it passed in.
Ref<const platform::Object> VLDTabPanel::makeDefaultValue(const Ref<const platform::Object>& value) {
    loadDefaultPanelTarget(platform::refCast<const VLDTabs>(value));
    return defaultPanelTarget();
}

// Returned by value, so an action can hold the rows while the tabs they came from are replaced. No
// value and no stored selection both give an empty set.
std::set<std::size_t> VLDTabPanel::tableSelection() const {
    const Ref<const VLDTabs> target = tabsPanelTarget();
    if (target && target->selectedTabIndices())
        return *target->selectedTabIndices();
    return {};
}

// The change runs on a copy, so the shown value stays intact as the state before the edit. The
// change is captured by reference and must therefore be run before this call returns.
void VLDTabPanel::editTabs(const std::function<void(VLDTabs&)>& change, std::string_view undoName) {
    changeShownValue<VLDTabs>(
        [&change](const VLDTabs& shown) {
            const Ref<VLDTabs> copied = shown.copy();
            change(*copied);
            return copied;
        },
        undoName);
}

// Applies a change to the leader of each selected stop. A stop without a leader is skipped unless
// create is set. The actions that pick a leader style set it; weight, shift, colour and arrow
// edits don't bring a leader into being.
void VLDTabPanel::editLeaders(const std::function<void(VLDTabLeader&)>& change, std::string_view undoName,
                              bool create) {
    const std::set<std::size_t> rows = tableSelection();
    editTabs(
        [&](VLDTabs& tabs) {
            const std::vector<Ref<VLDTabStop>>& stops = tabs.stopsTab();
            for (const std::size_t row : rows) {
                // The rows come from the shown value, while the list belongs to the copy being
                // edited, so each row is checked against that list.
                if (row >= stops.size())
                    continue;
                if (!stops[row]->leaderTabStop() && create)
                    stops[row]->setLeaderTabStop(platform::make<VLDTabLeader>());
                if (const Ref<VLDTabLeader>& leader = stops[row]->leaderTabStop())
                    change(*leader);
            }
        },
        undoName);
}

// Runs a change on a mutable copy of each selected leader's arrow, starting from the shared
// default when the leader has none. The shared default itself is never altered.
void VLDTabPanel::editArrows(const std::function<void(VLDMutableArrow&, VLDTabLeader&)>& change,
                             std::string_view undoName) {
    editLeaders(
        [&](VLDTabLeader& leader) {
            const Ref<const VLDArrow> current =
                leader.arrowLeader() ? leader.arrowLeader() : VLDArrow::sharedDefaultDefault();
            const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*current);
            // The leader still holds its old arrow here, so the change can tell a leader that had
            // none from one that had. The new arrow is stored only afterwards.
            change(*arrow, leader);
            leader.setArrowLeader(VLDArrow::withArrow(*arrow));
        },
        undoName);
    postColorSpaceChange();
}

// Listeners get the document object as the sender. With no document being inspected there is
// nothing to announce.
void VLDTabPanel::postColorSpaceChange() {
    if (VLDDocument* document = inspectingDocument())
        platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                           document->documentObject());
}

// ---- The stop table's edits

void VLDTabPanel::updatePosition(double value, std::size_t row) {
    // Input that gives no usable length beeps and leaves the stops alone, without starting an
    // edit.
    const std::optional<double> typed = typedLengthFromTargetUnits(value);
    if (!typed) {
        platform::Sound::beep();
        return;
    }
    // A negative position becomes 0 here and is then raised to the least position allowed for the
    // row.
    const double position = std::max(0.0, *typed);
    editTabs(
        [&](VLDTabs& tabs) {
            const std::vector<Ref<VLDTabStop>>& stops = tabs.stopsTab();
            if (row >= stops.size())
                return;
            // The first stop keeps the least spacing from a stop taken to lie at that spacing itself.
            const double previous = row == 0 ? kFirstStopOffset : stops[row - 1]->positionTabStop();
            double placed = position;
            // A stop may not come closer to its predecessor than the least spacing, and this keeps
            // the list in rising order. Since the first stop is measured from the offset, its
            // least position is twice that spacing.
            if (placed < previous + VLDTabs::minTabAllowed()) {
                platform::Sound::beep();
                placed = previous + VLDTabs::minTabAllowed();
            }
            // The later stops move by the same amount, so their widths stay as they were. With
            // stops at 36, 72 and 108, moving the second to 90 gives a shift of 18 and stops at
            // 36, 90 and 126.
            const double shift = placed - stops[row]->positionTabStop();
            for (std::size_t i = row; i < stops.size(); ++i)
                stops[i]->setPositionTabStop(stops[i]->positionTabStop() + shift);
        },
        "Change Tab Length");
}

void VLDTabPanel::updateWidth(double value, std::size_t row) {
    // The first stop's width is measured from the text's edge and so equals its position. Handing
    // it over here also means that the code below can count on a previous stop.
    if (row == 0) {
        updatePosition(value, row);
        return;
    }
    const std::optional<double> typed = typedLengthFromTargetUnits(value);
    if (!typed) {
        platform::Sound::beep();
        return;
    }
    double width = *typed;
    if (width < VLDTabs::minTabAllowed()) {
        platform::Sound::beep();
        width = VLDTabs::minTabAllowed();
    }
    editTabs(
        [&](VLDTabs& tabs) {
            const std::vector<Ref<VLDTabStop>>& stops = tabs.stopsTab();
            if (row >= stops.size())
                return;
            // The new position is the previous stop plus the width. With stops at 36, 72 and 108,
            // a width of 50 in the second row gives a shift of 14 and stops at 36, 86 and 122.
            const double shift = stops[row - 1]->positionTabStop() + width - stops[row]->positionTabStop();
            for (std::size_t i = row; i < stops.size(); ++i)
                stops[i]->setPositionTabStop(stops[i]->positionTabStop() + shift);
        },
        "Change Tab Width");
}

// Stores the table's selection in the tabs value, where the next edit will look for it. Selection
// changes that arrive while syncPanel is running are ignored, since they would only echo the
// refresh.
void VLDTabPanel::changedSelection(const std::set<std::size_t>& rows) {
    if (holdoffSync())
        return;
    const Ref<VLDGraphic> lead = leadGraphic();
    VLDGraphic* text = lead ? lead->tabTarget() : nullptr;
    Ref<VLDTabs> kept = text ? text->graphicTabs() : nullptr;
    if (kept) {
        // The selection is written straight into the text's own tabs, without editTabs or the
        // change calls, so merely picking a row is not treated as an edit of the text.
        kept->setSelectedTabIndices(rows);
    } else if (const Ref<const VLDTabs> target = tabsPanelTarget()) {
        // The value shown is the default's copy: it keeps the selection for the next edit.
        const Ref<VLDTabs> selected = target->copy();
        selected->setSelectedTabIndices(rows);
        // The copy becomes the shown value in either case, but it replaces the default only when
        // no text is selected. A text without tabs of its own leaves the default as it was.
        setPanelTarget(selected);
        if (!text)
            defaultTabsSlot().set(selected);
    }
    if (windowHasLoaded())
        queueSyncPanel();
}

// Adds a stop one default interval after the last selected stop, or at the end when nothing is
// selected or the last stop is. An empty list gets its first stop at the fixed starting position.
void VLDTabPanel::addTab() {
    const std::set<std::size_t> rows = tableSelection();
    editTabs(
        [&](VLDTabs& tabs) {
            // This copies the list but not the stops in it, so the moves below act on the stops of
            // the edited tabs. The new order counts only once it is set back.
            std::vector<Ref<VLDTabStop>> stops = tabs.stopsTab();
            const Ref<VLDTabStop> added = VLDTabStop::initDefaultDefault();
            const double interval = tabs.defaultLengthTab();
            std::size_t index = 0;
            if (stops.empty()) {
                added->setPositionTabStop(kNewStopPosition);
                stops.push_back(added);
            } else if (!rows.empty() && *rows.rbegin() + 1 < stops.size()) {
                // The highest selected row is the anchor. With stops at 36, 72 and 108, an
                // interval of 36 and the first row selected, the new stop lands at 72 and the
                // later two move to 108 and 144, keeping their order and spacing.
                const std::size_t k = *rows.rbegin();
                added->setPositionTabStop(stops[k]->positionTabStop() + interval);
                for (std::size_t i = k + 1; i < stops.size(); ++i)
                    stops[i]->setPositionTabStop(stops[i]->positionTabStop() + interval);
                index = k + 1;
                stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(index), added);
            } else {
                added->setPositionTabStop(stops.back()->positionTabStop() + interval);
                index = stops.size();
                stops.push_back(added);
            }
            tabs.setStopsTab(std::move(stops));
            // The new stop becomes the sole selection, so a following type or leader choice
            // applies to it.
            tabs.setSelectedTabIndices(std::set<std::size_t>{index});
        },
        "Add Tab");
}

// Refused when nothing is selected or when the selection covers the whole list, so at least one
// stop remains.
void VLDTabPanel::removeTab() {
    const std::set<std::size_t> rows = tableSelection();
    const Ref<const VLDTabs> target = tabsPanelTarget();
    // A text always keeps one stop.
    if (!target || rows.empty() || rows.size() >= target->stopsTab().size())
        return;
    editTabs(
        [&](VLDTabs& tabs) {
            // The rows are indices into the old list. Collecting the stops to keep leaves those
            // indices valid, whereas erasing one by one would shift them.
            std::vector<Ref<VLDTabStop>> kept;
            for (std::size_t i = 0; i < tabs.stopsTab().size(); ++i)
                if (!rows.count(i))
                    kept.push_back(tabs.stopsTab()[i]);
            tabs.setStopsTab(std::move(kept));
            // The old rows would now point at different stops, so the selection is cleared.
            tabs.setSelectedTabIndices(std::set<std::size_t>{});
        },
        "Remove Tab");
}

// ---- The controls' actions

void VLDTabPanel::tabsOnScreenAction(bool on) {
    // The on-screen flag belongs to the graphic and not to its tabs value, so this sets it
    // directly instead of going through editTabs.
    const Graphics texts = tabGraphicsForProcessing();
    for (const Ref<VLDGraphic>& text : texts) {
        text->willChange();
        text->setTabsOnScreen(on);
        text->didChangeAttribute();
    }
    // The application-wide flag changes only when no text took the setting, but the choice is
    // recorded in the application state either way.
    if (VLDAppHooks* app = appHooks()) {
        if (texts.empty())
            app->setTabsOnScreen(on);
        app->recordAppState(platform::PlistValue::string(on ? "YES" : "NO"), kTabsOnScreenStateKey);
    }
    if (windowHasLoaded())
        queueSyncPanel();
}

void VLDTabPanel::defaultLengthTabAction(double value) {
    // The sign is dropped, so -36 and 36 give the same interval. Input without a usable length is
    // ignored without a beep.
    const std::optional<double> typed = typedLengthFromTargetUnits(std::fabs(value));
    if (!typed)
        return;
    const double interval = *typed;
    editTabs([interval](VLDTabs& tabs) { tabs.setDefaultLengthTab(interval); }, "Change Tabs");
}

void VLDTabPanel::typeTabStopPopupAction(std::string_view title) {
    const std::uint32_t type = VLDTabStop::typeTabStopFromString(title, true);
    const std::set<std::size_t> rows = tableSelection();
    editTabs(
        [&](VLDTabs& tabs) {
            for (const std::size_t row : rows)
                if (row < tabs.stopsTab().size())
                    tabs.stopsTab()[row]->setTypeTabStop(type);
        },
        "Change Tab Align");
}

// The menu has three kinds of items: the "none" item known by its index, named dash patterns with
// tag 0, and built-in types whose tag is the type itself.
void VLDTabPanel::leaderTabStopPopupAction(std::size_t index, std::int32_t tag, std::string_view title) {
    if (index == kNoneLeaderMenuIndex) {
        editLeaders(
            [](VLDTabLeader& leader) {
                // The leader is switched off but kept, so its colour, weight, shift and arrow are
                // still there when a style is picked again.
                leader.setOnLeader(false);
                leader.setDashPatternLeader(nullptr);
            },
            "Change Tab Leader");
        return;
    }
    if (tag == 0) {
        Ref<const VLDDashPattern> pattern;
        // Names and patterns are parallel lists, so the index of a name is also that of its
        // pattern. The title may be the plain or the localised name, and the first match wins.
        const std::vector<std::string>& names = namedDashNames();
        for (std::size_t i = 0; i < names.size() && !pattern; ++i)
            if (names[i] == title || localizedAppString(names[i]) == title)
                pattern = namedDashPatterns()[i];
        if (!pattern) {
            // Nothing to change, but the step is still named.
            if (platform::UndoManager* undo = undoManager())
                undo->setActionName(localizedAppString("Change Tab Leader"));
            return;
        }
        editLeaders(
            [&pattern](VLDTabLeader& leader) {
                leader.setOnLeader(true);
                leader.setDashPatternLeader(pattern);
            },
            "Change Tab Leader", true);
        return;
    }
    editLeaders(
        [tag](VLDTabLeader& leader) {
            leader.setOnLeader(true);
            // The pattern has to go, because showLeader looks at it before the type and would go
            // on showing the named dash.
            leader.setDashPatternLeader(nullptr);
            leader.setTypeLeader(tag);
        },
        "Change Tab Leader", true);
}

void VLDTabPanel::shiftLeaderTabAction(double percent) {
    if (!std::isfinite(percent))
        return;
    // The field holds percent and the leader a fraction: 250 becomes 2.5, and 1500 is held at 10.
    // Negative shifts are allowed down to -10.
    const double shift = std::clamp(percent * 0.01, -kLeaderFractionLimit, kLeaderFractionLimit);
    editLeaders([shift](VLDTabLeader& leader) { leader.setShiftLeader(shift); }, "Change Tab Shift");
    flushDeferredPanelSync();
}

void VLDTabPanel::weightLeaderTabAction(double percent) {
    // The order of the arguments matters: with NaN first, std::min returns NaN and the test below
    // catches it, while the other order would give the upper limit. An entry of 1 % becomes 0.01,
    // falls below the minimum and ends as 0.2.
    double weight = std::min(percent * 0.01, kLeaderFractionLimit);
    // Not a number counts as a slip too.
    if (!(weight >= kWeightMinimum))
        weight = kWeightFloor;
    editLeaders([weight](VLDTabLeader& leader) { leader.setWeightLeader(weight); }, "Change Tab Weight");
    flushDeferredPanelSync();
}

void VLDTabPanel::colorFromTextTabAction(bool on) {
    // The colour is taken from the panel state before the edit, because a refresh replaces that
    // state.
    const Ref<const platform::Color> shown = normalisedColor(state.leaderColor);
    editLeaders(
        [on, &shown](VLDTabLeader& leader) {
            // A leader without a colour gets one even when the flag is being turned on, so there
            // is a colour to show once it stops following the text. Black serves when the panel
            // shows none.
            if (!leader.colorLeader())
                leader.setColorLeader(shown ? shown : platform::Color::black());
            leader.setColorFromTextLeader(on);
        },
        "Change Tab Color");
    postColorSpaceChange();
}

void VLDTabPanel::colorLeaderTabAction(const Ref<const platform::Color>& color) {
    // A colour well may report a change while syncPanel is refreshing it, and that must not become
    // an edit.
    if (holdoffSync() || !color)
        return;
    editLeaders([&color](VLDTabLeader& leader) { leader.setColorLeader(normalisedColor(color)); },
                "Change Leader Color");
    postColorSpaceChange();
}

void VLDTabPanel::useAlternateColorTabAction(bool on) {
    const Ref<const platform::Color> shown = normalisedColor(state.alternateColor);
    editLeaders(
        [on, &shown](VLDTabLeader& leader) {
            // As with the main colour, a missing alternate is filled in before the flag changes,
            // here with gray as the last resort.
            if (!leader.alternateColorLeader())
                leader.setAlternateColorLeader(shown ? shown : platform::Color::gray());
            leader.setUseAlternateColorLeader(on);
        },
        "Change Use Alternate Colors");
    postColorSpaceChange();
}

void VLDTabPanel::alternateColorTabAction(const Ref<const platform::Color>& color) {
    if (!holdoffSync() && color)
        editLeaders(
            [&color](VLDTabLeader& leader) { leader.setAlternateColorLeader(normalisedColor(color)); },
            "Change Alternate Color");
    postColorSpaceChange();
}

void VLDTabPanel::noArrowsAction() {
    editLeaders([](VLDTabLeader& leader) { leader.setArrowLeader(VLDArrow::sharedDefaultDefault()); },
                "Change No Tab Arrows");
    postColorSpaceChange();
}

namespace {

// Sets the two ends and clears the per-segment flag and the separate shapes. Form and pitch are
// untouched, so changing the ends keeps the arrow's style.
void setArrowEnds(VLDMutableArrow& arrow, bool front, bool back) {
    arrow.setArrowAtFrontEnd(front);
    arrow.setArrowAtBackEnd(back);
    arrow.setArrowForEachSegment(false);
    arrow.setAlongArrowShape(nullptr);
    arrow.setStartArrowShape(nullptr);
    arrow.setEndArrowShape(nullptr);
}

} // namespace

void VLDTabPanel::startArrowsAction() {
    editArrows([](VLDMutableArrow& arrow, VLDTabLeader&) { setArrowEnds(arrow, true, false); },
               "Change Tab Start Arrow");
}

void VLDTabPanel::endArrowsAction() {
    editArrows([](VLDMutableArrow& arrow, VLDTabLeader&) { setArrowEnds(arrow, false, true); },
               "Change Tab End Arrow");
}

void VLDTabPanel::bothArrowsAction() {
    editArrows([](VLDMutableArrow& arrow, VLDTabLeader&) { setArrowEnds(arrow, true, true); },
               "Change Tab Arrows");
}

void VLDTabPanel::namedArrowsAction(std::string_view title) {
    if (holdoffSync())
        return;
    const std::int32_t form = VLDArrow::arrowFormFromString(title, true);
    editArrows(
        [form](VLDMutableArrow& arrow, VLDTabLeader& leader) {
            // The leader is asked, not the arrow, since editArrows supplies a default arrow when
            // there is none. A first arrow goes at the back end; an existing one keeps its ends,
            // or gains the back end if it has neither, so the chosen style always has an end to
            // appear on.
            if (!leader.arrowLeader())
                setArrowEnds(arrow, false, true);
            else if (!arrow.arrowAtFrontEnd() && !arrow.arrowAtBackEnd())
                arrow.setArrowAtBackEnd(true);
            arrow.setArrowForm(form);
        },
        "Change Tab Arrow Style");
}

void VLDTabPanel::biggerArrowsAction() {
    if (!holdoffSync())
        editLeaders(
            [](VLDTabLeader& leader) {
                // Shrinks the distance to 1 by a fifth, so 0.5 becomes 0.6 and repeated steps
                // approach 1 without passing it.
                leader.setArrowHeightFractLeader(1 - kArrowSizeStep * (1 - leader.arrowHeightFractLeader()));
            },
            "Bigger Tab Arrow");
}

void VLDTabPanel::smallerArrowsAction() {
    if (!holdoffSync())
        editLeaders(
            [](VLDTabLeader& leader) {
                // Shrinks the fraction itself by a fifth, so 0.5 becomes 0.4. This doesn't exactly
                // undo a bigger step: 0.6 goes to 0.48.
                leader.setArrowHeightFractLeader(kArrowSizeStep * leader.arrowHeightFractLeader());
            },
            "Smaller Tab Arrow");
}

void VLDTabPanel::fatterArrowsAction() {
    if (!holdoffSync())
        editArrows(
            [](VLDMutableArrow& arrow, VLDTabLeader&) {
                // Moves the pitch 15 % of the way towards 90 degrees: 150 becomes 141. It closes
                // in on 90 without crossing it.
                arrow.setArrowPitchInDegrees(90 + kArrowPitchStep * (arrow.arrowPitchInDegrees() - 90));
            },
            "Fatter Tab Arrow");
}

void VLDTabPanel::thinnerArrowsAction() {
    if (!holdoffSync())
        editArrows(
            [](VLDMutableArrow& arrow, VLDTabLeader&) {
                // Moves the pitch 15 % of the way towards 180 degrees: 150 becomes 154.5.
                arrow.setArrowPitchInDegrees(180 - kArrowPitchStep * (180 - arrow.arrowPitchInDegrees()));
            },
            "Thinner Tab Arrow");
}

// A copy is handed over, so the new default doesn't change along with the text it came from.
// Without a selected text the value passed is null.
void VLDTabPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    VLDGraphic* text = lead ? lead->tabTarget() : nullptr;
    const Ref<const VLDTabs> current = text ? Ref<const VLDTabs>(text->graphicTabs()) : nullptr;
    useCurrentForNewItems(defaultTabsSlot(), kTabsDefaultsKey,
                          current ? Ref<const VLDTabs>(current->copy()) : nullptr,
                          isPermanentDefaultClick(optionFlags));
}

void VLDTabPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultTabsSlot(), kTabsDefaultsKey, isPermanentDefaultClick(optionFlags));
    // With the selection cleared, the panel has no lead text and the refresh shows the default
    // just restored. Other kinds of view are left as they are.
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
        view->clearSelectionAction();
    queueSyncPanel();
}

void VLDTabPanel::tabsHelpAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDTabPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultTabsSlot(), kTabsDefaultsKey);
}

double VLDTabPanel::snapTabPosition(double position) const {
    // Positions are in points, so units without a step of their own snap to whole points.
    double step = 1;
    switch (fineScale()->unitsFineScale()->units()) {
    case VLDUnits::kInches:
        step = kQuarterInch;
        break;
    case VLDUnits::kMillimeters:
        step = kFiveMillimetres;
        break;
    case VLDUnits::kPoints:
        step = kTenPoints;
        break;
    default:
        break;
    }
    // Rounds to the nearest step, with halves going up. In inches, 27 / 18 + 0.5 is 2, which gives
    // 36, while 26 gives 18.
    return step * std::floor(position / step + 0.5);
}

// The list is built at the first call and then reused. Its order is that of the form numbers
// below, and a form without a name is left out, so an index here is not a form number.
const std::vector<std::string>& VLDTabPanel::leaderArrowNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> built;
        for (const std::int32_t form : {0, 17, 2, 19, 7, 12, 14, 15, 26, 24, 28, 8, 9, 10})
            if (std::optional<std::string> name = VLDArrow::arrowFormName(form, true))
                built.push_back(*name);
        return built;
    }();
    return names;
}

// ---- Refresh

namespace {

std::string formattedLength(const VLDFineScale& scale, double value) {
    return scale.precisionFormatter().stringFromNumber(value);
}

// Fills in the leader part of the state for a leader that is switched on. For one that is off, the
// caller skips this and the state keeps its initial values.
void showLeader(const VLDTabLeader& leader, VLDTabPanelState& shown) {
    shown.leaderActive = true;
    if (const Ref<const VLDDashPattern>& pattern = leader.dashPatternLeader()) {
        shown.leader = VLDTabPanelState::LeaderChoice::named;
        shown.leaderName = pattern->nameDash().value_or(std::string());
    } else {
        shown.leader = leader.typeLeader() == kTabLeaderDots ? VLDTabPanelState::LeaderChoice::dots
                                                             : VLDTabPanelState::LeaderChoice::solid;
    }
    shown.shiftPercent = 100 * leader.shiftLeader();
    shown.weightPercent = 100 * leader.weightLeader();
    shown.colorFromText = leader.colorFromTextLeader();
    // The stored colours are passed on only when the leader has its own colour. When it follows
    // the text, the colour fields keep their initial values.
    if (!shown.colorFromText) {
        shown.leaderColor = leader.colorLeader();
        shown.useAlternate = leader.useAlternateColorLeader();
        shown.alternateEnabled = shown.useAlternate;
        if (shown.useAlternate)
            shown.alternateColor = leader.alternateColorLeader();
    }
    const Ref<const VLDArrow>& arrow = leader.arrowLeader();
    // Plain dots take no arrow, so the arrow choice is disabled for them. A dash pattern overrides
    // the type, and with one the arrow is available whatever the type says.
    shown.arrowEnabled = leader.typeLeader() != kTabLeaderDots || leader.dashPatternLeader();
    shown.arrowTag = VLDTabPanel::kNoArrowTag;
    if (shown.arrowEnabled && arrow) {
        if (arrow->arrowAtFrontEnd() && arrow->arrowAtBackEnd())
            shown.arrowTag = VLDTabPanel::kBothArrowTag;
        else if (arrow->arrowAtFrontEnd())
            shown.arrowTag = VLDTabPanel::kStartArrowTag;
        else if (arrow->arrowAtBackEnd())
            shown.arrowTag = VLDTabPanel::kEndArrowTag;
    }
}

} // namespace

// Rebuilds the whole panel state from the lead text, or from the default when there is no text or
// it has no tabs. The formatters are synced first because the table cells are formatted with them.
void VLDTabPanel::syncPanel() {
    const Ref<VLDGraphic> lead = leadGraphic();
    VLDGraphic* text = lead ? lead->tabTarget() : nullptr;
    fineScale()->syncFormatters();
    setHoldoffSync(true);
    VLDTabPanelState shown;
    Ref<const VLDTabs> target = text ? Ref<const VLDTabs>(text->graphicTabs()) : nullptr;
    if (text) {
        shown.onScreen = text->tabsOnScreen();
    } else {
        const VLDAppHooks* app = appHooks();
        shown.onScreen = app && app->tabsOnScreen();
    }
    if (!target)
        target = defaultPanelTarget();
    // This makes the value on display the one that later edits and selection lookups start from.
    setPanelTarget(target);
    shown.defaultInterval = scaleToTargetUnits(target->defaultLengthTab());

    const VLDFineScale& scale = *fineScale();
    std::vector<std::string>& table = dataSource.tabsTable();
    table.clear();
    const std::vector<Ref<VLDTabStop>>& stops = target->stopsTab();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const double position = stops[i]->positionTabStop();
        table.push_back(formattedLength(scale, scaleToTargetUnits(position)));
        // The first width is measured from the text's edge. Stops at 36 and 90 points give the
        // cells 36, 36, 90 and 54 when points are the unit.
        const double width = i == 0 ? position : position - stops[i - 1]->positionTabStop();
        table.push_back(formattedLength(scale, scaleToTargetUnits(width)));
    }
    // Stored rows can lie past the end of the list, and dropping them here keeps the lookup of the
    // selected stop in range.
    if (target->selectedTabIndices())
        for (const std::size_t row : *target->selectedTabIndices())
            if (row < stops.size())
                shown.selectedRows.insert(row);

    if (!shown.selectedRows.empty()) {
        // With several stops selected, the controls show the first of them, although an edit
        // applies to the whole selection.
        const VLDTabStop& stop = *stops[*shown.selectedRows.begin()];
        shown.stopSelected = true;
        shown.stopType = stop.typeTabStop();
        shown.removeEnabled = stops.size() >= 2;
        if (const Ref<VLDTabLeader>& leader = stop.leaderTabStop(); leader && leader->onLeader())
            showLeader(*leader, shown);
    }
    shown.unitName = scale.unitsFineScale()->abbreviation().value_or(std::string());
    shown.precision = static_cast<int>(scale.precisionFineScale());
    // The new state must be in place before the window is told, since its controls read from it.
    // There may be no window yet, and the state is still kept up to date.
    state = std::move(shown);
    if (window())
        window()->controlsDidChange();
    // Lifted only after the controls have been refreshed, so that changes they report meanwhile
    // are not taken as user input.
    setHoldoffSync(false);
}
