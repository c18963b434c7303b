/*
 * Runs real drawing windows, progress dialogs and palettes against a document controller and
 * checks what the user would see and what lands on disk. The fixture connects the controller, its
 * windows and the application hooks, and answers alerts in place of the user while counting them.
 * Tests open, close or save through the controller or the windows, then run the event loop before
 * looking, as part of the work finishes there. File tests compare the bytes before and after to
 * prove that nothing was overwritten. The last tests activate windows in turn to check which
 * drawing the palettes and the zoom act on.
 */
#include "platform/qt/QtTestApplication.h"

#include "app/VLDAppDocController.h"
#include "app/ui/VLDDocumentWindows.h"
#include "document/DocumentHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "window/VLDDocumentWindowController.h"

#include "TestTempPath.h"
#include "app/DrawingFixtures.h"
#include "app/VLDShellSaving.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDLayer.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "preferences/AppHooksFakes.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "shapes/parametric/VLDDualRadiusEPoly.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDZoomPanel.h"
#include "tools/ui/VLDPaletteWindowWidget.h"
#include "tools/ui/VLDToolPaletteWindows.h"

#include "platform/Alert.h"
#include "platform/Color.h"
#include "platform/Menu.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/SavePanel.h"
#include "platform/WorkProgress.h"
#include "platform/qt/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Drawings get the program's window controllers; nothing else is asked for here.
class WindowAppHooks : public DocumentAppHooks {
public:
    NewDocumentSettings newDocumentSettings() override { return {}; }
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        return platform::make<VLDDocumentWindowController>(document);
    }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override { return nullptr; }
    platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument&) override { return nullptr; }
    VLDDeferredSyncTarget* gridPanel() override { return nullptr; }
    // Keeping the reference holds the controller alive after its document has let go of it, until
    // these hooks are destroyed with the fixture.
    void hangDeallocatingDocument(const platform::Ref<DocumentWindow>& controller) override {
        hung.push_back(controller);
    }
    platform::PlistValue panelStatesLayout() override { return {}; }
    void restorePanelStatesLayout(const platform::PlistValue&) override {}
    // The completion is called at once with false, so a caller waiting for the outcome is not left
    // hanging.
    void duplicateDocument(VLDDocument&, std::function<void(bool)> completion) override { completion(false); }
    void restoreMainWindowAfterDuplicate(const platform::PlistValue&) override {}
    // The number and the string name the same tag, 1. The caller may pass null when it wants just
    // the string.
    std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) override {
        if (tag)
            *tag = 1;
        return "1";
    }
    void documentLostItsFile(VLDDocument& document) override {
        if (documents)
            documents->documentLostItsFile(document);
    }

    std::vector<platform::Ref<DocumentWindow>> hung;
    // Not owned. It is null until SetUp points it at the fixture's controller, and a lost file is
    // ignored while it is null.
    VLDAppDocController* documents = nullptr;
};

