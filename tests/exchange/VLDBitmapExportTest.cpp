// The GIF, BMP, ICO and CSV writers of the export, read back byte by byte.
#include "exchange/export/VLDExportWriter.h"

#include "ExportPanelFakes.h"
#include "TestTempPath.h"
#include "document/DocumentTypes.h"
#include "document/DocumentViewHooks.h"
#include "document/OutputFakes.h"
#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDIconImageSet.h"
#include "exchange/export/VLDPixelPackers.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDGraphicStyle.h"
#include "model/VLDGroup.h"
#include "panels/VLDExportDisplayTexts.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

using platform::BitmapImageRep;
using platform::Color;
using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;
using Bytes = std::vector<unsigned char>;
using RGBA = std::array<int, 4>;

namespace {

// A rectangle painted by its fill alone. With the line off nothing is painted outside rect, and
// the picture sizes the tests expect depend on that. The shape's style is copied to a mutable one,
// changed there and set back as a new style.
Ref<VLDRectangle> solidRect(const Rect& rect, const Ref<const Color>& fill) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(fill);
    style->setDrawsLine(false);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    return shape;
}

// A document window whose selection a test can set, and whose export controller it can replace.
class BitmapWindow : public OutputWindow {
public:
    GraphicController* graphicController() const override {
        // The inherited method is const but hands out a modifiable controller, hence the cast on
        // the member.
        return const_cast<SelectingController*>(&selecting);
    }
    DocumentExportController* exportController() const override {
        // As long as no test has set exporter, the controller of the base class is used.
        return exporter ? exporter : OutputWindow::exportController();
    }
    SelectingController selecting;
    // Not owned. It points to a controller on the test's stack and can be used only while that one
    // lives.
    DocumentExportController* exporter = nullptr;
};

// Gives each document a BitmapWindow and remembers the latest, so that the fixture can reach the
// selection behind the document's back.
class SelectingAppHooks : public OutputAppHooks {
public:
    // A second document would replace selectingWindow, and view() of the fixture would then refer
    // to that newer window.
    Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        selectingWindow = platform::make<BitmapWindow>();
        selectingWindow->selecting.doc = &document;
        return selectingWindow;
    }
    Ref<BitmapWindow> selectingWindow;
};

// Colour lists the writers build are saved in a folder of the test's own.
class PrivateDataFolder {
public:
    // The old value is copied into a string before setenv runs, since the pointer from getenv need
    // not survive a change of the variable.
    PrivateDataFolder() : folder(uniqueTempPath("bitmap-export-data")) {
        if (const char* previous = std::getenv("XDG_DATA_HOME"))
            saved = previous;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    // Restores the environment first and deletes the folder afterwards, so the variable no longer
    // names the folder once it is gone.
    ~PrivateDataFolder() {
        if (saved)
            setenv("XDG_DATA_HOME", saved->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(folder);
    }

private:
    std::string folder;
    // Empty when the variable was not set at all, which the destructor restores with unsetenv; a
    // variable set to an empty text is kept as such.
    std::optional<std::string> saved;
};

// A drawing of 200 × 100 points inside a 10-point margin: a red square at (30, 20) of side 10 and a green
// bar at (100, 50) of 40 × 5 on layer "Plan". Drawn at one pixel per point without antialiasing, the
// picture is 110 × 35 pixels: red at its top left, green at its bottom right, nothing (transparent) at
// the two other corners.
class BitmapExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        document = documentWithLayers({namedLayer("Plan", VLDLayer::kLayerStateActive)});
        setPagesOfDocument(*document, 200, 100, 1, 1, 10);
        red = solidRect(makeRect(30, 20, 10, 10), Color::calibratedRGB(1, 0, 0));
        green = solidRect(makeRect(100, 50, 40, 5), Color::calibratedRGB(0, 1, 0));
        document->activeLayer()->addGraphic(red);
        document->activeLayer()->addGraphic(green);
        // Without antialiasing an edge pixel has either the full colour of a shape or none of it,
        // so the tests can compare colours for equality.
        record->setAntialias(false);
        record->setExpandFactor(1);
    }
    // Exports through the writer for type and returns its bytes. A refusal comes back as an empty
    // vector, so tests of refusals also look at error. The type is set on the record as well as
    // passed on, which keeps the two in agreement.
    Bytes exported(std::int32_t type, Ref<const platform::ErrorInfo>* error = nullptr) {
        record->setExportFileType(type);
        Ref<const platform::ErrorInfo> failure;
        // The writer gets a place for its error even when the caller did not ask for one.
        std::optional<platform::PlistData> data =
            VLDExportData(*document, *record).exportDataWithType(type, error ? error : &failure);
        return data ? Bytes(data->begin(), data->end()) : Bytes{};
    }
    void removeAllGraphics() {
        document->activeLayer()->removeGraphic(*red);
        document->activeLayer()->removeGraphic(*green);
    }
    // Needs a window made through services: selectingWindow is null until then.
    SelectingView& view() { return services.selectingWindow->selecting.drawingView; }

    // The order of these members matters. The data folder comes first, so the variable is set
    // before the services and the document exist, and it is destroyed last, after everything that
    // might still use the folder. For the same reason services stands before document and outlives
    // it.
    PrivateDataFolder dataFolder;
    SelectingAppHooks services;
    Ref<VLDDocument> document;
    Ref<VLDExport> record = VLDExport::make();
    Ref<VLDRectangle> red;
    Ref<VLDRectangle> green;
};

// Builds the value from its last byte down to its first: 6E 00 gives 110. size may be at most 4,
// the width of the result. Reading past the end throws through at() instead of returning rubbish.
std::uint32_t littleEndian(const Bytes& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(at + std::size_t(i));
    return value;
}

