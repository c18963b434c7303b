#include "attributes/VLDTransfer.h"

#include "platform/PlistValue.h"
#include "platform/UserDefaults.h"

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
    const PlistValue list = VLDTransfer::initDefaultDefault()->propertyListRepresentation();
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
    const platform::Ref<VLDTransfer> transfer = VLDTransfer::initDefaultDefault();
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

    const platform::Ref<VLDTransfer> again = VLDTransfer::initDefaultDefault();
    again->loadPropertyListRepresentation(transfer->propertyListRepresentation());
    EXPECT_EQ(again->settings(), s);
}

// The stored default transfer: values of the wrong type leave the factory settings.
TEST(VLDTransfer, AStoredDefaultWithValuesOfTheWrongTypeReadsAsTheFactoryDefault) {
    const PlistValue written = VLDTransfer::initDefaultDefault()->propertyListRepresentation();
    // Every stored key, flags on and off among them, with a value of another type than its own.
    const PlistValue wrong[] = {PlistValue::integer(0),   PlistValue::boolean(false),
                                PlistValue::real(1),      PlistValue::array(),
                                PlistValue::dictionary(), PlistValue::boolean(true)};
    PlistValue hostile = PlistValue::dictionary();
    std::size_t i = 0;
    for (const std::string& key : written.asDictionary()->keys())
        hostile.set(key, wrong[i++ % std::size(wrong)]);
    struct Case {
        const char* name;
        PlistValue list;
    };
    const Case cases[] = {
        {"every key of another type", hostile},
        {"an array in place of the dictionary", PlistValue::array()},
        {"a string in place of the dictionary", PlistValue::string("YES")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLDTransfer::defaultFromStoredDictionary(c.list)->propertyListRepresentation(), written);
    }
}

TEST(VLDTransfer, ConstructorsAndWhatTheyHandOver) {
    using platform::Ref;
    const struct {
        const char* name;
        Ref<VLDTransfer> (*make)();
        bool propertiesOnly;
    } cases[] = {
        {"none", &VLDTransfer::noneTransfer, false},
        {"default graphic", &VLDTransfer::defaultGraphicTransfer, false},
        {"hatch (its gradient flag is on)", &VLDTransfer::hatchTransfer, true},
        {"line style", &VLDTransfer::lineStyleTransfer, true},
        {"brush", &VLDTransfer::brushTransfer, true},
        {"dimension", &VLDTransfer::dimensionTransfer, true},
    };
    for (const auto& row : cases) {
        const Ref<VLDTransfer> transfer = row.make();
        EXPECT_TRUE(transfer->activeTransfer()) << row.name;
        EXPECT_EQ(transfer->propertiesOnlyTransfer(), row.propertiesOnly) << row.name;
    }
    const VLDTransfer::Settings fill = VLDTransfer::fillColorTransfer()->settings();
    EXPECT_TRUE(fill.fillColorScopeTransfer && fill.gradientScopeTransfer && fill.patternScopeTransfer &&
                fill.hatchScopeTransfer);
    EXPECT_FALSE(fill.colorAndStyleScopeTransfer || fill.graphicScopeTransfer || fill.dashesScopeTransfer);
    EXPECT_EQ(VLDTransfer::defaultGraphicTransfer()->settings().interactionTransfer, 7124);

    // A transfer whose only scope is the hatch hands nothing over.
    Ref<VLDTransfer> hatchOnly = VLDTransfer::noneTransfer();
    VLDTransfer::Settings settings = hatchOnly->settings();
    settings.hatchScopeTransfer = true;
    hatchOnly->setSettings(settings);
    EXPECT_FALSE(hatchOnly->propertiesOnlyTransfer());
    settings.useInstructionsTransfer = false;
    settings.shadowScopeTransfer = true;
    hatchOnly->setSettings(settings);
    EXPECT_FALSE(hatchOnly->activeTransfer());
    EXPECT_FALSE(hatchOnly->propertiesOnlyTransfer());
}

TEST(VLDTransfer, NamesAndMenus) {
    EXPECT_EQ(VLDTransfer::positionTransferFromName("Top Left", false), 7322);
    EXPECT_EQ(VLDTransfer::sizeTransferFromName("Huge", false), 7021);
    EXPECT_EQ(VLDTransfer::interactionTransferFromName("Twist", false), 7121);
    EXPECT_EQ(VLDTransfer::nameFromFormatTransfer(7224, false), std::nullopt);
    EXPECT_EQ(VLDTransfer::referenceTransfers(), (std::vector<std::string>{"Screen", "Page", "Drawing"}));
    EXPECT_EQ(VLDTransfer::sizeTransfers().back(), "Scaled");
    EXPECT_EQ(VLDTransfer::positionTransfers()[4], "Center");
    EXPECT_EQ(VLDTransfer::interactionTransfers(),
              (std::vector<std::string>{"Edit", "Scale", "Uniform Scale", "Frozen"}));
}

TEST(VLDTransfer, NewTransfersTakeTheDefaultAndCopiesTheirSource) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.registerDefaults({{std::string(kTransferDefaultsKey),
                                dictionaryOf({{"SizeTransfer", "Scaled"}, {"ShadowScopeTransfer", "YES"}})}});
    defaultTransferSlot().reload();
    const platform::Ref<VLDTransfer> fresh = platform::make<VLDTransfer>();
    EXPECT_EQ(fresh->settings().sizeTransfer, 7027);
    EXPECT_TRUE(fresh->settings().shadowScopeTransfer);
    // noneTransfer keeps the default's codes.
    EXPECT_EQ(VLDTransfer::noneTransfer()->settings().sizeTransfer, 7027);

    const platform::Ref<VLDTransfer> own = VLDTransfer::initDefaultDefault();
    VLDTransfer::Settings settings = own->settings();
    settings.formatTransfer = 7223;
    settings.annotationScopeTransfer = true;
    own->setSettings(settings);
    EXPECT_EQ(own->copy()->settings(), settings);

    defaults.registerDefaults({{std::string(kTransferDefaultsKey), PlistValue::string("none")}});
    defaultTransferSlot().reload();
    EXPECT_EQ(platform::make<VLDTransfer>()->settings(), VLDTransfer::Settings());
}

} // namespace
