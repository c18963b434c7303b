/*
 * Shows and edits one ruler style: that of the inspected drawing's ruler or, without such a ruler,
 * the shared default style for new items. An action changes a copy of that style in
 * changeRulerStyle, and applyToTarget then puts the copy in place, registers the undo and queues a
 * sync, which reads the style back into the controls' state. Beside this the panel keeps a list of
 * named styles, loaded from a file on first use and written back whole when one is added or
 * removed. The list and the style in use are kept apart by copying.
 */
#include "panels/VLDRulerPanel.h"

#include "attributes/VLDTickPattern.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDPanelDefaults.h"
#include "tools/VLDPaletteWindow.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDRulerStyle.h"

#include "platform/Alert.h"
#include "platform/Color.h"
#include "platform/FileLocations.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using platform::PlistValue;
using platform::Ref;

namespace {

// A colour as the ruler style keeps it: rebuilt from its stored form; null when it has none.
Ref<const platform::Color> storedFormOf(const Ref<const platform::Color>& color) {
    // Going through the property-list form means that a style holds just the colour that saving
    // and reloading would give back. A null result makes the colour well actions drop the change.
    if (!color)
        return nullptr;
    const PlistValue list = colorToPropertyList(color.get());
    return list.isNull() ? nullptr : colorFromPropertyList(list);
}

// Gives a colour well something to show when the style has no colour; the style itself stays
// without one.
Ref<const platform::Color> orGrey(const Ref<const platform::Color>& color) {
    return color ? color : platform::Color::calibratedRGB(0.5, 0.5, 0.5);
}

// The document window controller of a drawing; null without one.
VLDDocumentWindowController* windowOf(const VLDDocument* document) {
    return document ? dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()) : nullptr;
}

} // namespace

VLDRulerPanel& VLDRulerPanel::sharedPanelController() {
    return sharedPanelInstance<VLDRulerPanel>();
}

bool VLDRulerPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

Ref<VLDRulerStyle> VLDRulerPanel::defaultDefault() {
    return VLDRulerStyle::initDefaultDefault();
}

VLDRulerPanel::VLDRulerPanel() {
    useLocaleLengthUnits(2, 1);
    fineScale()->syncFormatters();
}

// The sheet points back to this panel, so the link is cut before the panel goes away.
VLDRulerPanel::~VLDRulerPanel() {
    if (saveNamedSheet)
        saveNamedSheet->setHostDashesPanel(nullptr);
}

std::string VLDRulerPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDRulerPanel::userDefaultKey() const {
    return kRulerStyleDefaultsKey;
}

VLDRulerStyle& VLDRulerPanel::defaultPanelTarget() const {
    return *sharedDefaultRulerStyle();
}

// Copies the settings into the shared default style and does not replace the object, so references
// to it stay good and see the change. A null style leaves the default as it is.
void VLDRulerPanel::loadDefaultPanelTarget(const VLDRulerStyle* style) {
    if (style)
        copyRulerStyleSettings(defaultPanelTarget(), *style);
}

// Null when no drawing is inspected or when its window is not run by a document window controller;
// callers then fall back on the default style.
VLDDocumentRuler* VLDRulerPanel::inspectedRuler() const {
    VLDDocumentWindowController* controller = windowOf(inspectingDocument());
    return controller ? controller->graphicRuler() : nullptr;
}

// Returns the live style, not a copy. Code that means to change it takes a copy first, so that
// applyToTarget can still record the old settings for undo.
VLDRulerStyle& VLDRulerPanel::rulerStyleTarget() const {
    if (VLDDocumentRuler* ruler = inspectedRuler())
        return ruler->rulerStyle();
    return defaultPanelTarget();
}

// ---- Refresh

