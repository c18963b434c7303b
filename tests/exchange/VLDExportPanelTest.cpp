/*
 * Runs the export command from the file panel to the written file, with fakes at both ends. A
 * PanelDrawing supplies document, window and exporter, while a FilePanelAnswers that lives during
 * the run answers the panel and collects the panels and alerts shown. A test sets answers.file to
 * accept the panel, or leaves it unset to cancel, calls runExportDocumentWithFileType and then
 * compares files, alerts, the window's VLDExport record and the settings lists sent to the
 * application. The application's record and the current locale outlive a single drawing, so cases
 * that depend on them set them before the drawing is made.
 */
#include "exchange/ExportPanelFakes.h"

#include "TestTempPath.h"
#include "document/DocumentTypes.h"
#include "foundation/HelpBookFake.h"
#include "foundation/SystemHelpers.h"
#include "images/VLDImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using platform::PlistValue;
using platform::Ref;

namespace {

// Binary mode keeps gzip bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a missing export fails the comparison that follows instead of throwing.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh output folder, and the application's record put back after each test.
class VLDExportPanel : public ::testing::Test {
protected:
    // Removing first clears what an interrupted run may have left behind;
    // CancelWritesNothingAndKeepsWhatWasRecorded relies on the folder starting empty.
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // The current locale is shared by the whole process, and the typed resolution test replaces
    // it. Without the reset its decimal separator would carry over into the next test.
    void TearDown() override {
        platform::Locale::resetCurrent();
        std::filesystem::remove_all(folder);
    }

    FakeLayerAppHooks layerAppHooks;
    // Handed to each PanelDrawing, so two drawings in one test share the same services.
    PanelServices services;
    const std::filesystem::path folder = uniqueTempPath("export-panel");
    RecordedExportSettings settings;
    // Refers into settings, which therefore has to stay declared above it. Clearing it empties the
    // list that the next recorded settings are added to.
    std::vector<PlistValue>& recorded = settings.lists;
};

// The record holds a scale factor, not a resolution: factor 1 is 72 dpi, factor 2 is 144 dpi, and
// the upper limit of 3000 dpi is a factor of about 41.67.
double shownResolution(const VLDExport& record) {
    return 72.0 * record.expandFactor();
}

} // namespace

TEST_F(VLDExportPanel, FilePanelSuggestsTheDrawingsNameAndAllowsTheTypesExtension) {
    struct Case {
        const char* drawingFile;
        std::int32_t type;
        bool svgCompress;
        const char* suggested;
        const char* allowed;
        // Whether the writer behind the panel is asked (SVG the document writes itself).
        bool writerAsked;
    };
    // The suggested name is the drawing's file name without folder or extension, so
    // /plans/Plan.vmdraw gives "Plan", and a drawing without a file gives an empty name. The
    // extension comes from the type asked for, not from the drawing.
    const Case cases[] = {
        {"", kDocumentTypePNG, false, "", "png", true},
        {"/plans/Plan.vmdraw", kDocumentTypePNG, false, "Plan", "png", true},
        {"/plans/Plan.vmdraw", kDocumentTypePDF, false, "Plan", "pdf", true},
        {"/plans/Plan.vmdraw", kDocumentTypeEPS, false, "Plan", "eps", true},
        {"/plans/Plan.vmdraw", kDocumentTypeTIFF, false, "Plan", "tiff", true},
        {"/plans/Plan.vmdraw", kDocumentTypeJPEG, false, "Plan", "jpg", true},
        {"/plans/Plan.vmdraw", kDocumentTypeSVG, false, "Plan", "svg", false},
        // Compression on: the command for SVG writes the compressed type.
        {"/plans/Plan.vmdraw", kDocumentTypeSVG, true, "Plan", "svgz", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.allowed) + " of '" + c.drawingFile + "'");
        PanelDrawing drawing(services);
        drawing.document->setFileURL(c.drawingFile);
        // Has to be set before the run, because the panel takes its allowed extension from it: the
        // same SVG command allows "svg" when it is off and "svgz" when it is on.
        drawing.exporter().vldExport().setSVGCompress(c.svgCompress);
        FilePanelAnswers answers;
        const std::filesystem::path file = folder / (std::string("Out.") + c.allowed);
        answers.file = file;
        drawing.exporter().runExportDocumentWithFileType(c.type);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].suggested, c.suggested);
        EXPECT_EQ(answers.shown[0].allowed, std::vector<std::string>{c.allowed});
        EXPECT_TRUE(answers.shown[0].carriesOptions);
        EXPECT_TRUE(answers.alerts.empty());
        const std::string written = fileText(file);
        if (c.writerAsked) {
            // The fake writer puts the type it was asked for into the file, so this pair shows
            // that the right code reached it and that its output landed at the chosen path.
            EXPECT_EQ(drawing.exporter().asked, std::vector<std::int32_t>{c.type});
            EXPECT_EQ(written, "exported " + std::to_string(c.type));
        } else {
            EXPECT_TRUE(drawing.exporter().asked.empty());
            ASSERT_GE(written.size(), 2u);
            // A gzip stream starts with the bytes 1f 8b. The casts matter where char is signed:
            // there 0x8b is held as -117 and would not equal 139.
            const bool gzip = static_cast<unsigned char>(written[0]) == 0x1f &&
                              static_cast<unsigned char>(written[1]) == 0x8b;
            EXPECT_EQ(gzip, c.svgCompress);
        }
        // Compressed output leaves the plain SVG type in the record; compression stays a separate
        // option and does not turn the type into SVGZ.
        EXPECT_EQ(drawing.exporter().vldExport().exportFileType(), c.type);
    }
    // Titled as what it does; before any export it starts in the drawing's folder.
    {
        PanelDrawing drawing(services);
        drawing.document->setFileURL((folder / "Plan.vmdraw").string());
        // The cases above exported into this same folder, and a new window starts from the
        // application's settings. Clearing the path makes sure the folder found below comes from
        // the drawing's URL and not from the remembered one.
        drawing.exporter().vldExport().setExportPath({});
        FilePanelAnswers answers;
        std::string title;
        // The callback runs while the panel is up, so the title is copied out there for the check
        // after the run.
        answers.during = [&title](platform::SavePanel& panel) { title = panel.title(); };
        drawing.exporter().runExportDocumentWithFileType(kDocumentTypePNG);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(title, "Export");
        EXPECT_EQ(answers.shown[0].folder, folder);
    }
    // Codes outside the export types show no panel.
    PanelDrawing drawing(services);
    FilePanelAnswers answers;
    for (const std::int32_t type : {kDocumentTypeUnknown, kDocumentTypeGraphic, kDocumentTypeLibraryBinary})
        drawing.exporter().runExportDocumentWithFileType(type);
    EXPECT_TRUE(answers.shown.empty());
}

