/*
 * Checks what clip paths, masks, filters and image elements of an SVG become: crops, unchanged
 * graphics, pictures or nothing. The clip and embedded-picture tests put a fragment into a small
 * svg element, read it through readSVG and inspect the top-level graphics and their bounds. Tests
 * of scaling repeat at a pixel scale of 0.8, where user units and drawing units differ. The
 * linked-image tests work on real files in a temporary folder that they remove again. Pictures are
 * made in memory as PNG bytes or SVG text and embedded as data URIs.
 */
#include "SVGReadFixture.h"

#include "TestTempPath.h"
#include "exchange/svg/reader/VLDSVGEmbeddedDrawing.h"
#include "exchange/svg/reader/VLDSVGLinkedImage.h"
#include "foundation/VLDErrorCatalogue.h"
#include "images/VLDImage.h"
#include "model/VLDCrop.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GzipData.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using svgread::readSVG;
namespace fs = std::filesystem;

namespace {

// The clip stands before the shape, so it is already known when the shape refers to it. The scale
// of 1 keeps the expected bounds equal to the numbers in the SVG text.
svgread::Read readClipped(const std::string& clip, const std::string& shape, double pixelScale = 1.0) {
    return readSVG("<svg width='400' height='400'><defs>" + clip + "</defs>" + shape + "</svg>", pixelScale);
}

// A crop or a group counts as one graphic here, while Read::paths() descends into groups. The
// pointers belong to the layers of the Read and must not outlive it.
std::vector<const VLDGraphic*> topGraphics(const svgread::Read& read) {
    std::vector<const VLDGraphic*> out;
    for (const auto& layer : read.layers)
        for (const auto& graphic : layer->layerGraphics())
            out.push_back(graphic.get());
    return out;
}

void expectRectNear(const platform::Rect& got, const platform::Rect& want, const std::string& name) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3) << name;
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3) << name;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << name;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << name;
}

// The one graphic read: unchanged for outcome 1, else a crop whose crop path has cropBounds, answered for
// further checks; null when it is not as expected.
const VLDCrop* expectKeptOrCropped(const svgread::Read& read, int outcome, const platform::Rect& cropBounds,
                                   const std::string& name) {
    const auto top = topGraphics(read);
    EXPECT_EQ(top.size(), 1u) << name;
    // The ASSERT macros work only in functions returning void, so a wrong count is reported above
    // and then guarded against by hand: the first element is touched only when there is exactly
    // one.
    const auto* crop = top.size() == 1 ? dynamic_cast<const VLDCrop*>(top[0]) : nullptr;
    if (outcome == 1) {
        EXPECT_EQ(crop, nullptr) << name;
        return nullptr;
    }
    EXPECT_NE(crop, nullptr) << name;
    // A crop without a crop path passes the check above, so it is reported separately before its
    // bounds are read.
    if (!crop || !crop->cropPath()) {
        ADD_FAILURE() << name << ": no crop path";
        return nullptr;
    }
    expectRectNear(crop->cropPath()->bezPath()->bounds(), cropBounds, name);
    return crop;
}

// No pixel is set, because the tests using these bytes look at size, count and readability and not
// at colours.
std::vector<std::uint8_t> pngBytes(int wide, int high) {
    const auto rep =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const std::vector<unsigned char> png = rep->representationUsingType(platform::BitmapFileType::png);
    return {png.begin(), png.end()};
}

// Three bytes form a 24-bit number that is cut into four 6-bit indices into the alphabet. The
// bytes of "not" are 6E 6F 74, giving the indices 27, 38, 61 and 52 and so "bm90".
std::string base64Of(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t(bytes[i]) << 16) |
                                (i + 1 < bytes.size() ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        // At the end of the data, absent bytes count as zero in the number and their characters
        // become padding: a lone "n" gives "bg==".
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Looks at the top level only. Null is also a useful answer: tests of embedded SVG pictures use it
// to show that no bitmap was made.
const VLDImage* firstImage(const svgread::Read& read) {
    for (const VLDGraphic* g : topGraphics(read))
        if (const auto* image = dynamic_cast<const VLDImage*>(g))
            return image;
    return nullptr;
}

} // namespace

