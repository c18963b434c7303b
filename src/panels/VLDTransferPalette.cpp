/*
 * Edits the transfer instructions of graphics, which come from the selection of a drawing or from
 * the elements selected in a library palette. The setters for the two targets clear one another,
 * and the inspecting mode limits which kind may be chosen. A sync rebuilds the target pop-up,
 * settles the target, and fills the state that the window reads. An action changes a copy of the
 * shown transfer and passes it to applyTransfer, which writes it to the selected graphics or,
 * without any, to the default, then queues a sync. Notifications about key windows, closing
 * windows and library selections move the target along.
 */
#include "panels/VLDTransferPalette.h"

#include "document/VLDDocument.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibPalette.h"
#include "library/VLDLibPresentationView.h"
#include "model/VLDGraphic.h"
#include "panels/TransferTargetHooks.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDTransferMini.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDMenuTags.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Color.h"
#include "platform/Notification.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/WindowNotifications.h"

#include <algorithm>

using platform::Ref;
using TransferSettings = VLDTransfer::Settings;

namespace {

constexpr VLDCodeName kInspectingNames[] = {
    {VLDTransferPalette::kInspectingLibraries, "Libraries"},
    {VLDTransferPalette::kInspectingDrawings, "Drawings"},
    {VLDTransferPalette::kInspectingAutomatic, "Automatic"},
};
constexpr VLDCodeNameTable kInspectingTable(kInspectingNames, VLDTransferPalette::kInspectingAutomatic);
constexpr std::string_view kTransferFormKey = "transferPanelForm";
// The veil's share of a disabled tab label's height, centred.
constexpr double kVeilInset = 0.2;
// Together with the inset of 0.2 this leaves 0.2 of the height on the far side, which centres the
// veil; change the two together.
constexpr double kVeilHeight = 0.6;

// Holds the hooks through which the palette learns of open libraries and drawings. Callers must
// allow for null, which stands for no hooks installed.
HookSlot<TransferTargetHooks> installedTargetHooksSlot;

// Without hooks the list is empty, so the syncs behave as if no library were open.
std::vector<VLDLibPalette*> libraryPalettes() {
    TransferTargetHooks* hooks = transferTargetHooks();
    return hooks ? hooks->openLibraryPalettes() : std::vector<VLDLibPalette*>();
}

std::string libraryTitle(const VLDLibPalette& palette) {
    TransferTargetHooks* hooks = transferTargetHooks();
    return hooks ? hooks->libraryWindowTitle(palette) : std::string();
}

// The result is compared by address with the objects that window notifications carry.
const platform::Object* drawingWindowOf(const VLDDocument* document) {
    return document ? document->documentWindow() : nullptr;
}

// The graphic a library element holds; null for an element that holds none.
VLDGraphic* graphicOfElement(VLDLibElement* element) {
    // The cast also takes a null element and gives null for it, so callers can pass on an empty
    // selection untested.
    auto* graphicElement = dynamic_cast<VLDLibGraphicElement*>(element);
    return graphicElement ? graphicElement->graphicElement() : nullptr;
}

} // namespace

void installTransferTargetHooks(TransferTargetHooks* hooks) {
    installedTargetHooksSlot.install(hooks);
}

TransferTargetHooks* transferTargetHooks() {
    return installedTargetHooksSlot.installed();
}

// A label rectangle starting at y 100 with height 20 gives a veil starting at y 104 with height
// 12; x and width stay those of the label.
platform::Rect VLDEnableTabViewItem::veilRect(const platform::Rect& labelRect) {
    return {{labelRect.origin.x, labelRect.origin.y + kVeilInset * labelRect.size.height},
            {labelRect.size.width, kVeilHeight * labelRect.size.height}};
}

const platform::Color& VLDEnableTabViewItem::veilColor() {
    // Made on the first call and shared from then on. The alpha of 0.22 lets the label show
    // through.
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(0.645098, 0.092157, 0.088235, 0.22);
    return *color;
}

std::optional<std::string> VLDTransferPalette::nameFromInspectingTransfer(std::int32_t code, bool localize) {
    return kInspectingTable.name(code, localize);
}

std::int32_t VLDTransferPalette::inspectingTransferFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kInspectingTable.fromString(name, localize));
}

// The order here is the order of the pop-up, with automatic first, not that of the name table. The
// dereferences rely on an entry in kInspectingNames for each code, and the names keep the language
// of the first call.
const std::vector<std::string>& VLDTransferPalette::inspectingTransfers() {
    static const std::vector<std::string> names = {
        *nameFromInspectingTransfer(kInspectingAutomatic, true),
        *nameFromInspectingTransfer(kInspectingLibraries, true),
        *nameFromInspectingTransfer(kInspectingDrawings, true),
    };
    return names;
}

VLDTransferPalette& VLDTransferPalette::sharedPanelController() {
    return sharedPanelInstance<VLDTransferPalette>();
}