// The run is the same for both cases and differs in what the fake writer returns. A refusal has to
// end in one alert and no file, yet the settings are recorded as they are after a success.
TEST_F(VLDExportPanel, AFailedWriteShowsOneAlertAndLeavesNoFile) {
    struct Case {
        bool writerAnswers;
        std::size_t alerts;
        bool fileWritten;
    };
    for (const Case c : {Case{false, 1, false}, Case{true, 0, true}}) {
        SCOPED_TRACE(c.writerAnswers ? "writer answers" : "writer refuses");
        // Emptied for each case, so that the count of one below belongs to this run and not to the
        // one before.
        recorded.clear();
        PanelDrawing drawing(services);
        drawing.exporter().answers = c.writerAnswers;
        FilePanelAnswers answers;
        answers.file = folder / "Plan.png";
        drawing.exporter().runExportDocumentWithFileType(kDocumentTypePNG);
        // An assertion rather than an expectation, because the first alert is indexed right after
        // it.
        ASSERT_EQ(answers.alerts.size(), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(answers.alerts[0], "Drawing Archive Preparation Error.");
        }
        EXPECT_EQ(std::filesystem::exists(folder / "Plan.png"), c.fileWritten);
        // Either way the settings went to the application and the folder is remembered.
        const VLDExport& record = drawing.exporter().vldExport();
        // The record remembers the folder, not the file: choosing Plan.png inside it stores the
        // path without the file name.
        EXPECT_EQ(record.exportPath(), folder.string());
        EXPECT_TRUE(record.attributeUsed());
        // The pointers are compared, not the contents: the application now holds this window's own
        // record, not a copy of it.
        EXPECT_EQ(VLDExport::applicationExport().get(), &record);
        EXPECT_EQ(recorded.size(), 1u);
        // Keeps a file from one case from being counted as written by the next. Removing a path
        // that does not exist is no error, so the refused case passes through here too.
        std::filesystem::remove_all(folder / "Plan.png");
    }
}

