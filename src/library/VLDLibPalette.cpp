/*
 * Ties one library to its three presentations and to the front drawing, and keeps the palette's
 * buttons, window frame and change state in step. syncPalette is the central refresh: it works out
 * the button states, syncs the current presentation and calls the change callback. Switching
 * presentation saves the window size of the mode being left, then requests the size of the one
 * entered, which the window collects with takeRequestedWindowFrame. Adding turns the drawing's
 * selection into property lists for the presentation, and using pastes the selected elements into
 * the drawing. Live palettes are kept in a shared list that constructor and destructor maintain.
 */
#include "library/VLDLibPalette.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"
#include "document/VLDDocument.h"
#include "foundation/HookSlot.h"
#include "library/FrontDrawingViewHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibIconMatrix.h"
#include "library/VLDLibIconView.h"
#include "library/VLDLibNameView.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "panels/VLDPanel.h"

#include "platform/Calendar.h"
#include "platform/NotificationCenter.h"
#include "platform/WindowNotifications.h"

#include <filesystem>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

// While hooks are installed they alone decide which drawing is in front, and the main window is
// not consulted.
HookSlot<FrontDrawingViewHooks> frontDrawingViewHooksSlot;

// The palettes alive, in the order they were made: each library document's, while it is open.
std::vector<VLDLibPalette*>& livePalettes() {
    // Holds plain pointers without owning them: each palette enters itself when made and takes
    // itself out when destroyed.
    static std::vector<VLDLibPalette*> palettes;
    return palettes;
}

} // namespace

VLDLibPalette::VLDLibPalette(Ref<VLDLib> library)
    : lib(std::move(library)), elementView(platform::make<VLDLibElementView>()),
      nameView(platform::make<VLDLibNameView>()), iconView(platform::make<VLDLibIconView>()) {
    // The library and the views keep plain pointers back to this palette, which the destructor
    // clears again.
    lib->setHostPalette(this);
    elementView->setHostLibPalette(this);
    nameView->setHostLibPalette(this);
    // The first row is selected from the start; in an empty library this selects nothing.
    nameView->selectLibElement(0);
    iconView->setHostLibPalette(this);
    livePalettes().push_back(this);
    // A selection made in any drawing may change what the buttons can do.
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kGraphicViewSelectionDidChangeNotification, nullptr,
                       [this](const platform::Notification&) { syncPaletteButtons(); });
    // The palette floats over the drawings and never takes their main state: the buttons follow the
    // drawing that gains or loses it.
    for (const std::string_view name :
         {platform::kWindowDidBecomeMainNotification, platform::kWindowDidResignMainNotification})
        center.addObserver(this, name, nullptr, [this](const platform::Notification&) { syncPaletteButtons(); });
}

VLDLibPalette::~VLDLibPalette() {
    // The observers capture this, so they go first: the notification posted below must not call
    // back into a palette being torn down.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Done before the notification, so that whoever reads openLibraryPalettes in answer to it no
    // longer finds this palette.
    std::erase(livePalettes(), this);
    // With the last library gone the panels' library drag icons go inactive again.
    platform::NotificationCenter::defaultCenter().postNotificationName(kDropAcceptanceCapabilityNotification,
                                                                       nullptr);
    iconView->cleanForClose();
    iconView->setHostLibPalette(nullptr);
    elementView->setHostLibPalette(nullptr);
    nameView->setHostLibPalette(nullptr);
    // The library may have been given another host palette meanwhile, and that one must stay.
    if (lib->hostPalette() == this)
        lib->setHostPalette(nullptr);
}

VLDLibPresentationView& VLDLibPalette::currentPresentationLibView() const {
    switch (lib->presentationLib()) {
    case VLDLib::kPresentationButton:
        return *iconView;
    case VLDLib::kPresentationElement:
        return *elementView;
    // Any value other than the two above shows the names, so there is always a presentation to
    // return.
    default:
        return *nameView;
    }
}

std::optional<std::string> VLDLibPalette::titleOrDisplayNameLib() const {
    // A title set in the library wins over the file name.
    if (lib->titleLib())
        return lib->titleLib();
    // The document's name as its window shows it: its file's, without the extension.
    if (document && !document->fileURL().empty())
        return std::filesystem::path(document->fileURL()).stem().string();
    return std::nullopt;
}

