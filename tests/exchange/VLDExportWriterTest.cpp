/*
 * Turns a small drawing into PNG, TIFF, JPEG, PDF and EPS data and reads the results back to
 * compare sizes, pixels and headers with the settings. ExportWriterTest holds one document and one
 * record; writer() builds a new VLDExportData from both for each use, so a test changes either and
 * simply exports again. Fake windows, views and grids note what an export does to them, and
 * several tests check that the drawing's own state is as before. IconSetExportTest goes on to
 * write files through a controller with settings of its own.
 */
#include "exchange/export/VLDExportWriter.h"

#include "ExternalProgram.h"
#include "TestTempPath.h"
#include "document/DocumentTypes.h"
#include "document/DocumentViewHooks.h"
#include "document/OutputFakes.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportController.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "model/VLDGroup.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/EpsImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/PdfImageRep.h"
#include "platform/TextAttributes.h"
#include "platform/TiffCodec.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>

using platform::BitmapImageRep;
using platform::Color;
using platform::makeRect;
using platform::PlistData;
using platform::Rect;
using platform::Ref;

namespace {

// Without a line the shape paints exactly its rectangle, so expected areas can be read off the
// numbers: the 40 × 5 bar gives a bounding box of 40 by 5. A stroke would widen it.
Ref<VLDRectangle> exportWriterFilledRectangle(const Rect& rect, const Ref<const Color>& fill) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(fill);
    style->setDrawsLine(false);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    return shape;
}

// Records the knob switches an export makes on the drawing view, and shows a selection.
class KnobView : public FakeView, public DocumentViewHooks {
public:
    const std::vector<Ref<VLDGraphic>>& orderedSelectedGraphics() const override { return selection; }
    void doGInspectHighlightWithRect(const Rect&, VLDGraphic*) override {}
    void clearGInspectHighlight() override {}
    std::vector<Ref<VLDGraphic>> selection;
    bool knobsHidden() const override { return hidden; }
    // Notes each call, even one that repeats the current value, so that comparing switches with
    // {true, false} checks the number and order of the calls and not just the final state.
    void setKnobsHidden(bool value) override {
        hidden = value;
        switches.push_back(value);
    }
    bool hidden = false;
    std::vector<bool> switches;
};

class KnobController : public FakeController {
public:
    // With withView off the controller answers null, which is how the EPS test exports a drawing
    // that has no view. The view is mutable because this getter is const but has to hand out a
    // view that can be changed.
    GraphicView* graphicView() const override { return withView ? &knobView : nullptr; }
    mutable KnobView knobView;
    bool withView = true;
};

class KnobWindow : public OutputWindow {
public:
    GraphicController* graphicController() const override { return const_cast<KnobController*>(&knobs); }
    DocumentExportController* exportController() const override {
        // A controller lent by a test, which this window does not own, takes precedence; without
        // one the base window's answer stands.
        return exporter ? exporter : OutputWindow::exportController();
    }
    KnobController knobs;
    DocumentExportController* exporter = nullptr;
};

// Grids that note which of them print each time they are drawn.
class NotingGrids : public FakeGrids {
public:
    void drawGridPairInRect(platform::GraphicsContext&, const Rect&, bool printing) override {
        // Draws nothing and notes a pair instead: first what printsGrid answers for true, then for
        // false, both forced to false when the drawing is not for printing. An empty list
        // therefore means that no grid was asked to draw at all.
        drawn.push_back({printing && printsGrid(true), printing && printsGrid(false)});
    }
    std::vector<std::pair<bool, bool>> drawn;
};

class NotingGridPair : public FakeDocumentGridPair {
public:
    DocumentGrids* grids() const override { return const_cast<NotingGrids*>(&noting); }
    NotingGrids noting;
};

class WriterAppHooks : public OutputAppHooks {
public:
    Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        // The window is kept here as well as returned, so view() in the fixture reaches the view
        // of the document that was made last.
        knobWindow = platform::make<KnobWindow>();
        knobWindow->knobs.doc = &document;
        return knobWindow;
    }
    Ref<DocumentGridPair> makeGridPair(VLDDocument&) override {
        notingPair = platform::make<NotingGridPair>();
        return notingPair;
    }
    Ref<KnobWindow> knobWindow;
    Ref<NotingGridPair> notingPair;
};

// A drawing of 200 × 100 points inside a 10-point canvas margin; a red square at (30, 20) of side 10 and a
// green bar at (100, 50) of 40 × 5 on its only layer.
class ExportWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The services are a member and so exist before this call makes the document; view() and
        // grids() rely on the window and the grid pair that are made for it.
        document = documentWithLayers({namedLayer("Plan", VLDLayer::kLayerStateActive)});
        setPagesOfDocument(*document, 200, 100, 1, 1, 10);
        red = exportWriterFilledRectangle(makeRect(30, 20, 10, 10), Color::calibratedRGB(1, 0, 0));
        green = exportWriterFilledRectangle(makeRect(100, 50, 40, 5), Color::calibratedRGB(0, 1, 0));
        document->activeLayer()->addGraphic(red);
        document->activeLayer()->addGraphic(green);
        // Antialiasing adds a margin around the graphics and softens their edges. With it off and
        // a factor of 1, one point is one pixel and the pixel counts follow from the rectangles;
        // tests that need other values set them themselves.
        record->setAntialias(false);
        record->setExpandFactor(1);
    }
    // A new writer each time, so nothing that a writer holds from one export can be carried into
    // the next.
    VLDExportData writer() { return VLDExportData(*document, *record); }
    std::vector<unsigned char> exported(std::int32_t type) {
        // The type goes into the record as well as into the call, because the background is looked
        // up by the record's file type.
        record->setExportFileType(type);
        platform::Ref<const platform::ErrorInfo> error;
        std::optional<PlistData> data = writer().exportDataWithType(type, &error);
        // Failure becomes an empty vector and the error is dropped; tests that look at the reason
        // call exportDataWithType themselves.
        return data ? std::vector<unsigned char>(data->begin(), data->end()) : std::vector<unsigned char>{};
    }
    NotingGrids& grids() { return services.notingPair->noting; }
    KnobView& view() { return services.knobWindow->knobs.knobView; }

    // Declared before the document and so destroyed after it, as members go in reverse order.
    WriterAppHooks services;
    Ref<VLDDocument> document;
    Ref<VLDExport> record = VLDExport::make();
    Ref<VLDRectangle> red;
    Ref<VLDRectangle> green;
};

// A failed export arrives here as no bytes and becomes null, so one ASSERT_TRUE on the result also
// catches an export that gave nothing.
Ref<BitmapImageRep> decoded(const std::vector<unsigned char>& bytes) {
    return bytes.empty() ? nullptr : BitmapImageRep::imageRepWithData(bytes.data(), bytes.size());
}

// The colour at the centre of a PDF's first page, drawn at 1 pixel per point.
std::array<double, 4> pdfColorAt(const PlistData& pdf, platform::Point point) {
    // Samples the pixel at point, a position in the bitmap that the page is drawn into. Four zeros
    // come back when the PDF cannot be read.
    const Ref<platform::PdfImageRep> rep = platform::PdfImageRep::imageRepWithData(pdf.data(), pdf.size());
    std::array<double, 4> rgba{};
    if (!rep)
        return rgba;
    const Rect page = rep->pageBounds(0);
    // The bitmap takes the page's size, cut to whole points, and has an alpha channel, so a page
    // without a background reads as transparent instead of white.
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(static_cast<int>(page.size.width), static_cast<int>(page.size.height), 8, 4,
                               true, false, platform::kCalibratedRGBColorSpace);
    {
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        rep->drawPage(*context, 0, {0, 0});
        // Flushed, and the context released, before the pixels are read; drawing still pending in
        // the context might not be in the bitmap yet.
        context->flushGraphics();
    }
    bitmap->getRGBA(static_cast<int>(point.x), static_cast<int>(point.y), rgba.data());
    return rgba;
}

