#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/SavePanel.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Document;
class RecentDocuments;
} // namespace platform

class VLDAppDelegate;
class VLDDocument;
struct DocumentReadWait;
class VLDLibDocument;
class VLDShellDocument;

// What the document controller asks of the windowing layer, which shows each open drawing in a window
// of its own. Tests use fakes.
class VLDDocumentDisplay {
public:
    virtual ~VLDDocumentDisplay() = default;
    // Shows the window of a document whose window controller was made, and brings it to the front. A
    // new drawing passes the window configuration its window starts with; null keeps the drawing's own.
    virtual void showDocumentWindow(VLDDocument& document, const platform::PlistValue& newConfiguration) = 0;
    // The same for a drawing imported from another kind of file: its own configuration, placed at frame.
    virtual void showImportedDocumentWindow(VLDDocument& document, const platform::Rect& /*frame*/) {
        showDocumentWindow(document, platform::PlistValue());
    }
    // Brings the document's window to the front.
    virtual void orderFrontDocumentWindow(VLDDocument& document) = 0;
    // Takes the document's window away; the document is closed already.
    virtual void closeDocumentWindow(VLDDocument& document) = 0;
    // The document's name changed (it was saved under a new file): its window shows the new one.
    virtual void updateDocumentWindowTitle(VLDDocument& document) = 0;
    // A drawing of name whose file takes a while to read (openingProgressBytes or more) is being opened: the
    // user is shown that the program works on it until openingEnded, which comes once its window shows or
    // the open failed. The windows answer only while the file itself is read (openingWait).
    virtual void openingStarted(const std::string& /*name*/) {}
    virtual void openingEnded() {}
    // Meanwhile, the drawing's file is read: waits for the read with the windows painted, showing the
    // share read and a way to stop; false when the user stopped it. Answering at once leaves the wait to
    // the document, unseen.
    virtual bool openingWait(const DocumentReadWait& /*wait*/) { return true; }
    // The same for a library document, whose window is its palette.
    virtual void showLibraryWindow(VLDLibDocument& /*library*/) {}
    virtual void closeLibraryWindow(VLDLibDocument& /*library*/) {}
    virtual void updateLibraryWindowTitle(VLDLibDocument& /*library*/) {}
};

// The application's document controller: the open drawings front to back and the open libraries, new and
// opened drawings and libraries, closing with the question about unsaved changes, reading files without a
// window (for printing), the drawings noted at quit and the reading of gzip-compressed resource files. Main
// thread only.
class VLDAppDocController {
public:
    using OpenCompletion =
        std::function<void(VLDDocument* document, const platform::Ref<const platform::ErrorInfo>& error)>;
    // Prints a drawing read without a window; false when nothing was printed.
    using FacelessPrinter =
        std::function<bool(VLDDocument& document, const platform::PlistDictionary& settings)>;

    // The answers of the question about unsaved changes.
    enum class UnsavedAnswer { save, cancel, discard };

    VLDAppDocController();
    ~VLDAppDocController();
    VLDAppDocController(const VLDAppDocController&) = delete;
    VLDAppDocController& operator=(const VLDAppDocController&) = delete;

    void setVLDAppDelegate(VLDAppDelegate* delegate) { appDelegate = delegate; }
    VLDAppDelegate* vldAppDelegate() const { return appDelegate; }
    // Null shows nothing: documents are still opened and closed.
    void setDisplay(VLDDocumentDisplay* display) { documentDisplay = display; }
    // A drawing's read, waited for as the display shows it.
    bool waitWhileReading(const DocumentReadWait& wait) const {
        return !documentDisplay || documentDisplay->openingWait(wait);
    }
    // The faceless print of a drawing; the document's own unless another is set.
    void setFacelessPrinter(FacelessPrinter printer) { facelessPrinter = std::move(printer); }
    // Where the files opened and saved are noted for File ▸ Open Recent and the desktop; none keeps no
    // list (tests).
    void setRecentDocuments(platform::RecentDocuments* recent) { recentDocuments = recent; }

    // The display name of a document type name.
    static std::string displayNameForType(std::string_view typeName);
    // The extensions the Open panel offers: the drawing and library formats.
    static std::vector<std::string> openableExtensions();
    // The Open panel's filters: every readable file, each kind the program opens, any file.
    static std::vector<platform::OpenPanel::FileKind> openableFileKinds();
    // The extensions of the formats that are folders, chosen whole in the Open panel like files.
    static std::vector<std::string> packageExtensions();
    // Whether the file at path is a library by its extension.
    static bool isLibraryPath(const std::filesystem::path& path);