// Reads the stored panel states on each call, so the answer follows a change of form. A form other
// than mini gives the full one.
VLDTransferPalette& VLDTransferPalette::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kTransferPanel).form == kPanelFormMini)
        return VLDTransferMini::sharedPanelController();
    return sharedPanelController();
}

// Tells both forms, shown or not, so that either finds the new library when it opens. Since
// setInspectingPalette drops an inspected drawing, the new library takes over from it. A form
// without a loaded window gets the target but no sync.
void VLDTransferPalette::libraryPaletteDidLoad(VLDLibPalette& palette) {
    for (VLDTransferPalette* form :
         {&sharedPanelController(),
          static_cast<VLDTransferPalette*>(&VLDTransferMini::sharedPanelController())}) {
        form->setInspectingPalette(&palette);
        if (form->windowHasLoaded())
            form->queueSyncPanel();
    }
}

// A form that inspects another library keeps it; one that inspects this library drops its pointer
// before the palette goes away, and its next sync chooses a new target.
void VLDTransferPalette::libraryPaletteWillClose(VLDLibPalette& palette) {
    for (VLDTransferPalette* form :
         {&sharedPanelController(),
          static_cast<VLDTransferPalette*>(&VLDTransferMini::sharedPanelController())}) {
        form->clearInspectingPalette(&palette);
        if (form->windowHasLoaded())
            form->queueSyncPanel();
    }
}

// The formatters are synced last, so that they pick up the length units and the percent and angle
// switches set before.
VLDTransferPalette::VLDTransferPalette() {
    useLocaleLengthUnits(2, 1);
    VLDFineScale& scale = *fineScale();
    scale.setPercentUsed(false);
    scale.setPrecisionPercent(1);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

// The observers capture this, so a notification posted after destruction would call into a dead
// object.
VLDTransferPalette::~VLDTransferPalette() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool VLDTransferPalette::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsTransfer();
}

std::string VLDTransferPalette::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::int64_t VLDTransferPalette::panelMenuTopTag() const {
    return kFormatMenuTag;
}

// Not to be called from this class's constructor: the mini form's constructor asks for the full
// form, and making either would then ask for the other in turn.
VLDPanel* VLDTransferPalette::otherController() const {
    return &VLDTransferMini::sharedPanelController();
}

void VLDTransferPalette::registerForm() {
    recordPanelForm(kTransferFormKey);
}

// The default gets a copy of its own, so later changes to the given transfer don't reach it. Null
// leaves the default as it was.
void VLDTransferPalette::loadDefaultPanelTarget(const Ref<const VLDTransfer>& transfer) {
    if (transfer)
        defaultTransferSlot().set(Ref<const VLDTransfer>(transfer->copy()));
}

// An index past the instructions tab, the last one accepted, falls back to 0. Whether that tab is
// enabled is not asked here; a sync that finds the instructions in use but the graphic scope off
// returns to tab 0.
void VLDTransferPalette::setPanelTabSelection(std::uint64_t index) {
    tabIndex = index > kInstructionsTab ? 0 : index;
    state.selectedTab = tabIndex;
    if (window())
        window()->controlsDidChange();
}

// Choosing the instructions tab while it is disabled selects the first tab instead. The index is
// kept twice: tabIndex lasts from sync to sync, and the state carries it to the window.
void VLDTransferPalette::tabViewDidSelectTabViewItem(std::uint64_t index) {
    if (index == kInstructionsTab && !instructionsTab.enabledTabViewItem())
        index = 0;
    tabIndex = index;
    state.selectedTab = index;
    if (window())
        window()->controlsDidChange();
}

// ---- Targets

void VLDTransferPalette::setInspectingDrawing(VLDDocument* document) {
    // The library is dropped before the drawing is set, so the two are not set together. Null
    // clears the drawing and leaves a library in place.
    if (document)
        libPalette = nullptr;
    setInspectingDocument(document);
}

void VLDTransferPalette::setInspectingPalette(VLDLibPalette* palette) {
    // Mirrors setInspectingDrawing: a palette drops the drawing, while null clears the library and
    // leaves the drawing alone.
    if (palette)
        setInspectingDocument(nullptr);
    libPalette = palette;
}

// Clears the target just when it is the given palette, so the closing of one library doesn't
// disturb the inspection of another.
void VLDTransferPalette::clearInspectingPalette(VLDLibPalette* palette) {
    if (palette && palette == libPalette)
        libPalette = nullptr;
}

// Fills two parallel lists in which a drawing and its title share an index. Entries without a
// document are left out of both, which keeps the indices in step.
void VLDTransferPalette::refreshOrderedDrawings() {
    orderedDrawings.clear();
    orderedDrawingTitles.clear();
    if (TransferTargetHooks* hooks = transferTargetHooks())
        for (const TransferTargetHooks::DrawingEntry& drawing : hooks->drawingsOrderArray())
            if (drawing.document) {
                orderedDrawings.push_back(drawing.document);
                orderedDrawingTitles.push_back(drawing.title);
            }
}