// The parts of a GIF of one image with a global table.
struct GifLayout {
    // Walks fixed offsets, so it fits only a file in which the graphic control block follows the
    // global table directly and the image descriptor comes right after it. Each read goes through
    // at(), so a file that is too short throws.
    explicit GifLayout(const Bytes& file) {
        packed = file.at(10);
        // The low three bits n stand for 2^(n+1) entries of three bytes: 0x92 has n = 2, so 8
        // entries and 24 bytes.
        tableBytes = 3 * (std::size_t(1) << ((packed & 0x07) + 1));
        // The signature (6 bytes) and the screen descriptor (7 bytes) come before the table.
        const std::size_t control = 13 + tableBytes;
        // Three bytes introduce the control block: 0x21, 0xF9 and its length. The flags are next,
        // then two bytes of delay and the transparent index.
        controlFlags = file.at(control + 3);
        transparentIndex = file.at(control + 6);
        // Past the 8 bytes of the control block and the 10 of the image descriptor.
        codeSize = file.at(control + 8 + 10);
        const std::size_t data = control + 8 + 10 + 2;
        // Skips the code size and the length of the first data block. The first code is codeSize +
        // 1 bits wide and starts at the lowest bit, so with a code size of 8 it takes 9 bits and
        // reaches into the second byte; the mask 0x1FF cuts off what follows.
        firstCode = static_cast<int>(littleEndian(file, data, 2) & ((1u << (codeSize + 1)) - 1));
    }
    int packed;
    std::size_t tableBytes;
    int controlFlags;
    int transparentIndex;
    int codeSize;
    int firstCode;
};

// The read callback for giflib. UserData holds the file's bytes and the position reached. A
// request beyond the end gets what is left, and the short count tells giflib that the data ran
// out. The position never passes the size, so the subtraction cannot wrap.
int readGifMemory(GifFileType* gif, GifByteType* into, int wanted) {
    auto* input = static_cast<std::pair<const Bytes*, std::size_t>*>(gif->UserData);
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(wanted), input->first->size() - input->second);
    std::memcpy(into, input->first->data() + input->second, count);
    input->second += count;
    return static_cast<int>(count);
}

// giflib's reading of the file: the index of every pixel and the colour of every index.
struct GiflibImage {
    // When giflib cannot read the file, or it is not one image with a global table, wide stays 0
    // and both vectors stay empty. Callers therefore check indices before they ask for a pixel.
    explicit GiflibImage(const Bytes& file) {
        // Lives on the stack, which is enough because giflib's handle is opened and closed within
        // this constructor.
        std::pair<const Bytes*, std::size_t> input{&file, 0};
        int status = 0;
        GifFileType* gif = DGifOpen(&input, readGifMemory, &status);
        if (gif == nullptr)
            return;
        if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap) {
            wide = gif->SWidth;
            const SavedImage& image = gif->SavedImages[0];
            // Takes as many indices as the screen has pixels, which presumes that the single image
            // covers the whole screen.
            indices.assign(image.RasterBits, image.RasterBits + std::size_t(wide) * gif->SHeight);
            for (int i = 0; i < gif->SColorMap->ColorCount; ++i)
                colors.push_back({gif->SColorMap->Colors[i].Red, gif->SColorMap->Colors[i].Green,
                                  gif->SColorMap->Colors[i].Blue, 255});
        }
        // Frees giflib's raster and colour table, so what the tests need has been copied out
        // before.
        DGifCloseFile(gif, &status);
    }
    // Row by row from the top: in a picture 110 wide and 35 high, (109, 34) is index 3849, the
    // last of 3850.
    int index(int x, int y) const { return indices.at(std::size_t(y) * std::size_t(wide) + std::size_t(x)); }
    RGBA color(int x, int y) const { return colors.at(std::size_t(index(x, y))); }
    int wide = 0;
    std::vector<std::uint8_t> indices;
    std::vector<RGBA> colors;
};

// Brings a bitmap's pixel into the same red, green, blue, alpha order as the constants below, with
// straight colour, not multiplied by alpha.
RGBA pixelOf(const BitmapImageRep& bitmap, int x, int y) {
    const RGBAPixel p = VLDPixelPackers::straightPixel(bitmap, std::size_t(x), std::size_t(y));
    return {p.red, p.green, p.blue, p.alpha};
}

constexpr RGBA kRed{255, 0, 0, 255};
constexpr RGBA kGreen{0, 255, 0, 255};
constexpr RGBA kBlack{0, 0, 0, 255};
constexpr RGBA kWhite{255, 255, 255, 255};
// Equality with this also demands colour samples of zero: a fully transparent white pixel is not
// equal to it.
constexpr RGBA kClear{0, 0, 0, 0};

} // namespace

// Ties together four values that depend on the table's length. For the keyword table the low bits
// of 0xA4 are 4, which makes 32 entries, 96 bytes, a code size of 5 and a clear code of 32. The
// black and white table likewise has 8 entries, and the best 256 fill the format's largest table.
// The whole packed byte is compared, so its upper bits count as well.
TEST_F(BitmapExportTest, GifHeaderTableAndFirstCodeFollowTheColourTable) {
    struct Case {
        std::int32_t table;
        int packed;
        std::size_t tableBytes;
        int codeSize;
        int clear;
    };
    for (const Case& c : {Case{VLDExport::kColorTableBlackWhite, 0x92, 24, 3, 8},
                          Case{VLDExport::kColorTable256Best, 0xBF, 768, 8, 256},
                          Case{VLDExport::kColorTableCSSKeyword, 0xA4, 96, 5, 32}}) {
        record->setExportColorTable(c.table);
        const Bytes gif = exported(kDocumentTypeGIF);
        // The header's 13 bytes, the table and the 20 bytes up to the first code have to be there
        // before GifLayout picks them apart.
        ASSERT_GT(gif.size(), 13u + c.tableBytes + 20u) << c.table;
        EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
        EXPECT_EQ(littleEndian(gif, 6, 2), 110u);
        EXPECT_EQ(littleEndian(gif, 8, 2), 35u);
        const GifLayout layout(gif);
        EXPECT_EQ(layout.packed, c.packed) << c.table;
        EXPECT_EQ(layout.tableBytes, c.tableBytes) << c.table;
        EXPECT_EQ(layout.codeSize, c.codeSize) << c.table;
        // An LZW stream should open with the clear code, which is 1 shifted left by the code size.
        EXPECT_EQ(layout.firstCode, c.clear) << c.table;
        // The trailer byte that ends a GIF.
        EXPECT_EQ(gif.back(), 0x3B);
    }
}

