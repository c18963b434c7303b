/*
 * Feeds small SVG texts to readSVG and checks what comes back: drawing size, pages, layers, paths,
 * fill colours, error codes and the number of passes. Most tests are tables of cases run through
 * one loop, with the case's name or text added to the messages. A failed ASSERT in such a loop
 * leaves the whole test, so later cases are not tried, while a failed EXPECT lets the loop go on.
 * Where a call gives no pixel scale, pixel lengths come out at 0.8, so a 10 by 10 square measures
 * 8 by 8 before any viewBox scaling.
 */
#include "SVGReadFixture.h"

#include "model/VLDFreeTransformInteractive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using svgread::readSVG;

namespace {

// Puts the layers into one string, so that a single comparison checks names, order and counts
// together, as in "Text(2) Paper(1)". A layer without a name shows as "?".
std::string layerNames(const svgread::Read& read) {
    std::string names;
    for (const auto& layer : read.layers)
        names += (names.empty() ? "" : " ") + layer->layerName().value_or("?") + "(" +
                 std::to_string(layer->layerGraphics().size()) + ")";
    return names;
}

// Follows the pointers without a null check, so callers index paths() only after asserting how
// many there are.
platform::Rect boundsOf(const VLDBezier* path) {
    return path->bezPath()->bounds();
}

// Uses EXPECT so that one call reports all the sides that differ. The tolerance leaves room for
// the six decimals of the tables: 28.3464567 written as 28.346457 is off by 3e-7.
void expectRect(const platform::Rect& got, const platform::Rect& want, const char* name) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-6) << name;
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-6) << name;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-6) << name;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-6) << name;
}

} // namespace

TEST(SVGReaderFrame, TheRootSetsSizePagesAndViewingTransform) {
    struct Case {
        const char* name;
        const char* root;
        // In points: 200 pixels at 0.8 make 160, while 1in makes 72 whatever the pixel scale.
        platform::Size size;
        // Pages side by side. In the slice case the 200 by 100 viewBox keeps scale 1 and overhangs
        // the 100 pixel viewport by 50 on each side, so a page is added left and right: 3 * 80 =
        // 240. The user-space origin, at -50 pixels or -40 points, then moves right by the added
        // page of 80 and lands at 40.
        std::int64_t across;
        // Where a 10 by 10 square at the user-space origin lands.
        platform::Rect square;
    };
    // For meet, the scale is min(100 / 100, 100 / 50) = 1, so the drawing is 50 high and is
    // centred with 25 pixels above it, which is 20 points. With none, each axis takes its own
    // scale, 1 across and 2 down, and the square becomes 8 by 16. The shifted viewBox moves the
    // origin by -10 pixels, hence -8.
    const Case cases[] = {
        {"size alone", "width='200' height='100'", {160, 80}, 1, {0, 0, 8, 8}},
        {"viewBox alone", "viewBox='0 0 100 100'", {80, 80}, 1, {0, 0, 8, 8}},
        {"shifted viewBox of the same size",
         "viewBox='10 10 100 100' width='100' height='100'",
         {80, 80},
         1,
         {-8, -8, 8, 8}},
        {"equal ratios", "viewBox='0 0 100 50' width='200' height='100'", {160, 80}, 1, {0, 0, 16, 16}},
        {"meet", "viewBox='0 0 100 50' width='100' height='100'", {80, 80}, 1, {0, 20, 8, 8}},
        {"none",
         "viewBox='0 0 100 50' width='100' height='100' preserveAspectRatio='none'",
         {80, 80},
         1,
         {0, 0, 8, 16}},
        {"slice",
         "viewBox='0 0 200 100' width='100' height='100' preserveAspectRatio='xMidYMid slice'",
         {240, 80},
         3,
         {40, 0, 8, 8}},
        {"one side keeps the proportions", "viewBox='0 0 100 50' width='200'", {160, 80}, 1, {0, 0, 16, 16}},
        // A percentage has no window to refer to: that side follows the viewBox's proportions.
        {"a percentage side keeps the proportions",
         "viewBox='0 0 100 50' width='100%' height='100'",
         {160, 80},
         1,
         {0, 0, 16, 16}},
        {"percentages alone", "viewBox='0 0 100 50' width='50%' height='100%'", {80, 40}, 1, {0, 0, 8, 8}},
        // Absolute units keep their physical size; only pixels follow the pixel scale.
        {"units", "width='1in' height='2cm'", {72, 72 * 2 / 2.54}, 1, {0, 0, 8, 8}},
        {"an A4 page in millimetres",
         "width='210mm' height='297mm' viewBox='0 0 210 297'",
         {595.275591, 841.889764},
         1,
         {0, 0, 28.346457, 28.346457}},
    };
    for (const Case& c : cases) {
        // The rectangle has no x or y, so its bounds show the viewing transform alone: the offset
        // in their origin and the scale in their size.
        const auto read = readSVG(std::string("<svg ") + c.root + "><rect width='10' height='10'/></svg>");
        ASSERT_TRUE(read.parsed) << c.name << ": " << read.errorCode();
        EXPECT_NEAR(read.delegate->svgDrawingSize().width, c.size.width, 1e-6) << c.name;
        EXPECT_NEAR(read.delegate->svgDrawingSize().height, c.size.height, 1e-6) << c.name;
        EXPECT_EQ(read.delegate->svgPagesAcross(), c.across) << c.name;
        ASSERT_EQ(read.paths().size(), 1u) << c.name;
        expectRect(boundsOf(read.paths()[0]), c.square, c.name);
    }
}