class VLDDocumentWindowsTest : public ::testing::Test {
protected:
    // The hooks and the main menu are set for the whole process, so TearDown has to take them out
    // again. The hooks get their controller before they are installed, so no call can find them
    // half set up.
    void SetUp() override {
        testApplication();
        services.documents = &documents;
        installDocumentAppHooks(&services);
        platform::Menu::setMainMenu(platform::make<platform::Menu>("Main Menu"));
        documents.setDisplay(&windows);
        windows.setLastWindowClosedHandler([this] { ++lastWindowClosings; });
        // The answer is read when the alert comes up, not when this is installed, so a test picks
        // the button by setting the field just before the action that asks.
        answerAlertsWith([this](const platform::Alert&) {
            ++questions;
            return answer;
        });
    }
    // The order matters: documents are closed first, then the windows are deleted, and the hooks
    // go last because closing a drawing may still call them.
    void TearDown() override {
        answerAlertsWith(nullptr);
        answerSavePanelsWith(nullptr);
        std::filesystem::remove_all(folder);
        // Closing a document makes another one current or leaves none, so the loop asks again each
        // time instead of walking a list that shrinks under it.
        while (VLDDocument* open = documents.currentDocument())
            documents.closeDocument(*open);
        windows.deleteWindows();
        platform::Menu::setMainMenu(nullptr);
        installDocumentAppHooks(nullptr);
    }
    // Several passes are made because an event handled in one pass can post work that a later pass
    // has to pick up. Nothing here waits, so a timer that is not yet due may stay unfired;
    // runEventsUntil is for those cases.
    void runEvents() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Runs the event loop until done answers true or a few seconds have passed.
    static bool runEventsUntil(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        // Gives up after 10000 milliseconds. Each pass handles events for at most about 20
        // milliseconds before the condition is looked at again.
        while (!done() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more, so that a condition met during the very last pass still counts as a
        // success.
        return done();
    }
    // Every file under path (or path itself) with its bytes.
    static std::map<std::string, std::string> filesUnder(const std::filesystem::path& path) {
        // Keyed by path, so two results are equal just when the same files hold the same bytes; an
        // added, removed or changed file shows up as a difference. For a single file there is one
        // entry, which is why callers take the first one's bytes. A path that does not exist gives
        // one entry with no bytes.
        std::map<std::string, std::string> contents;
        const auto read = [&contents](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            contents[file.string()] = std::string(std::istreambuf_iterator<char>(in), {});
        };
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    read(entry.path());
        } else {
            read(path);
        }
        return contents;
    }
    static void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read straight afterwards. An existing file is replaced.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A copy of the three-layer package under name, with one member cut to its first half or left out.
    std::filesystem::path packageWith(const std::string& name, const std::string& member, bool leftOut) {
        // The test's folder has to exist already, because the copy creates the package directory
        // but not its parents. The fixture itself is never touched, just the copy.
        const std::filesystem::path package = folder / name;
        std::filesystem::copy(kDrawingFixtures / "three-layers.vmdbundle", package,
                              std::filesystem::copy_options::recursive);
        if (leftOut) {
            std::filesystem::remove(package / member);
        } else {
            const std::string bytes = filesUnder(package / member).begin()->second;
            // The bytes were read in full before the file is opened for writing, which empties it.
            // A member of 1001 bytes keeps its first 500.
            writeBytes(package / member, bytes.substr(0, bytes.size() / 2));
        }
        return package;
    }
    // The drawing's graphics around the test's rectangle, rendered as the program renders them.
    static QImage rendering(VLDDocument& document) {
        // The bounds leave a margin of 20 around the rectangle the saving test draws: it spans 60
        // to 180 across and 50 to 130 down, and the picture covers 40 to 200 and 30 to 150.
        // Without picture data the result is a null image, which callers must check for before
        // comparing.
        const std::optional<platform::PlistData> png =
            document.pngQuicklookDataWithBounds(platform::makeRect(40, 30, 160, 120));
        return png ? QImage::fromData(png->data(), static_cast<int>(png->size())) : QImage();
    }

    // The order of these three members counts. They are destroyed in reverse, so the windows go
    // before the controller they refer to, and the hooks outlast both.
    WindowAppHooks services;
    VLDAppDocController documents;
    VLDDocumentWindows windows{documents};
    int lastWindowClosings = 0;
    int questions = 0;
    int answer = platform::kAlertFirstButtonReturn;
    // Just a path at first; a test that writes files creates the directory itself. Removing it in
    // TearDown does nothing when it was never created.
    const std::filesystem::path folder = uniqueTempPath("document-windows");
};

TEST_F(VLDDocumentWindowsTest, EachDrawingHasAWindowAndTheCloseBoxGoesThroughTheController) {
    const platform::Ref<VLDDocument> first = documents.openUntitledDocumentAndDisplay(nullptr);
    const platform::Ref<VLDDocument> second = documents.openUntitledDocumentAndDisplay(nullptr);
    ASSERT_EQ(windows.windowCount(), 2u);
    QMainWindow* front = windows.frontWindow();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->windowTitle(), QStringLiteral("Untitled 2"));
    EXPECT_EQ(windows.shellWindows().size(), 2u);

    // An edited drawing asks; cancelling keeps its window.
    second->updateChangeCount(platform::DocumentChange::done);
    answer = platform::kAlertSecondButtonReturn;
    front->close();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(windows.windowCount(), 2u);
    EXPECT_EQ(documents.documents().size(), 2u);

    // The third button closes the edited drawing without saving it. The events are run before
    // counting, and since the other drawing still has a window the last-window handler must stay
    // quiet.
    answer = platform::kAlertThirdButtonReturn;
    front->close();
    runEvents();
    EXPECT_EQ(windows.windowCount(), 1u);
    EXPECT_EQ(documents.currentDocument(), first.get());
    EXPECT_EQ(lastWindowClosings, 0);

    windows.frontWindow()->close();
    runEvents();
    EXPECT_EQ(windows.windowCount(), 0u);
    EXPECT_EQ(lastWindowClosings, 1) << "the last window closed";
}