TEST_F(BitmapExportTest, GifPixelsDecodeToTheRenderingsColours) {
    // Set before the rendering is made, because the record's settings can depend on the type, as
    // the background does. exported() sets it again, but only after that.
    record->setExportFileType(kDocumentTypeGIF);
    const Ref<BitmapImageRep> rendering = VLDExportData(*document, *record).bitmapImageRep(1);
    ASSERT_TRUE(rendering);
    const GiflibImage gif(exported(kDocumentTypeGIF));
    // An unreadable GIF leaves indices empty and stops here, before any pixel is looked up.
    ASSERT_EQ(gif.indices.size(), std::size_t(rendering->pixelsWide()) * rendering->pixelsHigh());
    // GiflibImage reports every colour with alpha 255, so this equality also shows that the
    // rendering is opaque in its empty parts. The check is fatal, so one wrong pixel does not
    // bring thousands of messages.
    for (int y = 0; y < rendering->pixelsHigh(); ++y)
        for (int x = 0; x < rendering->pixelsWide(); ++x)
            ASSERT_EQ(gif.color(x, y), pixelOf(*rendering, x, y)) << x << ", " << y;
}

TEST_F(BitmapExportTest, GifTransparencyChoices) {
    // Without a background the empty corners are transparent; a black square must stay black.
    record->setExportBackground(VLDExport::kBackgroundNoneWhite, kDocumentTypeGIF);
    // The picture starts at (30, 20), so this square covers columns 30 to 34 and rows 10 to 14;
    // pixel (32, 12) used below lies in it.
    document->activeLayer()->addGraphic(solidRect(makeRect(60, 30, 5, 5), Color::calibratedRGB(0, 0, 0)));
    struct Case {
        std::int32_t code;
        std::int64_t index;
        // The lowest bit says that the transparent index counts. The rest, 0x08, is the disposal
        // method that restores the background, and it is expected with and without transparency.
        int flags;
    };
    // With a colour chosen from the list, its index 5 must reach the file unchanged. With
    // transparency off the index is written as 0 and the lowest bit is clear.
    for (const Case& c :
         {Case{VLDExport::kTransparentDontUse, 0, 0x08}, Case{VLDExport::kTransparentList, 5, 0x09}}) {
        record->setExportTransparentColor(c.code);
        record->setIndexTansparentColor(c.index);
        const GifLayout layout(exported(kDocumentTypeGIF));
        EXPECT_EQ(layout.controlFlags, c.flags) << c.code;
        EXPECT_EQ(layout.transparentIndex, c.index) << c.code;
    }
    record->setExportTransparentColor(VLDExport::kTransparentAutomatic);
    // One large and one small table, since the automatic choice has to find an index for the
    // transparent pixels in both.
    for (const std::int32_t table : {VLDExport::kColorTable256Best, VLDExport::kColorTableBlackWhite}) {
        record->setExportColorTable(table);
        const Bytes file = exported(kDocumentTypeGIF);
        const GifLayout layout(file);
        const GiflibImage gif(file);
        ASSERT_FALSE(gif.indices.empty());
        EXPECT_EQ(layout.controlFlags, 0x09) << table;
        // Indices are compared here, not colours: the transparent entry may hold the same colour
        // as a visible one, and only the index tells a decoder which pixels to leave out. Pixel
        // (109, 0) is an empty corner, (0, 0) the red square.
        EXPECT_EQ(gif.index(109, 0), layout.transparentIndex) << "empty corner, table " << table;
        EXPECT_NE(gif.index(32, 12), layout.transparentIndex) << "black square, table " << table;
        EXPECT_EQ(gif.color(32, 12), kBlack) << table;
        EXPECT_NE(gif.index(0, 0), layout.transparentIndex) << table;
    }
}

TEST_F(BitmapExportTest, GifDitherMixesNeighbouringColoursOfTheTable) {
    // A dark grey between the keyword colours black and gray: matched alone it takes one of them; dithered,
    // black and gray alternate so that the area keeps its brightness.
    removeAllGraphics();
    // The only shape left, so the picture is exactly 40 × 20, or 800 pixels, with no empty part to
    // disturb the average.
    document->activeLayer()->addGraphic(
        solidRect(makeRect(30, 20, 40, 20), Color::calibratedRGB(0.25, 0.25, 0.25)));
    record->setExportColorTable(VLDExport::kColorTableCSSKeyword);
    for (const bool dither : {false, true}) {
        record->setGifDither(dither);
        const GiflibImage gif(exported(kDocumentTypeGIF));
        ASSERT_EQ(gif.indices.size(), 800u);
        std::set<RGBA> colors;
        double brightness = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                colors.insert(gif.color(x, y));
                // Red stands for all three channels, as the colours are greys. Dividing each pixel
                // by 800 makes the sum the mean.
                brightness += gif.color(x, y)[0] / 800.0;
            }
        if (dither) {
            EXPECT_EQ(colors.size(), 2u);
            // The drawn grey is 0.25 × 255, about 64, which is half of gray's 128: about every
            // second pixel should be gray. One gray pixel adds 0.16 to the mean, so the tolerance
            // of 6 allows for some 37 pixels.
            EXPECT_NEAR(brightness, 64, 6);
        } else {
            EXPECT_EQ(colors.size(), 1u);
        }
    }
}