// The clip's relation to the graphic decides the outcome. One that encloses the graphic leaves it
// alone, one that misses it or has no area removes it, and one that cuts it wraps it in a crop.
TEST(SVGClipImport, ClipPathsCropKeepOrDropTheGraphic) {
    const std::string rect = "<rect x='10' y='10' width='100' height='50' clip-path='url(#c)'/>";
    struct Case {
        const char* name;
        std::string clip;
        std::string shape;
        // 0 dropped, 1 unchanged, 2 cropped
        int outcome;
        platform::Rect cropBounds;
    };
    // Expected bounds are those of the clip itself, not of its overlap with the graphic: a circle
    // at 10,10 with radius 20 gives -10 to 30 each way. For curves they follow the curve and not
    // its control points: with control points at y = 40 the curve peaks at t = 0.5, where y = 15 +
    // 15 = 30.
    const Case cases[] = {
        {"enclosing rectangle", "<clipPath id='c'><rect width='300' height='300'/></clipPath>", rect, 1, {}},
        {"rectangle beside it",
         "<clipPath id='c'><rect x='200' width='30' height='30'/></clipPath>",
         rect,
         0,
         {}},
        {"circle over part of it",
         "<clipPath id='c'><circle cx='10' cy='10' r='20'/></clipPath>",
         rect,
         2,
         {{-10, -10}, {40, 40}}},
        {"two rectangles",
         "<clipPath id='c'><rect width='20' height='20'/><rect x='50' width='20' height='20'/>"
         "</clipPath>",
         rect,
         2,
         {{0, 0}, {70, 20}}},
        // A clip without area hides everything it clips.
        {"a line encloses nothing", "<clipPath id='c'><line x2='100' y2='100'/></clipPath>", rect, 0, {}},
        {"a straight curve encloses nothing",
         "<clipPath id='c'><path d='M0,0 C10,10 20,20 30,30'/></clipPath>",
         rect,
         0,
         {}},
        {"an empty clip", "<clipPath id='c'/>", rect, 0, {}},
        // Few elements, yet an area: an open polyline and a curve with its chord fill what they enclose.
        {"an open triangle of three elements",
         "<clipPath id='c'><path d='M0,0 L60,0 L60,40'/></clipPath>",
         rect,
         2,
         {{0, 0}, {60, 40}}},
        {"a curve closed by its chord",
         "<clipPath id='c'><path d='M0,0 C0,40 80,40 80,0'/></clipPath>",
         rect,
         2,
         {{0, 0}, {80, 30}}},
        {"a group is cropped whole",
         "<clipPath id='c'><circle cx='10' cy='10' r='20'/></clipPath>",
         "<g clip-path='url(#c)'><rect width='50' height='50'/><rect x='60' width='5' height='5'/></g>",
         2,
         {{-10, -10}, {40, 40}}},
        {"the clip follows the element's transform",
         "<clipPath id='c'><circle cx='10' cy='10' r='20'/></clipPath>",
         "<rect width='100' height='50' transform='translate(100 0)' clip-path='url(#c)'/>",
         2,
         {{90, -10}, {40, 40}}},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readClipped(c.clip, c.shape);
        platform::Ref<const platform::ErrorInfo> nothingDrawn;
        svgNoGraphicsError(&nothingDrawn);
        // Removing the only graphic leaves an empty drawing, which the reader reports as an error.
        // The expected code is taken from the function that creates that error, so no number has
        // to be repeated here.
        ASSERT_EQ(read.errorCode(), c.outcome == 0 ? nothingDrawn->code() : 0) << c.name;
        if (c.outcome == 0) {
            EXPECT_TRUE(topGraphics(read).empty()) << c.name;
            continue;
        }
        const VLDCrop* crop = expectKeptOrCropped(read, c.outcome, c.cropBounds, c.name);
        if (!crop)
            continue;
        // A crop holds what it clips as member 0 and its crop path as member 1. A clipped group is
        // one member too, so the count is two there as well.
        ASSERT_EQ(crop->groupArray().size(), 2u) << c.name;
        EXPECT_EQ(crop->cropPath(), crop->groupArray()[1].get()) << c.name;
        // SVG shapes are filled unless told otherwise, so a crop path that kept its fill would
        // paint over the graphic it is meant to cut.
        EXPECT_FALSE(crop->cropPath()->graphicStyle()->drawsFill()) << c.name;
    }
}

