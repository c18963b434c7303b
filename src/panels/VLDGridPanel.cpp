/*
 * Turns a control's new value into an edit on a copy of the target grid pair, then hands the copy
 * to applyGridPair, the one place where a drawing's pair is replaced. That call registers the undo
 * step, posts the change notification and lets the rulers relink; the action's name is put on the
 * undo step afterwards. While the panel observes, the notification brings control back to
 * syncPanel, which rebuilds the displayed state from the pair, so the actions don't touch that
 * state themselves. Lengths are held in points and converted only on the way in from a control and
 * on the way out to it.
 */
#include "panels/VLDGridPanel.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDPanelDefaults.h"
#include "preferences/VLDMenuTags.h"
#include "tools/VLDPaletteWindow.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Color.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// The minor spacing along one axis for major spacing and n intervals; a spacing too fine to draw hides
// the minor grid and falls back.
double minorSpacingFor(double major, int n, VLDGrid& minor) {
    // n must be positive. With a major spacing of 72 and n of 4 the minor spacing is 18. When the
    // quotient is below the grid's minimum, the minor grid is switched off and gets 20 points
    // instead; a later, wider spacing doesn't switch it on again here.
    double spacing = major / n;
    if (spacing < VLDGrid::minimumSpacing()) {
        minor.setShowsGrid(false);
        spacing = VLDGridPanel::kFallbackSpacing;
    }
    return spacing;
}

// Works on its own copy of the size, so the other axis keeps its value: (10, 20) with across and 5
// gives (5, 20).
platform::Size withAxis(platform::Size size, bool across, double value) {
    (across ? size.width : size.height) = value;
    return size;
}

} // namespace

VLDGridPanel& VLDGridPanel::sharedPanelController() {
    return sharedPanelInstance<VLDGridPanel>();
}

bool VLDGridPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDGridPanel::VLDGridPanel() {
    // The units and precision are set first, because the formatters are then synced to them.
    useLocaleLengthUnits(2, 1);
    fineScale()->syncFormatters();
}

std::string VLDGridPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDGridPanel::userDefaultKey() const {
    return kGridPairDefaultsKey;
}

std::int64_t VLDGridPanel::panelMenuTopTag() const {
    return kFormatMenuTag;
}

std::int64_t VLDGridPanel::panelMenuSubmenuTag() const {
    return kGridSubmenuTag;
}

// A drawing whose grid pair is not a VLDGridPair is treated like no drawing: the default pair is
// returned. applyGridPair makes the same cast test, so the pair that is read and the pair that is
// changed stay the same one.
VLDGridPair& VLDGridPanel::gridPairTarget() const {
    if (const VLDDocument* document = inspectingDocument())
        if (auto* pair = dynamic_cast<VLDGridPair*>(document->gridPair()))
            return *pair;
    return defaultGridPair();
}

VLDDocumentRuler* VLDGridPanel::gridPanelTargetRuler() const {
    const VLDDocument* document = inspectingDocument();
    auto* controller =
        document ? dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()) : nullptr;
    return controller ? controller->graphicRuler() : nullptr;
}

void VLDGridPanel::loadDefaultPanelTarget(const VLDGridPair* pair) {
    if (pair)
        VLDGridPair::copyGridPairSettings(defaultGridPair(), *pair);
}

// Also the undo and redo handler. Running the registered step calls this method again with the
// earlier pair, which registers the pair being replaced, so undo and redo alternate without
// separate code.
void VLDGridPanel::applyGridPair(const Ref<VLDGridPair>& pair) {
    if (!pair)
        return;
    VLDDocument* document = inspectingDocument();
    if (document && dynamic_cast<VLDGridPair*>(document->gridPair())) {
        // Taken before setGridPair, while the target is still the old pair. It is a copy, so later
        // changes to that pair object can't alter what undo restores.
        const Ref<VLDGridPair> before = gridPairTarget().copy();
        if (platform::UndoManager* undo = document->undoManager())
            undo->registerUndo(this, [this, before] { applyGridPair(before); });
        pair->setGraphicDocument(document);
        document->setGridPair(pair);
        if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
            view->setNeedsDisplay(true);
    } else {
        loadDefaultPanelTarget(pair.get());
    }
    // Posted only once the new pair is in place, because this panel's observer reads the pair back
    // through gridPairTarget. The document is null when the default pair was edited.
    platform::NotificationCenter::defaultCenter().postNotificationName(kGridDidChangeNotification, document);
    if (VLDDocumentRuler* ruler = gridPanelTargetRuler())
        ruler->linkGrid();
}

