#include "platform/qt/QtTestApplication.h"

#include "app/VLDAppDocController.h"
#include "app/ui/VLDDocumentWindows.h"
#include "document/DocumentLinks.h"
#include "document/VLDDocument.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Alert.h"
#include "platform/Menu.h"

#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// Drawings get the program's window controllers; nothing else is asked for here.
class WindowServices : public DocumentServices {
public:
    NewDocumentSettings newDocumentSettings() override { return {}; }
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        return platform::make<VLDDocumentWindowController>(document);
    }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override { return nullptr; }
    platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument&) override { return nullptr; }
    VLDDeferredSyncTarget* gridPanel() override { return nullptr; }
    void hangDeallocatingDocument(const platform::Ref<DocumentWindow>& controller) override {
        hung.push_back(controller);
    }
    platform::PlistValue panelStatesLayout() override { return {}; }
    void restorePanelStatesLayout(const platform::PlistValue&) override {}
    void duplicateDocument(VLDDocument&, std::function<void(bool)> completion) override { completion(false); }
    void restoreMainWindowAfterDuplicate(const platform::PlistValue&) override {}
    std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) override {
        if (tag)
            *tag = 1;
        return "1";
    }
    void countCreatedGraphic() override {}

    std::vector<platform::Ref<DocumentWindow>> hung;
};

class VLDDocumentWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testApplication();
        installDocumentServices(&services);
        platform::Menu::setMainMenu(platform::make<platform::Menu>("Main Menu"));
        documents.setDisplay(&windows);
        windows.setLastWindowClosedHandler([this] { ++lastWindowClosings; });
        platform::Alert::setPresenter([this](const platform::Alert&) {
            ++questions;
            return answer;
        });
    }
    void TearDown() override {
        platform::Alert::setPresenter(nullptr);
        while (VLDDocument* open = documents.currentDocument())
            documents.closeDocument(*open);
        windows.deleteWindows();
        platform::Menu::setMainMenu(nullptr);
        installDocumentServices(nullptr);
    }
    void runEvents() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    WindowServices services;
    VLDAppDocController documents;
    VLDDocumentWindows windows{documents};
    int lastWindowClosings = 0;
    int questions = 0;
    int answer = platform::kAlertFirstButtonReturn;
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

TEST_F(VLDDocumentWindowsTest, ClosingEverythingToQuitStartsNothingMore) {
    documents.openUntitledDocumentAndDisplay(nullptr);
    windows.setTerminating(true);
    int quits = 0;
    documents.terminate([&quits] { ++quits; });
    runEvents();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(lastWindowClosings, 0);
}

} // namespace