void VLDRulerPanel::syncPanel() {
    fineScale()->syncFormatters();
    // While this is set changeRulerStyle returns at once, so a control that fires its action as it
    // is being filled cannot write its value back into the style. It has to stay set until the
    // window has been told of the new state.
    setHoldoffSync(true);
    const VLDRulerStyle& style = rulerStyleTarget();
    // The style keeps its measures in points and the controls show them in the panel's units. The
    // limits are converted too; the width, height and weight actions convert the other way.
    state.sizeMaximum = scaleToTargetUnits(VLDRulerStyle::kMaxRulerThickness);
    state.weightMaximum = scaleToTargetUnits(VLDRulerStyle::kMaxRulerWeight);
    state.rulerHeight = scaleToTargetUnits(style.heightHorizontalRuler());
    state.rulerWidth = scaleToTargetUnits(style.widthVerticalRuler());
    state.rulerWeight = scaleToTargetUnits(style.rulerWeight());
    state.hasBackground = style.rulerHasBackgroundColor();
    state.hasBorder = style.rulerHasBorder();
    state.backgroundColor = orGrey(style.rulerBackgroundColor());
    state.textColor = orGrey(style.rulerTextColor());
    state.borderColor = orGrey(style.rulerBorderColor());
    state.tickTitles = VLDTickPattern::tickPatternNoLogNameStrings();
    state.tickTitle.clear();
    if (style.tickPattern()) {
        const int code = style.tickPattern()->tickPatternStyle();
        // The pattern code doubles as the index into the titles: code 2 picks the third title. A
        // code outside the list leaves the title empty.
        if (code >= 0 && static_cast<std::size_t>(code) < state.tickTitles.size())
            state.tickTitle = state.tickTitles[static_cast<std::size_t>(code)];
    }
    state.unitName =
        fineScale()->unitsFineScale() ? fineScale()->unitsFineScale()->abbreviation().value_or("") : "";
    state.precision = static_cast<int>(fineScale()->precisionFineScale());
    syncNamedRulerStylesPopup();
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

// ---- Applying

void VLDRulerPanel::applyToTarget(const Ref<VLDRulerStyle>& style, bool rebuild) {
    if (!style)
        return;
    VLDDocument* document = inspectingDocument();
    VLDDocumentWindowController* controller = windowOf(document);
    VLDDocumentRuler* ruler = controller ? controller->graphicRuler() : nullptr;
    // Without a ruler the edit lands in the default style for new items and leaves no undo step.
    if (!ruler) {
        loadDefaultPanelTarget(style.get());
        queueSyncPanel();
        return;
    }
    // Copied before the new style goes in. Undoing runs through this same method, which registers
    // the style then in place, and that gives redo. The rebuild flag travels along so that undoing
    // a change of size also lays the views out again.
    const Ref<VLDRulerStyle> before = ruler->rulerStyle().copy();
    if (platform::UndoManager* undo = document->undoManager())
        undo->registerUndo(this, [this, before, rebuild] {
            if (rebuild)
                applyAndRebuildRulerStyle(before);
            else
                applyRulerStyle(before);
        });
    style->setAttributeUsed(true);
    ruler->setRulerStyle(style);
    // Rulers that are not displayed need no view work; the new style is already set on the ruler.
    if (document->pagesSpec() && document->pagesSpec()->displayRulers()) {
        if (rebuild) {
            // Off and on again, so the views take the new sizes and the clip view makes room.
            document->pagesSpec()->setDisplayRulers(false);
            controller->setRulerOn();
            document->pagesSpec()->setDisplayRulers(true);
            controller->setRulerOn();
        } else {
            ruler->softUpdateRulers();
            ruler->invalidateGraphicRulers();
        }
    }
    queueSyncPanel();
}

void VLDRulerPanel::applyRulerStyle(const Ref<VLDRulerStyle>& style) {
    applyToTarget(style, false);
}

void VLDRulerPanel::applyAndRebuildRulerStyle(const Ref<VLDRulerStyle>& style) {
    applyToTarget(style, true);
}

// The shared path of the control actions. The change edits a copy and returns false to call the
// whole thing off, in which case nothing is applied and no undo step appears. The undo name is set
// after applyToTarget, since the step it names is registered there, and only for a ruler, because
// edits of the default style cannot be undone.
template <typename Change>
void VLDRulerPanel::changeRulerStyle(const Change& change, std::string_view undoName, bool rebuild) {
    if (holdoffSync())
        return;
    Ref<VLDRulerStyle> copy = rulerStyleTarget().copy();
    if (!change(*copy))
        return;
    applyToTarget(copy, rebuild);
    if (inspectedRuler())
        if (platform::UndoManager* undo = undoManager())
            undo->setActionName(localizedAppString(undoName));
}

void VLDRulerPanel::rulerBackgroundColorCheckboxAction(bool on) {
    changeRulerStyle(
        [on](VLDRulerStyle& s) {
            s.setRulerHasBackgroundColor(on);
            return true;
        },
        "Change Ruler Background", false);
}

// The colour is converted before the change runs; one without a stored form leaves the style as it
// was.
void VLDRulerPanel::rulerFillColorWellAction(const Ref<const platform::Color>& color) {
    const Ref<const platform::Color> stored = storedFormOf(color);
    changeRulerStyle(
        [&stored](VLDRulerStyle& s) {
            if (!stored)
                return false;
            s.setRulerBackgroundColor(stored);
            return true;
        },
        "Change Ruler Fill Color", false);
}

void VLDRulerPanel::rulerTextColorWellAction(const Ref<const platform::Color>& color) {
    const Ref<const platform::Color> stored = storedFormOf(color);
    changeRulerStyle(
        [&stored](VLDRulerStyle& s) {
            if (!stored)
                return false;
            s.setRulerTextColor(stored);
            return true;
        },
        "Change Ruler Text Color", false);
    // Comes after the new style has been applied, so the ruler updates from the new colour.
    // Without a stored form no colour was set and there is nothing to update.
    if (stored)
        if (VLDDocumentRuler* ruler = inspectedRuler())
            ruler->softUpdateRulerTextColor();
}

void VLDRulerPanel::tickPatternPopUpAction(std::string_view title) {
    changeRulerStyle(
        [title](VLDRulerStyle& s) {
            const int code = VLDTickPattern::tickPatternFromString(title, true);
            // The log patterns belong to tick-mark graphics, not to rulers.
            if (code > kTickPatternTwentieths || !s.tickPattern())
                return false;
            // Sets the pattern on the copy's own tick pattern object; a style that has none was
            // turned away above.
            s.tickPattern()->setTickPatternStyle(code);
            return true;
        },
        "Change Ruler Ticks", false);
}

// The value comes in the panel's units and is clamped after conversion, so the limit is the same
// whichever unit is in use; an entry of -3 becomes 0. The test for a finite value comes first
// because clamp would let NaN through into the style. The change asks for a rebuild, as the space
// beside the drawing depends on the thickness.
void VLDRulerPanel::rulerWidthAction(double value) {
    if (!std::isfinite(value))
        return;
    const double points = std::clamp(scaleFromTargetUnits(value), 0.0, VLDRulerStyle::kMaxRulerThickness);
    changeRulerStyle(
        [points](VLDRulerStyle& s) {
            s.setWidthVerticalRuler(points);
            return true;
        },
        "Change Ruler Width", true);
    // Carries out the sync that applyToTarget queued without waiting, so the field shows the value
    // as clamped.
    flushDeferredPanelSync();
}

void VLDRulerPanel::rulerHeightAction(double value) {
    if (!std::isfinite(value))
        return;
    const double points = std::clamp(scaleFromTargetUnits(value), 0.0, VLDRulerStyle::kMaxRulerThickness);
    changeRulerStyle(
        [points](VLDRulerStyle& s) {
            s.setHeightHorizontalRuler(points);
            return true;
        },
        "Change Ruler Height", true);
    flushDeferredPanelSync();
}

void VLDRulerPanel::rulerBorderCheckboxAction(bool on) {
    changeRulerStyle(
        [on](VLDRulerStyle& s) {
            s.setRulerHasBorder(on);
            return true;
        },
        "Change Ruler Has Border", false);
}

void VLDRulerPanel::rulerBorderColorWellAction(const Ref<const platform::Color>& color) {
    const Ref<const platform::Color> stored = storedFormOf(color);
    changeRulerStyle(
        [&stored](VLDRulerStyle& s) {
            if (!stored)
                return false;
            s.setRulerBorderColor(stored);
            return true;
        },
        "Change Ruler Border Color", false);
}

// Handled like the width and height but with its own upper limit, and without a rebuild, so
// displayed rulers are just updated and redrawn in place.
void VLDRulerPanel::rulerWeightAction(double value) {
    if (!std::isfinite(value))
        return;
    const double points = std::clamp(scaleFromTargetUnits(value), 0.0, VLDRulerStyle::kMaxRulerWeight);
    changeRulerStyle(
        [points](VLDRulerStyle& s) {
            s.setRulerBorderWeight(points);
            return true;
        },
        "Change Ruler Weight", false);
    flushDeferredPanelSync();
}

void VLDRulerPanel::helpRulerStyleAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

// Takes a copy first, so that what is stored and what becomes the default are the same settings.
// Each click sets the default for this run; a permanent-default click also writes it to the user
// defaults.
void VLDRulerPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDRulerStyle> current = rulerStyleTarget().copy();
    if (isPermanentDefaultClick(optionFlags))
        platform::UserDefaults::standardUserDefaults().setObject(current->propertyListRepresentation(),
                                                                 std::string(kRulerStyleDefaultsKey));
    loadDefaultPanelTarget(current.get());
    queueSyncPanel();
}