TEST(SVGReaderFrame, AbsoluteSizesAreTheSameAtEveryPixelScale) {
    struct Case {
        const char* root;
        platform::Size size;
    };
    // Worked out at 72 points to the inch: 100mm is 100 / 25.4 * 72 = 283.464567, and 2pc is 24.
    // The viewBox in the second case has other numbers than the page, which must not alter the
    // page's size.
    const Case cases[] = {
        {"width='100mm' height='50mm'", {283.464567, 141.732283}},
        {"width='210mm' height='297mm' viewBox='0 0 744.09 1052.36'", {595.275591, 841.889764}},
        {"width='8.5in' height='11in'", {612, 792}},
        {"width='300pt' height='2pc'", {300, 24}},
    };
    // The same sizes are expected in each round, so a pixel scale applied to absolute units by
    // mistake would show at 0.8 and 0.75, though not at 1.0.
    for (const double pixelScale : {0.8, 1.0, 0.75})
        for (const Case& c : cases) {
            const auto read =
                readSVG(std::string("<svg ") + c.root + "><rect width='10' height='10'/></svg>", pixelScale);
            ASSERT_TRUE(read.parsed) << c.root << ": " << read.errorCode();
            EXPECT_NEAR(read.delegate->svgDrawingSize().width, c.size.width, 1e-5)
                << c.root << " at " << pixelScale;
            EXPECT_NEAR(read.delegate->svgDrawingSize().height, c.size.height, 1e-5)
                << c.root << " at " << pixelScale;
        }
    // Read as conformance suites draw, a pixel to the point and 96 pixels to the inch.
    VLDSVGReadSettings css;
    // The ratio 4 / 3 stretches absolute units alone: 1in becomes 72 * 4 / 3 = 96 and 10mm becomes
    // 10 / 25.4 * 96, about 37.8. The root's height of 10 has no unit, so it follows the pixel
    // scale of 1.0 and stays 10.
    css.absoluteUnitScale = 96.0 / 72;
    const auto read =
        readSVG("<svg width='1in' height='10'><rect width='1in' height='10mm'/></svg>", 1.0, css);
    ASSERT_TRUE(read.parsed);
    EXPECT_NEAR(read.delegate->svgDrawingSize().width, 96, 1e-9);
    EXPECT_NEAR(read.delegate->svgDrawingSize().height, 10, 1e-9);
    ASSERT_EQ(read.paths().size(), 1u);
    expectRect(boundsOf(read.paths()[0]), {0, 0, 96, 960 / 25.4}, "CSS ratio");
}