TEST_F(BitmapExportTest, GifRefusesSidesBeyondTheFormat) {
    // The width becomes 110 × 700 = 77000 pixels, more than the 16 bits GIF has for a side. The
    // height, 24500, would still fit.
    record->setExpandFactor(700);
    Ref<const platform::ErrorInfo> error;
    EXPECT_TRUE(exported(kDocumentTypeGIF, &error).empty());
    ASSERT_TRUE(error);
    EXPECT_NE(error->failureReason().find("65535"), std::string::npos) << error->failureReason();
}

TEST(VLDPixelPackers, RowLayoutsOfEachDepth) {
    // One row: white at the last pixel of 33, red at the fifth of 5, and a second row of blue below.
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(33, 2, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 0, false);
    // An opaque black row above an opaque blue one, so a mix-up of the rows shows in the blue
    // sample.
    for (int x = 0; x < 33; ++x) {
        const unsigned top[4] = {0, 0, 0, 255};
        const unsigned below[4] = {0, 0, 255, 255};
        bitmap->setPixel(top, x, 0);
        bitmap->setPixel(below, x, 1);
    }
    const unsigned white[4] = {255, 255, 255, 255};
    const unsigned red[4] = {255, 0, 0, 255};
    bitmap->setPixel(white, 32, 0);
    bitmap->setPixel(red, 4, 0);
    const VLDColorList& windows = *VLDColorList::windows16ColorList();
    using Order = VLDPixelPackers::RowOrder;

    // 33 pixels of one bit need 5 bytes, which padding to a multiple of four makes 8. The buffer
    // has room for two rows, but one is built.
    std::vector<std::uint8_t> bits(VLDPixelPackers::rowLength(33, 1) * 2, 0);
    ASSERT_EQ(bits.size(), 16u);
    VLDPixelPackers::build2ColorBMPImage(bits, *bitmap, 33, 1, Order::topDown);
    // Pixel 32 is the top bit of byte 4. A set bit means white and the leftmost pixel takes the
    // highest bit, so the row reads 0x80 there and 0 elsewhere.
    EXPECT_EQ(std::vector<std::uint8_t>(bits.begin(), bits.begin() + 8),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0x80, 0, 0, 0}));

    // Five pixels of four bits take 20 bits, so 3 bytes, padded to 4.
    std::vector<std::uint8_t> nibbles(VLDPixelPackers::rowLength(5, 4), 0);
    ASSERT_EQ(nibbles.size(), 4u);
    VLDPixelPackers::build16ColorBMPImage(nibbles, *bitmap, 5, 1, windows, Order::topDown);
    const std::vector<std::uint8_t> palette = VLDPixelPackers::paletteBytes(&windows, 16);
    // The fifth pixel is in the upper half of byte 2. Its index is looked up in the palette, not
    // compared with a fixed number, so the test does not depend on the order of the colour list.
    const std::size_t redIndex = nibbles[2] >> 4;
    // Palette entries are blue, green, red and a zero byte, so red reads 0, 0, 255, 0.
    EXPECT_EQ(std::vector<std::uint8_t>(palette.begin() + 4 * redIndex, palette.begin() + 4 * redIndex + 4),
              (std::vector<std::uint8_t>{0, 0, 255, 0}));
    EXPECT_EQ(nibbles[2] & 0x0F, 0) << "an odd last pixel fills only the high nibble";
    EXPECT_EQ(nibbles[3], 0);

    for (const int depth : {24, 32}) {
        std::vector<std::uint8_t> rows(VLDPixelPackers::rowLength(3, depth) * 2, 0);
        // Three pixels take 9 bytes at 24 bits, padded to 12, and exactly 12 at 32 bits. Both
        // depths therefore have two rows of 12 bytes, and the checks below can share their
        // offsets.
        ASSERT_EQ(rows.size(), 24u) << depth;
        if (depth == 24)
            VLDPixelPackers::build24BitBMPImage(rows, *bitmap, 3, 2, Order::bottomUp);
        else
            VLDPixelPackers::build32BitBMPImage(rows, *bitmap, 3, 2, Order::bottomUp);
        // The bottom (blue) row first, blue green red in each pixel, then the padding.
        EXPECT_EQ(rows[0], 255) << depth;
        EXPECT_EQ(rows[2], 0) << depth;
        // Byte 12 begins the second stored row, the black one of the picture's top. With the rows
        // in the wrong order it would be the 255 of the blue row.
        EXPECT_EQ(rows[12], 0) << depth;
        // After the three pixels, bytes 9 to 11 of a 24-bit row are padding; at 32 bits byte 3 is
        // the first pixel's alpha.
        if (depth == 24)
            EXPECT_EQ(rows[9], 0) << "padding";
        else
            EXPECT_EQ(rows[3], 255) << "alpha";
    }
    // Too small a buffer is left alone.
    std::vector<std::uint8_t> small(3, 7);
    // A row of three pixels needs 12 bytes and the buffer has 3. The fill of 7 differs from
    // anything drawn here, so a partial write would show.
    VLDPixelPackers::build24BitBMPImage(small, *bitmap, 3, 1, Order::topDown);
    EXPECT_EQ(small, (std::vector<std::uint8_t>{7, 7, 7}));
}

