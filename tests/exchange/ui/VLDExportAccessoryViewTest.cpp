/*
 * Checks the export options view in two settings: on its own in a plain dialog, and inside the
 * file dialog of a whole export run. Edits go from the view's fields into the exporter's VLDExport
 * record, and those sent with Return also into the recorded application settings. Fields still
 * unsent are settled when the dialog ends, which is why the tests close the dialog before reading
 * the record again.
 */
#include "exchange/ui/VLDExportAccessoryView.h"

#include "TestTempPath.h"
#include "document/DocumentTypes.h"
#include "exchange/ExportPanelFakes.h"
#include "model/VLDGraphicRef.h"
#include "platform/qt/QtTestApplication.h"

#include "platform/qt/Dialogs.h"
#include "platform/qt/SaveAccessoryViewHooks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using platform::PlistValue;

namespace {

class VLDExportAccessoryViewTest : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // The view of the type, in a dialog standing for the file dialog.
    std::unique_ptr<VLDExportAccessoryView> viewOfType(PanelDrawing& drawing, std::int32_t type,
                                                       QDialog& dialog) {
        // The type is set before the view is made, so the view finds it in the record from the
        // start. The caller owns the view and should drop it before the dialog; the tests declare
        // the dialog first, which gives that order.
        drawing.exporter().vldExport().setExportFileType(type);
        return std::make_unique<VLDExportAccessoryView>(drawing.exporter(), &dialog);
    }

    FakeLayerAppHooks layerAppHooks;
    PanelServices services;
    RecordedExportSettings settings;
    // Another name for the list in settings, so clearing it empties the record itself.
    std::vector<PlistValue>& recorded = settings.lists;
};

} // namespace

TEST_F(VLDExportAccessoryViewTest, SelectedGraphicsIsOfferedOnlyWithASelection) {
    for (const bool selection : {false, true}) {
        PanelDrawing drawing(services);
        if (selection)
            drawing.window->selecting.drawingView.selection = drawing.document->layers()[0]->layerGraphics();
        QDialog dialog;
        const auto view = viewOfType(drawing, kDocumentTypePDF, dialog);
        // The enabled state belongs to single items, which the combo box offers only through its
        // model. The rows are addressed by the VLDExport constants, so their order has to follow
        // those values.
        auto* model = qobject_cast<QStandardItemModel*>(view->controls().content->model());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->item(VLDExport::kExportSelectedGraphics)->isEnabled(), selection);
        EXPECT_TRUE(model->item(VLDExport::kExportJustGraphics)->isEnabled());
    }
}

TEST_F(VLDExportAccessoryViewTest, FieldsSentRecordAndFieldsLeftTypedAreSettledWhenTheDialogEnds) {
    PanelDrawing drawing(services);
    VLDExport& record = drawing.exporter().vldExport();
    QDialog dialog;
    const auto view = viewOfType(drawing, kDocumentTypeJPEG, dialog);

    // Sent with Return: the record takes them, the application state too, and the drawing is changed.
    view->controls().compression->setText("0.8");
    // setText does not send returnPressed, so the signal is emitted by hand.
    Q_EMIT view->controls().compression->returnPressed();
    // The field shows the complement of the stored factor: 0.8 typed is 1 - 0.8 = 0.2 in the
    // record.
    EXPECT_NEAR(record.compressionFactor(), 0.2, 1e-12);
    EXPECT_EQ(view->controls().compression->text(), "0.80");
    view->controls().resolution->setText("5000");
    Q_EMIT view->controls().resolution->returnPressed();
    // The factor is the resolution over 72 points to the inch. 5000 is cut to the upper limit of
    // 3000, so the record holds 3000 / 72, about 41.67.
    EXPECT_NEAR(72 * record.expandFactor(), 3000, 1e-9);
    EXPECT_EQ(view->controls().resolution->text(), "3000");
    // One entry for each of the two fields sent.
    EXPECT_EQ(recorded.size(), 2u);
    EXPECT_TRUE(drawing.document->isDocumentEdited());

    // Typed and not sent when the dialog ends: the resolution is taken, clamped; the compression is
    // the record's again.
    recorded.clear();
    view->controls().resolution->setText("4");
    view->controls().compression->setText("0.10");
    dialog.reject();
    // The typed 4 is raised to the lower limit of 10.
    EXPECT_NEAR(72 * record.expandFactor(), 10, 1e-9);
    EXPECT_EQ(view->controls().resolution->text(), "10");
    EXPECT_NEAR(record.compressionFactor(), 0.2, 1e-12);
    EXPECT_EQ(view->controls().compression->text(), "0.80");
    // Settling on close changes the record but stores nothing in the application settings.
    EXPECT_TRUE(recorded.empty());
}

TEST_F(VLDExportAccessoryViewTest, TheFileDialogCarriesTheOptionsAndWritesWhatTheyChose) {
    // Has to be in place before the file dialog opens, or the dialog would come without the
    // options.
    installExportAccessoryView();
    const std::filesystem::path folder = uniqueTempPath("export-dialog");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PanelDrawing drawing(services);
    drawing.document->setFileURL((folder / "Plan.vmdraw").string());
    VLDExport& record = drawing.exporter().vldExport();
    record.setExportPath(folder.string());

    bool sawOptions = false;
    int listRows = 0;
    QTimer acting;
    QTimer givingUp;
    // Ends the dialog if accepting it leaves it open, so that the test fails instead of waiting
    // for ever.
    givingUp.setSingleShot(true);
    QObject::connect(&givingUp, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QObject::connect(&acting, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped at once so that the dialog is worked on a single time; until one is found, the
        // timer simply tries again.
        acting.stop();
        givingUp.start(2000);
        // Null if the child is missing or of another class, which leaves sawOptions false.
        auto* view = dynamic_cast<VLDExportAccessoryView*>(
            dialog->findChild<QWidget*>(QStringLiteral("saveAccessory")));
        sawOptions = view && view->controls().resolution;
        // The options take room of their own, not the file list's.
        for (auto* list : dialog->findChildren<QAbstractItemView*>())
            if (list->isVisible() && list->objectName().endsWith(QStringLiteral("View")))
                listRows = std::max(listRows, list->height() / list->fontMetrics().height());
        if (sawOptions)
            view->controls().resolution->setText("144");
        dialog->selectFile(QString::fromStdString((folder / "Plan.png").string()));
        // accept is protected in QFileDialog, so it is called by name. The direct connection runs
        // it before this handler returns.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    // Started before the export, because the modal dialog holds up the next call until it closes;
    // the timers fire from the dialog's own event loop.
    acting.start(50);
    drawing.exporter().runExportDocumentWithFileType(kDocumentTypePNG);
    // Takes the hooks out again so that they do not stay installed for later tests.
    platform::qt::installSaveAccessoryViewHooks(nullptr);

    EXPECT_TRUE(sawOptions);
    EXPECT_GE(listRows, 8);
    // The 144 was typed without Return and is taken as the dialog ends: 144 / 72 = 2.
    EXPECT_NEAR(record.expandFactor(), 2, 1e-12);
    EXPECT_EQ(drawing.exporter().asked, std::vector<std::int32_t>{kDocumentTypePNG});
    std::ifstream written(folder / "Plan.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              "exported " + std::to_string(kDocumentTypePNG));
    EXPECT_EQ(drawing.exporter().accessoryView(), nullptr);
    // Reached even when checks fail, as this test uses EXPECT throughout.
    std::filesystem::remove_all(folder);
}
