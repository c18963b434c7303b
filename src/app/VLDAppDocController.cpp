/*
 * Keeps the lists of open drawings and libraries and takes documents through opening, saving,
 * reverting, duplicating, printing and closing. Each list holds its most recently used document
 * first, and the front drawing is the current one that places new windows and sets the open
 * panel's folder. A document is read, given its window controllers, listed and then shown through
 * the display, which may be absent. Closing by the user first settles unsaved changes, then drops
 * the list entry, closes the document and takes its window away. Drawings and libraries share one
 * run of "Untitled" numbers.
 */
#include "app/VLDAppDocController.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDShellDocuments.h"
#include "app/VLDShellSaving.h"
#include "document/DocumentFileKind.h"
#include "document/DocumentHooks.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDWindowConfiguration.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibPalette.h"
#include "panels/fontmaps/VLDFontMapController.h"

#include "platform/Alert.h"
#include "platform/FileWrapper.h"
#include "platform/GzipData.h"
#include "platform/RecentDocuments.h"
#include "platform/RunLoop.h"
#include "platform/SavePanel.h"
#include "platform/Screen.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>

using platform::ErrorInfo;
using platform::PlistValue;
using platform::Ref;

namespace {

// How often, and how far apart, an imported drawing is looked at until its layers are read.
constexpr int kAnalysisChecks = 600;
// With 600 checks the delays add up to 600 × 0.05 = 30 in the run loop's unit of time, after which
// the wait ends without an analysis.
constexpr double kAnalysisCheckDelay = 0.05;

// The gzip reader's buffer and the most it reads into it at once.
constexpr std::size_t kUnzipReadChunk = 524'272;

// Graphics drawn off the page stay in view on the canvas around it: a new drawing whose default layout
// has no margin of its own gets the factory one. The rulers and the grid keep their origin at the page's
// corner, as when the margin is changed in the page layout.
void giveCanvasMargin(VLDDocument& document, VLDPagesSpec& pages) {
    if (pages.canvasMargin() > 0)
        return;
    // The same margin goes to both page settings and to the layers' origins: with a margin of 50,
    // an origin at (0, 0) moves to (50, 50). Changing only one of them would part the rulers from
    // the page's corner.
    const double margin = VLDPagesSpec::newDrawingCanvasMargin();
    pages.setCanvasMargin(margin);
    pages.setNonFullScreenCanvasMargin(margin);
    for (const Ref<VLDLayer>& layer : document.layers()) {
        const Ref<VLDScale>& scale = layer->vldScale();
        if (scale)
            scale->setOrigin({scale->origin().x + margin, scale->origin().y + margin});
    }
}

// The formats the program opens: the drawings and the libraries, and the files it imports as new drawings.
constexpr std::int32_t kOpenableDocumentTypes[] = {
    kDocumentTypeGraphic,       kDocumentTypeBinary, kDocumentTypeBundle, kDocumentTypeLibraryText,
    kDocumentTypeLibraryBinary, kDocumentTypePDF,    kDocumentTypeEPS,    kDocumentTypeSVG,
    kDocumentTypeSVGZ,          kDocumentTypeDXF,    kDocumentTypePNG,    kDocumentTypeJPEG,
    kDocumentTypeTIFF,          kDocumentTypeGIF,    kDocumentTypeBMP};

// A document's window title: its file name, the name of the picture it was made from, or "Untitled"
// numbered from the second one on.
std::string displayNameOf(const platform::Document& document, int untitledNumber,
                          const std::optional<std::string>& importedName = std::nullopt) {
    // The file name comes first, so an imported or copied drawing drops its given name once it is
    // saved.
    if (!document.fileURL().empty())
        return std::filesystem::path(document.fileURL()).filename().string();
    if (importedName)
        return *importedName;
    const std::string untitled = localizedAppString("Untitled");
    // Both 0 and 1 give plain "Untitled", and 2 gives "Untitled 2".
    return untitledNumber > 1 ? untitled + " " + std::to_string(untitledNumber) : untitled;
}

// The bytes a drawing is stored in: its file's, or all its members' for a package; 0 where unknown.
std::uintmax_t storedBytesOf(const std::filesystem::path& path) {
    // The calls with an error code do not throw for a path that is missing or cannot be read, so a
    // failed size check only leaves the progress display out and the open itself reports the
    // problem.
    std::error_code failed;
    if (!std::filesystem::is_directory(path, failed)) {
        const std::uintmax_t size = std::filesystem::file_size(path, failed);
        return failed ? 0 : size;
    }
    std::uintmax_t total = 0;
    // An error while walking ends the loop, and what was added up so far is returned.
    for (std::filesystem::recursive_directory_iterator member(path, failed), end; !failed && member != end;
         member.increment(failed)) {
        // Kept apart from the walk's own error code, so a member whose kind cannot be read is
        // passed over without ending the loop.
        std::error_code unknown;
        if (member->is_regular_file(unknown))
            total += member->file_size(unknown);
    }
    return total;
}

// While a large drawing is read and its window made, the display shows that the open goes on; it ends on
// every way out of the open.
class OpeningProgress {
public:
    // The size is measured only when there is a display. For a smaller drawing the member stays
    // null, which turns both the start and the end into nothing.
    OpeningProgress(VLDDocumentDisplay* display, const std::filesystem::path& path)
        : display(display && storedBytesOf(path) >= VLDAppDocController::openingProgressBytes ? display
                                                                                              : nullptr) {
        if (this->display)
            this->display->openingStarted(path.filename().string());
    }
    ~OpeningProgress() {
        if (display)
            display->openingEnded();
    }
    // A copy would report the end of the same opening twice.
    OpeningProgress(const OpeningProgress&) = delete;
    OpeningProgress& operator=(const OpeningProgress&) = delete;

private:
    // Null when no start was reported.
    VLDDocumentDisplay* display;
};

// Files opened by different spellings of one path are the same drawing.
std::filesystem::path comparablePath(const std::filesystem::path& path) {
    // Resolves links and relative parts as far as the path exists, so a file that is gone can
    // still be compared. When that fails, only the text is tidied: "a/./b/../c.svg" becomes
    // "a/c.svg".
    std::error_code failed;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failed);
    return failed ? path.lexically_normal() : canonical;
}

} // namespace

