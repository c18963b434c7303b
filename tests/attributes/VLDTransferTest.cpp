#include "attributes/VLDTransfer.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

using platform::PlistValue;

namespace {

PlistValue dictionaryOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
    PlistValue list = PlistValue::dictionary();
    for (const auto& [key, value] : entries)
        list.set(key, PlistValue::string(value));
    return list;
}

TEST(VLDTransfer, FactorySettingsWriteTheirNamesAndFlags) {
    const PlistValue list = platform::make<VLDTransfer>()->propertyListRepresentation();
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {"UseInstructionsTransfer", "YES"}, {"ReferenceTransfer", "Screen"},
        {"PositionTransfer", "Center"},     {"SizeTransfer", "Medium Screen"},
        {"FormatTransfer", "Native"},       {"InteractionTransfer", "Uniform Scale"},
        {"GradientScoptTransfer", "YES"},   {"GraphicScopeTransfer", "YES"},
        {"BrushScopeTransfer", "NO"},       {"ShadowScopeTransfer", "NO"},
        {"HatchScopeTransfer", "YES"},
    };
    for (const auto& row : expected)
        EXPECT_EQ(list[row.key].stringValue(), row.value) << row.key;
    EXPECT_EQ(list.count(), 20u);
}

TEST(VLDTransfer, ReadingTakesWhatIsPresentAndFallsBackToTheLowestCode) {
    const platform::Ref<VLDTransfer> transfer = platform::make<VLDTransfer>();
    transfer->loadPropertyListRepresentation(dictionaryOf({{"PositionTransfer", "Top Left"},
                                                           {"SizeTransfer", "Enormous"},
                                                           {"InteractionTransfer", "Edit"},
                                                           {"ShadowScopeTransfer", "YES"},
                                                           {"GraphicScopeTransfer", "yes"}}));
    const VLDTransfer::Settings& s = transfer->settings();
    EXPECT_EQ(s.positionTransfer, 7322);
    EXPECT_EQ(s.sizeTransfer, 7021);
    EXPECT_EQ(s.interactionTransfer, 7124);
    EXPECT_TRUE(s.shadowScopeTransfer);
    // Only "YES" is true; missing keys keep their settings.
    EXPECT_FALSE(s.graphicScopeTransfer);
    EXPECT_EQ(s.referenceTransfer, 7321);
    EXPECT_TRUE(s.useInstructionsTransfer);

    const platform::Ref<VLDTransfer> again = platform::make<VLDTransfer>();
    again->loadPropertyListRepresentation(transfer->propertyListRepresentation());
    EXPECT_EQ(again->settings(), s);
}

} // namespace
