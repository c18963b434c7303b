#include "annotations/VLDReportInfo.h"

#include "model/GraphicReports.h"

#include "platform/BezierPath.h"
#include "platform/LocalizedStrings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::BezierPath;
using platform::LocalizedStrings;
using platform::Ref;

namespace {

using Factory = VLDReportInfo (*)(double);
using Text = std::optional<std::string>;

struct FactoryCase {
    const char* name;
    Factory factory;
    Text english;
    Text localised;
    Text suffix;
    std::int32_t code;
    std::int32_t axis;
};

constexpr std::int32_t kNone = VLDReportInfo::kAxisNone;
constexpr std::int32_t kX = VLDReportInfo::kAxisX;
constexpr std::int32_t kY = VLDReportInfo::kAxisY;

// The localised column is read with a table that translates some keys and lacks "L_ength".
const FactoryCase kFactories[] = {
    {"radians", &VLDReportInfo::reportWithAngleRadians, {}, {}, {}, kReportRadians, kNone},
    {"degrees", &VLDReportInfo::reportWithAngleDegrees, {}, {}, {}, kReportDegrees, kNone},
    {"value", &VLDReportInfo::reportWithValue, {}, {}, {}, kReportPosition, kNone},
    {"control 1 x", &VLDReportInfo::reportWithControl1X, "c1X: ", "c1X_control_1_X: ", {}, kReportPosition, kX},
    {"control 1 y", &VLDReportInfo::reportWithControl1Y, "c1Y: ", "c1Y_control_1_Y: ", {}, kReportPosition, kY},
    {"control 2 x", &VLDReportInfo::reportWithControl2X, "c2X: ", "c2X_control_2_X: ", {}, kReportPosition, kX},
    {"control 2 y", &VLDReportInfo::reportWithControl2Y, "c2Y: ", "c2Y_control_2_Y: ", {}, kReportPosition, kY},
    {"centre x", &VLDReportInfo::reportWithCenterX, "cX: ", "MX: ", {}, kReportCenter, kX},
    {"centre y", &VLDReportInfo::reportWithCenterY, "cY: ", "cY_center_Y: ", {}, kReportCenter, kY},
    {"pair x", &VLDReportInfo::reportWithPairX, "(", "(", ",", kReportCenter, kX},
    {"pair y", &VLDReportInfo::reportWithPairY, {}, {}, ")", kReportCenter, kY},
    {"delta x", &VLDReportInfo::reportWithDeltaX, "dX: ", "dX: ", {}, kReportDeltaX, kNone},
    {"delta y", &VLDReportInfo::reportWithDeltaY, "dY: ", "dY: ", {}, kReportDeltaY, kNone},
    {"slope", &VLDReportInfo::reportWithSlope, "m: ", "m: ", {}, kReportSlope, kNone},
    {"free x", &VLDReportInfo::reportWithXFree, "(x): ", "(x): ", {}, kReportPosition, kX},
    {"free y", &VLDReportInfo::reportWithYFree, "(y): ", "(y): ", {}, kReportPosition, kY},
    {"area", &VLDReportInfo::reportWithArea, "Area: ", "Fläche: ", {}, kReportArea, kNone},
    {"x value", &VLDReportInfo::reportWithXValue, "X: ", "X: ", {}, kReportPosition, kX},
    {"y value", &VLDReportInfo::reportWithYValue, "Y: ", "Y: ", {}, kReportPosition, kY},
    {"width", &VLDReportInfo::reportWithWidth, "W: ", "B: ", {}, kReportLength, kNone},
    {"height", &VLDReportInfo::reportWithHeight, "H: ", "H: ", {}, kReportLength, kNone},
    {"diameter", &VLDReportInfo::reportWithDiameter, "d: ", "Durchmesser: ", {}, kReportDiameter, kNone},
    {"minor diameter", &VLDReportInfo::reportWithMinorDiameter, "d: ", "d_iameter: ", {}, kReportDiameter, kNone},
    {"radius", &VLDReportInfo::reportWithRadius, "R: ", "Radius: ", {}, kReportRadius, kNone},
    {"minor radius", &VLDReportInfo::reportWithMinorRadius, "r: ", "r_adius: ", {}, kReportRadius, kNone},
    {"length", &VLDReportInfo::reportWithLength, "L: ", "L_ength: ", {}, kReportLength, kNone},
    {"perimeter", &VLDReportInfo::reportWithPerimeter, "P: ", "Umfang: ", {}, kReportLength, kNone},
};

// Installs a translation table for the scope; back to an English interface after.
struct LocalisedInterface {
    LocalisedInterface() {
        LocalizedStrings::install({{"cX_center_X", "MX"},
                                   {"Area", "Fläche"},
                                   {"W", "B"},
                                   {"D_iameter", "Durchmesser"},
                                   {"R_adius", "Radius"},
                                   {"P_erimeter", "Umfang"}},
                                  true);
    }
    ~LocalisedInterface() { LocalizedStrings::reset(); }
};

void expectReport(const VLDReportInfo& info, const FactoryCase& c, const Text& prefix) {
    EXPECT_EQ(info.reportValue, 2.5) << c.name;
    EXPECT_EQ(info.reportPrefix, prefix) << c.name;
    EXPECT_EQ(info.reportSuffix, c.suffix) << c.name;
    EXPECT_EQ(info.dimensionReport, c.code) << c.name;
    EXPECT_EQ(info.reportAxis, c.axis) << c.name;
}

Ref<BezierPath> pathThrough(std::initializer_list<platform::Point> points, bool closed) {
    const auto path = BezierPath::path();
    bool first = true;
    for (platform::Point p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    if (closed)
        path->closePath();
    return path;
}

} // namespace

TEST(VLDReportInfo, EachFactoryFixesPrefixSuffixCodeAndAxis) {
    LocalizedStrings::reset();
    for (const FactoryCase& c : kFactories)
        expectReport(c.factory(2.5), c, c.english);
    const LocalisedInterface localised;
    for (const FactoryCase& c : kFactories)
        expectReport(c.factory(2.5), c, c.localised);
}

TEST(VLDReportInfo, StraightLengthOfAPathRunsFromItsFirstToItsLastPoint) {
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        double value;
        std::int32_t code;
        Text prefix;
    };
    const Case cases[] = {
        {"open line", pathThrough({{0, 0}, {10, 10}, {3, 4}}, false), 5, kReportLength, "L: "},
        // The close returns to the first point.
        {"closed rectangle", pathThrough({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true), 0, kReportLength, "L: "},
        {"one element", pathThrough({{7, 7}}, false), 0, 0, {}},
        {"no path", nullptr, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const VLDReportInfo info = VLDReportInfo::reportLengthWithPath(c.path.get());
        EXPECT_DOUBLE_EQ(info.reportValue, c.value) << c.name;
        EXPECT_EQ(info.dimensionReport, c.code) << c.name;
        EXPECT_EQ(info.reportPrefix, c.prefix) << c.name;
        EXPECT_EQ(info.reportAxis, VLDReportInfo::kAxisNone) << c.name;
    }
}

TEST(VLDReportInfo, OnlyASlopeHasNoUnits) {
    VLDReportInfo info;
    EXPECT_EQ(info.dimensionReport, 0);
    EXPECT_TRUE(info.hasUnits());
    for (std::int32_t code = kReportAuto; code <= kReportRadians; ++code) {
        info.dimensionReport = code;
        EXPECT_EQ(info.hasUnits(), code != kReportSlope) << code;
    }
}