// An open drawing as the shell's queries see it.
class VLDShellDrawing : public VLDShellDocument {
public:
    // Borrows the drawing; the Entry that owns this shell also holds the reference that keeps the
    // drawing alive.
    explicit VLDShellDrawing(VLDDocument& document) : document(document) {}

    Kind documentKind() const override { return Kind::drawing; }
    Ref<platform::Object> graphicView() const override {
        // The cast gives null for a view that is no platform object. The returned reference lets
        // the delegate's release queue hold the view after the drawing has let it go.
        return Ref<platform::Object>::retaining(dynamic_cast<platform::Object*>(document.graphicView()));
    }
    Ref<platform::Object> graphicController() const override {
        return Ref<platform::Object>::retaining(document.documentWindow());
    }
    PlistValue docWindowConfiguratonDictionary() const override {
        // A drawing without a window gives a null value, which buildOpenAtTerminateDocConfigDicts
        // leaves out.
        const DocumentWindow* window = document.documentWindow();
        return window ? window->docWindowConfiguratonDictionary() : PlistValue();
    }

    VLDDocument& document;
};

// An open library as the shell's queries see it.
class VLDShellLibrary : public VLDShellDocument {
public:
    // Borrows the library as VLDShellDrawing borrows its drawing. A library reports neither view
    // nor controller, so the delegate's release queue takes nothing from it.
    explicit VLDShellLibrary(VLDLibDocument& library) : library(library) {}

    Kind documentKind() const override { return Kind::library; }
    VLDShellLibPalette* libPalette() const override { return library.libPalette(); }
    Ref<platform::Object> graphicView() const override { return nullptr; }
    Ref<platform::Object> graphicController() const override { return nullptr; }
    PlistValue docWindowConfiguratonDictionary() const override { return PlistValue(); }

    VLDLibDocument& library;
};

// The shell refers to the library and is declared after it, so it is destroyed first and does not
// outlive what it refers to.
struct VLDAppDocController::LibraryEntry {
    Ref<VLDLibDocument> library;
    std::unique_ptr<VLDShellLibrary> shell;
    // 0 for a library that came from a file; otherwise drawn from the same run of numbers as the
    // drawings.
    int untitledNumber = 0;
};

// The member order matters as in LibraryEntry: the shell goes before the reference to its drawing.
struct VLDAppDocController::Entry {
    Ref<VLDDocument> document;
    std::unique_ptr<VLDShellDrawing> shell;
    // 1 for the first untitled drawing of the run, 2 for the next and so on; 0 for a drawing read from a
    // file.
    int untitledNumber = 0;
};

// Constructor and destructor are defined here because destroying the entry lists needs the full
// definitions of Entry and LibraryEntry.
VLDAppDocController::VLDAppDocController() = default;

VLDAppDocController::~VLDAppDocController() = default;

std::string VLDAppDocController::displayNameForType(std::string_view typeName) {
    return displayNameForTypeName(typeName);
}

std::vector<std::string> VLDAppDocController::openableExtensions() {
    std::vector<std::string> extensions;
    for (const std::int32_t type : kOpenableDocumentTypes)
        for (std::string& extension : usualExtensionsForDocumentType(type))
            extensions.push_back(std::move(extension));
    return extensions;
}

// The order is what the panel is given: one kind joining all the openable extensions, then one
// kind per format, then "All Files" with an empty extension list.
std::vector<platform::OpenPanel::FileKind> VLDAppDocController::openableFileKinds() {
    std::vector<platform::OpenPanel::FileKind> kinds{
        {localizedAppString("All Readable Files"), openableExtensions()}};
    for (const std::int32_t type : kOpenableDocumentTypes)
        kinds.push_back(
            {displayNameForTypeName(typeNameForDocumentType(type)), usualExtensionsForDocumentType(type)});
    kinds.push_back({localizedAppString("All Files"), {}});
    return kinds;
}

