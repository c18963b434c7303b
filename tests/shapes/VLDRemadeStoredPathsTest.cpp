#include "shapes/VLDRemadeStoredPaths.h"

#include "attributes/StoredFormScope.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDNumberStrings.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

using platform::BezierPath;
using platform::PlistValue;
using platform::Ref;

namespace {

Ref<VLDBezier> remadeStoredBezier(double scale) {
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({1.0 / 3 * scale, -2.0 / 3});
    path->curveTo({123456.789012345 * scale, 1e-9}, {0.1 + 0.2, 7.000049}, {-5.5e-7, 3.14159265358979});
    path->closePath();
    path->lineTo({2.0 / 7, scale});
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->setBezPath(path);
    return bezier;
}

Ref<VLDBezier> storedBezierReadBack(const PlistValue& list) {
    registerShapeGraphicClasses();
    return platform::refCast<VLDBezier>(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
}

} // namespace

TEST(VLDRemadeStoredPaths, RemadeGraphicReadsItsPathAsItsDictionariesWould) {
    StoredFormScope legacy(kReverseCompatibleDefault);
    const Ref<VLDBezier> bezier = remadeStoredBezier(1);
    const Ref<VLDBezier> other = remadeStoredBezier(3);
    const VLDRemadeStoredPaths paths;
    for (const std::int32_t digits : {12, 4}) {
        PlistValue plain, standIn;
        {
            const NumberStringPrecisionScope precision(digits);
            // Written the ordinary way outside a remake.
            {
                const VLDRemadeStoredPaths inner;
                plain = bezier->propertyListRepresentation();
            }
            ASSERT_TRUE(plain["VlBezierPath"].isArray()) << digits;
            VLDRemadeStoredPaths::remaking(*bezier);
            standIn = bezier->propertyListRepresentation();
            EXPECT_FALSE(standIn["VlBezierPath"].isArray()) << digits;
            // Another graphic, and the remade one written a second time, write their elements out.
            EXPECT_TRUE(other->propertyListRepresentation()["VlBezierPath"].isArray()) << digits;
            EXPECT_TRUE(bezier->propertyListRepresentation()["VlBezierPath"].isArray()) << digits;
        }
        // Read back with the thread's own digits, as the remake reads: the path keeps those it was written
        // with.
        const Ref<VLDBezier> expected = storedBezierReadBack(plain);
        const Ref<VLDBezier> remade = storedBezierReadBack(standIn);
        ASSERT_TRUE(expected && remade) << digits;
        EXPECT_EQ(*remade->bezPath(), *expected->bezPath()) << digits;
        EXPECT_EQ(remade->hiddenBounds(), expected->hiddenBounds()) << digits;
    }
}

TEST(VLDRemadeStoredPaths, OutsideARemakeEveryPathIsWrittenOut) {
    StoredFormScope legacy(kReverseCompatibleDefault);
    const Ref<VLDBezier> bezier = remadeStoredBezier(1);
    VLDRemadeStoredPaths::remaking(*bezier);
    const PlistValue list = bezier->propertyListRepresentation();
    ASSERT_TRUE(list["VlBezierPath"].isArray());
    const Ref<VLDBezier> read = storedBezierReadBack(list);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bezPath()->elementCount(), bezier->bezPath()->elementCount());
}
