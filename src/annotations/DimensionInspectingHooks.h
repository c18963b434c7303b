#pragma once

#include <cstdint>

// Which value a knob drag of a dimension sets, for the dimension panel: the panel shows that value while
// the drag goes on. The panel answers; while none is installed nothing is told.
enum class DimensionInspecting { full, report, centerMark };
inline constexpr std::int32_t kInspectReportStandoff = 3356;
inline constexpr std::int32_t kInspectReportArm = 3357;
inline constexpr std::int32_t kInspectCenterMark = 3358;
inline constexpr std::int32_t kInspectFaintLine = 3359;
inline constexpr std::int32_t kInspectFullStandoff = 3356;
inline constexpr std::int32_t kInspectFullExtension = 3357;
inline constexpr std::int32_t kInspectFullLength = 3358;

class DimensionInspectingHooks {
public:
    virtual ~DimensionInspectingHooks() = default;
    virtual void dimensionInspecting(DimensionInspecting kind, std::int32_t code) = 0;
};

// Main thread only; null uninstalls.
void installDimensionInspectingHooks(DimensionInspectingHooks* hooks);