    // The open drawings, front first.
    std::vector<VLDDocument*> documents() const;
    // The front drawing; null when none is open.
    VLDDocument* currentDocument() const;
    // The drawing's window became the main window: it moves to the front of the list.
    void documentBecameMain(VLDDocument& document);
    // An open drawing let go of its file (a part of it did not read): it is numbered and titled as an
    // untitled one.
    void documentLostItsFile(VLDDocument& document);
    // The open drawing read from path; null when none is.
    VLDDocument* documentForURL(const std::filesystem::path& path) const;
    // The window title of an open drawing or library: its file name, the name of the picture an untitled
    // drawing was made from, or "Untitled" numbered from the second one on.
    std::string displayNameForDocument(const VLDDocument& document) const;
    std::string displayNameForDocument(const VLDLibDocument& library) const;

    // The open libraries, most recently made main first.
    std::vector<VLDLibDocument*> libraryDocuments() const;
    // The library whose window is the main window; null when a drawing's is, or none is open.
    VLDLibDocument* currentLibraryDocument() const { return mainLibrary; }
    // The library's window became the main window: the commands act on it until a drawing's does.
    void libraryBecameMain(VLDLibDocument& library);
    // New Library: an empty library in the text form, shown in its palette; null with the error when
    // none can be made.
    platform::Ref<VLDLibDocument> newVMLibAction(platform::Ref<const platform::ErrorInfo>* error);
    // Reads the library at path and shows it in its palette (an open library of that file is brought to
    // the front instead); null with the error when it cannot be read.
    VLDLibDocument* openLibraryWithContentsOfURL(const std::filesystem::path& path,
                                                 platform::Ref<const platform::ErrorInfo>* error);
    // Save and Save As on a library, as on a drawing.
    bool saveLibrary(VLDLibDocument& library, bool chooseFile);
    // Closes the library (asking first when it has unsaved changes); false when the user cancelled.
    bool performClose(VLDLibDocument& library);
    void closeLibrary(VLDLibDocument& library);
    // The open documents as the shell's queries see them, front first.
    std::vector<VLDShellDocument*> shellDocuments() const;

    // A new untitled drawing on the default page with rulers, shown in a window placed by the new-drawing
    // rules; null with the error when none can be made.
    platform::Ref<VLDDocument>
    openUntitledDocumentAndDisplay(platform::Ref<const platform::ErrorInfo>* error);
    // A drawing stored in this many bytes or more takes about half a second or longer to read and show: its
    // open with a window is shown in progress (VLDDocumentDisplay::openingStarted).
    static constexpr std::uintmax_t openingProgressBytes = std::uintmax_t{24} << 20;

    // Reads the drawing at path; with display it joins the open drawings in a window (an open drawing of
    // that file is brought to the front instead). Libraries open through openLibraryWithContentsOfURL. The
    // completion runs before this returns, with the document, or null and the error; null without an
    // error when the drawing showed why its contents did not read.
    void openDocumentWithContentsOfURL(const std::filesystem::path& path, bool display,
                                       const OpenCompletion& completion);
    // Opens each file as if chosen in the Open panel, libraries as libraries: a file that cannot be read
    // is told in an alert.
    void openDocumentsAtPaths(const std::vector<std::filesystem::path>& paths);
    // The Open command: the Open panel for one or more drawings, packages or libraries, then each chosen
    // one opened.
    void openDocument();
    // Closes the document and offers the Open panel again.
    void reOpenDoc(VLDDocument& document);
    // Save and Save As on a drawing (Save As, or a drawing without a file, asks for one); false when the
    // user cancelled or the save failed.
    bool saveDocument(VLDDocument& document, bool chooseFile);

    // Revert to Saved on a drawing or a library with a file: once the user agrees to lose the unsaved
    // changes, its file is read again; a file that no longer reads is told and the document stays as it
    // was. False when nothing was reverted.
    bool revertDocumentToSaved(VLDDocument& document);
    bool revertDocumentToSaved(VLDLibDocument& library);
    // Duplicate: a new untitled drawing with the contents of document as they are now, named after it with
    // " copy" and counted as changed (so that closing it asks), shown in a window of its own; document
    // itself is left as it was. Null with the error when the contents cannot be copied.
    platform::Ref<VLDDocument> duplicateDocument(VLDDocument& document,
                                                 platform::Ref<const platform::ErrorInfo>* error);

