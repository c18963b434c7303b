/*
 * Checks the gradient type and transition lookups in both directions, from code to name, short
 * code, class and flags, and from text back to code. One table holds the expected answers and a
 * loop puts each row through the lookups, so a new type needs a row here. The other tests pin the
 * fallbacks: a type code outside the table has no text, text that is not recognised gives 0, and a
 * transition code out of range gives Linear.
 */
#include "attributes/VLDGradientTypes.h"

#include <gtest/gtest.h>

namespace {

// One expected row; bitmap and vector are type codes too. The two mappings are not inverses: Spot
// 4 goes to bitmap 19 and back to 4, but Conical 5 also goes to 19 and comes back as 4.
struct TypeCase {
    std::int32_t type;
    const char* name;
    const char* code;
    const char* className;
    bool angle, symmetry, radius;
    std::int32_t bitmap, vector;
};

// The whole table, so that a shifted row shows at once.
const TypeCase kTypeCases[] = {
    {0, "None", "None", "VLDGradientFill", false, false, false, 0, 0},
    {1, "Vertical", "VT", "VLDVerticalGradientFill", false, false, false, 16, 1},
    {2, "Horizontal", "HZ", "VLDHorizontalGradientFill", false, false, false, 17, 1},
    {3, "Shade", "SH", "VLDShadeGradientFill", true, false, false, 18, 1},
    {4, "Spot", "SP", "VLDSpotGradientFill", true, false, true, 19, 1},
    {5, "Conical", "CN", "VLDConicalGradientFill", true, true, true, 19, 1},
    {6, "ConicBlend", "CB", "VLDConicBlendGradientFill", true, true, true, 19, 1},
    {7, "RadialBlend", "RB", "VLDRadialBlendGradientFill", true, true, true, 19, 1},
    {8, "Rectangle", "RT", "VLDRectGradientFill", true, false, true, 8, 1},
    {9, "Egg", "EG", "VLDEggGradientFill", true, false, true, 9, 1},
    {10, "Contour +", "CO", "VLDContourGradientFill", true, false, true, 10, 1},
    {11, "Contour -", "RV", "VLDReverseContourGradientFill", true, false, true, 11, 1},
    {12, "RectBurst", "RECT", "VLDRectBurstGradientFill", true, false, true, 19, 1},
    {13, "OvalBurst", "OVAL", "VLDOvalBurstGradientFill", true, true, true, 19, 1},
    {14, "RoundedRectBurst", "RRect", "VLDRoundedRectBurstGradientFill", true, true, true, 14, 1},
    {15, "Burst", "BRST", "VLDBurstGradientFill", true, true, true, 15, 1},
    {16, "Bitmap Vertical", "BM_VT", "VLDBitmapVerticalGradientFill", false, false, false, 16, 1},
    {17, "Bitmap Horizontal", "BM_HZ", "VLDBitmapHorizontalGradientFill", false, false, false, 17, 2},
    {18, "Bitmap Linear", "BM_L", "VLDBitmapLinearGradientFill", true, false, false, 18, 3},
    {19, "Bitmap Radial", "BM_R", "VLDBitmapRadialGradientFill", true, false, true, 19, 4},
};

TEST(VLDGradientTypes, TableRowsAndTheirReverseLookups) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gradientTypeName(c.type, false), c.name);
        EXPECT_EQ(gradientTypeShortCode(c.type), c.code);
        EXPECT_EQ(gradientClassNameForType(c.type), c.className);
        EXPECT_EQ(gradientTypeUsesAngle(c.type), c.angle);
        // On-screen adjustment has no column of its own, because it is expected to agree with the
        // angle flag in all rows.
        EXPECT_EQ(gradientTypeAllowsOnScreenAdjust(c.type), c.angle);
        EXPECT_EQ(gradientTypeUsesSymmetry(c.type), c.symmetry);
        EXPECT_EQ(gradientTypeUsesRadius(c.type), c.radius);
        EXPECT_EQ(bitmapEquivalentOfGradientType(c.type), c.bitmap);
        EXPECT_EQ(vectorEquivalentOfGradientType(c.type), c.vector);
        EXPECT_EQ(isBurstGradientType(c.type), c.type >= 12 && c.type <= 15);
        EXPECT_EQ(isBitmapGradientType(c.type), c.type >= 16);
        EXPECT_EQ(gradientTypeFromName(c.name, false), c.type);
        EXPECT_EQ(gradientTypeFromClassName(c.className), c.type);
        // Row 0 is skipped since 0 is also the answer for an unknown code; "None" is checked in
        // the next test.
        if (c.type != 0) {
            EXPECT_EQ(gradientTypeFromShortCode(c.code), c.type);
        }
        // The lists are indexed by type code, so their order matters; at() throws if a list is too
        // short.
        EXPECT_EQ(gradientTypeNames().at(static_cast<std::size_t>(c.type)), c.name);
        EXPECT_EQ(gradientTypeShortCodes().at(static_cast<std::size_t>(c.type)), c.code);
    }
}

TEST(VLDGradientTypes, CodesOutsideTheTable) {
    for (std::int32_t type : {-1, 20, 1000}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(gradientTypeName(type, false));
        EXPECT_FALSE(gradientTypeShortCode(type));
        EXPECT_FALSE(gradientClassNameForType(type));
        EXPECT_FALSE(gradientTypeUsesAngle(type));
        // Without a table row the code comes back unchanged, so 1000 stays 1000 instead of
        // becoming 0.
        EXPECT_EQ(bitmapEquivalentOfGradientType(type), type);
    }
    EXPECT_EQ(gradientTypeFromShortCode("None"), 0);
    EXPECT_EQ(gradientTypeFromShortCode("XX"), 0);
    // Short codes are case-sensitive: "VT" is 1, "vt" is 0.
    EXPECT_EQ(gradientTypeFromShortCode("vt"), 0);
    EXPECT_EQ(gradientTypeFromName("Nothing", false), 0);
    // The name of a mutable class is not folded onto its plain one here.
    EXPECT_EQ(gradientTypeFromClassName("VLDMutableSpotGradientFill"), 0);
}

TEST(VLDGradientTypes, TransitionNames) {
    const char* names[] = {"Linear",      "Quadratic", "Cubic", "Quartic",
                           "Exponential", "Cosine",    "Sine",  "Sine(x*x)"};
    // The bound must equal the number of names above.
    for (std::int32_t curve = 0; curve < 8; ++curve) {
        SCOPED_TRACE(curve);
        EXPECT_EQ(gradientTransitionName(curve, false), names[curve]);
        EXPECT_EQ(gradientTransitionFromName(names[curve], false), curve);
        EXPECT_EQ(gradientTransitionNames().at(static_cast<std::size_t>(curve)), names[curve]);
    }
    // Unlike type names, a transition name is given for codes out of range too.
    EXPECT_EQ(gradientTransitionName(9, false), "Linear");
    EXPECT_EQ(gradientTransitionName(-1, false), "Linear");
    // Case counts here as well: "Cosine" would give 5, while "cosine" falls back to 0, the code of
    // Linear.
    EXPECT_EQ(gradientTransitionFromName("cosine", false), 0);
    EXPECT_EQ(gradientTransitionFromName("", false), 0);
}

} // namespace
