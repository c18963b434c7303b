// Letters laid around a circle land where SVG's text-on-a-path rules put them: each letter's middle
// on the path at its advance, turned with the path there, drawn by rsvg-convert. That program draws no
// textPath element itself, so the SVG places every letter by those rules with its own transform; the
// letters' advances are rsvg's, read from its drawing of the same text in a straight line. Skipped
// where rsvg-convert is not installed.
#include "annotations/VLDAnnotation.h"

#include "TestTempPath.h"
#include "annotations/AnnotationText.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "geometry/SegmentList.h"
#include "platform/DrawingTestSupport.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Font.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

constexpr int kSide = 300;
constexpr double kFontSize = 20;
// Five upright bars: each letter's ink shows where it stands and which way it is turned.
constexpr std::string_view kLetters = "IIIII";
// Our letters are one point apart (the room each letter's box keeps); SVG's letter-spacing adds the same.
constexpr double kLetterSpacing = 1;

using AlphaMap = std::vector<std::uint8_t>;

bool rsvgAvailable() {
    return std::system("rsvg-convert --version > /dev/null 2>&1") == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// rsvg-convert's output of svg in format ("png" or "svg"); empty when it fails. Its files go afterwards.
std::string rsvg(const std::string& svg, const std::string& format, const std::string& name) {
    const std::string in = uniqueTempPath(name + "-in.svg");
    const std::string out = uniqueTempPath(name + "." + format);
    std::ofstream(in) << svg;
    const std::string command = "rsvg-convert -f " + format + " -o '" + out + "' '" + in + "'";
    const std::string drawn = std::system(command.c_str()) == 0 ? readFile(out) : std::string();
    std::error_code ignored;
    std::filesystem::remove(in, ignored);
    std::filesystem::remove(out, ignored);
    return drawn;
}

std::string svgDocument(const std::string& body) {
    return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\">{1}</svg>", kSide,
                       body);
}

std::string textElement(const std::string& attributes, std::string_view letters) {
    return fmt::format("<text font-family=\"DejaVu Sans\" font-size=\"{}\" letter-spacing=\"{}\" {}>{}</text>",
                       kFontSize, kLetterSpacing, attributes, letters);
}

// The distance from one letter's start to the next's, taken from rsvg's own drawing of the letters in a
// line: the x where each bar's outline starts.
double rsvgAdvance() {
    const std::string drawn =
        rsvg(svgDocument(textElement("x=\"20\" y=\"100\"", kLetters)), "svg", "straight");
    std::vector<double> starts;
    const std::regex move("M ([0-9.]+) ");
    for (auto it = std::sregex_iterator(drawn.begin(), drawn.end(), move); it != std::sregex_iterator(); ++it)
        starts.push_back(std::stod((*it)[1]));
    if (starts.size() < 2)
        return 0;
    return starts[1] - starts[0];
}

// The alpha of every pixel of a PNG of kSide × kSide.
AlphaMap alphaOfPng(const std::string& png) {
    const Ref<platform::BitmapImageRep> image =
        platform::BitmapImageRep::imageRepWithData(reinterpret_cast<const unsigned char*>(png.data()), png.size());
    if (!image || image->pixelsWide() != kSide || image->pixelsHigh() != kSide)
        return {};
    std::vector<std::uint32_t> pixels(std::size_t(kSide) * kSide);
    image->copyToPremultipliedARGB32(reinterpret_cast<unsigned char*>(pixels.data()), kSide * 4);
    AlphaMap alpha(pixels.size());
    std::transform(pixels.begin(), pixels.end(), alpha.begin(), [](std::uint32_t p) { return std::uint8_t(p >> 24); });
    return alpha;
}

// One letter's ink: its centre and the direction of its long axis in degrees, in [0, 180).
struct Ink {
    Point centre;
    double axisDegrees = 0;
};

