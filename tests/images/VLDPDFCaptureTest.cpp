/*
 * Feeds small PDFs, built in memory, to the capture that turns page content into editable
 * graphics, and checks the styles, paths, bounds, images, gradients and text that come out. The
 * usual path is to write streams into a PDFBuilder, add a page whose resources name the references
 * those calls returned, run captureDrawPDF, and then read graphicsArray or take the finished group
 * from stopCaptureDraw. Streams therefore come before the page that uses them. A fixture supplies
 * numbered tags while a test runs, and conversion hooks are installed just around the call they
 * observe and taken off again. Some checks that need outside tools or data skip when these are
 * absent.
 */
#include "images/pdf/VLDPDFCapture.h"
#include "TestTempPath.h"
#include "images/PDFBuilder.h"
#include "images/pdf/VLDPDFCharacterCollections.h"
#include "images/pdf/VLDPDFSampledFunction.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "images/VLDEPSImage.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"
#include "images/VLDPDFImage.h"
#include "model/GraphicDocument.h"
#include "model/GraphicTagFake.h"
#include "model/VLDCrop.h"
#include "model/VLDFontConversionRecord.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDSquare.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/PdfDocumentContext.h"
#include "platform/PdfObjects.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::Ref;

namespace {

// Tags the graphics get, so crops can name their clip.
class TaggedTest : public ::testing::Test {
protected:
    // The counter goes up before it is used, so the first tag is 1 with the name "T1" and 0 is
    // never issued. A caller that wants just the name may pass a null pointer.
    void SetUp() override {
        tags.emplace([this](std::uint32_t* tag) {
            ++issued;
            if (tag)
                *tag = issued;
            return "T" + std::to_string(issued);
        });
    }
    // The callback holds a pointer to this fixture, so the fake is dropped before the fixture
    // goes.
    void TearDown() override { tags.reset(); }
    std::uint32_t issued = 0;
    std::optional<GraphicTagFake> tags;
};

using PDFCapture = TaggedTest;

// What one page of content paints, raw.
PDFGraphics captured(const std::string& content, const std::string& resources = "<< >>",
                     std::vector<std::string>* log = nullptr) {
    PDFBuilder builder;
    builder.page(content, resources);
    VLDPDFCapture capture;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one. A failed capture therefore still hands back whatever
    // was gathered.
    EXPECT_TRUE(capture.captureDrawPDF(builder.bytes()));
    if (log)
        *log = capture.logLines();
    // Returned by value: the copied references keep the graphics alive after the capture, which is
    // local, has ended.
    return capture.graphicsArray();
}

// The reference points into the graphic's style object, so the graphic has to outlive its use.
const VLDGraphicStyle& styleOf(const Ref<VLDGraphic>& graphic) {
    return *graphic->graphicStyle();
}

// The cast to a reference throws std::bad_cast when the graphic is not a bezier, so a wrong class
// ends the test instead of reading a path that is not there.
const BezierPath& pathOf(const Ref<VLDGraphic>& graphic) {
    return *dynamic_cast<const VLDBezier&>(*graphic).bezPath();
}

// The result has as many entries as the bitmap has samples a pixel: one for plain gray, four for
// RGBA. Comparing it with an expected vector thus checks the pixel format as well as the values.
std::vector<unsigned> pixelAt(const VLDImage& image, int x, int y) {
    const auto& rep = image.image()->representations().front();
    std::vector<unsigned> samples(static_cast<std::size_t>(rep->samplesPerPixel()));
    rep->getPixel(x, y, samples.data());
    return samples;
}

// Null both when the count is not one and when the one graphic is of another class, such as a crop
// around the image. The pointer owns nothing and ends with the array's graphics.
const VLDImage* onlyImage(const PDFGraphics& graphics) {
    return graphics.size() == 1 ? dynamic_cast<const VLDImage*>(graphics[0].get()) : nullptr;
}

const std::string kStroke = " 0 0 m 10 0 l S";

} // namespace

TEST_F(PDFCapture, LineWidthFollowsTheTransformation) {
    struct Case {
        const char* content;
        double width;
    };
    // The width is scaled by the matrix in force at the stroke, not at the w operator: 2 set
    // before a scale of 3 gives 6. Unequal scales are averaged, so 2 and 4 give 3. Results that
    // are too thin become 1: 0.5 at a scale of 0.01 is 0.005 and 0.02 stays 0.02, and both are
    // replaced, while 0.035 is kept.
    const Case cases[] = {
        {"2 0 0 2 0 0 cm 0.5 w", 1.0},
        {"0.01 0 0 0.01 0 0 cm 0.5 w", 1.0},
        {"2 w 3 0 0 3 0 0 cm", 6.0},
        {"2 0 0 4 0 0 cm 1 w", 3.0},
        {"0.02 w", 1.0},
        {"0.035 w", 0.035},
    };
    for (const Case& c : cases) {
        const PDFGraphics graphics = captured(std::string(c.content) + kStroke);
        ASSERT_EQ(graphics.size(), 1u) << c.content;
        EXPECT_NEAR(styleOf(graphics[0]).lineWidth(), c.width, 1e-9) << c.content;
    }
}

TEST_F(PDFCapture, ColourOperatorsReadTheirSpaces) {
    PDFGraphics graphics = captured("1 0 0 RG" + kStroke);
    EXPECT_EQ(styleOf(graphics[0]).lineColor()->colorSpaceName(), platform::kDeviceRGBColorSpace);
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).lineColor()->redComponent(), 1.0);
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).lineColor()->greenComponent(), 0.0);

    // The number of operands decides how SC reads the colour, whatever space was named: one is a
    // gray level, even after DeviceRGB. With two, as in the next case, the second is the alpha.
    graphics = captured("/DeviceRGB CS 0.5 SC" + kStroke);
    EXPECT_EQ(styleOf(graphics[0]).lineColor()->colorSpaceName(), platform::kDeviceWhiteColorSpace);
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).lineColor()->whiteComponent(), 0.5);

    graphics = captured("/DeviceRGB cs 0.5 0.25 sc 0 0 10 10 re f");
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).fillColor()->whiteComponent(), 0.5);
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).fillColor()->alphaComponent(), 0.25);

    // A string stands where numbers belong. The paint still happens, and the two kinds of paint
    // fall back on different colours.
    graphics = captured("(x) rg 0 0 10 10 re f (x) RG" + kStroke);
    EXPECT_TRUE(styleOf(graphics[0]).fillColor()->isEqual(*Color::white()))
        << "unreadable fill colours are white";
    EXPECT_TRUE(styleOf(graphics[1]).lineColor()->isEqual(*Color::black()))
        << "unreadable stroke colours are black";
}

TEST_F(PDFCapture, IndexedSpacesNeedAnArrayBaseAndAnExactTable) {
    PDFBuilder builder;
    // The stream is no real profile; its /N 3 still tells that the base has three components,
    // which is what sizing the table needs.
    const std::string profile = builder.stream("<< /N 3 >>", "profile");
    // Both tables hold two entries of three bytes, FF0000 and 00FF00, so index 1 is green. The
    // second space is refused, which leaves CS1 current, and the index is looked up there with the
    // same result.
    builder.page("/CS1 cs 1 sc 0 0 10 10 re f /CS2 cs 1 sc 0 0 10 10 re f",
                 "<< /ColorSpace << /CS1 [/Indexed [/ICCBased " + profile +
                     "] 1 <FF000000FF00>] /CS2 [/Indexed /DeviceRGB 1 <FF000000FF00>] >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    const PDFGraphics& graphics = capture.graphicsArray();
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).fillColor()->greenComponent(), 1.0) << "entry 1 of two";
    EXPECT_DOUBLE_EQ(styleOf(graphics[1]).fillColor()->greenComponent(), 1.0)
        << "a bare-name base is refused, so the colour is read in the space before";

    const auto read = [](const std::string& text, std::int32_t* root) {
        return VLDPDFCaptureState::colorSpaceFromPDFArray(platform::PdfObject::parse(text), root);
    };
    std::int32_t root = kPDFRootUndetermined;
    // A highest index of 1 means two entries of three components, so 6 bytes are needed and 5 are
    // given.
    EXPECT_FALSE(read("[/Indexed [/DeviceRGB] 1 <FF000000FF>]", &root)) << "table one byte short";
    // Both tables have the right length here, 3 bytes for the inner space and 1 for the outer, so
    // what is refused is an indexed space as the base of another.
    EXPECT_FALSE(read("[/Indexed [/Indexed [/DeviceRGB] 0 <000000>] 0 <00>]", &root));
    const PDFColorSpaceRef indexed = read("[/Indexed [/DeviceRGB] 1 <FF000000FF00>]", &root);
    ASSERT_TRUE(indexed);
    // 6 bytes of table over 3 components give the two entries that a highest index of 1 promises.
    EXPECT_EQ(indexed->lookup.size() / indexed->base->components, 2u);
    EXPECT_EQ(root, kPDFRootIndexed);
}

