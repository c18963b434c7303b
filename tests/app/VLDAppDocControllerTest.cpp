/*
 * Drives the document controller through opening, closing, saving, reverting, duplicating and
 * quitting, with real files but no windows. Panels and alerts are answered by functions a test
 * sets beforehand, and a fake display writes down what the controller asks of the windows.
 * Drawings load partly on an operation queue and partly on the main run loop, so a test that looks
 * at contents has to pump both until the load has ended. Temporary files are listed in the fixture
 * and deleted after the open documents are closed. The last test adds a shown font-map panel to
 * follow an SVG's fonts into the analysis sheet.
 */
#include "DrawingFixtures.h"
#include "ShellFixture.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppDocController.h"
#include "app/VLDShellCommands.h"
#include "app/VLDShellDocuments.h"
#include "document/DocumentHooks.h"
#include "document/DocumentTypes.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "exchange/fontmaps/VLDFontMapFiles.h"
#include "foundation/VLDScale.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphicRef.h"
#include "panels/fontmaps/VLDFontAnalysis.h"
#include "panels/fontmaps/VLDFontMapController.h"
#include "preferences/VLDShellActionRouter.h"

#include "platform/GzipData.h"
#include "platform/Menu.h"
#include "platform/OperationQueue.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/RunLoop.h"
#include "platform/SavePanel.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

using platform::PlistValue;

namespace {

// Records what the controller asks of the windows.
class FakeDisplay : public VLDDocumentDisplay {
public:
    // Keeps whether a configuration was given, not the configuration itself: a null one means the
    // window uses what the drawing says.
    void showDocumentWindow(VLDDocument& document, const PlistValue& newConfiguration) override {
        shown.push_back(&document);
        newWindowConfigured.push_back(!newConfiguration.isNull());
        opening.push_back("window");
    }
    // Also counts as an ordinary window shown without a configuration, so an import adds to
    // placedImports and to the lists of the function it calls.
    void showImportedDocumentWindow(VLDDocument& document, const platform::Rect& frame) override {
        placedImports.push_back(frame);
        showDocumentWindow(document, PlistValue());
    }
    void orderFrontDocumentWindow(VLDDocument& document) override { front.push_back(&document); }
    void closeDocumentWindow(VLDDocument& document) override { closed.push_back(&document); }
    void updateDocumentWindowTitle(VLDDocument& document) override { retitled.push_back(&document); }
    void showLibraryWindow(VLDLibDocument& library) override { shownLibraries.push_back(&library); }
    void closeLibraryWindow(VLDLibDocument& library) override { closedLibraries.push_back(&library); }
    void updateLibraryWindowTitle(VLDLibDocument& library) override { retitledLibraries.push_back(&library); }
    void openingStarted(const std::string& name) override { opening.push_back("started " + name); }
    void openingEnded() override { opening.push_back("ended"); }