std::string epsBoundingBox(const std::vector<unsigned char>& eps) {
    const std::string text(eps.begin(), eps.end());
    std::smatch match;
    // The character class holds no letters, brackets or line ends, so the match takes the numbers
    // of one line, and a line that puts the box off with (atend) is passed over for the one with
    // numbers. No match gives an empty string.
    if (std::regex_search(text, match, std::regex(R"(%%BoundingBox: ([-0-9 ]+))")))
        return match[1];
    return {};
}

} // namespace

TEST_F(ExportWriterTest, ContentCodesChooseTheArea) {
    // Red covers 30 to 40 by 20 to 30 and green 100 to 140 by 50 to 55, so together they span 110
    // × 35 points from (30, 20).
    const Rect both = document->graphicBounds().visibleBoundsForGraphics({red, green});
    struct Case {
        std::int32_t content;
        bool selectRed;
        Rect area;
    };
    // Selected graphics with nothing selected give the same area as just graphics. The full
    // drawing area does not depend on the graphics and starts at (10, 10), inside the canvas
    // margin.
    const Case cases[] = {
        {VLDExport::kExportSelectedGraphics, false, both},
        {VLDExport::kExportJustGraphics, false, both},
        {VLDExport::kExportSelectedGraphics, true, document->graphicBounds().visibleBoundsForGraphics({red})},
        {VLDExport::kExportFullDrawingArea, false, makeRect(10, 10, 200, 100)},
    };
    for (const Case& c : cases) {
        record->setExportContents(c.content);
        // The selection lives in the fake view and not in the record, so it has to be emptied
        // separately for each case.
        view().selection.clear();
        if (c.selectRed)
            view().selection.push_back(red);
        EXPECT_EQ(writer().rasterContent().area, c.area) << c.content << " " << c.selectRed;
    }
    // Antialiasing widens only the graphics' areas: 4 points, 8 pixels, per side at expand factor 2.
    view().selection.clear();
    record->setAntialias(true);
    for (const std::int32_t content : {VLDExport::kExportSelectedGraphics, VLDExport::kExportJustGraphics,
                                       VLDExport::kExportFullDrawingArea}) {
        record->setExportContents(content);
        const Rect area = writer().rasterContent().area;
        // For the graphics' area of 110 × 35 points at factor 2 this means 220 + 16 by 70 + 16, or
        // 236 by 86 pixels; the full area stays at 400 by 200. The factor is passed as an
        // argument, while the record's own stays 1.
        const double grow = content == VLDExport::kExportFullDrawingArea ? 0 : 8;
        const Ref<BitmapImageRep> bitmap = writer().bitmapImageRep(2);
        ASSERT_TRUE(bitmap) << content;
        EXPECT_EQ(bitmap->pixelsWide(), area.size.width * 2 + 2 * grow) << content;
        EXPECT_EQ(bitmap->pixelsHigh(), area.size.height * 2 + 2 * grow) << content;
    }
}

TEST_F(ExportWriterTest, PixelsAndRowsOfTheRaster) {
    document->activeLayer()->removeGraphic(*green);
    // The sides are rounded to the nearest pixel: 10.5 gives 11 and 3.2 gives 3, which rules out
    // both cutting off and always rounding up.
    red->bezCreateWithRect(makeRect(30, 20, 10.5, 3.2));
    const Ref<BitmapImageRep> bitmap = writer().bitmapImageRep(1);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixelsWide(), 11);
    EXPECT_EQ(bitmap->pixelsHigh(), 3);
    // The first row is the top of the area: red is drawn there.
    double rgba[4];
    bitmap->getRGBA(5, 0, rgba);
    EXPECT_GT(rgba[0], 0.9);
    EXPECT_GT(rgba[3], 0.9);
    // Rows are filled up to a multiple of four bytes: 5 pixels of 8 bits need 5 bytes and take 8,
    // while 3 pixels of 32 bits need exactly 12 and get no filling.
    EXPECT_EQ(VLDExportData::bytesPerRowForPixels(5, 8), 8);
    EXPECT_EQ(VLDExportData::bytesPerRowForPixels(3, 32), 12);
}

// A large PNG is drawn and encoded a band of rows at a time; the bands must join into exactly the
// pixels of the one whole rendering, also where antialiased, translucent strokes and fills cross their
// seams. Plain paths alone are drawn several bands at once on threads; an oval keeps the bands one after
// another.
TEST_F(ExportWriterTest, BandedPngHasThePixelsOfTheWholeRendering) {
    const Ref<VLDMutableDashPattern> dashes = platform::make<VLDMutableDashPattern>();
    dashes->setDash(true);
    dashes->setPatternDash({4, 2});
    const Ref<const VLDDashPattern> dashed = VLDDashPattern::withDashPattern(*dashes);
    // An alpha of 0.4 makes mistakes at a seam visible: a row painted twice would come out denser
    // than in the whole rendering, which an opaque colour would hide.
    const auto translucent = [](VLDGraphic& graphic, double width) {
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
        style->setDrawsFill(true);
        style->setFillColor(Color::calibratedRGB(0, 0, 1, 0.4));
        style->setDrawsLine(true);
        style->setLineWidth(width);
        graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    };
    // Curves, a polygon and dashed lines, many of them crossing the bands' seams.
    const auto plainPaths = [&](VLDLayer& layer) {
        for (int i = 0; i < 40; ++i) {
            // Lays the shapes out in five rows of eight. The rows are 11 points apart while the
            // polygons and lines are 13 and 14 high, so rows overlap. For i = 10 this gives x = 60
            // and y = 21, a polygon since 10 % 3 is 1, and a line width of 3.
            const double x = 40 + (i % 8) * 10, y = 10 + (i / 8) * 11;
            const Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo({x, y});
            Ref<VLDBezier> graphic;
            if (i % 3 == 0) {
                path->curveTo({x + 9, y + 12}, {x + 2, y - 6}, {x + 12, y + 3});
                graphic = platform::make<VLDBezier>();
            } else if (i % 3 == 1) {
                path->lineTo({x + 10, y + 2});
                path->lineTo({x + 6, y + 13});
                path->closePath();
                graphic = platform::make<VLDPolygon>();
            } else {
                path->lineTo({x + 8, y + 14});
                graphic = platform::make<VLDLine>(nullptr, dashed, nullptr);
            }
            translucent(*graphic, 1 + i % 4);
            graphic->setBezPath(path);
            layer.addGraphic(graphic);
        }
    };
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain paths" : "an oval over rectangles");
        // Both rounds use the same document, so the oval and rectangles of the first have to go
        // before the plain paths come in; a remaining oval would keep the bands from being drawn
        // on threads.
        document->activeLayer()->removeAllGraphics();
        if (plain) {
            plainPaths(*document->activeLayer());
        } else {
            document->activeLayer()->addGraphic(red);
            document->activeLayer()->addGraphic(green);
            Ref<VLDOval> oval = platform::make<VLDOval>();
            translucent(*oval, 3);
            oval->bezCreateWithRect(makeRect(45, 12, 70, 45));
            document->activeLayer()->addGraphic(oval);
        }
        record->setAntialias(true);
        // Several bands of rows, none starting on a whole point.
        record->setExpandFactor(13.7);
        // The background follows the file type.
        record->setExportFileType(kDocumentTypePNG);
        // The reference is drawn in one piece from the same record. The factor has to match the
        // record's by hand, because this method takes it as an argument.
        const Ref<BitmapImageRep> whole = writer().bitmapImageRep(13.7);
        ASSERT_TRUE(whole);
        // Guards the comparison: a smaller rendering could fit into too few bands, and the test
        // would then pass without any seam having been crossed.
        ASSERT_GT(std::size_t(whole->bytesPerRow()) * whole->pixelsHigh(), std::size_t(3) << 20);
        const Ref<BitmapImageRep> banded = decoded(exported(kDocumentTypePNG));
        ASSERT_TRUE(banded);
        ASSERT_EQ(banded->pixelsWide(), whole->pixelsWide());
        ASSERT_EQ(banded->pixelsHigh(), whole->pixelsHigh());
        // A PNG stores its resolution in whole pixels per metre, so 986.4 dots per inch comes back
        // slightly off and is compared with a tolerance.
        EXPECT_NEAR(banded->resolution().height, 13.7 * 72, 0.1);
        // Packed samples have no filling at the row ends, so the two arrays can be compared byte
        // for byte even if the bitmaps use different row lengths.
        const std::vector<unsigned char> expected =
            whole->packedSamples(platform::ColorSpaceModel::rgb, 8, true, false);
        const std::vector<unsigned char> got =
            banded->packedSamples(platform::ColorSpaceModel::rgb, 8, true, false);
        ASSERT_EQ(got.size(), expected.size());
        const std::size_t row = std::size_t(whole->pixelsWide()) * 4;
        // Stops at the first difference, since a shifted band would otherwise report a flood of
        // bytes. With 4 bytes a pixel, byte i lies in row i / row, and that row number shows near
        // which seam the trouble starts.
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << "row " << i / row << ", byte " << i % row;
    }
}