    // Reads the drawing at path without a window, prints it with settings and closes it; done runs at
    // the end whether or not anything was printed.
    void printDocumentAtPath(const std::filesystem::path& path, const platform::PlistDictionary& settings,
                             const std::function<void(bool printed)>& done);

    // The Close command and the window's close box: an edited drawing asks first; false when the user
    // cancelled or saving failed, and the drawing stays open.
    bool performClose(VLDDocument& document);
    // Closes the document without asking and takes its window away.
    void closeDocument(VLDDocument& document);
    // Asks about every edited drawing, front first, then every edited library, saving those the user wants
    // saved; false as soon as the user cancels or a save fails.
    bool reviewUnsavedDocuments();
    // Quitting: when every unsaved document was dealt with, the documents close and quit runs.
    void terminate(const std::function<void()>& quit);

    // Keeps the window configurations of the drawings among documents (libraries are skipped), and the
    // documents themselves, until the process ends.
    void buildOpenAtTerminateDocConfigDicts(const std::vector<VLDShellDocument*>& documents);
    const std::vector<platform::PlistValue>& openAtTerminateDocConfigDicts() const {
        return terminateConfigs;
    }
    void setOpenAtTerminateDocConfigDicts(std::vector<platform::PlistValue> configs) {
        terminateConfigs = std::move(configs);
    }
    const std::vector<VLDShellDocument*>& holdOpenAtTerminateDocuments() const { return terminateDocuments; }
    void setHoldOpenAtTerminateDocuments(std::vector<VLDShellDocument*> documents) {
        terminateDocuments = std::move(documents);
    }

    // The whole decompressed content of a gzip file (a plain file comes back as it is); none for a
    // missing path, a folder, a file that cannot be opened, or content beyond maxBytes.
    static std::optional<platform::PlistData> unzipDataWithContentsOfFile(const std::filesystem::path& path,
                                                                          std::size_t maxBytes = SIZE_MAX);

private:
    // Runs the font-map panel's analysis sheet on an imported drawing once its layers are read, looking
    // again a little later while they are not.
    void analyseFontsOnceLoaded(const platform::Ref<VLDDocument>& document, std::int32_t fileType,
                                int checksLeft);
    struct Entry;
    struct LibraryEntry;

    // The question about one document's unsaved changes, the document named as its window is.
    UnsavedAnswer askAboutUnsavedChanges(const std::string& displayName) const;
    // The question, and the save when the user wants the changes kept; false when they stay unsaved.
    bool keepOrDiscardChanges(const std::string& displayName, const std::function<bool()>& save) const;
    // The question before a revert, the document named as its window is; true to revert.
    bool askToRevert(const std::string& displayName) const;
    // The question, then the revert, its failure told; false when nothing was reverted.
    bool revertAfterAsking(platform::Document& document, const std::string& displayName) const;
    // Saves an edited drawing or library the user wants kept; false when it stays unsaved.
    bool saveBeforeClosing(VLDDocument& document);
    bool saveBeforeClosing(VLDLibDocument& library);
    // The number the next untitled document shows, counted over drawings and libraries.
    int nextUntitledNumber() const;
    void addLibrary(platform::Ref<VLDLibDocument> library);
    const LibraryEntry* entryFor(const VLDLibDocument& library) const;
    platform::PlistValue newDrawingConfiguration() const;
    // Where a new drawing's window would go, stepped down from the front one.
    platform::Rect newDrawingWindowFrame() const;
    // A new drawing joins the open ones in a window placed by the new-drawing rules; false when its
    // contents did not read and it closed.
    bool displayNewDrawing(const platform::Ref<VLDDocument>& document);
    void addDocument(platform::Ref<VLDDocument> document);
    const Entry* entryFor(const VLDDocument& document) const;
    void noteRecentDocument(const std::filesystem::path& path) const;

    VLDAppDelegate* appDelegate = nullptr;
    platform::RecentDocuments* recentDocuments = nullptr;
    VLDDocumentDisplay* documentDisplay = nullptr;
    FacelessPrinter facelessPrinter;
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<LibraryEntry>> libraries;
    VLDLibDocument* mainLibrary = nullptr;
    std::vector<platform::PlistValue> terminateConfigs;
    std::vector<VLDShellDocument*> terminateDocuments;
    std::vector<platform::Ref<platform::Object>> heldAtTerminate;
};
