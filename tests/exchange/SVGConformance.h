#pragma once

// One test of an SVG conformance suite (an .svg and a reference .png beside it): the file opened as the
// program opens it, its whole drawing area drawn by the raster export at the reference's pixel size, both
// pictures flattened on white and compared by their normalised root-mean-square difference.

#include "document/DocumentTypes.h"
#include "document/OutputFakes.h"
#include "document/VLDDocument.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportWriter.h"

#include "platform/Alert.h"
#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/OperationQueue.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace svgconformance {

// The suite's own rule: a drawing within this normalised RMSE of the reference passes.
constexpr double kPassRMSE = 0.05;
// Load steps before a drawing that never finishes loading counts as an import error.
constexpr int kMaxLoadSteps = 40;

enum class Outcome { pass, fail, importError };

// The document services of the suite: pixels of 96 to the inch, as its references are drawn, so that
// absolute units and pixels keep the suite's ratio.
class SuiteAppHooks : public OutputAppHooks {
public:
    // The read operation's CSS-pixel setting.
    static constexpr std::int32_t kCSSPixelSetting = 2;
    std::int32_t svgPixelSizeSetting() override { return kCSSPixelSetting; }
};

// The services a document needs to open without the application: its window and grids faked, the main
// run loop on a clock moved by hand, alerts answered with their first button.
struct OpenServices {
    OpenServices() {
        platform::RunLoop::main().setClock(clock);
        answerAlertsWith([](const platform::Alert&) { return platform::kAlertFirstButtonReturn; });
    }
    ~OpenServices() {
        answerAlertsWith(nullptr);
        platform::RunLoop::main().setClock(platform::make<platform::SystemClock>());
    }
    SuiteAppHooks hooks;
    platform::Ref<platform::TestClock> clock = platform::make<platform::TestClock>(1000);
};

// RGB bytes of a picture of wide × high pixels.
struct Picture {
    int wide = 0;
    int high = 0;
    std::vector<unsigned char> rgb;
};

// The bitmap laid on white at the top left of a wide × high picture (cut or padded with white).
inline Picture flattenedOnWhite(const platform::BitmapImageRep& bitmap, int wide, int high) {
    Picture picture{wide, high, std::vector<unsigned char>(std::size_t(wide) * high * 3, 255)};
    // Premultiplied 32-bit pixels, whatever the bitmap's own layout (grey, palette, alpha or none), in the
    // byte order of a little-endian word: blue, green, red, alpha.
    const int across = bitmap.pixelsWide(), down = bitmap.pixelsHigh();
    std::vector<unsigned char> argb(std::size_t(across) * down * 4);
    bitmap.copyToPremultipliedARGB32(argb.data(), across * 4);
    for (int y = 0; y < std::min(high, down); ++y)
        for (int x = 0; x < std::min(wide, across); ++x) {
            const unsigned char* in = &argb[(std::size_t(y) * across + x) * 4];
            unsigned char* out = &picture.rgb[(std::size_t(y) * wide + x) * 3];
            const int clear = 255 - in[3];
            out[0] = static_cast<unsigned char>(std::min(255, in[2] + clear));
            out[1] = static_cast<unsigned char>(std::min(255, in[1] + clear));
            out[2] = static_cast<unsigned char>(std::min(255, in[0] + clear));
        }
    return picture;
}

// Root-mean-square difference of the samples on a scale of 0 to 1; 1 for pictures of different sizes.
inline double normalisedRMSE(const Picture& a, const Picture& b) {
    if (a.wide != b.wide || a.high != b.high || a.rgb.empty())
        return 1;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        const double d = (double(a.rgb[i]) - double(b.rgb[i])) / 255.0;
        sum += d * d;
    }
    return std::sqrt(sum / double(a.rgb.size()));
}

inline platform::Ref<platform::BitmapImageRep> readImageFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    return bytes.empty() ? nullptr : platform::BitmapImageRep::imageRepWithData(bytes.data(), bytes.size());
}

inline bool writePNG(const Picture& picture, const std::filesystem::path& path) {
    platform::Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        picture.wide, picture.high, 8, 3, false, false, platform::kDeviceRGBColorSpace, picture.wide * 3);
    if (!bitmap)
        return false;
    for (int y = 0; y < picture.high; ++y)
        std::copy_n(&picture.rgb[std::size_t(y) * picture.wide * 3], picture.wide * 3,
                    bitmap->bitmapData() + std::size_t(y) * bitmap->bytesPerRow());
    const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return !png.empty() && bool(out);
}

// The SVG file opened as a drawing (read, layers built, load ended) and its whole drawing area drawn by
// the raster export so that its width fills wide pixels; none, with the reason in error, when the file
// does not open. Needs OpenServices alive.
inline std::optional<Picture> drawSVGFile(const std::filesystem::path& svg, int wide, int high,
                                          std::string* error) {
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->setFileURL(svg.string());
    platform::Ref<const platform::ErrorInfo> failure;
    if (!document->readFromURL(svg.string(), *typeNameForDocumentType(kDocumentTypeSVG), &failure)) {
        if (error)
            *error = failure ? failure->description() + " " + failure->recoverySuggestion() : "not read";
        return std::nullopt;
    }
    document->makeWindowControllers();
    document->prepareLayers();
    for (int step = 0; step < kMaxLoadSteps && document->docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded;
         ++step) {
        document->docOperationQueue().waitUntilAllOperationsAreFinished();
        platform::RunLoop::main().advance(1.0);
        if (document->docLoadPhase() == VLDDocument::kDocLoadPhaseHiddenLayersPending &&
            !document->otherDataPackets().empty())
            for (const platform::Ref<VLDLayer>& layer : std::vector(document->layers()))
                document->checkNeedLayer(layer.get());
    }
    if (document->docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded || document->docLoadError()) {
        if (error)
            *error = document->docLoadError() ? document->docLoadError()->description() + " " +
                                                    document->docLoadError()->recoverySuggestion()
                                              : "the drawing did not finish loading";
        return std::nullopt;
    }
    platform::Ref<VLDExport> settings = VLDExport::make();
    settings->setExportContents(VLDExport::kExportFullDrawingArea);
    settings->setExportFileType(kDocumentTypePNG);
    VLDExportData exporter(*document, *settings);
    const double area = exporter.expFullDrawingBounds().size.width;
    const platform::Ref<platform::BitmapImageRep> drawn =
        area > 0 ? exporter.bitmapImageRep(wide / area) : nullptr;
    if (!drawn) {
        // An empty drawing area draws nothing: a white picture.
        return Picture{wide, high, std::vector<unsigned char>(std::size_t(wide) * high * 3, 255)};
    }
    return flattenedOnWhite(*drawn, wide, high);
}

struct Result {
    Outcome outcome = Outcome::importError;
    double rmse = 1;
    std::string error;
    std::optional<Picture> drawing;
};

// One test: the drawing of svg compared with reference, both at the reference's size.
inline Result checkSVGFile(const std::filesystem::path& svg, const std::filesystem::path& reference) {
    Result result;
    const platform::Ref<platform::BitmapImageRep> expected = readImageFile(reference);
    if (!expected) {
        result.error = "the reference picture does not read";
        return result;
    }
    const int wide = expected->pixelsWide(), high = expected->pixelsHigh();
    result.drawing = drawSVGFile(svg, wide, high, &result.error);
    if (!result.drawing)
        return result;
    result.rmse = normalisedRMSE(*result.drawing, flattenedOnWhite(*expected, wide, high));
    result.outcome = result.rmse <= kPassRMSE ? Outcome::pass : Outcome::fail;
    return result;
}

} // namespace svgconformance