TEST(VLDPixelPackers, TransparencyOverAWhiteMatteAndUnderAnIconMask) {
    // Straight alpha 0, 150 (below the threshold) and 200 (above it).
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(3, 1, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 0, false);
    // White under alpha 0: a packer that took the colour and ignored the alpha would leave white
    // where the icon mask calls for black.
    const unsigned none[4] = {255, 255, 255, 0};
    const unsigned faint[4] = {40, 40, 40, 150};
    const unsigned solid[4] = {40, 40, 40, 200};
    bitmap->setPixel(none, 0, 0);
    bitmap->setPixel(faint, 1, 0);
    bitmap->setPixel(solid, 2, 0);
    using Order = VLDPixelPackers::RowOrder;
    using Matte = VLDPixelPackers::Matte;
    const VLDColorList& windows = *VLDColorList::windows16ColorList();
    const std::vector<std::uint8_t> palette = VLDPixelPackers::paletteBytes(&windows, 16);
    // The first three bytes of a palette entry, in the file's order of blue, green, red; the
    // fourth is left out.
    const auto paletteColor = [&](std::size_t index) {
        return std::vector<std::uint8_t>(palette.begin() + 4 * index, palette.begin() + 4 * index + 3);
    };
    struct Case {
        Matte matte;
        // The three pixels are the top three bits. Over white only the transparent pixel sets its
        // bit, giving 0x80; the light grey of 129 does not.
        std::uint8_t oneBit;
        // The blend over white is colour × alpha / 255 + (255 − alpha): 40 at alpha 150 gives 23.5
        // + 105, rounded to 129, and at alpha 200 it gives 31.4 + 55, so 86.
        std::vector<std::uint8_t> rgb;
        std::vector<std::uint8_t> firstPaletteColor;
    };
    // Over white: blended, so the faint pixel is a light grey and the transparent one white. Under a mask:
    // every masked pixel black, the opaque one as drawn.
    const Case cases[] = {
        {Matte::white, 0x80, {255, 255, 255, 129, 129, 129, 86, 86, 86}, {255, 255, 255}},
        {Matte::iconMask, 0x00, {0, 0, 0, 0, 0, 0, 40, 40, 40}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // One padded row each: three pixels need 4 bytes at one bit or four bits and 12 bytes at
        // 24 bits.
        std::vector<std::uint8_t> oneBit(4, 0), rgb(12, 0), nibbles(4, 0);
        VLDPixelPackers::build2ColorBMPImage(oneBit, *bitmap, 3, 1, Order::topDown, c.matte);
        VLDPixelPackers::build24BitBMPImage(rgb, *bitmap, 3, 1, Order::topDown, c.matte);
        VLDPixelPackers::build16ColorBMPImage(nibbles, *bitmap, 3, 1, windows, Order::topDown, c.matte);
        EXPECT_EQ(oneBit[0], c.oneBit);
        // Nine bytes hold the three pixels; the last three of the row are padding and are not
        // compared.
        EXPECT_EQ(std::vector<std::uint8_t>(rgb.begin(), rgb.begin() + 9), c.rgb);
        EXPECT_EQ(paletteColor(nibbles[0] >> 4), c.firstPaletteColor);
    }
    // The mask and the 32-bit image agree on which pixels are transparent.
    std::vector<std::uint8_t> mask(4, 0), rgba(12, 0);
    VLDPixelPackers::buildANDMaskICOImage(mask, *bitmap, 3, 1, Order::topDown);
    VLDPixelPackers::build32BitBMPImage(rgba, *bitmap, 3, 1, Order::topDown);
    // A set bit marks a transparent pixel. The first two are set, so alpha 150 counts as
    // transparent and 200 as opaque.
    EXPECT_EQ(mask[0], 0xC0);
    // The 32-bit image clears all four bytes of a masked pixel, the faint one included, but keeps
    // an opaque pixel's own alpha of 200 instead of raising it to 255.
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 40, 40, 40, 200}));
}

