/*
 * Checks how a range is stored and read back, and how attributed text is cut into runs. A range is
 * written as a dictionary of strings or as one compact text, depending on a process-wide setting,
 * while reading accepts both and keeps what a stored value lacks. The run test asks for the pieces
 * of equal attributes inside a given range.
 */
#include "foundation/VLDRange.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDAttributeRuns.h"

#include "platform/MutableAttributedString.h"

#include <gtest/gtest.h>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

TEST(VLDRange, StoredForms) {
    const VLDRange range(platform::makeRange(3, 14));
    EXPECT_EQ(range.propertyListRepresentation(),
              PlistValue::dictionary(PlistDictionary{{"Location", PlistValue::string("3")},
                                                     {"Length", PlistValue::string("14")}}));
    // The setting is global, so it must go back to the default before the test ends, or later
    // tests would write the compact text.
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    EXPECT_EQ(range.propertyListRepresentation(), PlistValue::string("{3, 14}"));
    setReverseCompatible(kReverseCompatibleDefault);
}

TEST(VLDRange, Reading) {
    struct Case {
        const char* name;
        PlistValue stored;
        platform::Range expected;
        bool hasLocation;
    };
    const Case cases[] = {
        {"dictionary",
         PlistValue::dictionary(
             PlistDictionary{{"Location", PlistValue::string("3")}, {"Length", PlistValue::string("14")}}),
         {3, 14},
         true},
        {"range text", PlistValue::string("{5, 6}"), {5, 6}, true},
        {"length only keeps the location",
         PlistValue::dictionary(PlistDictionary{{"Length", PlistValue::string("2")}}),
         {1, 2},
         true},
        {"negative location",
         PlistValue::dictionary(PlistDictionary{{"Location", PlistValue::string("-4")}}),
         {platform::kNotFound, 1},
         false},
        {"unreadable location",
         PlistValue::dictionary(PlistDictionary{{"Location", PlistValue::string("x")}}),
         {platform::kNotFound, 1},
         false},
        {"negative length",
         PlistValue::dictionary(PlistDictionary{{"Length", PlistValue::string("-4")}}),
         {1, 0},
         true},
        {"a number changes nothing", PlistValue::integer(9), {1, 1}, true},
    };
    // Starting from {1, 1} shows what a stored value leaves alone: a bad location becomes
    // kNotFound but the length stays 1, while a negative length becomes 0 and the location stays
    // 1.
    for (const Case& c : cases) {
        VLDRange range(platform::makeRange(1, 1));
        range.loadPropertyListRepresentation(c.stored);
        EXPECT_EQ(range.range(), c.expected) << c.name;
        EXPECT_EQ(range.hasLocation(), c.hasLocation) << c.name;
    }
}

TEST(VLDAttributeRuns, RunsAreClippedToTheRange) {
    auto text = platform::make<platform::MutableAttributedString>("abcdef");
    text->addAttribute(platform::kKernAttributeName, 2.0, platform::makeRange(2, 2));
    // The kern covers characters 2 and 3 and the range covers 1 to 4, so the runs are 1, then 2 to
    // 3, then 4.
    const std::vector<VLDAttributeRun> runs = attributeRunsInRange(*text, platform::makeRange(1, 4));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].range, platform::makeRange(1, 1));
    EXPECT_EQ(runs[1].range, platform::makeRange(2, 2));
    EXPECT_EQ(runs[1].attributes.number(platform::kKernAttributeName), 2);
    EXPECT_EQ(runs[2].range, platform::makeRange(4, 1));
    // A range that reaches past the text, 5 + 9 = 14 against a length of 6, gives no runs instead
    // of being cut to fit.
    EXPECT_TRUE(attributeRunsInRange(*text, platform::makeRange(5, 9)).empty());
}

} // namespace