// A clip path is found by its id, the first of an id holding it, among any number of others; one known
// before its use is read once, whether it crops or changes nothing, and one further down takes the
// second pass.
TEST(SVGClipImport, ClipPathsAreFoundByIdAndKnownOnesReadInOnePass) {
    const std::string rect = "<rect x='10' y='10' width='100' height='50' clip-path='url(#c)'/>";
    const std::string circle = "<clipPath id='c'><circle cx='10' cy='10' r='20'/></clipPath>";
    std::string many;
    // Clip number i starts at x = 2i, so the crop's bounds tell which clip was found. For c39 that
    // is x = 78.
    for (int i = 0; i < 40; ++i)
        many += "<clipPath id='c" + std::to_string(i) + "'><rect x='" + std::to_string(2 * i) +
                "' width='30' height='30'/></clipPath>";
    struct Case {
        const char* name;
        std::string text;
        int passes;
        // 1 unchanged, 2 cropped
        int outcome;
        platform::Rect cropBounds;
    };
    const Case cases[] = {
        {"a known clip that changes nothing",
         "<defs><clipPath id='c'><rect width='300' height='300'/></clipPath></defs>" + rect,
         1,
         1,
         {}},
        {"a known clip that crops", "<defs>" + circle + "</defs>" + rect, 1, 2, {{-10, -10}, {40, 40}}},
        {"a clip further down", rect + "<defs>" + circle + "</defs>", 2, 2, {{-10, -10}, {40, 40}}},
        {"the first of many",
         "<defs>" + many + "</defs><rect x='10' y='10' width='100' height='50' clip-path='url(#c0)'/>",
         1,
         2,
         {{0, 0}, {30, 30}}},
        {"the last of many",
         "<defs>" + many + "</defs><rect x='10' y='10' width='100' height='50' clip-path='url(#c39)'/>",
         1,
         2,
         {{78, 0}, {30, 30}}},
        {"the first of one id",
         "<defs>" + circle + "<clipPath id='c'><rect width='5' height='5'/></clipPath></defs>" + rect,
         1,
         2,
         {{-10, -10}, {40, 40}}},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG("<svg width='400' height='400'>" + c.text + "</svg>", 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        // The pass count is checked besides the result, because a needless second pass would give
        // the same drawing. Only the clip defined after its use may take two.
        EXPECT_EQ(read.passes, c.passes) << c.name;
        expectKeptOrCropped(read, c.outcome, c.cropBounds, c.name);
    }
}

TEST(SVGClipImport, TheClipRuleDecidesWhatAClipEnclosesAndNothingElse) {
    // A square with a square hole; what encloses is its clip-rule, inherited, never its fill-rule.
    const std::string ring = "d='M20 20 H180 V180 H20 Z M60 60 H140 V140 H60 Z'";
    // Both squares of the ring run the same way round, so the winding number within the inner one
    // is 2. The non-zero rule counts that area as enclosed, while the even-odd rule leaves it
    // open, so the two rules clip differently.
    const std::string rect = "<rect width='200' height='200' clip-path='url(#c)'/>";
    struct Case {
        const char* name;
        std::string clip;
        platform::WindingRule rule;
    };
    const Case cases[] = {
        {"default", "<clipPath id='c'><path " + ring + "/></clipPath>", platform::WindingRule::nonZero},
        {"on the path", "<clipPath id='c'><path clip-rule='evenodd' " + ring + "/></clipPath>",
         platform::WindingRule::evenOdd},
        {"inherited from the clip path", "<clipPath id='c' clip-rule='evenodd'><path " + ring + "/></clipPath>",
         platform::WindingRule::evenOdd},
        {"a fill-rule does not clip", "<clipPath id='c'><path fill-rule='evenodd' " + ring + "/></clipPath>",
         platform::WindingRule::nonZero},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readClipped(c.clip, rect);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        const auto top = topGraphics(read);
        ASSERT_EQ(top.size(), 1u) << c.name;
        const auto* crop = dynamic_cast<const VLDCrop*>(top[0]);
        ASSERT_NE(crop, nullptr) << c.name;
        ASSERT_NE(crop->cropPath(), nullptr) << c.name;
        EXPECT_EQ(crop->cropPath()->bezPathForDrawing()->windingRule(), c.rule) << c.name;
    }
    // Outside a clip path the clip-rule fills nothing differently.
    const svgread::Read filled = readSVG("<svg width='200' height='200'><path clip-rule='evenodd' " + ring +
                                         "/><path fill-rule='evenodd' " + ring + "/></svg>", 1.0);
    const auto paths = filled.paths();
    ASSERT_EQ(paths.size(), 2u);
    // The first path carries only an even-odd clip-rule and must keep the non-zero default. The
    // second shows that the even-odd rule does arrive when it is given as a fill-rule.
    EXPECT_EQ(paths[0]->graphicStyle()->vldWindingRule(), kWindingRuleNonZero);
    EXPECT_EQ(paths[1]->graphicStyle()->vldWindingRule(), kWindingRuleEvenOdd);
}

// The mask is used twice and the filter twice, once as an attribute and once within a style, yet
// each effect may add only one warning.
TEST(SVGClipImport, MasksAndFiltersAreLeftOutWithOneNoteAndTheirGraphicsDrawnWhole) {
    const svgread::Read read = readSVG(
        "<svg width='200' height='200'><mask id='m'><rect width='10' height='10' fill='white'/></mask>"
        "<filter id='f'><feGaussianBlur stdDeviation='5'/></filter>"
        "<rect width='50' height='50' fill='#008000' mask='url(#m)'/>"
        "<rect x='60' width='50' height='50' fill='#008000' mask='url(#m)' filter='url(#f)'/>"
        "<rect x='120' width='50' height='50' fill='#008000' style='filter:url(#f)'/></svg>",
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto paths = read.paths();
    // The text holds four rectangles. The one inside the mask element is not part of the drawing,
    // which leaves three.
    ASSERT_EQ(paths.size(), 3u);
    for (const VLDBezier* path : paths)
        EXPECT_EQ(svgread::rgba(path->graphicStyle()->fillColor()), (std::vector<double>{0, 128.0 / 255, 0, 1}));
    const std::vector<std::string> warnings = read.delegate->importWarnings();
    for (const std::string_view effect : {"mask: ", "filter: "})
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [&](const std::string& warning) { return warning.starts_with(effect); }),
                  1)
            << effect;
}