bool VLDLibPalette::showsButtons() const {
    return lib->presentationLib() == VLDLib::kPresentationButton;
}

// This is the live list itself, not a copy: making or destroying a palette while walking through
// it invalidates the iterators.
const std::vector<VLDLibPalette*>& VLDLibPalette::openLibraryPalettes() {
    return livePalettes();
}

void VLDLibPalette::presentationMainLibPopUpAction(const std::string& title) {
    const std::int32_t chosen = VLDLib::presentationLibFromString(title, true);
    const std::int32_t shown = lib->presentationLib();
    if (chosen == shown)
        return;
    if (chosen == VLDLib::kPresentationButton) {
        // Remembered so that returnToLibraryMode can go back to the presentation left here.
        lib->setNonButtonPresentationLib(shown);
        // The size has to be saved before the next request, which overwrites reportedFrame with
        // the new frame.
        if (reportedFrame)
            lib->setNonButtonPaletteSize(reportedFrame->size);
        requestFrameKeepingTopLeft(lib->buttonPaletteSize());
        lib->setPresentationLib(chosen);
        iconView->sizePresentationLibViewSettingFrame();
        // The buttons ask for the frame their matrix needs, from the top-left corner kept.
        requestedFrame.reset();
        iconView->showMatrixConfig();
    } else {
        if (shown == VLDLib::kPresentationButton) {
            // The button view is cleaned up while it is still the current presentation, and the
            // window's size is then kept for the next time the buttons show.
            iconView->cleanForClose();
            if (reportedFrame)
                lib->setButtonPaletteSize(reportedFrame->size);
            requestFrameKeepingTopLeft(lib->nonButtonPaletteSize());
        }
        lib->setPresentationLib(chosen);
    }
    updateChangeCount();
    syncPalette();
    // Going between elements and names concerns no one else; only entering or leaving the buttons
    // is announced.
    if (chosen == VLDLib::kPresentationButton || shown == VLDLib::kPresentationButton)
        postPresentationChange();
}

void VLDLibPalette::switchToButtons() {
    // Takes the same path as the pop-up, so sizes, change count and notifications are handled in
    // one place.
    if (const std::optional<std::string> title = VLDLib::presentationLibName(VLDLib::kPresentationButton, true))
        presentationMainLibPopUpAction(*title);
}

void VLDLibPalette::returnToLibraryMode() {
    if (!showsButtons())
        return;
    // The same order as leaving the buttons through the pop-up: clean up, save the button size,
    // and only then request the other frame.
    iconView->cleanForClose();
    if (reportedFrame)
        lib->setButtonPaletteSize(reportedFrame->size);
    lib->setPresentationLib(lib->nonButtonPresentationLib());
    updateChangeCount();
    requestFrameKeepingTopLeft(lib->nonButtonPaletteSize());
    syncPalette();
    postPresentationChange();
}

void VLDLibPalette::postPresentationChange() {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(kDropAcceptanceCapabilityNotification, this);
    center.postNotificationName(kLibraryViewSelectionDidChangeNotification, this);
}

void VLDLibPalette::requestFrameKeepingTopLeft(platform::Size size) {
    // Without a known frame there is no corner to keep, and a size that is not positive counts as
    // none stored.
    if (!reportedFrame || size.width <= 0 || size.height <= 0)
        return;
    const platform::Rect& was = *reportedFrame;
    // The origin is the lower left corner, so it moves to hold the top edge. A frame at y 200 and
    // 400 high has its top at 600; at a height of 150 it moves to 200 + 400 - 150 = 450, and the
    // top is still at 600.
    reportedFrame = platform::makeRect(was.origin.x, was.origin.y + was.size.height - size.height, size.width,
                                       size.height);
    // The request also counts as the reported frame, so a second request before the window has
    // moved starts from the new position.
    requestedFrame = reportedFrame;
}

std::optional<platform::Rect> VLDLibPalette::takeRequestedWindowFrame() {
    std::optional<platform::Rect> taken = requestedFrame;
    // Each request is handed out once, so the window does not return to it after the user has
    // moved on.
    requestedFrame.reset();
    return taken;
}

void VLDLibPalette::forceClearSelection() {
    if (showsButtons())
        iconView->forceClearSelection();
}