// The drawing of the main window wins. Without one, a drawing already inspected stays, and failing
// that the first listed drawing is taken; with none listed the target remains empty.
void VLDTransferPalette::pickAndSetInspectingDrawing() {
    if (VLDDocument* main = mainWindowDocument())
        setInspectingDrawing(main);
    if (!inspectingDocument()) {
        refreshOrderedDrawings();
        if (!orderedDrawings.empty())
            setInspectingDrawing(orderedDrawings.front());
    }
}

// Follows the key window: a library palette or a drawing window becomes the target if the mode
// allows it. A window that was the last one taken changes nothing, which spares a sync.
void VLDTransferPalette::pickAndSetKeyWindow(const platform::Object* controller) {
    if (!controller || controller == lastKeyWindow)
        return;
    // The two forms of this palette refresh but are not recorded in lastKeyWindow. Going from a
    // drawing to the palette and back therefore finds the same last window and keeps the target.
    if (controller == this || controller == otherController()) {
        queueSyncPanel();
        return;
    }
    // Notifications carry const objects, while the target must be changeable, hence the
    // const_cast.
    if (auto* palette = dynamic_cast<VLDLibPalette*>(const_cast<platform::Object*>(controller))) {
        if (mode == kInspectingDrawings)
            return;
        setInspectingPalette(palette);
    } else {
        refreshOrderedDrawings();
        const auto found = std::find_if(orderedDrawings.begin(), orderedDrawings.end(),
                                        [controller](auto* d) { return drawingWindowOf(d) == controller; });
        // A window refused for its kind or by the mode is not recorded, so the same window can
        // still be taken later, once the mode allows it.
        if (found == orderedDrawings.end() || mode == kInspectingLibraries)
            return;
        setInspectingDrawing(*found);
    }
    lastKeyWindow = controller;
    queueSyncPanel();
}

// Runs while the window is still closing, so the drawing may still be in the ordered list.
void VLDTransferPalette::checkClosingWindow(const platform::Object* controller) {
    if (!controller || controller == this)
        return;
    // A forgotten address matters because a later window could be given the same one, and
    // pickAndSetKeyWindow would then ignore it.
    if (controller == lastKeyWindow)
        lastKeyWindow = nullptr;
    if (inspectingDocument() && controller == drawingWindowOf(inspectingDocument())) {
        // Remembered until the next sync that has to choose a drawing, which passes over the one
        // that is closing.
        closingWindow = controller;
        setInspectingDocument(nullptr);
        queueSyncPanel();
    }
}

// Both targets are cleared first, so the title alone decides. A title that matches no library,
// such as that of the None item, falls back to a drawing; among libraries with equal titles the
// first one wins.
void VLDTransferPalette::libraryTargetPopupAction(std::string_view title) {
    setInspectingPalette(nullptr);
    setInspectingDocument(nullptr);
    for (VLDLibPalette* palette : libraryPalettes())
        if (libraryTitle(*palette) == title) {
            setInspectingPalette(palette);
            break;
        }
    if (!libPalette)
        pickAndSetInspectingDrawing();
    queueSyncPanel();
}

// Brings the chosen drawing forward without setting the target here. The target follows through
// pickAndSetKeyWindow when that window becomes key.
void VLDTransferPalette::drawingTargetPopupAction(std::string_view title) {
    refreshOrderedDrawings();
    TransferTargetHooks* hooks = transferTargetHooks();
    for (std::size_t i = 0; i < orderedDrawings.size(); ++i)
        if (orderedDrawingTitles[i] == title && hooks) {
            hooks->orderFrontDrawing(*orderedDrawings[i]);
            return;
        }
}

void VLDTransferPalette::inspectionSelectionPopupAction(std::string_view title) {
    // The pop-up shows localized names, so the title is read back as localized.
    const std::int32_t chosen = inspectingTransferFromName(title, true);
    if (chosen == mode)
        return;
    mode = chosen;
    // The new mode stays even if nothing suits it. Automatic shares the branch of the libraries
    // mode, so choosing it takes the first open library; without a library it keeps the present
    // target and queues no sync.
    if (mode == kInspectingDrawings) {
        pickAndSetInspectingDrawing();
        if (orderedDrawings.empty() && !inspectingDocument())
            return;
    } else {
        const std::vector<VLDLibPalette*> palettes = libraryPalettes();
        if (palettes.empty())
            return;
        setInspectingPalette(palettes.front());
    }
    queueSyncPanel();
}