TEST_F(VLDDocumentWindowsTest, ALongOpenShowsItsProgressWithTheBusyCursorUntilItEnds) {
    // Collects every visible progress dialog instead of the first, so the test can tell one dialog
    // from two.
    const auto progressDialogs = [] {
        std::vector<QProgressDialog*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
                shown.push_back(dialog);
        return shown;
    };
    windows.openingStarted("large.vmddata");
    const std::vector<QProgressDialog*> shown = progressDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->windowTitle(), QStringLiteral("large.vmddata"));
    EXPECT_EQ(shown.front()->labelText(), QStringLiteral("Opening the drawing…"));
    EXPECT_EQ(shown.front()->maximum(), 0) << "a busy bar: the read tells no progress";
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    windows.openingEnded();
    runEvents();
    EXPECT_TRUE(progressDialogs().empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Qt keeps override cursors on a stack, so an end that has no start must not take one off.
    windows.openingEnded();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "an end without a start restores nothing";
}

namespace {

// The progress dialog on the screen; null while none shows.
QProgressDialog* shownProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QProgressDialog*>(widget); shown && shown->isVisible())
            return shown;
    return nullptr;
}

} // namespace

// While the file is read the dialog shows the share read, the event loop runs (a timer fires), and its
// button stops the read.
TEST_F(VLDDocumentWindowsTest, TheReadIsWaitedForWithTheShareReadAndCanBeStopped) {
    const auto dialog = shownProgressDialog;
    windows.openingStarted("large.vmddata");
    ASSERT_TRUE(dialog());
    bool timerFired = false;
    QTimer::singleShot(0, [&timerFired] { timerFired = true; });
    int looks = 0;
    int barAtHalf = -1;
    // The first function tells whether the read is done and the second gives the share read. The
    // bar is sampled at the third look, before that look returns its own share, so it shows what
    // the earlier answers of 0.5 set: 500 of 1000. That same look makes the first function answer
    // true and ends the wait.
    const DocumentReadWait halfway{[&looks] { return looks >= 3; },
                                   [&looks, &barAtHalf, &dialog] {
                                       if (++looks == 3)
                                           barAtHalf = dialog()->value();
                                       return 0.5;
                                   }};
    EXPECT_TRUE(windows.openingWait(halfway));
    EXPECT_TRUE(timerFired) << "the windows are served while the file is read";
    EXPECT_EQ(dialog()->maximum(), 1000);
    EXPECT_EQ(barAtHalf, 500);

    // This read never reports being done, so the wait can end just through the dialog's cancel,
    // pressed here from inside a look. The false result tells the caller that the user stopped it.
    const DocumentReadWait stopped{[] { return false; },
                                   [&dialog] {
                                       dialog()->cancel();
                                       return -1.0;
                                   }};
    EXPECT_FALSE(windows.openingWait(stopped));
    windows.openingEnded();
    runEvents();
    EXPECT_FALSE(dialog());
    // The counter already stands at 3, so this read counts as done from the start and the call
    // returns without a look being needed.
    EXPECT_TRUE(windows.openingWait(halfway)) << "without a dialog the document waits by itself";
}

