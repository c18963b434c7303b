/*
 * Builds the reports that carry a measured number together with the label around it, a code for
 * the quantity and, for positions, an axis. The factories pass their number through unchanged and
 * differ only in the constants and label they hand to one shared builder. Labels are composed when
 * a report is made, so a report keeps the wording of the interface language in force at that
 * moment. Nothing here formats the number itself; a consumer puts it between prefix and suffix.
 */
#include "annotations/VLDReportInfo.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicReports.h"

#include "platform/BezierPath.h"
#include "platform/LocalizedStrings.h"

namespace {

using Info = VLDReportInfo;

// Prefix and suffix are taken by value so they can be moved into the report. An absent text stays
// nullopt, which is distinct from an empty string.
Info made(double value, std::int32_t code, std::int32_t axis, std::optional<std::string> prefix,
          std::optional<std::string> suffix = std::nullopt) {
    Info info;
    info.reportValue = value;
    info.dimensionReport = code;
    info.reportAxis = axis;
    info.reportPrefix = std::move(prefix);
    info.reportSuffix = std::move(suffix);
    return info;
}

// "<word>: " with the word translated.
std::string labelled(std::string_view word) {
    // The colon and space come from the format, so the word passed in must not carry them: "Area"
    // left untranslated gives "Area: ".
    return formatWithObjects("%@: ", {localizedAppString(word)});
}

// An English interface writes the short label; a localised one the translation of its key, which names
// the word in full so translators can tell the letters apart.
std::string shortOrKeyed(std::string_view english, std::string_view key) {
    // The English text is used as it stands and must bring its own ": ", while the key gets one
    // from labelled.
    return platform::LocalizedStrings::isLocalizing() ? labelled(key) : std::string(english);
}

} // namespace

// Only the slope code is excluded, so angles and areas answer true as well.
bool VLDReportInfo::hasUnits() const {
    return dimensionReport != kReportSlope;
}

// No conversion takes place: the caller supplies radians, and the code is what tells them from
// degrees.
Info VLDReportInfo::reportWithAngleRadians(double value) {
    return made(value, kReportRadians, kAxisNone, std::nullopt);
}

Info VLDReportInfo::reportWithAngleDegrees(double value) {
    return made(value, kReportDegrees, kAxisNone, std::nullopt);
}

Info VLDReportInfo::reportWithValue(double value) {
    return made(value, kReportPosition, kAxisNone, std::nullopt);
}

Info VLDReportInfo::reportWithControl1X(double value) {
    return made(value, kReportPosition, kAxisX, shortOrKeyed("c1X: ", "c1X_control_1_X"));
}

Info VLDReportInfo::reportWithControl1Y(double value) {
    return made(value, kReportPosition, kAxisY, shortOrKeyed("c1Y: ", "c1Y_control_1_Y"));
}

Info VLDReportInfo::reportWithControl2X(double value) {
    return made(value, kReportPosition, kAxisX, shortOrKeyed("c2X: ", "c2X_control_2_X"));
}

Info VLDReportInfo::reportWithControl2Y(double value) {
    return made(value, kReportPosition, kAxisY, shortOrKeyed("c2Y: ", "c2Y_control_2_Y"));
}

Info VLDReportInfo::reportWithCenterX(double value) {
    return made(value, kReportCenter, kAxisX, shortOrKeyed("cX: ", "cX_center_X"));
}

Info VLDReportInfo::reportWithCenterY(double value) {
    return made(value, kReportCenter, kAxisY, shortOrKeyed("cY: ", "cY_center_Y"));
}

// The two pair factories make one text when written X first, then Y: 3 and 4 read as "(3,4)",
// apart from number formatting. The comma belongs to X, so Y needs no prefix.
Info VLDReportInfo::reportWithPairX(double value) {
    return made(value, kReportCenter, kAxisX, "(", ",");
}

Info VLDReportInfo::reportWithPairY(double value) {
    return made(value, kReportCenter, kAxisY, std::nullopt, ")");
}

// The direction is part of the code here, so the axis stays kAxisNone.
Info VLDReportInfo::reportWithDeltaX(double value) {
    return made(value, kReportDeltaX, kAxisNone, formatWithObjects("d%@: ", {localizedAppString("X")}));
}

Info VLDReportInfo::reportWithDeltaY(double value) {
    return made(value, kReportDeltaY, kAxisNone, formatWithObjects("d%@: ", {localizedAppString("Y")}));
}

Info VLDReportInfo::reportWithSlope(double value) {
    return made(value, kReportSlope, kAxisNone, "m: ");
}

Info VLDReportInfo::reportWithXFree(double value) {
    return made(value, kReportPosition, kAxisX, formatWithObjects("(%@): ", {localizedAppString("x")}));
}

Info VLDReportInfo::reportWithYFree(double value) {
    return made(value, kReportPosition, kAxisY, formatWithObjects("(%@): ", {localizedAppString("y")}));
}

Info VLDReportInfo::reportWithArea(double value) {
    return made(value, kReportArea, kAxisNone, labelled("Area"));
}

Info VLDReportInfo::reportWithXValue(double value) {
    return made(value, kReportPosition, kAxisX, labelled("X"));
}

Info VLDReportInfo::reportWithYValue(double value) {
    return made(value, kReportPosition, kAxisY, labelled("Y"));
}

// Width, height, length and perimeter share kReportLength; only the prefix tells them apart.
Info VLDReportInfo::reportWithWidth(double value) {
    return made(value, kReportLength, kAxisNone, labelled("W"));
}

Info VLDReportInfo::reportWithHeight(double value) {
    return made(value, kReportLength, kAxisNone, labelled("H"));
}

Info VLDReportInfo::reportWithDiameter(double value) {
    return made(value, kReportDiameter, kAxisNone, shortOrKeyed("d: ", "D_iameter"));
}

Info VLDReportInfo::reportWithMinorDiameter(double value) {
    return made(value, kReportDiameter, kAxisNone, shortOrKeyed("d: ", "d_iameter"));
}

Info VLDReportInfo::reportWithRadius(double value) {
    return made(value, kReportRadius, kAxisNone, shortOrKeyed("R: ", "R_adius"));
}

// Has the same code as reportWithRadius, so code that must distinguish the two has only the prefix
// to go by.
Info VLDReportInfo::reportWithMinorRadius(double value) {
    return made(value, kReportRadius, kAxisNone, shortOrKeyed("r: ", "r_adius"));
}

Info VLDReportInfo::reportWithLength(double value) {
    return made(value, kReportLength, kAxisNone, shortOrKeyed("L: ", "L_ength"));
}

Info VLDReportInfo::reportWithPerimeter(double value) {
    return made(value, kReportLength, kAxisNone, shortOrKeyed("P: ", "P_erimeter"));
}

Info VLDReportInfo::reportLengthWithPath(const platform::BezierPath* path) {
    // Also keeps elementCount() - 1 below from being taken on an empty path.
    if (!path || path->elementCount() < 2)
        return Info();
    // A closing element reports the point it returns to, so a closed outline measures 0.
    const platform::Point first = pointAtBezierIndex(*path, 0);
    // Points in between are ignored: a path from (0,0) through (3,0) to (3,4) reports 5, not the 7
    // travelled along it.
    const platform::Point last = pointAtBezierIndex(*path, path->elementCount() - 1);
    return reportWithLength(distanceBetweenPoints(first, last));
}
