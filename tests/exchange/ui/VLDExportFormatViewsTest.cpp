/*
 * Exercises the export options view against a real record: a PanelDrawing supplies the exporter
 * and document, the record is filled first, and VLDExportAccessoryView is then built on it. Checks
 * run in both directions, from the record to what the controls show and from a control's signal to
 * what the record, the document and the recorded settings hold. The order matters because the view
 * reads the record when it is built, and a later change made directly on the record shows only
 * after a sync. The last test goes through the real file dialog and writer and measures the images
 * written. Most tests are tables of cases whose lambdas set up or act, then check.
 */
#include "exchange/ui/VLDExportAccessoryView.h"

#include "TestTempPath.h"
#include "attributes/VLDColorList.h"
#include "document/DocumentTypes.h"
#include "document/LayerFakes.h"
#include "document/LayerSelectModes.h"
#include "document/LayerShape.h"
#include "exchange/ExportPanelFakes.h"
#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDIconImageSet.h"
#include "exchange/ui/VLDExportPopups.h"
#include "platform/qt/QtTestApplication.h"

#include "platform/BitmapImageRep.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/SaveAccessoryViewHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using platform::Ref;
using Controls = VLDExportAccessoryView::Controls;

namespace {

// Gives one layer or three: a count of 1 yields A alone, and any larger count yields A, B and C,
// so 2 also gives three. A is the active layer, the others are merely on.
std::vector<Ref<VLDLayer>> drawingLayers(int count) {
    std::vector<Ref<VLDLayer>> layers{namedLayer("A", VLDLayer::kLayerStateActive, {"a0"})};
    if (count > 1) {
        layers.push_back(namedLayer("B", VLDLayer::kLayerStateOn, {"b0"}));
        layers.push_back(namedLayer("C", VLDLayer::kLayerStateOn, {"c0"}));
    }
    return layers;
}

// Separators count as items and come back as empty strings, so expected lists must include them,
// as in "None", "", "A".
std::vector<std::string> popupTitles(const QComboBox* popup) {
    std::vector<std::string> titles;
    for (int item = 0; item < popup->count(); ++item)
        titles.push_back(popup->itemText(item).toStdString());
    return titles;
}

// The name functions return an optional. A missing name turns into readable text here, so a
// comparison fails with a message instead of throwing on an empty optional.
std::string shownName(const std::optional<std::string>& name) {
    return name.value_or("(none)");
}

// Chooses the item of that title, as a click in the pop-up does.
void choose(QComboBox* popup, const std::string& title) {
    // findText gives -1 for an unknown title. The assertion then leaves only this helper, not the
    // calling test, so the checks that follow still run on an unchanged control.
    const int item = popup->findText(QString::fromStdString(title));
    ASSERT_GE(item, 0) << title;
    popup->setCurrentIndex(item);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand. Without it the index would change on screen but a handler of activated would never
    // run.
    Q_EMIT popup->activated(item);
}

// Types into a field key by key, as the validator lets through.
void typeInto(QLineEdit* field, const std::string& typed) {
    field->clear();
    // Each insert is validated on its own, so a refused key is dropped and the rest still go in:
    // "7a2" ends as "72". Inserting the whole string at once would have it refused as a whole.
    for (char key : typed)
        field->insert(QString(QChar(key)));
}

// Shared state for the tests. Members are destroyed in reverse order, so the dialog goes before
// the settings and services; a view made by a test is a local of that test and is gone before any
// of them.
class ExportFormatViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is constructed, so this has to
        // come before the dialog.
        testApplication();
        dialog = std::make_unique<QDialog>();
    }

    // The type is stored in the record before the view is constructed, since the view builds its
    // controls for that type. The caller owns the view and must release it before the fixture's
    // dialog goes.
    std::unique_ptr<VLDExportAccessoryView> viewOfType(PanelDrawing& drawing, std::int32_t type) {
        drawing.exporter().vldExport().setExportFileType(type);
        return std::make_unique<VLDExportAccessoryView>(drawing.exporter(), dialog.get());
    }

    FakeLayerAppHooks layerAppHooks;
    PanelServices services;
    RecordedExportSettings settings;
    // A reference into settings, so it must stay declared after it. Tests read it to see whether
    // an action stored anything, and clear it between cases.
    std::vector<platform::PlistValue>& recorded = settings.lists;
    // Stands for the file dialog.
    std::unique_ptr<QDialog> dialog;
};

} // namespace

