/*
 * Checks how a font conversion record survives being written and read again, and when two records
 * match. The load count travels inside the stored form, so the tests pass one property list from
 * record to record.
 */
#include "model/VLDFontConversionRecord.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

// Numbers are stored as text too, so the expected dictionary consists of strings alone.
PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

TEST(VLDFontConversionRecord, StoredFormCarriesTheRecordFiveTimes) {
    const VLDFontConversionRecord made("Helv", "Helvetica", VLDFontConversionRecord::kMappedFontUsed,
                                       std::nullopt);
    PlistValue list = made.propertyListRepresentation();
    EXPECT_EQ(list, PlistValue::dictionary({{"ExternalFontFamilyName", str("Helv")},
                                            {"OSXFontFamilyNameKey", str("Helvetica")},
                                            {"FontConversionBits", str("16")},
                                            {"NLoads", str("0")}}));
    // Each read counts one load; the fifth read writes an empty record from then on.
    for (std::uint64_t load = 1; load <= 5; ++load) {
        // A new record each time means the count can come only from the list: "0" is read as 1,
        // written back, read as 2, and so on up to 5.
        VLDFontConversionRecord read;
        read.loadPropertyListRepresentation(list);
        EXPECT_EQ(read.nLoads(), load);
        EXPECT_EQ(read.externalFontFamilyName(), "Helv") << load;
        list = read.propertyListRepresentation();
    }
    EXPECT_EQ(list, PlistValue::dictionary());
    VLDFontConversionRecord empty;
    // An empty dictionary counts as used up: the load count is at its maximum and no name is set.
    empty.loadPropertyListRepresentation(list);
    EXPECT_EQ(empty.nLoads(), VLDFontConversionRecord::kMaxLoads);
    EXPECT_FALSE(empty.externalFontFamilyName());
}

// One differing bit value or one extra name is enough to break a match.
TEST(VLDFontConversionRecord, MatchesByBitsAndNames) {
    const VLDFontConversionRecord a("Helv", "Helvetica", 2, std::nullopt);
    EXPECT_TRUE(a.targetMatches(VLDFontConversionRecord("Helv", "Helvetica", 2, std::nullopt)));
    EXPECT_FALSE(a.targetMatches(VLDFontConversionRecord("Helv", "Helvetica", 3, std::nullopt)));
    EXPECT_FALSE(a.targetMatches(VLDFontConversionRecord("Helv", "Helvetica", 2, "Symbol")));
    EXPECT_TRUE(VLDFontConversionRecord().targetMatches(VLDFontConversionRecord()));
}

} // namespace