// Must follow applyGridPair, which registers the step being named. Without a drawing no step was
// registered, and setting a name could relabel an unrelated one, so the method returns early.
void VLDGridPanel::nameUndo(std::string_view name) const {
    if (!inspectingDocument())
        return;
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(name));
}

// The change runs at once, before this method returns, so callers may let it capture their locals
// by reference, as gridColorAction does. It sees only the copy; if it answers false the copy is
// dropped, with no undo step and no notification.
template <typename Change>
void VLDGridPanel::changeGridPair(const Change& change, std::string_view undoName) {
    Ref<VLDGridPair> copy = gridPairTarget().copy();
    if (!change(*copy))
        return;
    applyGridPair(copy);
    nameUndo(undoName);
}

// Does nothing during a refresh, so a field being filled by syncPanel is not taken for typing. The
// text is read in the drawing scale's units and converted to points before the limits are applied.
void VLDGridPanel::majorSpacingAction(bool across, std::string_view text) {
    if (holdoffSync() || !entryHasDigit(text))
        return;
    const Ref<VLDScale> scale = panelTargetScale();
    double length = scale->nativeLengthFromScaleLength(lengthValueFromEntry(text, *scale->units()));
    // Has to come before the upper bound: std::min would turn an infinite length into 14400
    // instead of rejecting it.
    if (!std::isfinite(length))
        return;
    length = std::min(length, kMaxSpacing);
    changeGridPair(
        [across, length](VLDGridPair& pair) {
            VLDGrid& major = *pair.majorGrid();
            VLDGrid& minor = *pair.minorGrid();
            // Read before either spacing is changed, so the new major spacing is divided by the
            // interval count that was in force. With 4 intervals, a new spacing of 100 gives a
            // minor spacing of 25.
            const int n = across ? pair.numberXMinorPerMajor() : pair.numberYMinorPerMajor();
            double spacing = length;
            // A major spacing below the minimum hides both grids, and the fallback of 20 points
            // then also serves as the base for the minor spacing: with 4 intervals that is 5.
            if (spacing < VLDGrid::minimumSpacing()) {
                major.setShowsGrid(false);
                minor.setShowsGrid(false);
                spacing = kFallbackSpacing;
            }
            major.setGridSpacing(withAxis(major.gridSpacing(), across, spacing));
            minor.setGridSpacing(withAxis(minor.gridSpacing(), across, minorSpacingFor(spacing, n, minor)));
            return true;
        },
        across ? "Change X Major Grid" : "Change Y Major Grid");
}

void VLDGridPanel::minorIntervalsAction(bool across, double value) {
    if (holdoffSync() || !std::isfinite(value))
        return;
    // The 0.1 absorbs values just short of a whole number: 3.95 becomes 4, while 3.8 becomes 3.
    // Clamping to 2 through 1000 happens before the cast, which keeps the conversion to int in
    // range.
    const int n = static_cast<int>(std::clamp(std::floor(value + 0.1), 2.0, double(kMaxIntervals)));
    changeGridPair(
        [across, n](VLDGridPair& pair) {
            VLDGrid& minor = *pair.minorGrid();
            const platform::Size major = pair.majorGrid()->gridSpacing();
            const double spacing = minorSpacingFor(across ? major.width : major.height, n, minor);
            minor.setGridSpacing(withAxis(minor.gridSpacing(), across, spacing));
            return true;
        },
        across ? "Change X Minor Grid" : "Change Y Minor Grid");
}

// The setter is a plain function pointer, so the lambdas passed in can't capture anything; what
// they need arrives as the pair and the new state.
void VLDGridPanel::checkBoxChange(bool on, std::string_view onName, std::string_view offName,
                                  void (*set)(VLDGridPair&, bool)) {
    changeGridPair(
        [on, set](VLDGridPair& pair) {
            set(pair, on);
            return true;
        },
        on ? onName : offName);
}

