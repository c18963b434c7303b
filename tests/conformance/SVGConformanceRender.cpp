// velonmar-svg-render: opens one SVG file as the program does and writes the PNG the raster export draws
// of its whole drawing area, flattened on white; with --compare, at the size of a reference picture,
// against which it prints the normalised RMSE. scripts/svg-conformance runs it over a folder of tests.
//
//   velonmar-svg-render INPUT.svg OUTPUT.png WIDTH HEIGHT
//   velonmar-svg-render INPUT.svg --compare REFERENCE.png [OUTPUT.png]
//
// Exit status: 0 written (or passed), 1 failed the comparison, 2 the file did not import, 3 bad usage or
// an unreadable reference.

#include "exchange/SVGConformance.h"

#include "document/GraphicClasses.h"
#include "model/VLDGraphicRef.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kImportError = 2;
constexpr int kUsage = 3;
constexpr int kMaxSide = 8192;

int usage() {
    std::fprintf(stderr, "usage: velonmar-svg-render INPUT.svg OUTPUT.png WIDTH HEIGHT\n"
                         "       velonmar-svg-render INPUT.svg --compare REFERENCE.png [OUTPUT.png]\n");
    return kUsage;
}

int side(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == '\0' && value > 0 && value <= kMaxSide ? int(value) : 0;
}

int compare(const char* svg, const char* reference, const char* output) {
    const svgconformance::Result result = svgconformance::checkSVGFile(svg, reference);
    if (result.drawing && output && !svgconformance::writePNG(*result.drawing, output))
        std::fprintf(stderr, "velonmar-svg-render: %s: not written\n", output);
    switch (result.outcome) {
    case svgconformance::Outcome::pass:
    case svgconformance::Outcome::fail:
        std::printf("rmse %.5f\n", result.rmse);
        return result.outcome == svgconformance::Outcome::pass ? kWritten : kFailed;
    case svgconformance::Outcome::importError:
        std::printf("import error: %s\n", result.error.c_str());
        return result.error == "the reference picture does not read" ? kUsage : kImportError;
    }
    return kUsage;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return usage();
    registerGraphicClasses();
    svgconformance::OpenServices services;
    if (std::string(argv[2]) == "--compare")
        return argc <= 5 ? compare(argv[1], argv[3], argc == 5 ? argv[4] : nullptr) : usage();
    if (argc != 5)
        return usage();
    const int wide = side(argv[3]), high = side(argv[4]);
    if (!wide || !high)
        return usage();
    std::string error;
    const std::optional<svgconformance::Picture> drawing = svgconformance::drawSVGFile(argv[1], wide, high, &error);
    if (!drawing) {
        std::printf("import error: %s\n", error.c_str());
        return kImportError;
    }
    return svgconformance::writePNG(*drawing, argv[2]) ? kWritten : kUsage;
}