    // The lists hold plain pointers that may outlast their documents; the tests compare them as
    // addresses and don't follow them.
    std::vector<VLDDocument*> shown;
    std::vector<bool> newWindowConfigured;
    std::vector<platform::Rect> placedImports;
    std::vector<VLDDocument*> front;
    std::vector<VLDDocument*> closed;
    std::vector<VLDDocument*> retitled;
    std::vector<VLDLibDocument*> shownLibraries;
    std::vector<VLDLibDocument*> closedLibraries;
    std::vector<VLDLibDocument*> retitledLibraries;
    // The opens shown in progress and the windows shown, in order.
    std::vector<std::string> opening;
};

// A document of the shell's list that is not a drawing read here.
class FakeShellDocument : public VLDShellDocument {
public:
    // The configuration may be null, which is not the same as an empty dictionary: null stands for
    // a document without a window configuration.
    FakeShellDocument(Kind kind, PlistValue configuration)
        : kind(kind), configuration(std::move(configuration)) {}
    Kind documentKind() const override { return kind; }
    // No view or controller is given, so code under test can tell these documents apart by kind
    // and configuration alone.
    platform::Ref<platform::Object> graphicView() const override { return nullptr; }
    platform::Ref<platform::Object> graphicController() const override { return nullptr; }
    PlistValue docWindowConfiguratonDictionary() const override { return configuration; }

private:
    Kind kind;
    PlistValue configuration;
};

// Owns a controller with its fake display, besides the delegate's parts from ShellFixture. Tests
// that go through a delegate use that delegate's own controller, not the one here.
class VLDAppDocControllerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        documents.setDisplay(&display);
    }
    // Documents are closed before their files are deleted and before the base class takes down the
    // alerts and the defaults.
    void TearDown() override {
        answerSavePanelsWith(nullptr);
        // Asks for the current document anew each time, since closing one changes which is
        // current. closeDocument closes without a question, so edited drawings don't hold up the
        // loop.
        while (VLDDocument* open = documents.currentDocument())
            documents.closeDocument(*open);
        for (VLDLibDocument* library : documents.libraryDocuments())
            documents.closeLibrary(*library);
        // remove_all also takes folders and doesn't mind a path that is already gone.
        for (const std::string& file : files)
            std::filesystem::remove_all(file);
        ShellFixture::TearDown();
    }

    // The Open panel answers with these files.
    void chooseInPanels(std::vector<std::filesystem::path> chosen) {
        // The list is captured by value, so the answer stays valid after this function returns.
        // Save panels get the same answer, which the library test uses to type a name.
        answerSavePanelsWith(
            [chosen](const platform::SavePanel&) -> std::optional<std::vector<std::filesystem::path>> {
                return chosen;
            });
    }
    // The question about unsaved changes answers with this button.
    void answerAlerts(int button) {
        // Takes the place of the fixture's answer and still records the message, so counting
        // alerts works the same with either. It stays in force until the next call.
        answerAlertsWith([this, button](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            return button;
        });
    }
    std::string tempCopyOf(const std::filesystem::path& source, std::string_view name) {
        // Overwrites a leftover from an earlier run, and the copy is listed for deletion, so tests
        // may change it freely.
        const std::string copy = uniqueTempPath(name);
        std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
        files.push_back(copy);
        return copy;
    }
    std::string tempFile(std::string_view name, const std::vector<std::uint8_t>& bytes) {
        // The local name hides the fixture's path, which belongs to the user defaults. An empty
        // byte list makes an empty file.
        const std::string path = uniqueTempPath(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        files.push_back(path);
        return path;
    }

    // Runs the main loop until the drawing's load has ended (bounded: a load that never ends fails).
    static void loadFully(VLDDocument& document) {
        // Up to 2000 rounds with a 2 ms sleep each, so a load that hangs fails after four seconds
        // at the least.
        for (int i = 0; i < 2000 && document.docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded; ++i) {
            // Work on the queue is finished first, so that the run loop below can deliver whatever
            // it posted there.
            document.docOperationQueue().waitUntilAllOperationsAreFinished();
            platform::RunLoop::main().runOnce();
            // In this phase the load waits until its hidden layers are asked for, so every layer
            // is asked once. The loop goes over a copy because the document's own list may change
            // meanwhile.
            if (document.docLoadPhase() == VLDDocument::kDocLoadPhaseHiddenLayersPending)
                for (const platform::Ref<VLDLayer>& layer : std::vector(document.layers()))
                    document.checkNeedLayer(layer.get());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with a
        // drawing that isn't fully loaded.
        ASSERT_EQ(document.docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded);
    }
    static std::size_t graphicCount(const VLDDocument& document) {
        std::size_t count = 0;
        for (const platform::Ref<VLDLayer>& layer : document.layers())
            count += layer->layerGraphics().size();
        return count;
    }
    // A copy of the fixture drawing, open and loaded.
    VLDDocument* openLoadedCopy(std::string_view name) {
        // Works on a copy, so saving, editing or deleting the file leaves the fixture alone.
        documents.openDocumentsAtPaths({tempCopyOf(kDrawingFixture, name)});
        VLDDocument* drawing = documents.currentDocument();
        // Null when nothing opened; callers check for it before they use the drawing.
        if (drawing) {
            // Stands in for the window, which the fake display never creates, in getting the
            // layers ready to load.
            drawing->prepareLayers();
            loadFully(*drawing);
        }
        return drawing;
    }
    // One undoable step that takes the first graphic away, counted as a change.
    static void removeFirstGraphic(VLDDocument& document) {
        // Empty layers are passed over; with no graphic in the drawing nothing happens and it
        // stays unedited.
        for (const platform::Ref<VLDLayer>& layer : document.layers())
            if (!layer->layerGraphics().empty()) {
                platform::UndoManager& undo = *document.undoManager();
                undo.beginUndoGrouping();
                // The new reference keeps the graphic alive while it is taken out of the layer
                // that held it.
                document.removeGraphic(platform::Ref<VLDGraphic>(layer->layerGraphics().front()));
                // An action that does nothing still makes a step, so the group isn't empty and
                // canUndo answers yes whatever removeGraphic registers.
                undo.registerUndo(&document, [] {});
                undo.endUndoGrouping();
                // Counts the change just when the drawing isn't marked as edited yet, so that one
                // removal isn't counted twice.
                if (!document.isDocumentEdited())
                    document.updateChangeCount(platform::DocumentChange::done);
                // The layer's list has just changed, so the loops must not go on.
                return;
            }
    }

    // Declared before the controller, hence destroyed after it: the controller holds its address.
    FakeDisplay display;
    VLDAppDocController documents;
    std::vector<std::string> files;
};

// Two orders are compared: the controller lists the front drawing first, while the display saw the
// windows in the order they were made.
TEST_F(VLDAppDocControllerTest, NewDrawingsOpenInWindowsOfTheirOwnFrontFirst) {
    const platform::Ref<VLDDocument> first = documents.openUntitledDocumentAndDisplay(nullptr);
    const platform::Ref<VLDDocument> second = documents.openUntitledDocumentAndDisplay(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(documents.documents(), (std::vector<VLDDocument*>{second.get(), first.get()}));
    EXPECT_EQ(display.shown, (std::vector<VLDDocument*>{first.get(), second.get()}));
    EXPECT_EQ(display.newWindowConfigured, (std::vector<bool>{true, true})) << "new drawings are placed";
    EXPECT_EQ(documents.displayNameForDocument(*first), "Untitled");
    EXPECT_EQ(documents.displayNameForDocument(*second), "Untitled 2");
    // Stands for the user clicking the first window, after which commands go to that drawing.
    documents.documentBecameMain(*first);
    EXPECT_EQ(documents.currentDocument(), first.get());
    EXPECT_EQ(orderedDocuments().size(), 0u) << "the shell's list is the application's to install";
    EXPECT_EQ(documents.shellDocuments().size(), 2u);
    // The canvas around the page shows what is drawn off it; the rulers still start at the page's corner.
    ASSERT_TRUE(first->pagesSpec());
    const double margin = VLDPagesSpec::newDrawingCanvasMargin();
    EXPECT_GT(margin, 100);
    EXPECT_DOUBLE_EQ(first->pagesSpec()->canvasMargin(), margin);
    EXPECT_DOUBLE_EQ(first->pagesSpec()->nonFullScreenCanvasMargin(), margin);
    // The scale's origin lies one margin in from the canvas corner on both axes, which is where
    // the page begins.
    EXPECT_EQ(first->layers().front()->vldScale()->origin(), (platform::Point{margin, margin}));
}

// One bad file among the chosen ones must not stop the others from opening.
TEST_F(VLDAppDocControllerTest, OpenReadsEveryChosenDrawingOnceAndTellsWhatCannotBeRead) {
    // Two readable drawings, one XML and one binary, then a path where no file exists. The last
    // one that opens ends up in front.
    chooseInPanels({kDrawingFixture, kBinaryDrawingFixture, uniqueTempPath("missing.vmdraw")});
    documents.openDocument();
    ASSERT_EQ(documents.documents().size(), 2u);
    EXPECT_EQ(documents.currentDocument()->fileURL(), kBinaryDrawingFixture.string());
    EXPECT_EQ(documents.displayNameForDocument(*documents.currentDocument()), "three-layers.vmddata");
    EXPECT_EQ(alerts.size(), 1u) << "the unreadable file is told";
    EXPECT_EQ(display.newWindowConfigured, (std::vector<bool>{false, false})) << "drawings keep their own";

    // The same file again, by another spelling of its path: its window comes to the front.
    VLDDocument* drawing = documents.documentForURL(kDrawingFixture);
    ASSERT_NE(drawing, nullptr);
    // Leaves the fixture folder and enters it again, so the text of the path differs while the
    // file is the same one. Comparing path strings would open it twice.
    documents.openDocumentsAtPaths({kDrawingFixtures / ".." / "document" / "three-layers.vmdraw"});
    EXPECT_EQ(documents.documents().size(), 2u);
    EXPECT_EQ(documents.currentDocument(), drawing);
    EXPECT_EQ(display.front.back(), drawing);
}

// Checks the order of events and not just their presence: the start comes before the window, and
// the end after it or after the failure.
TEST_F(VLDAppDocControllerTest, ALargeDrawingShowsItsOpenInProgressUntilItsWindowShowsOrTheOpenFails) {
    // The fixture drawing with blank lines between its elements, stored in as many bytes as a large drawing.
    std::ifstream in(kDrawingFixture, std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t body = xml.find("<dict>");
    ASSERT_NE(body, std::string::npos);
    // Newlines ahead of the first dictionary mean nothing in a property list, so the drawing stays
    // the same while its size passes the limit by the length of the original file.
    xml.insert(body, std::string(VLDAppDocController::openingProgressBytes, '\n'));
    const std::string large = tempFile("large.vmdraw", std::vector<std::uint8_t>(xml.begin(), xml.end()));
    // Unreadable bytes as large: the progress ends before the failure is told.
    const std::string broken = tempFile("broken.vmdraw", {'x'});
    // Growing a file this way fills it with zero bytes. The size is exactly the limit and progress
    // is still expected, so the limit itself counts as large.
    std::filesystem::resize_file(broken, VLDAppDocController::openingProgressBytes);
    answerAlerts(0);
    const auto startedOf = [](const std::string& path) {
        return "started " + std::filesystem::path(path).filename().string();
    };

    struct Case {
        std::string path;
        std::vector<std::string> opening;
        // Counts all the drawings open after the case, as none is closed in between: 1, then 2,
        // and still 2 after the broken file.
        std::size_t windows;
    };
    const Case cases[] = {
        {kDrawingFixture.string(), {"window"}, 1},
        {large, {startedOf(large), "window", "ended"}, 2},
        {broken, {startedOf(broken), "ended"}, 2},
    };
    for (const Case& c : cases) {
        // Drops the events of the case before, so that each comparison starts from an empty list.
        display.opening.clear();
        documents.openDocumentsAtPaths({c.path});
        EXPECT_EQ(display.opening, c.opening) << c.path;
        EXPECT_EQ(documents.documents().size(), c.windows) << c.path;
    }
    EXPECT_EQ(alerts.size(), 1u) << "the broken drawing is told";
    VLDDocument* const largeDrawing = documents.documentForURL(large);
    ASSERT_NE(largeDrawing, nullptr);
    // The padding must not have changed what is read: both drawings have the same number of
    // layers.
    EXPECT_EQ(largeDrawing->layers().size(), documents.documentForURL(kDrawingFixture)->layers().size());
}

// An extension in capitals works like a small one, and a file whose name says nothing useful is
// recognised by its bytes.
TEST_F(VLDAppDocControllerTest, FilesOpenByTheUsualSpellingsOfTheirNamesOrByTheirContents) {
    const std::string svg = R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="40")"
                            R"( height="20"><rect width="10" height="10"/></svg>)";
    const std::vector<std::uint8_t> svgBytes(svg.begin(), svg.end());
    const std::optional<std::vector<std::uint8_t>> svgz = platform::gzipCompressData(svgBytes);
    ASSERT_TRUE(svgz);
    answerAlerts(0);
    struct Case {
        std::string path;
        bool imported;
    };
    // The two drawings have no known extension and are read as drawings. The photo comes once
    // under capitals and once with no extension, and the SVG comes compressed and under a general
    // XML name.
    const Case cases[] = {
        {tempCopyOf(kDrawingFixture, "drawing-without-extension"), false},
        {tempCopyOf(kBinaryDrawingFixture, "binary-drawing.backup"), false},
        {tempCopyOf(kDrawingFixtures / "Photo.png", "photo.PNG"), true},
        {tempCopyOf(kDrawingFixtures / "Photo.png", "photo-without-extension"), true},
        {tempFile("picture.SVGZ", *svgz), true},
        {tempFile("picture.xml", svgBytes), true},
    };
    for (const Case& c : cases) {
        // Both counts are taken before the open because the documents stay open from case to case.
        const std::size_t before = documents.documents().size();
        const std::size_t placed = display.placedImports.size();
        documents.openDocumentsAtPaths({c.path});
        EXPECT_EQ(documents.documents().size(), before + 1) << c.path;
        // The window keeps what the file, or its import, says of it; an imported file is only placed as a
        // new drawing is, down from the front one.
        ASSERT_FALSE(display.newWindowConfigured.empty());
        // False for imports too, since they go through showImportedDocumentWindow, which passes on
        // a null configuration.
        EXPECT_FALSE(display.newWindowConfigured.back()) << c.path;
        EXPECT_EQ(display.placedImports.size(), placed + (c.imported ? 1 : 0)) << c.path;
    }
    // The message is evaluated just when the check fails, and then the list has a first entry.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

TEST_F(VLDAppDocControllerTest, ACancelledOpenPanelOpensNothing) {
    // The checks run inside the answer, while the controller waits for the panel, since the panel
    // isn't available to the test afterwards.
    answerSavePanelsWith(
        [](const platform::SavePanel& panel) -> std::optional<std::vector<std::filesystem::path>> {
            EXPECT_TRUE(panel.isOpenPanel());
            EXPECT_TRUE(static_cast<const platform::OpenPanel&>(panel).allowsMultipleSelection());
            const auto& open = static_cast<const platform::OpenPanel&>(panel);
            // The order matters as well: the drawing and library forms come before the formats
            // that are imported.
            EXPECT_EQ(panel.allowedFileTypes(),
                      (std::vector<std::string>{"vmdraw", "vmddata", "vmdbundle", "vmdrawlib", "vmdrawlibb",
                                                "pdf", "eps", "svg", "svgz", "dxf", "png", "jpg", "jpeg",
                                                "jpe", "jfif", "tiff", "tif", "gif", "bmp"}));
            EXPECT_EQ(open.filePackageTypes(), std::vector<std::string>{"vmdbundle"}) << "chosen whole";
            // Every readable file first, then one filter per kind, then any file.
            const auto& kinds = open.fileKinds();
            // With 19 extensions this makes 19 - 4 + 2 = 17 filters. Four extensions get none of
            // their own because they share one with another spelling, three of them in the JPEG
            // filter checked below. The two added are the filter for everything readable and the
            // one for any file.
            EXPECT_EQ(kinds.size(), panel.allowedFileTypes().size() - 4 + 2);
            EXPECT_EQ(kinds.front().extensions, panel.allowedFileTypes());
            EXPECT_TRUE(kinds.back().extensions.empty()) << kinds.back().name;
            const auto jpeg = std::find_if(kinds.begin(), kinds.end(), [](const auto& kind) {
                return kind.extensions == std::vector<std::string>{"jpg", "jpeg", "jpe", "jfif"};
            });
            EXPECT_NE(jpeg, kinds.end());
            // No value means the panel was cancelled, which differs from an empty list of files.
            return std::nullopt;
        });
    documents.openDocument();
    EXPECT_TRUE(documents.documents().empty());
}

// Each case opens its own copy, marks it as changed and closes it, then looks at the drawing list
// and the date of the file to see what happened.
TEST_F(VLDAppDocControllerTest, ClosingAnEditedDrawingAsksFirst) {
    struct Case {
        const char* name;
        int button;
        bool closed;
        bool saved;
    };
    const Case cases[] = {
        {"save", platform::kAlertFirstButtonReturn, true, true},
        {"cancel", platform::kAlertSecondButtonReturn, false, false},
        {"don't save", platform::kAlertThirdButtonReturn, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button's number goes into the name, so the cases don't share a file.
        const std::string copy =
            tempCopyOf(kDrawingFixture, std::string("closing-") + std::to_string(c.button) + ".vmdraw");
        // Dated an hour back, so that a save within the same clock tick still shows.
        const auto before = std::filesystem::last_write_time(copy) - std::chrono::hours(1);
        // Set before the drawing is opened, so that opening sees the older date and any later one
        // must come from a save.
        std::filesystem::last_write_time(copy, before);
        documents.openDocumentsAtPaths({copy});
        VLDDocument* drawing = documents.currentDocument();
        ASSERT_NE(drawing, nullptr);
        // Marks the drawing as edited without altering it, which is enough to bring up the
        // question.
        drawing->updateChangeCount(platform::DocumentChange::done);
        answerAlerts(c.button);
        alerts.clear();
        EXPECT_EQ(documents.performClose(*drawing), c.closed);
        EXPECT_EQ(alerts.size(), 1u);
        // The list is empty at the start of each case, so it is empty again exactly when this
        // drawing closed.
        EXPECT_EQ(documents.documents().empty(), c.closed);
        EXPECT_EQ(std::filesystem::last_write_time(copy) != before, c.saved);
        // The cancelled drawing is still open and would spoil the next case's count.
        if (!c.closed)
            documents.closeDocument(*drawing);
    }
    // An unchanged drawing closes without a question.
    alerts.clear();
    // Opened straight from the fixture, which is fine because an unchanged drawing isn't saved on
    // closing.
    documents.openDocumentsAtPaths({kDrawingFixture});
    EXPECT_TRUE(documents.performClose(*documents.currentDocument()));
    EXPECT_TRUE(alerts.empty());
    // One for each of the three cases, the cancelled one through closeDocument, and one for the
    // unchanged drawing.
    EXPECT_EQ(display.closed.size(), 4u) << "the kept drawing was closed by the test";
}

// Both answers go through the same steps, so the cancelled case shows that nothing at all is
// touched without consent.
TEST_F(VLDAppDocControllerTest, RevertToSavedAsksThenReadsTheFileAgain) {
    struct Case {
        const char* name;
        int button;
        bool reverted;
    };
    const Case cases[] = {
        {"revert", platform::kAlertFirstButtonReturn, true},
        {"cancel", platform::kAlertSecondButtonReturn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLDDocument* drawing = openLoadedCopy(std::string("revert-") + c.name + ".vmdraw");
        ASSERT_NE(drawing, nullptr);
        // The count as saved in the file; one graphic is removed next, so a revert must bring back
        // exactly this number and a cancel one less.
        const std::size_t saved = graphicCount(*drawing);
        ASSERT_GT(saved, 0u);
        removeFirstGraphic(*drawing);
        ASSERT_TRUE(drawing->isDocumentEdited());
        ASSERT_EQ(graphicCount(*drawing), saved - 1);

        answerAlerts(c.button);
        alerts.clear();
        EXPECT_EQ(documents.revertDocumentToSaved(*drawing), c.reverted);
        ASSERT_EQ(alerts.size(), 1u);
        // Looks for part of the file name, since the whole name also has what uniqueTempPath adds.
        EXPECT_NE(alerts.front().find("revert-"), std::string::npos) << "the question names the drawing";
        // A reverted drawing has to load its contents again before they can be counted. After a
        // cancel the drawing is already loaded and this returns at once.
        loadFully(*drawing);
        EXPECT_EQ(graphicCount(*drawing), c.reverted ? saved : saved - 1);
        EXPECT_EQ(drawing->isDocumentEdited(), !c.reverted);
        // Undo steps that point into the old contents can't be applied to the newly read ones, so
        // a revert empties the stack. After a cancel the step is still there.
        EXPECT_EQ(drawing->undoManager()->canUndo(), !c.reverted) << "the steps were the replaced contents'";
        EXPECT_FALSE(drawing->fileURL().empty());
        // Closes without asking, which matters for the cancelled case because it is still edited.
        documents.closeDocument(*drawing);
    }
}

// The file has to be read before the old contents are given up: after a failed read the graphics,
// the edited mark, the undo step and the path are all as before.
TEST_F(VLDAppDocControllerTest, RevertingToAFileThatNoLongerReadsTellsWhyAndKeepsTheDrawing) {
    VLDDocument* drawing = openLoadedCopy("revert-gone.vmdraw");
    ASSERT_NE(drawing, nullptr);
    const std::string file = drawing->fileURL();
    removeFirstGraphic(*drawing);
    const std::size_t edited = graphicCount(*drawing);
    // Deleted while the drawing is open and already loaded, so nothing but the revert needs the
    // file.
    std::filesystem::remove(file);

    // This button agrees to the revert, so the failure comes from reading and not from the user.
    answerAlerts(platform::kAlertFirstButtonReturn);
    EXPECT_FALSE(documents.revertDocumentToSaved(*drawing));
    EXPECT_EQ(alerts.size(), 2u) << "the question, then the reason";
    EXPECT_EQ(graphicCount(*drawing), edited);
    EXPECT_TRUE(drawing->isDocumentEdited());
    EXPECT_TRUE(drawing->undoManager()->canUndo());
    EXPECT_EQ(drawing->fileURL(), file);
}

// Asks through the router, the way a menu does, and changes one condition at a time: no drawing,
// an untitled one, an unchanged file, a changed file, and a library in front.
TEST_F(VLDAppDocControllerTest, RevertAndDuplicateAreOfferedOnlyWhereTheyHaveSomethingToDo) {
    VLDAppDelegate& app = makeDelegate();
    // After this call the delegate's document controller is used, so it has to come before
    // appDocController is dereferenced.
    app.applicationWillFinishLaunching();
    VLDAppDocController& shell = *app.appDocController();
    VLDShellActionRouter router;
    installShellCommands(router, app);
    // Makes a new item for each question, since validation goes by the action name and not by a
    // particular item.
    const auto enabled = [&router](const char* action) {
        const platform::Ref<platform::MenuItem> item = platform::make<platform::MenuItem>("Item");
        item->setActionName(action);
        return router.validateAction(*item);
    };
    EXPECT_FALSE(enabled("duplicateDocument:"));
    EXPECT_FALSE(enabled("revertDocumentToSaved:"));

    const platform::Ref<VLDDocument> untitled = shell.openUntitledDocumentAndDisplay(nullptr);
    // Marked as edited, so the missing file is the one reason left for refusing to revert.
    untitled->updateChangeCount(platform::DocumentChange::done);
    EXPECT_TRUE(enabled("duplicateDocument:"));
    EXPECT_FALSE(enabled("revertDocumentToSaved:")) << "no file to go back to";

    shell.openDocumentsAtPaths({tempCopyOf(kDrawingFixture, "offered.vmdraw")});
    VLDDocument* drawing = shell.currentDocument();
    ASSERT_NE(drawing, nullptr);
    EXPECT_FALSE(enabled("revertDocumentToSaved:")) << "nothing changed since the file";
    // Now there is both a file and a change, the two things a revert needs.
    drawing->updateChangeCount(platform::DocumentChange::done);
    EXPECT_TRUE(enabled("revertDocumentToSaved:"));

    // With a library's window main, the commands are the library's: it has no duplicate, nor changes.
    const platform::Ref<VLDLibDocument> library = shell.newVMLibAction(nullptr);
    ASSERT_TRUE(library);
    EXPECT_FALSE(enabled("duplicateDocument:"));
    EXPECT_FALSE(enabled("revertDocumentToSaved:"));
    // The drawing stayed open behind the library, so making it main again brings its commands
    // back.
    shell.documentBecameMain(*drawing);
    EXPECT_TRUE(enabled("duplicateDocument:"));

    // These documents belong to the delegate's controller, which the fixture's TearDown doesn't
    // empty, so they are closed here.
    shell.closeLibrary(*library);
    while (VLDDocument* open = shell.currentDocument())
        shell.closeDocument(*open);
}

// The copy is taken from the drawing in memory: with one graphic removed but not saved, it has to
// show the reduced count.
TEST_F(VLDAppDocControllerTest, DuplicateMakesAnUntitledChangedCopyOfTheDrawingAsItIsNow) {
    VLDDocument* original = openLoadedCopy("plan.vmdraw");
    ASSERT_NE(original, nullptr);
    const std::string file = original->fileURL();
    removeFirstGraphic(*original);
    const std::size_t now = graphicCount(*original);

    const platform::Ref<VLDDocument> copy = documents.duplicateDocument(*original, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(documents.currentDocument(), copy.get());
    EXPECT_EQ(display.shown.back(), copy.get());
    EXPECT_TRUE(copy->fileURL().empty());
    // A file named plan.vmdraw gives a stem of plan and so a title of plan copy, with whatever
    // uniqueTempPath adds to the name.
    EXPECT_EQ(documents.displayNameForDocument(*copy), std::filesystem::path(file).stem().string() + " copy");
    EXPECT_TRUE(copy->isDocumentEdited()) << "closing the copy asks before its contents go";
    // The copy gets no real window either, so its layers are prepared by hand before they are
    // counted.
    copy->prepareLayers();
    loadFully(*copy);
    EXPECT_EQ(graphicCount(*copy), now) << "the unsaved change is copied, not the file";

    // Duplicating must leave the original as it was: its path, its edited mark, its undo step and
    // its contents.
    EXPECT_EQ(original->fileURL(), file);
    EXPECT_TRUE(original->isDocumentEdited());
    EXPECT_TRUE(original->undoManager()->canUndo());
    EXPECT_EQ(graphicCount(*original), now);

    // A drawing without a file is named as its window is.
    const platform::Ref<VLDDocument> untitled = documents.openUntitledDocumentAndDisplay(nullptr);
    const platform::Ref<VLDDocument> untitledCopy = documents.duplicateDocument(*untitled, nullptr);
    ASSERT_TRUE(untitledCopy);
    EXPECT_EQ(documents.displayNameForDocument(*untitledCopy),
              documents.displayNameForDocument(*untitled) + " copy");
}

// The function given to terminate runs once every document has agreed to close, and not at all
// after a refusal.
TEST_F(VLDAppDocControllerTest, QuitStopsWhenTheUserKeepsAnUnsavedDrawing) {
    documents.openDocumentsAtPaths({kDrawingFixture});
    // The drawing opened from the file stays unedited, so a single question is expected for the
    // two drawings.
    documents.openUntitledDocumentAndDisplay(nullptr)->updateChangeCount(platform::DocumentChange::done);
    int quits = 0;
    answerAlerts(platform::kAlertSecondButtonReturn);
    documents.terminate([&quits] { ++quits; });
    EXPECT_EQ(quits, 0);
    // Both drawings stay, the unchanged one as well.
    EXPECT_EQ(documents.documents().size(), 2u);
    EXPECT_EQ(alerts.size(), 1u) << "only the edited drawing asks";

    // The third button discards the changes, so this time both close and the function runs.
    answerAlerts(platform::kAlertThirdButtonReturn);
    documents.terminate([&quits] { ++quits; });
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(documents.documents().empty());
}

// A document is kept for the next start when it is a drawing and has a window configuration. Each
// of the other two fakes fails one of these conditions.
TEST_F(VLDAppDocControllerTest, TheDrawingsKeptAtQuitLeaveLibrariesOut) {
    PlistValue drawingConfiguration = PlistValue::dictionary({{"Zoom", PlistValue::string("100")}});
    FakeShellDocument drawing(VLDShellDocument::Kind::drawing, drawingConfiguration);
    // Has an empty dictionary and not null, so it must be left out because of its kind.
    FakeShellDocument library(VLDShellDocument::Kind::library, PlistValue::dictionary());
    FakeShellDocument unplaced(VLDShellDocument::Kind::drawing, PlistValue());
    // The library comes first, so taking the front document without looking at its kind would show
    // up.
    documents.buildOpenAtTerminateDocConfigDicts({&library, &drawing, &unplaced});
    ASSERT_EQ(documents.openAtTerminateDocConfigDicts().size(), 1u);
    EXPECT_EQ(documents.openAtTerminateDocConfigDicts().front(), drawingConfiguration);
    // The documents themselves are all held, whether or not their configuration was kept.
    EXPECT_EQ(documents.holdOpenAtTerminateDocuments().size(), 3u);
}

// Follows one library from creation through saving, closing and reopening, then a broken file and
// quitting. Later steps use the file and the documents left by earlier ones, so their order
// matters.
TEST_F(VLDAppDocControllerTest, LibrariesAreMadeSavedAndOpenedAsLibraries) {
    // New Library: an empty library in the text form, shown in its palette and in front of the drawings.
    const platform::Ref<VLDDocument> drawing = documents.openUntitledDocumentAndDisplay(nullptr);
    const platform::Ref<VLDLibDocument> made = documents.newVMLibAction(nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(display.shownLibraries, std::vector<VLDLibDocument*>{made.get()});
    EXPECT_EQ(documents.currentLibraryDocument(), made.get());
    EXPECT_EQ(documents.displayNameForDocument(*made), "Untitled 2") << "numbered with the drawings";
    EXPECT_EQ(made->vldLib().fileTypeLib(), kDocumentTypeLibraryText);
    ASSERT_TRUE(made->libPalette());
    ASSERT_EQ(documents.shellDocuments().size(), 2u);
    // Libraries come after the drawings in the shell's list, so the new one is at the back even
    // though it is in front on screen.
    EXPECT_EQ(documents.shellDocuments().back()->documentKind(), VLDShellDocument::Kind::library);
    // The palette is converted to its shell interface before the pointers are compared, since the
    // list gives it out as that type.
    EXPECT_EQ(documents.shellDocuments().back()->libPalette(),
              static_cast<VLDShellLibPalette*>(made->libPalette()));

    // Saved under a name typed without an extension: the text form, and the window shows the name.
    platform::Ref<VLDLibElement> element = platform::make<VLDLibElement>();
    element->setNameElement("Door");
    made->vldLib().libCollectionElement().addLibElement(element);
    // The name expected after the save adds the extension. The controller writes this file itself,
    // so it is put on the deletion list here.
    const std::string path = uniqueTempPath("Doors.vmdrawlib");
    files.push_back(path);
    // What the user types, without an extension.
    chooseInPanels({uniqueTempPath("Doors")});
    ASSERT_TRUE(documents.saveLibrary(*made, false));
    EXPECT_EQ(made->fileURL(), path);
    EXPECT_EQ(display.retitledLibraries, std::vector<VLDLibDocument*>{made.get()});
    EXPECT_EQ(made->vldLib().titleLib(), std::filesystem::path(path).stem().string());

    // A drawing's window becoming main takes the commands back from the library.
    documents.documentBecameMain(*drawing);
    EXPECT_EQ(documents.currentLibraryDocument(), nullptr);
    // Opening the open library's file brings its palette forward; once closed, it opens as a library.
    documents.openDocumentsAtPaths({path});
    // Still the same object, so the open library was found by its path instead of being read a
    // second time.
    EXPECT_EQ(documents.libraryDocuments(), std::vector<VLDLibDocument*>{made.get()});
    EXPECT_EQ(documents.currentLibraryDocument(), made.get());
    EXPECT_TRUE(documents.performClose(*made));
    EXPECT_EQ(display.closedLibraries, std::vector<VLDLibDocument*>{made.get()});
    EXPECT_EQ(documents.currentLibraryDocument(), nullptr);
    documents.openDocumentsAtPaths({path});
    ASSERT_EQ(documents.libraryDocuments().size(), 1u);
    // A new object read from the file, as the first library was closed above.
    VLDLibDocument* reopened = documents.libraryDocuments().front();
    EXPECT_EQ(documents.displayNameForDocument(*reopened), std::filesystem::path(path).filename().string());
    std::vector<std::string> names;
    reopened->vldLib().libCollectionElement().loadElementNames(&names);
    // The one element added before the save is all that comes back, which shows that the contents
    // went through the file.
    EXPECT_EQ(names, std::vector<std::string>{"Door"});
    EXPECT_EQ(documents.documents().size(), 1u) << "no drawing was made of it";

    // A file that gives no library is told and not opened, so no save can overwrite it.
    const std::string broken = tempFile("Broken.vmdrawlib", {'n', 'o', 'p', 'e'});
    answerAlerts(platform::kAlertFirstButtonReturn);
    documents.openDocumentsAtPaths({broken});
    // The first alert of the whole test, so none of the steps before it asked or complained.
    EXPECT_EQ(alerts.size(), 1u);
    // The reopened library is still the only one.
    EXPECT_EQ(documents.libraryDocuments().size(), 1u);

    // Quitting closes the libraries with the drawings.
    int quits = 0;
    documents.terminate([&quits] { ++quits; });
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(documents.libraryDocuments().empty());
}

TEST_F(VLDAppDocControllerTest, UnzippingReadsTheWholeFileInChunks) {
    // More than one read of the gzip reader, with a pattern that shows a lost or repeated chunk.
    std::vector<std::uint8_t> large(3 * 524'272 + 1234);
    // The first term repeats every 256 bytes, and the second shifts it by one after every 4096:
    // byte 0 is 0, byte 4096 is 1. Without that shift, blocks of 256 bytes would all look alike
    // and a lost one could go unnoticed except by length.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<std::uint8_t>((i * 7 + i / 4096) & 0xff);
    const std::optional<std::vector<std::uint8_t>> compressed = platform::gzipCompressData(large);
    ASSERT_TRUE(compressed);
    const std::string gzipped = tempFile("large.gz", *compressed);
    EXPECT_EQ(VLDAppDocController::unzipDataWithContentsOfFile(gzipped), large);

    const std::vector<std::uint8_t> plain{'p', 'l', 'a', 'i', 'n', '\n'};
    // A file that isn't compressed comes back byte for byte, so callers needn't know which kind
    // they have.
    EXPECT_EQ(VLDAppDocController::unzipDataWithContentsOfFile(tempFile("plain.txt", plain)), plain);
    // An empty file is a successful read of no bytes, unlike the folder and the missing file
    // below, which give no value.
    EXPECT_EQ(VLDAppDocController::unzipDataWithContentsOfFile(tempFile("empty.gz", {})),
              std::vector<std::uint8_t>());
    EXPECT_FALSE(VLDAppDocController::unzipDataWithContentsOfFile(kDrawingFixtures));
    EXPECT_FALSE(VLDAppDocController::unzipDataWithContentsOfFile(uniqueTempPath("missing.gz")));
    EXPECT_FALSE(VLDAppDocController::unzipDataWithContentsOfFile(""));
}

} // namespace

namespace {

// The font-map panel's window, shown, counting the analysis sheets run on it.
class ShownFontMapWindow : public VLDFontMapPanelView {
public:
    void showPanelState() override {}
    void setWindowShown(bool) override {}
    // Answering yes makes the controller take its panel as visible, on which the recording of
    // fonts depends.
    bool windowShown() const override { return true; }
    VLDPaletteWindow* paletteWindow() override { return nullptr; }
    // Both choosers answer as if cancelled, so no character map is read or written.
    std::optional<std::filesystem::path> chooseCharacterMapToOpen(const std::filesystem::path&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> chooseCharacterMapToSave(const std::string&,
                                                                  const std::filesystem::path&) override {
        return std::nullopt;
    }
    // Counts the sheet and leaves it open, so the analysis is still running when the test looks at
    // it.
    void runFontAnalysisSheet(VLDFontAnalysis&) override { ++sheets; }
    int sheets = 0;
};

// The shared panel shows on the window for the guard's lifetime, its set dropped after.
struct ShownFontMapPanel {
    // The controller is shared by the whole program, so the view set here has to be taken away
    // again by the destructor.
    explicit ShownFontMapPanel(ShownFontMapWindow& window) { controller.setView(&window); }
    ~ShownFontMapPanel() {
        // The window is owned by the test, so the controller must let go of it while it still
        // exists.
        controller.setView(nullptr);
        setActiveFontMapSet(nullptr);
    }
    // The initializer here runs before the constructor's body, so the reference is ready when the
    // body calls setView.
    VLDFontMapController& controller = VLDFontMapController::sharedPanelController();
};

// Fonts are resolved with records while the panel shows, as the application does.
// The panel's font maps and character maps go to a folder of the test's own.
class TemporaryDataHome {
public:
    TemporaryDataHome() : folder(uniqueTempPath("data-home")) {
        // Copied into a string at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* value = std::getenv("XDG_DATA_HOME"))
            previous = value;
        std::filesystem::create_directories(folder);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~TemporaryDataHome() {
        // A variable that was not set before is removed and not left empty, since programs may
        // treat the two differently.
        if (previous)
            setenv("XDG_DATA_HOME", previous->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(folder);
    }

private:
    std::string folder;
    std::optional<std::string> previous;
};

// No windows: the drawing is read as without any hooks.
class RecordingDocumentHooks : public DocumentAppHooks {
public:
    // Installs itself for its own lifetime. The destructor puts null back and not an earlier
    // object, so two of these must not be nested.
    RecordingDocumentHooks() { installDocumentAppHooks(this); }
    ~RecordingDocumentHooks() override { installDocumentAppHooks(nullptr); }
    // Looked up at the moment of the call, so an SVG has its fonts recorded just while the panel
    // shows.
    bool svgRecordFontConversions() override { return VLDFontMapController::sharedPanelVisible(); }

    NewDocumentSettings newDocumentSettings() override { return {}; }
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument&) override { return nullptr; }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override { return nullptr; }
    platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument&) override { return nullptr; }
    VLDDeferredSyncTarget* gridPanel() override { return nullptr; }
    void hangDeallocatingDocument(const platform::Ref<DocumentWindow>&) override {}
    platform::PlistValue panelStatesLayout() override { return {}; }
    void restorePanelStatesLayout(const platform::PlistValue&) override {}
    void duplicateDocument(VLDDocument&, std::function<void(bool)>) override {}
    void restoreMainWindowAfterDuplicate(const platform::PlistValue&) override {}
    std::string buildGraphicTagStringSettingTag(std::uint32_t*) override { return {}; }
};

} // namespace

// Goes the whole way from opening an SVG to its font in the analysis table. The panel has to be
// visible before the file is opened, since the fonts are recorded while the drawing is read.
TEST_F(VLDAppDocControllerTest, AnSVGOpenedWhileTheFontMapPanelShowsRunsTheAnalysisOnItsFonts) {
    // The four locals are destroyed in reverse: the panel lets go of the window while it exists,
    // and the data folder goes last, after anything that might write to it.
    TemporaryDataHome dataHome;
    RecordingDocumentHooks hooks;
    ShownFontMapWindow window;
    ShownFontMapPanel shown(window);
    VLDFontMapController& panel = shown.controller;
    // The font is one that no system is expected to have, so it has to turn up in the analysis.
    const std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
                             R"(<text x="1" y="20" font-family="No Such Font Here">Hi</text></svg>)";
    const std::string path = tempFile("fonts.svg", std::vector<std::uint8_t>(text.begin(), text.end()));
    documents.openDocumentsAtPaths({path});
    ASSERT_EQ(documents.documents().size(), 1u);
    // The drawing reads on the main loop's real clock once its window has loaded, as this stands in for.
    documents.currentDocument()->prepareLayers();
    // Stops at the first sheet, or gives up after 1000 rounds of 5 ms, five seconds at the least.
    for (int i = 0; i < 1000 && window.sheets == 0; ++i) {
        platform::RunLoop::main().runOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // One drawing, one sheet: it must not be run again for each text or each pass of the loop.
    EXPECT_EQ(window.sheets, 1);
    VLDFontAnalysis* sheet = panel.fontAnalysis();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isRunning());
    // The SVG names a single font family, hence the single row with that name as written in the
    // file.
    ASSERT_EQ(sheet->numberOfRows(), 1u);
    EXPECT_EQ(sheet->cellText(VLDFontAnalysisColumn::ext, 0), "No Such Font Here");
    EXPECT_EQ(sheet->fileTypeText(), "svg");
    EXPECT_TRUE(panel.focusFontMap()) << "the focused map exists for the sheet";
}
