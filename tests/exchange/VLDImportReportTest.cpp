#include "exchange/VLDImportReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The one report of an import: kinds in the order met, counted, listed so that a notice stays short.

using platform::Ref;

namespace {

TEST(VLDImportReport, KindsAreCountedInTheOrderMetAndTheListStaysShort) {
    const Ref<VLDImportReport> report = platform::make<VLDImportReport>();
    EXPECT_TRUE(report->empty());
    EXPECT_EQ(report->summaryText(), "");
    report->leaveOut("3DFACE entities");
    report->leaveOut("VIEWPORT entities", 0);
    report->leaveOut("MTEXT texts cut");
    report->leaveOut("3DFACE entities", 2);
    EXPECT_EQ(report->summaryText(), "3DFACE entities (3)\nMTEXT texts cut");
    EXPECT_EQ(report->countOf("3DFACE entities"), 3u);
    EXPECT_EQ(report->countOf("VIEWPORT entities"), 0u) << "a count of none notes nothing";

    // Past the kinds listed, the rest are summed in one line.
    for (std::size_t i = report->leftOut().size(); i < VLDImportReport::kKindsListed + 3; ++i)
        report->leaveOut("kind " + std::to_string(i), 2);
    const std::string text = report->summaryText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(VLDImportReport::kKindsListed));
    EXPECT_TRUE(text.ends_with("\n6 more of 3 other kinds")) << text;

    // Code deep in a reader reaches the report its thread made current, and none once the scope ends.
    const Ref<VLDImportReport> current = platform::make<VLDImportReport>();
    {
        const VLDImportReport::Scope scope(*current);
        VLDImportReport::leaveOutInCurrent("SPLINE entities");
    }
    VLDImportReport::leaveOutInCurrent("SPLINE entities");
    EXPECT_EQ(current->countOf("SPLINE entities"), 1u);
}

} // namespace