// A group's members are drawn where the group's exact bounds reach, which for plain paths and groups of
// them come from the bounds each keeps: a group, nested or not, of wide strokes, a dashed line, a curve, a
// shadowed path and a rectangle paints the same pixels as the same graphics ungrouped. A group whose
// members all paint their exact bounds keeps them as its painted bounds once the export has measured them
// (a group with a shadowed member makes its own when asked): they are what it makes from its members.
TEST_F(ExportWriterTest, GroupedPlainPathsPaintAsTheyDoUngrouped) {
    // Makes new graphics on each call, so bounds measured while exporting one grouping cannot help
    // the next.
    const auto members = [] {
        const auto stroked = [](Ref<VLDBezier> graphic, std::vector<platform::Point> points, double width) {
            const Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo(points[0]);
            // Four points mean one curve with two control points; another number means straight
            // lines through the points. The loop below repeats the check on the size so that a
            // curve does not get lines as well.
            if (points.size() == 4)
                path->curveTo(points[1], points[2], points[3]);
            for (std::size_t i = 1; points.size() != 4 && i < points.size(); ++i)
                path->lineTo(points[i]);
            graphic->setBezPath(path);
            Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
            style->setDrawsLine(true);
            style->setLineWidth(width);
            style->setLineColor(Color::calibratedRGB(0.1, 0.2, 0.7, 0.8));
            graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
            return Ref<VLDGraphic>(graphic);
        };
        const Ref<VLDMutableDashPattern> dashes = platform::make<VLDMutableDashPattern>();
        dashes->setDash(true);
        dashes->setPatternDash({5, 3});
        Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
        shadow->setShadowOn(true);
        const Ref<VLDGraphic> shadowed =
            stroked(platform::make<VLDPolygon>(), {{120, 20}, {150, 30}, {130, 60}}, 4);
        shadowed->setGraphicShadow(VLDShadow::withShadow(*shadow));
        // The order matters, as the groupings pick members by index: curve, dashed line, shadowed
        // polygon, small polygon, rectangle. The small polygon is 2 points wide but has a 14-point
        // stroke, so bounds taken from its path alone would cut off most of what it paints.
        return std::vector<Ref<VLDGraphic>>{
            stroked(platform::make<VLDBezier>(), {{20, 20}, {40, 90}, {60, -10}, {90, 40}}, 9),
            stroked(platform::make<VLDLine>(nullptr, VLDDashPattern::withDashPattern(*dashes), nullptr),
                    {{10, 80}, {180, 70}}, 3),
            shadowed, stroked(platform::make<VLDPolygon>(), {{60, 50}, {62, 50}, {61, 51}}, 14),
            exportWriterFilledRectangle(makeRect(160, 10, 20, 20), Color::calibratedRGB(0, 0.6, 0))};
    };
    enum class Grouping { apart, shadowedInside, plainNested };
    std::vector<Ref<VLDGroup>> groups;
    const auto pixels = [&](Grouping grouping) {
        document->activeLayer()->removeAllGraphics();
        std::vector<Ref<VLDGraphic>> graphics = members();
        const auto group = [&](std::vector<Ref<VLDGraphic>> inside) {
            const Ref<VLDGroup> made = platform::make<VLDGroup>();
            made->groupAddGraphics(inside);
            // As a group taken from a file's reader joins its layer: its bounds not made yet.
            made->invalidateBounds();
            // Collects inner and outer groups alike, since the bounds of nested groups are checked
            // too.
            groups.push_back(made);
            return Ref<VLDGraphic>(made);
        };
        // Leaves just the groups of the current call; those of an earlier one are no longer on the
        // layer.
        groups.clear();
        // The outer group holds the curve, the dashed line and an inner group with the other
        // three, so the shadow has to widen the bounds through two levels.
        if (grouping == Grouping::shadowedInside)
            graphics = {group({graphics[0], graphics[1], group({graphics[2], graphics[3], graphics[4]})})};
        // The shadowed path and the small polygon, which overlap nothing else, trade places.
        if (grouping == Grouping::plainNested)
            graphics = {group({group({graphics[0], graphics[1]}), graphics[3]}), graphics[2], graphics[4]};
        for (const Ref<VLDGraphic>& graphic : graphics)
            document->activeLayer()->addGraphic(graphic);
        record->setAntialias(true);
        record->setExpandFactor(2);
        // The drawing area, which the export takes without measuring any graphic first.
        record->setExportContents(VLDExport::kExportFullDrawingArea);
        const Ref<BitmapImageRep> image = decoded(exported(kDocumentTypePNG));
        // A failed export returns no samples. The ungrouped result is checked for that below, as
        // two failures would otherwise compare as equal.
        return image ? image->packedSamples(platform::ColorSpaceModel::rgb, 8, true, false)
                     : std::vector<unsigned char>{};
    };
    const std::vector<unsigned char> apart = pixels(Grouping::apart);
    ASSERT_FALSE(apart.empty());
    for (const Grouping grouping : {Grouping::shadowedInside, Grouping::plainNested}) {
        EXPECT_EQ(pixels(grouping), apart) << "grouping " << static_cast<int>(grouping);
        for (const Ref<VLDGroup>& group : groups) {
            // Groups of plain members all keep what the export measured.
            if (grouping == Grouping::plainNested) {
                // The bounds were invalidated when the group was made, so they can be valid now
                // only because the export measured them.
                EXPECT_TRUE(group->visibleBoundsValid());
            }
            // A group with a shadowed member need not keep its bounds, so they are compared only
            // where they were kept. The comparison makes them again from the members: kept bounds
            // that were too small would cut off later drawing.
            if (group->visibleBoundsValid()) {
                EXPECT_EQ(group->visibleBounds(), group->generateVisibleBounds())
                    << "grouping " << static_cast<int>(grouping);
            }
        }
    }
}