// Lists None, then the libraries, then the drawings, with empty items between the groups. One
// library and two drawings give seven items: None, empty, the library, empty, the two drawings,
// empty. It also refreshes orderedDrawings, on which the target syncs rely, so it must run before
// them.
void VLDTransferPalette::buildContainerTargetPopup() {
    using Item = VLDTransferPaletteState::TargetItem;
    const std::vector<VLDLibPalette*> palettes = libraryPalettes();
    refreshOrderedDrawings();
    std::vector<Item>& items = state.targetItems;
    items.clear();
    items.push_back({Item::Kind::none, localizedNoneString(), true});
    items.push_back({});
    // A library can be chosen outside the drawings mode and if it accepts dragged properties;
    // otherwise it is listed but disabled.
    for (VLDLibPalette* palette : palettes)
        items.push_back({Item::Kind::library, libraryTitle(*palette),
                         mode != kInspectingDrawings && palette->acceptsPropertyDrag()});
    if (!palettes.empty())
        items.push_back({});
    for (const std::string& title : orderedDrawingTitles)
        items.push_back({Item::Kind::drawing, title, mode != kInspectingLibraries});
    if (!orderedDrawingTitles.empty())
        items.push_back({});
    state.inspectItems = inspectingTransfers();
    state.checkedInspectItem = nameFromInspectingTransfer(mode, true).value_or(std::string());
    state.targetPopupEnabled = !palettes.empty();
    // Cleared here because the target sync that follows fills it in when it finds a title to show.
    state.targetSelection.clear();
}

void VLDTransferPalette::showNoneTarget() {
    state.targetName = localizedNoneString();
    state.targetSelection = localizedNoneString();
}

// Meant for when closingWindow is set. With it null, a drawing that has no window would be passed
// over, since null would equal null.
VLDDocument* VLDTransferPalette::firstDrawingNotClosing() const {
    for (VLDDocument* document : orderedDrawings)
        if (drawingWindowOf(document) != closingWindow)
            return document;
    return nullptr;
}

// May change the target as well as read it. A null result means that no single graphic supplies
// the settings, and syncPanel then shows the default transfer.
VLDGraphic* VLDTransferPalette::syncTargetNameAndGraphic() {
    switch (mode) {
    case kInspectingAutomatic:
        return syncAutomaticInspectingTransfer();
    case kInspectingDrawings:
        return syncDrawingInspectingTransfer();
    case kInspectingLibraries:
        return syncLibraryInspectingTransfer();
    default:
        return nullptr;
    }
}

VLDGraphic* VLDTransferPalette::syncDrawingInspectingTransfer() {
    if (orderedDrawings.empty()) {
        showNoneTarget();
        return nullptr;
    }
    std::optional<std::string> inspectedTitle;
    for (std::size_t i = 0; i < orderedDrawings.size(); ++i)
        if (orderedDrawings[i] == inspectingDocument())
            inspectedTitle = orderedDrawingTitles[i];
    // Without an inspected drawing one is chosen here. After a close the first drawing that isn't
    // closing is taken, and closingWindow is spent either way, so it affects one choice.
    if (!inspectingDocument()) {
        if (closingWindow) {
            if (VLDDocument* next = firstDrawingNotClosing())
                setInspectingDrawing(next);
            closingWindow = nullptr;
        } else {
            setInspectingDrawing(orderedDrawings.front());
        }
    }
    // The panel base inspects the main drawing when the palette opens: the drawing wins over a library.
    if (inspectingDocument())
        libPalette = nullptr;
    const Ref<VLDGraphic> lead = leadGraphic();
    // The name shown is the graphic's own, else the name of its type, else the word Graphic; with
    // nothing selected it is None.
    if (!lead)
        state.targetName = localizedNoneString();
    else if (lead->nameGraphic())
        state.targetName = *lead->nameGraphic();
    else if (const std::string kind = lead->graphicTypeNameForMenu(); !kind.empty())
        state.targetName = kind;
    else
        state.targetName = localizedAppString("Graphic");
    if (inspectedTitle)
        state.targetSelection = *inspectedTitle;
    return lead.get();
}

VLDGraphic* VLDTransferPalette::syncLibraryInspectingTransfer() {
    const std::vector<VLDLibPalette*> palettes = libraryPalettes();
    // A library still set is kept; otherwise the first open one is taken. With none open the
    // result is null and the name already shown stays.
    if (!libPalette && !palettes.empty())
        setInspectingPalette(palettes.front());
    if (!libPalette)
        return nullptr;
    // Setting the same palette again looks idle but clears an inspected drawing, which would
    // otherwise win in selectedGraphicsOfDrawing() and undoManager().
    setInspectingPalette(libPalette);
    // The first selected element stands for the whole selection in the fields, while edits go to
    // every selected element that holds a graphic.
    const VLDLibPresentationView::IndexSet selected =
        libPalette->currentPresentationLibView().selectedCollectionIndices();
    VLDLibElement* element =
        selected.empty() ? nullptr
                         : libPalette->vldLib().libCollectionElement().libElementAtIndex(*selected.begin());
    // Tells three cases apart: a named element shows its name, an unnamed one an empty string, and
    // no selection the question marks.
    state.targetName = element && element->nameElement() ? *element->nameElement()
                       : element                         ? std::string()
                                                         : localizedAppString("???");
    state.targetSelection = libraryTitle(*libPalette);
    return graphicOfElement(element);
}

