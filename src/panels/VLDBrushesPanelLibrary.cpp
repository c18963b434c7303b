/*
 * Keeps the panel's brush table in step with the stored brush library and carries out the actions
 * that change or use it. The shared state is `library`, the list in memory. Adding, deleting,
 * reordering and loading factory brushes edit that list and then go through writeUseBrushTable,
 * which stores it and refreshes the rows, the popup and the panel. Drops and duplicate warnings
 * are put off with timers on the main run loop, so they take effect after the action that caused
 * them has returned. Import, export and copy translate between brushes and property list data
 * through VLDBrushLibrary.
 */
#include "panels/VLDBrushesPanel.h"

#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphicRef.h"
#include "panels/VLDBrushLibrary.h"

#include "platform/Alert.h"
#include "platform/FileReplacement.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/SavePanel.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"

using platform::Ref;

// An empty library is filled with the factory brushes and stored at once. That path returns early
// because writeUseBrushTable already refreshes the rows and the popup.
void VLDBrushesPanel::readUseBrushes() {
    VLDBrushLibrary::Read read = VLDBrushLibrary::readLibrary();
    library = std::move(read.brushes);
    if (library.empty()) {
        library = VLDBrushLibrary::factoryBrushes();
        if (!library.empty())
            writeUseBrushTable();
        return;
    }
    useRows.setUseBrushTable(library);
    buildUseBrushesPopup();
    queueSyncPanel();
}

// Storing comes first: if the write fails, the rows, the popup and the panel keep what they showed
// before, and the caller gets false.
bool VLDBrushesPanel::writeUseBrushTable() {
    if (!VLDBrushLibrary::writeLibrary(library))
        return false;
    useRows.setUseBrushTable(library);
    buildUseBrushesPopup();
    syncPanel();
    return true;
}

// The lookup for missing factory brushes runs on the first call and again after a deletion clears
// `factoryChecked`. Calls in between withdraw the offer without looking.
void VLDBrushesPanel::buildUseBrushesPopup() {
    if (!factoryChecked)
        factoryOffered = !VLDBrushLibrary::missingFactoryBrushes(library).empty();
    else
        factoryOffered = false;
    factoryChecked = true;
}

void VLDBrushesPanel::loadFactoryBrushes() {
    const std::vector<Ref<const VLDBrush>> missing = VLDBrushLibrary::missingFactoryBrushes(library);
    if (missing.empty())
        return;
    library.insert(library.end(), missing.begin(), missing.end());
    writeUseBrushTable();
}

// Returns the brushes that were already in the library. Writing is skipped when nothing was added,
// so a drop consisting of duplicates leaves the stored library untouched.
std::vector<Ref<const VLDBrush>> VLDBrushesPanel::insertUseBrushes(const std::vector<Ref<const VLDBrush>>& brushes,
                                                                   std::size_t index) {
    const VLDBrushLibrary::Inserted inserted = VLDBrushLibrary::insertBrushes(library, brushes, index);
    if (inserted.added > 0)
        writeUseBrushTable();
    // The selection has to follow the write above, because writing hands the rows a new table.
    if (!inserted.duplicates.empty()) {
        useRows.selectBrushes(inserted.duplicates);
        const std::string text = VLDBrushLibrary::duplicateWarningText(inserted.duplicates);
        if (duplicateWarning)
            duplicateWarning->invalidate();
        // The alert is modal, so it waits for a timer instead of blocking the caller. A warning
        // still pending is invalidated first, so two quick inserts show one alert, for the later
        // one. The text is captured by value and needs nothing from the panel when the timer
        // fires.
        duplicateWarning =
            platform::Timer::timerWithTimeInterval(kBadNameDelay, false, [text](platform::Timer&) {
                const Ref<platform::Alert> alert = platform::make<platform::Alert>();
                alert->setAlertStyle(platform::AlertStyle::informational);
                alert->setMessageText(localizedAppString("Duplicate Brush"));
                alert->setInformativeText(text);
                alert->addButtonWithTitle(localizedAppString("OK"));
                alert->runModal();
            });
        platform::RunLoop::main().addTimer(duplicateWarning);
    }
    return inserted.duplicates;
}

void VLDBrushesPanel::windowDidLoad() {
    VLDGraphicPanel::windowDidLoad();
    readUseBrushes();
}

void VLDBrushesPanel::nothingUseBrushAction() {
    if (!leadGraphic())
        applyBrush(VLDBrush::sharedDefaultDefault());
}

void VLDBrushesPanel::useBrushPopupAction(std::size_t index) {
    if (index >= library.size())
        return;
    // A reference of its own keeps the brush at hand for the action name below, whatever applying
    // it does to the table.
    const Ref<const VLDBrush> brush = library[index];
    applyBrush(brush);
    if (platform::UndoManager* undo = undoManager()) {
        // An unnamed brush is called by its zero-based index: the one at index 3 gives "Use Brush
        // Brush 3" before localization.
        const std::optional<std::string> name = brush->nameBrush();
        undo->setActionName(localizedAppString("Use Brush") + " " +
                            name.value_or(localizedAppString("Brush") + " " + std::to_string(index)));
    }
    syncPanel();
}

void VLDBrushesPanel::toUseTableAction() {
    if (const Ref<const VLDBrush> brush = brushPanelTarget())
        insertUseBrushes({brush}, VLDBrushLibrary::kAppend);
}