TEST(SVGClipImport, BoundingBoxUnitsMapOntoTheGraphicsBoundsAtThePixelScale) {
    // A unit square clip of a circle is not a rectangle test shortcut: use a triangle that spans the box.
    const std::string clip = "<clipPath id='c' clipPathUnits='objectBoundingBox'>"
                             "<polygon points='0 0 1 0 0 1'/></clipPath>";
    const std::string shape = "<circle cx='60' cy='60' r='50' clip-path='url(#c)'/>";
    for (const double k : {1.0, 0.8}) {
        const svgread::Read read = readClipped(clip, shape, k);
        const auto top = topGraphics(read);
        ASSERT_EQ(top.size(), 1u);
        const auto* crop = dynamic_cast<const VLDCrop*>(top[0]);
        ASSERT_NE(crop, nullptr);
        // Member 0 is the clipped circle, so the clip is compared with the bounds as read. At k =
        // 0.8 the circle spans 8 to 88, which is 80 wide. The unit triangle was read as 0.8 wide,
        // and without dividing by k it would cover only 0.8 * 80 = 64.
        const platform::Rect circle = crop->groupArray()[0]->hiddenBounds();
        // The triangle's points were read at the pixel scale; dividing by k again maps the unit box onto
        // the bounds themselves, not onto 1 / k of them.
        expectRectNear(crop->cropPath()->bezPath()->bounds(),
                       {circle.origin.x, circle.origin.y, circle.size.width, circle.size.height},
                       "k=" + std::to_string(k));
    }
}