// Tries the targets in a fixed order: the inspected drawing, the inspected library, the first open
// library, then the listed drawings.
VLDGraphic* VLDTransferPalette::syncAutomaticInspectingTransfer() {
    const std::vector<VLDLibPalette*> palettes = libraryPalettes();
    if (palettes.empty() && orderedDrawings.empty()) {
        showNoneTarget();
        return nullptr;
    }
    if (inspectingDocument())
        return syncDrawingInspectingTransfer();
    if (libPalette)
        return syncLibraryInspectingTransfer();
    if (!palettes.empty()) {
        setInspectingPalette(palettes.front());
        return syncLibraryInspectingTransfer();
    }
    // The list can't be empty at this point: no library is open, and the case with neither
    // libraries nor drawings has returned above, so front() has an element.
    if (!closingWindow) {
        setInspectingDrawing(orderedDrawings.front());
        return syncDrawingInspectingTransfer();
    }
    // The sole listed drawing may be the one closing. There is then no next one, and the palette
    // shows None.
    VLDDocument* next = firstDrawingNotClosing();
    closingWindow = nullptr;
    if (!next) {
        showNoneTarget();
        return nullptr;
    }
    setInspectingDrawing(next);
    return syncDrawingInspectingTransfer();
}

// Names the base class's version outright. A plain call would reach the override below, which
// calls this method, and the two would recurse without end.
VLDGraphicPanel::Graphics VLDTransferPalette::drawingSelection() const {
    return VLDGraphicPanel::selectedGraphicsOfDrawing();
}

VLDGraphicPanel::Graphics VLDTransferPalette::selectedGraphicsOfDrawing() const {
    // A drawing wins if both targets are set, in line with syncDrawingInspectingTransfer.
    if (!libPalette || inspectingDocument())
        return drawingSelection();
    // Selected elements that hold no graphic are skipped, so the result can be shorter than the
    // selection, or empty.
    Graphics graphics;
    VLDLibCollectionElement& collection = libPalette->vldLib().libCollectionElement();
    for (const Ref<VLDLibElement>& element : collection.libraryElementsWithElementSet(
             libPalette->currentPresentationLibView().selectedCollectionIndices()))
        if (VLDGraphic* graphic = graphicOfElement(element.get()))
            graphics.push_back(Ref<VLDGraphic>::retaining(graphic));
    return graphics;
}

platform::UndoManager* VLDTransferPalette::undoManager() const {
    // Library elements change without undo; a drawing that is not inspected must not get their names.
    return libPalette && !inspectingDocument() ? nullptr : VLDGraphicPanel::undoManager();
}

void VLDTransferPalette::addObservers() {
    // Guards against a second registration, which would run each handler twice for one
    // notification.
    if (isObserving())
        return;
    VLDGraphicPanel::addObservers();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The main window is followed only while the preferences window holds the palette; otherwise the
    // palette chooses its target from key windows.
    for (const std::string_view name :
         {platform::kWindowDidBecomeMainNotification, platform::kWindowDidResignMainNotification}) {
        // Clears what the base may have registered for this name, so that the handler added next
        // is the one that decides, and it acts just while the palette is hijacked.
        center.removeObserver(this, name, nullptr);
        center.addObserver(this, name, nullptr, [this](const platform::Notification&) {
            if (hijacked())
                setMainWindow();
        });
    }
    // A change of library selection syncs at once, whereas the handlers for key and closing
    // windows queue their syncs.
    center.addObserver(this, VLDLibPalette::kLibraryViewSelectionDidChangeNotification, nullptr,
                       [this](const platform::Notification&) { syncPanel(); });
    center.addObserver(this, platform::kWindowDidBecomeKeyNotification, nullptr,
                       [this](const platform::Notification& note) { pickAndSetKeyWindow(note.object); });
    center.addObserver(this, platform::kWindowWillCloseNotification, nullptr,
                       [this](const platform::Notification& note) { checkClosingWindow(note.object); });
}

void VLDTransferPalette::removeObservers() {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    for (const std::string_view name :
         {VLDLibPalette::kLibraryViewSelectionDidChangeNotification,
          platform::kWindowDidBecomeKeyNotification, platform::kWindowWillCloseNotification})
        center.removeObserver(this, name, nullptr);
    VLDGraphicPanel::removeObservers();
}

// ---- TransferSettings