void VLDGridPanel::showsGridAction(bool major, bool on) {
    if (major)
        checkBoxChange(on, "Show Major Grid", "Don't Show Major Grid",
                       [](VLDGridPair& p, bool v) { p.majorGrid()->setShowsGrid(v); });
    else
        checkBoxChange(on, "Show Minor Grid", "Don't Show Minor Grid",
                       [](VLDGridPair& p, bool v) { p.minorGrid()->setShowsGrid(v); });
}

void VLDGridPanel::printsGridAction(bool major, bool on) {
    if (major)
        checkBoxChange(on, "Print Major Grid", "Don't Print Major Grid",
                       [](VLDGridPair& p, bool v) { p.majorGrid()->setPrintsGrid(v); });
    else
        checkBoxChange(on, "Print Minor Grid", "Don't Print Minor Grid",
                       [](VLDGridPair& p, bool v) { p.minorGrid()->setPrintsGrid(v); });
}

void VLDGridPanel::snapsToGridAction(bool major, bool on) {
    if (major)
        checkBoxChange(on, "Snap To Major Grid", "Don't Snap To Major Grid",
                       [](VLDGridPair& p, bool v) { p.majorGrid()->setSnapsToGrid(v); });
    else
        checkBoxChange(on, "Snap To Minor Grid", "Don't Snap To Minor Grid",
                       [](VLDGridPair& p, bool v) { p.minorGrid()->setSnapsToGrid(v); });
}

void VLDGridPanel::printLineWidthAction(bool major, double value) {
    if (holdoffSync() || !std::isfinite(value))
        return;
    // Converted first, since the limits are in points: a result of -3 becomes 0 and one of 250
    // becomes 100.
    const double width = std::clamp(scaleFromTargetUnits(value), 0.0, kMaxPrintLineWidth);
    changeGridPair(
        [major, width](VLDGridPair& pair) {
            (major ? pair.majorGrid() : pair.minorGrid())->setPrintLineWidth(width);
            return true;
        },
        major ? "Change Major Grid Print Line Width" : "Change Minor Grid Print Line Width");
}

void VLDGridPanel::gridColorAction(bool major, const Ref<const platform::Color>& color) {
    if (holdoffSync() || !color)
        return;
    // The colour goes through its property list form and back, so the grid stores a colour that
    // this form can express. One that doesn't survive the trip changes nothing.
    const Ref<const platform::Color> standard = colorFromPropertyList(colorToPropertyList(color.get()));
    if (!standard)
        return;
    changeGridPair(
        [major, &standard](VLDGridPair& pair) {
            (major ? pair.majorGrid() : pair.minorGrid())->setGridColor(standard);
            return true;
        },
        major ? "Change Major Grid Color" : "Change Minor Grid Color");
}

// Both grids get the same flag. syncPanel reads only the major grid's, so setting one alone would
// let the minor grid differ unnoticed; gridAboveGraphicsAction keeps the same rule.
void VLDGridPanel::linkGridToRulersAction(bool on) {
    checkBoxChange(on, "Link Grid to Rulers", "Don't Link Grid to Rulers", [](VLDGridPair& p, bool v) {
        p.majorGrid()->setLinkGridToRulers(v);
        p.minorGrid()->setLinkGridToRulers(v);
    });
}

void VLDGridPanel::gridAboveGraphicsAction(bool on) {
    checkBoxChange(on, "Grid Above Graphics", "Grid Behind Graphics", [](VLDGridPair& p, bool v) {
        p.majorGrid()->setGridAboveGraphics(v);
        p.minorGrid()->setGridAboveGraphics(v);
    });
}

void VLDGridPanel::snapRadiusAction(double value) {
    if (!std::isfinite(value))
        return;
    // The pair's current mode decides how the number is read. While dynamic it is a plain
    // multiple, so 12 is cut to 8; otherwise it is converted to points first and then held between
    // 0.1 and 500.
    const bool dynamic = gridPairTarget().dynamicSnapGrid();
    const double radius = dynamic ? std::clamp(value, kMinDynamicRadius, kMaxDynamicRadius)
                                  : std::clamp(scaleFromTargetUnits(value), kMinFixedRadius, kMaxFixedRadius);
    changeGridPair(
        [radius](VLDGridPair& pair) {
            pair.setSnapRadiusGrid(radius);
            return true;
        },
        "Snap Radius");
}