// Long work on the main thread shows the opening's dialog once it has lasted a while, with its share done
// and the wait cursor, the windows served meanwhile; work over sooner flashes nothing.
TEST_F(VLDDocumentWindowsTest, LongWorkShowsItsShareInTheProgressDialogOnceItLasts) {
    const auto dialog = shownProgressDialog;
    // The interval is shared by all work in the process, so it is set back to its usual value
    // further down for the tests that follow.
    platform::WorkProgress::setLookInterval(std::chrono::milliseconds(0));
    {
        // The inner scope ends this work right after a single advance, long before it has lasted
        // enough to be shown.
        const platform::WorkProgress quick("Selecting all graphics…");
        quick.advance(1, 2);
    }
    EXPECT_FALSE(dialog()) << "a quick command flashes no dialog";

    bool timerFired = false;
    {
        const platform::WorkProgress work("Saving the drawing…");
        // A timer of zero fires as soon as the event loop runs. Nothing in this block runs the
        // loop itself, so it can fire just if advancing the work does.
        QTimer::singleShot(0, [&timerFired] { timerFired = true; });
        QElapsedTimer lasted;
        lasted.start();
        // Keeps reporting a quarter done, 10 milliseconds apart, until the dialog appears. The
        // limit of 5000 keeps a dialog that never shows from hanging the test; the assertion below
        // then fails.
        while (!dialog() && lasted.elapsed() < 5000) {
            work.advance(1, 4);
            QThread::msleep(10);
        }
        // Half done moves the bar to 500 of 1000, which also proves that the dialog follows the
        // work after it appeared.
        work.advance(1, 2);
        ASSERT_TRUE(dialog());
        EXPECT_GE(lasted.elapsed(), 400) << "shown only once the work has lasted";
        EXPECT_EQ(dialog()->labelText(), QStringLiteral("Saving the drawing…"));
        EXPECT_EQ(dialog()->maximum(), 1000);
        EXPECT_EQ(dialog()->value(), 500);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_TRUE(timerFired) << "the windows are served while the work runs";
    }
    platform::WorkProgress::setLookInterval(platform::WorkProgress::kLookInterval);
    runEvents();
    EXPECT_FALSE(dialog());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(VLDDocumentWindowsTest, ClosingEverythingToQuitStartsNothingMore) {
    documents.openUntitledDocumentAndDisplay(nullptr);
    // Set before terminating, because the windows close during that call. With the flag up, the
    // closing of the last window must not run the handler, while the quit completion still runs
    // exactly once.
    windows.setTerminating(true);
    int quits = 0;
    documents.terminate([&quits] { ++quits; });
    runEvents();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(lastWindowClosings, 0);
}

TEST_F(VLDDocumentWindowsTest, AFileThatDoesNotReadIsToldAndNoSaveOverwritesIt) {
    std::filesystem::create_directories(folder);
    std::string noise(3000, '\0');
    // Fills the buffer by arithmetic instead of a random source, so each run reads the same bytes
    // and a failure repeats. Index 1 gives 324027 after the shift, whose low byte is 187.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string drawing = filesUnder(kDrawingFixture).begin()->second;
    const std::string binary = filesUnder(kBinaryDrawingFixture).begin()->second;
    writeBytes(folder / "Noise.vmdraw", noise);
    writeBytes(folder / "Noise.vmddata", noise);
    writeBytes(folder / "Cut.vmdraw", drawing.substr(0, 20000));
    writeBytes(folder / "Cut.vmddata", binary.substr(0, binary.size() / 2));
    // Covers three kinds of damage: content that was never a drawing, single files cut short, and
    // packages with one member missing or halved.
    const std::filesystem::path broken[] = {
        folder / "Noise.vmdraw",
        folder / "Noise.vmddata",
        folder / "Cut.vmdraw",
        folder / "Cut.vmddata",
        packageWith("NoInfo.vmdbundle", "DrawingInfo.vmddata", true),
        packageWith("CutLayer.vmdbundle", "Base_0_v.vmdlayer", false),
    };
    for (const std::filesystem::path& file : broken) {
        SCOPED_TRACE(file.filename().string());
        const auto before = filesUnder(file);
        // Counted afresh for each file, so the expectation of one alert holds per file and not for
        // the whole list.
        questions = 0;
        documents.openDocumentsAtPaths({file});
        runEvents();
        EXPECT_EQ(questions, 1) << "the failure is told once";
        EXPECT_EQ(windows.windowCount(), 0u);
        EXPECT_TRUE(documents.documents().empty());
        // Whatever stayed open is saved as Save would; a save panel, if one asks, is cancelled.
        for (VLDDocument* open : documents.documents())
            documents.saveDocument(*open, false);
        EXPECT_EQ(filesUnder(file), before) << "the file is as it was";
        // A failed EXPECT does not stop the loop, so a drawing left open by one file is closed
        // here before the next file is tried.
        while (VLDDocument* open = documents.currentDocument())
            documents.closeDocument(*open);
    }
    // The drawings refused took no number from the untitled ones.
    documents.openUntitledDocumentAndDisplay(nullptr);
    // A second untitled drawing would be called "Untitled 2", so the bare name shows that the
    // numbering is still at its start.
    EXPECT_EQ(windows.frontWindow()->windowTitle(), QStringLiteral("Untitled"));
}

TEST_F(VLDDocumentWindowsTest, AHiddenLayerFileThatDoesNotReadUnbindsTheDrawingFromItsPackage) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path package = packageWith("Hidden.vmdbundle", "Notes_1_n.vmdlayer", false);
    const auto before = filesUnder(package);
    documents.openDocumentsAtPaths({package});
    ASSERT_EQ(windows.windowCount(), 1u) << "the visible layers read";
    VLDDocument* drawing = documents.currentDocument();
    ASSERT_NE(drawing, nullptr);
    // The hidden layer's file is read after the window has opened, so the alert arrives later
    // through the event loop and has to be waited for.
    ASSERT_TRUE(runEventsUntil([this] { return questions > 0; })) << "the unread layer file is told";
    EXPECT_EQ(questions, 1);
    // With no file of its own the drawing cannot be saved over the package, whose hidden layer it
    // does not hold in full. Being marked as edited, it also does not pass for a saved drawing.
    EXPECT_TRUE(drawing->fileURL().empty());
    EXPECT_TRUE(drawing->isDocumentEdited());
    EXPECT_EQ(windows.frontWindow()->windowTitle(), QStringLiteral("Untitled"));
    // Save asks for a file; cancelled, nothing is written.
    bool asked = false;
    answerSavePanelsWith([&asked](const platform::SavePanel&) {
        asked = true;
        // An empty optional stands for a cancelled panel, so the save must report failure and
        // leave the package as it was.
        return std::optional<std::vector<std::filesystem::path>>();
    });
    EXPECT_FALSE(documents.saveDocument(*drawing, false));
    EXPECT_TRUE(asked);
    EXPECT_EQ(filesUnder(package), before);
}

