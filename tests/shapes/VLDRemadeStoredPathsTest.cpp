#include "shapes/VLDRemadeStoredPaths.h"

#include "attributes/StoredFormScope.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDNumberStrings.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using platform::BezierPath;
using platform::PlistValue;
using platform::Ref;

namespace {

// The coordinates do not survive a short decimal form: thirds, 0.1 + 0.2, and sizes from 1e-9 to
// 123456.789012345. That makes a path rounded on writing distinguishable from one handed over
// unrounded. Different scales give different paths, so a mix-up between two graphics shows as
// well.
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

// Registering the shape classes comes before the read because the reader has to build a graphic
// from the list alone. Doing it here lets each test run by itself.
Ref<VLDBezier> storedBezierReadBack(const PlistValue& list) {
    registerShapeGraphicClasses();
    return platform::refCast<VLDBezier>(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
}

// The same elements, every coordinate to the bit (0 and -0 differ).
bool sameToTheBit(const BezierPath& a, const BezierPath& b) {
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        // A moveTo or lineTo has one point and a closePath none, yet the loop below compares three
        // slots. Zeroing both arrays for each element makes the unused slots equal.
        platform::Point pa[3] = {}, pb[3] = {};
        if (a.elementAt(i, pa) != b.elementAt(i, pb))
            return false;
        for (int k = 0; k < 3; ++k)
            if (std::bit_cast<std::uint64_t>(pa[k].x) != std::bit_cast<std::uint64_t>(pb[k].x) ||
                std::bit_cast<std::uint64_t>(pa[k].y) != std::bit_cast<std::uint64_t>(pb[k].y))
                return false;
    }
    return true;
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
                // Nothing has been announced to this nested instance, so the graphic writes its
                // elements out. The inner block ends before the announcement below, which
                // therefore belongs to the outer instance.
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

TEST(VLDRemadeStoredPaths, InTheCompactFormTheRemadeGraphicReadsItsPathAsItsSVGTextWould) {
    // In this form the path is one string under SVGPath instead of an array under VlBezierPath.
    StoredFormScope compact(kReverseCompatibleMobileFriendly);
    // Numbers the text rounds, one that rounds to "-0", and one written without a plain decimal.
    const Ref<VLDBezier> bezier = remadeStoredBezier(1);
    const Ref<BezierPath> edges = BezierPath::path();
    edges->moveTo({-1e-14, 1e17});
    edges->lineTo({2.5, -3.25e-13});
    edges->closePath();
    const Ref<VLDBezier> slow = platform::make<VLDBezier>();
    slow->setBezPath(edges);
    for (const Ref<VLDBezier>& graphic : {bezier, slow}) {
        PlistValue plain, standIn;
        {
            const VLDRemadeStoredPaths paths;
            {
                const VLDRemadeStoredPaths inner;
                plain = graphic->propertyListRepresentation();
            }
            ASSERT_TRUE(plain["SVGPath"].isString());
            VLDRemadeStoredPaths::remaking(*graphic);
            standIn = graphic->propertyListRepresentation();
            EXPECT_FALSE(standIn["SVGPath"].isString());
            EXPECT_TRUE(standIn["Bounds"].isNull());
            const Ref<VLDBezier> expected = storedBezierReadBack(plain);
            const Ref<VLDBezier> remade = storedBezierReadBack(standIn);
            ASSERT_TRUE(expected && remade);
            // An ordinary comparison would take -0 for 0, and one of these coordinates is rounded
            // to -0 in the text.
            EXPECT_TRUE(sameToTheBit(*remade->bezPath(), *expected->bezPath()));
            EXPECT_EQ(remade->hiddenBounds(), expected->hiddenBounds());
            // What the remade graphic writes is what the one read from the text writes.
            EXPECT_EQ(remade->propertyListRepresentation(), expected->propertyListRepresentation());
        }
        // Outside the remake the stand-in reads as no path: counted as lost, never taken from elsewhere.
        EXPECT_EQ(storedBezierReadBack(standIn)->bezPath()->elementCount(), 0);
    }
}

TEST(VLDRemadeStoredPaths, OutsideARemakeEveryPathIsWrittenOut) {
    StoredFormScope legacy(kReverseCompatibleDefault);
    const Ref<VLDBezier> bezier = remadeStoredBezier(1);
    // No VLDRemadeStoredPaths object is alive here, so the announcement leaves the following write
    // unchanged.
    VLDRemadeStoredPaths::remaking(*bezier);
    const PlistValue list = bezier->propertyListRepresentation();
    ASSERT_TRUE(list["VlBezierPath"].isArray());
    const Ref<VLDBezier> read = storedBezierReadBack(list);
    ASSERT_TRUE(read);
    // The source holds values such as 1.0 / 3 that a decimal form may round, so the element counts
    // are compared and not the coordinates.
    EXPECT_EQ(read->bezPath()->elementCount(), bezier->bezPath()->elementCount());
}
