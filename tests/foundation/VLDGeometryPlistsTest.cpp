/*
 * Checks the conversions between geometry values and their stored forms: points, paths and
 * transforms as property lists, transforms as "matrix" text, and the number list reader. Most
 * tests pair a round trip with a table of damaged or partial input, since the readers return a
 * usable value in place of an error. Numbers are written as text, so the precision in force while
 * writing decides what comes back. One test holds the direct path rounding to exactly the result
 * of writing and reading.
 */
#include "foundation/VLDGeometryPlists.h"

#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::AffineTransformStruct;
using platform::BezierPath;
using platform::PlistValue;
using platform::Point;

namespace {

// Stored coordinates are strings, not reals, so expected dictionaries have to be built from text
// to compare equal.
PlistValue geometryPlistsStr(const char* text) {
    return PlistValue::string(text);
}

} // namespace

// Writing gives number strings, but reading also takes real and integer values. A missing key or a
// value that is no dictionary reads as 0, and text is read as far as it is numeric: "7q" gives 7
// and "abc" gives 0.
TEST(VLDGeometryPlists, PointsWriteNumberStringsAndReadLeniently) {
    EXPECT_EQ(pointToPropertyList({1.5, -2}), PlistValue::dictionary({{"X", geometryPlistsStr("1.5")}, {"Y", geometryPlistsStr("-2")}}));
    struct Case {
        const char* name;
        PlistValue stored;
        Point point;
    };
    const Case cases[] = {
        {"only X", PlistValue::dictionary({{"X", geometryPlistsStr("3")}}), {3, 0}},
        {"numbers",
         PlistValue::dictionary({{"X", PlistValue::real(1.25)}, {"Y", PlistValue::integer(2)}}),
         {1.25, 2}},
        {"not a dictionary", geometryPlistsStr("{1, 2}"), {0, 0}},
        {"null", PlistValue(), {0, 0}},
        {"unreadable text", PlistValue::dictionary({{"X", geometryPlistsStr("abc")}, {"Y", geometryPlistsStr("7q")}}), {0, 7}},
    };
    for (const Case& c : cases) {
        const Point p = pointFromPropertyList(c.stored);
        EXPECT_EQ(p.x, c.point.x) << c.name;
        EXPECT_EQ(p.y, c.point.y) << c.name;
    }
}

// Covers all four element kinds and a second subpath, so that both the order and the kind of
// elements must survive.
TEST(VLDGeometryPlists, PathsRoundTripElementForElement) {
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    // The end point comes first, then the two controls. The dictionary checks below rely on this:
    // the position has X 10, the first control X 12 and the second control Y 7.
    path.curveTo({10, 10}, {12, 3}, {12, 7});
    path.closePath();
    path.moveTo({20, 20});
    path.lineTo({30, 20});
    // 30.125 is exact in binary and short in decimal, so passing through text loses nothing.
    path.lineTo({30, 30.125});
    path.closePath();

    const PlistValue stored = bezierPathToPropertyList(path);
    // Entries follow the order of the calls: 0 is the move, 1 the line, 2 the curve and 3 the
    // close.
    EXPECT_EQ(stored.at(2)["BezierPathElement"].stringValue(), "CurveToElement");
    EXPECT_EQ(stored.at(2)["PositionPoint"]["X"].stringValue(), "10");
    EXPECT_EQ(stored.at(2)["Control1Point"]["X"].stringValue(), "12");
    EXPECT_EQ(stored.at(2)["Control2Point"]["Y"].stringValue(), "7");
    // A close has no point of its own, so its entry holds the kind and nothing else.
    EXPECT_EQ(stored.at(3), PlistValue::dictionary({{"BezierPathElement", geometryPlistsStr("ClosePathElement")}}));

    auto read = bezierPathFromPropertyList(stored);
    EXPECT_TRUE(*read == path);

    // A given path is emptied and refilled.
    auto target = BezierPath::pathWithRect({{5, 5}, {1, 1}});
    // The target starts as a rectangle, so any element left over from it would make the final
    // comparison fail.
    auto refilled = bezierPathFromPropertyList(stored, target);
    EXPECT_EQ(refilled.get(), target.get());
    EXPECT_TRUE(*refilled == path);
}