void VLDGridPanel::dynamicSnapAction(bool on) {
    checkBoxChange(on, "Dynamic Snap Grid", "Dynamic Snap Grid",
                   [](VLDGridPair& p, bool v) { p.setDynamicSnapGrid(v); });
}

void VLDGridPanel::softSnapAction(bool on) {
    checkBoxChange(on, "Soft Snap Grid", "Soft Snap Grid", [](VLDGridPair& p, bool v) { p.setSoftSnap(v); });
}

void VLDGridPanel::verticesSnapAction(bool on) {
    checkBoxChange(on, "Snap Vertices", "Snap Vertices", [](VLDGridPair& p, bool v) { p.setSnapEnds(v); });
}

void VLDGridPanel::guidelinesSnapAction(bool on) {
    checkBoxChange(on, "Snap Guidelines", "Snap Guidelines",
                   [](VLDGridPair& p, bool v) { p.setSnapGuidelines(v); });
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
        view->queueUpdateOnScreenGraphics();
}

// Turns guideline snapping on or off together with the layer, because syncPanel treats the two
// flags as a combination. guidelinesSnapAction changes the snapping flag alone.
void VLDGridPanel::guidesLayerAction(bool on) {
    checkBoxChange(on, "Guides Layer", "Guides Layer", [](VLDGridPair& p, bool v) {
        p.setSnapGuidelines(v);
        p.setGuidesLayer(v);
    });
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
        view->queueUpdateOnScreenGraphics();
}

void VLDGridPanel::snapSoundAction(std::string_view title) {
    Ref<VLDGridPair> copy = gridPairTarget().copy();
    if (copy->snapSound() != title) {
        copy->setSnapSound(std::string(title));
        // Loaded before the copy is applied, so the pair handed over already has its new sound.
        // The copy is also what plays below, whether or not the title changed.
        copy->loadSnapSound();
        applyGridPair(copy);
        nameUndo("Change Snap Sound");
    }
    copy->playSnapSound();
}

void VLDGridPanel::addObservers() {
    VLDPanel::addObservers();
    // The null object means changes are heard from any sender, including those for the default
    // pair, which are posted with a null document.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kGridDidChangeNotification, nullptr, [this](const platform::Notification&) { syncPanel(); });
}

void VLDGridPanel::removeObservers() {
    platform::NotificationCenter::defaultCenter().removeObserver(this, kGridDidChangeNotification, nullptr);
    VLDPanel::removeObservers();
}

// The default pair is updated first and then written to the user defaults on a permanent click, so
// what is stored is what new drawings will get.
void VLDGridPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    VLDGridPair& pair = gridPairTarget();
    loadDefaultPanelTarget(&pair);
    if (isPermanentDefaultClick(optionFlags))
        platform::UserDefaults::standardUserDefaults().setObject(
            defaultGridPair().propertyListRepresentation(), kGridPairDefaultsKey);
}

void VLDGridPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Removing the stored settings comes before the lookup below, so a permanent click resets to
    // the built-in pair. An ordinary click starts from the built-in pair too, then loads the
    // stored dictionary over it.
    if (isPermanentDefaultClick(optionFlags))
        defaults.removeObjectForKey(kGridPairDefaultsKey);
    VLDGridPair& pair = defaultGridPair();
    VLDGridPair::copyGridPairSettings(pair, *VLDGridPair::initDefaultDefault());
    if (const platform::PlistValue stored = defaults.objectForKey(kGridPairDefaultsKey);
        stored.isDictionary())
        pair.loadPropertyListRepresentation(stored);
    queueSyncPanel();
}

