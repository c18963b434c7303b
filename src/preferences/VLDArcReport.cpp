/*
 * Answers each query for a report's name or code from one constant table, so a new report needs an
 * entry there to be named or read back.
 */
#include "preferences/VLDArcReport.h"

#include "foundation/VLDCodeNameTable.h"

namespace {

constexpr VLDCodeName kArcReportNames[] = {
    {VLDArcReport::kRadius, "Radius"}, {VLDArcReport::kLength, "Length"}, {VLDArcReport::kAngle, "Angle"},
    {VLDArcReport::kMedian, "Median"}, {VLDArcReport::kChord, "Chord"},
};
// The second argument is the code fromName gives for a name the table lacks.
constexpr VLDCodeNameTable kArcReportTable(kArcReportNames, VLDArcReport::kRadius);

} // namespace

std::optional<std::string> VLDArcReport::name(std::int32_t code, bool localize) {
    return kArcReportTable.name(code, localize);
}

std::int32_t VLDArcReport::fromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kArcReportTable.fromString(name, localize));
}

std::vector<std::string> VLDArcReport::names() {
    return kArcReportTable.localizedNames();
}
