// Pictures written into files beside an SVG export: names, sharing, the overwrite rule, links kept, and
// every file staying inside the export folder. Checked in a temporary folder.

#include "exchange/VLDExportFilePath.h"
#include "exchange/export/VLDExport.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGLinkedImages.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using platform::BitmapImageRep;
using platform::Ref;

namespace {

// Every byte of the 4 by 3 picture gets the same value, so two calls with one shade give identical
// pixels and two shades give different ones. The sharing checks below rest on that.
Ref<BitmapImageRep> solidBitmap(std::uint8_t shade) {
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(4, 3, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    std::fill(bitmap->bitmapData(), bitmap->bitmapData() + bitmap->bytesPerPlane(), shade);
    return bitmap;
}

// Each call builds a new image object, so pictures of one shade are equal in content without being
// the same object. Left out, the name is nullopt and the picture counts as unnamed.
Ref<VLDImage> imageOf(std::uint8_t shade, const std::string& tag, std::optional<std::string> name = {}) {
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImage(platform::Image::imageWithBitmapImageRep(solidBitmap(shade)));
    image->setImagePoint({10, 20});
    image->setGraphicTagString(tag);
    image->setNameGraphic(std::move(name));
    return image;
}

// A missing file gives an empty vector, since the stream fails to open, so a comparison of size or
// content then fails without a crash. Binary mode keeps line ends from being translated.
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Paths come back relative to the folder and sorted, because directory iteration has no fixed
// order. Folders are left out, so an empty result can still mean that folders are there.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// An export of "Plan.svg" into root/out with pictures in files; root holds the folder, so that a file
// written beside it would show.
class VLDImageSVGFiles : public ::testing::Test {
protected:
    // The path members are declared further down but are initialised before this body runs.
    // Removing root first clears what an interrupted run may have left; on a missing path it does
    // nothing.
    VLDImageSVGFiles() {
        fs::remove_all(root);
        fs::create_directories(out);
    }
    ~VLDImageSVGFiles() override { fs::remove_all(root); }

    // The reference each image element refers to, in order; "" for an element without one.
    std::vector<std::string> write(const std::vector<Ref<VLDImage>>& images, VLDSVGLinkedImages& files) {
        // The context is new for each call while the linked images belong to the caller, so what
        // has been written so far is remembered in files and not here.
        SVGWriteContext context;
        context.linkedImages = &files;
        std::vector<std::string> references;
        for (const Ref<VLDImage>& image : images) {
            const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*image, context);
            EXPECT_TRUE(element);
            // A missing element is reported and adds no reference, so the returned list is shorter
            // than the images and the caller's comparison fails too.
            if (element) {
                EXPECT_EQ(element->name(), "image");
                references.push_back(element->attributeValueWithName("xlink:href").value_or(""));
            }
        }
        return references;
    }

    // The three paths must stay in this order: members are initialised as declared, out is built
    // from root and plan from out.
    const fs::path root = uniqueTempPath("image-svg-files");
    const fs::path out = root / "out";
    const fs::path plan = out / "Plan.svg";
};

} // namespace

TEST_F(VLDImageSVGFiles, UnnamedPicturesTakeTheTagNameAndIdenticalOnesShareAFile) {
    VLDSVGLinkedImages files(plan, false, false);
    const Ref<VLDImage> first = imageOf(200, "0a1b2c3d");
    // The second picture has the pixels of the first and is referred to by the first one's file;
    // its own tag 0000000e appears nowhere. Shade 50 differs, so the third gets a file by its own
    // tag: three references, two files.
    EXPECT_EQ(write({first, imageOf(200, "0000000e"), imageOf(50, "0000000f")}, files),
              (std::vector<std::string>{"Plan_svg_0a1b2c3d.png", "Plan_svg_0a1b2c3d.png",
                                        "Plan_svg_0000000f.png"}));
    EXPECT_EQ(filesIn(root),
              (std::vector<std::string>{"out/Plan_svg_0000000f.png", "out/Plan_svg_0a1b2c3d.png"}));
    const std::vector<std::uint8_t> written = fileBytes(out / "Plan_svg_0a1b2c3d.png");
    const Ref<platform::Image> back = platform::Image::imageWithData(written.data(), written.size());
    ASSERT_TRUE(back);
    // PNG loses nothing, so the first sample must come back as exactly the 200 that was filled in.
    EXPECT_EQ(back->representations().front()->bitmapData()[0], 200);
    EXPECT_FALSE(files.failure());
}