TEST(SVGClipImport, ABoundingBoxClipsOwnTransformActsInTheUserSpaceOfTheGraphic) {
    // The circle's box is 10..110 each way, the viewport 400 wide; the clip fills the box before its own
    // transform.
    struct Case {
        const char* transform;
        platform::Rect expected;
    };
    // The transform acts after the unit box has been mapped onto 10..110. Scaling by 2 about 10,10
    // keeps that corner and doubles the size. The origin "center" is the middle of the viewport,
    // 200, and not that of the circle: 200 + 2 * (10 - 200) = -180.
    const Case cases[] = {
        {"transform='translate(10 0)'", {20, 10, 100, 100}},
        {"transform='scale(2)' transform-origin='10 10'", {10, 10, 200, 200}},
        {"transform='scale(2)' transform-origin='center'", {-180, -180, 200, 200}},
    };
    for (const double k : {1.0, 0.8})
        for (const Case& c : cases) {
            const std::string clip = std::string("<clipPath id='c' clipPathUnits='objectBoundingBox' ") +
                                     c.transform + "><polygon points='0 0 1 0 0 1'/></clipPath>";
            const svgread::Read read =
                readClipped(clip, "<circle cx='60' cy='60' r='50' clip-path='url(#c)'/>", k);
            const auto top = topGraphics(read);
            ASSERT_EQ(top.size(), 1u) << c.transform;
            const auto* crop = dynamic_cast<const VLDCrop*>(top[0]);
            ASSERT_NE(crop, nullptr) << c.transform;
            const platform::Rect& e = c.expected;
            // The expected rectangles are in user units, so offset and size both shrink with k. A
            // translation applied without the pixel scale would fail at 0.8 and pass at 1.
            expectRectNear(crop->cropPath()->bezPath()->bounds(),
                           {e.origin.x * k, e.origin.y * k, e.size.width * k, e.size.height * k},
                           std::string(c.transform) + " k=" + std::to_string(k));
        }
}