void VLDBrushesPanel::deleteUseBrushes(const std::vector<Ref<const VLDBrush>>& selected) {
    if (selected.empty() || !VLDBrushLibrary::deleteBrushes(library, selected))
        return;
    // Must be cleared before the write, which rebuilds the popup: a factory brush deleted here can
    // then be offered again.
    factoryChecked = false;
    writeUseBrushTable();
}

// True means that the file held brushes, not that the library grew: a file of duplicates also
// returns true.
bool VLDBrushesPanel::importBrushFile(const std::filesystem::path& path) {
    if (!VLDBrushLibrary::importAcceptsFile(path))
        return false;
    const std::vector<Ref<const VLDBrush>> brushes = VLDBrushLibrary::brushesOfFile(path);
    if (brushes.empty())
        return false;
    insertUseBrushes(brushes, VLDBrushLibrary::kAppend);
    // The rows of all of them show selected, the ones already there too.
    useRows.selectBrushes(brushes);
    return true;
}

bool VLDBrushesPanel::exportBrushes(const std::vector<Ref<const VLDBrush>>& brushes,
                                    const std::filesystem::path& path) {
    // Brushes that give no data end in a silent false; a failed file write further down is shown
    // to the user with its reason.
    const std::optional<platform::PlistData> data = VLDBrushLibrary::exportData(brushes);
    if (!data)
        return false;
    std::string reason;
    if (platform::FileReplacement::replaceContents(path, *data, &reason))
        return true;
    platform::Alert::alertWithError(*platform::ErrorInfo::platform(platform::PlatformErrorCode::fileWrite,
                                                                   "The brushes could not be exported.", reason))
        ->runModal();
    return false;
}

void VLDBrushesPanel::useRowAction(std::size_t row) {
    if (!useRows.rowTakesClicks(row))
        return;
    useUseBrush(useRows.useUseBrush(row));
    syncPanel();
}

void VLDBrushesPanel::applyRowAction(std::size_t row) {
    if (useRows.rowTakesClicks(row) && useRows.applyEnabled(row))
        applyBrush(useRows.rows()[row].brush);
}

void VLDBrushesPanel::selectRowAction(std::size_t row, platform::ModifierFlags flags) {
    if (!useRows.rowTakesClicks(row))
        return;
    useRows.selectView(row, flags);
    syncPanel();
}

// Works out the new order at the time of the drop and puts it in place when the timer fires. No
// order from the rows means no change.
void VLDBrushesPanel::moveUseRowsAction(const std::vector<Ref<const VLDBrush>>& brushes, std::size_t row, bool upper) {
    const std::optional<std::vector<Ref<const VLDBrush>>> order = useRows.dropBrushes(brushes, row, upper);
    if (!order)
        return;
    // Moves and drops share this one timer, so a newer one of either kind replaces a change that
    // has not yet happened.
    if (pendingUseDrop)
        pendingUseDrop->invalidate();
    pendingUseDrop = platform::Timer::timerWithTimeInterval(kBadNameDelay, false, [this, moved = *order](platform::Timer&) {
        pendingUseDrop = nullptr;
        library = moved;
        writeUseBrushTable();
    });
    platform::RunLoop::main().addTimer(pendingUseDrop);
}

void VLDBrushesPanel::dropUseBrushesAction(const std::vector<Ref<const VLDBrush>>& brushes,
                                           std::optional<std::size_t> row, bool upper) {
    if (brushes.empty())
        return;
    // The index is fixed now, from the row under the mouse, and not when the timer fires.
    const std::size_t index = useRows.dropIndex(row, upper);
    if (pendingUseDrop)
        pendingUseDrop->invalidate();
    pendingUseDrop = platform::Timer::timerWithTimeInterval(kBadNameDelay, false, [this, brushes, index](platform::Timer&) {
        pendingUseDrop = nullptr;
        insertUseBrushes(brushes, index);
    });
    platform::RunLoop::main().addTimer(pendingUseDrop);
}

void VLDBrushesPanel::addUseBrushTableAction() {
    const Ref<platform::OpenPanel> open = platform::make<platform::OpenPanel>();
    open->setCanChooseFiles(true);
    open->setCanChooseDirectories(false);
    open->setAllowsMultipleSelection(false);
    open->setAllowedFileTypes({"txt", "TXT", "plist"});
    if (open->runModal() == platform::kModalResponseOK)
        importBrushFile(open->url());
}

void VLDBrushesPanel::exportBrushAction() {
    const std::vector<Ref<const VLDBrush>> selected = selectedUseBrushes();
    // Tried before the save panel opens, so the user is not asked for a file name when there is
    // nothing to write.
    if (selected.empty() || !VLDBrushLibrary::exportData(selected))
        return;
    const Ref<platform::SavePanel> save = platform::make<platform::SavePanel>();
    save->setAllowedFileTypes({"txt", "TXT"});
    if (save->runModal() == platform::kModalResponseOK)
        exportBrushes(selected, save->url());
}

void VLDBrushesPanel::copyBrushAction() {
    // The data is made before the pasteboard is cleared, so a selection that gives none leaves the
    // earlier contents in place.
    const std::optional<platform::PlistData> data = VLDBrushLibrary::exportData(selectedUseBrushes());
    if (!data)
        return;
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    if (!pasteboard)
        return;
    pasteboard->clearContents();
    pasteboard->setData(*data, kPropertyDragType);
}