// ---- Named styles

std::filesystem::path VLDRulerPanel::namedRulerStylesFileName() {
    return platform::FileLocations::applicationSupportFolder() / std::string(kNamedStylesFileName);
}

// Too few bytes, unreadable data and a list of the wrong kind all give an empty result, with no
// error reported.
std::vector<Ref<VLDRulerStyle>> VLDRulerPanel::namedRulerStylesFromData(std::span<const std::uint8_t> data) {
    std::vector<Ref<VLDRulerStyle>> styles;
    if (data.size() < kShortestNamedStylesFile)
        return styles;
    PlistValue list;
    if (platform::PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr))
        styles = namedRulerStylesFromList(list);
    return styles;
}

std::vector<Ref<VLDRulerStyle>> VLDRulerPanel::namedRulerStylesFromList(const PlistValue& list) {
    std::vector<Ref<VLDRulerStyle>> styles;
    if (!list.isArray())
        return styles;
    for (std::size_t i = 0; i < list.count(); ++i) {
        const PlistValue& entry = list.at(i);
        if (!entry.isDictionary())
            continue;
        // Each entry is loaded over a fresh built-in default style, so no entry takes settings
        // from the one before it.
        Ref<VLDRulerStyle> style = VLDRulerStyle::initDefaultDefault();
        style->loadPropertyListRepresentation(entry);
        // Entries without a name are dropped. Together with the check in addCurrentDashWithName
        // this keeps a name on every listed style, which the code that dereferences nameRulerStyle
        // without a test depends on.
        if (style->nameRulerStyle() && !style->nameRulerStyle()->empty())
            styles.push_back(std::move(style));
    }
    return styles;
}