TEST_F(VLDImageSVGFiles, NamedPicturesTakeTheirNameUnlessThatFileIsKept) {
    // The name is a std::string and not a character pointer so that the case with an embedded null
    // keeps all three characters.
    struct Case {
        std::string name;
        bool existing;
        bool overwrite;
        const char* expected;
    };
    // Plan_svg_00000001.png is the name made from the tag, used when the wished name is taken or
    // has nothing left. "../../etc/logo" loses its slashes and leading dots and becomes "etclogo";
    // "///" becomes empty and is treated as no name.
    const Case cases[] = {
        {"logo", false, false, "logo.png"},
        {"logo", true, false, "Plan_svg_00000001.png"},
        {"logo", true, true, "logo.png"},
        // Names from the drawing lose what would lead elsewhere or hide the file.
        {"../../etc/logo", false, false, "etclogo.png"},
        {"..hidden", false, false, "hidden.png"},
        {std::string("a\0b", 3), false, false, "ab.png"},
        {"///", false, false, "Plan_svg_00000001.png"},
    };
    for (const Case& c : cases) {
        // The folder is emptied for each case, otherwise a logo.png from an earlier case would
        // count as an existing file and change the expected name.
        fs::remove_all(out);
        fs::create_directories(out);
        if (c.existing)
            std::ofstream(out / "logo.png") << "kept";
        VLDSVGLinkedImages files(plan, c.overwrite, false);
        EXPECT_EQ(write({imageOf(90, "00000001", c.name)}, files), std::vector<std::string>{c.expected})
            << c.name;
        EXPECT_TRUE(fs::is_regular_file(out / c.expected)) << c.name;
        if (c.existing && !c.overwrite) {
            EXPECT_EQ(fileBytes(out / "logo.png").size(), 4u) << "the user's file stays";
        }
        // The listing starts at root, so a file written beside the export folder would show up
        // without the "out/" prefix.
        for (const std::string& file : filesIn(root))
            EXPECT_TRUE(file.starts_with("out/")) << c.name << ": " << file;
    }
}

TEST_F(VLDImageSVGFiles, JpegPicturesKeepTheirBytesInFilesAndInline) {
    // The encoded bytes are kept for comparison. JPEG is lossy, so a picture decoded and encoded
    // again need not match them; equality shows that the original data went into the file.
    const std::vector<std::uint8_t> jpeg =
        solidBitmap(120)->representationUsingType(platform::BitmapFileType::jpeg);
    const Ref<VLDJPGImage> photo =
        VLDJPGImage::imageWithData(std::make_shared<const std::vector<std::uint8_t>>(jpeg));
    photo->setGraphicTagString("0000abcd");
    VLDSVGLinkedImages files(plan, false, false);
    EXPECT_EQ(write({photo}, files), std::vector<std::string>{"Plan_svg_0000abcd.jpg"});
    EXPECT_EQ(fileBytes(out / "Plan_svg_0000abcd.jpg"), jpeg);

    // No linked images are set in this context, and the same picture is then embedded as a data
    // URL.
    SVGWriteContext inlineContext;
    const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*photo, inlineContext);
    ASSERT_TRUE(element);
    EXPECT_TRUE(
        element->attributeValueWithName("xlink:href").value_or("").starts_with("data:image/jpg;base64,"));
}