void VLDTransferPalette::applyTransfer(const Ref<const VLDTransfer>& transfer) {
    if (!transfer)
        return;
    const Graphics graphics = graphicsForProcessing();
    if (graphics.empty()) {
        loadDefaultPanelTarget(transfer);
        // Shows the default just stored, not the object passed in, so the panel and the default
        // agree.
        setPanelTarget(defaultTransfer());
    } else {
        // These three functions let the shared applyObject work on transfers without knowing their
        // type: read, write and copy. The writer stores a fresh copy, so graphics changed together
        // don't share one object, and it clears the transfer when given null.
        const CopiedValueAccessors accessors{
            [](VLDGraphic& g) -> Ref<const platform::Object> { return g.vldTransfer(); },
            [](VLDGraphic& g, const Ref<const platform::Object>& value) {
                const auto* given = dynamic_cast<const VLDTransfer*>(value.get());
                g.setVLDTransfer(given ? given->copy() : nullptr);
            },
            [](const platform::Object& value) -> Ref<const platform::Object> {
                // The static cast relies on the value being a transfer, as are the one passed in
                // and those the reader above returns.
                return static_cast<const VLDTransfer&>(value).copy();
            },
        };
        for (const Ref<VLDGraphic>& graphic : graphics)
            applyObject(transfer, graphic, accessors);
        setPanelTarget(transfer);
        // Library elements have no undo manager to report a change, so the library is told itself
        // and its palette redrawn.
        if (libPalette) {
            libPalette->updateChangeCount();
            libPalette->syncPalette();
        }
    }
    queueSyncPanel();
}

// Runs one edit on the shown transfer and names the undo step. The whole changed copy is applied,
// not the single field, so the first graphic's other settings go along to the rest of the
// selection.
template <typename Change>
void VLDTransferPalette::changeTransfer(const Change& change, std::string_view undoName) {
    const auto* shown = dynamic_cast<const VLDTransfer*>(panelTarget().get());
    // syncPanel holds edits off while it fills the controls, so a control that reports its new
    // value then doesn't come back as an edit. Without a shown transfer there is nothing to
    // change.
    if (!shown || holdoffSync())
        return;
    // The shown object may be the graphic's own, so it is left untouched and the change is made on
    // a copy.
    Ref<VLDTransfer> copy = shown->copy();
    TransferSettings settings = copy->settings();
    change(settings);
    copy->setSettings(settings);
    applyTransfer(copy);
    // Null for a library target, whose edits therefore get no undo name.
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(undoName));
}

void VLDTransferPalette::swapGraphicTransfer(const Ref<VLDGraphic>& graphic,
                                             const Ref<VLDTransfer>& transfer) {
    // Undoing gives the graphic back the transfer it had, none included; redoing the same way.
    const GraphicDocument* document = graphic->graphicDocument();
    // Registered before the change, while the old transfer can still be read. The entry holds the
    // graphic and its old transfer, and a graphic without a document changes without an undo
    // entry.
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr)
        undo->registerUndo(
            this, [this, graphic, old = graphic->vldTransfer()] { swapGraphicTransfer(graphic, old); });
    // The graphic is told before and after the change, so the transfer must be set between the two
    // calls.
    graphic->willChange();
    graphic->setVLDTransfer(transfer);
    graphic->didChangeAttribute();
}

// Switches the instructions on or off for the selection, giving a transfer to the graphics that
// lack one. Unlike the other edits it doesn't touch the default: with nothing selected it returns.
void VLDTransferPalette::useInstructionsTransferAction(bool on) {
    const Graphics graphics = graphicsForProcessing();
    if (graphics.empty() || holdoffSync())
        return;
    platform::UndoManager* undo = undoManager();
    // The group makes the added transfers and the applied change one undo step, so undoing takes a
    // graphic that had no transfer back to having none.
    if (undo)
        undo->beginUndoGrouping();
    // This pass must come before the copy below, which reads the first graphic's transfer without
    // a null test.
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (!graphic->vldTransfer()) {
            Ref<VLDTransfer> fresh = platform::make<VLDTransfer>();
            TransferSettings settings = fresh->settings();
            // Starts switched off, matching how syncPanel shows a graphic without a transfer, so
            // the step itself is what switches it on.
            settings.useInstructionsTransfer = false;
            fresh->setSettings(settings);
            swapGraphicTransfer(graphic, fresh);
        }
    // The first graphic's settings serve as the pattern for the whole selection.
    Ref<VLDTransfer> changed = graphics.front()->vldTransfer()->copy();
    TransferSettings settings = changed->settings();
    settings.useInstructionsTransfer = on;
    changed->setSettings(settings);
    applyTransfer(changed);
    if (undo) {
        undo->endUndoGrouping();
        undo->setActionName(localizedAppString("Change Use Instructions Transfer"));
    }
}

// This and the next four actions receive a localized pop-up title and turn it into a code before
// the edit, so the stored setting doesn't depend on the language.
void VLDTransferPalette::referenceTransferAction(std::string_view title) {
    const std::int32_t code = VLDTransfer::referenceTransferFromName(title, true);
    changeTransfer([code](TransferSettings& s) { s.referenceTransfer = code; }, "Change Reference Transfer");
}

void VLDTransferPalette::positionTransferAction(std::string_view title) {
    const std::int32_t code = VLDTransfer::positionTransferFromName(title, true);
    changeTransfer([code](TransferSettings& s) { s.positionTransfer = code; }, "Change Position Transfer");
}

void VLDTransferPalette::sizeTransferAction(std::string_view title) {
    const std::int32_t code = VLDTransfer::sizeTransferFromName(title, true);
    changeTransfer([code](TransferSettings& s) { s.sizeTransfer = code; }, "Change Size Transfer");
}