void VLDRulerPanel::constructLocalNamedRulerStyles() {
    // Made before the file is looked at, so that a missing or unreadable file leaves an empty list
    // and not an absent one. Otherwise localNamedRulerStyles would dereference nothing.
    namedStyles.emplace();
    // The property-list reader keeps to the stored-file limit; a file too short to hold a style is skipped
    // before it is read.
    const std::filesystem::path path = namedRulerStylesFileName();
    // With an error code file_size does not throw, so a file that does not exist yet is an
    // ordinary case here.
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed || size < kShortestNamedStylesFile)
        return;
    PlistValue list;
    if (platform::PropertyListSerialization::readFile(path.string(), &list, nullptr, nullptr))
        *namedStyles = namedRulerStylesFromList(list);
}

// Loads the list on the first call and returns the one in memory from then on; a later change to
// the file by other means is not noticed.
const std::vector<Ref<VLDRulerStyle>>& VLDRulerPanel::localNamedRulerStyles() {
    if (!namedStyles)
        constructLocalNamedRulerStyles();
    return *namedStyles;
}

// Writes the whole list, loading it first if need be, so that the styles already in the file are
// part of what is written. On failure it shows an alert, with a general save error when the writer
// gave none, and returns false.
bool VLDRulerPanel::writeOutNamedRulerStyles() {
    platform::PlistArray stored;
    for (const Ref<VLDRulerStyle>& style : localNamedRulerStyles())
        stored.push_back(style->propertyListRepresentation());
    Ref<const platform::ErrorInfo> error;
    if (platform::PropertyListSerialization::writeFile(namedRulerStylesFileName().string(),
                                                       PlistValue::array(std::move(stored)),
                                                       platform::PropertyListFormat::xml, &error))
        return true;
    platform::Alert::alertWithError(error ? *error : *fileSaveError())->runModal();
    return false;
}

