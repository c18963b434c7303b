#include "QtTestApplication.h"
#include "TestTempPath.h"

#include "platform/SavePanel.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace platform;

namespace {

class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testApplication();
        std::filesystem::create_directories(folder / "Plan.vmdbundle");
        std::ofstream(folder / "Plan.vmdbundle" / "DrawingInfo.vmddata") << "x";
        std::filesystem::create_directories(folder / "Folder.other");
        std::ofstream(folder / "Notes.vmdraw") << "x";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs the Open panel while act works the file dialog once it shows; a dialog still open after that
    // is cancelled, as a user would who got nowhere.
    int runOpenPanel(OpenPanel& panel, const std::function<void(QFileDialog&)>& act) {
        panel.setDirectory(folder);
        panel.setAllowedFileTypes({"vmdraw", "vmdbundle"});
        panel.setFilePackageTypes({"vmdbundle"});
        panel.setAllowsMultipleSelection(true);
        // Timers of the run's own, so none is left to reach the next test's dialog.
        // Acting waits for the dialog to show, however slowly a loaded machine brings it up, and the
        // giving up counts from the act.
        QTimer acting;
        QTimer givingUp;
        givingUp.setSingleShot(true);
        QObject::connect(&givingUp, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QObject::connect(&acting, &QTimer::timeout, [&act, &acting, &givingUp] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            acting.stop();
            givingUp.start(1000);
            act(*dialog);
        });
        acting.start(50);
        return panel.runModal();
    }

    // Selects the names given, quoted as the dialog's name field takes several, and presses Open. The
    // dialog leaves alone a name field that holds the focus (one being typed in), and whether the field
    // has it yet depends on how fast the dialog came up: the focus is taken away first.
    static std::function<void(QFileDialog&)> pressOpenWith(QString selection) {
        return [selection](QFileDialog& dialog) {
            if (QWidget* focused = dialog.focusWidget())
                focused->clearFocus();
            dialog.selectFile(selection);
            QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
        };
    }

    const std::filesystem::path folder = uniqueTempPath("open-dialog");
};

} // namespace

TEST_F(OpenDialogTest, PackagesAreChosenWholeLikeFiles) {
    // Selected with a file and accepted: both are answered, the package as the folder it is.
    Ref<OpenPanel> panel = make<OpenPanel>();
    ASSERT_EQ(runOpenPanel(*panel, pressOpenWith(QStringLiteral("\"Plan.vmdbundle\" \"Notes.vmdraw\""))),
              kModalResponseOK);
    ASSERT_EQ(panel->urls().size(), 2u);
    EXPECT_EQ(panel->urls()[0].filename(), "Plan.vmdbundle");
    EXPECT_EQ(panel->urls()[1].filename(), "Notes.vmdraw");

    // Opened like a folder (a double click enters it): the package is the answer, not a place to look
    // into.
    panel = make<OpenPanel>();
    ASSERT_EQ(runOpenPanel(*panel,
                           [this](QFileDialog& dialog) {
                               const QString package =
                                   QString::fromStdString((folder / "Plan.vmdbundle").string());
                               dialog.setDirectory(package);
                               Q_EMIT dialog.directoryEntered(package);
                           }),
              kModalResponseOK);
    ASSERT_EQ(panel->urls().size(), 1u);
    EXPECT_EQ(std::filesystem::canonical(panel->urls()[0]),
              std::filesystem::canonical(folder / "Plan.vmdbundle"));
}

TEST_F(OpenDialogTest, OtherFoldersAreOpenedToLookInsideNotChosen) {
    Ref<OpenPanel> panel = make<OpenPanel>();
    EXPECT_EQ(runOpenPanel(*panel, pressOpenWith(QStringLiteral("Folder.other"))), kModalResponseCancel);
    EXPECT_TRUE(panel->urls().empty());
}