// bezierPathAsStored must give the same path as writing to a property list and reading back, down
// to the last bit. The coordinates are picked to be hard on rounding: endless fractions, a
// negative zero, the inexact sum 0.1 + 0.2, and sizes from 1e-9 to 1e300.
TEST(VLDGeometryPlists, PathsAsStoredReadAsTheirDictionaries) {
    BezierPath path;
    path.moveTo({1.0 / 3, -2.0 / 3});
    path.lineTo({123456.789012345678, 1e-9});
    path.curveTo({-0.0, 9.87654321e12}, {0.1 + 0.2, 7.000000000049}, {-5.5e-7, 3.14159265358979});
    path.closePath();
    path.lineTo({2.0 / 7, 1e300});
    for (const std::int32_t digits : {12, 4, 1}) {
        // Both paths below are built while this object is alive, so they are rounded with the same
        // number of digits.
        const NumberStringPrecisionScope precision(digits);
        const auto expected = bezierPathFromPropertyList(bezierPathToPropertyList(path));
        const auto made = bezierPathAsStored(path);
        // A differing count ends the test here, before the loop could ask expected for an element
        // it does not have.
        ASSERT_EQ(made->elementCount(), expected->elementCount()) << digits;
        for (int i = 0; i < made->elementCount(); ++i) {
            // Zeroed because a move, line or close does not fill all three points, and the byte
            // comparison covers the whole array.
            Point got[3]{}, want[3]{};
            ASSERT_EQ(made->elementAt(i, got), expected->elementAt(i, want)) << digits << " " << i;
            // Compares bytes because == treats 0.0 and -0.0 as equal, which would hide a lost
            // sign.
            EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << digits << " " << i;
        }
        // A given path is emptied and refilled.
        auto target = BezierPath::pathWithRect({{5, 5}, {1, 1}});
        EXPECT_EQ(bezierPathAsStored(path, target).get(), target.get());
        EXPECT_TRUE(*target == *expected) << digits;
    }
}

// An entry with an unknown kind, without a kind, or that is no dictionary is dropped, and reading
// goes on with the next. A known kind with missing points is kept and the points read as zero. So
// the "unknown kind" case keeps one element of four, and the bare curve still counts as the second
// element.
TEST(VLDGeometryPlists, PathReaderSkipsWhatItCannotRead) {
    struct Case {
        const char* name;
        PlistValue stored;
        int elements;
    };
    // Has no Y, so it moves to {1, 0}.
    const PlistValue move =
        PlistValue::dictionary({{"BezierPathElement", geometryPlistsStr("MoveToElement")},
                                {"PositionPoint", PlistValue::dictionary({{"X", geometryPlistsStr("1")}})}});
    const Case cases[] = {
        {"null", PlistValue(), 0},
        {"empty array", PlistValue::array(), 0},
        {"not an array", PlistValue::dictionary(), 0},
        {"unknown kind skipped",
         PlistValue::array({move, PlistValue::dictionary({{"BezierPathElement", geometryPlistsStr("Arc")}}), geometryPlistsStr("junk"),
                            PlistValue::dictionary()}),
         1},
        {"curve without controls",
         PlistValue::array({move, PlistValue::dictionary({{"BezierPathElement", geometryPlistsStr("CurveToElement")}})}),
         2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bezierPathFromPropertyList(c.stored)->elementCount(), c.elements) << c.name;

    // Only the end point is stored. The first control must then be {0, 0} and not the current
    // point, which is {1, 0}.
    auto curve = bezierPathFromPropertyList(
        PlistValue::array({move, PlistValue::dictionary({{"BezierPathElement", geometryPlistsStr("CurveToElement")},
                                                         {"PositionPoint", pointToPropertyList({4, 4})}})}));
    Point points[3];
    ASSERT_EQ(curve->elementAt(1, points), platform::PathElement::curveTo);
    // elementAt returns a curve's points as first control, second control, end, unlike curveTo,
    // which takes the end first.
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[2].x, 4);
}

