#include "library/VLDLibPalette.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"
#include "document/VLDDocument.h"
#include "library/VLDLib.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibIconMatrix.h"
#include "library/VLDLibIconView.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "panels/VLDPanel.h"

#include "platform/Calendar.h"
#include "platform/NotificationCenter.h"

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

std::function<VLDDocumentView*()>& frontDrawingSource() {
    static std::function<VLDDocumentView*()> source;
    return source;
}

// The palettes alive, in the order they were made: each library document's, while it is open.
std::vector<VLDLibPalette*>& livePalettes() {
    static std::vector<VLDLibPalette*> palettes;
    return palettes;
}

} // namespace

VLDLibPalette::VLDLibPalette(Ref<VLDLib> library)
    : lib(std::move(library)), elementView(platform::make<VLDLibElementView>()),
      iconView(platform::make<VLDLibIconView>()) {
    lib->setHostPalette(this);
    elementView->setHostLibPalette(this);
    iconView->setHostLibPalette(this);
    livePalettes().push_back(this);
    // A selection made in any drawing may change what the buttons can do.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kGraphicViewSelectionDidChangeNotification, nullptr,
        [this](const platform::Notification&) { syncPaletteButtons(); });
}

VLDLibPalette::~VLDLibPalette() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    std::erase(livePalettes(), this);
    iconView->cleanForClose();
    iconView->setHostLibPalette(nullptr);
    elementView->setHostLibPalette(nullptr);
    if (lib->hostPalette() == this)
        lib->setHostPalette(nullptr);
}

VLDLibPresentationView& VLDLibPalette::currentPresentationLibView() const {
    if (showsButtons())
        return *iconView;
    return *elementView;
}

bool VLDLibPalette::showsButtons() const {
    return lib->presentationLib() == VLDLib::kPresentationButton;
}

const std::vector<VLDLibPalette*>& VLDLibPalette::openLibraryPalettes() {
    return livePalettes();
}

void VLDLibPalette::switchToButtons() {
    if (showsButtons())
        return;
    lib->setNonButtonPresentationLib(lib->presentationLib());
    if (reportedFrame)
        lib->setNonButtonPaletteSize(reportedFrame->size);
    lib->setPresentationLib(VLDLib::kPresentationButton);
    if (reportedFrame && lib->buttonPaletteSize().width > 0 && lib->buttonPaletteSize().height > 0)
        reportedFrame->size = lib->buttonPaletteSize();
    iconView->sizePresentationLibViewSettingFrame();
    iconView->showMatrixConfig();
    syncPalette();
}

void VLDLibPalette::returnToLibraryMode() {
    if (!showsButtons())
        return;
    iconView->cleanForClose();
    if (reportedFrame)
        lib->setButtonPaletteSize(reportedFrame->size);
    lib->setPresentationLib(lib->nonButtonPresentationLib());
    syncPalette();
}

void VLDLibPalette::forceClearSelection() {
    if (showsButtons())
        iconView->forceClearSelection();
}

void VLDLibPalette::refreshAfterRevert() {
    elementView->refreshAfterRevert();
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
    if (reportedFrame)
        lib->setPaletteFrameLib(*reportedFrame);
}

PlistValue VLDLibPalette::returnConfigDict() const {
    return lib->returnConfigDict();
}

void VLDLibPalette::updateChangeCount() {
    lib->setChangeTimeStamp(platform::Date::now());
    if (document)
        document->updateChangeCount(platform::DocumentChange::done);
}

void VLDLibPalette::libraryViewSelectionDidChange() {
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kLibraryViewSelectionDidChangeNotification, this);
    syncPalette();
}

void VLDLibPalette::syncPalette() {
    const bool hasSelection = updateButtonStates();
    currentPresentationLibView().syncPresentationView(hasSelection);
    libraryChanged();
}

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
    addEnabled = hasSelection;
    // An element that only hands attributes over needs graphics to hand them to.
    useEnabled = view && (!elementView->propertiesOnlyTransfer() || hasSelection);
    return hasSelection;
}

void VLDLibPalette::addLibElementButtonAction(bool replace) {
    const VLDDocumentView* view = frontDrawingView();
    if (!view)
        return;
    const VLDDocumentView::Graphics graphics =
        view->pasteboardPromises().expandToIncludeContainedText(view->orderedSelectedGraphics());
    if (graphics.empty())
        return;
    PlistArray lists;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const Ref<VLDGraphic> converted =
            graphic->requiresLibraryConversion() ? graphic->convertForLibrary() : nullptr;
        lists.push_back((converted ? converted : graphic)->propertyListRepresentation());
    }
    if (replace)
        elementView->replaceGraphicWithArrayOfPropertyLists(lists, {}, nullptr);
    else
        elementView->pasteGraphicsWithArrayOfPropertyLists(lists, {}, VLDLibPresentationView::kNotFound,
                                                           nullptr);
}

void VLDLibPalette::useLibElementButtonAction() {
    VLDDocumentView* view = frontDrawingView();
    if (!view)
        return;
    const PlistValue dictionary = elementView->seletedLibraryGraphicElements();
    if (dictionary.count() > 0)
        PasteCommands(*view).addGraphicsWithArrayOfPropertyLists(dictionary);
    syncPalette();
}

void VLDLibPalette::removeLibElementButtonAction() {
    elementView->removeSeletedLibraryElements();
    updateChangeCount();
    syncPalette();
}

VLDDocumentView* VLDLibPalette::frontDrawingView() {
    if (const std::function<VLDDocumentView*()>& source = frontDrawingSource())
        return source();
    const VLDDocument* document = VLDPanel::mainWindowDocument();
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

void VLDLibPalette::setFrontDrawingViewSource(std::function<VLDDocumentView*()> source) {
    frontDrawingSource() = std::move(source);
}
