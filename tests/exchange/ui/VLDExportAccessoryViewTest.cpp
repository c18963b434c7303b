#include "exchange/ui/VLDExportAccessoryView.h"

#include "TestTempPath.h"
#include "document/DocumentTypes.h"
#include "exchange/ExportPanelFakes.h"
#include "platform/qt/QtTestApplication.h"

#include "platform/qt/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

#include <gtest/gtest.h>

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
        drawing.exporter().vldExport().setExportFileType(type);
        return std::make_unique<VLDExportAccessoryView>(drawing.exporter(), &dialog);
    }

    FakeLayerAppHooks layerAppHooks;
    PanelServices services;
    RecordedExportSettings settings;
    std::vector<PlistValue>& recorded = settings.lists;
};

} // namespace

TEST_F(VLDExportAccessoryViewTest, EachTypeShowsItsControlsSetFromTheRecord) {
    struct Case {
        std::int32_t type;
        bool content;
        bool resolution;
        bool compression;
        bool svg;
    };
    const Case cases[] = {
        {kDocumentTypePDF, true, false, false, false},  {kDocumentTypeEPS, true, false, false, false},
        {kDocumentTypeTIFF, true, true, false, false},  {kDocumentTypeJPEG, true, true, true, false},
        {kDocumentTypePNG, true, true, false, false},   {kDocumentTypeGIF, true, true, false, false},
        {kDocumentTypeBMP, true, false, false, false},  {kDocumentTypeICO, true, false, false, false},
        {kDocumentTypeSVG, true, false, false, true},   {kDocumentTypeSVGZ, true, false, false, true},
        {kDocumentTypeDXF, false, false, false, false}, {kDocumentTypeCSV, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PanelDrawing drawing(services);
        VLDExport& record = drawing.exporter().vldExport();
        record.setExportContents(VLDExport::kExportFullDrawingArea);
        record.setExpandFactor(2);
        record.setCompressionFactor(0.25);
        record.setSVGCompress(true);
        QDialog dialog;
        const auto view = viewOfType(drawing, c.type, dialog);
        EXPECT_EQ(drawing.exporter().accessoryView(), view.get());
        ASSERT_EQ(view->contentPopup() != nullptr, c.content);
        if (c.content) {
            EXPECT_EQ(view->contentPopup()->currentText(), "Full Drawing Area");
        }
        ASSERT_EQ(view->resolutionField() != nullptr, c.resolution);
        if (c.resolution) {
            EXPECT_EQ(view->resolutionField()->text(), "144");
        }
        ASSERT_EQ(view->compressionField() != nullptr, c.compression);
        if (c.compression) {
            EXPECT_EQ(view->compressionField()->text(), "0.75");
        }
        ASSERT_EQ(view->compressButton() != nullptr, c.svg);
        ASSERT_EQ(view->profilePopup() != nullptr, c.svg);
        if (c.svg) {
            EXPECT_TRUE(view->compressButton()->isChecked());
        }
    }
    // Gone with its view.
    PanelDrawing drawing(services);
    {
        QDialog dialog;
        viewOfType(drawing, kDocumentTypePNG, dialog);
    }
    EXPECT_EQ(drawing.exporter().accessoryView(), nullptr);
}

TEST_F(VLDExportAccessoryViewTest, SelectedGraphicsIsOfferedOnlyWithASelection) {
    for (const bool selection : {false, true}) {
        PanelDrawing drawing(services);
        if (selection)
            drawing.window->selecting.drawingView.selection = drawing.document->layers()[0]->layerGraphics();
        QDialog dialog;
        const auto view = viewOfType(drawing, kDocumentTypePDF, dialog);
        auto* model = qobject_cast<QStandardItemModel*>(view->contentPopup()->model());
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
    view->compressionField()->setText("0.8");
    Q_EMIT view->compressionField()->returnPressed();
    EXPECT_NEAR(record.compressionFactor(), 0.2, 1e-12);
    EXPECT_EQ(view->compressionField()->text(), "0.80");
    view->resolutionField()->setText("5000");
    Q_EMIT view->resolutionField()->returnPressed();
    EXPECT_NEAR(72 * record.expandFactor(), 3000, 1e-9);
    EXPECT_EQ(view->resolutionField()->text(), "3000");
    EXPECT_EQ(recorded.size(), 2u);
    EXPECT_TRUE(drawing.document->isDocumentEdited());

    // Typed and not sent when the dialog ends: the resolution is taken, clamped; the compression is
    // the record's again.
    recorded.clear();
    view->resolutionField()->setText("4");
    view->compressionField()->setText("0.10");
    dialog.reject();
    EXPECT_NEAR(72 * record.expandFactor(), 10, 1e-9);
    EXPECT_EQ(view->resolutionField()->text(), "10");
    EXPECT_NEAR(record.compressionFactor(), 0.2, 1e-12);
    EXPECT_EQ(view->compressionField()->text(), "0.80");
    EXPECT_TRUE(recorded.empty());
}

TEST_F(VLDExportAccessoryViewTest, TheFileDialogCarriesTheOptionsAndWritesWhatTheyChose) {
    installExportAccessoryView();
    const std::filesystem::path folder = uniqueTempPath("export-dialog");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PanelDrawing drawing(services);
    drawing.document->setFileURL((folder / "Plan.vmdraw").string());
    VLDExport& record = drawing.exporter().vldExport();
    record.setExportPath(folder.string());

    bool sawOptions = false;
    QTimer acting;
    QTimer givingUp;
    givingUp.setSingleShot(true);
    QObject::connect(&givingUp, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QObject::connect(&acting, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        acting.stop();
        givingUp.start(2000);
        auto* view = dynamic_cast<VLDExportAccessoryView*>(
            dialog->findChild<QWidget*>(QStringLiteral("saveAccessory")));
        sawOptions = view && view->resolutionField();
        if (sawOptions)
            view->resolutionField()->setText("144");
        dialog->selectFile(QString::fromStdString((folder / "Plan.png").string()));
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    acting.start(50);
    drawing.exporter().runExportDocumentWithFileType(kDocumentTypePNG);
    platform::qt::setSaveAccessoryViewMaker(nullptr);

    EXPECT_TRUE(sawOptions);
    EXPECT_NEAR(record.expandFactor(), 2, 1e-12);
    EXPECT_EQ(drawing.exporter().asked, std::vector<std::int32_t>{kDocumentTypePNG});
    std::ifstream written(folder / "Plan.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              "exported " + std::to_string(kDocumentTypePNG));
    EXPECT_EQ(drawing.exporter().accessoryView(), nullptr);
    std::filesystem::remove_all(folder);
}