// Holds one extension at most, and none when the bundle type has no extension.
std::vector<std::string> VLDAppDocController::packageExtensions() {
    std::vector<std::string> extensions;
    if (std::optional<std::string> extension = extensionForDocumentType(kDocumentTypeBundle))
        extensions.push_back(std::move(*extension));
    return extensions;
}

bool VLDAppDocController::isLibraryPath(const std::filesystem::path& path) {
    const std::int32_t type = documentTypeOfFile(path);
    return type == kDocumentTypeLibraryText || type == kDocumentTypeLibraryBinary;
}

// The pointers are borrowed from the entries, front drawing first, and hold only while those
// drawings stay listed or are retained elsewhere.
std::vector<VLDDocument*> VLDAppDocController::documents() const {
    std::vector<VLDDocument*> open;
    for (const auto& entry : entries)
        open.push_back(entry->document.get());
    return open;
}

VLDDocument* VLDAppDocController::currentDocument() const {
    return entries.empty() ? nullptr : entries.front()->document.get();
}

// Moves the drawing to the front and keeps the order of the others: with A, B, C open, C becoming
// main gives C, A, B. The main library is cleared even when the drawing is not listed.
void VLDAppDocController::documentBecameMain(VLDDocument& document) {
    mainLibrary = nullptr;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return entry->document.get() == &document; });
    if (found != entries.end())
        std::rotate(entries.begin(), found, found + 1);
}

void VLDAppDocController::documentLostItsFile(VLDDocument& document) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return entry->document.get() == &document; });
    if (found == entries.end())
        return;
    // A number is given only to a drawing that has neither a number nor a name of its own, so an
    // earlier "Untitled 2" keeps its number.
    if ((*found)->untitledNumber == 0 && !document.displayName())
        (*found)->untitledNumber = nextUntitledNumber();
    if (documentDisplay)
        documentDisplay->updateDocumentWindowTitle(document);
}

// Drawings without a file are passed over, since an empty path says nothing about which drawing is
// meant.
VLDDocument* VLDAppDocController::documentForURL(const std::filesystem::path& path) const {
    const std::filesystem::path wanted = comparablePath(path);
    for (const auto& entry : entries)
        if (!entry->document->fileURL().empty() && comparablePath(entry->document->fileURL()) == wanted)
            return entry->document.get();
    return nullptr;
}

// Compares addresses, not paths. Null is a normal answer: a drawing opened without display, as for
// printing, is not listed.
const VLDAppDocController::Entry* VLDAppDocController::entryFor(const VLDDocument& document) const {
    for (const auto& entry : entries)
        if (entry->document.get() == &document)
            return entry.get();
    return nullptr;
}

// A drawing outside the list counts as number 0, so without a file or a name it is called
// "Untitled".
std::string VLDAppDocController::displayNameForDocument(const VLDDocument& document) const {
    const Entry* entry = entryFor(document);
    return displayNameOf(document, entry ? entry->untitledNumber : 0, document.displayName());
}

std::string VLDAppDocController::displayNameForDocument(const VLDLibDocument& library) const {
    const LibraryEntry* entry = entryFor(library);
    return displayNameOf(library, entry ? entry->untitledNumber : 0);
}

// Drawings come first, then libraries, each list from its front. The entries own the shells, so
// the pointers end with them.
std::vector<VLDShellDocument*> VLDAppDocController::shellDocuments() const {
    std::vector<VLDShellDocument*> shells;
    for (const auto& entry : entries)
        shells.push_back(entry->shell.get());
    for (const auto& entry : libraries)
        shells.push_back(entry->shell.get());
    return shells;
}

// One more than the highest number in either list, not the first gap: with 1 and 3 open the next
// is 4. Once 3 is closed the next is 2, so a number can come back. With none open it is 1.
int VLDAppDocController::nextUntitledNumber() const {
    int highest = 0;
    for (const auto& open : entries)
        highest = std::max(highest, open->untitledNumber);
    for (const auto& open : libraries)
        highest = std::max(highest, open->untitledNumber);
    return highest + 1;
}

void VLDAppDocController::addDocument(Ref<VLDDocument> document) {
    auto entry = std::make_unique<Entry>();
    // The shell and the number are taken from the drawing before its reference is moved into the
    // entry, since the moved reference can no longer be used to reach it.
    entry->shell = std::make_unique<VLDShellDrawing>(*document);
    if (document->fileURL().empty() && !document->displayName())
        entry->untitledNumber = nextUntitledNumber();
    entry->document = std::move(document);
    // Goes in at the front, which makes it the current drawing at once; whatever depends on the
    // previous front drawing must be worked out before this call.
    entries.insert(entries.begin(), std::move(entry));
}

std::vector<VLDLibDocument*> VLDAppDocController::libraryDocuments() const {
    std::vector<VLDLibDocument*> open;
    for (const auto& entry : libraries)
        open.push_back(entry->library.get());
    return open;
}

const VLDAppDocController::LibraryEntry* VLDAppDocController::entryFor(const VLDLibDocument& library) const {
    for (const auto& entry : libraries)
        if (entry->library.get() == &library)
            return entry.get();
    return nullptr;
}