TEST(SVGReaderFrame, BadRootsAndHostileSizesEndWithAnError) {
    struct Case {
        const char* text;
        std::int64_t code;
    };
    // In this table 25 stands for a wrong root or a viewBox of three numbers, 35 for an unknown
    // unit, 26 for a file that draws nothing and 27 for a size that cannot be used. The first 27
    // comes from slicing: the scale is max(100 / 1, 100 / 1000000) = 100, so the drawing is
    // 100,000,000 pixels high over a viewport of 100, about a million pages. The root of width -0
    // is empty as well, yet gives 27 and not 26.
    const Case cases[] = {
        {"<html><rect width='1' height='1'/></html>", 25},
        {"<svg:svg xmlns:svg='http://example.org/not-svg'><svg:rect width='1' height='1'/></svg:svg>", 25},
        {"<svg viewBox='0 0 100'><rect width='1' height='1'/></svg>", 25},
        {"<svg width='10qq'><rect width='1' height='1'/></svg>", 35},
        {"<svg viewBox='0 0 1 1000000' width='100' height='100' preserveAspectRatio='xMidYMid slice'>"
         "<rect width='1' height='1'/></svg>",
         27},
        {"<svg width='10' height='10'><title>nothing</title></svg>", 26},
        {"<svg width='-5' height='10'><rect width='1' height='1'/></svg>", 27},
        // A viewport of width -0 holds no page to slice the drawing over.
        {"<svg width=\"-0\" height=\"1\" viewBox=\"0 0 2 1\" preserveAspectRatio=\"xMinYMin slice\"/>", 27},
        {"<svg width='0' height='1' viewBox='0 0 2 1' preserveAspectRatio='xMidYMid slice'>"
         "<rect width='1' height='1'/></svg>",
         27},
    };
    for (const Case& c : cases) {
        const auto read = readSVG(c.text);
        EXPECT_FALSE(read.parsed) << c.text;
        EXPECT_EQ(read.errorCode(), c.code) << c.text;
        // A failed read must hand over no layers at all, not a half-built drawing.
        EXPECT_TRUE(read.layers.empty()) << c.text;
    }
    // The cap stops a small file making more graphics than it may, and says so; a file may make as many
    // as its size holds, a graphic for every 16 bytes.
    const std::string fourGraphics = "<svg><g><rect width='1' height='1'/><rect width='1' height='1'/>"
                                     "<rect width='1' height='1'/></g></svg>";
    VLDSVGReadSettings few;
    few.maxGraphics = 3;
    const auto capped = readSVG(fourGraphics, 0.8, few);
    EXPECT_FALSE(capped.parsed) << "a group and three rectangles are four graphics";
    EXPECT_EQ(capped.errorCode(), 25);
    // Fatal, because the next check follows this pointer.
    ASSERT_NE(capped.delegate->delegateParsingError(), nullptr);
    EXPECT_EQ(capped.delegate->delegateParsingError()->description(),
              "SVG Error: the file makes too many graphics.");
    // The text itself has 102 bytes, room for 6 graphics. 63 / 16 rounds down to 3, one too few
    // for the group and its rectangles, and 64 / 16 = 4 is just enough. The size is given apart
    // from the text, so the limit can be tried without padding the file.
    for (const std::size_t size : {fourGraphics.size(), std::size_t{63}, std::size_t{64}}) {
        VLDSVGReadSettings sized = few;
        sized.allowGraphicsForSourceOf(size);
        EXPECT_EQ(readSVG(fourGraphics, 0.8, sized).parsed, size >= 64) << size << " bytes";
    }
}