TEST_F(VLDDocumentWindowsTest, APictureOpenedAsADrawingIsNamedAfterItsFile) {
    documents.openDocumentsAtPaths({kDrawingFixtures / "Photo.png"});
    ASSERT_EQ(windows.windowCount(), 1u);
    EXPECT_EQ(windows.frontWindow()->windowTitle(), QStringLiteral("Photo"));
    std::string proposed;
    // That the panel is asked at all shows that the drawing is not tied to the picture: a plain
    // save may not write over the image. The panel is cancelled after its proposed name, which
    // comes without the extension, has been noted.
    answerSavePanelsWith([&proposed](const platform::SavePanel& panel) {
        proposed = panel.nameFieldStringValue();
        return std::optional<std::vector<std::filesystem::path>>();
    });
    EXPECT_FALSE(documents.saveDocument(*documents.currentDocument(), false));
    EXPECT_EQ(proposed, "Photo");
    // A new drawing beside it is still the first untitled one.
    documents.openUntitledDocumentAndDisplay(nullptr);
    EXPECT_EQ(windows.frontWindow()->windowTitle(), QStringLiteral("Untitled"));
}

TEST_F(VLDDocumentWindowsTest, SaveAsWritesEachOwnFormatTheUserChoosesAndEachReopensAlike) {
    registerShapeGraphicClasses();
    std::filesystem::create_directories(folder);
    platform::qt::installDialogPresenters();
    // Set again after the dialog presenters are installed, so that alerts are still answered and
    // counted by the test while the save panel is the real Qt dialog.
    answerAlertsWith([this](const platform::Alert&) {
        ++questions;
        return answer;
    });
    const platform::Ref<VLDDocument> drawing = documents.openUntitledDocumentAndDisplay(nullptr);
    const platform::Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    const platform::Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*rectangle->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(platform::Color::calibratedRGB(0.2, 0.4, 0.9));
    rectangle->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    rectangle->bezCreateWithRect(platform::makeRect(60, 50, 120, 80));
    drawing->activeLayer()->addGraphic(rectangle);
    runEvents();
    // Taken before any save, this is the picture that each reopened file has to match.
    const QImage drawn = rendering(*drawing);
    ASSERT_FALSE(drawn.isNull());

    // What the user types in the dialog's name field and the format chosen in its list, if any.
    struct Case {
        const char* typed;
        // An index into the dialog's list of formats, in the order checked below: 0 for vmdraw, 1
        // for vmddata, 2 for vmdbundle. With -1 the list is left as the dialog shows it.
        int format;
        const char* written;
        // The first bytes the written file must have, or null for a package, which is a directory
        // and is checked by one of its members instead.
        const char* starts;
    };
    // A typed extension decides the format and the list fills in a missing one. "Package" with
    // format 2 becomes Package.vmdbundle, while "Plain.vmdraw" stays as typed and is written as
    // XML although the list says vmddata.
    const Case cases[] = {
        {"Binary.vmddata", -1, "Binary.vmddata", "VLAR"},
        {"Package", 2, "Package.vmdbundle", nullptr},
        {"Chosen", 1, "Chosen.vmddata", "VLAR"},
        {"Plain.vmdraw", 1, "Plain.vmdraw", "<?xml"},
    };
    // Each case saves into a folder of its own, so that no earlier case's file or package is listed where
    // the dialog could select or enter it.
    const auto caseFolder = [this](const Case& c) { return folder / (std::string("case-") + c.written); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::create_directories(caseFolder(c));
        QStringList offered;
        // Saving blocks inside the modal dialog until it closes, so the test cannot act after the
        // call. This timer fires in the dialog's own event loop and plays the user from there.
        QTimer acting;
        QFileDialog* prepared = nullptr;
        QObject::connect(&acting, &QTimer::timeout, [&] {
            // A question the dialog asks about a name it read before the typed one arrived (the folder is
            // read on a thread of its own) is declined: the next tick types and accepts again.
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (auto* question = qobject_cast<QMessageBox*>(shown); question && question->isVisible()) {
                    QMetaObject::invokeMethod(question, "reject", Qt::QueuedConnection);
                    return;
                }
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The folder and the format are set once per dialog; later ticks repeat just the
            // typing and accepting, so they do not restart the reading of the folder.
            if (dialog != prepared) {
                prepared = dialog;
                offered = dialog->nameFilters();
                dialog->setDirectory(QString::fromStdString(caseFolder(c).string()));
                if (auto* formats = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                    formats && c.format >= 0) {
                    // As the user picks a format from the list: the list tells its index and its text.
                    formats->setCurrentIndex(c.format);
                    // Changing the index from code does not emit these signals, and without them
                    // the dialog would not learn that a format was picked.
                    Q_EMIT formats->activated(c.format);
                    Q_EMIT formats->textActivated(formats->itemText(c.format));
                }
            }
            // Typed into the name field, as the user does: selecting a file leaves a focused field alone.
            // Until the dialog closes each tick types and accepts again, as the dialog may still be reading
            // the folder it was shown.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QString::fromUtf8(c.typed));
            // Queued, so that a question the accept asks waits outside this tick and the next tick can
            // decline it (a timer does not fire again inside its own tick).
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        acting.start(50);
        const bool saved = documents.saveDocument(*drawing, true);
        // Stopped as soon as the dialog has closed, so no later tick acts on some other window.
        acting.stop();
        ASSERT_TRUE(saved);
        ASSERT_EQ(offered.size(), 3);
        EXPECT_TRUE(offered[0].contains(QStringLiteral("*.vmdraw")));
        EXPECT_TRUE(offered[1].contains(QStringLiteral("*.vmddata")));
        EXPECT_TRUE(offered[2].contains(QStringLiteral("*.vmdbundle")));
        const std::filesystem::path written = caseFolder(c) / c.written;
        EXPECT_EQ(drawing->fileURL(), written.string()) << "no extension is added to the one typed";
        ASSERT_TRUE(std::filesystem::exists(written));
        // Searching backwards from position 0 can match just at the very start, so a result of 0
        // means that the file begins with these bytes.
        if (c.starts)
            EXPECT_EQ(filesUnder(written).begin()->second.rfind(c.starts, 0), 0u);
        else
            EXPECT_TRUE(std::filesystem::exists(written / "DrawingInfo.vmddata"));
    }
    // No save raised one of the program's own alerts; questions asked by the Qt dialog are not
    // part of this count.
    EXPECT_EQ(questions, 0);

    // Each reopens to the same picture.
    documents.closeDocument(*drawing);
    runEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        documents.openDocumentsAtPaths({caseFolder(c) / c.written});
        VLDDocument* reopened = documents.currentDocument();
        ASSERT_NE(reopened, nullptr);
        // The graphics may arrive after the open call has returned, and a picture rendered before
        // then would lack the rectangle.
        ASSERT_TRUE(runEventsUntil([reopened] {
            return reopened->activeLayer() && !reopened->activeLayer()->layerGraphics().empty();
        }));
        // A drawing opened in one of the program's own formats keeps its extension in the title,
        // unlike an opened picture.
        EXPECT_EQ(windows.frontWindow()->windowTitle(), QString::fromUtf8(c.written));
        const QImage shown = rendering(*reopened);
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_TRUE(shown == drawn);
        documents.closeDocument(*reopened);
        runEvents();
    }
}

// The palettes find the drawing to work on as the program does: the window that is main.
class MainWindowAppHooks : public FakeAppHooks {
public:
    explicit MainWindowAppHooks(const VLDDocumentWindows& windows) : windows(windows) {}
    VLDDocumentController* mainWindowDocumentController() const override {
        return windows.mainWindowDocumentController();
    }
    // Held by reference: the tests make these hooks as a local, so they are gone before the
    // fixture's windows are.
    const VLDDocumentWindows& windows;
};

// As the window system does on a click, the window takes the keyboard.
void activate(QWidget& window) {
    // The window system may take this request late or not at all, as in a run without a screen.
    // The next call makes Qt treat the window as active in any case.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST_F(VLDDocumentWindowsTest, ADrawingStaysMainWhileThePaletteThatStepsItsSelectionHasTheKeyboard) {
    registerShapeGraphicClasses();
    MainWindowAppHooks app(windows);
    installToolPaletteWindows();
    const platform::Ref<VLDDocument> drawing = documents.openUntitledDocumentAndDisplay(nullptr);
    activate(*windows.frontWindow());
    auto* controller = dynamic_cast<VLDDocumentWindowController*>(drawing->documentWindow());
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(windows.mainWindowDocumentController(), controller);

    // The polygon starts with 3 sides, which the palette has to pick up from the selection before
    // any stepping starts.
    const platform::Ref<VLDGraphic> polygon =
        VLDDualRadiusEPoly::defaultGraphicWithBounds(platform::makeRect(100, 100, 200, 200));
    auto& sides = dynamic_cast<VLDDualRadiusEPoly&>(*polygon);
    sides.setStellateSidesWithNumber(3);
    sides.bezCreate();
    drawing->addGraphic(polygon);
    controller->documentView()->selectGraphic(polygon);
    // The palette follows the selection on a short timer, which a busy machine may not have reached yet.
    const auto settle = [this] {
        runEvents();
        flushDeferredPanelSync();
        runEvents();
    };

    VLDStellatePanel& palette = VLDStellatePanel::sharedVLDStellatePanel();
    palette.showWindow(nullptr);
    auto* paletteWindow = dynamic_cast<VLDPaletteWindowWidget*>(palette.window());
    ASSERT_NE(paletteWindow, nullptr);
    auto* stepper = paletteWindow->findChild<QSpinBox*>();
    ASSERT_NE(stepper, nullptr);
    settle();
    EXPECT_EQ(stepper->value(), 3);

    // Stepping takes the keyboard to the palette: the drawing stays main, so every step reaches it.
    activate(*paletteWindow);
    EXPECT_TRUE(controller->windowIsMain());
    struct Step {
        Qt::Key key;
        std::int64_t sides;
    };
    // Each step starts from the count the one before left on the polygon: 3, 4, 6, 4, 3. Stepping
    // up from 4 goes to 6, not 5, and stepping down takes the same way back.
    for (const Step step :
         {Step{Qt::Key_Up, 4}, Step{Qt::Key_Up, 6}, Step{Qt::Key_Down, 4}, Step{Qt::Key_Down, 3}}) {
        // Sent straight to the stepper, so the keys reach it whether or not the window system gave
        // it the focus.
        QKeyEvent press(QEvent::KeyPress, step.key, Qt::NoModifier);
        QApplication::sendEvent(stepper, &press);
        QKeyEvent release(QEvent::KeyRelease, step.key, Qt::NoModifier);
        QApplication::sendEvent(stepper, &release);
        // The palette has to catch up before the next key, or that step would start from an old
        // count.
        settle();
        EXPECT_EQ(sides.sidesStellate(), step.sides) << "step to " << step.sides;
        EXPECT_EQ(stepper->value(), step.sides) << "step to " << step.sides;
    }
    // The steps changed the selected polygon, so the count the palette keeps for itself must still
    // be the initial one.
    EXPECT_EQ(palette.panelStellateSides(), VLDStellatePanel::kInitialSides) << "the palette's own count";

    // Another drawing's window proper takes the main state over.
    const platform::Ref<VLDDocument> second = documents.openUntitledDocumentAndDisplay(nullptr);
    activate(*windows.frontWindow());
    EXPECT_FALSE(controller->windowIsMain());
    EXPECT_NE(windows.mainWindowDocumentController(), controller);
    // The palette is shared by the whole process and would otherwise stay on the screen for later
    // tests.
    paletteWindow->close();
}

// Whatever window the user works in is the one the zoom reaches, however many drawings are open, and
// while a sheet over it comes and goes.
TEST_F(VLDDocumentWindowsTest, TheZoomReachesTheDrawingWindowTheUserActivated) {
    MainWindowAppHooks app(windows);
    installToolPaletteWindows();
    const platform::Ref<VLDDocument> first = documents.openUntitledDocumentAndDisplay(nullptr);
    QMainWindow* firstWindow = windows.frontWindow();
    activate(*firstWindow);
    const platform::Ref<VLDDocument> second = documents.openUntitledDocumentAndDisplay(nullptr);
    QMainWindow* secondWindow = windows.frontWindow();
    activate(*secondWindow);
    ASSERT_NE(firstWindow, secondWindow);
    const auto controllerOf = [](VLDDocument& drawing) {
        return dynamic_cast<VLDDocumentWindowController*>(drawing.documentWindow());
    };
    const auto zoomIn = [] { VLDZoomPanel::sharedZoomPanel().zoomInAction(); };

    // The window activated last is main, and the other one must have given that up, so that just
    // one drawing takes the zoom.
    EXPECT_EQ(windows.mainWindowDocumentController(), controllerOf(*second));
    EXPECT_TRUE(controllerOf(*second)->windowIsMain());
    EXPECT_FALSE(controllerOf(*first)->windowIsMain());
    zoomIn();
    // One zoom step doubles the scale from 100 to 200 percent. The other drawing is checked as
    // well, since a zoom that reached both would look right on this one alone.
    EXPECT_DOUBLE_EQ(second->zoomPercent(), 200);
    EXPECT_DOUBLE_EQ(first->zoomPercent(), 100);

    activate(*firstWindow);
    EXPECT_EQ(windows.mainWindowDocumentController(), controllerOf(*first));
    EXPECT_FALSE(controllerOf(*second)->windowIsMain());
    zoomIn();
    EXPECT_DOUBLE_EQ(first->zoomPercent(), 200);
    EXPECT_DOUBLE_EQ(second->zoomPercent(), 200);

    // A sheet takes the keyboard, not the main state; the drawing under it is still worked on after.
    auto* sheet = new QDialog(firstWindow);
    // Window modality blocks just the window the sheet belongs to, and the activation then takes
    // the keyboard away from it.
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    activate(*sheet);
    EXPECT_EQ(windows.mainWindowDocumentController(), controllerOf(*first)) << "while the sheet shows";
    sheet->hide();
    // Deleted at once, so the events run afterwards show how the main state settles when the sheet
    // no longer exists.
    delete sheet;
    runEvents();
    EXPECT_EQ(windows.mainWindowDocumentController(), controllerOf(*first)) << "once the sheet closed";
    zoomIn();
    // The second doubling for this drawing, from 200 to 400, shows that the zoom still reaches it
    // after the sheet without a new activation.
    EXPECT_DOUBLE_EQ(first->zoomPercent(), 400);
}

} // namespace