TEST_F(PDFCapture, ExtendedStatesReplaceTheTopStateOnlyWhenTheyChangeIt) {
    const std::string resources = "<< /ExtGState << /A << /CA 0.5 /ca 0.5 >> /W << /LW 2 >> /D << /D [[4 2] "
                                  "0] /RI /Saturation >> >> >>";
    // The default width of 1 under a scale of 3 strokes at 3, which shows that the state built up
    // by cm survives a gs that sets nothing but transparency.
    PDFGraphics graphics = captured("3 0 0 3 0 0 cm /A gs" + kStroke, resources);
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).lineWidth(), 3.0) << "transparency alone changes nothing";
    graphics = captured("3 0 0 3 0 0 cm /W gs" + kStroke, resources);
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).lineWidth(), 2.0) << "LW is taken unscaled";
    graphics = captured("/D gs" + kStroke, resources);
    // The array in the state is [[4 2] 0], the lengths followed by the phase; the lengths alone
    // make up the pattern.
    EXPECT_EQ(graphics[0]->dashPattern()->patternDash(), (std::vector<double>{4, 2}));
    // gs does not deepen the stack: what Q restores is the state before q.
    graphics = captured("q 1 0 0 1 50 0 cm /W gs Q 0 0 10 10 re f", resources);
    // Had gs pushed a state of its own, the single Q would have returned to the state moved by 50,
    // and the rectangle would start at x 50.
    EXPECT_DOUBLE_EQ(graphics[0]->hiddenBounds().origin.x, 0.0);

    EXPECT_EQ(VLDPDFCaptureState::renderingIntentWithString("Saturation"), kPDFIntentSaturation);
    // A name that is not known does not fail; it maps to absolute colorimetric.
    EXPECT_EQ(VLDPDFCaptureState::renderingIntentWithString("Whatever"), kPDFIntentAbsoluteColorimetric);
}

TEST_F(PDFCapture, DashOperatorTurnsDashingOnAndOff) {
    // Three strokes in one content stream share one graphics state, so a dash stays until the next
    // d changes it. The empty array comes twice to show that it sets dashing off and does not
    // toggle it.
    const PDFGraphics graphics = captured("[6 3] 0 d" + kStroke + " [] 0 d" + kStroke + " [] 0 d" + kStroke);
    ASSERT_EQ(graphics.size(), 3u);
    EXPECT_TRUE(graphics[0]->dashPattern()->dash());
    EXPECT_EQ(graphics[0]->dashPattern()->patternDash(), (std::vector<double>{6, 3}));
    EXPECT_FALSE(graphics[1]->dashPattern()->dash());
    EXPECT_FALSE(graphics[2]->dashPattern()->dash()) << "an empty array leaves dashing off";
}

