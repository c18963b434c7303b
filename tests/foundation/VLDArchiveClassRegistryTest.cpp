// The kinds the registry answers for graphic class names, without making a graphic.

#include "foundation/VLDArchiveClassRegistry.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct KindCase {
    std::string_view className;
    std::string_view kindName;
    bool isOfKind;
};

} // namespace

TEST(ArchiveClassRegistryKinds, AClassIsOfItselfAndOfTheKindsRecordedForItOnly) {
    const auto make = [] { return platform::make<platform::Object>(); };
    ASSERT_TRUE(VLDArchiveClassRegistry::registerGraphicClass("KindTestCurve", make));
    ASSERT_TRUE(VLDArchiveClassRegistry::registerGraphicKind("KindTestCurve", "KindTestPath"));
    ASSERT_TRUE(VLDArchiveClassRegistry::registerGraphicKind("KindTestCurve", "KindTestOutline"));
    // Kinds recorded for a name nobody registered answer nothing: a stored name is not a class by that.
    ASSERT_TRUE(VLDArchiveClassRegistry::registerGraphicKind("KindTestUnregistered", "KindTestPath"));
    EXPECT_FALSE(VLDArchiveClassRegistry::registerGraphicKind("", "KindTestPath"));
    EXPECT_FALSE(VLDArchiveClassRegistry::registerGraphicKind("KindTestCurve", ""));

    const KindCase cases[] = {
        {"KindTestCurve", "KindTestCurve", true},
        {"KindTestCurve", "KindTestPath", true},
        {"KindTestCurve", "KindTestOutline", true},
        {"KindTestCurve", "KindTestText", false},
        {"KindTestCurve", "", false},
        {"KindTestUnregistered", "KindTestPath", false},
        {"KindTestUnregistered", "KindTestUnregistered", false},
        {"", "", false},
        {"KindTestPath", "KindTestCurve", false},
    };
    for (const KindCase& test : cases)
        EXPECT_EQ(VLDArchiveClassRegistry::isGraphicClassOfKind(test.className, test.kindName), test.isOfKind)
            << test.className << " of " << test.kindName;
    EXPECT_TRUE(VLDArchiveClassRegistry::isGraphicClass("KindTestCurve"));
    EXPECT_FALSE(VLDArchiveClassRegistry::isGraphicClass("KindTestUnregistered"));

    // A stand-in exchanged for the class keeps its kinds; with the name unregistered they answer nothing.
    const VLDArchiveClassRegistry::GraphicFactory former =
        VLDArchiveClassRegistry::exchangeGraphicClass("KindTestCurve", make);
    EXPECT_TRUE(VLDArchiveClassRegistry::isGraphicClassOfKind("KindTestCurve", "KindTestPath"));
    VLDArchiveClassRegistry::exchangeGraphicClass("KindTestCurve", {});
    EXPECT_FALSE(VLDArchiveClassRegistry::isGraphicClassOfKind("KindTestCurve", "KindTestPath"));
    VLDArchiveClassRegistry::exchangeGraphicClass("KindTestCurve", former);
    EXPECT_TRUE(VLDArchiveClassRegistry::isGraphicClassOfKind("KindTestCurve", "KindTestPath"));
}