TEST_F(ExportWriterTest, OnlyExpandFactorsFarFromOneScaleBitmapShadows) {
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    green->setGraphicShadow(VLDShadow::withShadow(*shadow));
    // Two things have to come together: a graphic with a bitmap shadow in the list and a factor
    // far enough from 1. Of the samples, 0.75 to 1.2 count as near and 0.5 and 2 as far; red
    // alone, without a shadow, gives false for each of them.
    const std::vector<Ref<VLDGraphic>> shaded{red, green};
    const std::vector<Ref<VLDGraphic>> plain{red};
    const std::pair<double, bool> cases[] = {
        {1.0, false}, {1.2, false}, {0.75, false}, {2.0, true}, {0.5, true}};
    for (const auto& [e, scales] : cases) {
        EXPECT_EQ(VLDExportData::scalesBitmapShadows(e, shaded), scales) << e;
        EXPECT_FALSE(VLDExportData::scalesBitmapShadows(e, plain)) << e;
    }
}

TEST_F(ExportWriterTest, ImageFilesStateTheirResolution) {
    // The resolution is 72 times the expand factor, since a point is 1/72 inch: 2 gives 144 and
    // 1.5 gives 108.
    record->setExpandFactor(2);
    const Ref<BitmapImageRep> tiff = decoded(exported(kDocumentTypeTIFF));
    ASSERT_TRUE(tiff);
    EXPECT_DOUBLE_EQ(tiff->resolution().width, 144);
    EXPECT_DOUBLE_EQ(tiff->resolution().height, 144);
    const Ref<BitmapImageRep> png = decoded(exported(kDocumentTypePNG));
    ASSERT_TRUE(png);
    // 144 dots per inch are 5669.3 pixels per metre, stored as 5669, so the value read back is
    // just under 144.
    EXPECT_NEAR(png->resolution().width, 144, 0.1);
    for (const auto& [e, dpi] : {std::pair{2.0, 144}, std::pair{1.5, 108}}) {
        record->setExpandFactor(e);
        const std::vector<unsigned char> jpeg = exported(kDocumentTypeJPEG);
        ASSERT_GT(jpeg.size(), 18u) << e;
        // Reads the JFIF header by position: the name at bytes 6 to 9, the unit at 13, where 1
        // means dots per inch, then the two densities of two bytes each, high byte first. The size
        // check above keeps these reads inside the data.
        EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 10), "JFIF") << e;
        EXPECT_EQ(jpeg[13], 1) << e;
        EXPECT_EQ(jpeg[14] * 256 + jpeg[15], dpi) << e;
        EXPECT_EQ(jpeg[16] * 256 + jpeg[17], dpi) << e;
        EXPECT_TRUE(decoded(jpeg)) << e;
    }
}

TEST_F(ExportWriterTest, TiffColorSpaces) {
    record->setExportFileType(kDocumentTypeTIFF);
    struct Case {
        std::int32_t code;
        int samples;
        bool alpha;
    };
    // The samples include the alpha channel, so both columns are needed: codes 0 and 3 have 4
    // samples each, but code 0 has alpha among them and code 3 does not.
    const Case cases[] = {{0, 4, true}, {1, 3, false}, {3, 4, false}, {4, 5, true}, {5, 1, false},
                          {6, 2, true}, {7, 1, false}, {8, 1, false}, {9, 2, true}};
    for (const Case& c : cases) {
        const Ref<BitmapImageRep> read = decoded(writer().tiffDataWithTiffColorSpace(c.code));
        ASSERT_TRUE(read) << c.code;
        EXPECT_EQ(read->samplesPerPixel(), c.samples) << c.code;
        EXPECT_EQ(read->hasAlpha(), c.alpha) << c.code;
    }
    // The two masks are exact inverses, pixel by pixel, and mark where graphics are.
    const Ref<BitmapImageRep> black = decoded(writer().tiffDataWithTiffColorSpace(7));
    const Ref<BitmapImageRep> white = decoded(writer().tiffDataWithTiffColorSpace(8));
    ASSERT_TRUE(black && white);
    // With antialiasing off a pixel is either covered or empty. The set must end up with both 0
    // and 255, so a mask of one single value, which would still pass the sum check against its
    // inverse, fails here.
    std::set<unsigned> seen;
    for (int y = 0; y < black->pixelsHigh(); ++y)
        for (int x = 0; x < black->pixelsWide(); ++x) {
            unsigned b = 0;
            unsigned w = 0;
            black->getPixel(x, y, &b);
            white->getPixel(x, y, &w);
            ASSERT_EQ(b + w, 255u) << x << "," << y;
            seen.insert(b);
        }
    EXPECT_EQ(seen, (std::set<unsigned>{0, 255}));
}

TEST_F(ExportWriterTest, HandlesHideWhileExportingAndComeBackAfterFailure) {
    EXPECT_FALSE(exported(kDocumentTypePNG).empty());
    // Exactly two switches are expected: hidden first, shown again afterwards.
    EXPECT_EQ(view().switches, (std::vector<bool>{true, false}));
    view().switches.clear();
    // Without graphics and without antialiasing the area has no size, so the export fails. The
    // same two switches must still follow, or the view would stay without its handles after a
    // failed export.
    document->activeLayer()->removeGraphic(*red);
    document->activeLayer()->removeGraphic(*green);
    EXPECT_TRUE(exported(kDocumentTypePNG).empty()) << "nothing to draw without antialiasing";
    EXPECT_EQ(view().switches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(view().hidden);
}

TEST_F(ExportWriterTest, EmptyDrawingWithAntialiasingIsABlankSquare) {
    document->activeLayer()->removeGraphic(*red);
    document->activeLayer()->removeGraphic(*green);
    // Antialiasing gives even an area of no size a margin, which is why the empty drawing that
    // fails without it makes a picture of 4 × 4 pixels here.
    record->setAntialias(true);
    record->setExportContents(VLDExport::kExportSelectedGraphics);
    const Ref<BitmapImageRep> png = decoded(exported(kDocumentTypePNG));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixelsWide(), 4);
    EXPECT_EQ(png->pixelsHigh(), 4);
    double first[4];
    png->getRGBA(0, 0, first);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            double rgba[4];
            png->getRGBA(x, y, rgba);
            // Compares with the first pixel and not with a fixed colour: the rule is that the
            // square is even, whatever its background.
            EXPECT_EQ(std::vector<double>(rgba, rgba + 4), std::vector<double>(first, first + 4));
        }
}

TEST_F(ExportWriterTest, DXFWithoutItsTemplatesSaysWhy) {
    // No resources are installed here, so the release template cannot be found.
    platform::Ref<const platform::ErrorInfo> error;
    // Calls the writer directly and not through exported(), which would drop the error this test
    // is about.
    EXPECT_FALSE(writer().exportDataWithType(kDocumentTypeDXF, &error));
    ASSERT_TRUE(error);
    EXPECT_NE(error->failureReason().find("template"), std::string::npos) << error->failureReason();
}