void VLDAppDocController::libraryBecameMain(VLDLibDocument& library) {
    const auto found = std::find_if(libraries.begin(), libraries.end(),
                                    [&](const auto& entry) { return entry->library.get() == &library; });
    // A library that is not listed leaves both the order and the main library as they were.
    if (found == libraries.end())
        return;
    std::rotate(libraries.begin(), found, found + 1);
    mainLibrary = &library;
}

void VLDAppDocController::addLibrary(Ref<VLDLibDocument> library) {
    auto entry = std::make_unique<LibraryEntry>();
    entry->shell = std::make_unique<VLDShellLibrary>(*library);
    if (library->fileURL().empty())
        entry->untitledNumber = nextUntitledNumber();
    entry->library = std::move(library);
    // Both the reference and the entry are moved away by the next step. The library itself stays
    // where it is in memory, so this reference remains good.
    VLDLibDocument& added = *entry->library;
    libraries.insert(libraries.begin(), std::move(entry));
    added.makeWindowControllers();
    mainLibrary = &added;
    if (documentDisplay)
        documentDisplay->showLibraryWindow(added);
}

// Returns null when the library cannot be made; the caller's error slot is passed on to the call
// that makes it.
Ref<VLDLibDocument> VLDAppDocController::newVMLibAction(Ref<const ErrorInfo>* error) {
    const std::optional<std::string> typeName = typeNameForDocumentType(kDocumentTypeLibraryText);
    Ref<VLDLibDocument> library = VLDLibDocument::initWithType(typeName.value_or(""), error);
    if (library)
        addLibrary(library);
    return library;
}

VLDLibDocument* VLDAppDocController::openLibraryWithContentsOfURL(const std::filesystem::path& path,
                                                                  Ref<const ErrorInfo>* error) {
    const std::filesystem::path wanted = comparablePath(path);
    for (const auto& entry : libraries)
        if (!entry->library->fileURL().empty() && comparablePath(entry->library->fileURL()) == wanted) {
            // Taken before libraryBecameMain turns the list round. Afterwards the loop's entry
            // names a slot that may hold another library: with A, B open and B asked for, the
            // second slot then holds A.
            VLDLibDocument& open = *entry->library;
            libraryBecameMain(open);
            if (documentDisplay)
                documentDisplay->showLibraryWindow(open);
            return &open;
        }
    const std::string typeName = typeNameForDocumentType(documentTypeOfFile(path)).value_or("");
    // The new library is not listed until it has been read without an error, so the failing ways
    // out have only to close it.
    Ref<VLDLibDocument> library = platform::make<VLDLibDocument>();
    if (!library->readFromURL(path.string(), typeName, error)) {
        library->close();
        return nullptr;
    }
    // A file that gives no library is refused, not opened empty: saving it would overwrite the file.
    if (Ref<const ErrorInfo> readError = library->documentReadError()) {
        platform::storeFirstError(error, std::move(readError));
        library->close();
        return nullptr;
    }
    library->setFileType(typeName);
    addLibrary(library);
    noteRecentDocument(path);
    // The pointer stays good after the local reference ends because the list entry holds its own.
    return library.get();
}

bool VLDAppDocController::saveLibrary(VLDLibDocument& library, bool chooseFile) {
    if (!saveLibraryDocument(library, chooseFile))
        return false;
    // The path is read after the save, which may have given the library a new file.
    noteRecentDocument(library.fileURL());
    if (documentDisplay && entryFor(library))
        documentDisplay->updateLibraryWindowTitle(library);
    return true;
}

bool VLDAppDocController::performClose(VLDLibDocument& library) {
    // closeLibrary removes the list's reference, so this one keeps the library alive until the
    // close is over. A cancelled question or a failed save returns false and leaves it open.
    Ref<VLDLibDocument> held = Ref<VLDLibDocument>::retaining(&library);
    if (!saveBeforeClosing(library))
        return false;
    closeLibrary(library);
    return true;
}

// Asks nothing about unsaved changes; performClose and terminate do that beforehand. The entry
// goes first, so the library is already off the list when it closes and when the display takes its
// window away.
void VLDAppDocController::closeLibrary(VLDLibDocument& library) {
    Ref<VLDLibDocument> held = Ref<VLDLibDocument>::retaining(&library);
    libraries.erase(std::remove_if(libraries.begin(), libraries.end(),
                                   [&](const auto& entry) { return entry->library.get() == &library; }),
                    libraries.end());
    if (mainLibrary == &library)
        mainLibrary = nullptr;
    if (!library.isClosed())
        library.close();
    if (documentDisplay)
        documentDisplay->closeLibraryWindow(library);
}

