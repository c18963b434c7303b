/*
 * Drives the pattern panel through reading and writing single tile images, with real files in a
 * scratch folder. Paths put in answers take the place of the user's choice in a file panel, while
 * directories and proposedNames record what the panel asked with. The tests then look at the
 * pattern the square shows, the undo step name, the alerts and the folder kept in hooks. The calls
 * ending in FromFile or ToFile take a path directly and return whether the work succeeded.
 */
#include "PatternListFixture.h"

#include "platform/BitmapImageRep.h"

#include <fstream>

using platform::Ref;

namespace {

using VLDPatternImageFilesTest = PatternListTest;

// The temporary stream is closed at the end of the statement, so the bytes are on disk before a
// test asks the panel to open the file.
void writeBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(VLDPatternImageFilesTest, TheAccessChoiceSendsOpenAndSaveToImageFilesOrToTheListSheets) {
    panel->accessPatternPopupAction("Image Files");
    EXPECT_EQ(VLDPatternPanel::accessPatternTarget(), kPatternTargetImageFiles);
    EXPECT_EQ(panel->panelState().access, "Image Files");
    // Picking another tool first makes the return to the arrow visible; both open and save must
    // put the arrow back.
    panel->buttonsPatternAction(VLDPatternPanel::Tool::pencil);
    panel->openPatternAction();
    EXPECT_EQ(directories.size(), 1u) << "an image file was asked for";
    EXPECT_FALSE(panel->openPatternList().isRunning());
    EXPECT_EQ(panel->patternTool(), VLDPatternPanel::Tool::arrow);
    panel->buttonsPatternAction(VLDPatternPanel::Tool::hand);
    panel->savePatternAction();
    EXPECT_EQ(directories.size(), 2u);
    EXPECT_EQ(panel->patternTool(), VLDPatternPanel::Tool::arrow);

    // Any title other than Image Files selects the lists, so an unknown title is no error.
    panel->accessPatternPopupAction("Anything else");
    EXPECT_EQ(VLDPatternPanel::accessPatternTarget(), kPatternTargetLists);
    panel->buttonsPatternAction(VLDPatternPanel::Tool::pencil);
    panel->openPatternAction();
    EXPECT_TRUE(panel->openPatternList().isRunning());
    EXPECT_EQ(panel->patternTool(), VLDPatternPanel::Tool::arrow);
    // The open sheet is ended before save is asked for, which leaves the save sheet as the one
    // under test.
    panel->openPatternList().cancelOpenPatternAction();
    panel->savePatternAction();
    EXPECT_TRUE(panel->savePatternList().isRunning());
    // Still 2, the count from the image file half: the list route puts up its sheet without asking
    // for a file.
    EXPECT_EQ(directories.size(), 2u);
}

TEST_F(VLDPatternImageFilesTest, AReadTileIsNamedAfterItsFileAndAnOpaqueOneIntoAnOverlayIsAFill) {
    // The square starts as an overlay with a transparent tile, so the switch to fill below can
    // come only from reading an opaque tile.
    square->setGraphicPattern(patternWith(clearTile(3), false, true));
    panel->syncPanel();
    const std::filesystem::path file = scratchFile("bricks.png");
    const Ref<platform::Image> tile = solidTile(5, 90, 40, 20);
    writeBytes(file, tile->representations().front()->representationUsingType(platform::BitmapFileType::png));
    answers = {file};
    panel->readPatternImage();
    // The colour name is the file name without its extension: bricks.png gives bricks.
    EXPECT_EQ(shown()->patternColorName(), "bricks");
    // Undo names are compared exactly, and the space at the end belongs to this one.
    EXPECT_EQ(doc.undo->undoActionName(), "Read Pattern From File ");
    EXPECT_TRUE(shown()->patternFill());
    EXPECT_FALSE(shown()->patternOverlay());
    EXPECT_EQ(shown()->imageSizePattern().width, 5);
    EXPECT_EQ(hooks.colorListPath(), scratch.string());

    // The next read starts where the last one was taken from, and so do the list sheets' file commands.
    panel->readPatternImage();
    EXPECT_EQ(directories.back(), scratch);
    panel->openPatternList().runOpenPatternList();
    panel->openPatternList().readListPatternMenuAction();
    EXPECT_EQ(directories.back(), scratch);
    panel->openPatternList().cancelOpenPatternAction();
}

TEST_F(VLDPatternImageFilesTest, BmpFilesAreReadToo) {
    // 2 × 1, 24 bits, one padded row: blue then red, stored blue, green, red.
    const std::vector<unsigned char> bmp = {'B', 'M', 62, 0, 0, 0, 0,   0, 0, 0, 54, 0,   0,  0, 40, 0,
                                            0,   0,   2,  0, 0, 0, 1,   0, 0, 0, 1,  0,   24, 0, 0,  0,
                                            0,   0,   0,  0, 0, 0, 0,   0, 0, 0, 0,  0,   0,  0, 0,  0,
                                            0,   0,   0,  0, 0, 0, 255, 0, 0, 0, 0,  255, 0,  0};
    const std::filesystem::path file = scratchFile("tile.bmp");
    // The 54 header bytes are followed by one row of 2 × 3 = 6 colour bytes and 2 bytes of
    // padding, 62 in all, as the size field says. A reader that ignored the padding or the
    // blue-first order would fail the comparison below.
    writeBytes(file, bmp);
    ASSERT_TRUE(panel->readPatternImageFromFile(file));
    EXPECT_EQ(shown()->patternColorName(), "tile");
    EXPECT_EQ(imageBytes(*shown()->imagePattern()), (PixelBytes{0, 0, 255, 255, 0, 0}));
}

TEST_F(VLDPatternImageFilesTest, FilesThatDoNotDecodeAndFailedWritesAreToldAndChangeNothing) {
    // Holding the pattern itself allows an identity check later: a failed read must leave the same
    // object in place, not an equal copy.
    const Ref<const VLDPattern> before = shown();
    const std::size_t start = steps();
    const std::filesystem::path garbage = scratchFile("noise.png");
    writeBytes(garbage, {0x89, 'P', 'N', 'G', 1, 2, 3});
    // A GIF whose screen claims more pixels than a bitmap may hold.
    const std::filesystem::path huge = scratchFile("huge.gif");
    // Both sides are 0xFFFF, so the claim is 65535 × 65535 = 4,294,836,225 pixels from a file of a
    // few dozen bytes. It has to be refused as a failed read, with an alert like the others.
    writeBytes(huge, {'G', 'I', 'F', '8',  '9',  'a',  0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0, ',', 0,
                      0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0,    2,    2,    0x4C, 0x01, 0, ';'});
    const std::filesystem::path bmp = scratchFile("short.bmp");
    writeBytes(bmp, {'B', 'M', 0, 0});
    // The fourth path was never written, so a file that does not exist is told in the same way as
    // one that does not decode. Four files give four alerts.
    for (const std::filesystem::path& file : {garbage, huge, bmp, scratch / "missing.tiff"}) {
        EXPECT_FALSE(panel->readPatternImageFromFile(file)) << file;
    }
    EXPECT_EQ(colors.alerts.size(), 4u);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(steps(), start);

    // The parent folder does not exist, and the write must fail with a fifth alert instead of
    // creating it.
    EXPECT_FALSE(panel->writePatternImageToFile(scratch / "no such folder" / "out.tiff"));
    EXPECT_EQ(colors.alerts.size(), 5u);
    EXPECT_EQ(shown(), before);
}

TEST_F(VLDPatternImageFilesTest, SaveProposesListAndColourNameAndWritesATiffThatReadsBack) {
    const Ref<VLDMutablePattern> named = VLDMutablePattern::withPattern(*shown());
    named->setPatternColorList("Wood");
    named->setPatternColorName("Oak");
    square->setGraphicPattern(VLDPattern::withPattern(*named));
    panel->syncPanel();
    // List name and colour name are joined by an underscore. The extension is added when the file
    // panel is asked, as proposedNames shows below.
    EXPECT_EQ(panel->proposedImageFileName(), "Wood_Oak");
    const std::filesystem::path file = scratchFile("Wood_Oak.tiff");
    answers = {file};
    panel->writePatternToImageFile();
    EXPECT_EQ(proposedNames.back(), "Wood_Oak.tiff");
    std::ifstream stream(file, std::ios::binary);
    // The braces keep this from being parsed as a function declaration, and the empty pair is the
    // end-of-stream iterator.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(stream), {}};
    const Ref<platform::Image> back = platform::Image::imageWithData(bytes.data(), bytes.size());
    // Stops here on an undecodable file, because the next line dereferences the image.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(imageBytes(*back), imageBytes(*shown()->imagePattern()));
    EXPECT_EQ(hooks.colorListPath(), scratch.string());

    // Without a list name nothing is proposed, although the colour name Oak is still set.
    named->setPatternColorList(std::nullopt);
    square->setGraphicPattern(VLDPattern::withPattern(*named));
    EXPECT_EQ(panel->proposedImageFileName(), "");
}

} // namespace