TEST(SVGReaderFrame, TopLevelGroupsBecomeLayersWhenTheyLookLikeLayers) {
    // So many named groups are no longer taken for layers: they all land in Paper. The test does
    // not pin down the number at which this changes.
    std::string eighty;
    for (int i = 0; i < 80; ++i)
        eighty += "<g id='g" + std::to_string(i) + "'><rect width='1' height='1'/></g>";
    struct Case {
        const char* name;
        std::string body;
        // Written as layerNames gives it. Layers come in reverse file order, as SVG paints later
        // elements on top: Paper followed by Text in the file reads "Text(2) Paper(1)".
        std::string layers;
    };
    // A loose rectangle beside a named group keeps the group from becoming a layer, and both count
    // in Paper. Where layers are made but none is a paper layer, an empty one is added at the end,
    // hence "Paper(0)". An empty group makes neither a layer nor a graphic.
    const Case cases[] = {
        {"Paper and Text",
         "<g id='Paper'><rect width='1' height='1'/></g><g id='Text'><rect width='1' "
         "height='1'/><rect width='2' height='2'/></g>",
         "Text(2) Paper(1)"},
        {"a named group and a rectangle",
         "<g id='Walls'><rect width='1' height='1'/></g><rect width='1' height='1'/>", "Paper(2)"},
        {"eighty named groups", eighty, "Paper(80)"},
        {"the writer's paper layer",
         "<g id='layer_Paper'><rect width='1' height='1'/></g><g id='x'><rect "
         "width='1' height='1'/></g>",
         "x(1) Paper(1)"},
        {"a layer named like paper",
         "<g id='Layer 1'><rect width='1' height='1'/></g><g id='MyPaper'><rect "
         "width='1' height='1'/></g>",
         "Paper(1) Layer 1(1)"},
        {"several layers and no paper",
         "<g id='A1'><rect width='1' height='1'/></g><g id='B1'><rect "
         "width='1' height='1'/></g>",
         "B1(1) A1(1) Paper(0)"},
        {"one unnamed group", "<g><rect width='1' height='1'/><rect width='1' height='1'/></g>", "Paper(2)"},
        {"an empty group leaves no trace", "<g id='Empty'/><rect width='1' height='1'/>", "Paper(1)"},
    };
    for (const Case& c : cases) {
        const auto read = readSVG("<svg width='10' height='10'>" + c.body + "</svg>");
        ASSERT_TRUE(read.parsed) << c.name << ": " << read.errorCode();
        EXPECT_EQ(layerNames(read), c.layers) << c.name;
    }
}