namespace {

// The screens and the front drawing's window that a new drawing's window is placed by.
NewDrawingEnvironment placementEnvironment(const VLDDocument* front) {
    NewDrawingEnvironment environment;
    environment.screens.mainVisibleFrame = platform::Screen::mainScreenVisibleFrame();
    for (const platform::Rect& frame : platform::Screen::screenFrames())
        environment.screens.visibleFrames.push_back(frame);
    // A new window steps down from the front one rather than covering it.
    if (front)
        if (const DocumentWindow* window = front->documentWindow(); window && window->isWindowLoaded())
            environment.frontmostWindowFrame = window->windowFrame();
    // The front window's frame stays unset when there is no front drawing or its window is not
    // loaded yet.
    return environment;
}

} // namespace

platform::Rect VLDAppDocController::newDrawingWindowFrame() const {
    return cascadeWindowFrame(placementEnvironment(currentDocument()));
}

PlistValue VLDAppDocController::newDrawingConfiguration() const {
    return newDrawingWindowConfigDictionary(placementEnvironment(currentDocument()));
}

bool VLDAppDocController::displayNewDrawing(const Ref<VLDDocument>& document) {
    // Worked out before the new drawing is listed: afterwards currentDocument would be the new
    // drawing itself, and its window would be placed by its own frame.
    const PlistValue configuration = newDrawingConfiguration();
    document->makeWindowControllers();
    // Contents that did not read were told and the drawing closed.
    if (document->isClosed())
        return false;
    addDocument(document);
    if (documentDisplay)
        documentDisplay->showDocumentWindow(*document, configuration);
    return true;
}

// Nothing is read here, so the error slot is left alone. The page setup goes in first because the
// margin step changes it together with the layers.
Ref<VLDDocument> VLDAppDocController::openUntitledDocumentAndDisplay(Ref<const ErrorInfo>* /*error*/) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
    pages->setDisplayRulers(true);
    document->setPagesSpec(pages);
    giveCanvasMargin(*document, *pages);
    document->setVLDPrintInfo(platform::make<VLDPrintInfo>());
    displayNewDrawing(document);
    return document;
}

// The completion may be empty and is otherwise called once, before this returns. It gets the
// drawing on success, null with an error when reading failed, and null without an error when the
// drawing has already told its failure. Without display the drawing is not listed and gets no
// window, so it lives past the completion only if the completion keeps a reference.
void VLDAppDocController::openDocumentWithContentsOfURL(const std::filesystem::path& path, bool display,
                                                        const OpenCompletion& completion) {
    if (display) {
        // A file that is already open is brought to the front instead of being read into a second
        // drawing. This holds only with display: a print reads the file afresh.
        if (VLDDocument* open = documentForURL(path)) {
            documentBecameMain(*open);
            if (documentDisplay)
                documentDisplay->orderFrontDocumentWindow(*open);
            if (completion)
                completion(open, nullptr);
            return;
        }
    }
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<const ErrorInfo> error;
    std::optional<OpeningProgress> progress;
    if (display)
        progress.emplace(documentDisplay, path);
    if (!openDrawing(*document, path, &error)) {
        // Ended before the completion runs, because the completion may show a modal alert and the
        // progress would stay up behind it.
        progress.reset();
        document->close();
        if (completion)
            completion(nullptr, error);
        return;
    }
    if (display) {
        document->makeWindowControllers();
        // Contents that did not read were told and the document closed: no window is bound to the file,
        // so no save can write the empty drawing over it.
        if (document->isClosed()) {
            progress.reset();
            if (completion)
                completion(nullptr, nullptr);
            return;
        }
        // A drawing keeps the window it was saved with; a file of another kind has no place of its own and
        // steps down from the front window as a new drawing does, rather than covering the last one opened.
        const std::int32_t type = documentTypeOfFile(path);
        // True for an SVG or a PNG, for instance, and false for the program's own text, binary and
        // bundle forms.
        const bool imported =
            type != kDocumentTypeGraphic && type != kDocumentTypeBinary && type != kDocumentTypeBundle;
        // Must come before addDocument: the frame steps down from the current drawing's window,
        // and addDocument makes the new drawing current.
        const std::optional<platform::Rect> placed =
            imported ? std::optional<platform::Rect>(newDrawingWindowFrame()) : std::nullopt;
        addDocument(document);
        noteRecentDocument(path);
        if (documentDisplay && placed)
            documentDisplay->showImportedDocumentWindow(*document, *placed);
        else if (documentDisplay)
            documentDisplay->showDocumentWindow(*document, PlistValue());
        // The window shows now, and tells itself while its shown layers are still being built.
        progress.reset();
        // Only SVG and DXF files go to the font analysis. A compressed SVG is passed on as plain
        // SVG, so the analysis sees two file types.
        if ((type == kDocumentTypeSVG || type == kDocumentTypeSVGZ || type == kDocumentTypeDXF) &&
            VLDFontMapController::sharedPanelVisible())
            analyseFontsOnceLoaded(document, type == kDocumentTypeDXF ? kDocumentTypeDXF : kDocumentTypeSVG,
                                   kAnalysisChecks);
    }
    if (completion)
        completion(document.get(), nullptr);
}