TEST_F(ExportWriterTest, PdfBackgroundsAndGrids) {
    record->setExportFileType(kDocumentTypePDF);
    record->setPDFPagination(VLDDocument::kPdfSinglePage);
    record->setExportContents(VLDExport::kExportFullDrawingArea);
    // With this printer name the page is the drawing area itself and not a printer's paper, so a
    // pixel near the corner belongs to the background.
    document->vldPrintInfo()->setPrinterName(std::string(kAnyPrinterName));
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    document->pagesSpec()->setBackgroundColor(blue);
    // The two grids get opposite flags for showing and for printing, so mixing up the grids or the
    // flags would change the noted pair or the comparison after the export.
    grids().shows[0] = true;
    grids().shows[1] = false;
    grids().prints[0] = false;
    grids().prints[1] = true;
    struct Case {
        std::int32_t background;
        std::vector<std::pair<bool, bool>> printed;
        double pageBlue;
    };
    const Case cases[] = {
        {VLDExport::kBackgroundColorAndGrid, {{true, false}}, 1},
        {VLDExport::kBackgroundColor, {}, 1},
        {VLDExport::kBackgroundWhite, {}, 1},
        {VLDExport::kBackgroundNoneBlack, {}, -1},
        {VLDExport::kBackgroundBlack, {}, 0},
    };
    for (const Case& c : cases) {
        grids().drawn.clear();
        // A background is set for one file type, so the type given here has to be the one that is
        // exported.
        record->setExportBackground(c.background, kDocumentTypePDF);
        platform::Ref<const platform::ErrorInfo> error;
        const std::optional<PlistData> pdf = writer().pdfData(&error);
        ASSERT_TRUE(pdf) << c.background;
        EXPECT_EQ(grids().drawn, c.printed) << c.background;
        const std::array<double, 4> corner = pdfColorAt(*pdf, {1, 1});
        // A negative pageBlue stands for a page without a background; the check then looks at
        // alpha and not at blue.
        if (c.pageBlue < 0) {
            EXPECT_LT(corner[3], 0.1) << c.background;
        } else {
            EXPECT_NEAR(corner[2], c.pageBlue, 0.01) << c.background;
        }
        // The blue page and the white one both have a blue of 1; red tells them apart, being 0 on
        // the first.
        if (c.background == VLDExport::kBackgroundWhite) {
            EXPECT_NEAR(corner[0], 1, 0.01) << "a white page";
        }
        // Everything the export changed is back.
        EXPECT_EQ(document->pagesSpec()->backgroundColor(), blue) << c.background;
        EXPECT_TRUE(grids().shows[0] && !grids().shows[1] && !grids().prints[0] && grids().prints[1]);
    }
}