// Exports the same drawing at each depth, checks the header fields against the file's real length
// and then decodes four corner pixels by hand.
TEST_F(BitmapExportTest, BmpFilesOfEveryDepth) {
    struct Case {
        std::int32_t depth;
        std::optional<std::string> list;
        int bits;
        // Four bytes an entry: 2, 16 and 256 colours take 8, 64 and 1024 bytes, while the depths
        // above 8 bits have no palette.
        std::size_t paletteBytes;
        // The colours read back at the red square, the green bar and an empty corner.
        RGBA red;
        RGBA green;
        RGBA empty;
    };
    // Shared by the two rows with a colour list: pure red, green and white are expected to come
    // back exactly, so each list has to contain them.
    const RGBA opaque[] = {kRed, kGreen, kWhite};
    const Case cases[] = {
        {VLDWinImageSpec::kColorDepthBlackWhite, std::nullopt, 1, 8, kBlack, kBlack, kWhite},
        {VLDWinImageSpec::kColorDepth16Colors, std::string(VLDColorList::kWindows16ListName), 4, 64,
         opaque[0], opaque[1], opaque[2]},
        {VLDWinImageSpec::kColorDepth256Colors, std::string(VLDColorList::kWebSafeListName), 8, 1024,
         opaque[0], opaque[1], opaque[2]},
        {VLDWinImageSpec::kColorDepth16Million, std::nullopt, 24, 0, kRed, kGreen, kWhite},
        {VLDWinImageSpec::kColorDepthXPAlpha, std::nullopt, 32, 0, kRed, kGreen, kClear},
    };
    for (const Case& c : cases) {
        Ref<VLDBMPSpec> spec = VLDBMPSpec::make();
        spec->setColorDepthWIS(c.depth);
        spec->setColorListNameWIS(c.list);
        record->setBMPSpec(spec);
        const Bytes bmp = exported(kDocumentTypeBMP);
        // 54 bytes are the file header (14) and the info header (40); without them the fields read
        // below would not exist.
        ASSERT_GT(bmp.size(), 54u) << c.bits;
        EXPECT_EQ(std::string(bmp.begin(), bmp.begin() + 2), "BM");
        EXPECT_EQ(littleEndian(bmp, 2, 4), bmp.size()) << c.bits;
        const std::size_t offset = littleEndian(bmp, 10, 4);
        // The palette stands between the headers and the pixels and moves the start of the pixels
        // by its length.
        EXPECT_EQ(offset, 54 + c.paletteBytes) << c.bits;
        EXPECT_EQ(littleEndian(bmp, 18, 4), 110u);
        EXPECT_EQ(littleEndian(bmp, 22, 4), 35u);
        EXPECT_EQ(littleEndian(bmp, 28, 2), std::uint32_t(c.bits));
        // 110 pixels take 16, 56, 112, 332 and 440 bytes a row for the depths 1, 4, 8, 24 and 32,
        // padding included. At 24 bits the file is 54 + 332 × 35 = 11674 bytes long.
        const std::size_t rowLength = VLDPixelPackers::rowLength(110, c.bits);
        EXPECT_EQ(bmp.size(), offset + rowLength * 35) << c.bits;
        // Rows are stored from the bottom up: picture row y is stored row 34 − y.
        const auto colorAt = [&](int x, int y) -> RGBA {
            // The last picture row, y = 34, is the first one stored.
            const std::size_t row = offset + rowLength * std::size_t(34 - y);
            std::size_t index = 0;
            switch (c.bits) {
            case 24:
            case 32: {
                const std::size_t at = row + std::size_t(x) * std::size_t(c.bits / 8);
                // The file holds blue, green, red, so the samples are turned round. A 24-bit pixel
                // has no alpha and counts as opaque.
                return {bmp[at + 2], bmp[at + 1], bmp[at], c.bits == 32 ? bmp[at + 3] : 255};
            }
            case 8:
                index = bmp[row + std::size_t(x)];
                break;
            case 4:
                // Two pixels share a byte, and the even one has the upper half.
                index = (bmp[row + std::size_t(x) / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
                break;
            default:
                // Eight pixels share a byte with the leftmost in the highest bit: x = 109 is bit 2
                // of byte 13.
                index = (bmp[row + std::size_t(x) / 8] >> (7 - x % 8)) & 1;
            }
            // The palette starts right after the 54 bytes of headers.
            const std::size_t at = 54 + 4 * index;
            return {bmp[at + 2], bmp[at + 1], bmp[at], 255};
        };
        // The four corners cover both shapes and both empty places, so a picture that is flipped
        // or mirrored fails. The empty corners are white at each depth but 32 bits, where they
        // stay transparent.
        EXPECT_EQ(colorAt(0, 0), c.red) << c.bits;
        EXPECT_EQ(colorAt(109, 34), c.green) << c.bits;
        EXPECT_EQ(colorAt(109, 0), c.empty) << c.bits;
        EXPECT_EQ(colorAt(0, 34), c.empty) << c.bits;
        // The export marks the record's own spec as used but must not write the picture's size of
        // 110 into its width of 64.
        EXPECT_TRUE(record->bmpSpec()->attributeUsed());
        EXPECT_EQ(record->bmpSpec()->widthWIS(), 64u) << "the settings keep their own size";
    }
}

TEST_F(BitmapExportTest, BmpSizeComesFromTheRenderingAndAMissingPaletteIsZeros) {
    // A picture that does not start on a whole point: its bitmap is 11 × 3 pixels.
    document->activeLayer()->removeGraphic(*green);
    // The square runs from 30.4 to 40.9, so it touches the 11 pixel columns from 30 to 40 although
    // it is 10.5 wide. The header is therefore compared with the rendering and not with the
    // shape's measures.
    red->bezCreateWithRect(makeRect(30.4, 20, 10.5, 3.2));
    Ref<VLDBMPSpec> spec = VLDBMPSpec::make();
    spec->setColorDepthWIS(VLDWinImageSpec::kColorDepth256Colors);
    // A list that does not exist must not stop the export. The palette keeps its full 1024 bytes,
    // all zero, so the offset of the pixels still holds.
    spec->setColorListNameWIS(std::string("No Such List"));
    record->setBMPSpec(spec);
    record->setExportFileType(kDocumentTypeBMP);
    const Ref<BitmapImageRep> rendering = VLDExportData(*document, *record).bitmapImageRep(1);
    ASSERT_TRUE(rendering);
    const Bytes bmp = exported(kDocumentTypeBMP);
    ASSERT_GT(bmp.size(), 54u + 1024u);
    EXPECT_EQ(littleEndian(bmp, 18, 4), std::uint32_t(rendering->pixelsWide()));
    EXPECT_EQ(littleEndian(bmp, 22, 4), std::uint32_t(rendering->pixelsHigh()));
    EXPECT_EQ(littleEndian(bmp, 10, 4), 54u + 1024u);
    EXPECT_EQ(littleEndian(bmp, 2, 4), bmp.size());
    EXPECT_TRUE(
        std::all_of(bmp.begin() + 54, bmp.begin() + 54 + 1024, [](unsigned char b) { return b == 0; }));

    removeAllGraphics();
    Ref<const platform::ErrorInfo> error;
    // An empty result alone could also be a writer that produced nothing, so the error is checked
    // too.
    EXPECT_TRUE(exported(kDocumentTypeBMP, &error).empty());
    EXPECT_TRUE(error) << "nothing to draw is said, not written as an empty image";
}

namespace {

// One ICO directory entry.
struct IcoEntry {
    // The directory has one byte for each side and for the number of colours: a side of 256 is
    // stored as 0, and so is a count of 256 or more.
    int wide, high, colors, bits;
    // The length of the image with its header, palette and mask, and its position from the start
    // of the file.
    std::uint32_t size, offset;
};

// Gives no entries when the file is too short or its first four bytes are not those of an icon, so
// a caller's check of the count covers a bad header too.
std::vector<IcoEntry> icoEntries(const Bytes& ico) {
    std::vector<IcoEntry> entries;
    if (ico.size() < 6 || littleEndian(ico, 0, 2) != 0 || littleEndian(ico, 2, 2) != 1)
        return entries;
    for (std::size_t i = 0; i < littleEndian(ico, 4, 2); ++i) {
        // Entries of 16 bytes follow the 6 bytes of the header. The planes at offset 4 are passed
        // over.
        const std::size_t at = 6 + 16 * i;
        entries.push_back({ico.at(at), ico.at(at + 1), ico.at(at + 2), int(littleEndian(ico, at + 6, 2)),
                           littleEndian(ico, at + 8, 4), littleEndian(ico, at + 12, 4)});
    }
    return entries;
}

// A set of one image: the directory has one entry, and the image data starts at 6 + 16 = 22.
Ref<VLDIconImageSet> iconSetOf(std::uint64_t wide, std::uint64_t high, std::int32_t depth) {
    Ref<VLDIconImageSet> set = VLDIconImageSet::make();
    set->setIconImageSpecs({VLDIconImageSpec::ICOImageSpecWithZone(wide, high, depth, true)});
    return set;
}

} // namespace

TEST_F(BitmapExportTest, IcoDirectoryAndImageSizes) {
    record->setIconImageSet(VLDIconImageSet::defaultICOImagesWithZone());
    const Bytes standard = exported(kDocumentTypeICO);
    const std::vector<IcoEntry> entries = icoEntries(standard);
    ASSERT_EQ(entries.size(), 4u);
    // The header and four entries: 6 + 4 × 16.
    EXPECT_EQ(entries[0].offset, 70u);
    // A 16 × 16 image of 16 colours: 40 bytes of header, 64 of palette, 16 rows of 8 bytes and 16
    // mask rows of 4 bytes.
    EXPECT_EQ(entries[0].size, 296u);
    EXPECT_EQ(entries[0].colors, 16);
    EXPECT_EQ(entries[0].bits, 4);
    // The images lie one after another without gaps, and the last one ends with the file.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].offset, entries[i - 1].offset + entries[i - 1].size) << i;
    EXPECT_EQ(standard.size(), entries.back().offset + entries.back().size);
    EXPECT_TRUE(record->iconImageSet()->attributeUsed());

    struct Case {
        std::uint64_t side;
        std::int32_t depth;
        // The size expected is the info header, the palette, the pixel rows and the mask rows,
        // which are padded to four bytes as well. A side of 48 needs 6 bytes of mask a row, stored
        // as 8: 40 + 48 × 192 + 48 × 8 = 9640.
        IcoEntry entry;
    };
    const Case cases[] = {
        {48, VLDWinImageSpec::kColorDepthXPAlpha, {48, 48, 0, 32, 9640, 22}},
        {256, VLDWinImageSpec::kColorDepthXPAlpha, {0, 0, 0, 32, 40 + 262144 + 8192, 22}},
        {32, VLDWinImageSpec::kColorDepthBlackWhite, {32, 32, 2, 1, 40 + 8 + 128 + 128, 22}},
        {16, VLDWinImageSpec::kColorDepth256Colors, {16, 16, 0, 8, 40 + 1024 + 256 + 64, 22}},
        {24, VLDWinImageSpec::kColorDepth16Million, {24, 24, 0, 24, 40 + 72 * 24 + 4 * 24, 22}},
    };
    for (const Case& c : cases) {
        record->setIconImageSet(iconSetOf(c.side, c.side, c.depth));
        const Bytes ico = exported(kDocumentTypeICO);
        const std::vector<IcoEntry> one = icoEntries(ico);
        ASSERT_EQ(one.size(), 1u) << c.side;
        EXPECT_EQ(
            std::tie(one[0].wide, one[0].high, one[0].colors, one[0].bits, one[0].size, one[0].offset),
            std::tie(c.entry.wide, c.entry.high, c.entry.colors, c.entry.bits, c.entry.size, c.entry.offset))
            << c.side;
        EXPECT_EQ(ico.size(), 22 + c.entry.size) << c.side;
        // The info header counts the image and its mask.
        EXPECT_EQ(littleEndian(ico, 22 + 4, 4), c.side);
        // Twice the side, because the mask's rows are counted with the image's. The directory
        // entry above gives the side once.
        EXPECT_EQ(littleEndian(ico, 22 + 8, 4), 2 * c.side);
        EXPECT_EQ(littleEndian(ico, 22 + 14, 2), std::uint32_t(c.entry.bits));
    }
}

// Decodes a 32-bit icon and its mask by hand to check scaling, centring and row order together.
TEST_F(BitmapExportTest, IcoCentresAWidePictureAndMasksTheRest) {
    record->setIconImageSet(iconSetOf(32, 32, VLDWinImageSpec::kColorDepthXPAlpha));
    const Bytes ico = exported(kDocumentTypeICO);
    ASSERT_EQ(ico.size(), 22u + 40 + 4096 + 128);
    const std::size_t image = 22 + 40;
    const std::size_t mask = image + 4096;
    // Each stored row is 32 × 4 = 128 bytes, and storedRow counts from the bottom of the picture.
    // The result is reordered to red, green, blue, alpha.
    const auto pixel = [&](std::size_t storedRow, std::size_t x) -> RGBA {
        const std::size_t at = image + storedRow * 128 + 4 * x;
        return {ico[at + 2], ico[at + 1], ico[at], ico[at + 3]};
    };
    // The mask has one bit a pixel with the leftmost in the highest bit, and its 32 bits fill 4
    // bytes a row without padding.
    const auto masked = [&](std::size_t storedRow, std::size_t x) {
        return ((ico[mask + storedRow * 4 + x / 8] >> (7 - x % 8)) & 1) == 1;
    };
    // The 110 × 35 picture fills the width and a third of the height; above and below it is nothing.
    std::optional<std::size_t> redRow, greenRow;
    for (std::size_t row = 0; row < 32; ++row)
        for (std::size_t x = 0; x < 32; ++x) {
            const RGBA p = pixel(row, x);
            // Keeps the first stored row that has the colour. After scaling by 32/110 the red
            // square is still about 3 pixels wide, so some of its pixels should have the pure
            // colour.
            if (p == kRed && !redRow)
                redRow = row;
            if (p == kGreen && !greenRow)
                greenRow = row;
            // Checked at every pixel, because programs that use the mask and programs that use the
            // alpha have to show the same shape.
            EXPECT_EQ(masked(row, x), p[3] < VLDPixelPackers::kOpaqueAlphaThreshold) << row << ", " << x;
        }
    for (const std::size_t row : {std::size_t(0), std::size_t(31)})
        for (std::size_t x = 0; x < 32; ++x) {
            EXPECT_EQ(pixel(row, x), kClear) << row << ", " << x;
            EXPECT_TRUE(masked(row, x)) << row << ", " << x;
        }
    // Both have to be found before the optionals are read below.
    ASSERT_TRUE(redRow && greenRow);
    // The first stored row is the bottom: the red square, high in the picture, comes after the green bar.
    EXPECT_GT(*redRow, *greenRow);
    // The picture is 35 × 32 / 110, about 10 rows high, and centring leaves nearly 11 rows above
    // and below it. The shapes thus lie about in rows 11 to 21; the limits 8 and 24 leave room for
    // rounding.
    EXPECT_GT(*greenRow, 8u);
    EXPECT_LT(*redRow, 24u);
}

TEST_F(BitmapExportTest, IcoWithoutAnythingToDrawSaysWhy) {
    struct Case {
        const char* name;
        // Run in the order of the table on one shared record, so each step starts from what the
        // one before it left behind.
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"no set", [&] { record->setIconImageSet(nullptr); }},
        {"no image included",
         [&] {
             record->setIconImageSet(iconSetOf(16, 16, VLDWinImageSpec::kColorDepth16Colors));
             // The set still has its image, but none is marked for export.
             record->iconImageSet()->setAllToInclude(false);
         }},
        {"selection exported, nothing selected",
         [&] {
             // Brings in a fresh set, so that the excluded image of the previous case cannot be
             // the cause of the refusal.
             record->setIconImageSet(iconSetOf(16, 16, VLDWinImageSpec::kColorDepth16Colors));
             record->setExportContents(VLDExport::kExportSelectedGraphics);
         }},
        {"an empty drawing",
         [&] {
             // Leaves the selection of the previous case, so the refusal comes from the empty
             // layer.
             record->setExportContents(VLDExport::kExportJustGraphics);
             removeAllGraphics();
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        Ref<const platform::ErrorInfo> error;
        EXPECT_TRUE(exported(kDocumentTypeICO, &error).empty()) << c.name;
        EXPECT_TRUE(error) << c.name;
    }
    // A selection is drawn alone.
    document->activeLayer()->addGraphic(red);
    // The set of the third case is still on the record and red is back on the layer, so the
    // selection is the one thing that changes. Its single image gives one directory entry and
    // shows that the refusals above were not caused by the set.
    record->setExportContents(VLDExport::kExportSelectedGraphics);
    view().selection = {red};
    EXPECT_EQ(icoEntries(exported(kDocumentTypeICO)).size(), 1u);
}

TEST_F(BitmapExportTest, AWriterThatRefusesLeavesNoFileAndSaysWhy) {
    const std::filesystem::path folder = uniqueTempPath("bitmap-export-refusals");
    // Starts from an empty folder, so that the check at the end speaks of this run's files alone.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    VLDExportController controller(*document);
    // The document's window now hands out this controller, so the export and the window work with
    // the same settings.
    services.selectingWindow->exporter = &controller;
    // The controller has a record of its own. The fixture's record plays no part in this test, so
    // antialiasing is switched off again here.
    VLDExport& settings = controller.vldExport();
    settings.setAntialias(false);
    struct Case {
        const char* file;
        std::int32_t type;
        // Called after the type is set. The changes pile up from case to case: the factor of 700
        // is still in force for the two files that follow.
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"huge.gif", kDocumentTypeGIF, [&] { settings.setExpandFactor(700); }, "65535"},
        {"latin.csv", kDocumentTypeCSV,
         [&] {
             // A drawing of one layer names it "Paper" when written; with a paper layer of its own it keeps
             // the name.
             document->setLayers({Ref<VLDLayer>::retaining(document->activeLayer()), VLDLayer::paperLayer()});
             // The first letter has no ASCII code, so the name cannot be written in the encoding
             // chosen next.
             document->layers().front()->setLayerName(std::string("Étage"));
             settings.setCSVStringEncoding(VLDExport::kEncodingASCII);
         },
         "encoding"},
        {"empty.bmp", kDocumentTypeBMP, [&] { removeAllGraphics(); }, "nothing to draw"},
    };
    for (const Case& c : cases) {
        settings.setExportFileType(c.type);
        c.arrange();
        Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(controller.exportToPath(folder / c.file, &error)) << c.file;
        ASSERT_TRUE(error) << c.file;
        // Looks for a part of the message, which proves that the export was refused for the
        // intended cause and not for something left over from an earlier case.
        EXPECT_NE(error->failureReason().find(c.reason), std::string::npos) << error->failureReason();
    }
    // Not even an empty or half-written file may remain after a refusal.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}