TEST_F(VLDImageSVGFiles, LinksReadWithThePictureAreKeptOnlyInsideTheExportFolder) {
    fs::create_directories(root / "elsewhere");
    // By its text "away/a.png" stays inside the folder, but the symbolic link leads to
    // root/elsewhere. The case that uses it can be refused only by looking at the file system, not
    // at the string.
    fs::create_symlink(root / "elsewhere", out / "away");
    // Absolute links point out of the export folder into this test's own folder, never at a shared place
    // another process may fill.
    const fs::path absolute = root / "absolute.png";
    const fs::path fileUrl = root / "url.png";
    struct Case {
        std::string link;
        const char* expected;
    };
    // The first two links are kept; the others fall back to the tag name. "images/../../a.png"
    // goes one folder down and two up and so ends in root. "%2F" is an encoded slash, so
    // "a%2F..%2Fb.png" hides a step upwards. "./a.png" is replaced as well, although it names a
    // place inside the folder.
    const Case cases[] = {
        {"images/a.png", "images/a.png"},
        {"b.png", "b.png"},
        {"../a.png", "Plan_svg_00000002.png"},
        {"images/../../a.png", "Plan_svg_00000002.png"},
        {absolute.string(), "Plan_svg_00000002.png"},
        {"file://" + fileUrl.string(), "Plan_svg_00000002.png"},
        {"http://example.org/a.png", "Plan_svg_00000002.png"},
        {"a%2F..%2Fb.png", "Plan_svg_00000002.png"},
        {"./a.png", "Plan_svg_00000002.png"},
        {"away/a.png", "Plan_svg_00000002.png"},
        {"", "Plan_svg_00000002.png"},
    };
    // The folder is not emptied between cases. From the fourth case on the tag-named file already
    // exists, and the same name is still expected with overwriting off.
    for (const Case& c : cases) {
        const Ref<VLDImage> image = imageOf(30, "00000002");
        image->setXlinkReference(c.link);
        VLDSVGLinkedImages files(plan, false, false);
        EXPECT_EQ(write({image}, files), std::vector<std::string>{c.expected}) << c.link;
        EXPECT_TRUE(fs::is_regular_file(out / c.expected)) << c.link;
    }
    EXPECT_TRUE(fs::is_empty(root / "elsewhere")) << "nothing written through the link out of the folder";
    // These are the places the refused links point to: both links with ".." lead to root/a.png,
    // the other two paths are the absolute link and the file URL.
    for (const fs::path& outside : {root / "a.png", absolute, fileUrl})
        EXPECT_FALSE(fs::exists(outside)) << outside;

    // A kept link whose file exists is not replaced while overwriting is off.
    std::ofstream(out / "b.png") << "mine";
    const Ref<VLDImage> image = imageOf(31, "00000003");
    image->setXlinkReference("b.png");
    VLDSVGLinkedImages keeping(plan, false, false);
    // A taken link keeps its reference, unlike a taken name, which gives way to the tag name. The
    // four bytes of "mine" show that the picture was not written over it.
    EXPECT_EQ(write({image}, keeping), std::vector<std::string>{"b.png"});
    EXPECT_EQ(fileBytes(out / "b.png").size(), 4u);
}

TEST_F(VLDImageSVGFiles, APictureFileThatCannotBeWrittenFailsTheExportAndWritesNoSVG) {
    FakeDocumentAppHooks hooks;
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("L", VLDLayer::kLayerStateActive)});
    const Ref<VLDImage> image = imageOf(70, "0000cafe");
    // A picture written before the one that fails, and one that would take its name after it.
    document->addGraphic(imageOf(10, "0000beef"));
    document->addGraphic(image);
    document->addGraphic(imageOf(70, "0000f00d", "logo"));
    // The drawing gives the picture a tag of its own.
    const std::string fileName = "Plan_svg_" + image->graphicTagString() + ".png";
    const Ref<VLDExport> settings = VLDExport::make();
    settings->setSVGEmbedImages(false);
    // The export call returns data and is given no path, so the path that picture names and the
    // folder come from is set for as long as this object lives.
    const VLDExportFilePathScope exporting(plan.string());

    platform::PlistData data;
    ASSERT_TRUE(svgDataForDocumentWithExport(*document, *settings, &data));
    const std::string svg(data.begin(), data.end());
    EXPECT_NE(svg.find("xlink:href=\"" + fileName + "\""), std::string::npos) << svg;

    // Three pictures give two files: shade 10 has one, and the two of shade 70 share the other.
    // The SVG itself is returned in memory and adds no file.
    EXPECT_EQ(filesIn(out).size(), 2u) << "the named picture shares the identical one's file";

    // A folder standing where the picture file goes cannot be replaced by it.
    fs::remove_all(out);
    fs::create_directories(out / fileName);
    // Emptied before the failing call, so that the check below does not see data left from the
    // successful one.
    data.clear();
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(svgDataForDocumentWithExport(*document, *settings, &data, &error));
    EXPECT_TRUE(data.empty());
    ASSERT_TRUE(error);
    EXPECT_NE(error->description().find(fileName), std::string::npos) << error->description();
    // The picture tagged 0000beef comes before the failing one, so its file has to be removed
    // again. The blocking folder is still there but is not counted, since folders are not listed.
    EXPECT_TRUE(filesIn(out).empty()) << "the failed export leaves no picture files behind";

    // Embedded, nothing is written beside the export.
    settings->setSVGEmbedImages(true);
    // The blocking folder still stands in the way, yet this export succeeds, because embedded
    // pictures need no file.
    data.clear();
    ASSERT_TRUE(svgDataForDocumentWithExport(*document, *settings, &data));
    EXPECT_NE(std::string(data.begin(), data.end()).find("data:image/png;base64,"), std::string::npos);
    EXPECT_TRUE(filesIn(out).empty());
}
