#pragma once

#include "annotations/VLDReportInfo.h"

#include <cstdint>
#include <vector>

// A host that measures itself for the dimension text it carries: one report info per value to write,
// in order, for a report code.
class VLDAutoDimension {
public:
    virtual ~VLDAutoDimension() = default;
    virtual std::vector<VLDReportInfo> dimensionReportInfos(std::int32_t reportCode) const = 0;
};