void VLDGridPanel::syncPanel() {
    // Held until the last line, so that actions which test it ignore changes caused by the refresh
    // itself. An early return added in between would leave those controls dead.
    setHoldoffSync(true);
    const VLDDocument* document = inspectingDocument();
    const VLDGridPair& pair = gridPairTarget();
    const Ref<VLDScale> scale = panelTargetScale();
    VLDFineScale& fine = *fineScale();
    fine.syncFormatters();
    const VLDGrid& major = *pair.majorGrid();
    const VLDGrid& minor = *pair.minorGrid();

    VLDGridPanelState shown;
    shown.linkToRulers.enabled = false;
    // With the rulers hidden the link box is greyed but still shows its state, and the spacing
    // controls stay enabled even for a linked grid. Otherwise linking disables them, since the
    // rulers then set the spacing.
    if (!document || !document->pagesSpec() || document->pagesSpec()->displayRulers()) {
        shown.linkToRulers.enabled = true;
        shown.linkToRulers.on = major.linkGridToRulers();
        shown.spacingEnabled = !major.linkGridToRulers();
    } else {
        shown.linkToRulers.on = major.linkGridToRulers();
    }
    shown.gridAboveGraphics = {true, major.gridAboveGraphics()};
    shown.majorSpacingAcross = scale->scaleLengthFromNativeLength(major.gridSpacing().width);
    shown.majorSpacingDown = scale->scaleLengthFromNativeLength(major.gridSpacing().height);
    shown.spacingUnitName = scale->units()->abbreviation().value_or(std::string());
    shown.intervalsAcross = pair.numberXMinorPerMajor();
    shown.intervalsDown = pair.numberYMinorPerMajor();
    const auto row = [this](const VLDGrid& grid) {
        VLDGridPanelState::GridRow r;
        r.shows.on = grid.showsGrid();
        r.prints.on = grid.printsGrid();
        r.snaps.on = grid.snapsToGrid();
        r.printLineWidth = scaleToTargetUnits(grid.printLineWidth());
        r.printLineWidthEnabled = grid.printsGrid() || grid.showsGrid();
        r.color = grid.gridColor() ? copyOfColor(grid.gridColor().get()) : nullptr;
        return r;
    };
    shown.major = row(major);
    shown.minor = row(minor);

    // Grid snapping takes precedence over vertices and guides, whose boxes are greyed while either
    // grid snaps. The radius is then available only with soft snap; without grid snapping it is
    // available only with vertex snapping.
    const bool gridSnaps = major.snapsToGrid() || minor.snapsToGrid();
    shown.snapRadiusEnabled = gridSnaps ? pair.softSnap() : pair.snapEnds();
    shown.dynamicSnap.enabled = shown.snapRadiusEnabled;
    if (gridSnaps) {
        shown.guidelines = shown.guidesLayer = shown.vertices = {false, false};
        shown.softSnap = {true, pair.softSnap()};
    } else {
        shown.softSnap = {false, false};
        shown.vertices = {true, pair.snapEnds()};
        // Guidelines and the guides layer exclude each other on screen: the one in force is shown
        // on and the other is greyed. With both flags off, both boxes are available.
        if (pair.snapGuidelines() && pair.guidesLayer()) {
            shown.guidesLayer = {true, true};
            shown.guidelines = {false, false};
        } else if (pair.snapGuidelines()) {
            shown.guidesLayer = {false, false};
            shown.guidelines = {true, true};
        } else {
            shown.guidesLayer = {true, pair.guidesLayer()};
            shown.guidelines = {!pair.guidesLayer(), false};
        }
    }
    shown.dynamicSnap.on = pair.dynamicSnapGrid();
    if (pair.dynamicSnapGrid()) {
        shown.snapRadius = pair.snapRadiusGrid();
        shown.snapRadiusMin = 0.5;
        shown.snapRadiusMax = kMaxDynamicRadius;
        shown.snapRadiusPrecision = 1;
    } else {
        shown.snapRadius = scaleToTargetUnits(pair.snapRadiusGrid());
        shown.snapRadiusMin = scaleToTargetUnits(0.5);
        shown.snapRadiusMax = scaleToTargetUnits(50);
        shown.snapRadiusPrecision = static_cast<int>(fine.precisionFineScale());
    }
    shown.snapSound = pair.snapSound().empty() ? localizedNoneString() : localizedAppString(pair.snapSound());
    shown.unitName = fine.unitsFineScale()->abbreviation().value_or(std::string());
    shown.precision = static_cast<int>(fine.precisionFineScale());
    // The state is replaced whole before the window is told, so the controls don't read a
    // half-built one. Without a window the state is still refreshed.
    state = std::move(shown);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}