// Calls itself through the run loop, with one check fewer each time, until the drawing is loaded,
// closed or out of checks. A drawing that is already loaded is analysed at once.
void VLDAppDocController::analyseFontsOnceLoaded(const Ref<VLDDocument>& document, std::int32_t fileType,
                                                 int checksLeft) {
    // The fonts of an imported file, resolved while the font-map panel shows, go to its analysis sheet
    // once the layers hold the graphics: the drawing reads them after its window shows.
    if (document->isClosed() || checksLeft <= 0)
        return;
    if (document->docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded) {
        // The wait does not own the drawing: a drawing that goes away cancels the waits aimed at it, and
        // a wait holding the last reference would free the drawing from inside the run loop's own teardown.
        VLDDocument* waiting = document.get();
        platform::RunLoop::main().performLater(
            waiting, "analyseFontsOnceLoaded",
            [this, waiting, fileType, checksLeft] {
                // Takes a reference for the length of this check, while the raw pointer alone
                // waits in the run loop.
                analyseFontsOnceLoaded(Ref<VLDDocument>::retaining(waiting), fileType, checksLeft - 1);
            },
            kAnalysisCheckDelay);
        return;
    }
    // Asked again because the panel may have been closed during the wait.
    if (VLDFontMapController::sharedPanelVisible())
        VLDFontMapController::sharedPanelController().syncFontMapPanelWithFileType(
            fileType, kFontMapDirectionImport, document.get());
}

namespace {

// Shows the error's own alert, or a general message when there is no error to show.
void alertOpenFailure(const std::filesystem::path& path, const Ref<const ErrorInfo>& error) {
    Ref<platform::Alert> alert;
    if (error) {
        alert = platform::Alert::alertWithError(*error);
    } else {
        alert = platform::make<platform::Alert>();
        alert->setMessageText(localizedAppString("The document could not be opened."));
    }
    // The path only fills an empty explanation, so a reason given by the error is not replaced.
    if (alert->informativeText().empty())
        alert->setInformativeText(path.string());
    alert->runModal();
}

} // namespace

// Needs both a recent list and a path. The path is made absolute because a relative one would
// point elsewhere once the working directory changes.
void VLDAppDocController::noteRecentDocument(const std::filesystem::path& path) const {
    if (recentDocuments && !path.empty())
        recentDocuments->noteNewRecentDocument(std::filesystem::absolute(path),
                                               mimeTypeForDocumentType(documentTypeOfFile(path)));
}

// Takes the paths in turn, and a failure is told before the next one is tried, so one bad file
// does not stop the rest. The completion may refer to the loop's path because it runs before the
// open call returns.
void VLDAppDocController::openDocumentsAtPaths(const std::vector<std::filesystem::path>& paths) {
    for (const std::filesystem::path& path : paths) {
        if (isLibraryPath(path)) {
            Ref<const ErrorInfo> error;
            if (!openLibraryWithContentsOfURL(path, &error))
                alertOpenFailure(path, error);
            continue;
        }
        // Without an error the drawing told its own failure.
        openDocumentWithContentsOfURL(path, true,
                                      [&path](VLDDocument* document, const Ref<const ErrorInfo>& error) {
                                          if (!document && error)
                                              alertOpenFailure(path, error);
                                      });
    }
}

void VLDAppDocController::openDocument() {
    Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setAllowsMultipleSelection(true);
    panel->setAllowedFileTypes(openableExtensions());
    panel->setFileKinds(openableFileKinds());
    panel->setFilePackageTypes(packageExtensions());
    // Starts in the front drawing's folder; a front drawing without a file leaves the panel's own
    // starting folder.
    if (const VLDDocument* front = currentDocument(); front && !front->fileURL().empty())
        panel->setDirectory(std::filesystem::path(front->fileURL()).parent_path());
    if (panel->runModal() != platform::kModalResponseOK)
        return;
    openDocumentsAtPaths(panel->urls());
}

// Closes without asking about changes, so they must be settled before this call. With the drawing
// gone, the panel starts from the folder of the drawing that is now in front.
void VLDAppDocController::reOpenDoc(VLDDocument& document) {
    closeDocument(document);
    openDocument();
}

// False means that nothing was recorded or retitled. A drawing that is not listed can still be
// saved, but has no title to update.
bool VLDAppDocController::saveDocument(VLDDocument& document, bool chooseFile) {
    if (!saveDrawing(document, chooseFile))
        return false;
    noteRecentDocument(document.fileURL());
    if (documentDisplay && entryFor(document))
        documentDisplay->updateDocumentWindowTitle(document);
    return true;
}