void VLDTransferPalette::formatTransferAction(std::string_view title) {
    const std::int32_t code = VLDTransfer::formatTransferFromName(title, true);
    changeTransfer([code](TransferSettings& s) { s.formatTransfer = code; }, "Change Format Transfer");
}

void VLDTransferPalette::interactionTransferAction(std::string_view title) {
    const std::int32_t code = VLDTransfer::interactionTransferFromName(title, true);
    changeTransfer([code](TransferSettings& s) { s.interactionTransfer = code; },
                   "Change Interaction Transfer");
}

// Takes the flag as a pointer to member, so one function serves the boxes that stand on their own.
// Boxes that exclude one another write their own change instead.
void VLDTransferPalette::setScope(bool TransferSettings::*flag, bool on, std::string_view undoName) {
    changeTransfer([flag, on](TransferSettings& s) { s.*flag = on; }, undoName);
}

void VLDTransferPalette::graphicScopeTransferAction(bool on) {
    setScope(&TransferSettings::graphicScopeTransfer, on, "Change Graphic Transfer");
}

// Switching off brings neither part back: from fill colour on, switching this on and then off
// again leaves all three off.
void VLDTransferPalette::colorAndStyleScopeTransferAction(bool on) {
    changeTransfer(
        [on](TransferSettings& s) {
            // Colour and style carries the fill colour and the line style with it.
            if (on)
                s.fillColorScopeTransfer = s.lineStyleScopeTransfer = false;
            s.colorAndStyleScopeTransfer = on;
        },
        "Change Color and Style Scope Transfer");
}

// The counterpart of the rule above: choosing fill colour alone ends the combined setting. Line
// style is left as it is, so fill colour and line style can both be on.
void VLDTransferPalette::fillColorScopeTransferAction(bool on) {
    changeTransfer(
        [on](TransferSettings& s) {
            if (on)
                s.colorAndStyleScopeTransfer = false;
            s.fillColorScopeTransfer = on;
        },
        "Change Fill Color Scope Transfer");
}

// With colour and style on, switching line style on gives line style on, colour and style off, and
// fill colour unchanged.
void VLDTransferPalette::lineStyleScopeTransferAction(bool on) {
    changeTransfer(
        [on](TransferSettings& s) {
            if (on)
                s.colorAndStyleScopeTransfer = false;
            s.lineStyleScopeTransfer = on;
        },
        "Change Line Style Scope Transfer");
}

void VLDTransferPalette::gradientScopeTransferAction(bool on) {
    setScope(&TransferSettings::gradientScopeTransfer, on, "Change Gradient Scope Transfer");
}

void VLDTransferPalette::hatchScopeTransferAction(bool on) {
    setScope(&TransferSettings::hatchScopeTransfer, on, "Change Hatch Scope Transfer");
}

void VLDTransferPalette::patternScopeTransferAction(bool on) {
    setScope(&TransferSettings::patternScopeTransfer, on, "Change Pattern Scope Transfer");
}

void VLDTransferPalette::dashesScopeTransferAction(bool on) {
    setScope(&TransferSettings::dashesScopeTransfer, on, "Change Dashes Scope Transfer");
}

void VLDTransferPalette::crossOverScopeTransferAction(bool on) {
    setScope(&TransferSettings::crossOverScopeTransfer, on, "Change Cross Over Scope Transfer");
}

void VLDTransferPalette::arrowsScopeTransferAction(bool on) {
    setScope(&TransferSettings::arrowsScopeTransfer, on, "Change Arrow Scope Transfer");
}

void VLDTransferPalette::brushScopeTransferAction(bool on) {
    setScope(&TransferSettings::brushScopeTransfer, on, "Change Brush Scope Transfer");
}

void VLDTransferPalette::shadowScopeTransferAction(bool on) {
    setScope(&TransferSettings::shadowScopeTransfer, on, "Change Shadow Scope Transfer");
}

void VLDTransferPalette::annotationScopeTransferAction(bool on) {
    setScope(&TransferSettings::annotationScopeTransfer, on, "Change Annotation Scope Transfer");
}

void VLDTransferPalette::dimensionScopeTransferAction(bool on) {
    setScope(&TransferSettings::dimensionScopeTransfer, on, "Change Dimension Scope Transfer");
}

