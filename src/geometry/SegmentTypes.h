#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of segment that path editing tells apart, by their codes.
enum SegmentType : int {
    kSegmentTypeStart = 0,
    kSegmentTypeJoin = 1,
    kSegmentTypeLine = 2,
    kSegmentTypeCurve = 3,
    kSegmentTypeClose = 4,
    kSegmentTypeLinear = 5,
    kSegmentTypeStutter = 6,
    kSegmentTypeZeroLine = 7,
    kSegmentTypeZeroCurve = 8,
};

// The name of a code ("Start" … "Zero Curve"), localised on request; nothing for an unknown code.
std::optional<std::string> segmentTypeName(int code, bool localize);
// The first code whose name, plain or localised, equals the text; Join when none does.
int segmentTypeFromName(std::string_view name, bool localize);
// The nine localised names in code order, made on first use and kept for the run.
const std::vector<std::string>& localizedSegmentTypeNames();