// Only directories and one link are created, never pic.png, so a path is answered without the
// picture having to exist.
TEST(SVGLinkedImage, HrefsResolveInsideTheFolderOfTheSVGOnly) {
    // The SVG's folder lies one level below the unique one, so "../pic.png" points to a place that
    // exists and is still within the test's own directory.
    const fs::path folder = fs::path(uniqueTempPath("svg-linked")) / "art";
    fs::remove_all(folder.parent_path());
    fs::create_directories(folder / "images");
    const std::string svg = (folder / "drawing.svg").string();
    // By its text etc-link/passwd lies inside the folder. Refusing it takes resolving the link and
    // not just comparing path names.
    fs::create_directory_symlink("/etc", folder / "etc-link");
    struct Case {
        const char* href;
        std::optional<fs::path> path;
    };
    // A leading slash or tilde means the SVG's folder and neither the root nor the home directory.
    // Percent escapes are decoded before the path is judged: %20 becomes a space in the result,
    // while %2e%2e counts as a step to the parent and is refused.
    const Case cases[] = {
        {"pic.png", folder / "pic.png"},
        {"./pic.png", folder / "pic.png"},
        {"~/pic.png", folder / "pic.png"},
        {"images/pic.png", folder / "images/pic.png"},
        {"images/my%20pic.png", folder / "images/my pic.png"},
        {"/pic.png", folder / "pic.png"},
        {"a.b", folder / "a.b"},
        {"ab", std::nullopt},
        {"../pic.png", std::nullopt},
        {"images/../../pic.png", std::nullopt},
        {"%2e%2e/pic.png", std::nullopt},
        {"etc-link/passwd", std::nullopt},
        {"http://example.com/pic.png", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"pic%00.png", std::nullopt},
        {"data:image/png;base64,AAAA", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> got = svgLinkedImagePath(c.href, svg);
        ASSERT_EQ(got.has_value(), c.path.has_value()) << c.href;
        if (got) {
            // Both sides are normalised, so a path that still contains "./" matches the plain one.
            EXPECT_EQ(fs::path(*got).lexically_normal(), c.path->lexically_normal()) << c.href;
        }
    }
    // A file URL is not refused as such; it has to lead into the SVG's folder like any other
    // reference.
    const std::string inside = "file://" + (folder / "pic.png").string();
    EXPECT_TRUE(svgLinkedImagePath(inside, svg));
    EXPECT_FALSE(svgLinkedImagePath("file:///etc/passwd", svg));
    // remove_all deletes a symbolic link itself and does not follow it, so the directory it points
    // to is untouched.
    fs::remove_all(folder.parent_path());
}

TEST(SVGLinkedImage, LinkedFilesGiveThePictureNothingOrThePlaceholder) {
    const fs::path folder = fs::path(uniqueTempPath("svg-linked-files"));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string svg = (folder / "drawing.svg").string();
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("pic.png", pngBytes(4, 3));
    write("text.png", {'n', 'o', 't'});
    write("locked.png", pngBytes(4, 3));
    // This file holds the same sound PNG as pic.png, so only its permissions can make the result
    // differ.
    fs::permissions(folder / "locked.png", fs::perms::none);

    const auto pic = imageForSVGLinkedFile("pic.png", svg);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->size().width, 4);
    // A file that is absent or cannot be decoded gives no image at all, unlike one that exists but
    // may not be read, which gives the placeholder.
    EXPECT_FALSE(imageForSVGLinkedFile("missing.png", svg));
    EXPECT_FALSE(imageForSVGLinkedFile("text.png", svg));
    // The last argument caps the pixels. The picture has 4 * 3 = 12, one more than the 11 allowed
    // here.
    EXPECT_FALSE(imageForSVGLinkedFile("pic.png", svg, 11));
    // Only where the permissions hold (not for the superuser) does the file stay unreadable.
    if (::geteuid() != 0) {
        const auto locked = imageForSVGLinkedFile("locked.png", svg);
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->size().width, svgBlockedImagePlaceholder()->size().width);
    }
    fs::permissions(folder / "locked.png", fs::perms::owner_all);

    // Read from a file, the image element links the picture by name.
    std::ofstream(svg) << "<svg width='100' height='100'><image href='pic.png' width='4' height='3'/></svg>";
    // readSVG gives its delegate an empty file path, from which a relative link cannot be
    // resolved. The delegate is therefore built by hand with the SVG's own path, and a single pass
    // is enough for this text.
    VLDSVGReadSettings settings;
    settings.pixelScale = 1;
    VLDXMLParserDelegate delegate(svg, settings);
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    platform::XmlParser parser(bytes, &delegate);
    delegate.setParser(&parser);
    ASSERT_TRUE(parser.parse());
    const auto layers = delegate.parserResultLayers();
    ASSERT_EQ(layers.size(), 1u);
    const auto* image = dynamic_cast<const VLDImage*>(layers[0]->layerGraphics().at(0).get());
    ASSERT_NE(image, nullptr);
    // The reference is kept as it was written in the SVG and not as the resolved path, and the
    // graphic takes its name from the file name without the extension.
    EXPECT_EQ(image->xlinkReference().value_or(""), "pic.png");
    EXPECT_EQ(image->nameGraphic().value_or(""), "pic");
    fs::remove_all(folder);
}