TEST_F(VLDExportPanel, PicturesGoBesideTheSVGAndOneThatCannotBeWrittenFailsTheExport) {
    PanelDrawing drawing(services);
    // A tiny bitmap will do, since the test looks at the picture's file and at the link to it, not
    // at the pixels.
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(3, 2, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImage(platform::Image::imageWithBitmapImageRep(bitmap));
    drawing.document->addGraphic(image);
    // Embedding is on in a new record and would put the picture inside the SVG; switching it off
    // is what makes the export write a second file.
    drawing.exporter().vldExport().setSVGEmbedImages(false);
    // The name joins the SVG's own name and the graphic's tag, so Plan.svg gives Plan_svg_, then
    // the tag, then .png. The link in the SVG has to use exactly this name, relative to the
    // folder.
    const std::string picture = "Plan_svg_" + image->graphicTagString() + ".png";

    FilePanelAnswers answers;
    answers.file = folder / "Plan.svg";
    drawing.exporter().runExportDocumentWithFileType(kDocumentTypeSVG);
    ASSERT_TRUE(answers.alerts.empty());
    EXPECT_NE(fileText(folder / "Plan.svg").find("xlink:href=\"" + picture + "\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / picture));

    // A folder where the picture goes: one alert naming it, and no SVG written without its picture.
    std::filesystem::remove(folder / "Plan.svg");
    // The name has to be free before a folder can take it. The SVG was removed as well, so that
    // its absence at the end speaks for the second run.
    std::filesystem::remove(folder / picture);
    std::filesystem::create_directory(folder / picture);
    // The answers still hold Plan.svg, so the panel is accepted again. The alerts add up over both
    // runs: none from the first and one from this.
    drawing.exporter().runExportDocumentWithFileType(kDocumentTypeSVG);
    ASSERT_EQ(answers.alerts.size(), 1u);
    EXPECT_NE(answers.alerts[0].find(picture), std::string::npos) << answers.alerts[0];
    EXPECT_FALSE(std::filesystem::exists(folder / "Plan.svg"));
}

TEST_F(VLDExportPanel, CancelWritesNothingAndKeepsWhatWasRecorded) {
    PanelDrawing drawing(services);
    AnsweringExportController& exporter = drawing.exporter();
    FilePanelAnswers answers;
    // A change that does not record stays in the window's record only.
    answers.during = [&exporter](platform::SavePanel&) { exporter.svgProfileAction(8875); };
    // No file has been set in the answers, so the panel counts as cancelled after the callback has
    // run.
    exporter.runExportDocumentWithFileType(kDocumentTypeSVG);
    EXPECT_EQ(exporter.vldExport().svgProfile(), 8875);
    EXPECT_TRUE(recorded.empty());
    EXPECT_FALSE(drawing.document->isDocumentEdited());
    EXPECT_NE(VLDExport::applicationExport().get(), &exporter.vldExport());

    // A recording change before cancelling is in the application state, and the drawing is changed.
    answers.during = [&exporter](platform::SavePanel&) {
        exporter.exportContentAction(VLDExport::kExportFullDrawingArea);
    };
    exporter.runExportDocumentWithFileType(kDocumentTypePNG);
    // The list was not cleared between the two runs, so a size of one also confirms that the
    // profile change added nothing.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["ExportContent"].stringValue(), "Full Drawing Area");
    EXPECT_EQ(VLDExport::applicationExport().get(), &exporter.vldExport());
    EXPECT_TRUE(drawing.document->isDocumentEdited());
    EXPECT_TRUE(answers.alerts.empty());
    EXPECT_TRUE(exporter.asked.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Recording a change makes the window's record the application's, but the used flag takes a
    // confirmed export, as AFailedWriteShowsOneAlertAndLeavesNoFile shows.
    EXPECT_FALSE(exporter.vldExport().attributeUsed());
}

TEST_F(VLDExportPanel, TypedResolutionIsClampedWhenThePanelCloses) {
    struct Case {
        std::int32_t type;
        const char* decimalSeparator;
        const char* typed;
        double dotsPerInch;
        bool iconSetChosen = false;
    };
    // Typed numbers are held between 10 and 3000 dpi, and text without a number ends at 10. The
    // separator decides how a comma reads: "144,5" with a decimal comma is 144.5, while "1,440
    // dpi" with a decimal point is 1440, the comma and the unit being skipped.
    const Case cases[] = {
        {kDocumentTypeTIFF, ".", "5000", 3000},
        {kDocumentTypeTIFF, ".", "4", 10},
        {kDocumentTypeTIFF, ".", "-300", 10},
        {kDocumentTypeGIF, ".", "abc", 10},
        {kDocumentTypePNG, ".", "", 10},
        {kDocumentTypeJPEG, ",", "144,5", 144.5},
        {kDocumentTypeJPEG, ".", "1,440 dpi", 1440},
        {kDocumentTypePNG, ".", "99999999999999999999999999999999999999999999", 3000},
        // No resolution field: nothing is taken.
        {kDocumentTypePDF, ".", "5000", 72},
        {kDocumentTypeSVG, ".", "5000", 72},
        // A PNG icon set has its resolutions fixed.
        {kDocumentTypePNG, ".", "5000", 72, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "' for " + std::to_string(c.type));
        platform::Locale locale;
        locale.setDecimalSeparator(c.decimalSeparator);
        // Must be current before the panel closes, since that is when the typed text is turned
        // into a number.
        platform::Locale::setCurrent(locale);
        PanelDrawing drawing(services);
        AnsweringExportController& exporter = drawing.exporter();
        if (c.iconSetChosen)
            exporter.vldExport().setIconSetLayer("A", std::nullopt);
        TypedOptions options;
        options.typed = c.typed;
        FilePanelAnswers answers;
        // Cancelled: what is typed still goes into the window's record, not to the application.
        answers.during = [&](platform::SavePanel&) { exporter.setAccessoryView(&options); };
        exporter.runExportDocumentWithFileType(c.type);
        // Detached while options still exists. Locals are destroyed in reverse order, so options
        // goes before drawing, and the exporter would otherwise be left pointing at a dead view.
        exporter.setAccessoryView(nullptr);
        const double shown = shownResolution(exporter.vldExport());
        EXPECT_FALSE(std::isnan(shown));
        EXPECT_NEAR(shown, c.dotsPerInch, 1e-9);
        // No typed value in the table ends at 72, so 72 can stand for the cases where nothing is
        // taken and the view is not synchronised.
        EXPECT_EQ(options.syncs, c.dotsPerInch == 72 ? 0 : 1);
        EXPECT_TRUE(recorded.empty());
    }
    // NaN compares false with both limits, so an ordinary range test could let it through; the
    // clamp answers the lower limit for it.
    EXPECT_NEAR(clampedExportResolution(std::nan("")), 10, 1e-12);
}

TEST_F(VLDExportPanel, ResolutionAndCompressionActionsRecordOnlyWhatChanges) {
    struct Case {
        const char* what;
        std::function<void(VLDExportController&)> act;
        double dotsPerInch;
        double compressionFactor;
        bool records;
    };
    // The action takes a compression and the record keeps 1 minus it, held between 0 and 1: 0.25
    // gives 0.75, 5 gives -4 and is kept as 0, -1 gives 2 and is kept as 1. A NaN resolution is
    // ignored here and leaves 72, unlike in clampedExportResolution, which answers 10.
    const Case cases[] = {
        {"72 at factor 1", [](VLDExportController& c) { c.expandAction(72); }, 72, 1, false},
        {"72.04 at factor 1", [](VLDExportController& c) { c.expandAction(72.04); }, 72, 1, false},
        {"5000 dpi", [](VLDExportController& c) { c.expandAction(5000); }, 3000, 1, true},
        {"4 dpi", [](VLDExportController& c) { c.expandAction(4); }, 10, 1, true},
        {"NaN dpi", [](VLDExportController& c) { c.expandAction(std::nan("")); }, 72, 1, false},
        {"compression 0.25", [](VLDExportController& c) { c.compressionAction(0.25); }, 72, 0.75, true},
        {"compression 5", [](VLDExportController& c) { c.compressionAction(5); }, 72, 0, true},
        // Beyond the range the record keeps its bound, though the action counts as a change.
        {"compression -1", [](VLDExportController& c) { c.compressionAction(-1); }, 72, 1, true},
        {"compression -3 from 0.5",
         [](VLDExportController& c) {
             // Setting the record directly does not record anything, so the one list counted for
             // this case comes from the action.
             c.vldExport().setCompressionFactor(0.5);
             c.compressionAction(-3);
         },
         72, 1, true},
        {"compression NaN", [](VLDExportController& c) { c.compressionAction(std::nan("")); }, 72, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorded.clear();
        // A recording action makes its window's record the application's, and the next window
        // starts from that. Without a new record here, the 3000 dpi of one case would be the
        // starting value of the following ones, so this has to come before the drawing is made.
        VLDExport::setApplicationExport(VLDExport::make());
        PanelDrawing drawing(services);
        AnsweringExportController& exporter = drawing.exporter();
        TypedOptions options;
        exporter.setAccessoryView(&options);
        c.act(exporter);
        exporter.setAccessoryView(nullptr);
        EXPECT_NEAR(shownResolution(exporter.vldExport()), c.dotsPerInch, 1e-9);
        EXPECT_NEAR(exporter.vldExport().compressionFactor(), c.compressionFactor, 1e-12);
        // The recorded list, the edited mark on the drawing and the view's synchronisation go
        // together: a change causes all three, and an action without effect causes none.
        EXPECT_EQ(recorded.size(), c.records ? 1u : 0u);
        EXPECT_EQ(drawing.document->isDocumentEdited(), c.records);
        EXPECT_EQ(options.syncs, c.records ? 1 : 0);
    }
}

TEST_F(VLDExportPanel, HelpOpensTheAnchorOfTheType) {
    HelpBookFake help;
    std::vector<std::string>& opened = help.anchors;
    struct Case {
        std::int32_t type;
        const char* anchor;
    };
    // Both SVG types share one anchor. An empty anchor means that no help opens for the type,
    // which is different from the unknown type, for which the general panel page opens.
    const Case cases[] = {
        {kDocumentTypePDF, "exportPDFVelonmarA"},
        {kDocumentTypeEPS, "exportEPSVelonmarA"},
        {kDocumentTypeTIFF, "exportTiffVelonmarA"},
        {kDocumentTypeJPEG, "exportJPGVelonmarA"},
        {kDocumentTypePNG, "exportPNGVelonmarA"},
        {kDocumentTypeGIF, "exportGIFVelonmarA"},
        {kDocumentTypeBMP, "exportBMPVelonmarA"},
        {kDocumentTypeICO, "exportICOVelonmarA"},
        {kDocumentTypeSVG, "exportSVGVelonmarA"},
        {kDocumentTypeSVGZ, "exportSVGVelonmarA"},
        {kDocumentTypeDXF, ""},
        {kDocumentTypeCSV, ""},
        {kDocumentTypeUnknown, "exportPanelVelonmarA"},
    };
    PanelDrawing drawing(services);
    for (const Case& c : cases) {
        opened.clear();
        // The help action takes the type from the record, so no panel has to be run for it.
        drawing.exporter().vldExport().setExportFileType(c.type);
        drawing.exporter().helpExportAction();
        EXPECT_EQ(opened, *c.anchor ? std::vector<std::string>{c.anchor} : std::vector<std::string>{})
            << c.type;
    }
}

TEST_F(VLDExportPanel, SelectedGraphicsAreOfferedOnlyWithASelection) {
    PanelDrawing drawing(services);
    EXPECT_FALSE(drawing.exporter().hasSelectedGraphics());
    // Set straight on the fake view, with no call to tell the exporter. The changed answer below
    // shows that it looks at the selection when asked.
    drawing.window->selecting.drawingView.selection = drawing.document->layers()[0]->layerGraphics();
    EXPECT_TRUE(drawing.exporter().hasSelectedGraphics());
}

TEST_F(VLDExportPanel, AWindowOpenedAfterAnExportStartsFromItsSettingsAndFolder) {
    // Has to be opened ahead of the export, as the end of the test checks that a window already
    // open is not touched by it.
    PanelDrawing before(services);
    PanelDrawing exporting(services);
    VLDExport& used = exporting.exporter().vldExport();
    used.setPDFPagination(VLDExport::kPDFMultiplePages);
    used.setExpandFactor(2);
    used.setDXFExportRevision(VLDExport::kDXFReleaseR12);
    used.setIconSetLayer("A", "icon");
    {
        // These answers belong to this run alone. The later run gets its own without a file, so it
        // shows its panel and is cancelled.
        FilePanelAnswers answers;
        answers.file = folder / "Plan.pdf";
        exporting.exporter().runExportDocumentWithFileType(kDocumentTypePDF);
        ASSERT_TRUE(answers.alerts.empty());
    }

    PanelDrawing after(services);
    const VLDExport& started = after.exporter().vldExport();
    // The new window has a record of its own; sharing the exporting window's record would let a
    // change in one window show up in the other.
    EXPECT_NE(&started, &used);
    EXPECT_EQ(started.pdfPagination(), VLDExport::kPDFMultiplePages);
    EXPECT_EQ(started.expandFactor(), 2);
    // The DXF release and the icon set are the window's own choice.
    EXPECT_EQ(started.dxfExportRevision(), VLDExport::kDXFRelease2010);
    EXPECT_FALSE(started.layerIconSet());
    EXPECT_FALSE(started.graphicIconSet());
    FilePanelAnswers answers;
    after.exporter().runExportDocumentWithFileType(kDocumentTypePNG);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].folder, folder);

    // The window opened before keeps its own.
    EXPECT_EQ(before.exporter().vldExport().pdfPagination(), VLDExport::kPDFSinglePage);
    EXPECT_EQ(before.exporter().vldExport().expandFactor(), 1);
    EXPECT_FALSE(before.exporter().vldExport().exportPath());
}