// The page of a PDF drawn by poppler's own rasteriser at 1 pixel per point, on white: the grey of each
// edge's middle pixel (top, left, bottom, right); none without the rasteriser.
std::optional<std::array<double, 4>> edgeGreys(const std::vector<unsigned char>& pdf, const std::string& name) {
    const std::optional<std::filesystem::path> pdftoppm = testprograms::programPath("pdftoppm");
    if (!pdftoppm)
        return std::nullopt;
    const std::filesystem::path in = uniqueTempPath(name + ".pdf"), out = uniqueTempPath(name);
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before the other program opens it.
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    // The option -singlefile renders one page and adds just .png to the output name, without a
    // page number, which is the name read back below. At 72 dots per inch one point becomes one
    // pixel.
    if (!testprograms::runProgram(*pdftoppm, {"-r", "72", "-singlefile", "-png", in.string(), out.string()}))
        return std::nullopt;
    std::vector<unsigned char> png;
    {
        std::ifstream file(out.string() + ".png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Both files are removed before the picture is decoded, so the early return for an undecodable
    // one leaves nothing behind.
    std::filesystem::remove(in);
    std::filesystem::remove(out.string() + ".png");
    const Ref<BitmapImageRep> page = decoded(png);
    if (!page)
        return std::nullopt;
    const int w = page->pixelsWide(), h = page->pixelsHigh();
    // For a page of 200 × 100 these are (100, 0), (0, 50), (100, 99) and (199, 50); the last row
    // and column are one less than the size.
    const int points[4][2] = {{w / 2, 0}, {0, h / 2}, {w / 2, h - 1}, {w - 1, h / 2}};
    std::array<double, 4> greys{};
    for (std::size_t i = 0; i < 4; ++i) {
        double rgba[4] = {};
        page->getRGBA(points[i][0], points[i][1], rgba);
        // On a white ground a trace of black lowers red as much as the other channels, so one
        // channel is enough.
        greys[i] = rgba[0];
    }
    return greys;
}

TEST_F(ExportWriterTest, NoBackgroundLeavesNothingAlongThePageEdges) {
    record->setExportContents(VLDExport::kExportFullDrawingArea);
    record->setExportBackground(VLDExport::kBackgroundNoneBlack, kDocumentTypePDF);
    // Compared for exact equality: a hairline along an edge, even a faint one, would give a grey
    // below 1.
    const std::array<double, 4> white{1, 1, 1, 1};
    for (const std::int32_t pagination : {VLDDocument::kPdfSinglePage, VLDDocument::kPdfMultiplePages}) {
        record->setPDFPagination(pagination);
        platform::Ref<const platform::ErrorInfo> error;
        const std::optional<PlistData> pdf = writer().pdfData(&error);
        ASSERT_TRUE(pdf) << pagination;
        const std::optional<std::array<double, 4>> greys =
            edgeGreys({pdf->begin(), pdf->end()}, "edges-" + std::to_string(pagination));
        // Skipping ends the whole test, so the EPS part below is not reached without the
        // rasteriser either.
        if (!greys)
            GTEST_SKIP() << "no pdftoppm";
        EXPECT_EQ(*greys, white) << "PDF pagination " << pagination;
    }
    // The picture as the PostScript interpreter turns it into a page.
    record->setExportBackground(VLDExport::kBackgroundNoneBlack, kDocumentTypeEPS);
    const std::vector<unsigned char> eps = exported(kDocumentTypeEPS);
    const Ref<platform::EpsImageRep> rep = platform::EpsImageRep::imageRepWithData(eps.data(), eps.size());
    if (!rep)
        GTEST_SKIP() << "no PostScript interpreter";
    // The representation holds the interpreter's page as a PDF, so the same reading of the edges
    // serves both formats.
    const std::optional<std::array<double, 4>> greys = edgeGreys(rep->pdfData(), "edges-eps");
    ASSERT_TRUE(greys);
    EXPECT_EQ(*greys, white) << "EPS";
}

TEST_F(ExportWriterTest, BitmapsBeyondTheLargestBitmapAreRefusedWithTheLimitNamed) {
    record->setExportContents(VLDExport::kExportFullDrawingArea);
    struct Case {
        const char* name;
        std::int32_t type;
        platform::Size page;
        double expand;
        bool interlaced;
    };
    // At the top resolution, 3000 dots per inch: a 1000-point side is 41,667 pixels.
    constexpr double kTopExpand = 3000.0 / 72;
    // A side may have at most 32767 pixels. Bands divide a plain PNG's rows but not its width, so
    // that one is listed as too wide, while the interlaced PNG is refused for its height. The BMP
    // passes the limit through its page alone: 40,000 points at factor 1.
    const Case cases[] = {
        {"PNG too wide for one band", kDocumentTypePNG, {1000, 10}, kTopExpand, false},
        {"interlaced PNG too tall", kDocumentTypePNG, {10, 1000}, kTopExpand, true},
        {"TIFF too tall", kDocumentTypeTIFF, {10, 1000}, kTopExpand, false},
        {"JPEG too wide", kDocumentTypeJPEG, {1000, 10}, kTopExpand, false},
        {"GIF too tall", kDocumentTypeGIF, {10, 1000}, kTopExpand, false},
        {"BMP, a pixel a point", kDocumentTypeBMP, {40000, 10}, 1, false},
    };
    for (const Case& c : cases) {
        setPagesOfDocument(*document, c.page.width, c.page.height, 1, 1, 10);
        record->setExpandFactor(c.expand);
        record->setPngInterlace(c.interlaced);
        record->setExportFileType(c.type);
        platform::Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(writer().exportDataWithType(c.type, &error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        // The reason must name the limit itself, so that a user learns how far the size has to
        // come down, and a suggestion must come with it.
        EXPECT_NE(error->failureReason().find("32767"), std::string::npos) << c.name << ": " << error->failureReason();
        EXPECT_FALSE(error->recoverySuggestion().empty()) << c.name;
    }
}

TEST_F(ExportWriterTest, SinglePagePdfPaper) {
    record->setPDFPagination(VLDDocument::kPdfSinglePage);
    record->setExportContents(VLDExport::kExportFullDrawingArea);
    VLDPrintInfo& print = *document->vldPrintInfo();
    // The margins add 40 across and 60 down: for a drawing area of 200 × 100 the paper is 240 ×
    // 160. A drawing two pages across, or the any-printer name, leaves the margins out and the
    // page is the bare area.
    print.setLeftMargin(20);
    print.setRightMargin(20);
    print.setTopMargin(30);
    print.setBottomMargin(30);
    struct Case {
        std::string printer;
        std::int64_t across;
        bool onPaper;
    };
    // The real printer's paper holds the drawing area with the print margins around it.
    const Case cases[] = {
        {"Office Laser", 1, true}, {"Office Laser", 2, false}, {std::string(kAnyPrinterName), 1, false}};
    for (const Case& c : cases) {
        print.setPrinterName(c.printer);
        document->pagesSpec()->setPagesAcross(c.across);
        // Asked of the writer after pagesAcross is set, so the expected box follows the area if it
        // grows with the number of pages.
        const platform::Size area = writer().expFullDrawingBounds().size;
        const std::string box = c.onPaper ? fmt::format("0 0 {:g} {:g}", area.width + 40, area.height + 60)
                                          : fmt::format("0 0 {:g} {:g}", area.width, area.height);
        platform::Ref<const platform::ErrorInfo> error;
        const std::optional<PlistData> pdf = writer().pdfData(&error);
        ASSERT_TRUE(pdf) << c.printer << c.across;
        // The comparison is with a list of one box, so it also says that the file has a single
        // page.
        EXPECT_EQ(pdfMediaBoxes(*pdf), std::vector<std::string>{box}) << c.printer << c.across;
    }
    // Multiple pages come from the page layout.
    record->setPDFPagination(VLDDocument::kPdfMultiplePages);
    document->pagesSpec()->setPagesAcross(2);
    platform::Ref<const platform::ErrorInfo> error;
    const std::optional<PlistData> pages = writer().pdfData(&error);
    ASSERT_TRUE(pages);
    const Ref<platform::PdfImageRep> read =
        platform::PdfImageRep::imageRepWithData(pages->data(), pages->size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pageCount(), 2u);
}

TEST_F(ExportWriterTest, EpsAreaAndColorSpace) {
    record->setExportFileType(kDocumentTypeEPS);
    // The export corrects the record itself: 4 and 6 are replaced by 1, while 3 and 5 in the next
    // loop are kept.
    for (const std::int32_t code : {4, 6, 1}) {
        record->setEPSColorSpace(code);
        EXPECT_FALSE(exported(kDocumentTypeEPS).empty()) << code;
        EXPECT_EQ(record->epsColorSpace(), 1) << code;
    }
    for (const std::int32_t code : {3, 5}) {
        record->setEPSColorSpace(code);
        EXPECT_FALSE(exported(kDocumentTypeEPS).empty()) << code;
        EXPECT_EQ(record->epsColorSpace(), code) << code;
    }
    // Selected graphics: the selection over its own area.
    record->setExportContents(VLDExport::kExportSelectedGraphics);
    view().selection.push_back(green);
    // The box starts at 0 0 although the bar lies at (100, 50): the picture is moved to the origin
    // of its own area.
    EXPECT_EQ(epsBoundingBox(exported(kDocumentTypeEPS)), "0 0 40 5");
    view().selection.clear();
    // The full drawing area with a point to spare, with or without a view.
    record->setExportContents(VLDExport::kExportFullDrawingArea);
    const std::string withView = epsBoundingBox(exported(kDocumentTypeEPS));
    // From here the controller has no view to offer, and the box must not change. It is the 200 ×
    // 100 area with one point added on each side, so 202 by 102.
    services.knobWindow->knobs.withView = false;
    EXPECT_EQ(epsBoundingBox(exported(kDocumentTypeEPS)), withView);
    EXPECT_EQ(withView, "0 0 202 102");
}

// An opaque picture is marked whole so that it is written in linear time; a translucent graphic then
// would become a bitmap, so a picture with one is left unmarked and Cairo blends it, over nothing
// else, into white.
TEST_F(ExportWriterTest, EpsMarksOnlyOpaquePicturesWhole) {
    const auto written = [this] {
        const std::vector<unsigned char> eps = exported(kDocumentTypeEPS);
        return std::string(eps.begin(), eps.end());
    };
    const std::string opaque = written();
    // The prolog defines f*; only the mark uses it.
    EXPECT_NE(opaque.find(" f*\n"), std::string::npos) << "the mark's even-odd fill";
    // Cairo writes these words before a part that it had to turn into a bitmap, so their absence
    // means that the picture consists of vectors.
    EXPECT_EQ(opaque.find("Fallback Image"), std::string::npos);

    // At (150, 10) the rectangle touches neither the red square nor the green bar, so it has just
    // the white ground to blend with.
    document->activeLayer()->addGraphic(
        exportWriterFilledRectangle(makeRect(150, 10, 20, 20), Color::calibratedRGB(0, 0, 1, 0.5)));
    const std::string translucent = written();
    EXPECT_EQ(translucent.find(" f*\n"), std::string::npos);
    EXPECT_EQ(translucent.find("Fallback Image"), std::string::npos) << "kept as vectors";
}

TEST_F(ExportWriterTest, PsfragTextSitsBehindInTheBackgroundColour) {
    const Ref<const Color> tint = Color::calibratedRGB(0.2, 0.4, 0.6);
    document->pagesSpec()->setBackgroundColor(tint);
    record->setExportFileType(kDocumentTypeEPS);
    record->setExportBackground(VLDExport::kBackgroundColor, kDocumentTypeEPS);
    const Ref<VLDGraphic> psfrag = writer().psfragTextWithBounds(makeRect(10, 10, 200, 100));
    auto* text = dynamic_cast<VLDTextArea*>(psfrag.get());
    ASSERT_TRUE(text);
    const platform::AttributedString& contents = *text->vldContents();
    std::string expected;
    // The characters from ! to ~ are the 94 printable ASCII characters other than the space.
    for (char c = '!'; c <= '~'; ++c)
        expected.push_back(c);
    EXPECT_EQ(contents.string(), std::u16string(expected.begin(), expected.end()));
    const platform::TextAttributes& attributes = contents.attributesAtIndex(0, nullptr);
    // At size 1 and in the page's own background colour the text is part of the file for psfrag's
    // sake but does not stand out in the picture.
    EXPECT_EQ(attributes.font()->pointSize(), 1);
    EXPECT_EQ(attributes.color(platform::kForegroundColorAttributeName), tint);

    record->setEPSLatexPsfrag(true);
    // Whatever the export adds for the text must not stay in the drawing, so the number of
    // graphics on the layer is taken before and compared after.
    const std::size_t before = document->activeLayer()->layerGraphics().size();
    EXPECT_FALSE(exported(kDocumentTypeEPS).empty());
    EXPECT_EQ(document->activeLayer()->layerGraphics().size(), before);
}

TEST_F(ExportWriterTest, ExportsLeaveNoUndoOrChange) {
    document->pagesSpec()->setBackgroundColor(Color::calibratedRGB(0, 0, 1));
    // Switches on the options that may make an export alter the drawing or its print settings for
    // a while, so that each such change has to be taken back without a trace.
    record->setEPSLatexPsfrag(true);
    record->setAntialias(true);
    record->setPDFXMirror(true);
    record->setPDFYMirror(true);
    for (const std::int32_t background : {2, 3, 5})
        for (const std::int32_t type :
             {kDocumentTypePDF, kDocumentTypeEPS, kDocumentTypeTIFF, kDocumentTypeJPEG, kDocumentTypePNG}) {
            record->setExportBackground(background, type);
            EXPECT_FALSE(exported(type).empty()) << type << " " << background;
        }
    // The paginations move graphics onto their pages and back.
    record->setExportContents(VLDExport::kExportFullDrawingArea);
    for (const std::int32_t pagination : {VLDDocument::kPdfMultiplePages, VLDDocument::kPdfLayersAsPages}) {
        record->setPDFPagination(pagination);
        EXPECT_FALSE(exported(kDocumentTypePDF).empty()) << pagination;
    }
    // Checked once at the end, as a change left by one of the exports above would still show.
    // Putting a value back through an undoable step would count as a trace too.
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST_F(ExportWriterTest, FailedWriteLeavesNoFile) {
    const std::filesystem::path folder = uniqueTempPath("export-writer-failure");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    VLDExportController controller(*document);
    services.knobWindow->exporter = &controller;
    // The controller has settings of its own, apart from the fixture's record. Antialiasing has to
    // be off in these as well, or the emptied drawing further down would be written as a blank
    // square instead of failing.
    controller.vldExport().setAntialias(false);
    controller.vldExport().setExportFileType(kDocumentTypePNG);
    platform::Ref<const platform::ErrorInfo> error;
    // A drawing that gives nothing to write, and a folder that cannot take the file.
    EXPECT_TRUE(controller.exportToPath(folder / "drawn.png", &error));
    // The subfolder does not exist and the export does not create it, so the write fails.
    EXPECT_FALSE(controller.exportToPath(folder / "missing" / "drawn.png", &error));
    document->activeLayer()->removeGraphic(*red);
    document->activeLayer()->removeGraphic(*green);
    EXPECT_FALSE(controller.exportToPath(folder / "empty.png", &error));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    // Neither failure leaves an empty or half-written file, while the successful export before
    // them shows that the settings themselves work.
    EXPECT_EQ(left, std::vector<std::string>{"drawn.png"});
    std::filesystem::remove_all(folder);
}

TEST_F(ExportWriterTest, IconSetPngDrawsOnlyWhatLiesInTheSetsBounds) {
    Ref<VLDGroup> iconSet = platform::make<VLDGroup>();
    iconSet->groupAddGraphic(
        exportWriterFilledRectangle(makeRect(20, 10, 30, 30), Color::calibratedRGB(0, 0, 1)));
    // The text in the group gives the icon its name. It does not count towards the icon's area,
    // which stays the 30 × 30 of the square.
    Ref<VLDTextArea> name = platform::make<VLDTextArea>();
    name->setVLDContentsWithString("icon_16");
    iconSet->groupAddGraphic(name);
    Ref<VLDLayer> icons = namedLayer("Icons");
    icons->addGraphic(iconSet);
    document->setLayers({document->layers()[0], icons});
    document->setLayerSelect(3);
    record->setExportFileType(kDocumentTypePNG);
    record->setIconSetLayer("Icons", "icon_16");
    const VLDExportData::RasterContent content = writer().rasterContent();
    EXPECT_EQ(content.area, makeRect(20, 10, 30, 30));
    // Red at (30, 20) lies inside the icon's area and green at (100, 50) does not. The set's own
    // square marks the area and is not among the graphics drawn.
    ASSERT_EQ(content.graphics.size(), 1u);
    EXPECT_EQ(content.graphics[0].get(), red.get());
    const Ref<BitmapImageRep> png = decoded(exported(kDocumentTypePNG));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixelsWide(), 30);
    double rgba[4];
    // The picture starts at (20, 10), so pixel (15, 15) is the point (35, 25) of the drawing, the
    // middle of the red square.
    png->getRGBA(15, 15, rgba);
    EXPECT_GT(rgba[0], 0.9) << "red over the set's own blue square";
    EXPECT_LT(rgba[2], 0.1);
}

TEST_F(ExportWriterTest, PngBackgroundsWithoutPaperAndInterlacing) {
    record->setExportFileType(kDocumentTypePNG);
    struct Case {
        std::int32_t background;
        bool interlaced;
        std::array<unsigned, 4> corner;
    };
    // The empty corner keeps the colour a viewer ignoring alpha shows; the red square stays as drawn.
    const Case cases[] = {
        {VLDExport::kBackgroundNoneWhite, false, {255, 255, 255, 0}},
        {VLDExport::kBackgroundNoneWhite, true, {255, 255, 255, 0}},
        {VLDExport::kBackgroundNoneBlack, false, {0, 0, 0, 0}},
        {VLDExport::kBackgroundWhite, true, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        record->setExportBackground(c.background, kDocumentTypePNG);
        record->setPngInterlace(c.interlaced);
        const std::vector<unsigned char> bytes = exported(kDocumentTypePNG);
        ASSERT_GT(bytes.size(), 28u) << c.background;
        // The interlace method is the last byte of the PNG header chunk: 8 bytes of signature, 8
        // of chunk length and name and 12 other header bytes come before it.
        EXPECT_EQ(bytes[28], c.interlaced ? 1 : 0) << "the header's interlace method " << c.background;
        const Ref<BitmapImageRep> png = decoded(bytes);
        ASSERT_TRUE(png) << c.background;
        std::array<unsigned, 4> corner{};
        // The area spans 110 × 35 pixels with red at the top left and green at the bottom right,
        // so the bottom left pixel belongs to no graphic.
        png->getPixel(0, png->pixelsHigh() - 1, corner.data());
        EXPECT_EQ(corner, c.corner) << c.background;
        std::array<unsigned, 4> square{};
        // Red fills the first 10 × 10 pixels, so (5, 5) lies well inside it.
        png->getPixel(5, 5, square.data());
        EXPECT_EQ(square, (std::array<unsigned, 4>{255, 0, 0, 255})) << c.background;
    }
    // An RGBA TIFF keeps the white of the empty pixels too; without alpha they are paper white whatever
    // the background.
    record->setExportFileType(kDocumentTypeTIFF);
    record->setExportBackground(VLDExport::kBackgroundNoneWhite, kDocumentTypeTIFF);
    const Ref<BitmapImageRep> rgba = decoded(writer().tiffDataWithTiffColorSpace(0));
    ASSERT_TRUE(rgba);
    std::array<unsigned, 4> empty{};
    rgba->getPixel(0, rgba->pixelsHigh() - 1, empty.data());
    EXPECT_EQ(empty, (std::array<unsigned, 4>{255, 255, 255, 0}));
    const Ref<BitmapImageRep> rgb = decoded(writer().tiffDataWithTiffColorSpace(1));
    ASSERT_TRUE(rgb);
    // Three samples leave no way to mark a pixel as empty, so it has to get a visible colour.
    std::array<unsigned, 3> paper{};
    rgb->getPixel(0, rgb->pixelsHigh() - 1, paper.data());
    EXPECT_EQ(paper, (std::array<unsigned, 3>{255, 255, 255}));
}

TEST_F(ExportWriterTest, PdfMirrorsAsAskedAndPutsThePrintFlagsBack) {
    record->setExportFileType(kDocumentTypePDF);
    record->setPDFPagination(VLDDocument::kPdfSinglePage);
    record->setExportContents(VLDExport::kExportFullDrawingArea);
    VLDPrintInfo& print = *document->vldPrintInfo();
    print.setPrinterName(std::string(kAnyPrinterName));
    // The document's own mirror flags differ from what three of the four cases ask, so a PDF that
    // followed them instead of the record would fail, and so would an export that left the
    // record's values behind.
    print.setXPrintMirror(false);
    print.setYPrintMirror(true);
    struct Case {
        bool x, y;
        platform::Point red;
    };
    // The page is the 200 × 100 drawing area, read bottom-up; the red square sits 20 points in and 10 down.
    const Case cases[] = {
        {false, false, {25, 85}}, {true, false, {175, 85}}, {false, true, {25, 15}}, {true, true, {175, 15}}};
    // Mirroring counts from the other side of the page: 200 - 25 puts red at 175 across, and 100 -
    // 85 puts it at 15.
    for (const Case& c : cases) {
        record->setPDFXMirror(c.x);
        record->setPDFYMirror(c.y);
        platform::Ref<const platform::ErrorInfo> error;
        const std::optional<PlistData> pdf = writer().pdfData(&error);
        ASSERT_TRUE(pdf) << c.x << c.y;
        EXPECT_GT(pdfColorAt(*pdf, c.red)[0], 0.9) << c.x << c.y;
        // Looks at the four possible places, so that red has to be at the expected one and at none
        // of the others.
        int reds = 0;
        for (const Case& place : cases)
            reds += pdfColorAt(*pdf, place.red)[0] > 0.9 ? 1 : 0;
        EXPECT_EQ(reds, 1) << c.x << c.y;
        EXPECT_FALSE(print.xPrintMirror());
        EXPECT_TRUE(print.yPrintMirror());
        EXPECT_FALSE(document->honorPrintMirror());
    }
}

// An icon-set layer of three images, one unnamed, beside the drawing's layer.
class IconSetExportTest : public ExportWriterTest {
protected:
    void SetUp() override {
        // The base fixture makes the document and the window that the rest of this method builds
        // on, so it has to run first.
        ExportWriterTest::SetUp();
        Ref<VLDLayer> icons = namedLayer("Icons");
        icons->addGraphic(iconImage(makeRect(20, 10, 30, 30), "icon_16"));
        icons->addGraphic(iconImage(makeRect(60, 10, 16, 8), "icon_16@2x"));
        icons->addGraphic(iconImage(makeRect(90, 10, 10, 10), ""));
        document->setLayers({document->layers()[0], icons});
        document->setLayerSelect(3);
        folder = uniqueTempPath("export-icon-set");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // From here on the settings that count are the controller's, reached through settings();
        // changes to the fixture's record would have no effect on what these tests write.
        controller = std::make_unique<VLDExportController>(*document);
        services.knobWindow->exporter = controller.get();
        settings().setExportFileType(kDocumentTypePNG);
        // A factor that the icons must not use: with it the 30-point icon would come out 90 pixels
        // wide.
        settings().setExpandFactor(3);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // An icon image is a group of a rectangle, which sets its area, and a text, which sets its
    // file name.
    static Ref<VLDGroup> iconImage(const Rect& rect, const std::string& name) {
        Ref<VLDGroup> image = platform::make<VLDGroup>();
        image->groupAddGraphic(exportWriterFilledRectangle(rect, Color::calibratedRGB(0, 0, 1)));
        Ref<VLDTextArea> text = platform::make<VLDTextArea>();
        text->setVLDContentsWithString(name);
        image->groupAddGraphic(text);
        return image;
    }
    // Maps the path of each file within the folder to its size in pixels, so comparing whole maps
    // also catches files that should not be there. A file that cannot be read in full or decoded
    // is listed as 0 by 0.
    std::map<std::string, std::pair<int, int>> written() const {
        std::map<std::string, std::pair<int, int>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::vector<unsigned char> bytes(std::filesystem::file_size(entry.path()));
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            const std::size_t read = file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
            if (file)
                std::fclose(file);
            const Ref<BitmapImageRep> png = read == bytes.size() ? decoded(bytes) : nullptr;
            files[std::filesystem::relative(entry.path(), folder).string()] =
                png ? std::pair{png->pixelsWide(), png->pixelsHigh()} : std::pair{0, 0};
        }
        return files;
    }

    VLDExport& settings() { return controller->vldExport(); }

    std::unique_ptr<VLDExportController> controller;
    std::filesystem::path folder;
};

TEST_F(IconSetExportTest, WritesOneImagePerNamedIconIntoTheSetFolder) {
    struct Case {
        std::optional<std::string> single;
        std::map<std::string, std::pair<int, int>> files;
    };
    // The scale comes from the icon's name and not from the expand factor: icon_16 is 30 points
    // and 30 pixels wide, while icon_16@2x doubles its 16 × 8 points to 32 × 16 pixels.
    const Case cases[] = {
        {std::nullopt, {{"Plan.iconset/icon_16.png", {30, 30}}, {"Plan.iconset/icon_16@2x.png", {32, 16}}}},
        {"icon_16@2x", {{"Plan.iconset/icon_16@2x.png", {32, 16}}}},
    };
    for (const Case& c : cases) {
        // Images from the case before would otherwise still be in the folder and turn up in the
        // map.
        std::filesystem::remove_all(folder / "Plan.iconset");
        settings().setIconSetLayer("Icons", c.single);
        platform::Ref<const platform::ErrorInfo> error;
        // The chosen name Plan.png does not become a file; it gives the name of the folder
        // Plan.iconset, which takes the images.
        EXPECT_TRUE(controller->exportToPath(folder / "Plan.png", &error)) << c.single.value_or("all");
        EXPECT_EQ(written(), c.files) << c.single.value_or("all");
        // The settings are the user's again.
        EXPECT_EQ(settings().expandFactor(), 3);
        // With no single icon chosen the export writes several, and the record must not be left
        // pointing at one of them.
        EXPECT_EQ(settings().graphicIconSet(), c.single);
    }
}

TEST_F(IconSetExportTest, ALayerWithoutIconImagesWritesNothing) {
    std::filesystem::remove_all(folder / "Plan.iconset");
    // The layer Plan holds two plain rectangles and no group with a name, so it has nothing to
    // give as an icon.
    settings().setIconSetLayer("Plan", std::nullopt);
    platform::Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(controller->exportToPath(folder / "Plan.png", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), "Corrupt Iconset Specification Layer.");
    EXPECT_TRUE(written().empty());
    // A folder that cannot be made: a file already takes its name.
    settings().setIconSetLayer("Icons", std::nullopt);
    // An empty file under the folder's name keeps the folder from being created.
    std::FILE* blocker = std::fopen((folder / "Plan.iconset").c_str(), "wb");
    ASSERT_TRUE(blocker);
    std::fclose(blocker);
    // Cleared so that the second export starts without the error of the first.
    error = nullptr;
    EXPECT_FALSE(controller->exportToPath(folder / "Plan.png", &error));
    // The blocking file is still there and is the sole entry. It has no bytes, so decoded()
    // returns null and written() lists it as 0 by 0.
    EXPECT_EQ(written(), (std::map<std::string, std::pair<int, int>>{{"Plan.iconset", {0, 0}}}));
}