TEST(SVGImageImport, EmbeddedPicturesAreSizedToTheirFrame) {
    const std::string uri = "data:image/png;base64," + base64Of(pngBytes(200, 100));
    struct Case {
        const char* frame;
        platform::Size size;
        platform::Point origin;
    };
    // The frames have the picture's proportions of two to one, so none leaves an empty margin. A
    // frame of 202 by 101 is only one percent larger than the picture, which then keeps its own
    // 200 by 100. A scale in the transform multiplies the frame, so 200 by 100 becomes 400 by 200.
    const Case cases[] = {
        {"x='10' y='20' width='100' height='50'", {100, 50}, {10, 20}},
        {"width='202' height='101'", {200, 100}, {0, 0}},
        {"width='100' height='50' transform='translate(5 6)'", {100, 50}, {5, 6}},
        {"width='200' height='100' transform='scale(2)'", {400, 200}, {0, 0}},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG(std::string("<svg width='400' height='400'><image ") + c.frame +
                                               " href='" + uri + "'/></svg>",
                                           1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.frame;
        const VLDImage* image = firstImage(read);
        ASSERT_NE(image, nullptr) << c.frame;
        expectRectNear(image->hiddenBounds(), {c.origin.x, c.origin.y, c.size.width, c.size.height}, c.frame);
        EXPECT_EQ(read.delegate->imageCountParser(), 1) << c.frame;
    }
}

TEST(SVGImageImport, PicturesBeyondThePixelCapOrUnreadableAreLeftOut) {
    VLDSVGReadSettings settings;
    // The cap lies between the two pictures: 20 * 20 = 400 pixels are too many and 5 * 5 = 25 are
    // allowed.
    settings.maxImagePixels = 100;
    const std::string big = "data:image/png;base64," + base64Of(pngBytes(20, 20));
    const std::string small = "data:image/png;base64," + base64Of(pngBytes(5, 5));
    const svgread::Read read =
        readSVG("<svg width='400' height='400'><image width='5' height='5' href='" + big +
                    "'/><image width='5' height='5' href='data:image/png;base64,!!!'/>"
                    "<image width='5' height='5' href='#someDef'/><image width='5' height='5' href='" +
                    small + "'/></svg>",
                1.0, settings);
    ASSERT_EQ(read.errorCode(), 0);
    EXPECT_EQ(topGraphics(read).size(), 1u);
    // Of the four image elements, one is too large, one is not valid base64 and one refers to an
    // element id. The counter covers only the picture that came in, and the refused ones cause no
    // read error.
    EXPECT_EQ(read.delegate->imageCountParser(), 1);

    // A header announcing a huge picture is refused before anything is decoded.
    std::vector<std::uint8_t> header = pngBytes(1, 1);
    // In a PNG the width is stored from byte 16 and the height from byte 20, most significant byte
    // first. Setting these two bytes turns each 1 into 0x7f000001, so the product is just under 2
    // to the power 62, which exceeds the bound below and still fits into 64 bits.
    header[16] = 0x7f;
    header[20] = 0x7f;
    EXPECT_GT(svgImageHeaderPixels(header).value_or(0), std::uint64_t{1} << 60);
    EXPECT_FALSE(svgImageFromBytes(header));
}

namespace {

// A 20 by 10 SVG picture: one path over the whole of it.
const std::string kPictureSVG = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                                "<path d='M0 0H20V10H0Z' fill='blue'/></svg>";

// The picture as a URI of its characters, those that an attribute or a URI cannot hold escaped.
std::string escapedPictureURI(const std::string& svg) {
    // An unescaped # would start the fragment of the URI and cut the picture off there. Quotes are
    // left as they are, which limits how the result may be placed in an attribute.
    std::string out = "data:image/svg+xml,";
    for (const char c : svg)
        out += c == '<' ? "%3C" : c == '>' ? "%3E" : c == '#' ? "%23" : std::string(1, c);
    return out;
}

std::string pictureURI(const std::string& svg) {
    return "data:image/svg+xml;base64," + base64Of(std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

// What the drawing shows: the bounds of its one top graphic, a crop's being its crop path's.
platform::Rect shownBounds(const svgread::Read& read) {
    // Any other number of graphics gives an empty rectangle, which matches none of the expected
    // ones, so the comparison fails without a separate check.
    const std::vector<const VLDGraphic*> top = topGraphics(read);
    return top.size() == 1 ? top[0]->hiddenBounds() : platform::Rect{};
}

} // namespace

TEST(SVGImageImport, SVGPicturesComeInAsGraphicsFittedAndCutToTheFrame) {
    const std::vector<std::uint8_t> plain(kPictureSVG.begin(), kPictureSVG.end());
    const std::vector<std::uint8_t> compressed = platform::gzipCompressData(plain).value();
    struct Case {
        const char* name;
        std::string href;
        std::string frame;
        platform::Rect shown;
    };
    // The picture is 20 by 10. In a 40 by 40 frame, meet scales by the smaller factor 2 to 40 by
    // 20 and centres it, moving y from 10 to 20. Slice scales by the larger factor 4 to 80 by 40
    // and is cut to the frame. A width of 60 alone means a factor of 3, hence a height of 30.
    // Neither the URI without a media type nor the compressed one says what its bytes are, so the
    // content has to tell.
    const Case cases[] = {
        {"meet, centred", pictureURI(kPictureSVG), "x='10' y='10' width='40' height='40'", {10, 20, 40, 20}},
        {"no media type", "data:;base64," + base64Of(plain), "width='40' height='20'", {0, 0, 40, 20}},
        {"not base64", escapedPictureURI(kPictureSVG), "width='40' height='20'", {0, 0, 40, 20}},
        {"compressed", "data:image/svg+xml;base64," + base64Of(compressed), "width='20' height='10'",
         {0, 0, 20, 10}},
        // A slice fills the frame and is cut to it.
        {"slice", pictureURI(kPictureSVG), "width='40' height='40' preserveAspectRatio='xMidYMid slice'",
         {0, 0, 40, 40}},
        {"no size: the picture's", pictureURI(kPictureSVG), "x='5' y='5'", {5, 5, 20, 10}},
        {"width only: in proportion", pictureURI(kPictureSVG), "width='60'", {0, 0, 60, 30}},
        {"in a moved group", pictureURI(kPictureSVG), "width='20' height='10' transform='translate(7 3)'",
         {7, 3, 20, 10}},
    };
    for (const Case& c : cases) {
        // The href is put in double quotes because the unescaped URI still contains the single
        // quotes of the picture's own attributes.
        const svgread::Read read =
            readSVG("<svg width='400' height='400'><image " + c.frame + " href=\"" + c.href + "\"/></svg>", 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        ASSERT_FALSE(read.paths().empty()) << c.name;
        expectRectNear(shownBounds(read), c.shown, c.name);
        // An SVG picture has to arrive as editable graphics, so finding a bitmap image at the top
        // level would be wrong.
        EXPECT_EQ(firstImage(read), nullptr) << c.name;
    }
}

// Whatever is left out, the surrounding drawing is still read without an error. The loss shows
// only in the warnings.
TEST(SVGImageImport, SVGPicturesNestedTooDeepOrBrokenAreLeftOutWithANote) {
    // Each level holds a path and the level inside it; past the deepest read level nothing more comes in.
    std::string nested = kPictureSVG;
    // Wrapping two levels more than the limit makes sure that the innermost pictures lie beyond
    // it. Each level encodes everything inside it again, so the text grows by at least a third
    // every time; keep that in mind when raising the limit.
    for (int level = 0; level < kSVGMostEmbeddingDepth + 2; ++level)
        nested = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><path d='M0 0H5V5Z'/>"
                 "<image width='20' height='10' href='" +
                 pictureURI(nested) + "'/></svg>";
    const svgread::Read deep = readSVG(nested, 1.0);
    ASSERT_EQ(deep.errorCode(), 0);
    // The outer drawing and every picture read add one path each. More paths than the limit
    // therefore means that all permitted levels came in and that reading did not stop early.
    EXPECT_GT(deep.paths().size(), std::size_t(kSVGMostEmbeddingDepth));
    const auto warnings = deep.delegate->importWarnings();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("too deep") != std::string::npos; }));

    // Pictures share one budget of bytes: the second of two does not fit in it.
    VLDSVGReadSettings tight;
    // The first picture leaves 10 bytes of the budget, too few for the second. It is the decoded
    // size that counts, since the base64 text of even one picture is longer than this budget.
    tight.maxEmbeddedPictureBytes = kPictureSVG.size() + 10;
    const std::string image = "<image width='20' height='10' href='" + pictureURI(kPictureSVG) + "'/>";
    const svgread::Read budgeted =
        readSVG("<svg width='400' height='400'>" + image + image + "</svg>", 1.0, tight);
    ASSERT_EQ(budgeted.errorCode(), 0);
    EXPECT_EQ(topGraphics(budgeted).size(), 1u);
    const auto notes = budgeted.delegate->importWarnings();
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                            [](const std::string& w) { return w.find("budget") != std::string::npos; }));

    // One text is XML that breaks off, the other begins like gzip data and continues with garbage.
    // The escape \x08 ends there only because "g" is not a hexadecimal digit; a following letter
    // from a to f would become part of it.
    for (const std::string& broken : {std::string("<svg><rect"), std::string("\x1f\x8b\x08garbage")}) {
        const svgread::Read read = readSVG(
            "<svg width='400' height='400'><image width='20' height='10' href='" +
                pictureURI(broken) + "'/><path d='M0 0H5V5Z'/></svg>",
            1.0);
        ASSERT_EQ(read.errorCode(), 0) << broken;
        // The path comes after the broken image, so finding it shows that reading went on past the
        // failure.
        EXPECT_EQ(read.paths().size(), 1u) << broken;
        EXPECT_FALSE(read.delegate->importWarnings().empty()) << broken;
    }
}