// Fills the attribute boxes from what the target accepts and what the transfer asks for. Without a
// target every box is disabled and off, even if the default transfer has flags set.
void VLDTransferPalette::syncAttributeBoxes(const VLDGraphic* target, const VLDTransfer& shown) {
    const TransferSettings& s = shown.settings();
    using Box = VLDTransferPaletteState::Box;
    // A flag set for something the graphic doesn't accept shows as off, but stays set in the
    // transfer, since just the display state is written here.
    const auto box = [target](bool (VLDGraphic::*accepts)() const, bool flag) -> Box {
        const bool enabled = target && (target->*accepts)();
        return {enabled, enabled && flag};
    };
    // Colour and style, fill colour and line style hang on the same acceptsStyle test, so they are
    // enabled or disabled together.
    state.colorAndStyle = box(&VLDGraphic::acceptsStyle, s.colorAndStyleScopeTransfer);
    state.fillColor = box(&VLDGraphic::acceptsStyle, s.fillColorScopeTransfer);
    state.lineStyle = box(&VLDGraphic::acceptsStyle, s.lineStyleScopeTransfer);
    state.gradient = box(&VLDGraphic::acceptsGradientFill, s.gradientScopeTransfer);
    state.pattern = box(&VLDGraphic::acceptsPattern, s.patternScopeTransfer);
    state.hatch = box(&VLDGraphic::acceptsHatch, s.hatchScopeTransfer);
    state.dashes = box(&VLDGraphic::acceptsDashes, s.dashesScopeTransfer);
    state.crossOver = box(&VLDGraphic::acceptsCrossOver, s.crossOverScopeTransfer);
    state.arrows = box(&VLDGraphic::acceptsArrow, s.arrowsScopeTransfer);
    state.brush = box(&VLDGraphic::acceptsBrush, s.brushScopeTransfer);
    state.shadow = box(&VLDGraphic::acceptsShadow, s.shadowScopeTransfer);
    // A graphic placed whole brings its annotation and dimension along.
    state.annotation =
        s.graphicScopeTransfer ? Box{} : box(&VLDGraphic::acceptsAnnotation, s.annotationScopeTransfer);
    state.dimension =
        s.graphicScopeTransfer ? Box{} : box(&VLDGraphic::acceptsDimension, s.dimensionScopeTransfer);
}

// Refreshes the whole palette from the target. The pop-up is built first because that refreshes
// the list of drawings from which the target is then chosen.
void VLDTransferPalette::syncPanel() {
    buildContainerTargetPopup();
    VLDGraphic* target = syncTargetNameAndGraphic();
    setHoldoffSync(true);
    Ref<const VLDTransfer> shown;
    // The default stands in when there is no target graphic, not when the graphic has no transfer.
    // In that case null is shown, and the palette appears with the instructions off.
    if (target)
        shown = target->vldTransfer();
    else
        shown = defaultTransfer();
    setPanelTarget(shown);
    // Not found means that no tab has been chosen yet, and the first one is shown.
    state.selectedTab = tabIndex == kNotFound ? 0 : tabIndex;

    using Box = VLDTransferPaletteState::Box;
    state.graphicScope = Box{};
    state.placementEnabled = false;
    if (!shown || !shown->settings().useInstructionsTransfer) {
        // The box stays enabled while off, because it is the way to switch the instructions on.
        state.useInstructions = {true, false};
        for (Box* b : {&state.colorAndStyle, &state.fillColor, &state.lineStyle, &state.gradient,
                       &state.pattern, &state.hatch, &state.dashes, &state.crossOver, &state.arrows,
                       &state.brush, &state.shadow, &state.annotation, &state.dimension})
            b->enabled = false;
    } else {
        const TransferSettings& s = shown->settings();
        state.useInstructions = {true, true};
        state.graphicScope.enabled = true;
        if (s.graphicScopeTransfer) {
            // The scaled size needs a scale that travels with the target. If the transfer says
            // scaled and the target has none, the pop-up shows the as-drawn name, while the
            // transfer keeps its scaled code.
            state.scaledItemEnabled = target && !target->travelingScaleDictionary().isNull();
            const std::int32_t size = s.sizeTransfer == kTransferSizeScaled && !state.scaledItemEnabled
                                          ? kTransferSizeAsDrawn
                                          : s.sizeTransfer;
            state.size = VLDTransfer::nameFromSizeTransfer(size, true).value_or(std::string());
            state.graphicScope.on = true;
            state.placementEnabled = true;
            // A code without a name shows as an empty title.
            state.reference = VLDTransfer::nameFromReferenceTransfer(s.referenceTransfer, true).value_or("");
            state.position = VLDTransfer::nameFromPositionTransfer(s.positionTransfer, true).value_or("");
            state.format = VLDTransfer::nameFromFormatTransfer(s.formatTransfer, true).value_or("");
            state.interaction =
                VLDTransfer::nameFromInteractionTransfer(s.interactionTransfer, true).value_or("");
            instructionsTab.setEnabledTabViewItem(true);
        } else {
            // The stored tab is reset along with the shown one, so switching the graphic scope on
            // again later doesn't jump back to the instructions tab.
            tabIndex = 0;
            state.selectedTab = 0;
            instructionsTab.setEnabledTabViewItem(false);
        }
        syncAttributeBoxes(target, *shown);
    }
    // Read after both branches, since the graphic scope may just have enabled or disabled the tab.
    state.instructionsTabEnabled = instructionsTab.enabledTabViewItem();
    if (window())
        window()->controlsDidChange();
    // Comes after the window's update, so that changes made to controls during it are not taken
    // for edits. A new early return above must release the hold too, or later edits would be
    // ignored.
    setHoldoffSync(false);
}
