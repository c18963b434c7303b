// Image graphics read from damaged stored values: a number that is no number, infinite, far beyond any
// drawing, outside what it can mean or of the wrong type takes its field's legal value, and the repair is
// counted so that the reader of the drawing tells the user; a sound value is taken as stored.

#include "StoredRepairCases.h"

#include "images/LatexitEquation.h"
#include "images/VLDImage.h"
#include "images/VLDImageMask.h"
#include "images/VLDPDFImage.h"

#include "platform/PlistValue.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;
using vld_stored::kMaxStoredCoordinate;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLargestCount = std::numeric_limits<std::int32_t>::max();

} // namespace

TEST(StoredImageRepairs, ImageNumbersTakeTheirFieldsLegalValues) {
    registerImageGraphicClasses();
    const Ref<VLDPDFImage> image = platform::make<VLDPDFImage>();
    image->setImagePoint({4, 5});
    image->setImageFraction(0.75);
    image->setCurrentFrame(2);
    const PlistValue good = image->propertyListRepresentation();
    // What a new image has, taken for a number that is none.
    const VLDPDFImage fresh;

    using Read = std::function<double(const VLDPDFImage&)>;
    const Read x = [](const VLDPDFImage& read) { return read.imagePoint().x; };
    const Read y = [](const VLDPDFImage& read) { return read.imagePoint().y; };
    const Read opacity = &VLDImage::imageFraction;
    const Read frame = [](const VLDPDFImage& read) { return static_cast<double>(read.currentFrame()); };
    const Read page = [](const VLDPDFImage& read) { return static_cast<double>(read.pageNumber()); };
    const Read shiftX = [](const VLDPDFImage& read) {
        return read.combinedTransforms().transformStruct().tX;
    };
    const StoredRepairCase<VLDPDFImage> cases[] = {
        {"XImagePoint", PlistValue::string("12.5"), x, 12.5, false},
        {"XImagePoint", PlistValue::string("1e999"), x, kMaxStoredCoordinate, true},
        {"YImagePoint", PlistValue::string("-1e308"), y, -kMaxStoredCoordinate, true},
        {"XImagePoint", PlistValue::string("nan"), x, fresh.imagePoint().x, true},
        {"YImagePoint", PlistValue::array(), y, fresh.imagePoint().y, true},
        {"ImagePercent", PlistValue::string("0.5"), opacity, 0.5, false},
        {"ImagePercent", PlistValue::string("-0.5"), opacity, 0, true},
        {"ImagePercent", PlistValue::string("1e308"), opacity, 1, true},
        {"ImagePercent", PlistValue::string("inf"), opacity, 1, true},
        {"ImagePercent", PlistValue::real(kNaN), opacity, fresh.imageFraction(), true},
        {"CurrentFrame", PlistValue::string("3"), frame, 3, false},
        {"CurrentFrame", PlistValue::string("-3"), frame, 0, true},
        {"CurrentFrame", PlistValue::string("1e999"), frame, kLargestCount, true},
        {"CurrentFrame", PlistValue::dictionary(), frame, 0, true},
        {"PageNumber", PlistValue::string("1"), page, 1, false},
        {"PageNumber", PlistValue::string("-1"), page, 0, true},
        {"PageNumber", PlistValue::string("1e308"), page, kLargestCount, true},
        {"ImageTransform", storedTransformList("1", "7"), shiftX, 7, false},
        {"ImageTransform", storedTransformList("1", "1e999"), shiftX, 0, true},
        {"ImageTransform", storedTransformList("1", "-1e308"), shiftX, 0, true},
    };
    expectStoredRepairs<VLDPDFImage>(good, cases, [](const PlistValue& list) {
        return platform::refCast<VLDPDFImage>(
            VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    });
}

// An image's cleared-pixel mask: a side that is no whole number in [0, the largest bitmap side] takes the
// nearest, or stays unset (and so the largest) when nothing usable is stored.
TEST(StoredImageRepairs, MaskSidesTakeTheirFieldsLegalValues) {
    const PlistValue good = VLDImageMask::maskWithHeight(5, 20)->propertyListRepresentation();
    using Read = std::function<double(const VLDImageMask&)>;
    const Read high = [](const VLDImageMask& mask) { return static_cast<double>(mask.rowsHigh()); };
    const Read wide = [](const VLDImageMask& mask) { return static_cast<double>(mask.rowWidth()); };
    constexpr auto kLargestSide = static_cast<double>(VLDImageMask::kMaxStoredSide);
    const StoredRepairCase<VLDImageMask> cases[] = {
        {"RowsHigh", PlistValue::string("12.7"), high, 12, false},
        {"RowsHigh", PlistValue::string("-7"), high, 0, true},
        {"RowsHigh", PlistValue::string("1e308"), high, kLargestSide, true},
        {"RowWidth", PlistValue::string("1e999"), wide, kLargestSide, true},
        {"RowWidth", PlistValue::string("nan"), wide, kLargestSide, true},
        {"RowWidth", PlistValue::array(), wide, kLargestSide, true},
    };
    expectStoredRepairs<VLDImageMask>(good, cases, [](const PlistValue& list) {
        const Ref<VLDImageMask> read = platform::make<VLDImageMask>();
        read->loadPropertyListRepresentation(list);
        return read;
    });
}

// A PDF image's equation: a size, baseline or mode that is no number, infinite or outside what it can be
// keeps the new equation's; a size below zero is none.
TEST(StoredImageRepairs, EquationNumbersTakeTheirFieldsLegalValues) {
    const Ref<LatexitEquation> sound = LatexitEquation::make();
    sound->setPointSize(14.5);
    sound->setBaseline(-3.25);
    sound->setMode(2);
    const PlistValue good = sound->propertyListRepresentation();
    using Read = std::function<double(const LatexitEquation&)>;
    const Read size = &LatexitEquation::pointSize;
    const Read baseline = &LatexitEquation::baseline;
    const Read mode = [](const LatexitEquation& equation) { return static_cast<double>(equation.mode()); };
    const StoredRepairCase<LatexitEquation> cases[] = {
        {"pointSize", PlistValue::string("18"), size, 18, false},
        {"pointSize", PlistValue::string("1e999"), size, 0, true},
        {"pointSize", PlistValue::string("-4"), size, 0, true},
        {"pointSize", PlistValue::string("1e308"), size, 1e4, true},
        {"baseline", PlistValue::string("nan"), baseline, 0, true},
        {"baseline", PlistValue::array(), baseline, 0, true},
        {"mode", PlistValue::string("1e300"), mode, 0, true},
        {"mode", PlistValue::string("1"), mode, 1, false},
    };
    expectStoredRepairs<LatexitEquation>(good, cases, [](const PlistValue& list) {
        const Ref<LatexitEquation> read = LatexitEquation::make();
        read->loadPropertyListRepresentation(list);
        return read;
    });
}
