#include "images/VLDVectorPageBitmap.h"
#include "images/VLDPDFImage.h"

#include "foundation/VLDColorModification.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/PdfDocumentContext.h"
#include "platform/PdfImageRep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using platform::Ref;

namespace {

// A 20 × 20 page filled with opaque blue.
Ref<platform::PdfImageRep> bluePage() {
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->beginPage({20, 20});
    pdf->fillRect(platform::makeRect(0, 0, 20, 20), *platform::Color::deviceRGB(0, 0, 1, 1));
    pdf->endPage();
    pdf->close();
    const std::vector<std::uint8_t> data = pdf->data();
    return platform::PdfImageRep::imageRepWithData(data.data(), data.size());
}

Ref<VLDColorModification> tinted(double tint, const Ref<const platform::Color>& colour) {
    const Ref<VLDColorModification> modification = platform::make<VLDColorModification>();
    modification->setOnColorMod(true);
    modification->setOpacityColorMod(1);
    modification->setTintFractionColorMod(tint);
    modification->setTintColorColorMod(colour);
    return modification;
}

} // namespace

TEST(VLDVectorPageBitmap, OnlyAnOpacityOrTintBeyondTheStepGoesThroughTheBitmap) {
    const Ref<platform::PdfImageRep> rep = bluePage();
    ASSERT_TRUE(rep);
    const Ref<VLDPDFImage> graphic = platform::make<VLDPDFImage>();
    struct Case {
        const char* name;
        double fraction;
        double tint; // negative: no modification
        bool throughBitmap;
    } const cases[] = {
        {"fraction 0.985 stays vector", 0.985, -1, false},
        {"fraction 0.97 needs the bitmap", 0.97, -1, true},
        {"tint exactly 0.02 stays vector", 1, 0.02, false},
        {"tint 0.03 needs the bitmap", 1, 0.03, true},
    };
    std::vector<unsigned char> pixels(20 * 20 * 4);
    for (const Case& c : cases) {
        graphic->setImageFraction(c.fraction);
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextForImageBuffer(pixels.data(), 20, 20, 80, 1);
        const Ref<VLDColorModification> modification =
            c.tint < 0 ? platform::make<VLDColorModification>()
                       : tinted(c.tint, platform::Color::calibratedRGB(1, 0, 0));
        VLDVectorPageBitmap bitmap;
        EXPECT_EQ(bitmap.drawModified(*graphic, *rep, 0, *context, platform::makeRect(0, 0, 20, 20),
                                      *modification, false),
                  c.throughBitmap)
            << c.name;
    }
}

TEST(VLDVectorPageBitmap, TheBitmapCarriesTheOpacityAndIsRebuiltForANewTintColour) {
    const Ref<platform::PdfImageRep> rep = bluePage();
    ASSERT_TRUE(rep);
    VLDVectorPageBitmap cache;
    const Ref<platform::Image> translucent =
        cache.bitmapFor(*rep, 0, 0.97, 0, VLDColorModification::noColorMod());
    ASSERT_TRUE(translucent && !translucent->representations().empty());
    const Ref<platform::BitmapImageRep> bitmap = translucent->representations().front();
    const unsigned char* middle =
        bitmap->bitmapData() + std::size_t(bitmap->pixelsHigh() / 2) * bitmap->bytesPerRow() +
        std::size_t(bitmap->pixelsWide() / 2) * std::size_t(bitmap->samplesPerPixel());
    EXPECT_NEAR(middle[3], 0.97 * 255, 2) << "97 % opaque";
    EXPECT_EQ(cache.bitmapFor(*rep, 0, 0.975, 0, VLDColorModification::noColorMod()).get(), translucent.get())
        << "kept within the step";

    const Ref<VLDColorModification> red = tinted(0.5, platform::Color::calibratedRGB(1, 0, 0));
    const Ref<platform::Image> redTint = cache.bitmapFor(*rep, 0, 1, 0.5, *red);
    EXPECT_EQ(cache.bitmapFor(*rep, 0, 1, 0.5, *red).get(), redTint.get());
    const Ref<VLDColorModification> green = tinted(0.5, platform::Color::calibratedRGB(0, 1, 0));
    EXPECT_NE(cache.bitmapFor(*rep, 0, 1, 0.5, *green).get(), redTint.get()) << "a new tint colour rebuilds";
}

TEST(VLDPDFImageExport, APageDrawnIntoAPdfKeepsItsText) {
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) + "/images/page-with-text.pdf", std::ios::binary);
    const auto data = std::make_shared<const platform::PlistData>(std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>());
    const Ref<VLDPDFImage> graphic = VLDPDFImage::imageWithPDFData(data);
    ASSERT_TRUE(graphic->pdfImageRep());
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->beginPage({300, 200});
    graphic->drawWithRect(*pdf, platform::makeRect(0, 0, 300, 200), VLDColorModification::noColorMod());
    pdf->endPage();
    pdf->close();

    if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no pdftotext";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("exported-page-" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf->data().data()),
               static_cast<std::streamsize>(pdf->data().size()));
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext '" + file.string() + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    EXPECT_NE(text.find("Shared page"), std::string::npos) << text;
}