TEST_F(PDFCapture, PatternCellOfOneImageBecomesThePatternColour) {
    const std::string rgbImage = "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                 "/ColorSpace /DeviceRGB >>";
    struct Case {
        const char* name;
        const char* cell;
        bool pattern;
    };
    // Just a cell that draws exactly one image can become a pattern colour. A second image, a path
    // or an empty cell leaves the rectangle with an ordinary fill.
    const Case cases[] = {
        {"one image", "/Im Do", true},
        {"two images", "/Im Do /Im Do", false},
        {"a path", "0 0 1 1 re f", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        PDFBuilder builder;
        // One red pixel, given with an explicit length because the bytes contain zeros that would
        // end a C string.
        const std::string image = builder.stream(rgbImage, std::string("\xFF\x00\x00", 3));
        const std::string cell =
            builder.stream("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 "
                           "/Resources << /XObject << /Im " +
                               image + " >> >> >>",
                           c.cell);
        builder.page("/Pattern cs /P scn 0 0 10 10 re f", "<< /Pattern << /P " + cell + " >> >>");
        VLDPDFCapture capture;
        ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
        const PDFGraphics& graphics = capture.graphicsArray();
        // Capturing the cell draws its content into the same capture. What remains is the page's
        // own rectangle; a leftover cell graphic would make the count 2 or more.
        ASSERT_EQ(graphics.size(), 1u) << c.name << ": the cell's graphics are taken out again";
        EXPECT_EQ(graphics[0]->graphicPattern()->patternFill(), c.pattern) << c.name;
        // Pattern and plain fill exclude each other, so exactly one of the two is on in each case.
        EXPECT_EQ(styleOf(graphics[0]).drawsFill(), !c.pattern) << c.name;
    }
}

TEST_F(PDFCapture, ClipsCropWhatTheyDoNotContain) {
    // A circle of radius 50 about (50, 50), drawn with four curves.
    const std::string circle =
        "100 50 m 100 77.6 77.6 100 50 100 c 22.4 100 0 77.6 0 50 c 0 22.4 22.4 0 50 0 c "
        "77.6 0 100 22.4 100 50 c h W n ";
    struct Case {
        const char* name;
        std::string content;
        std::size_t count;
        bool crop;
    };
    // The second clip of the last two cases narrows the first, so the region left is the square
    // from 50 to 100: a shape from 40 to 60 sticks out of it and one from 60 to 80 does not. The
    // square in the circle reaches just 14.1 from the centre, far within the radius of 50, yet it
    // is cropped, since for paths a curved clip does not count as containing. The horizontal line
    // has a box of no height and must not be taken for something wholly outside.
    const Case cases[] = {
        {"inside a rectangle", "0 0 100 100 re W n 10 10 20 20 re f", 1, false},
        {"partly outside", "0 0 100 100 re W n 90 90 20 20 re f", 1, true},
        {"wholly outside", "0 0 100 100 re W n 200 200 10 10 re f", 0, false},
        {"inside a circle", circle + "40 40 20 20 re f", 1, true},
        {"a horizontal line inside", "0 0 100 100 re W n 10 50 m 90 50 l S", 1, false},
        {"clip gone after Q", "q 0 0 10 10 re W n Q 50 50 20 20 re f", 1, false},
        {"two clips intersect", "0 0 100 100 re W n 50 50 100 100 re W n 40 40 20 20 re f", 1, true},
        {"inside both clips", "0 0 100 100 re W n 50 50 100 100 re W n 60 60 20 20 re f", 1, false},
    };
    for (const Case& c : cases) {
        const PDFGraphics graphics = captured(c.content);
        ASSERT_EQ(graphics.size(), c.count) << c.name;
        // Nothing was captured, so there is no first graphic to look at.
        if (c.count == 0)
            continue;
        // A graphic inside its clip comes out bare, and one that crosses the edge comes wrapped in
        // a crop.
        const auto* crop = dynamic_cast<const VLDCrop*>(graphics[0].get());
        EXPECT_EQ(crop != nullptr, c.crop) << c.name;
        if (crop) {
            // The group holds the cropped graphic first and the clip path second. The crop's path
            // must be that same object, not an equal copy.
            ASSERT_EQ(crop->groupArray().size(), 2u);
            EXPECT_EQ(crop->cropPath(), crop->groupArray()[1].get()) << c.name << ": the clip is named";
        }
    }
}

TEST_F(PDFCapture, FillAndStrokeGiveTwoGraphicsBothDashed) {
    // The fill comes first in the array and the stroke second, so the stroke is painted over the
    // fill as the B operator asks. The dash is set on both, although it shows just on the stroke.
    const PDFGraphics graphics = captured("[6 3] 0 d 0 0 m 10 0 l 10 10 l h B");
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_TRUE(styleOf(graphics[0]).drawsFill());
    EXPECT_FALSE(styleOf(graphics[0]).drawsLine());
    EXPECT_TRUE(styleOf(graphics[1]).drawsLine());
    EXPECT_FALSE(styleOf(graphics[1]).drawsFill());
    EXPECT_TRUE(graphics[0]->dashPattern()->dash());
    EXPECT_TRUE(graphics[1]->dashPattern()->dash());
}

// Under the even-odd rule a path of equal subpaths in pairs paints nothing, as every page we write
// starts with; any other fill is kept.
TEST_F(PDFCapture, FillsThatPaintNothingGiveNoGraphic) {
    struct Case {
        const char* content;
        std::size_t graphics;
    };
    // Two equal rectangles under f* cover each point twice, which is even and paints nothing; the
    // equal pairs need not be neighbours, as the second case shows. Three cover it three times and
    // paint. Plain f counts winding, so two the same way round still fill. B* would give a fill
    // and a stroke, and the single graphic is the stroke that is left. In the last case one
    // triangle is closed with h and the other is not, so they do not count as equal.
    const Case cases[] = {
        {"0 0 612 792 re 0 0 612 792 re f*", 0},
        {"0 0 10 10 re 5 5 2 2 re 0 0 10 10 re 5 5 2 2 re f*", 0},
        {"0 0 612 792 re 0 0 612 792 re f", 1},
        {"0 0 612 792 re 0 0 612 792 re B*", 1},
        {"0 0 10 10 re 0 0 10 11 re f*", 1},
        {"0 0 10 10 re 0 0 10 10 re 0 0 10 10 re f*", 1},
        {"0 0 m 10 0 l 10 10 l h 0 0 m 10 0 l 10 10 l f*", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(captured(c.content).size(), c.graphics) << c.content;

    const Ref<platform::PdfDocumentContext> written = platform::PdfDocumentContext::createForData();
    written->beginPage({200, 100});
    written->fillRect(platform::makeRect(10, 10, 20, 20), *Color::deviceRGB(1, 0, 0));
    // The page has to be finished before its bytes are read.
    written->close();
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(platform::PlistData(written->data().begin(), written->data().end())));
    EXPECT_EQ(capture.graphicsArray().size(), 1u) << "a page we write brings only what was drawn on it";
}

TEST_F(PDFCapture, ImagesAreDecodedSampleBySample) {
    const std::string head = "<< /Type /XObject /Subtype /Image ";
    // The data is built with explicit lengths because it holds zero bytes. x and y pick the pixel
    // to read, and pixel is compared whole, so its length also states the number of samples
    // expected.
    struct Case {
        const char* name;
        std::string dict;
        std::string data;
        int x, y;
        std::vector<unsigned> pixel;
    };
    // In the 1-bit image a row of 10 pixels takes 2 bytes, and row 1 is 00 40: pixel 8 is the top
    // bit of 40 hex, which is 0, and pixel 9 the next, which is 1. In the 4-bit image a row has 3
    // x 3 x 4 = 36 bits, padded to 5 bytes, so row 1 starts at the byte F0 and its red is 15 of
    // 15, or 255. The 16-bit sample 8000 hex comes to 127.5 of 255 and is cut to 127, not rounded.
    const Case cases[] = {
        {"RGB red",
         "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
         std::string("\xFF\x00\x00\x00\xFF\x00", 6),
         0,
         0,
         {255, 0, 0, 255}},
        {"RGB green",
         "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
         std::string("\xFF\x00\x00\x00\xFF\x00", 6),
         1,
         0,
         {0, 255, 0, 255}},
        {"1-bit gray, 2 bytes a row",
         "/Width 10 /Height 3 /BitsPerComponent 1 /ColorSpace /DeviceGray",
         std::string("\x00\x00\x00\x40\xFF\xC0", 6),
         9,
         1,
         {255}},
        {"1-bit gray black",
         "/Width 10 /Height 3 /BitsPerComponent 1 /ColorSpace /DeviceGray",
         std::string("\x00\x00\x00\x40\xFF\xC0", 6),
         8,
         1,
         {0}},
        {"4-bit RGB, rows of 5 bytes",
         "/Width 3 /Height 2 /BitsPerComponent 4 /ColorSpace /DeviceRGB",
         std::string("\x00\x00\x00\x00\x00\xF0\x00\x00\x00\x00", 10),
         0,
         1,
         {255, 0, 0, 255}},
        {"16-bit",
         "/Width 1 /Height 1 /BitsPerComponent 16 /ColorSpace /DeviceRGB",
         std::string("\xFF\xFF\x80\x00\x00\x00", 6),
         0,
         0,
         {255, 127, 0, 255}},
        {"SMask of another size is opaque",
         "/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask MASK",
         std::string("\x10\x20\x30", 3),
         0,
         0,
         {16, 32, 48, 255}},
    };
    for (const Case& c : cases) {
        PDFBuilder builder;
        std::string dict = c.dict;
        // MASK stands for a reference that exists once the mask stream is in this case's builder.
        // The mask is 2 by 2 for an image of 1 by 1 and holds zeros, so applying it would give an
        // alpha of 0 where 255 is expected.
        if (const std::size_t at = dict.find("MASK"); at != std::string::npos)
            dict.replace(
                at, 4,
                builder.stream(head + "/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                               std::string(4, '\0')));
        const std::string image = builder.stream(head + dict + " >>", c.data);
        builder.page("100 0 0 100 0 0 cm /Im Do", "<< /XObject << /Im " + image + " >> >>");
        VLDPDFCapture capture;
        ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
        const VLDImage* made = onlyImage(capture.graphicsArray());
        ASSERT_TRUE(made && made->image()) << c.name;
        EXPECT_EQ(pixelAt(*made, c.x, c.y), c.pixel) << c.name;
        // An image fills the unit square of user space, so the scale of 100 in the content is its
        // width on the page.
        EXPECT_NEAR(made->hiddenBounds().size.width, 100, 1e-6) << c.name << ": placed on the unit square";
    }
    // 3 x 4 x 3 is 36 bits, which takes 5 bytes once rounded up.
    EXPECT_EQ(pdfimage::rowBytes(3, 4, 3), 5u);

    // Samples the data does not hold are refused, not read past its end.
    PDFBuilder builder;
    // 4 by 4 pixels of three bytes need 48 bytes and the stream has 6. The capture as a whole
    // still succeeds, and just the image is left out.
    const std::string image = builder.stream(
        head + "/Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>", std::string(6, '\0'));
    builder.page("/Im Do", "<< /XObject << /Im " + image + " >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    EXPECT_TRUE(capture.graphicsArray().empty());
}

TEST_F(PDFCapture, ICCCMYKWithoutAlternateIsConvertedByItsModel) {
    PDFBuilder builder;
    const std::string profile = builder.stream("<< /N 4 >>", "profile");
    // The four 16-bit samples are cyan 3333 hex (0.2), no magenta, no yellow and black E678 hex
    // (0.9003).
    const std::string image = builder.stream("<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                             "/BitsPerComponent 16 /ColorSpace [/ICCBased " +
                                                 profile + "] >>",
                                             std::string("\x33\x33\x00\x00\x00\x00\xE6\x78", 8));
    builder.page("/Im Do", "<< /XObject << /Im " + image + " >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    const VLDImage* made = onlyImage(capture.graphicsArray());
    ASSERT_TRUE(made);
    // Black is added to each ink and the sum is taken from 1. Red is 1 - (0.2 + 0.9003), held at
    // 0; green and blue are 1 - 0.9003 = 0.0997, which times 255 is 25.4, cut to 25. Multiplying
    // the remainders instead would give a red of about 20.
    EXPECT_EQ(pixelAt(*made, 0, 0), (std::vector<unsigned>{0, 25, 25, 255}));
}

// An RGB profile of the sRGB primaries and white but linear tone curves, made by the colour management:
// half red in it is sRGB's 188, where the device space would give 128.
std::string linearRGBProfile() {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    // The three channels share one curve object, which is why it is freed once at the end and not
    // three times.
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsUInt32Number size = 0;
    // Called without a buffer, this just reports the size; the second call fills a string of that
    // length.
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(linear);
    return bytes;
}

// The RGB pixels of the first page as pdftoppm draws it at 72 dpi, in a folder of this process that goes
// afterwards; the width and the pixels, or nothing when it cannot be run.
std::optional<std::pair<int, std::string>> pdftoppmPage(const platform::PlistData& pdf) {
    // A path of its own keeps runs at the same time from overwriting each other's files.
    const std::filesystem::path folder = uniqueTempPath("icc-pdftoppm");
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before the command reads it.
    std::ofstream(folder / "page.pdf", std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    const std::string command = "pdftoppm -q -r 72 -singlefile '" + (folder / "page.pdf").string() + "' '" +
                                (folder / "page").string() + "'";
    std::optional<std::pair<int, std::string>> page;
    // A non-zero status covers both a missing program and one that failed; page then stays empty
    // and the caller decides what to do.
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(folder / "page.ppm", std::ios::binary);
        std::string magic;
        int width = 0, height = 0, maximum = 0;
        in >> magic >> width >> height >> maximum;
        // One whitespace byte ends the PPM header and the pixels follow at once. Exactly one byte
        // is taken, as skipping whitespace could swallow pixels whose values happen to be 10 or
        // 32.
        in.get();
        // P6 with a maximum of 255 means three plain bytes a pixel, which is what pdftoppmPixel
        // counts on.
        if (magic == "P6" && maximum == 255)
            page.emplace(width, std::string{std::istreambuf_iterator<char>(in), {}});
    }
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // lose the page already read.
    std::filesystem::remove_all(folder, ignored);
    return page;
}

// The RGB pdftoppm draws at (x, y) of the first page at 72 dpi, y down; empty when it cannot be run.
std::vector<int> pdftoppmPixel(const platform::PlistData& pdf, int x, int y) {
    const std::optional<std::pair<int, std::string>> page = pdftoppmPage(pdf);
    if (!page)
        return {};
    const std::string& pixels = page->second;
    // Rows follow each other without padding, three bytes a pixel. With a width of 100, the pixel
    // (2, 1) starts at byte (1 x 100 + 2) x 3 = 306.
    const std::size_t at = (static_cast<std::size_t>(y) * page->first + x) * 3;
    // A point below the picture or in a cut-off file gives the same empty answer as a program that
    // could not be run.
    if (at + 3 > pixels.size())
        return {};
    // Plain char may be signed, and 188 would then come out as -68, so the bytes go through
    // unsigned char first.
    return {static_cast<unsigned char>(pixels[at]), static_cast<unsigned char>(pixels[at + 1]),
            static_cast<unsigned char>(pixels[at + 2])};
}

TEST_F(PDFCapture, ICCBasedColoursAreConvertedThroughTheirProfileAsPdftoppmDrawsThem) {
    PDFBuilder builder;
    const std::string profile = builder.stream("<< /N 3 /Alternate /DeviceRGB >>", linearRGBProfile());
    // The page is 200 high. The fill covers 0 to 100 in both directions and the stroke starts at x
    // 200, so the two do not touch and each colour can be judged alone.
    builder.page("/CS1 cs 0.5 0 0 sc 0 0 100 100 re f /CS1 CS 0 0 0.5 SC 5 w 200 0 m 300 100 l S",
                 "<< /ColorSpace << /CS1 [/ICCBased " + profile + "] >> >>", 200);
    const platform::PlistData pdf = builder.bytes();
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(pdf));
    const PDFGraphics& graphics = capture.graphicsArray();
    ASSERT_EQ(graphics.size(), 2u);
    // An empty log shows that the profile was really used; the fallback on the device space leaves
    // a report.
    EXPECT_TRUE(capture.logLines().empty());
    const Ref<const Color> red = styleOf(graphics[0]).fillColor();
    EXPECT_NEAR(red->redComponent() * 255, 188, 1) << "half red in linear light";
    EXPECT_NEAR(styleOf(graphics[1]).lineColor()->blueComponent() * 255, 188, 1);
    // The renderer counts y from the top, so row 150 of a page 200 high is y 50 from the bottom,
    // the middle of the filled square.
    const std::vector<int> drawn = pdftoppmPixel(pdf, 50, 150);
    // By now the check against the computed value has been made, so skipping loses just the
    // comparison with another renderer.
    if (drawn.empty())
        GTEST_SKIP() << "pdftoppm cannot be run";
    EXPECT_NEAR(red->redComponent() * 255, drawn[0], 2);
    EXPECT_NEAR(red->greenComponent() * 255, drawn[1], 2);
    EXPECT_NEAR(red->blueComponent() * 255, drawn[2], 2);
}

TEST_F(PDFCapture, ProfilesThatCannotBeUsedFallBackOnTheDeviceSpaceWithOneReport) {
    const std::string good = linearRGBProfile();
    // Overwrites bytes in place without changing the length, so that one header field is wrong and
    // the rest of the profile stays as it was made.
    const auto withBytes = [&good](std::size_t at, const std::string& bytes) {
        std::string changed = good;
        changed.replace(at, bytes.size(), bytes);
        return changed;
    };
    struct Case {
        const char* name;
        std::string profile;
        int components;
        const char* reported;
    };
    // The offsets are those of the ICC format: the profile's size is at byte 0, its class at 12,
    // and the tag table starts at 128 with its count. The halved profile still states its full
    // size in the header, and 60 bytes do not even hold the 128 byte header. The oversized one
    // claims 7F000000 hex, over two billion bytes. In the four-ink case the profile itself is
    // sound and just disagrees with /N 4.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), 3, "cut short"},
        {"shorter than its header", good.substr(0, 60), 3, "cut short"},
        {"oversized", withBytes(0, std::string("\x7F\x00\x00\x00", 4)), 3, "too large"},
        {"an abstract profile", withBytes(12, "abst"), 3, "converts no colours"},
        {"a device link", withBytes(12, "link"), 3, "converts no colours"},
        {"an RGB profile for four inks", good, 4, "another number of components"},
        {"a broken tag table", withBytes(128, std::string(12, '\xFF')), 3, "unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PDFBuilder builder;
        const std::string profile =
            builder.stream("<< /N " + std::to_string(c.components) + " >>", c.profile);
        const std::string fill = c.components == 3 ? "0.5 0 0 sc" : "0 1 1 0 sc";
        // The space is named twice: it is still read and reported once.
        builder.page("/CS1 cs " + fill + " 0 0 10 10 re f /CS1 cs " + fill + " 0 0 20 20 re f",
                     "<< /ColorSpace << /CS1 [/ICCBased " + profile + "] >> >>");
        VLDPDFCapture capture;
        ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
        ASSERT_EQ(capture.graphicsArray().size(), 2u);
        // The second fill is the one read, so the fallback is checked for the repeated use of the
        // space as well.
        const Ref<const Color> color = styleOf(capture.graphicsArray()[1]).fillColor();
        // The value stays 0.5 because no conversion took place; through the linear profile it
        // would be about 0.74.
        if (c.components == 3) {
            EXPECT_EQ(color->colorSpaceName(), platform::kDeviceRGBColorSpace);
            EXPECT_DOUBLE_EQ(color->redComponent(), 0.5) << "the device value";
        } else {
            EXPECT_EQ(color->colorSpaceName(), platform::kDeviceCMYKColorSpace);
        }
        ASSERT_EQ(capture.logLines().size(), 1u);
        EXPECT_NE(capture.logLines()[0].find(c.reported), std::string::npos) << capture.logLines()[0];
    }
}

TEST_F(PDFCapture, JPEGImagesKeepTheirBytes) {
    const Ref<platform::BitmapImageRep> rep =
        platform::BitmapImageRep::create(4, 4, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    const std::vector<unsigned char> jpeg = rep->representationUsingType(platform::BitmapFileType::jpeg);
    ASSERT_FALSE(jpeg.empty());
    PDFBuilder builder;
    // The DCTDecode filter marks the data as a JPEG file, which is what leads to a JPEG image here
    // and not to decoded samples.
    const std::string image =
        builder.stream("<< /Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 "
                       "/ColorSpace /DeviceRGB /Filter /DCTDecode >>",
                       std::string(jpeg.begin(), jpeg.end()));
    builder.page("/Im Do", "<< /XObject << /Im " + image + " >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    ASSERT_EQ(capture.graphicsArray().size(), 1u);
    const auto* made = dynamic_cast<const VLDJPGImage*>(capture.graphicsArray()[0].get());
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->imageData());
    // The bytes must be identical, so the picture is carried over and not encoded again, which
    // would lose quality.
    EXPECT_EQ(*made->imageData(), jpeg);
}

TEST_F(PDFCapture, ImagesInsideAnyClipAreNotCropped) {
    PDFBuilder builder;
    const std::string image = builder.stream("<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                             "/BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                             std::string("\x80", 1));
    // The clip is a circle of radius 50 about (50, 50), set outside the q pairs so that it holds
    // for both images. The first covers 45 to 55 and lies well inside. The second covers 60 to 110
    // and passes the circle's edge at 100. A filled path inside the same circle is cropped; an
    // image is not.
    builder.page("100 50 m 100 77.6 77.6 100 50 100 c 22.4 100 0 77.6 0 50 c 0 22.4 22.4 0 50 0 c "
                 "77.6 0 100 22.4 100 50 c h W n q 10 0 0 10 45 45 cm /Im Do Q q 50 0 0 50 60 60 cm /Im Do Q",
                 "<< /XObject << /Im " + image + " >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    const PDFGraphics& graphics = capture.graphicsArray();
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_TRUE(dynamic_cast<const VLDImage*>(graphics[0].get()));
    EXPECT_TRUE(dynamic_cast<const VLDCrop*>(graphics[1].get())) << "one reaching outside is cropped";
}

namespace {

// A one-input sampled function over [0, 1] of the given outputs and bytes, written into a shading.
std::string sampledFunction(PDFBuilder& builder, int samples, int outputs, int bits,
                            const std::string& data) {
    std::string range;
    for (int i = 0; i < outputs; ++i)
        range += " 0 1";
    return builder.stream("<< /FunctionType 0 /Domain [0 1] /Range [" + range + "] /Size [" +
                              std::to_string(samples) + "] /BitsPerSample " + std::to_string(bits) + " >>",
                          data);
}

// Takes the builder that already holds the function's stream, since the shading's text refers to
// objects in it, and adds the page that paints the shading with sh.
PDFGraphics shaded(const std::string& shading, PDFBuilder& builder, std::vector<std::string>* log = nullptr) {
    builder.page("/Sh sh", "<< /Shading << /Sh " + shading + " >> >>");
    VLDPDFCapture capture;
    EXPECT_TRUE(capture.captureDrawPDF(builder.bytes()));
    if (log)
        *log = capture.logLines();
    return capture.graphicsArray();
}

} // namespace

TEST_F(PDFCapture, AxialShadingsTakeTheirAxisAngle) {
    struct Case {
        const char* coords;
        double angle;
    };
    // The angle runs from the axis's start to its end in the page's own y-up coordinates: straight
    // up is a quarter turn, and from x 100 back to 0 a half turn. A very short axis still gives a
    // usable angle.
    const Case cases[] = {
        {"0 0 0 100", std::numbers::pi / 2},
        {"100 0 0 0", std::numbers::pi},
        {"0 0 0.00001 0", 0},
    };
    for (const Case& c : cases) {
        PDFBuilder builder;
        const std::string function =
            sampledFunction(builder, 2, 3, 8, std::string("\x00\x00\x00\xFF\xFF\xFF", 6));
        const PDFGraphics graphics = shaded("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [" +
                                                std::string(c.coords) + "] /Function " + function + " >>",
                                            builder);
        ASSERT_EQ(graphics.size(), 1u) << c.coords;
        const Ref<const VLDGradientFill> gradient = graphics[0]->gradientFill();
        // Axial shadings give gradient type 3, and the radial one in the next test type 4.
        EXPECT_EQ(gradient->gradientFillType(), 3);
        EXPECT_NEAR(gradient->gradientAngle(), c.angle, 1e-9) << c.coords;
        EXPECT_TRUE(pathOf(graphics[0]).isEmpty()) << "sh without a clip";
    }
}

TEST_F(PDFCapture, RadialShadingsTakeTheOuterRadiusAndAReversedFunction) {
    PDFBuilder builder;
    const std::string function = sampledFunction(builder, 2, 1, 8, std::string("\x00\xFF", 2));
    // /Coords lists the centre and radius of the first circle and then of the second, here from
    // radius 0 out to 50.
    const PDFGraphics graphics = shaded("<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 0 0 0 50] "
                                        "/Function " +
                                            function + " >>",
                                        builder);
    ASSERT_EQ(graphics.size(), 1u);
    const Ref<const VLDGradientFill> gradient = graphics[0]->gradientFill();
    EXPECT_EQ(gradient->gradientFillType(), 4);
    EXPECT_DOUBLE_EQ(gradient->gradientRadius(), 50);
    // Starts at a value the function cannot give, so a load that writes nothing is noticed.
    double value = -1;
    gradient->pdfFunction()->load(std::span<double>(&value, 1), 0);
    // The samples run from 0 to 1, so the PDF's function is 0 at input 0. The gradient's function
    // gives 1 there, which shows that it runs the other way.
    EXPECT_DOUBLE_EQ(value, 1.0);
}

TEST_F(PDFCapture, ShadingsWithoutAFittingSampledFunctionGiveNothing) {
    struct Case {
        const char* name;
        // A function taking the builder, and not a finished text, because a sampled function's
        // stream has to go into the same builder that writes the page.
        std::function<std::string(PDFBuilder&)> shading;
        const char* logged;
    };
    // The first shading has a function of a kind that is not sampled. The second has a sampled one
    // with a single output where RGB needs three. The third is a mesh and is also named in the
    // log; a null in logged means that the log is not looked at.
    const Case cases[] = {
        {"exponential function",
         [](PDFBuilder&) {
             return std::string("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function "
                                "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>");
         },
         nullptr},
        {"one output in RGB",
         [](PDFBuilder& builder) {
             return "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function " +
                    sampledFunction(builder, 2, 1, 8, std::string("\x00\xFF", 2)) + " >>";
         },
         nullptr},
        {"mesh", [](PDFBuilder&) { return std::string("<< /ShadingType 4 /ColorSpace /DeviceRGB >>"); },
         "Free-form Gouraud-shaded triangle mesh"},
    };
    for (const Case& c : cases) {
        // A new builder for each case, so that a page holds just the shading under test.
        PDFBuilder builder;
        std::vector<std::string> log;
        EXPECT_TRUE(shaded(c.shading(builder), builder, &log).empty()) << c.name;
        if (c.logged) {
            EXPECT_NE(std::find(log.begin(), log.end(), c.logged), log.end()) << c.name;
        }
    }
}

namespace {

// A sampled function read from a PDF of its own, which stays open while the function is used.
struct FunctionFile {
    FunctionFile(int samples, int bits, const std::string& data) {
        PDFBuilder builder;
        builder.page("", "<< /F " + sampledFunction(builder, samples, 1, bits, data) + " >>");
        // The buffer is a member declared before the document, and members go in reverse order:
        // first the function, then the document, and last the bytes it was opened from.
        bytes = builder.bytes();
        pdf = platform::PdfDocument::openData(bytes.data(), bytes.size());
        function = pdfFunctionFromObject(pdf->pageResources(0).get("F"));
    }
    platform::PlistData bytes;
    std::unique_ptr<platform::PdfDocument> pdf;
    Ref<VLDPDFSampledFunction> function;
};

} // namespace

TEST(VLDPDFSampledFunction, InterpolatesClampsAndUnpacks) {
    const auto make = [](int samples, int bits, const std::string& data) {
        // The file object is a temporary that ends with this statement, and its function alone is
        // returned. What is tested below therefore rests on values the function holds itself, not
        // on an open document.
        return FunctionFile(samples, bits, data).function;
    };
    const Ref<VLDPDFSampledFunction> three = make(3, 8, std::string("\x00\x80\xFF", 3));
    ASSERT_TRUE(three && three->validPDFFunction());
    const auto at = [](const VLDShadingFunction& function, double x) {
        double value = -1;
        function.load(std::span<double>(&value, 1), x);
        return value;
    };
    // Three samples leave two steps, so 0.25 lies at position 0.25 x 2 = 0.5, halfway between the
    // first value, 0, and the second, 128/255.
    EXPECT_DOUBLE_EQ(at(*three, 0.25), (0 + 128 / 255.0) / 2);
    // Inputs outside the domain are held at its ends: 2 reads as 1 and gives the last sample, and
    // -1 reads as 0 and gives the first.
    EXPECT_DOUBLE_EQ(at(*three, 2), 1.0);
    EXPECT_DOUBLE_EQ(at(*three, -1), 0.0);

    // 1B hex is 00 01 10 11 in bits, so its 2-bit samples, highest bits first, are 0, 1, 2 and 3
    // of 3.
    const Ref<VLDPDFSampledFunction> packed = make(4, 2, std::string("\x1B", 1));
    ASSERT_TRUE(packed && packed->validPDFFunction());
    const std::vector<double> expected{0, 1 / 3.0, 2 / 3.0, 1};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(packed->dataTable()[i], expected[i]);
    // Four samples of 8 bits need 4 bytes and there are 2. The function object still exists; it
    // just reports itself invalid.
    EXPECT_FALSE(make(4, 8, std::string("\x00\x01", 2))->validPDFFunction()) << "too few bytes";
    // Two samples of 3 bits would fit into the one byte given, so it is the sample size that is
    // refused, not the length.
    EXPECT_FALSE(make(2, 3, std::string("\x00", 1))->validPDFFunction()) << "3 bits";

    // Through the stored form: the same values, a 2-bit table written at 8 bits.
    VLDPDFSampledFunction::registerFunctionClass();
    for (const Ref<VLDPDFSampledFunction>& function : {three, packed}) {
        const platform::PlistValue stored = function->propertyListRepresentation();
        EXPECT_EQ(*stored["BitsPerSample"].asString(), "8");
        const Ref<const VLDShadingFunction> read = VLDShadingFunction::functionWithPropertyList(stored);
        ASSERT_TRUE(read);
        // Writing the table in 8 bits may move a value by at most half a step, which is the
        // tolerance. Thirds survive exactly, since 1/3 is 85/255.
        for (double x : {0.0, 0.3, 0.5, 1.0})
            EXPECT_NEAR(at(*read, x), at(*function, x), 0.5 / 255) << x;
    }
    EXPECT_EQ(*three->propertyListRepresentation()["TableHexInts"].asString(), "00 80 FF");
    platform::PlistValue shortTable = three->propertyListRepresentation();
    // The stored list still describes three samples while its table now holds two.
    shortTable.set("TableHexInts", platform::PlistValue::string("00 80"));
    EXPECT_FALSE(VLDShadingFunction::functionWithPropertyList(shortTable));
    // A bound that is no number or infinite is refused with the list.
    for (const char* key : {"DomainValues", "RangeValues"})
        for (const double bound :
             {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity()}) {
            // Taken afresh each time, so that exactly one key is damaged in each list.
            platform::PlistValue damaged = three->propertyListRepresentation();
            damaged.set(key, platform::PlistValue::array(
                                 {platform::PlistValue::real(bound), platform::PlistValue::string("1")}));
            EXPECT_FALSE(VLDShadingFunction::functionWithPropertyList(damaged)) << key << " " << bound;
        }
}

TEST_F(PDFCapture, PagesStackDownwardsPageOneOnTop) {
    PDFBuilder builder;
    builder.page("0 100 10 10 re f", "<< >>", 792);
    builder.page("0 100 10 10 re f", "<< >>", 612);
    builder.page("", "<< >>", 100);
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    const PDFGraphics& graphics = capture.graphicsArray();
    ASSERT_EQ(graphics.size(), 2u);
    // The fill reaches from y 100 to 110 on a page 792 high. Turned y-down, its top edge is at 792
    // - 110 = 682.
    EXPECT_DOUBLE_EQ(graphics[0]->hiddenBounds().origin.y, 792 - 110);
    // The second page starts below the first, so its bottom lies at 792 + 612 = 1404 and the same
    // fill has its top at 1294. The third page is empty and adds no graphic.
    EXPECT_DOUBLE_EQ(graphics[1]->hiddenBounds().origin.y, 1404 - 110);
}

TEST_F(PDFCapture, LinkBordersShowOnlyWithAWidthAndAColour) {
    PDFBuilder builder;
    builder.page("", "<< >>", 200);
    // The first link has a width of 0, the second no colour and the third no width, and the fourth
    // is not a link. That leaves the last two. In the sixth, /BS gives a width of 1 and wins over
    // the 0 in /Border, and its single colour number is a gray level.
    builder.pageAnnotations(
        "["
        "<< /Subtype /Link /Rect [10 10 50 30] /Border [0 0 0] /C [1 0 0] >>"
        "<< /Subtype /Link /Rect [10 40 50 60] /Border [0 0 1] >>"
        "<< /Subtype /Link /Rect [10 70 50 90] /C [1 0 0] >>"
        "<< /Subtype /Text /Rect [10 100 50 120] /Border [0 0 1] /C [1 0 0] >>"
        "<< /Subtype /Link /Rect [60 10 100 30] /Border [0 0 2] /C [0 0 1] >>"
        "<< /Subtype /Link /Rect [60 40 100 60] /BS << /W 1 >> /Border [0 0 0] /C [0.5] >>"
        "]");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    const PDFGraphics& graphics = capture.graphicsArray();
    ASSERT_EQ(graphics.size(), 2u) << "no border without a width and a colour";
    // Stroked inside the link's rectangle (the path half a width in, its stroke reaching the edge), the
    // page's y turned downward.
    struct Expected {
        platform::Rect bounds;
        double width;
        double rgb[3];
    };
    // The first rectangle, 60 to 100 by 10 to 30 with a width of 2, is drawn in by 1 on each side:
    // x is 61, the size 38 by 18, and the top, on a page 200 high, 200 - 30 + 1 = 171. The second
    // has a width of 1 and moves in by 0.5, which puts its top at 200 - 60 + 0.5 = 140.5.
    const Expected expected[] = {{platform::makeRect(61, 171, 38, 18), 2, {0, 0, 1}},
                                 {platform::makeRect(60.5, 140.5, 39, 19), 1, {0.5, 0.5, 0.5}}};
    for (std::size_t i = 0; i < 2; ++i) {
        const VLDGraphicStyle& style = styleOf(graphics[i]);
        EXPECT_TRUE(style.drawsLine() && !style.drawsFill()) << i;
        EXPECT_DOUBLE_EQ(style.lineWidth(), expected[i].width) << i;
        double rgba[4] = {};
        style.lineColor()->getRGBA(rgba);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgba[c], expected[i].rgb[c], 1e-6) << i;
        const platform::Rect b = graphics[i]->hiddenBounds();
        EXPECT_NEAR(b.origin.x, expected[i].bounds.origin.x, 1e-6) << i;
        EXPECT_NEAR(b.origin.y, expected[i].bounds.origin.y, 1e-6) << i;
        EXPECT_NEAR(b.size.width, expected[i].bounds.size.width, 1e-6) << i;
        EXPECT_NEAR(b.size.height, expected[i].bounds.size.height, 1e-6) << i;
    }
}

TEST_F(PDFCapture, PathOperatorsBuildInUserSpace) {
    PDFGraphics graphics = captured("10 20 30 40 re f");
    platform::Point points[3];
    // The path starts at the corner with the larger y of the PDF, not at the corner named in re.
    // That corner is at y 20 + 40 = 60 from the bottom, or 732 from the top.
    ASSERT_EQ(pathOf(graphics[0]).elementAt(0, points), platform::PathElement::moveTo);
    EXPECT_EQ(points[0], (platform::Point{10, 792 - 60})) << "origin (x, y + h)";
    // The element with index 2 ends at the opposite corner, x 10 + 30 = 40 and y 20 from the
    // bottom.
    EXPECT_EQ(pathOf(graphics[0]).elementEndPoint(2), (platform::Point{40, 792 - 20}));

    EXPECT_TRUE(captured("5 5 10 10 v 20 20 30 30 y S").empty()) << "v and y need a current point";
    EXPECT_EQ(captured("Q Q 0 0 10 10 re f").size(), 1u) << "a lone Q is ignored";
    // 3 and 7 lie beyond the defined joins and caps, 0 to 2, and both are held at 2.
    graphics = captured("3 j 7 J" + kStroke);
    EXPECT_EQ(styleOf(graphics[0]).lineJoinStyle(), 2u);
    EXPECT_EQ(styleOf(graphics[0]).lineCapStyle(), 2u);
}

TEST_F(PDFCapture, FormsRunInTheirOwnStateUnderTheirMatrix) {
    PDFBuilder builder;
    const std::string inner =
        builder.stream("<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] >>", "0 0 10 10 re f");
    // The matrix moves the form by 100 to the right, and the inner form, drawn from within it,
    // takes the move over.
    const std::string outer =
        builder.stream("<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Matrix [1 0 0 1 100 0] "
                       "/Resources << /XObject << /In " +
                           inner + " >> >> >>",
                       "1 0 0 RG /In Do Q Q Q");
    // The form's own Qs cannot take away the state of the page that drew it.
    builder.page("q 0 1 0 RG /Out Do Q Q Q 0 0 10 10 re S", "<< /XObject << /Out " + outer + " >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    const PDFGraphics& graphics = capture.graphicsArray();
    ASSERT_EQ(graphics.size(), 2u) << "the form inside the form is drawn";
    EXPECT_DOUBLE_EQ(graphics[0]->hiddenBounds().origin.x, 100);
    EXPECT_DOUBLE_EQ(graphics[1]->hiddenBounds().origin.x, 0);
    // Black is the colour from before the q. Red would mean that the form's state leaked out, and
    // green that its Qs had used up the page's saved state.
    EXPECT_TRUE(styleOf(graphics[1]).lineColor()->isEqual(*Color::black()))
        << "the form's colour ends with it";
}

TEST_F(PDFCapture, ResourcesComeFromThePageTree) {
    PDFBuilder builder;
    // The page itself is given no resources, so the name /W can be resolved just through the tree.
    builder.page("/W gs" + kStroke, "");
    builder.pageTreeResources("<< /ExtGState << /W << /LW 4 >> >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    ASSERT_EQ(capture.graphicsArray().size(), 1u);
    EXPECT_DOUBLE_EQ(styleOf(capture.graphicsArray()[0]).lineWidth(), 4.0);
}

TEST_F(PDFCapture, CleanUpMakesShapesAndMergesPaints) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string_view> classes;
    };
    // Paints merge when a fill is followed by the stroke of the same outline; two strokes stay two
    // shapes. A path of one move and one line becomes a line object.
    const Case cases[] = {
        {"fill then stroke of one rectangle", "0 0 100 50 re f 0 0 100 50 re S", {VLDRectangle::kClassName}},
        {"two strokes",
         "0 0 100 50 re S 0 0 100 50 re S",
         {VLDRectangle::kClassName, VLDRectangle::kClassName}},
        {"two elements", "0 0 m 10 10 l S", {VLDLine::kClassName}},
    };
    for (const Case& c : cases) {
        PDFGraphics graphics = captured(c.content);
        // Works on the array in place: graphics are replaced by shapes, and the array gets shorter
        // where paints merge.
        promoteConvertedGraphics(graphics);
        ASSERT_EQ(graphics.size(), c.classes.size()) << c.name;
        for (std::size_t i = 0; i < graphics.size(); ++i)
            EXPECT_EQ(graphics[i]->className(), c.classes[i]) << c.name;
    }
    // Squares by a side difference below 0.01, measured on the path as it stands.
    for (const auto& [height, kind] :
         {std::pair{100.005, VLDSquare::kClassName}, {100.01, VLDRectangle::kClassName}}) {
        const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
        bezier->setBezPath(BezierPath::pathWithRect({{0, 0}, {100, height}}));
        const Ref<VLDGraphic> promoted = promoteBezier(*bezier);
        ASSERT_TRUE(promoted) << height;
        EXPECT_EQ(promoted->className(), kind) << height;
    }
    // B captures a fill and a stroke as two graphics. After the merge a single one carries both
    // paints, with the stroke's width and colour and its stroke in front.
    PDFGraphics merged = captured("0 0 1 RG 3 w 0 0 100 50 re B");
    promoteConvertedGraphics(merged);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_TRUE(styleOf(merged[0]).drawsFill());
    EXPECT_TRUE(styleOf(merged[0]).drawsLine());
    EXPECT_DOUBLE_EQ(styleOf(merged[0]).lineWidth(), 3.0);
    EXPECT_DOUBLE_EQ(styleOf(merged[0]).lineColor()->blueComponent(), 1.0);
    EXPECT_EQ(styleOf(merged[0]).strokePosition(), kStrokePositionFront);
}

TEST_F(PDFCapture, CleanUpFoldsImagesAndCrops) {
    PDFBuilder builder;
    // Both pixels are the same green, which is what lets the image count as a single colour.
    const std::string image = builder.stream("<< /Type /XObject /Subtype /Image /Width 2 /Height 1 "
                                             "/BitsPerComponent 8 /ColorSpace /DeviceRGB >>",
                                             std::string("\x00\xFF\x00\x00\xFF\x00", 6));
    // The clip is a square of 50, set after the rectangle and outside the q pairs, so the three
    // images after it share it. Each is 40 wide and high and starts at 20 in at least one
    // direction, so it reaches 60 and has to be cropped.
    builder.page("q 10 0 0 10 300 300 cm /Im Do Q 0 0 0 RG 0 0 100 50 re S "
                 "0 0 50 50 re W n q 40 0 0 40 20 20 cm /Im Do Q q 40 0 0 40 0 20 cm /Im Do Q "
                 "q 40 0 0 40 20 0 cm /Im Do Q",
                 "<< /XObject << /Im " + image + " >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    PDFGraphics graphics = capture.graphicsArray();
    // Before the clean-up there are the first image, the stroked rectangle and three separate
    // crops.
    ASSERT_EQ(graphics.size(), 5u);
    promoteConvertedGraphics(graphics);
    // What is left is the rectangle, with the first image folded into it, and one crop that
    // gathers the three with the same clip.
    ASSERT_EQ(graphics.size(), 2u);
    ASSERT_EQ(graphics[0]->className(), VLDRectangle::kClassName);
    EXPECT_TRUE(styleOf(graphics[0]).drawsFill()) << "the one-colour image became its fill";
    EXPECT_DOUBLE_EQ(styleOf(graphics[0]).fillColor()->greenComponent(), 1.0);
    const auto* crop = dynamic_cast<const VLDCrop*>(graphics[1].get());
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->groupArray().size(), 4u) << "three images and one clip";
}

TEST_F(PDFCapture, ConversionPlacesTheGroupWhereThePageIsDrawn) {
    PDFBuilder builder;
    builder.page("0 0 100 50 re f", "<< >>", 200);
    builder.page("0 0 60 40 re f", "<< >>", 200);
    const auto data = std::make_shared<const platform::PlistData>(builder.bytes());
    const Ref<VLDPDFImage> image = VLDPDFImage::imageWithPDFData(data);
    // Page numbers count from 0, so this is the second page, whose fill of 60 by 40 differs from
    // the first page's and tells the two apart.
    image->setPageNumber(1);
    // Placed upright as the import places pages: mirrored about the page's middle.
    image->setCombinedTransforms(
        VLDAffineTrans(platform::AffineTransform(platform::AffineTransformStruct{1, 0, 0, -1, 0, 200})));
    // The transformation has changed, so the stored bounds are marked as no longer valid.
    image->setHiddenBoundsValid(false);
    EXPECT_TRUE(image->acceptsConvertToClass(VLDGroup::kClassName));
    std::vector<Ref<VLDGraphic>> made = image->convertToClass(VLDGroup::kClassName);
    ASSERT_EQ(made.size(), 1u);
    const auto& group = dynamic_cast<const VLDGroup&>(*made[0]);
    ASSERT_EQ(group.groupArray().size(), 1u) << "the page shown, alone";
    // The fill lies at the bottom of a page 200 high, so in y-down coordinates its top is 200 - 40
    // = 160.
    EXPECT_EQ(group.groupArray()[0]->hiddenBounds(), platform::makeRect(0, 160, 60, 40)) << "untransformed";

    // The offsets 30 and 210 in place of 0 and 200 move the upright page by 30 across and 10 down,
    // so the fill goes from (0, 160) to (30, 170).
    image->setCombinedTransforms(
        VLDAffineTrans(platform::AffineTransform(platform::AffineTransformStruct{1, 0, 0, -1, 30, 210})));
    made = image->convertToClass(VLDGroup::kClassName);
    ASSERT_EQ(made.size(), 1u);
    const auto& moved = dynamic_cast<const VLDGroup&>(*made[0]);
    EXPECT_DOUBLE_EQ(moved.groupArray()[0]->hiddenBounds().origin.x, 30);
    EXPECT_DOUBLE_EQ(moved.groupArray()[0]->hiddenBounds().origin.y, 170);

    PDFBuilder empty;
    empty.page("");
    const Ref<VLDPDFImage> blank =
        VLDPDFImage::imageWithPDFData(std::make_shared<const platform::PlistData>(empty.bytes()));
    // A page that draws nothing gives an empty result, not a group without members.
    EXPECT_TRUE(blank->convertToClass(VLDGroup::kClassName).empty());
}

TEST_F(PDFCapture, AnEPSImageConvertsThroughItsPDF) {
    const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n%%EndComments\n"
                            "0 0 1 setrgbcolor 0 0 20 10 rectfill\nshowpage\n%%EOF\n";
    const Ref<VLDEPSImage> image =
        VLDEPSImage::imageWithEPSData(std::make_shared<const platform::PlistData>(eps.begin(), eps.end()));
    // The image object exists either way; its missing representation shows that the PostScript
    // could not be turned into a PDF here.
    if (!image->epsImageRep())
        GTEST_SKIP() << "no PostScript interpreter";
    EXPECT_TRUE(image->acceptsConvertToClass(VLDGroup::kClassName));
    const std::vector<Ref<VLDGraphic>> made = image->convertToClass(VLDGroup::kClassName);
    ASSERT_EQ(made.size(), 1u);
    const auto& group = dynamic_cast<const VLDGroup&>(*made[0]);
    ASSERT_FALSE(group.groupArray().empty());
    // The program sets blue before it fills, so a blue fill shows that its own drawing came
    // through.
    EXPECT_DOUBLE_EQ(styleOf(group.groupArray()[0]).fillColor()->blueComponent(), 1.0);
}

TEST_F(PDFCapture, HostileInputEndsCleanly) {
    PDFBuilder builder;
    const std::string form =
        builder.stream("<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] >>", "0 0 1 1 re f /F Do");
    // The form's resources name the form itself, so drawing it would go on without end unless
    // nesting is stopped. The key is set afterwards because the reference exists only once the
    // stream has been written.
    builder.setKey(form, "/Resources", "<< /XObject << /F " + form + " >> >>");
    const std::string cell =
        builder.stream("<< /PatternType 1 /PaintType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 >>",
                       "/Pattern cs /P scn 0 0 1 1 re f");
    // The same circle for a pattern: the cell paints its own rectangle with the pattern it
    // defines.
    builder.setKey(cell, "/Resources", "<< /Pattern << /P " + cell + " >> >>");
    const std::string mask =
        builder.stream("<< /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                       std::string("\x80", 1));
    // The image is its own soft mask.
    builder.setKey(mask, "/SMask", mask);
    // The size promises 30000 x 30000 x 3 bytes, 2.7 billion, and the data has 4, so the memory
    // must not be reserved on the word of the dictionary.
    const std::string huge =
        builder.stream("<< /Subtype /Image /Width 30000 /Height 30000 /BitsPerComponent 8 "
                       "/ColorSpace /DeviceRGB >>",
                       "tiny");
    // One page brings it all together: 3000 saved states, the form, the pattern, both images, and
    // a separation space based on a separation over an indexed space.
    builder.page(
        std::string(3000, 'q') + " /F Do /Pattern cs /P scn 0 0 5 5 re f /M Do /H Do "
                                 "/Sep cs 1 sc 0 0 1 1 re f Q Q Q",
        "<< /XObject << /F " + form + " /M " + mask + " /H " + huge + " >> /Pattern << /P " + cell +
            " >> /ColorSpace << /Sep [/Separation /A [/Separation /B [/Indexed [/DeviceRGB] 0 <000000>] "
            "<< >>] << >>] >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    EXPECT_FALSE(capture.graphicsArray().empty());
    // 3000 q operators were run, so the bound shows that states stop being pushed beyond a limit.
    EXPECT_LE(capture.stateStackDepth(), 1100u);

    const platform::PlistData garbage{'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n', 'x'};
    VLDPDFCapture broken;
    broken.captureDrawPDF(garbage);
    // The header is followed by no readable document. Asking for the group afterwards must give
    // null, whatever the capture returned.
    EXPECT_FALSE(broken.stopCaptureDraw());

    PDFBuilder many;
    std::string content;
    for (int i = 0; i < 10; ++i)
        content += "0 0 1 1 re f ";
    many.page(content);
    many.page(content);
    VLDPDFCapture::Limits limits;
    limits.graphics = 4;
    // The two pages hold 20 rectangles, and the limit stops the capture at the fourth.
    VLDPDFCapture bounded(nullptr, limits);
    ASSERT_TRUE(bounded.captureDrawPDF(many.bytes()));
    EXPECT_EQ(bounded.graphicsArray().size(), 4u);
    // Back to the defaults, so that the limit of 4 graphics does not hide the effect of the page
    // limit: one page gives its full 10.
    limits = {};
    limits.pages = 1;
    VLDPDFCapture onePage(nullptr, limits);
    ASSERT_TRUE(onePage.captureDrawPDF(many.bytes()));
    EXPECT_EQ(onePage.graphicsArray().size(), 10u);
}

TEST_F(PDFCapture, MissingFontsAreReportedOncePerConversionEachNameOnce) {
    PDFBuilder builder;
    const std::string fonts =
        "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+NoSuchFace-Bold >> "
        "/F2 << /Type /Font /Subtype /Type1 /BaseFont /NoSuchOther >> >> >>";
    // F1 is used twice on this page and again on the next one, in two sizes, to show that a
    // repeated name is not listed again.
    builder.page("BT /F1 12 Tf 10 10 Td (A) Tj /F2 12 Tf (B) Tj /F1 10 Tf (C) Tj ET", fonts);
    builder.page("BT /F1 12 Tf 10 10 Td (D) Tj ET", fonts);
    std::vector<std::vector<VLDMissingFont>> reports;
    // The hooks just gather what they are told. The list lives outside the struct and is reached
    // through a pointer that has to be set before the hooks are installed.
    struct Reports final : PDFConversionHooks {
        bool autoCombineText() const override { return true; }
        void reportFontsNotFound(GraphicDocument*, const std::vector<VLDMissingFont>& names) override {
            reports->push_back(names);
        }
        bool recordFontConversions() const override { return false; }
        void fontConversionsRecorded(GraphicDocument*) override {}
        std::vector<std::vector<VLDMissingFont>>* reports;
    } told;
    told.reports = &reports;
    installPDFConversionHooks(&told);
    const Ref<VLDGroup> group = capturePDFGraphics(builder.bytes(), nullptr);
    // Taken off before the checks, so that an ASSERT that leaves the test cannot leave a pointer
    // to a dead local behind.
    installPDFConversionHooks(nullptr);
    ASSERT_TRUE(group);
    ASSERT_EQ(reports.size(), 1u);
    // Each with the installed face of its kind that draws it.
    EXPECT_EQ(reports[0], (std::vector<VLDMissingFont>{{"NoSuchFace-Bold", "DejaVuSans-Bold"},
                                                       {"NoSuchOther", "DejaVuSans"}}));
}

TEST_F(PDFCapture, RotatedTextBecomesARotatedTextArea) {
    PDFBuilder builder;
    // The text matrix 0 1 -1 0 turns the baseline a quarter turn, so that the text runs up the
    // page.
    builder.page("BT /F1 18 Tf 0 1 -1 0 300 400 Tm (Rotated text) Tj ET",
                 "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans >> >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    ASSERT_EQ(capture.graphicsArray().size(), 1u);
    const Ref<VLDGroup> group = capture.stopCaptureDraw();
    ASSERT_TRUE(group);
    const auto* area = dynamic_cast<const VLDTextArea*>(group->groupArray().front().get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->vldContents()->utf8String(), "Rotated text");
    // Up the page, which is down in the y-down drawing.
    EXPECT_NEAR(area->rotateRadiansText(), 3 * std::numbers::pi / 2, 1e-9);
}

TEST_F(PDFCapture, RunsJoinedAsNextLinesShowAllTheirText) {
    // The second run starts at the first one's x, far below it, so the two become one area. The joined
    // text wraps so that a line of the smaller first run's font takes the larger font's height: the box
    // must still hold every line.
    PDFBuilder builder;
    // The first run is stretched to twice its width by its matrix. The second BT starts with a
    // fresh text matrix, so the stretch does not carry over to the second run, which starts 100
    // lower at the same x.
    builder.page(
        "BT /F1 18 Tf 2 0 0 1 72 300 Tm (Stretched) Tj ET BT /F1 20 Tf 72 200 Td (mapped by tounicode) Tj ET",
        "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans >> >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    ASSERT_EQ(capture.graphicsArray().size(), 1u);
    const Ref<VLDGroup> group = capture.stopCaptureDraw();
    ASSERT_TRUE(group);
    const auto& area = dynamic_cast<const VLDTextArea&>(*group->groupArray().front());
    // The second run starts a line of its own: run on, its first word would join the first run's last.
    EXPECT_EQ(area.vldContents()->utf8String(), "Stretched\nmapped by tounicode");
    // The height the text needs is measured anew from the area's own layout and may pass the box
    // by no more than a rounding error.
    EXPECT_LE(VLDTextAreaGlyphMeasures(area).importDetermineHeight(), area.hiddenBounds().size.height + 0.01);
}

TEST_F(PDFCapture, CompositeFontsWithoutToUnicodeReadThroughTheirCharacterCollection) {
    if (!std::filesystem::exists(VLDPDFCharacterCollections::dataFolder() / "cidToUnicode" / "Adobe-Japan1"))
        GTEST_SKIP() << "the PDF CMaps (poppler-data) are not installed";
    struct Case {
        const char* encoding;
        const char* ordering;
        const char* shown;
        const char* text;
    };
    const Case cases[] = {
        // Identity codes are CIDs of the collection: 34 and 35 are A and B in Japan1.
        {"Identity-H", "Japan1", "<00220023>", "AB"},
        // Shift-JIS because the encoding says so, through the collection's CMap.
        {"90ms-RKSJ-H", "Japan1", "<82A082A2>", "\u3042\u3044"},
        {"UniGB-UCS2-H", "GB1", "<4E2D6587>", "\u4E2D\u6587"},
        {"KSCms-UHC-H", "Korea1", "<B0A1>", "\uAC00"},
        {"UniCNS-UCS2-H", "CNS1", "<4E2D>", "\u4E2D"},
    };
    // The face is not installed and there is no ToUnicode map, so the characters can come just
    // from the encoding and the collection named in /CIDSystemInfo.
    for (const Case& c : cases) {
        PDFBuilder builder;
        builder.page(std::string("BT /F1 24 Tf 72 700 Td ") + c.shown + " Tj ET",
                     std::string("<< /Font << /F1 << /Type /Font /Subtype /Type0 /BaseFont /NoSuchCJKFace "
                                 "/Encoding /") +
                         c.encoding +
                         " /DescendantFonts [ << /Type /Font /Subtype /CIDFontType0 /BaseFont /NoSuchCJKFace "
                         "/CIDSystemInfo << /Registry (Adobe) /Ordering (" +
                         c.ordering + ") /Supplement 0 >> >> ] >> >> >>");
        VLDPDFCapture capture;
        ASSERT_TRUE(capture.captureDrawPDF(builder.bytes())) << c.encoding;
        const Ref<VLDGroup> group = capture.stopCaptureDraw();
        ASSERT_TRUE(group && !group->groupArray().empty()) << c.encoding;
        const auto* area = dynamic_cast<const VLDTextArea*>(group->groupArray().front().get());
        ASSERT_NE(area, nullptr) << c.encoding;
        EXPECT_EQ(area->vldContents()->utf8String(), c.text) << c.encoding;
    }
}

namespace {

// Gives an empty string when the face is not installed, which the tests below take as the sign to
// skip. A real program is needed because the case that must work has to be loaded as a font.
std::string fontProgramBytes() {
    const Ref<const platform::Font> installed = platform::Font::withName("DejaVuSans", 12);
    if (!installed)
        return {};
    std::ifstream file(installed->face().file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A page in a face nobody has installed, whose program the PDF embeds.
std::vector<std::uint8_t> pageWithEmbeddedProgram(const std::string& program,
                                                  const std::string& programKeys) {
    PDFBuilder builder;
    const std::string file = builder.stream("<< " + programKeys + " >>", program);
    // The name carries a subset prefix and belongs to no installed face, so the text can be drawn
    // in it just by means of the embedded program.
    builder.page("BT /F1 24 Tf 72 700 Td (Embedded) Tj ET",
                 "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+VelonmarTestFace "
                 "/Encoding /WinAnsiEncoding /FontDescriptor << /Type /FontDescriptor /FontName "
                 "/ABCDEF+VelonmarTestFace /Flags 32 /FontFile2 " +
                     file + " >> >> >> >>");
    return builder.bytes();
}

} // namespace

TEST_F(PDFCapture, EmbeddedFontProgramsDrawTheirTextOrFallBackWithOneReport) {
    const std::string program = fontProgramBytes();
    if (program.empty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    struct Case {
        const char* name;
        std::string program;
        std::string keys;
        bool used;
    };
    std::string wrongTables = program;
    // Every table record points past the end of the file.
    for (std::size_t record = 12; record + 16 <= 12 + 16 * 20 && record + 16 <= wrongTables.size();
         record += 16)
        for (std::size_t i = 8; i < 12; ++i)
            wrongTables[record + i] = '\x7F';
    // The cases fail at different depths: tables that are missing because the file ends at byte
    // 600, a directory that points nowhere, a stated length of 2147483648, one more than a signed
    // 32-bit number can hold, over 300 bytes of data, and bytes with no font header at all.
    const Case cases[] = {
        {"whole", program, "/Length1 " + std::to_string(program.size()), true},
        {"cut short", program.substr(0, 600), "", false},
        {"wrong tables", wrongTables, "", false},
        {"2 GB claimed", program.substr(0, 300), "/Length1 2147483648", false},
        {"no font at all", std::string(4000, 'x'), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLDPDFCapture capture;
        ASSERT_TRUE(capture.captureDrawPDF(pageWithEmbeddedProgram(c.program, c.keys)));
        const Ref<VLDGroup> group = capture.stopCaptureDraw();
        ASSERT_TRUE(group && !group->groupArray().empty());
        const auto* area = dynamic_cast<const VLDTextArea*>(group->groupArray().front().get());
        ASSERT_NE(area, nullptr);
        // The text comes from the codes and the encoding, so it must be right even when the
        // program cannot be used.
        EXPECT_EQ(area->vldContents()->utf8String(), "Embedded");
        const Ref<const platform::Font> font = area->vldContents()->attributesAtIndex(0).font();
        ASSERT_TRUE(font);
        if (c.used) {
            // Found by the name without its subset prefix, and the font is missing from nobody.
            EXPECT_EQ(font->familyName(), "VelonmarTestFace");
            EXPECT_TRUE(font->face().isApplicationFont());
            EXPECT_TRUE(capture.fontsNotFound().empty());
            EXPECT_TRUE(capture.fontReports().empty());
            EXPECT_NE(font->glyphForCharacter('E'), 0u);
        } else {
            EXPECT_FALSE(font->face().isApplicationFont());
            EXPECT_EQ(capture.fontReports().size(), 1u);
            ASSERT_EQ(capture.fontsNotFound().size(), 1u);
            EXPECT_EQ(capture.fontsNotFound()[0].name, "VelonmarTestFace");
            EXPECT_EQ(capture.fontsNotFound()[0].standIn, font->fontName());
        }
    }
}

TEST_F(PDFCapture, RecordedConversionsSayHowEachFontWasFound) {
    const std::string program = fontProgramBytes();
    if (program.empty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    PDFBuilder builder;
    const std::string file = builder.stream("<< >>", program);
    // The runs use three fonts, one for each way of finding it: F1 is installed, F2 brings its own
    // program, and F3 is neither installed nor embedded.
    builder.page("BT /F1 12 Tf 72 700 Td (Installed) Tj ET BT /F2 12 Tf 72 600 Td (Own) Tj ET "
                 "BT /F3 12 Tf 72 500 Td (Missing) Tj ET",
                 "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans >> "
                 "/F2 << /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+VelonmarOwnFace /FontDescriptor "
                 "<< /Type /FontDescriptor /FontName /ABCDEF+VelonmarOwnFace /Flags 32 /FontFile2 " +
                     file +
                     " >> >> /F3 << /Type /Font /Subtype /Type1 /BaseFont /NoSuchSerif-Roman >> >> >>");
    // Runs kept apart, so that each keeps the record of its own font.
    struct Recording final : PDFConversionHooks {
        bool autoCombineText() const override { return false; }
        void reportFontsNotFound(GraphicDocument*, const std::vector<VLDMissingFont>&) override {}
        bool recordFontConversions() const override { return true; }
        void fontConversionsRecorded(GraphicDocument*) override { ++told; }
        int told = 0;
    } hooks;
    installPDFConversionHooks(&hooks);
    const Ref<VLDGroup> group = capturePDFGraphics(builder.bytes(), nullptr);
    // Removed before the first ASSERT, since the hooks are a local object and the installed
    // pointer must not outlive it.
    installPDFConversionHooks(nullptr);
    ASSERT_TRUE(group);
    EXPECT_EQ(hooks.told, 1);
    std::vector<Ref<VLDFontConversionRecord>> records;
    group->loadFontConversionInfo(&records);
    struct Case {
        const char* external;
        const char* used;
        std::int32_t bits;
    };
    const Case cases[] = {
        {"DejaVuSans", "DejaVu Sans", VLDFontConversionRecord::kSystemFontMatch},
        {"VelonmarOwnFace", "VelonmarOwnFace", VLDFontConversionRecord::kEmbeddedFontGlyphsUsed},
        {"NoSuchSerif-Roman", "DejaVu Serif",
         VLDFontConversionRecord::kNoSystemFontMatch | VLDFontConversionRecord::kGenericFontUsed},
    };
    // An ASSERT, because the loop below uses one index for both lists.
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A name that is absent reads as an empty string, so it fails the comparison and does not
        // end the test with an exception.
        EXPECT_EQ(records[i]->externalFontFamilyName().value_or(""), cases[i].external) << i;
        EXPECT_EQ(records[i]->osxFontFamilyName().value_or(""), cases[i].used) << i;
        EXPECT_EQ(records[i]->fontConversionBits(), cases[i].bits) << i;
    }
}

TEST_F(PDFCapture, ALineJoinedBelowKeepsThePDFsDistanceBetweenBaselines) {
    // Two runs at one x, 100 points apart: far more than a line of the font.
    PDFBuilder builder;
    builder.page("BT /F1 12 Tf 72 700 Td (Title) Tj ET BT /F1 12 Tf 72 600 Td (Below) Tj ET",
                 "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans >> >> >>");
    VLDPDFCapture capture;
    ASSERT_TRUE(capture.captureDrawPDF(builder.bytes()));
    ASSERT_EQ(capture.graphicsArray().size(), 1u);
    const auto& area = dynamic_cast<const VLDTextArea&>(*capture.graphicsArray().front());
    ASSERT_EQ(area.vldContents()->utf8String(), "Title\nBelow");
    // "Title" takes the characters 0 to 4 and the line break 5, so 6 is the B of "Below". Its
    // baseline must lie 700 - 600 = 100 below the first, although a line at 12 points would take
    // far less.
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(area).glyphOriginOfCharacter(6).y -
                    VLDTextAreaGlyphMeasures(area).glyphOrigin().y,
                100, 0.5);
    // The box must include the added distance between the lines, or the second one would fall
    // outside it.
    EXPECT_LE(VLDTextAreaGlyphMeasures(area).importDetermineHeight(), area.hiddenBounds().size.height + 0.01);
}