TEST(SVGReaderFrame, ContainersDefinitionsSheetsAndCommentsAsTheReaderMeetsThem) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t paths;
        // How often the reader went through the text. It is 2 in the cases where a sheet or
        // definitions follow something already drawn, and 1 in the others.
        int passes;
        // Bounds of the first path alone; the other paths are merely counted.
        platform::Rect first;
        std::vector<double> firstFill;
    };
    const std::vector<double> black{0, 0, 0, 1}, red{1, 0, 0, 1};
    // For the nested svg, x and y give 10 * 0.8 = 8 and 20 * 0.8 = 16, and 50% refers to the
    // nested width: 25 * 0.8 = 20. The added translate(1) is summed with x before scaling: 11 *
    // 0.8 = 8.8.
    const Case cases[] = {
        {"a link holds a rectangle",
         "<svg><a href='#x'><rect x='1' width='10' height='10'/></a></svg>",
         1,
         1,
         {0.8, 0, 8, 8},
         black},
        {"unknown containers are transparent; a switch reads its first drawing child alone",
         "<svg><foo><rect width='10' height='10'/></foo><switch><foo><rect width='5' height='5'/></foo>"
         "<rect width='10' height='10' systemLanguage='xx'/><rect width='10' height='10'/><rect width='1' "
         "height='1'/></switch><title><rect width='1' height='1'/></title></svg>",
         3,
         1,
         {0, 0, 8, 8},
         black},
        {"a style without type is a CSS sheet",
         "<svg><style>.c {fill:red}</style><rect class='c' width='10' height='10'/></svg>",
         1,
         1,
         {0, 0, 8, 8},
         red},
        {"another type is no sheet",
         "<svg><style type='text/plain'>.c {fill:red}</style><rect class='c' width='10' height='10'/></svg>",
         1,
         1,
         {0, 0, 8, 8},
         black},
        {"TEXT/CSS is a sheet",
         "<svg><style type='TEXT/CSS'>.c {fill:red}</style><rect class='c' width='10' "
         "height='10'/></svg>",
         1,
         1,
         {0, 0, 8, 8},
         red},
        {"a CDATA sheet over several lines",
         "<svg><style type='text/css'><![CDATA[\n.c {\n fill:red\n}\n]]></style><rect class='c' width='10' "
         "height='10'/></svg>",
         1,
         1,
         {0, 0, 8, 8},
         red},
        {"a late sheet applies in a second pass",
         "<svg><rect class='c' width='10' height='10'/><style type='text/css'>.c {fill:red}</style></svg>",
         1,
         2,
         {0, 0, 8, 8},
         red},
        {"late definitions read twice draw each graphic once",
         "<svg><rect width='10' height='10'/><defs><rect id='d' width='5' height='5'/></defs></svg>",
         1,
         2,
         {0, 0, 8, 8},
         black},
        {"definitions are not drawn",
         "<svg><defs><rect width='5' height='5'/></defs><rect width='10' "
         "height='10'/></svg>",
         1,
         1,
         {0, 0, 8, 8},
         black},
        {"a nested svg translates its children",
         "<svg><svg x='10' y='20' width='50' height='50'><rect width='50%' height='10'/></svg></svg>",
         1,
         1,
         {8, 16, 20, 8},
         black},
        {"a nested svg with a transform is placed by both",
         "<svg><svg x='10' y='20' width='50' height='50' transform='translate(1)'><rect width='10' "
         "height='10'/></svg></svg>",
         1,
         1,
         {8.8, 16, 8, 8},
         black},
        {"undrawn elements keep their content",
         "<svg><clipPath><rect width='1' height='1'/></clipPath><rect width='10' height='10'/></svg>",
         1,
         1,
         {0, 0, 8, 8},
         black},
    };
    for (const Case& c : cases) {
        const auto read = readSVG(c.text);
        ASSERT_TRUE(read.parsed) << c.name << ": " << read.errorCode();
        EXPECT_EQ(read.passes, c.passes) << c.name;
        const auto paths = read.paths();
        // With two passes this count also proves that graphics from the first pass were not kept
        // beside those of the second. It must be fatal, since paths[0] is read next.
        ASSERT_EQ(paths.size(), c.paths) << c.name;
        expectRect(boundsOf(paths[0]), c.first, c.name);
        EXPECT_EQ(svgread::rgba(paths[0]->graphicStyle()->fillColor()), c.firstFill) << c.name;
    }
    // Picks the case of late definitions by its position, so a case put in before it in the table
    // means changing this index.
    const auto late = readSVG(cases[7].text);
    EXPECT_EQ(late.delegate->drawingDefs().size(), 1u) << "definitions are not gathered again";
}

TEST(SVGReaderFrame, AProducerCommentCountsOnlyBeforeTheRoot) {
    struct Case {
        const char* text;
        std::int32_t generator;
    };
    // The third case names two producers and expects the Corel one. The last shows that the bare
    // letters AI do not count as a producer's name.
    const Case cases[] = {
        {"<!-- Generator: Adobe Illustrator 24 --><svg><rect width='1' height='1'/></svg>",
         VLDSVGReadSettings::kGeneratorIllustrator},
        {"<svg><!-- Generator: Adobe Illustrator 24 --><rect width='1' height='1'/></svg>",
         VLDSVGReadSettings::kGeneratorUnknown},
        {"<!-- CorelDRAW --><!-- Adobe Illustrator --><svg><rect width='1' height='1'/></svg>",
         VLDSVGReadSettings::kGeneratorCorel},
        {"<!-- Velonmar --><svg><rect width='1' height='1'/></svg>", VLDSVGReadSettings::kGeneratorVelonmar},
        {"<!--AI--><svg><rect width='1' height='1'/></svg>", VLDSVGReadSettings::kGeneratorUnknown},
    };
    for (const Case& c : cases) {
        const auto read = readSVG(c.text);
        ASSERT_TRUE(read.parsed) << c.text;
        EXPECT_EQ(read.delegate->svgImportGenerator(), c.generator) << c.text;
    }
}

