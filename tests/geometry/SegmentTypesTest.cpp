/*
 * Checks the mapping between segment type codes and names in both directions, in English and
 * through an installed translation table. The list of localized names is built once and then kept,
 * so the table has to be installed before the list is first asked for in the process.
 */
#include "geometry/SegmentTypes.h"

#include "platform/LocalizedStrings.h"

#include <gtest/gtest.h>

TEST(SegmentTypes, NamesAndCodes) {
    EXPECT_EQ(segmentTypeName(kSegmentTypeStart, false), "Start");
    EXPECT_EQ(segmentTypeName(kSegmentTypeZeroCurve, false), "Zero Curve");
    EXPECT_FALSE(segmentTypeName(9, false).has_value());
    EXPECT_FALSE(segmentTypeName(-1, true).has_value());
    EXPECT_EQ(segmentTypeFromName("Zero Line", false), kSegmentTypeZeroLine);
    EXPECT_EQ(segmentTypeFromName("Stutter", false), kSegmentTypeStutter);
    // An unknown name yields the join type, whereas an unknown code yields no name at all.
    EXPECT_EQ(segmentTypeFromName("Nothing like it", false), kSegmentTypeJoin);
}

TEST(SegmentTypes, LocalisedNames) {
    platform::LocalizedStrings::install({{"Curve", "Kurve"}, {"Zero Line", "Nulllinie"}}, true);
    EXPECT_EQ(segmentTypeName(kSegmentTypeCurve, true), "Kurve");
    EXPECT_EQ(segmentTypeName(kSegmentTypeCurve, false), "Curve");
    EXPECT_EQ(segmentTypeFromName("Nulllinie", true), kSegmentTypeZeroLine);
    EXPECT_EQ(segmentTypeFromName("Nulllinie", false), kSegmentTypeJoin);
    const std::vector<std::string>& names = localizedSegmentTypeNames();
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names[3], "Kurve");
    // "Start" has no entry in the installed table, so its English name stands.
    EXPECT_EQ(names[0], "Start");
    platform::LocalizedStrings::reset();
    EXPECT_EQ(&localizedSegmentTypeNames(), &names);
    EXPECT_EQ(localizedSegmentTypeNames()[3], "Kurve") << "kept for the run";
}