// Missing coefficients take their identity values. If the linear part cannot be inverted it is
// replaced by the identity, and the translation is kept.
TEST(VLDGeometryPlists, TransformDictionaries) {
    // The fields run M11, M12, M21, M22, TX, TY, so the third value, -0.25, is the one expected
    // under coefficientM21.
    const AffineTransformStruct t{2, 0.5, -0.25, 3, 10, -20};
    EXPECT_EQ(transformFromPropertyList(transformToPropertyList(t)), t);
    EXPECT_EQ(transformToPropertyList(t)["coefficientM21"].stringValue(), "-0.25");

    struct Case {
        const char* name;
        PlistValue stored;
        AffineTransformStruct expected;
    };
    // The determinant M11 * M22 - M12 * M21 explains the cases. The singular one has 2 * 2 - 4 * 1
    // = 0, and its TX of 5 survives. The nearly singular one has 0.001 * 0.005 = 0.000005, which
    // is already too close to zero.
    const Case cases[] = {
        {"empty is identity", PlistValue::dictionary(), {}},
        {"singular keeps translation",
         PlistValue::dictionary({{"coefficientM11", geometryPlistsStr("2")},
                                 {"coefficientM12", geometryPlistsStr("4")},
                                 {"coefficientM21", geometryPlistsStr("1")},
                                 {"coefficientM22", geometryPlistsStr("2")},
                                 {"coefficientTX", geometryPlistsStr("5")}}),
         {1, 0, 0, 1, 5, 0}},
        {"nearly singular",
         PlistValue::dictionary({{"coefficientM11", geometryPlistsStr("0.001")}, {"coefficientM22", geometryPlistsStr("0.005")}}),
         {}},
        {"not a number",
         PlistValue::dictionary({{"coefficientM11", geometryPlistsStr("nan")}, {"coefficientM22", geometryPlistsStr("1")}}),
         {}},
        {"not a dictionary", PlistValue::array(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transformFromPropertyList(c.stored), c.expected) << c.name;

    // No transform writes six zeros, which read back as the identity.
    const PlistValue zeros = affineTransformToPropertyList(nullptr);
    // Six zeros have determinant 0, so the rule for singular transforms turns them into the
    // identity with no translation.
    EXPECT_EQ(zeros["coefficientM11"].stringValue(), "0");
    EXPECT_EQ(zeros["coefficientTY"].stringValue(), "0");
    EXPECT_EQ(affineTransformFromPropertyList(zeros).transformStruct(), AffineTransformStruct{});

    VLDAffineTrans scaled;
    scaled.setTransformStruct({3, 0, 0, 3, 1, 2});
    EXPECT_EQ(affineTransformFromPropertyList(affineTransformToPropertyList(&scaled)).transformStruct(),
              scaled.transformStruct());
}

// Text must start with lower-case "matrix" and a space, followed by at most six numbers. Spaces,
// tabs, line ends and commas separate them. Missing numbers at the end count as 0, so "matrix "
// alone gives six zeros: unlike the dictionary reader, this one lets a singular result through. A
// seventh number, a stray character or an overflow such as 1e999 rejects the whole text.
TEST(VLDGeometryPlists, MatrixText) {
    EXPECT_EQ(transformToMatrixString({}), "matrix 1 0 0 1 0 0");
    const AffineTransformStruct t{0.5, -0.125, 0.25, 2, 100.5, -7};
    EXPECT_EQ(transformFromMatrixString(transformToMatrixString(t)), t);

    struct Case {
        const char* text;
        AffineTransformStruct expected;
    };
    // What rejected text reads as, so a caller cannot tell it from a stored identity.
    const AffineTransformStruct identity{};
    const Case cases[] = {
        {"matrix 2 0 0 2 10 20", {2, 0, 0, 2, 10, 20}},
        {"matrix 2 0 0 2 10 20 30", identity},
        {"MATRIX 1 0 0 1 0 0", identity},
        {"matrix 1,0,0,1,0,0", identity},
        {"matrix 3,0,0,3,4,5", {3, 0, 0, 3, 4, 5}},
        {"matrix 1 0 0 1 x 0", identity},
        {"matrix ", {0, 0, 0, 0, 0, 0}},
        {"matrix 2 0 0 2", {2, 0, 0, 2, 0, 0}},
        {"matrix\t1 0 0 1 0 0", identity},
        {"matrix  2\t0\r\n0 2 ,1 1", {2, 0, 0, 2, 1, 1}},
        {"", identity},
        {"matrix", identity},
        {"matrix 1 0 0 1 0 0)", identity},
        {"matrix 1e999 0 0 1 0 0", identity},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transformFromMatrixString(c.text), c.expected) << c.text;
    // A zero byte ends the text.
    EXPECT_EQ(transformFromMatrixString(std::string_view("matrix 4 0 0 4\0garbage", 23)),
              (AffineTransformStruct{4, 0, 0, 4, 0, 0}));
}

// Numbers are stored as they are read, so those before a failure stay in the array: "1 a" fails
// but leaves 1 behind. A list that fills all seven slots also fails, which is how six numbers are
// told from more. "1-2" counts as one number, 1, and a lone sign as 0.
TEST(VLDGeometryPlists, NumberListReader) {
    struct Case {
        const char* text;
        bool ok;
        std::size_t read;
        double first;
    };
    const Case cases[] = {
        {"", true, 0, 0},
        {"1e-3", true, 1, 0.001},
        {"1-2", true, 1, 1},
        {" , ", true, 0, 0},
        {"1 2 3 4 5 6", true, 6, 1},
        {"1 2 3 4 5 6 7", false, 7, 1},
        {"1 a", false, 1, 1},
        {"-.5", true, 1, -0.5},
        {"+", true, 1, 0},
        {"1e999", false, 0, 0},
        {"2 -8888888888888888888.E888", false, 1, 2},
    };
    for (const Case& c : cases) {
        // -9 marks a slot that was not written. It must not occur as a number in any case, or the
        // count below would stop early.
        double numbers[kNumberListLimit] = {-9, -9, -9, -9, -9, -9, -9};
        EXPECT_EQ(parseNumberList(c.text, std::strlen(c.text), numbers, kNumberListLimit), c.ok) << c.text;
        std::size_t read = 0;
        while (read < kNumberListLimit && numbers[read] != -9)
            ++read;
        EXPECT_EQ(read, c.read) << c.text;
        // With nothing read the first slot still holds -9, so there is no value to compare.
        if (c.read > 0) {
            EXPECT_EQ(numbers[0], c.first) << c.text;
        }
    }
    // Never writes past the limit, however many numbers follow.
    double two[2] = {0, 0};
    EXPECT_FALSE(parseNumberList("1 2 3 4", 7, two, 2));
    EXPECT_EQ(two[1], 2);
}