TEST(SVGReaderFrame, ATopLevelFreeTransformGroupStaysWholeInItsLayer) {
    // Named top-level groups become layers; a turned and skewed group would lose its transform if only its
    // members were taken.
    const auto read = readSVG("<svg width='100' height='100'><g id='Paper'><rect width='1' height='1'/></g>"
                              "<text id='Skewed' transform='skewX(20)' x='10' y='20'>Hello</text></svg>",
                              1.0);
    ASSERT_TRUE(read.parsed) << read.errorCode();
    ASSERT_EQ(read.layers.size(), 2u) << layerNames(read);
    // The text comes last in the file, so its layer is the first here and Paper is the second.
    const auto& graphics = read.layers[0]->layerGraphics();
    ASSERT_EQ(graphics.size(), 1u) << layerNames(read);
    // The cast gives null for any other class, so the check below tells a group kept whole from
    // loose members.
    const auto* group = dynamic_cast<const VLDFreeTransformInteractive*>(graphics[0].get());
    ASSERT_TRUE(group);
    // skewX(20) puts tan 20 degrees, about 0.364, into the matrix. fabs leaves the sign open, so
    // the test holds for either direction of the vertical axis.
    EXPECT_NEAR(std::fabs(group->linearTransform().transformStruct().m21),
                std::tan(20 * std::numbers::pi / 180), 1e-6);
}

// Names are read by the namespace they are in: a prefix bound to SVG's names its elements, XLink's
// attributes under a prefix of their own still link, and elements of another namespace draw nothing, nor
// does what they hold; a file declaring nothing reads as SVG.
TEST(SVGReaderFrame, ElementsAreReadByTheNamespaceTheyAreIn) {
    // Read at scale 1, so the numbers in the text are the ones expected. The xmlns on svg:g
    // changes the default namespace for what it holds: the group is SVG's, but the unprefixed rect
    // in it is not. Under rdf:RDF it is the other way round, an SVG rect inside a foreign parent.
    const auto read =
        readSVG("<svg:svg xmlns:svg='http://www.w3.org/2000/svg' xmlns:l='http://www.w3.org/1999/xlink'"
                " width='100' height='100'>"
                "<svg:defs><svg:rect id='r' width='10' height='20'/></svg:defs>"
                "<svg:use l:href='#r' x='5'/>"
                "<svg:g xmlns='http://example.org/other'><rect width='1' height='1'/></svg:g>"
                "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                "<svg:rect width='1' height='1'/></rdf:RDF>"
                "<other:rect xmlns:other='http://example.org/other' width='1' height='1'/>"
                "</svg:svg>",
                1);
    ASSERT_TRUE(read.parsed);
    ASSERT_EQ(read.errorCode(), 0);
    const auto paths = read.paths();
    // Of the four rectangles in the text, just the one in the definitions is drawn, and through
    // the use element: moved by x='5', it keeps its 10 by 20.
    ASSERT_EQ(paths.size(), 1u);
    expectRect(boundsOf(paths[0]), {5, 0, 10, 20}, "the used rectangle");
    const auto plain = readSVG("<svg width='100' height='100'><rect width='10' height='20'/></svg>", 1);
    ASSERT_TRUE(plain.parsed);
    EXPECT_EQ(plain.paths().size(), 1u);
}