// The titles are kept in the order of namedStyles, so one index serves both lists.
void VLDRulerPanel::buildRulerSaveAndNamePopup() {
    state.namedStyles.clear();
    for (const Ref<VLDRulerStyle>& style : localNamedRulerStyles())
        state.namedStyles.push_back(*style->nameRulerStyle());
}

void VLDRulerPanel::syncNamedRulerStylesPopup() {
    buildRulerSaveAndNamePopup();
    const VLDRulerStyle& target = rulerStyleTarget();
    const std::vector<Ref<VLDRulerStyle>>& styles = localNamedRulerStyles();
    // The first style that matches the target wins. With three styles of which the second matches,
    // index 1 is selected, Save is off because these settings already have a name, and Remove is
    // on. Without a match nothing is selected and the two buttons swap.
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (!styles[i]->rulerStyleMatchesRulerStyle(target))
            continue;
        state.selectedNamedStyle = i;
        currentName = *styles[i]->nameRulerStyle();
        state.saveEnabled = false;
        state.removeEnabled = true;
        return;
    }
    state.selectedNamedStyle.reset();
    state.saveEnabled = true;
    state.removeEnabled = false;
}

// Applies a copy, so that later edits of the ruler cannot reach into the named list. It asks for a
// rebuild because the chosen style may differ in width or height. An unknown title does nothing.
void VLDRulerPanel::selectRulerStyleAction(std::string_view title) {
    if (title.empty())
        return;
    for (const Ref<VLDRulerStyle>& style : localNamedRulerStyles())
        if (style->nameRulerStyle() == title) {
            applyAndRebuildRulerStyle(style->copy());
            if (inspectedRuler())
                if (platform::UndoManager* undo = undoManager())
                    undo->setActionName(localizedAppString("Change Ruler Style"));
            return;
        }
}

// The sheet is made on first use and kept for later ones; it needs this panel as its host before
// it runs.
bool VLDRulerPanel::saveRulerStyleAction() {
    if (!saveNamedSheet) {
        saveNamedSheet = platform::make<VLDDashSaveNamed>();
        saveNamedSheet->setHostDashesPanel(this);
    }
    return saveNamedSheet->runSaveNamedDashWithTitle(localizedAppString(kPanelName));
}

// The call that discards its result is there to load the list, since the search below dereferences
// namedStyles. The name sought is the one syncNamedRulerStylesPopup last matched; if it is empty
// or not listed, the panel beeps and changes nothing.
void VLDRulerPanel::removeRulerStyleAction() {
    localNamedRulerStyles();
    auto at = std::find_if(namedStyles->begin(), namedStyles->end(), [this](const Ref<VLDRulerStyle>& style) {
        return !currentName.empty() && style->nameRulerStyle() == currentName;
    });
    if (at == namedStyles->end()) {
        platform::Sound::beep();
        return;
    }
    namedStyles->erase(at);
    writeOutNamedRulerStyles();
    // Brings the popup and its buttons in line with the shortened list.
    syncPanel();
}

// What the name calls a dash is a ruler style in this panel. Being const, it does not load the
// list and returns no names before something else has.
std::vector<std::string> VLDRulerPanel::currentDashNames() const {
    std::vector<std::string> names;
    if (namedStyles)
        for (const Ref<VLDRulerStyle>& style : *namedStyles)
            names.push_back(*style->nameRulerStyle());
    return names;
}

// Stores the settings now shown under a new name. An empty name is ignored and one already in the
// list is refused with a beep, so names added here stay unique.
void VLDRulerPanel::addCurrentDashWithName(const std::string& name) {
    if (name.empty())
        return;
    localNamedRulerStyles();
    const bool taken =
        std::any_of(namedStyles->begin(), namedStyles->end(),
                    [&name](const Ref<VLDRulerStyle>& style) { return style->nameRulerStyle() == name; });
    if (taken) {
        platform::Sound::beep();
        return;
    }
    // The name goes on a copy, so the ruler's own style or the default is not renamed.
    Ref<VLDRulerStyle> named = rulerStyleTarget().copy();
    named->setNameRulerStyle(name);
    // Goes in front, where the matching search meets it before any older style with the same
    // settings.
    namedStyles->insert(namedStyles->begin(), named);
    writeOutNamedRulerStyles();
    syncPanel();
}

VLDPaletteWindow* VLDRulerPanel::namedDashSheetWindow() const {
    return window();
}
