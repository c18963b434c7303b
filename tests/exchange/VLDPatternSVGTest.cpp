/*
 * Checks how a graphic's tile pattern becomes a pattern definition in the SVG and a PNG file
 * beside it. The helpers build small solid tiles and wrap them in patterns, the fixture sets an
 * export path inside a folder of its own, and the tests pass the patterns to
 * svgPatternStyleLoadDefs or to the whole writer. The call gives back the definition's id, after
 * which the tests look at the defs element and at the files on disk. Both are shared state within
 * one test: a later call can find what an earlier one left there.
 */
#include "exchange/svg/writer/VLDPatternSVG.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "exchange/VLDExportFilePath.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "shapes/VLDRectangle.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::BitmapImageRep;
using platform::Image;
using platform::Ref;

namespace {

// The tile is 2 pixels wide and 3 high, so that a swap of width and height would show in the
// written attributes. The fill runs over bytesPerPlane and not over 2 * 3 * 3 = 18 bytes, which
// gives any padding at the end of a row a defined value too.
Ref<Image> solidTile(std::uint8_t shade) {
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(2, 3, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    std::fill(bitmap->bitmapData(), bitmap->bitmapData() + bitmap->bytesPerPlane(), shade);
    return Image::imageWithBitmapImageRep(bitmap);
}

Ref<const VLDPattern> patternOf(Ref<Image> tile) {
    const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    twin->setImagePattern(std::move(tile));
    twin->setPatternFill(true);
    return VLDPattern::withPattern(*twin);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> patternSVGFileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> pngOf(const Image& image) {
    return image.representations().front()->representationUsingType(platform::BitmapFileType::png);
}

// Folders are listed as well as files, which is why the expected lists begin with "out". Directory
// iteration has no fixed order, so the names are sorted before they are compared.
std::vector<std::string> patternSVGFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder holding the export folder "out", so that a file written beside it would show.
class VLDPatternSVGTest : public ::testing::Test {
protected:
    // The members are built before this body runs, root first and then exportPath, which is
    // derived from it; keep them declared in that order.
    VLDPatternSVGTest() {
        fs::remove_all(root);
        fs::create_directories(root / "out");
    }
    ~VLDPatternSVGTest() override { fs::remove_all(root); }

    const fs::path root = uniqueTempPath("pattern-svg");
    VLDExportFilePathScope exportPath{(root / "out" / "plan.svg").string()};
    VLDXMLElement defs{"defs"};
};

} // namespace

TEST_F(VLDPatternSVGTest, OneFilePerDistinctTile) {
    const Ref<const VLDPattern> grey = patternOf(solidTile(128));
    const std::optional<std::string> first = svgPatternStyleLoadDefs(*grey, defs, "17");
    ASSERT_EQ(first, "ptrn_17");
    // Another graphic with an equal tile in another image refers to the first definition.
    EXPECT_EQ(svgPatternStyleLoadDefs(*patternOf(solidTile(128)), defs, "18"), "ptrn_17");
    // Another shade matches no earlier tile, so tag 19 gets a definition and a file of its own.
    // Tag 18 leaves neither, as the list of files and the count of two children below show.
    EXPECT_EQ(svgPatternStyleLoadDefs(*patternOf(solidTile(7)), defs, "19"), "ptrn_19");
    EXPECT_EQ(patternSVGFilesIn(root),
              (std::vector<std::string>{"out", "out/plan_svg_ptrn_17.png", "out/plan_svg_ptrn_19.png"}));
    ASSERT_EQ(defs.children().size(), 2u);

    const VLDXMLElement& pattern = *defs.children().front();
    EXPECT_EQ(pattern.name(), "pattern");
    EXPECT_EQ(pattern.attributeNames(), (std::vector<std::string>{"id", "width", "height", "patternUnits"}));
    EXPECT_EQ(pattern.attributeValues(), (std::vector<std::string>{"ptrn_17", "2", "3", "userSpaceOnUse"}));
    ASSERT_EQ(pattern.children().size(), 1u);
    const VLDXMLElement& image = *pattern.children().front();
    EXPECT_EQ(image.name(), "image");
    // The last value is a bare file name, because the PNG lies in the same folder as plan.svg.
    EXPECT_EQ(image.attributeValues(),
              (std::vector<std::string>{"ptrn_image_17", "fill:none;stroke:none", "0", "0", "2", "3",
                                        "plan_svg_ptrn_17.png"}));
    // The file is the tile.
    const std::vector<unsigned char> bytes = patternSVGFileBytes(root / "out" / "plan_svg_ptrn_17.png");
    const Ref<Image> written = Image::imageWithData(bytes.data(), bytes.size());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->representations().front()->bitmapData()[0], 128);
}

TEST_F(VLDPatternSVGTest, NamesFromTheDrawingStayInsideTheExportFolder) {
    // The dots and slashes of the tag each become an underscore: "../../" gives six, which follow
    // the one in "ptrn_", and "evil/x" becomes "evil_x".
    const std::optional<std::string> id =
        svgPatternStyleLoadDefs(*patternOf(solidTile(1)), defs, "../../evil/x");
    ASSERT_TRUE(id);
    EXPECT_EQ(patternSVGFilesIn(root),
              (std::vector<std::string>{"out", "out/plan_svg_ptrn_______evil_x.png"}));
    // A tag that reads alike once made safe gets a file of its own, not the first tile's.
    ASSERT_TRUE(svgPatternStyleLoadDefs(*patternOf(solidTile(2)), defs, "..|..|evil|x"));
    // Three entries are the folder "out" and one PNG for each of the two tiles.
    EXPECT_EQ(patternSVGFilesIn(root).size(), 3u);

    // A definition whose image names a file outside the folder is never read, even when that file holds
    // the same bytes.
    VLDXMLElement hostile("defs");
    const Ref<VLDXMLElement> outside = platform::make<VLDXMLElement>("pattern");
    outside->setAttributeNames({"id"});
    outside->setAttributeValues({"stolen"});
    const Ref<VLDXMLElement> image = platform::make<VLDXMLElement>("image");
    image->setAttributeNames({"xlink:href"});
    // Seen from "out", this path leads back to the PNG of the first tile, so the file exists and
    // its bytes match. The refusal can therefore come from the form of the name alone; the bare
    // name further down is accepted.
    image->setAttributeValues({"../out/plan_svg_ptrn_______evil_x.png"});
    outside->children().push_back(image);
    hostile.children().push_back(outside);
    const std::vector<unsigned char> png = pngOf(*solidTile(1));
    EXPECT_FALSE(checkDefs(hostile, png, root / "out"));
    image->setAttributeValues({"plan_svg_ptrn_______evil_x.png"});
    EXPECT_EQ(checkDefs(hostile, png, root / "out"), "stolen");
    // The tree holds a reference to this element, so changing it here changes what checkDefs sees.
    // There are now two names for one value.
    image->setAttributeNames({"xlink:href", "extra"});
    EXPECT_FALSE(checkDefs(hostile, png, root / "out")) << "attribute lists of different lengths";
}

TEST_F(VLDPatternSVGTest, NothingWithoutTileOrExportPath) {
    const Ref<VLDMutablePattern> tileless = VLDMutablePattern::withPattern(*patternOf(solidTile(1)));
    tileless->setImagePattern(nullptr);
    EXPECT_FALSE(svgPatternStyleLoadDefs(*tileless, defs, "1"));
    {
        VLDExportFilePathScope none(std::nullopt);
        EXPECT_FALSE(svgPatternStyleLoadDefs(*patternOf(solidTile(1)), defs, "1"));
    }
    {
        // The folder "gone" is not created, so the PNG has nowhere to go.
        VLDExportFilePathScope missingFolder((root / "gone" / "plan.svg").string());
        EXPECT_FALSE(svgPatternStyleLoadDefs(*patternOf(solidTile(1)), defs, "1"))
            << "the file cannot be written";
    }
    // The calls that failed must leave no definition behind, since it would refer to an image that
    // was not written.
    EXPECT_TRUE(defs.children().empty());
    EXPECT_EQ(svgFileNamePart("a.b/c d-_9"), "a_b_c_d-_9");
}

TEST_F(VLDPatternSVGTest, PatternedGraphicsFillWithTheirDefinition) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    shape->bezCreateWithRect({{0, 0}, {40, 30}});
    shape->setGraphicTagString("P1");
    shape->setGraphicPattern(patternOf(solidTile(90)));
    std::string text = svgDocumentForGraphics({shape}, {{0, 0}, {40, 30}}, kSVGProfile11);
    EXPECT_NE(text.find("fill:url(#ptrn_P1)"), std::string::npos) << text;
    EXPECT_NE(text.find("<pattern"), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(root / "out" / "plan_svg_ptrn_P1.png"));
    // Tiny profiles have no patterns: the graphic keeps its own fill.
    text = svgDocumentForGraphics({shape}, {{0, 0}, {40, 30}}, kSVGProfileTiny12);
    EXPECT_EQ(text.find("ptrn_"), std::string::npos) << text;
}