bool VLDAppDocController::askToRevert(const std::string& displayName) const {
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText(
        localizedAppString("Do you want to revert to the most recently saved version of the document") +
        " \u201c" + displayName + "\u201d?");
    alert->setInformativeText(localizedAppString("Your current changes will be lost."));
    alert->addButtonWithTitle(localizedAppString("Revert"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    // Only the first button, "Revert", agrees; any other way of closing the alert keeps the
    // changes.
    return alert->runModal() == platform::kAlertFirstButtonReturn;
}

bool VLDAppDocController::revertAfterAsking(platform::Document& document,
                                            const std::string& displayName) const {
    // A document without a file has nothing to go back to, so it returns false before any question
    // is shown.
    if (document.fileURL().empty() || !askToRevert(displayName))
        return false;
    Ref<const ErrorInfo> error;
    if (document.revertToContentsOfURL(document.fileURL(), document.fileType(), &error))
        return true;
    // A failure that brings no error is not shown here, and the result is still false.
    if (error)
        platform::Alert::alertWithError(*error)->runModal();
    return false;
}

bool VLDAppDocController::revertDocumentToSaved(VLDDocument& document) {
    // Keeps the drawing alive while the alert runs, since other code may close it in that time.
    const Ref<VLDDocument> held = Ref<VLDDocument>::retaining(&document);
    if (!revertAfterAsking(document, displayNameForDocument(document)))
        return false;
    // A drawing whose file stopped reading halfway let go of it (documentLostItsFile) and is retitled.
    if (documentDisplay && entryFor(document))
        documentDisplay->updateDocumentWindowTitle(document);
    return true;
}

bool VLDAppDocController::revertDocumentToSaved(VLDLibDocument& library) {
    const Ref<VLDLibDocument> held = Ref<VLDLibDocument>::retaining(&library);
    return revertAfterAsking(library, displayNameForDocument(library));
}

Ref<VLDDocument> VLDAppDocController::duplicateDocument(VLDDocument& document, Ref<const ErrorInfo>* error) {
    // The copy is the drawing as written in the typed archive, read back from memory: nothing touches a
    // disk, and the original keeps its file, its changes and its undo steps.
    const std::string typeName = typeNameForDocumentType(kDocumentTypeBinary).value_or("");
    // The same type name is used for writing and reading, so the copy is read in the form it was
    // written in, whatever the original's file type is.
    const Ref<platform::FileWrapper> contents = document.fileWrapperOfType(typeName, error);
    if (!contents)
        return nullptr;
    Ref<VLDDocument> copy = platform::make<VLDDocument>();
    if (!copy->readFromFileWrapper(contents, typeName, error)) {
        copy->close();
        return nullptr;
    }
    // The copy takes the original's type, not that of the archive it passed through, unless the
    // original has none.
    copy->setFileType(document.fileType().empty() ? typeName : document.fileType());
    // The extension is dropped from a file name: "Plan.svg" gives "Plan copy", while an unsaved
    // "Untitled 2" gives "Untitled 2 copy".
    const std::string name = document.fileURL().empty()
                                 ? displayNameForDocument(document)
                                 : std::filesystem::path(document.fileURL()).stem().string();
    // Set before the copy is listed: addDocument gives an untitled number only to a drawing
    // without a name.
    copy->setDisplayName(name + " " + localizedAppString("copy"));
    // Counts as a change, so closing the copy before it is saved brings up the question about
    // saving.
    copy->updateChangeCount(platform::DocumentChange::done);
    return displayNewDrawing(copy) ? copy : nullptr;
}

void VLDAppDocController::printDocumentAtPath(const std::filesystem::path& path,
                                              const platform::PlistDictionary& settings,
                                              const std::function<void(bool printed)>& done) {
    // Filled in by the completion below, which has run by the time the open call returns.
    bool printed = false;
    // A print without a window has no one to show the reason to but the terminal it came from.
    const auto tell = [&path](const Ref<const ErrorInfo>& error) {
        if (error)
            std::fprintf(stderr, "velonmar: %s: %s %s\n", path.string().c_str(),
                         error->localizedDescription().c_str(), error->failureReason().c_str());
    };
    openDocumentWithContentsOfURL(path, false, [&](VLDDocument* document, const Ref<const ErrorInfo>& error) {
        if (!document) {
            tell(error);
            return;
        }
        if (!error) {
            Ref<const ErrorInfo> printError;
            // An installed printer takes the place of the drawing's own printing; the error then
            // stays empty and nothing is written to the terminal.
            printed = facelessPrinter ? facelessPrinter(*document, settings)
                                      : document->facelessPrint(settings, &printError);
            tell(printError);
        }
        // Closed directly, whether or not it printed: opened without display, it has no list entry
        // or window for closeDocument to remove.
        document->close();
    });
    // Called after failures too, with false, so a caller waiting for the result gets an answer.
    if (done)
        done(printed);
}

VLDAppDocController::UnsavedAnswer
VLDAppDocController::askAboutUnsavedChanges(const std::string& displayName) const {
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText(localizedAppString("Do you want to save the changes you made in the document") +
                          " \u201c" + displayName + "\u201d?");
    alert->setInformativeText(localizedAppString("Your changes will be lost if you don\u2019t save them."));
    // The order of the buttons fixes their meaning in the switch below: first saves, third
    // discards, and "Cancel" as the second falls to the default. Moving a button means changing
    // the cases with it.
    alert->addButtonWithTitle(localizedAppString("Save"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    alert->addButtonWithTitle(localizedAppString("Don\u2019t Save"));
    switch (alert->runModal()) {
    case platform::kAlertFirstButtonReturn:
        return UnsavedAnswer::save;
    case platform::kAlertThirdButtonReturn:
        return UnsavedAnswer::discard;
    default:
        // Closing the question any other way keeps the drawing.
        return UnsavedAnswer::cancel;
    }
}

// True means that the document may close. A save that fails or is cancelled returns false and so
// stops the close like "Cancel"; the save function runs only for the first answer.
bool VLDAppDocController::keepOrDiscardChanges(const std::string& displayName,
                                               const std::function<bool()>& save) const {
    switch (askAboutUnsavedChanges(displayName)) {
    case UnsavedAnswer::save:
        return save();
    case UnsavedAnswer::discard:
        return true;
    case UnsavedAnswer::cancel:
        break;
    }
    return false;
}

bool VLDAppDocController::saveBeforeClosing(VLDDocument& document) {
    if (!document.isDocumentEdited())
        return true;
    // The window comes to the front so that the user sees which drawing the question is about.
    if (documentDisplay)
        documentDisplay->orderFrontDocumentWindow(document);
    return keepOrDiscardChanges(displayNameForDocument(document),
                                [&] { return saveDocument(document, false); });
}

bool VLDAppDocController::saveBeforeClosing(VLDLibDocument& library) {
    if (!library.isDocumentEdited())
        return true;
    // Brings the library's window up before the question, as for a drawing.
    if (documentDisplay)
        documentDisplay->showLibraryWindow(library);
    return keepOrDiscardChanges(displayNameForDocument(library), [&] { return saveLibrary(library, false); });
}

bool VLDAppDocController::performClose(VLDDocument& document) {
    // Holds the drawing from the question through the close, since closeDocument removes the
    // list's reference.
    Ref<VLDDocument> held = Ref<VLDDocument>::retaining(&document);
    if (!saveBeforeClosing(document))
        return false;
    closeDocument(document);
    return true;
}

// Asks nothing, like closeLibrary. The local reference is what keeps the drawing usable after its
// entry is erased; without it the erase could free the drawing before it is closed and its window
// removed. A drawing that is already closed is only taken off the list and off the display.
void VLDAppDocController::closeDocument(VLDDocument& document) {
    Ref<VLDDocument> held = Ref<VLDDocument>::retaining(&document);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const auto& entry) { return entry->document.get() == &document; }),
                  entries.end());
    if (!document.isClosed())
        document.close();
    if (documentDisplay)
        documentDisplay->closeDocumentWindow(document);
}

bool VLDAppDocController::reviewUnsavedDocuments() {
    // Saving may show panels that change the order: walk a copy.
    std::vector<Ref<VLDDocument>> open;
    for (const auto& entry : entries)
        open.push_back(entry->document);
    // The first refusal ends the review. Nothing has been closed by then, and drawings saved on
    // the way stay saved.
    for (const Ref<VLDDocument>& document : open)
        if (!saveBeforeClosing(*document))
            return false;
    // Copied only now, after the drawings' questions, so that it holds the libraries open at this
    // point.
    std::vector<Ref<VLDLibDocument>> openLibraries;
    for (const auto& entry : libraries)
        openLibraries.push_back(entry->library);
    for (const Ref<VLDLibDocument>& library : openLibraries)
        if (!saveBeforeClosing(*library))
            return false;
    return true;
}

// Settles all the questions before closing anything, so a cancel at the last document leaves them
// all open. The closes that follow ask nothing more.
void VLDAppDocController::terminate(const std::function<void()>& quit) {
    if (!reviewUnsavedDocuments())
        return;
    // Each call erases the front entry, which is what brings the loop to its end.
    while (!entries.empty())
        closeDocument(*entries.front()->document);
    while (!libraries.empty())
        closeLibrary(*libraries.front()->library);
    if (quit)
        quit();
}

void VLDAppDocController::buildOpenAtTerminateDocConfigDicts(
    const std::vector<VLDShellDocument*>& documents) {
    std::vector<PlistValue> configurations;
    for (VLDShellDocument* document : documents) {
        // Libraries and null pointers add no configuration, though the full list is still kept
        // below.
        if (!document || document->documentKind() != VLDShellDocument::Kind::drawing)
            continue;
        PlistValue configuration = document->docWindowConfiguratonDictionary();
        if (!configuration.isNull())
            configurations.push_back(std::move(configuration));
    }
    // Replaces the result of an earlier call rather than adding to it.
    terminateConfigs = std::move(configurations);
    terminateDocuments = documents;
    // The drawings stay alive with their windows' parts until the process ends.
    heldAtTerminate.clear();
    // These references outlast the entries, so the drawings are not freed when terminate empties
    // the list.
    for (const auto& entry : entries)
        heldAtTerminate.push_back(entry->document);
}

// Gives no value for an empty path, a missing file or a directory, without throwing for a path
// that cannot be checked. For other paths the result is the gzip reader's, which is given the
// caller's limit in bytes.
std::optional<platform::PlistData>
VLDAppDocController::unzipDataWithContentsOfFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code failed;
    if (path.empty() || !std::filesystem::exists(path, failed) || std::filesystem::is_directory(path, failed))
        return std::nullopt;
    return platform::gzipReadFile(path, kUnzipReadChunk, maxBytes);
}