// The inked blobs of the map (alpha above half), found by flood fill.
std::vector<Ink> blobs(const AlphaMap& alpha) {
    std::vector<int> label(alpha.size(), 0);
    std::vector<Ink> found;
    for (std::size_t seed = 0; seed < alpha.size(); ++seed) {
        if (alpha[seed] < 128 || label[seed])
            continue;
        const int id = static_cast<int>(found.size()) + 1;
        std::vector<std::size_t> stack{seed};
        label[seed] = id;
        double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
        while (!stack.empty()) {
            const std::size_t at = stack.back();
            stack.pop_back();
            const double x = double(at % kSide) + 0.5, y = double(at / kSide) + 0.5;
            n += 1, sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
            const int px = int(at % kSide), py = int(at / kSide);
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int qx = px + dx, qy = py + dy;
                if (qx < 0 || qy < 0 || qx >= kSide || qy >= kSide)
                    continue;
                const std::size_t q = std::size_t(qy) * kSide + qx;
                if (alpha[q] >= 128 && !label[q]) {
                    label[q] = id;
                    stack.push_back(q);
                }
            }
        }
        const double mx = sx / n, my = sy / n;
        const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
        double axis = 0.5 * std::atan2(2 * cxy, cxx - cyy) * 180 / std::numbers::pi;
        axis = std::fmod(axis + 180, 180);
        found.push_back({{mx, my}, axis});
    }
    return found;
}

double axisDifference(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 180 - d);
}

Ref<platform::BezierPath> circle() {
    return platform::BezierPath::pathWithOvalInRect(platform::makeRect(50, 50, 200, 200));
}

} // namespace

TEST(AnnotationTextPath, LettersAroundACircleStandWhereSvgTextOnAPathPutsThem) {
    if (!rsvgAvailable())
        GTEST_SKIP() << "rsvg-convert is not installed";
    const double advance = rsvgAdvance();
    ASSERT_GT(advance, kLetterSpacing) << "rsvg drew the straight letters";
    constexpr double kPosition = 10;

    // Ours.
    const Ref<VLDBezier> host = platform::make<VLDBezier>();
    host->setBezPath(circle());
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(annotationText(std::string(kLetters), kFontSize));
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    annotation->setAnnotationFormat(VLDAnnotation::kFormatContour);
    annotation->setAnnotatePosition(kPosition);
    host->setAnnotation(annotation);
    annotation->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
    TestCanvas canvas(kSide, kSide);
    annotation->displayTextStores(*canvas.context, VLDColorModification::noColorMod(), false);
    canvas.context->flushGraphics();
    AlphaMap ours(canvas.pixels.size());
    std::transform(canvas.pixels.begin(), canvas.pixels.end(), ours.begin(),
                   [](std::uint32_t p) { return std::uint8_t(p >> 24); });
    canvas.keep("letters-around-a-circle");

    // The same letters placed by the text-on-a-path rules: a letter's middle sits on the path half its
    // advance after its start, turned with the path there. Our letters hang from the path (the line's top
    // on it), so the SVG letters are moved across the path by the font's ascent.
    const SegmentList segments = segmentsOfPath(circle().get());
    const double total = totalLengthOfSegments(segments);
    const double ascent = platform::Font::withName("DejaVuSans", kFontSize)->ascender();
    std::string placed;
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        const double glyphAdvance = advance - kLetterSpacing;
        const double middle = kPosition / 100 * total + double(i) * advance + glyphAdvance / 2;
        double theta = 0;
        const Point p = pointAtLengthAlongSegments(segments, &theta, middle);
        placed += textElement(fmt::format("transform=\"translate({} {}) rotate({}) translate({} {})\"", p.x, p.y,
                                          theta * 180 / std::numbers::pi, -glyphAdvance / 2, ascent),
                              kLetters.substr(i, 1));
    }
    const AlphaMap theirs = alphaOfPng(rsvg(svgDocument(placed), "png", "around"));
    ASSERT_FALSE(theirs.empty()) << "rsvg drew the placed letters";

    const std::vector<Ink> ourInk = blobs(ours);
    const std::vector<Ink> theirInk = blobs(theirs);
    ASSERT_EQ(ourInk.size(), kLetters.size());
    ASSERT_EQ(theirInk.size(), kLetters.size());
    for (const Ink& reference : theirInk) {
        const auto nearest = std::min_element(ourInk.begin(), ourInk.end(), [&](const Ink& a, const Ink& b) {
            return distanceBetweenPoints(a.centre, reference.centre) < distanceBetweenPoints(b.centre, reference.centre);
        });
        SCOPED_TRACE(fmt::format("letter at ({:.1f}, {:.1f})", reference.centre.x, reference.centre.y));
        EXPECT_LT(distanceBetweenPoints(nearest->centre, reference.centre), 1.0);
        EXPECT_LT(axisDifference(nearest->axisDegrees, reference.axisDegrees), 2.0);
    }
}