// Drawing puts the hatch lines over the pattern and under the line, whether the style fills or not: the
// pattern fills once, under them.
TEST_F(VLDPatternSVGTest, AHatchedPatternFillLiesUnderTheHatchLinesOnce) {
    for (const bool styleFills : {true, false}) {
        SCOPED_TRACE(styleFills ? "the style fills" : "the style does not fill");
        Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect({{0, 0}, {40, 30}});
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
        style->setDrawsFill(styleFills);
        style->setDrawsLine(true);
        shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        shape->setGraphicPattern(patternOf(solidTile(90)));
        const Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
        hatch->setOnHatch(true);
        shape->setGraphicHatch(VLDHatch::withHatch(*hatch));
        SVGWriteContext context;
        SVGGraphicPaint paint;
        paint.tag = "P2";
        const Ref<VLDXMLElement> tree = svgRepresentationCallTop0(*shape, paint, context);
        ASSERT_TRUE(tree);
        const std::string text = tree->xmlString(context);
        const std::size_t patternAt = text.find("fill:url(#ptrn_P2)");
        const std::size_t hatchAt = text.find("id=\"P2_hatch\"");
        // This finds the first stroke with a colour anywhere in the text. That it comes after the
        // hatch group's id shows that the pattern filled element below the hatch draws no coloured
        // line.
        const std::size_t lineAt = text.find("stroke:#");
        ASSERT_NE(hatchAt, std::string::npos) << text;
        // If the pattern is missing, patternAt is npos, the largest value of its type, and this
        // check fails as well.
        EXPECT_LT(patternAt, hatchAt) << text;
        EXPECT_LT(hatchAt, lineAt) << text;
        EXPECT_EQ(text.find("fill:url(#ptrn_P2)", patternAt + 1), std::string::npos) << "the pattern once\n"
                                                                                     << text;
    }
}