// The record is filled before the view exists, so these cases test what construction alone shows.
// Some options that do not suit the drawing are corrected in the record, others only look
// different on screen; the checks on the record tell the two apart.
TEST_F(ExportFormatViewsTest, EachTypeShowsItsRecord) {
    struct Case {
        const char* name;
        std::int32_t type;
        int layers;
        // Runs before the view is built and may change the record, the document or both.
        std::function<void(VLDExport&, VLDDocument&)> setup;
        // Gets the record as well as the controls, so a case can tell a value that was only
        // displayed from one that was written back.
        std::function<void(const Controls&, const VLDExport&)> check;
    };
    const Case cases[] = {
        {"PDF of just graphics cannot page", kDocumentTypePDF, 1,
         [](VLDExport& r, VLDDocument&) {
             // Pages need a drawing area to divide, so with just graphics the stored choice of
             // layers as pages cannot stand.
             r.setExportContents(VLDExport::kExportJustGraphics);
             r.setPDFPagination(VLDExport::kPDFLayersAsPages);
             r.setPDFXMirror(true);
         },
         [](const Controls& c, const VLDExport& r) {
             EXPECT_FALSE(c.pagination->isEnabled());
             EXPECT_EQ(c.pagination->currentText(), "Single Page");
             // The correction reaches the record too: layers as pages went in, a single page comes
             // out once the view is built.
             EXPECT_EQ(r.pdfPagination(), VLDExport::kPDFSinglePage);
             EXPECT_TRUE(c.xMirror->isChecked());
             EXPECT_FALSE(c.yMirror->isChecked());
             // "None", a separator, then the layers. The master layer is listed even while the
             // pop-up is disabled, which it is unless layers are pages.
             EXPECT_EQ(popupTitles(c.masterLayer), (std::vector<std::string>{"None", "", "A"}));
             EXPECT_FALSE(c.masterLayer->isEnabled());
         }},
        {"PDF of one page and three layers", kDocumentTypePDF, 3,
         [](VLDExport& r, VLDDocument&) {
             r.setExportContents(VLDExport::kExportFullDrawingArea);
             // Multiple pages is asked for on a drawing of one page, so it falls back to a single
             // page. Three layers still leave layers as pages on offer.
             r.setPDFPagination(VLDExport::kPDFMultiplePages);
         },
         [](const Controls& c, const VLDExport& r) {
             EXPECT_TRUE(c.pagination->isEnabled());
             EXPECT_EQ(c.pagination->currentText(), "Single Page");
             EXPECT_EQ(r.pdfPagination(), VLDExport::kPDFSinglePage);
             EXPECT_TRUE(exportPopupItemEnabled(c.pagination, c.pagination->findText("Layers as Pages")));
             EXPECT_FALSE(exportPopupItemEnabled(c.pagination, c.pagination->findText("Multiple Pages")));
             // "None", the separator and the three layers A, B and C make five items.
             EXPECT_EQ(c.masterLayer->count(), 5);
             EXPECT_FALSE(c.masterLayer->isEnabled());
         }},
        {"PDF layers as pages with a master layer", kDocumentTypePDF, 3,
         [](VLDExport& r, VLDDocument& d) {
             r.setExportContents(VLDExport::kExportFullDrawingArea);
             r.setPDFPagination(VLDExport::kPDFLayersAsPages);
             // The master layer is kept by the document and not by the export record, which is why
             // setup is given both.
             d.setMasterLayerName("B");
         },
         [](const Controls& c, const VLDExport& r) {
             EXPECT_EQ(r.pdfPagination(), VLDExport::kPDFLayersAsPages);
             EXPECT_TRUE(c.masterLayer->isEnabled());
             EXPECT_EQ(c.masterLayer->currentText(), "B");
         }},
        {"EPS shows alpha colour spaces plain", kDocumentTypeEPS, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setEPSColorSpace(VLDExport::kColorSpaceCMYKA);
             r.setEPSLatexPsfrag(true);
             r.setExportBackground(VLDExport::kBackgroundBlack, kDocumentTypeEPS);
         },
         [](const Controls& c, const VLDExport&) {
             // The stored space has alpha, but the pop-up shows the plain name, so CMYKA and CMYK
             // read the same here.
             EXPECT_EQ(c.colorSpace->currentText(), "CMYK");
             EXPECT_TRUE(c.psfrag->isChecked());
             EXPECT_EQ(c.background->currentText().toStdString(),
                       shownName(VLDExport::exportBackgroundNameFromType(VLDExport::kBackgroundBlack, true)));
             // Controls that a type does not have stay null, so code that handles several types
             // must test the pointer before use.
             EXPECT_EQ(c.interpolation, nullptr);
             EXPECT_EQ(c.resolution, nullptr);
         }},
        {"TIFF", kDocumentTypeTIFF, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setTIFFColorSpace(VLDExport::kColorSpaceGray);
             // The factor is relative to 72 dots per inch: 2 shows as 2 × 72 = 144.
             r.setExpandFactor(2);
             r.setAntialias(false);
             r.setImageInterpolation(1);
         },
         [](const Controls& c, const VLDExport&) {
             EXPECT_EQ(c.colorSpace->currentText().toStdString(),
                       shownName(VLDExport::nameFromExportColorSpace(VLDExport::kColorSpaceGray, true)));
             EXPECT_EQ(c.resolution->text(), "144");
             EXPECT_FALSE(c.antialias->isChecked());
             EXPECT_EQ(c.interpolation->currentText().toStdString(),
                       shownName(VLDExport::nameFromImageInterpolation(1, true)));
             EXPECT_EQ(c.tiffWarning->text(), "(bytes)");
         }},
        {"JPEG", kDocumentTypeJPEG, 1, [](VLDExport& r, VLDDocument&) { r.setCompressionFactor(0.25); },
         [](const Controls& c, const VLDExport&) {
             // The field shows the complement of the stored factor: 1 - 0.25 = 0.75, and the
             // slider holds the same value in hundredths, 75.
             EXPECT_EQ(c.compression->text(), "0.75");
             EXPECT_EQ(c.compressionSlider->value(), 75);
             EXPECT_EQ(c.resolution->text(), "72");
         }},
        {"PNG with an icon set", kDocumentTypePNG, 1,
         [](VLDExport& r, VLDDocument&) {
             // An icon set adds an item at the end of the content pop-up and takes over the
             // resolution, which is then shown as a fixed pair that cannot be edited.
             r.setIconSetLayer("A", "Set");
             r.setPngInterlace(true);
         },
         [](const Controls& c, const VLDExport&) {
             EXPECT_EQ(c.content->currentIndex(), c.content->count() - 1);
             EXPECT_TRUE(c.content->currentText().contains("Set"));
             EXPECT_EQ(c.resolution->text(), "72 & 144");
             EXPECT_FALSE(c.resolution->isEnabled());
             EXPECT_TRUE(c.interlace->isChecked());
             EXPECT_EQ(c.iconSetNote->text(), " ");
         }},
        {"PNG without", kDocumentTypePNG, 1,
         [](VLDExport& r, VLDDocument&) { r.setExportContents(VLDExport::kExportFullDrawingArea); },
         [](const Controls& c, const VLDExport&) {
             EXPECT_EQ(c.content->currentText(), "Full Drawing Area");
             // Without an icon set just the three ordinary contents are listed, so the extra last
             // item is gone.
             EXPECT_EQ(c.content->count(), 3);
             EXPECT_TRUE(c.resolution->isEnabled());
         }},
        {"GIF of the best colours", kDocumentTypeGIF, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setExportColorTable(VLDExport::kColorTable256Best);
             r.setGifDither(true);
         },
         [](const Controls& c, const VLDExport&) {
             // Two fixed entries come before the colours, so colour n of the table sits at item n
             // + 2. This table offers two colours, Black and White.
             EXPECT_EQ(popupTitles(c.transparency),
                       (std::vector<std::string>{"Dont Use", "Automatic", "Black", "White"}));
             EXPECT_EQ(c.transparency->currentText(), "Automatic");
             // Item 2 is the first colour, which carries a swatch as its icon.
             EXPECT_FALSE(c.transparency->itemIcon(2).isNull());
             EXPECT_TRUE(c.dither->isChecked());
             EXPECT_EQ(c.interpolation, nullptr);
         }},
        {"GIF of the web-safe colours, the first transparent", kDocumentTypeGIF, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setExportColorTable(VLDExport::kColorTableWebsafe);
             // Index 0 is the first colour of the table, so item 0 + 2 = 2 is expected to be
             // selected.
             r.setIndexTansparentColor(0);
             r.setExportTransparentColor(VLDExport::kTransparentList);
         },
         [](const Controls& c, const VLDExport&) {
             EXPECT_EQ(std::size_t(c.transparency->count()), 2 + VLDColorList::webSafeColorList()->count());
             EXPECT_EQ(c.transparency->currentIndex(), 2);
             // The last item is checked so that the swatches are known to reach the end of the
             // long list.
             EXPECT_FALSE(c.transparency->itemIcon(c.transparency->count() - 1).isNull());
         }},
        {"GIF whose transparent colour is beyond the table", kDocumentTypeGIF, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setExportColorTable(VLDExport::kColorTable256Best);
             // The table offers two colours, so index 5 has no item. The selection falls back to
             // the first colour, Black, instead of leaving the pop-up empty or running past its
             // end.
             r.setIndexTansparentColor(5);
             r.setExportTransparentColor(VLDExport::kTransparentList);
         },
         [](const Controls& c, const VLDExport&) { EXPECT_EQ(c.transparency->currentText(), "Black"); }},
        {"GIF of a colour list without a name has no colours to offer", kDocumentTypeGIF, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setExportColorTable(VLDExport::kColorTableList);
             // With no list named there are no colours at all, so even index 0 has nothing to
             // point at. The choice then falls back to Automatic, item 1, not to a colour.
             r.setExportColorList(std::nullopt);
             r.setIndexTansparentColor(0);
             r.setExportTransparentColor(VLDExport::kTransparentList);
         },
         [](const Controls& c, const VLDExport&) {
             EXPECT_EQ(popupTitles(c.transparency), (std::vector<std::string>{"Dont Use", "Automatic"}));
             EXPECT_EQ(c.transparency->currentIndex(), 1);
         }},
        {"BMP of millions of colours has no palette", kDocumentTypeBMP, 1,
         [](VLDExport& r, VLDDocument&) {
             r.bmpSpec()->setColorDepthWIS(VLDWinImageSpec::kColorDepth16Million);
         },
         [](const Controls& c, const VLDExport&) {
             // Millions of colours need no palette, so the table pop-up is left with a single item
             // and both palette controls are disabled.
             EXPECT_EQ(c.colorTable->count(), 1);
             EXPECT_FALSE(c.colorTable->isEnabled());
             EXPECT_FALSE(c.showColors->isEnabled());
             EXPECT_EQ(c.depth->currentText().toStdString(),
                       shownName(VLDWinImageSpec::nameFromColorDepthWIS(VLDWinImageSpec::kColorDepth16Million,
                                                                        true)));
         }},
        {"BMP of the web-safe palette", kDocumentTypeBMP, 1,
         [](VLDExport& r, VLDDocument&) {
             r.bmpSpec()->setColorDepthWIS(VLDWinImageSpec::kColorDepth256Colors);
             r.bmpSpec()->setColorListNameWIS(std::string(VLDColorList::kWebSafeListName));
         },
         [](const Controls& c, const VLDExport&) {
             EXPECT_EQ(c.colorTable->currentText().toStdString(), VLDColorList::kWebSafeListName);
             EXPECT_TRUE(c.colorTable->isEnabled());
             // Item 0 is present but cannot be chosen at this depth.
             EXPECT_FALSE(exportPopupItemEnabled(c.colorTable, 0));
             EXPECT_TRUE(c.showColors->isEnabled());
             // One leading item comes before the colours of the list, hence 1 + count, against 2 +
             // count in the GIF transparency pop-up.
             EXPECT_EQ(std::size_t(c.showColors->count()), 1 + VLDColorList::webSafeColorList()->count());
         }},
        {"ICO of a one-layer drawing", kDocumentTypeICO, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setExportContents(VLDExport::kExportFullDrawingArea);
             // One layer as the source makes sense only when there are several to choose from.
             // With a single layer both the source and layer pop-ups are disabled and the source
             // shown is the one with code 0.
             r.iconImageSet()->focusIconImageSpec()->setSourceIconImage(VLDIconImageSpec::kSourceOneLayer);
         },
         [](const Controls& c, const VLDExport& r) {
             EXPECT_FALSE(c.imageSource->isEnabled());
             EXPECT_EQ(c.imageSource->currentText().toStdString(),
                       shownName(VLDIconImageSpec::nameFromSourceIconImage(0, true)));
             EXPECT_FALSE(c.imageLayers->isEnabled());
             EXPECT_EQ(c.imageLayers->currentText(), "Paper");
             // The content constant doubles as the item's position in the pop-up here, so the
             // order of the items has to match the values of the constants.
             EXPECT_FALSE(exportPopupItemEnabled(c.content, VLDExport::kExportFullDrawingArea));
             EXPECT_EQ(c.content->currentText(), "Just Graphics");
             // Just Graphics is shown but not stored: unlike the PDF pagination, the record keeps
             // the full drawing area, so it is still there when another type is chosen.
             EXPECT_EQ(r.exportContents(), VLDExport::kExportFullDrawingArea);
             EXPECT_EQ(c.imageSpec->currentText().toStdString(),
                       shownName(r.iconImageSet()->focusIconImageSpec()->menuNameIconImageSpec()));
         }},
        {"ICO of one layer of three", kDocumentTypeICO, 3,
         [](VLDExport& r, VLDDocument&) {
             VLDIconImageSpec* spec = r.iconImageSet()->focusIconImageSpec();
             spec->setSourceIconImage(VLDIconImageSpec::kSourceOneLayer);
             // The layer is found by name, so the name must be one of the drawing's layers; B is
             // the second of three.
             spec->setLayerNameSourceIconImage("B");
         },
         [](const Controls& c, const VLDExport&) {
             EXPECT_TRUE(c.imageSource->isEnabled());
             EXPECT_TRUE(c.imageLayers->isEnabled());
             EXPECT_EQ(c.imageLayers->currentText(), "B");
             EXPECT_FALSE(exportPopupItemEnabled(c.content, VLDExport::kExportSelectedGraphics));
         }},
        {"SVG of embedded images and outlined text", kDocumentTypeSVG, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setSVGEmbedImages(true);
             r.setSVGFont(VLDExport::kSVGFontOutline);
             // Outlined text needs no glyph choice, so the pop-up is disabled and shows the system
             // font entry while the record keeps all glyphs. Going back to real text can then
             // bring the stored choice back.
             r.setSVGGlyphs(VLDExport::kSVGGlyphsAll);
             r.setSVGCompress(true);
         },
         [](const Controls& c, const VLDExport& r) {
             // Overwriting image files matters only when images are linked, so embedding them
             // disables the box. The next case shows the reverse.
             EXPECT_FALSE(c.overwriteImages->isEnabled());
             EXPECT_FALSE(c.glyphs->isEnabled());
             EXPECT_EQ(c.glyphs->currentText().toStdString(),
                       shownName(VLDExport::nameFromSVGGlyphs(VLDExport::kSVGGlyphsSystemFont, true)));
             EXPECT_EQ(r.svgGlyphs(), VLDExport::kSVGGlyphsAll);
             EXPECT_TRUE(c.svgCompress->isChecked());
         }},
        {"compressed SVG of linked images and text", kDocumentTypeSVGZ, 1,
         [](VLDExport& r, VLDDocument&) {
             r.setSVGEmbedImages(false);
             r.setSVGGlyphs(VLDExport::kSVGGlyphsAll);
             r.setTidyFormatting(false);
         },
         [](const Controls& c, const VLDExport&) {
             EXPECT_TRUE(c.overwriteImages->isEnabled());
             EXPECT_TRUE(c.glyphs->isEnabled());
             EXPECT_EQ(c.glyphs->currentText().toStdString(),
                       shownName(VLDExport::nameFromSVGGlyphs(VLDExport::kSVGGlyphsAll, true)));
             EXPECT_FALSE(c.tidy->isChecked());
         }},
        {"DXF", kDocumentTypeDXF, 1,
         [](VLDExport& r, VLDDocument&) { r.setDXFExportRevision(VLDExport::kDXFReleaseR12); },
         [](const Controls& c, const VLDExport&) {
             // DXF has neither content nor background controls, so both pointers are null.
             EXPECT_EQ(c.content, nullptr);
             EXPECT_EQ(c.background, nullptr);
             EXPECT_EQ(c.dxfRelease->currentText().toStdString(),
                       shownName(VLDExport::nameFromDXFExportRevision(VLDExport::kDXFReleaseR12)));
             // R12 to 2013 and 2018 beside them.
             ASSERT_EQ(c.dxfRelease->count(), 7);
             // The count is asserted first because position 6 exists only if there are seven
             // items.
             EXPECT_EQ(c.dxfRelease->itemText(6).toStdString(),
                       shownName(VLDExport::nameFromDXFExportRevision(VLDExport::kDXFRelease2018)));
         }},
        {"CSV", kDocumentTypeCSV, 1,
         [](VLDExport& r, VLDDocument&) { r.setCSVStringEncoding(VLDExport::kEncodingASCII); },
         [](const Controls& c, const VLDExport&) {
             EXPECT_EQ(c.encoding->currentText().toStdString(),
                       shownName(VLDExport::nameFromCSVStringEncoding(VLDExport::kEncodingASCII, true)));
             EXPECT_EQ(c.background, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own drawing, so a correction written back to one record cannot leak
        // into the next case.
        PanelDrawing drawing(services, drawingLayers(c.layers));
        drawing.document->setLayerSelect(kLayerSelectShowAll);
        VLDExport& record = drawing.exporter().vldExport();
        c.setup(record, *drawing.document);
        // Has to follow setup: the view takes its values from the record while it is constructed.
        const auto view = viewOfType(drawing, c.type);
        c.check(view->controls(), record);
        // Showing a record must not store it. If merely opening the view recorded settings, a
        // cancelled dialog would still change them.
        EXPECT_TRUE(recorded.empty());
    }
}

// The record is changed behind the view's back, so the old text shows whether a sync took place.
// Codes just outside the range of types, zero and another valid type must all leave a JPEG view as
// it was.
TEST_F(ExportFormatViewsTest, OtherCodesChangeNothing) {
    PanelDrawing drawing(services);
    const auto view = viewOfType(drawing, kDocumentTypeJPEG);
    drawing.exporter().vldExport().setCompressionFactor(0.5);
    for (const std::int32_t other : {kDocumentTypePDF - 1, kDocumentTypeCSV + 1, 0, kDocumentTypePNG})
        view->syncViewForExportFileType(other);
    // Still the value from construction: a new record's factor of 1 shows as 1 - 1 = 0.00,
    // although the record already holds 0.5.
    EXPECT_EQ(view->controls().compression->text(), "0.00");
    view->syncViewForExportFileType(kDocumentTypeJPEG);
    // Its own type does sync, and 1 - 0.5 appears.
    EXPECT_EQ(view->controls().compression->text(), "0.50");
}

// Every action changes the record, but just some count as recorded. For those, three things must
// happen together: the settings are stored, the document becomes edited, and the record becomes
// the application's. For the others none of the three may happen.
TEST_F(ExportFormatViewsTest, RecordingActionsStoreTheRecordAndChangeTheDrawing) {
    struct Case {
        const char* name;
        std::int32_t type;
        std::function<void(const Controls&)> act;
        // True if the action also stores the settings and marks the document edited; false if it
        // changes nothing beyond the record and the view.
        bool records;
        std::function<void(const VLDExport&, const Controls&)> check;
    };
    const Case cases[] = {
        {"background", kDocumentTypeTIFF, [](const Controls& c) { choose(c.background, "Black Background"); },
         true,
         [](const VLDExport& r, const Controls&) {
             EXPECT_EQ(r.exportBackgroundWithType(kDocumentTypeTIFF), VLDExport::kBackgroundBlack);
             // The background is kept per type, so choosing black for TIFF leaves PNG white.
             EXPECT_EQ(r.exportBackgroundWithType(kDocumentTypePNG), VLDExport::kBackgroundWhite);
         }},
        {"interpolation", kDocumentTypeBMP,
         [](const Controls& c) { choose(c.interpolation, *VLDExport::nameFromImageInterpolation(1, true)); },
         true, [](const VLDExport& r, const Controls&) { EXPECT_EQ(r.imageInterpolation(), 1u); }},
        {"antialias", kDocumentTypeTIFF, [](const Controls& c) { c.antialias->click(); }, true,
         [](const VLDExport& r, const Controls&) { EXPECT_FALSE(r.antialias()); }},
        {"dither", kDocumentTypeGIF, [](const Controls& c) { c.dither->click(); }, true,
         [](const VLDExport& r, const Controls&) { EXPECT_TRUE(r.gifDither()); }},
        {"interlace", kDocumentTypePNG, [](const Controls& c) { c.interlace->click(); }, true,
         [](const VLDExport& r, const Controls&) { EXPECT_TRUE(r.pngInterlace()); }},
        {"content", kDocumentTypeCSV, [](const Controls& c) { choose(c.content, "Full Drawing Area"); }, true,
         [](const VLDExport& r, const Controls&) {
             EXPECT_EQ(r.exportContents(), VLDExport::kExportFullDrawingArea);
         }},
        {"colour table", kDocumentTypeGIF,
         [](const Controls& c) { choose(c.colorTable, *VLDExport::nameFromExportColorTable(8, true)); }, true,
         [](const VLDExport& r, const Controls& c) {
             EXPECT_EQ(r.exportColorTable(), VLDExport::kColorTableWebsafe);
             // Choosing a built-in table leaves no named colour list in the record, and the
             // transparency pop-up is refilled with the new colours at once.
             EXPECT_FALSE(r.exportColorList());
             EXPECT_EQ(std::size_t(c.transparency->count()), 2 + VLDColorList::webSafeColorList()->count());
         }},
        {"first transparent colour", kDocumentTypeGIF,
         [](const Controls& c) {
             choose(c.colorTable, *VLDExport::nameFromExportColorTable(8, true));
             // Taken by position, since item 2 is the first colour of whatever table is in force.
             // The table must be chosen first, because that choice refills this pop-up.
             c.transparency->setCurrentIndex(2);
             Q_EMIT c.transparency->activated(2);
         },
         true,
         [](const VLDExport& r, const Controls& c) {
             // The selected item 2 is stored as 2 - 2 = 0, and the mode changes to a colour from
             // the list.
             EXPECT_EQ(r.indexTransparentColor(), 0);
             EXPECT_EQ(r.exportTransparentColor(), VLDExport::kTransparentList);
             EXPECT_EQ(c.transparency->currentIndex(), 2);
         }},
        {"EPS colour space", kDocumentTypeEPS, [](const Controls& c) { choose(c.colorSpace, "CMYK"); }, false,
         [](const VLDExport& r, const Controls&) {
             EXPECT_EQ(r.epsColorSpace(), VLDExport::kColorSpaceCMYK);
         }},
        {"TIFF colour space", kDocumentTypeTIFF,
         [](const Controls& c) { choose(c.colorSpace, *VLDExport::nameFromExportColorSpace(5, true)); },
         false,
         [](const VLDExport& r, const Controls&) {
             // The entry named for code 5 is stored as gray, so the names and the constants must
             // keep the same numbering.
             EXPECT_EQ(r.tiffColorSpace(), VLDExport::kColorSpaceGray);
         }},
        {"psfrag", kDocumentTypeEPS, [](const Controls& c) { c.psfrag->click(); }, false,
         [](const VLDExport& r, const Controls&) { EXPECT_TRUE(r.epsLatexPsfrag()); }},
        {"mirror", kDocumentTypePDF, [](const Controls& c) { c.yMirror->click(); }, false,
         [](const VLDExport& r, const Controls& c) {
             EXPECT_TRUE(r.pdfYMirror());
             EXPECT_TRUE(c.yMirror->isChecked());
         }},
        {"embedding", kDocumentTypeSVG, [](const Controls& c) { c.embedImages->click(); }, false,
         [](const VLDExport& r, const Controls& c) {
             EXPECT_FALSE(r.svgEmbedImages());
             // Images start out embedded, so one click turns that off and frees the overwrite box
             // in the same step.
             EXPECT_TRUE(c.overwriteImages->isEnabled());
         }},
        {"text mode", kDocumentTypeSVG,
         [](const Controls& c) {
             choose(c.textMode, *VLDExport::nameFromSVGFont(VLDExport::kSVGFontOutline, true));
         },
         false,
         [](const VLDExport& r, const Controls& c) {
             EXPECT_EQ(r.svgFont(), VLDExport::kSVGFontOutline);
             // Dependent controls are updated by the action itself, without a new view or an
             // outside sync.
             EXPECT_FALSE(c.glyphs->isEnabled());
         }},
        {"BMP depth", kDocumentTypeBMP,
         [](const Controls& c) {
             choose(c.depth,
                    *VLDWinImageSpec::nameFromColorDepthWIS(VLDWinImageSpec::kColorDepth16Colors, true));
         },
         false,
         [](const VLDExport& r, const Controls& c) {
             EXPECT_EQ(r.bmpSpec()->colorDepthWIS(), VLDWinImageSpec::kColorDepth16Colors);
             // A change of depth must bring a palette that fits it: 16 colours selects the "16
             // Best" list, in the record as well as in the pop-up.
             EXPECT_EQ(r.bmpSpec()->colorListNameWIS(), std::optional<std::string>("16 Best"));
             EXPECT_EQ(c.colorTable->currentText(), "16 Best");
         }},
        {"ICO standard set", kDocumentTypeICO,
         [](const Controls& c) {
             choose(c.imageSpec,
                    *VLDIconImageSet::nameWithICO_IconSet(VLDIconImageSet::kFavicon1Image, true));
         },
         false,
         [](const VLDExport& r, const Controls&) {
             // Choosing a standard set replaces the images, and the record then recognises its own
             // contents as that set.
             EXPECT_EQ(r.iconImageSet()->checkForStandardIconSet(), VLDIconImageSet::kFavicon1Image);
         }},
        {"DXF layers", kDocumentTypeDXF,
         [](const Controls& c) {
             choose(c.dxfLayers, *VLDExport::nameFromDXFExportLayers(VLDExport::kDXFLayersVisible, true));
         },
         false,
         [](const VLDExport& r, const Controls&) {
             EXPECT_EQ(r.dxfExportLayers(), VLDExport::kDXFLayersVisible);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded list belongs to the fixture and outlives each case's drawing, so it is
        // emptied here or one recording case would make the later ones look as if they recorded
        // too.
        recorded.clear();
        PanelDrawing drawing(services);
        const auto view = viewOfType(drawing, c.type);
        c.act(view->controls());
        c.check(drawing.exporter().vldExport(), view->controls());
        EXPECT_EQ(!recorded.empty(), c.records);
        EXPECT_EQ(drawing.document->isDocumentEdited(), c.records);
        // Compares addresses, not values: a recorded action makes this very record the
        // application's, while an unrecorded one leaves it apart.
        EXPECT_EQ(VLDExport::applicationExport().get() == &drawing.exporter().vldExport(), c.records);
    }
}

// Tests the estimate first as a plain function, then as the view shows it with its colour and
// warning.
TEST_F(ExportFormatViewsTest, TiffSizeEstimate) {
    // At 144 dots per inch the scale is 2, so 504 × 304 points become 1008 × 608 pixels; four
    // bytes each for RGBA give 2,451,456, and one byte for gray gives 612,864. At 300 the height
    // is 1266.67 rows, and just the 1266 whole ones count: 8400 × 1266 = 10,634,400.
    struct Case {
        double dotsPerInch;
        // Sets the bytes per pixel: 1 for gray, 3 for RGB, 4 for either RGBA and 5 for CMYKA. An
        // unknown code such as 99 counts as 3.
        std::int32_t colorSpace;
        std::uint64_t bytes;
    };
    // An area of 504 × 304 points: 500 × 300 with the antialiasing margin.
    const Case cases[] = {
        {144, VLDExport::kColorSpaceRGBA, 2'451'456},  {300, VLDExport::kColorSpaceRGBA, 10'634'400},
        {600, VLDExport::kColorSpaceRGBA, 42'554'400}, {144, VLDExport::kColorSpaceGray, 612'864},
        {72, VLDExport::kColorSpaceCMYKA, 766'080},    {72, VLDExport::kColorSpaceRGB, 459'648},
        {72, VLDExport::kColorSpaceRGBAOld, 612'864},  {72, 99, 459'648},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDExportController::tiffFileSizeForArea(platform::makeRect(7, 9, 504, 304),
                                                           c.dotsPerInch / 72, c.colorSpace),
                  c.bytes)
            << c.dotsPerInch << " " << c.colorSpace;
    // Bytes of a row are rounded down before the rows are counted; no area, no bytes.
    EXPECT_EQ(VLDExportController::tiffFileSizeForArea(platform::makeRect(0, 0, 3, 2), 1, 1), 18u);
    // One pixel in space 4 takes five bytes, the same as CMYKA in the table.
    EXPECT_EQ(VLDExportController::tiffFileSizeForArea(platform::makeRect(0, 0, 1, 1), 1, 4), 5u);
    // A width of zero gives zero, although the height of 300 is not empty.
    EXPECT_EQ(VLDExportController::tiffFileSizeForArea(platform::makeRect(0, 0, 0, 300), 2, 2), 0u);

    // The view: a drawing of 500 × 300 points (the shape's line half a point outside it) in RGBA with
    // antialiasing.
    std::vector<Ref<VLDLayer>> layers{namedLayer("A", VLDLayer::kLayerStateActive)};
    layers[0]->addGraphic(layerShape(platform::makeRect(50.5, 40.5, 499, 299), "big"));
    PanelDrawing drawing(services, std::move(layers));
    VLDExport& record = drawing.exporter().vldExport();
    record.setExportContents(VLDExport::kExportJustGraphics);
    record.setAntialias(true);
    record.setTIFFColorSpace(VLDExport::kColorSpaceRGBA);
    record.setExpandFactor(2);
    const auto view = viewOfType(drawing, kDocumentTypeTIFF);
    const Controls& c = view->controls();
    // Keeps the digits alone, so the check does not depend on how the thousands are grouped.
    const auto digits = [&c] {
        return c.tiffSize->text().remove(QRegularExpression("[^0-9]")).toStdString();
    };
    const auto red = [&c] { return c.tiffSize->palette().color(QPalette::WindowText) == QColor(Qt::red); };
    // The drawing's 500 × 300 points grow by 2 on every side to 504 × 304, which matches the first
    // row of the table.
    EXPECT_EQ(digits(), "2451456");
    EXPECT_FALSE(red());
    EXPECT_EQ(c.tiffWarning->text(), "(bytes)");
    typeInto(c.resolution, "300");
    Q_EMIT c.resolution->returnPressed();
    // There are two stages: by 10,634,400 bytes the figure is red but the note still reads
    // "(bytes)", and by 42,554,400 the note becomes a warning as well. At 2,451,456 neither
    // applied.
    EXPECT_TRUE(red());
    EXPECT_EQ(c.tiffWarning->text(), "(bytes)");
    typeInto(c.resolution, "600");
    Q_EMIT c.resolution->returnPressed();
    EXPECT_EQ(c.tiffWarning->text(), "Warning: large size.");
    // The antialiasing margin goes with antialiasing.
    c.antialias->click();
    // Without the margin the area is the bare 500 × 300, still at 600 dots per inch. The click has
    // to refresh the size by itself, as nothing else is called.
    EXPECT_EQ(digits(), std::to_string(VLDExportController::tiffFileSizeForArea(
                            platform::makeRect(0, 0, 500, 300), 600.0 / 72, VLDExport::kColorSpaceRGBA)));
}

// Sends returnPressed directly. Qt itself holds that signal back while a validator finds the text
// incomplete, so this also brings texts such as "+" to the handler, which must cope with them.
TEST_F(ExportFormatViewsTest, FieldsTakeOnlyNumbersAndKeepThemInRange) {
    PanelDrawing drawing(services);
    VLDExport& record = drawing.exporter().vldExport();
    const auto view = viewOfType(drawing, kDocumentTypeJPEG);
    const Controls& c = view->controls();

    typeInto(c.resolution, "7a2 dpi");
    EXPECT_EQ(c.resolution->text(), "72");
    // The resolution shown already: nothing changes, nothing is recorded.
    Q_EMIT c.resolution->returnPressed();
    EXPECT_TRUE(recorded.empty());
    EXPECT_FALSE(drawing.document->isDocumentEdited());

    struct Case {
        std::string typed;
        // The value expected in the field after clamping. The compression cases reuse it for the
        // quality from 0 to 1, not for a resolution.
        double dotsPerInch;
    };
    // Resolutions are held between 10 and 3000. A lone "+" is no number and ends at 10. So do 400
    // nines, which are too large for a double: they land on the lower limit, not the upper one.
    const Case resolutions[] = {
        {"5000", 3000}, {"4", 10}, {"-20", 10}, {std::string(400, '9'), 10}, {"+", 10}, {"144.5", 144.5},
    };
    for (const Case& r : resolutions) {
        SCOPED_TRACE(r.typed.substr(0, 10));
        // Set back to 72 dots per inch, a value no case expects, so a field that was ignored
        // cannot pass by chance.
        record.setExpandFactor(1);
        typeInto(c.resolution, r.typed);
        Q_EMIT c.resolution->returnPressed();
        // An infinite or undefined factor would carry over into every later size, so it is ruled
        // out before the comparison.
        ASSERT_TRUE(std::isfinite(record.expandFactor()));
        EXPECT_NEAR(72 * record.expandFactor(), r.dotsPerInch, 1e-9);
    }
    // Quality is held between 0 and 1, and here too a number too large for a double ends at 0
    // while a plain 7 ends at 1.
    const Case compressions[] = {{"-5", 0}, {"7", 1}, {std::string(400, '9'), 0}, {"0.3", 0.3}};
    for (const Case& r : compressions) {
        SCOPED_TRACE(r.typed.substr(0, 10));
        record.setCompressionFactor(0.5);
        typeInto(c.compression, r.typed);
        Q_EMIT c.compression->returnPressed();
        ASSERT_TRUE(std::isfinite(record.compressionFactor()));
        // The record stores the complement: typing 0.3 leaves a factor of 0.7.
        EXPECT_NEAR(1 - record.compressionFactor(), r.dotsPerInch, 1e-9);
    }
    // The slider sends its value as it moves.
    c.compressionSlider->setValue(40);
    // Position 40 means a quality of 0.40 and so a factor of 0.6. The field follows the slider
    // without any key being pressed.
    EXPECT_NEAR(record.compressionFactor(), 0.6, 1e-9);
    EXPECT_EQ(c.compression->text(), "0.40");
}

namespace {

// Exports through the real file dialog, the writer of the program answering, after change has set the
// options in the dialog's view; the bytes written.
std::vector<unsigned char> exportThroughDialog(PanelDrawing& drawing, std::int32_t type,
                                               const std::filesystem::path& file,
                                               const std::function<void(VLDExportAccessoryView&)>& change) {
    drawing.exporter().realWriter = true;
    // Just the bare file name is typed later, so the folder comes from this path and must be set
    // before the dialog opens.
    drawing.exporter().vldExport().setExportPath(file.parent_path().string());
    QTimer acting;
    // The timer ticks many times but the options must be changed just once, or a change that
    // toggles a box would undo itself.
    bool changed = false;
    QObject::connect(&acting, &QTimer::timeout, [&] {
        // The export call blocks in the modal dialog, whose event loop still serves the timer;
        // that is how the test acts from within it. Ticks before the dialog is up, or with another
        // kind of modal widget in front, do nothing.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!changed) {
            changed = true;
            // The view is found by its object name, so that name must match the one the dialog
            // gives its accessory. If it is not found, the export runs with the record as it
            // stands.
            if (auto* view = dynamic_cast<VLDExportAccessoryView*>(
                    dialog->findChild<QWidget*>(QStringLiteral("saveAccessory"))))
                change(*view);
        }
        // Typed into the name field, as the user does: selecting a file leaves a focused field alone. Until
        // the dialog closes each tick types and accepts again, as it may still be reading its folder.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QString::fromStdString(file.filename().string()));
        // Queued, so the dialog closes after this handler has returned and not while it is still
        // using the dialog.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    // Must start before the export call, which does not return until the dialog has closed.
    acting.start(50);
    drawing.exporter().runExportDocumentWithFileType(type);
    acting.stop();
    std::ifstream written(file, std::ios::binary);
    // A file that was not written cannot be opened and gives an empty vector, which the caller
    // tests for.
    return {std::istreambuf_iterator<char>(written), {}};
}

} // namespace

// Checks the whole path, from an option changed in the dialog to the pixels in the file, where the
// other tests stop at the record.
TEST_F(ExportFormatViewsTest, ChangesInTheDialogShowInTheFileWritten) {
    installExportAccessoryView();
    const std::filesystem::path folder = uniqueTempPath("export-views");
    // Starts from an empty folder, so no file from an earlier run can be read as a result or make
    // the dialog ask about replacing it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A drawing of 100 × 100 points, exported without the antialiasing margin.
    std::vector<Ref<VLDLayer>> layers{namedLayer("A", VLDLayer::kLayerStateActive)};
    // The line reaches half a point beyond the shape on each side: 99 + 2 × 0.5 = 100 points.
    layers[0]->addGraphic(layerShape(platform::makeRect(20.5, 30.5, 99, 99), "square"));
    PanelDrawing drawing(services, std::move(layers));
    drawing.exporter().vldExport().setAntialias(false);
    // Makes the change to run inside the dialog. The text is captured as a pointer, which is fine
    // for the string literals passed here.
    const auto typedResolution = [](const char* dotsPerInch) {
        return [dotsPerInch](VLDExportAccessoryView& view) {
            typeInto(view.controls().resolution, dotsPerInch);
            Q_EMIT view.controls().resolution->returnPressed();
        };
    };
    const auto pixelsOf = [](const std::vector<unsigned char>& bytes) -> Ref<platform::BitmapImageRep> {
        // No bytes gives a null image, so a failed export stops at the assertion below instead of
        // in the decoder.
        return bytes.empty() ? nullptr
                             : platform::BitmapImageRep::imageRepWithData(bytes.data(), bytes.size());
    };
    const Ref<platform::BitmapImageRep> at72 =
        pixelsOf(exportThroughDialog(drawing, kDocumentTypePNG, folder / "at72.png", typedResolution("72")));
    // The same drawing and record are used again, so the resolution typed for the first file is
    // still in force until this one replaces it.
    const Ref<platform::BitmapImageRep> at144 = pixelsOf(
        exportThroughDialog(drawing, kDocumentTypePNG, folder / "at144.png", typedResolution("144")));
    ASSERT_TRUE(at72 && at144);
    // 100 points at 72 dots per inch are 100 pixels, and at 144 twice as many.
    EXPECT_EQ(at72->pixelsWide(), 100);
    EXPECT_EQ(at144->pixelsWide(), 200);
    EXPECT_EQ(at144->pixelsHigh(), 2 * at72->pixelsHigh());

    const Ref<platform::BitmapImageRep> gray = pixelsOf(exportThroughDialog(
        drawing, kDocumentTypeTIFF, folder / "gray.tiff", [](VLDExportAccessoryView& view) {
            choose(view.controls().colorSpace,
                   *VLDExport::nameFromExportColorSpace(VLDExport::kColorSpaceGray, true));
        }));
    ASSERT_TRUE(gray);
    // One sample per pixel shows that the chosen gray reached the writer without alpha or colour
    // channels.
    EXPECT_EQ(gray->samplesPerPixel(), 1);
    // The hooks are shared by the whole program, so they are taken out again for the tests that
    // follow.
    platform::qt::installSaveAccessoryViewHooks(nullptr);
    std::filesystem::remove_all(folder);
}
