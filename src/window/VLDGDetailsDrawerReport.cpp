// The details drawer's content report: the measure the metric label names, summed over the selection.

#include "window/VLDGDetailsDrawer.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDReportInfo.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDisplaySpec.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "model/VLDContentMetrics.h"
#include "model/VLDGraphic.h"
#include "window/VLDMetricButtonText.h"

#include <cmath>

namespace {

// Byte counts up to this show in full; from here as kilobytes, and from a million as megabytes.
constexpr double kKilobytesFrom = 5000;
// Both units are decimal, not powers of 1024. The limits are tested with a strict less-than, so
// 4999 bytes stay in full, exactly 5000 is divided by 1000 and shown as 5 kB, and exactly 1000000
// becomes 1 MB.
constexpr double kMegabytesFrom = 1000000;
constexpr std::int32_t kAreaReportCode = 552;

std::string bytesText(double bytes) {
    if (bytes < kKilobytesFrom)
        return groupedNumberString(0, bytes);
    if (bytes < kMegabytesFrom)
        return formatWithObjects("%@ kB", {groupedNumberString(1, bytes / 1000)});
    return formatWithObjects("%@ MB", {groupedNumberString(1, bytes / 1000000)});
}

} // namespace

void VLDGDetailsDrawer::reportContentMetricWithGraphics(
    const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    const std::string none = formatWithObjects("--%@--", {localizedAppString("NA")});
    VLDDisplayDetails* details = displayDetails();
    // The label is asked only when there are graphics and display details. Without details the
    // metric is none, so the length and area cases below can use the details pointer without
    // another test.
    const std::int32_t metric =
        graphics.empty() || !details ? kContentMetricNone : areaLabel->contentMetricWithGraphics(graphics);
    // An empty selection and a metric without a name both end up as the localized "None".
    areaLabel->setStringValue(
        graphics.empty() ? localizedAppString("None")
                         : localizedAppString(contentMetricName(metric).value_or(std::string("None"))));
    areaReport->setAlignment(platform::TextField::kAlignRight);
    areaReport->setToolTip({});
    // With no metric nothing is summed and the 0 goes unused, because the default case writes its
    // own text.
    const double sum = metric == kContentMetricNone ? 0 : sumContentMetricOfGraphics(graphics, metric);
    // The first graphic's layer stands for the whole selection when the sum is turned into text.
    const GraphicLayer* layer = graphics.empty() ? nullptr : graphics.front()->graphicLayer();
    switch (metric) {
    case kContentMetricLength:
        details->reportLength(areaReport.get(), sum, layer);
        break;
    case kContentMetricArea: {
        const VLDDisplaySpec& lengths = details->lengthsDisplaySpec();
        // Areas have no display spec of their own: this temporary formatter borrows units and
        // precision from the lengths spec, forces the decimal form and takes the area form from
        // the details.
        const platform::Ref<VLDDimension> formatter = platform::make<VLDDimension>();
        formatter->setDimensionForm(VLDDimension::kFormDecimal);
        formatter->setDimensionUnits(lengths.unitsDisplaySpec());
        formatter->setDimensionPrecision(lengths.precisionDisplaySpec());
        formatter->setDimensionAreaForm(details->dimensionAreaFormDisplayDetails());
        VLDReportInfo info;
        info.reportValue = sum;
        info.dimensionReport = kAreaReportCode;
        areaReport->setStringValue(formatter->stringForReportInfo(info, layer));
        // Exactly the lengths' width, wherever the field stands.
        platform::Rect frame = areaReport->frame();
        frame.size.width = lengths.fieldWidthDisplaySpec();
        areaReport->setFrame(frame);
        break;
    }
    case kContentMetricChars:
    case kContentMetricWords:
        // llround takes halves away from zero, so a sum of 2.5 shows as 3.
        areaReport->setStringValue(std::to_string(static_cast<long>(std::llround(sum))));
        break;
    case kContentMetricBytes:
        areaReport->setStringValue(bytesText(sum));
        break;
    default:
        areaReport->setStringValue(none);
        areaReport->setAlignment(platform::TextField::kAlignCenter);
        // Leaves before the right alignment below, which would undo the centring.
        return;
    }
    // Set again after the field is filled, so a sum ends up right-aligned whatever the reporting
    // calls did to the field.
    areaReport->setAlignment(platform::TextField::kAlignRight);
}
