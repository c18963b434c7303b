// PDF pages converted to native graphics keep their text: what a converted page says, written out again as
// PDF, reads word for word as the original does under poppler's pdftotext, and the page looks as
// pdftoppm draws the original.

#include "images/pdf/VLDPDFCapture.h"

#include "ExternalProgram.h"

#include "foundation/VLDColorModification.h"
#include "model/VLDGroup.h"
#include "text/VLDTextArea.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PdfDocumentContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using platform::BitmapImageRep;
using platform::Ref;

namespace {

namespace fs = std::filesystem;

using testprograms::programPath;
using testprograms::runProgram;

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The words pdftotext reads on the first page of a PDF file.
std::optional<std::vector<std::string>> extractedWords(const fs::path& pdftotext, const fs::path& pdf) {
    const fs::path out = fs::path(pdf).replace_extension(".txt");
    if (!runProgram(pdftotext, {"-f", "1", "-l", "1", "-enc", "UTF-8", pdf.string(), out.string()}))
        return std::nullopt;
    std::ifstream file(out);
    return wordsOf(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

// The first page of a PDF made native graphics.
Ref<VLDGroup> convertFirstPage(const std::vector<std::uint8_t>& pdf) {
    VLDPDFCapture::Limits limits;
    limits.pages = 1;
    VLDPDFCapture capture(nullptr, limits);
    if (!capture.captureDrawPDF(pdf))
        return nullptr;
    return capture.stopCaptureDraw();
}

std::string capturedText(const VLDGroup& group) {
    std::string text;
    for (const Ref<VLDGraphic>& graphic : group.groupArray())
        if (const auto* area = dynamic_cast<const VLDTextArea*>(graphic.get()))
            text += area->vldContents()->utf8String() + "\n";
    return text;
}

// The graphics drawn on a white page of size, as the program's PDF export draws them.
std::vector<std::uint8_t> exportedPDF(const VLDGroup& group, platform::Size size) {
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->beginPage(size);
    group.drawWithRect(*pdf, {{0, 0}, size}, VLDColorModification::noColorMod());
    pdf->endPage();
    pdf->close();
    return pdf->data();
}

// The graphics drawn at 72 dots per inch over white, the size of picture.
Ref<BitmapImageRep> drawnPage(const VLDGroup& group, const BitmapImageRep& picture) {
    const int wide = picture.pixelsWide(), high = picture.pixelsHigh();
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * wide);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    const platform::Rect page{{0, 0}, {double(wide), double(high)}};
    context->fillRect(page, *platform::Color::calibratedWhite(1, 1));
    group.drawWithRect(*context, page, VLDColorModification::noColorMod(), true);
    context->flushGraphics();
    return bitmap;
}

// Root mean square of the colour samples' differences, 0 to 1.
double rmse(const BitmapImageRep& a, const BitmapImageRep& b) {
    double sum = 0;
    for (int y = 0; y < a.pixelsHigh(); ++y)
        for (int x = 0; x < a.pixelsWide(); ++x) {
            unsigned pa[5] = {}, pb[5] = {};
            a.getPixel(x, y, pa);
            b.getPixel(x, y, pb);
            for (int c = 0; c < 3; ++c) {
                const double d = (double(pa[c]) - double(pb[c])) / 255;
                sum += d * d;
            }
        }
    return std::sqrt(sum / (3.0 * a.pixelsWide() * a.pixelsHigh()));
}

struct Tools {
    fs::path pdftotext, pdftoppm;
};

std::optional<Tools> popplerTools() {
    const std::optional<fs::path> text = programPath("pdftotext"), pictures = programPath("pdftoppm");
    if (!text || !pictures)
        return std::nullopt;
    return Tools{*text, *pictures};
}

// Converts the first page of pdf and checks its words and its picture against poppler's reading of it:
// the words alike when wordsAlike, the pictures within rmseLimit. Pages are drawn in the fonts the PDF
// embeds (or, for a font it does not embed, an installed face of its kind), so the pictures differ by
// where lines and words fall, by fractions of a pixel.
void checkRoundTrip(const Tools& tools, const fs::path& pdf, const std::string& name, bool wordsAlike,
                    double rmseLimit) {
    SCOPED_TRACE(name);
    const fs::path folder = fs::temp_directory_path() / ("velonmar-pdf-text-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path original = folder / (name + ".pdf");
    fs::copy_file(pdf, original, fs::copy_options::overwrite_existing);
    const std::optional<std::vector<std::string>> expected = extractedWords(tools.pdftotext, original);
    ASSERT_TRUE(expected);

    const fs::path picturePrefix = folder / (name + "-poppler");
    ASSERT_TRUE(runProgram(tools.pdftoppm, {"-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png",
                                            original.string(), picturePrefix.string()}));
    const std::vector<std::uint8_t> png = readFile(picturePrefix.string() + ".png");
    const Ref<BitmapImageRep> picture = BitmapImageRep::imageRepWithData(png.data(), png.size());
    ASSERT_TRUE(picture);

    const Ref<VLDGroup> group = convertFirstPage(readFile(pdf));
    ASSERT_TRUE(group);
    const platform::Size page{double(picture->pixelsWide()), double(picture->pixelsHigh())};
    const fs::path converted = folder / (name + "-converted.pdf");
    writeFile(converted, exportedPDF(*group, page));
    const std::optional<std::vector<std::string>> words = extractedWords(tools.pdftotext, converted);
    ASSERT_TRUE(words);
    if (wordsAlike) {
        EXPECT_EQ(joined(*words), joined(*expected));
    }

    const Ref<BitmapImageRep> ours = drawnPage(*group, *picture);
    writeFile(folder / (name + "-converted.png"),
              ours->representationUsingType(platform::BitmapFileType::png));
    EXPECT_LE(rmse(*ours, *picture), rmseLimit) << "pictures in " << folder;
    // What failed stays to be looked at.
    if (!::testing::Test::HasFailure())
        fs::remove_all(folder);
}

} // namespace

TEST(VLDPDFTextConversion, OneByteCodesAndLigaturesReadAsTheirText) {
    struct Case {
        const char* file;
        const char* words;
    };
    const Case cases[] = {
        // A code space of <00> <7F>: one byte a code, where two a code read "䱩扴慳渱".
        {"pdf-text-one-byte-codes.pdf", "Libtasn1 reads ASN.1 and DER data"},
        // Codes standing for "fi", "ffi", "fl" give all their letters.
        {"pdf-text-ligatures.pdf", "The first office flow"},
    };
    for (const Case& c : cases) {
        const Ref<VLDGroup> group =
            convertFirstPage(readFile(fs::path(VELONMAR_FIXTURES_DIR) / "images" / c.file));
        ASSERT_TRUE(group) << c.file;
        EXPECT_EQ(joined(wordsOf(capturedText(*group))), c.words) << c.file;
    }
}

TEST(VLDPDFTextConversion, ConvertedPagesReadAndLookAsTheirOriginals) {
    const std::optional<Tools> tools = popplerTools();
    if (!tools)
        GTEST_SKIP() << "pdftotext and pdftoppm are not installed";
    for (const char* file : {"pdf-text-one-byte-codes.pdf", "pdf-text-ligatures.pdf"})
        checkRoundTrip(*tools, fs::path(VELONMAR_FIXTURES_DIR) / "images" / file, fs::path(file).stem(), true,
                       0.08);
}

TEST(VLDPDFTextConversion, DocumentationPagesReadAndLookAsTheirOriginals) {
    const std::optional<Tools> tools = popplerTools();
    if (!tools)
        GTEST_SKIP() << "pdftotext and pdftoppm are not installed";
    struct Document {
        const char* name;
        fs::path path;
        bool wordsAlike;
        double rmseLimit;
    };
    const Document documents[] = {
        // The mail address in its own typewriter face, closed by a parenthesis in the bold face of the
        // line before, is drawn whole in the box the two faces need.
        {"libtasn1", "/usr/share/doc/libtasn1-doc/libtasn1.pdf", true, 0.016},
        // Small letters a fraction of a pixel apart and most baselines past the middle of a pixel: with
        // each glyph on the nearest whole pixel, as poppler's own Cairo output draws it, the page stood
        // 0.084 from pdftoppm's.
        {"shared-mime-info", "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf", true, 0.03},
        // The subtitle joins the title's box as its next paragraph, spaced as the PDF spaces it.
        {"manual", VELONMAR_MANUAL_PDF, true, 0.036},
    };
    int checked = 0;
    for (const Document& document : documents) {
        if (!fs::exists(document.path))
            continue;
        checkRoundTrip(*tools, document.path, document.name, document.wordsAlike, document.rmseLimit);
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no documentation PDFs are installed (libtasn1-doc, shared-mime-info)";
}