void VLDLibPalette::refreshAfterRevert() {
    elementView->refreshAfterRevert();
    nameView->refreshAfterRevert();
    syncPalette();
}

void VLDLibPalette::libraryChanged() const {
    if (changed)
        changed();
}

void VLDLibPalette::showInvalidNameAlert(const std::string& reason) const {
    if (invalidName)
        invalidName(reason);
}

void VLDLibPalette::updateFrame() {
    // Before a frame is known, the one stored in the library is left alone.
    if (reportedFrame)
        lib->setPaletteFrameLib(*reportedFrame);
}

PlistValue VLDLibPalette::returnConfigDict() const {
    return lib->returnConfigDict();
}

void VLDLibPalette::updateChangeCount() {
    // The time stamp is set with or without a document; only the document's own count needs one.
    lib->setChangeTimeStamp(platform::Date::now());
    if (document)
        document->updateChangeCount(platform::DocumentChange::done);
}

void VLDLibPalette::libraryViewSelectionDidChange() {
    // Observers hear of the selection first, then the palette refreshes its buttons and the
    // presentation.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kLibraryViewSelectionDidChangeNotification, this);
    syncPalette();
}

// The button states come first because the presentation is told whether the drawing has a
// selection.
void VLDLibPalette::syncPalette() {
    const bool hasSelection = updateButtonStates();
    currentPresentationLibView().syncPresentationView(hasSelection);
    libraryChanged();
}

// The lighter refresh for changes in the drawings: the presentation is not synced. Without a
// callback of its own for the buttons, the general one is called.
void VLDLibPalette::syncPaletteButtons() {
    updateButtonStates();
    if (buttonsChanged)
        buttonsChanged();
    else
        libraryChanged();
}

bool VLDLibPalette::updateButtonStates() {
    const VLDDocumentView* view = frontDrawingView();
    const bool hasSelection = view && !view->selectedGraphics().empty();
    // Adding needs selected graphics in the drawing, while using needs only a drawing, save in the
    // case below.
    addEnabled = hasSelection;
    // An element that only hands attributes over needs graphics to hand them to.
    useEnabled = view && (!currentPresentationLibView().propertiesOnlyTransfer() || hasSelection);
    return hasSelection;
}

void VLDLibPalette::addLibElementButtonAction(bool replace) {
    const VLDDocumentView* view = frontDrawingView();
    if (!view)
        return;
    // Text contained in the selected graphics is brought in with them, so that it reaches the
    // library too.
    const VLDDocumentView::Graphics graphics =
        view->pasteboardPromises().expandToIncludeContainedText(view->orderedSelectedGraphics());
    if (graphics.empty())
        return;
    PlistArray lists;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        // A graphic that needs conversion is stored in its converted form. If the conversion gives
        // nothing, the graphic itself is stored.
        const Ref<VLDGraphic> converted =
            graphic->requiresLibraryConversion() ? graphic->convertForLibrary() : nullptr;
        lists.push_back((converted ? converted : graphic)->propertyListRepresentation());
    }
    VLDLibPresentationView& presentation = currentPresentationLibView();
    if (replace)
        presentation.replaceGraphicWithArrayOfPropertyLists(lists, {}, nullptr);
    else
        presentation.pasteGraphicsWithArrayOfPropertyLists(lists, {}, VLDLibPresentationView::kNotFound, nullptr);
}

void VLDLibPalette::useLibElementButtonAction() {
    VLDDocumentView* view = frontDrawingView();
    if (!view)
        return;
    const PlistValue dictionary = currentPresentationLibView().seletedLibraryGraphicElements();
    // An empty result pastes nothing, but the palette is still synced below.
    if (dictionary.count() > 0)
        PasteCommands(*view).addGraphicsWithArrayOfPropertyLists(dictionary);
    syncPalette();
}

VLDDocumentView* VLDLibPalette::frontDrawingView() {
    if (const FrontDrawingViewHooks* hooks = frontDrawingViewHooksSlot.installed())
        return hooks->frontDrawingView();
    const VLDDocument* document = VLDPanel::mainWindowDocument();
    // A document whose graphic view is of another class gives null through the cast, the same as
    // having no document. Callers must therefore test the result.
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

void installFrontDrawingViewHooks(FrontDrawingViewHooks* hooks) {
    frontDrawingViewHooksSlot.install(hooks);
}
