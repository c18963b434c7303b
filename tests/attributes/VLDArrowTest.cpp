/*
 * Checks how an arrow value is stored, compared, hashed, scaled and copied, without drawing a
 * pixel. The helpers fill in a mutable arrow through a lambda and freeze it with withArrow, so the
 * tests mostly question immutable values. From there an arrow goes out as a property list or as a
 * reference into an archive store, comes back through a reader, and is compared with what was set.
 * The stored form and the installed translations are settings outside the arrow, so tests that
 * depend on them set them first, and the translations are reset before their test ends.
 */
#include "attributes/VLDArrow.h"

#include "attributes/VLDAttributeValueTemplates.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorSpaces.h"
#include "attributes/VLDTransMorphMethod.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/LocalizedStrings.h"

#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using platform::BezierPath;
using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

using ArrowEdit = std::function<void(VLDMutableArrow&)>;

// The edit runs to completion before withArrow freezes the result, so lambdas passed here may
// capture locals by reference.
Ref<const VLDArrow> arrowArrowWith(const ArrowEdit& edit) {
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    edit(*arrow);
    return VLDArrow::withArrow(*arrow);
}

// Builds a new path on each call, so shapes made from it do not share an outline. The side also
// tells shapes apart: onShape(5) and onShape(7) differ in nothing else.
Ref<BezierPath> triangle(double side) {
    Ref<BezierPath> path = BezierPath::path();
    path->appendPoints({{0, 0}, {side, 0}, {0, side}});
    path->closePath();
    return path;
}

// The on flag has to be set by hand. A shape made straight from a path with withBezierPath counts
// as off, is left out of the property list and is ignored when arrows are matched.
Ref<const VLDArrowShape> onShape(double side) {
    Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
    shape->setArrowShapePath(triangle(side));
    shape->setOnArrowShape(true);
    return VLDArrowShape::withArrowShape(*shape);
}

// The outline is fixed at a side of 4, so two results differ only in their repeat distance. That
// makes the repeat a handy mark to look for after a round trip.
Ref<const VLDAlongArrowShape> onAlongShape(double repeat) {
    Ref<VLDMutableAlongArrowShape> shape = platform::make<VLDMutableAlongArrowShape>();
    shape->setArrowShapePath(triangle(4));
    shape->setOnArrowShape(true);
    shape->setRepeatAlongArrowShape(repeat);
    return VLDAlongArrowShape::withAlongArrowShape(*shape);
}

} // namespace

TEST(VLDArrow, FactoryDefaultWritesItsFactoryValues) {
    // Pins the stored form. Under the mobile-friendly setting the same arrow also writes
    // ArrowArchiveVersion, and the null check on that key below would fail.
    const StoredFormScope scope(kReverseCompatibleDefault);
    const Ref<const VLDArrow>& arrow = VLDArrow::sharedDefaultDefault();
    const PlistValue list = arrow->immutablePropertyList();
    EXPECT_EQ(list["ArrowForm"].stringValue(), "solid");
    EXPECT_EQ(list["ArrowSize"].doubleValue(), 8.0);
    EXPECT_EQ(list["ArrowAngle"].doubleValue(), 160.0);
    EXPECT_EQ(list["ArrowLineWidthFraction"].doubleValue(), 0.25);
    EXPECT_EQ(list["ReferenceArrow"].stringValue(), "Relief");
    // Flags are stored as the strings YES and NO. The reader is strict about them: a lower-case
    // "yes" does not switch a flag on.
    EXPECT_EQ(list["UseCurveFillAndStroke"].stringValue(), "YES");
    EXPECT_EQ(list["ArrowFrontEnd"].stringValue(), "NO");
    // A missing ArrowGraphicStyle stands for the default arrow style, and a missing shape for no
    // shape. A reader therefore has to supply the style itself, as the later tests check.
    for (const char* key :
         {"ArrowGraphicStyle", "StartArrowShape", "EndArrowShape", "AlongArrowShape", "ArrowArchiveVersion"})
        EXPECT_TRUE(list[key].isNull()) << key;
    EXPECT_FALSE(arrow->arrowIsOn());
    // The style is there although its key was not written, so this dereference needs no check for
    // the factory arrow.
    const VLDGraphicStyle& style = *arrow->arrowGraphicStyle();
    EXPECT_EQ(style.lineWidth(), 0.25);
    EXPECT_EQ(style.lineCapStyle(), kLineCapButt);
    EXPECT_TRUE(style.drawsFill() && style.drawsLine());
    EXPECT_TRUE(colorsAreEqual(style.fillColor().get(), Color::calibratedRGB(0.92, 0.92, 1.0).get()));
}

TEST(VLDArrow, EveryValueReadsBackInBothStoredForms) {
    // The values differ from the factory's, so a key lost on the way shows up as a default: size
    // 12.5 against 8, pitch 150 against 160, fraction 0.4 against 0.25, path colours off instead
    // of on.
    const Ref<const VLDArrow> arrow = arrowArrowWith([](VLDMutableArrow& a) {
        a.setArrowForm(kArrowFormOpenSweptDiode);
        a.setReferenceArrow(kReferenceArrowOffset);
        a.setArrowAtFrontEnd(true);
        a.setArrowForEachSegment(true);
        a.setArrowSize(12.5);
        a.setArrowPitchInDegrees(150);
        a.setArrowOffset(-2);
        a.setArrowLineWidthFraction(0.4);
        a.setUseCurveFillAndStrokeColor(false);
        // The default style is shared between arrows, so the edit works on a mutable copy and
        // freezes that copy before handing it over.
        Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDArrow::defaultArrowGraphicStyle());
        style->setLineColor(Color::calibratedRGB(0.8, 0.1, 0.1));
        style->setLineWidth(1.5);
        a.setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        a.setStartArrowShape(onShape(5));
        a.setEndArrowShape(onShape(7));
        a.setAlongArrowShape(onAlongShape(20));
    });
    for (const int32_t setting : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        const StoredFormScope scope(setting);
        const PlistValue list = arrow->propertyListRepresentation();
        // The version key marks the mobile-friendly form and is absent from the default one. Both
        // forms must still read back to the same arrow.
        EXPECT_EQ(list["ArrowArchiveVersion"].isNull(), setting == kReverseCompatibleDefault);
        // Each list goes through both ways of reading: the factory that makes a frozen arrow and
        // the loader that fills an existing mutable one. The lambda is called on the spot, so its
        // reference to the list stays valid.
        for (const Ref<const VLDArrow>& back :
             {VLDArrow::withImmutablePropertyList(list), Ref<const VLDArrow>([&list] {
                  Ref<VLDMutableArrow> twin = platform::make<VLDMutableArrow>();
                  twin->loadPropertyListRepresentation(list);
                  return twin;
              }())}) {
            // Also covers values without a line of their own below, such as the offset and the
            // vertex flag, since a difference in either breaks the match. It tolerates small
            // differences in size, which is why the numbers are then compared exactly.
            EXPECT_TRUE(arrow->targetMatches(*back)) << setting;
            EXPECT_EQ(back->arrowForm(), kArrowFormOpenSweptDiode);
            EXPECT_EQ(back->referenceArrow(), kReferenceArrowOffset);
            EXPECT_EQ(back->arrowSize(), 12.5);
            EXPECT_EQ(back->arrowPitchInDegrees(), 150);
            EXPECT_EQ(back->arrowLineWidthFraction(), 0.4);
            EXPECT_EQ(back->arrowGraphicStyle()->lineWidth(), 1.5);
            // Has to be an ASSERT: the next line dereferences the along shape, and a lost shape
            // would otherwise crash the test instead of failing it.
            ASSERT_TRUE(back->startArrowShape() && back->endArrowShape() && back->alongArrowShape());
            EXPECT_EQ(back->alongArrowShape()->repeatAlongArrowShape(), 20);
        }
    }
}

TEST(VLDArrow, ShapesThatAreOffAreNotWritten) {
    const Ref<const VLDArrow> arrow = arrowArrowWith([](VLDMutableArrow& a) {
        // Made from a bare path, this shape is off, while the along shape below is on. One list
        // thus shows both outcomes.
        a.setStartArrowShape(VLDArrowShape::withBezierPath(triangle(3)));
        a.setAlongArrowShape(onAlongShape(10));
    });
    const PlistValue list = arrow->propertyListRepresentation();
    EXPECT_TRUE(list["StartArrowShape"].isNull());
    EXPECT_TRUE(list["AlongArrowShape"].isDictionary());
    // An off shape does not survive a round trip: its outline is gone, not just its flag.
    EXPECT_FALSE(VLDArrow::withImmutablePropertyList(list)->startArrowShape());

    // The twin's loading replaces shapes and the style even when their keys are missing.
    Ref<VLDMutableArrow> twin = VLDMutableArrow::withArrow(*arrow);
    // The default is true, so finding false after loading shows that the loader left the flag
    // alone rather than resetting it.
    twin->setUseCurveFillAndStrokeColor(false);
    twin->setArrowGraphicStyle(VLDGraphicStyle::sharedDefaultDefault());
    // The size comes as a string and is still read as the number 9. It is the one key in the list,
    // so the other results below show what the loader does about missing keys.
    twin->loadPropertyListRepresentation(PlistValue::dictionary({{"ArrowSize", PlistValue::string("9")}}));
    EXPECT_FALSE(twin->alongArrowShape());
    EXPECT_FALSE(twin->useCurveFillAndStrokeColor()) << "flags whose keys are missing stay";
    EXPECT_EQ(twin->arrowGraphicStyle(), VLDArrow::defaultArrowGraphicStyle());
    EXPECT_EQ(twin->arrowSize(), 9);
}

// Input the reader can't use must not fail the load; it gives an arrow with factory values, apart
// from the reference name checked at the end.
TEST(VLDArrow, BadInputToTheReader) {
    struct Case {
        const char* name;
        PlistValue list;
    } cases[] = {
        {"not a dictionary", PlistValue::array()},
        {"unknown names and kinds",
         PlistValue::dictionary({{"ArrowForm", PlistValue::string("arrowish")},
                                 {"ReferenceArrow", PlistValue::string("relief")},
                                 {"StartArrowShape", PlistValue::string("triangle")},
                                 {"AlongArrowShape", PlistValue::integer(3)},
                                 {"ArrowGraphicStyle", PlistValue::string("red")},
                                 {"ArrowSize", PlistValue::string("1e999")},
                                 {"ArrowFrontEnd", PlistValue::string("yes")}})},
    };
    // Each bad entry falls back by itself. "1e999" is too large for a double, so the size stays 8;
    // the integer 3 in place of a dictionary gives no along shape; "yes" leaves the front end off.
    for (const Case& c : cases) {
        const Ref<const VLDArrow> arrow = VLDArrow::withImmutablePropertyList(c.list);
        EXPECT_EQ(arrow->arrowForm(), kArrowFormSolid) << c.name;
        EXPECT_EQ(arrow->arrowSize(), 8.0) << c.name;
        EXPECT_FALSE(arrow->arrowAtFrontEnd()) << c.name;
        EXPECT_FALSE(arrow->startArrowShape() || arrow->alongArrowShape()) << c.name;
        EXPECT_EQ(arrow->arrowGraphicStyle(), VLDArrow::defaultArrowGraphicStyle()) << c.name;
        // What counts is whether a dictionary came in, not whether its entries were usable: the
        // second case has a list although its values were rejected, the array has none.
        EXPECT_EQ(arrow->hasImmutablePropertyList(), c.list.isDictionary()) << c.name;
    }
    // An unknown reference name reads as offset, although the factory arrow uses relief. It is not
    // a return to the default, unlike the unknown form name, which gives solid.
    EXPECT_EQ(VLDArrow::withImmutablePropertyList(cases[1].list)->referenceArrow(), kReferenceArrowOffset)
        << "a name of another case is no name";
}

TEST(VLDArrow, FormAndReferenceNames) {
    // The flag picks the kind of name: false for the stored one, true for the one shown to the
    // user. For this form they contradict each other, "up line" against "Down Line", so mixing up
    // the flag turns the arrow over.
    EXPECT_EQ(VLDArrow::arrowFormName(kArrowFormUpLine, false), "up line");
    EXPECT_EQ(VLDArrow::arrowFormName(kArrowFormUpLine, true), "Down Line");
    EXPECT_EQ(VLDArrow::arrowFormName(kArrowFormBullsEye, false), "Bulls Eye");
    EXPECT_FALSE(VLDArrow::arrowFormName(29, false));
    EXPECT_FALSE(VLDArrow::arrowFormName(-1, true));
    // The same words mean different things by kind. As a stored name "Up Line" is unknown and
    // gives 0, as a shown name it is form 9, and the stored spelling "up line" is form 8.
    EXPECT_EQ(VLDArrow::arrowFormFromString("Up Line", false), 0);
    EXPECT_EQ(VLDArrow::arrowFormFromString("Up Line", true), 9);
    EXPECT_EQ(VLDArrow::arrowFormFromString("up line", false), 8);
    // Requires a name of each kind for each code below the count, and no two codes sharing a name
    // within a kind; a shared name would bring one of them back as the other.
    for (std::int32_t code = 0; code < kArrowFormCount; ++code) {
        EXPECT_EQ(VLDArrow::arrowFormFromString(*VLDArrow::arrowFormName(code, false), false), code);
        EXPECT_EQ(VLDArrow::arrowFormFromString(*VLDArrow::arrowFormName(code, true), true), code);
    }
    const std::vector<std::string>& menu = VLDArrow::arrowFormNameStrings();
    ASSERT_EQ(menu.size(), 29u);
    EXPECT_EQ(menu[2], "Swept");
    EXPECT_EQ(menu[28], "Feather");
    EXPECT_EQ(VLDArrow::arrowFormNameStringsShort(),
              (std::vector<std::string>{"Solid", "Swept", "Curved", "Pie", "Diode", "Dot", "Feather"}));
    EXPECT_EQ(VLDArrow::referenceArrowFromString("Relief", false), kReferenceArrowRelief);
    EXPECT_EQ(VLDArrow::referenceArrowFromString("relief", false), kReferenceArrowOffset);
    EXPECT_FALSE(VLDArrow::referenceArrowName(1, false));

    // Translations replace the shown names for the whole process. From here a form is found by its
    // translated name, and the panel parameter takes and returns that name too.
    platform::LocalizedStrings::install({{"Open Dot", "Offener Punkt"}});
    EXPECT_EQ(VLDArrow::arrowFormName(kArrowFormOpenDot, true), "Offener Punkt");
    EXPECT_EQ(VLDArrow::arrowFormFromString("Offener Punkt", true), kArrowFormOpenDot);
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    arrow->setArrowFormParameter(PlistValue::string("Offener Punkt"));
    EXPECT_EQ(arrow->arrowForm(), kArrowFormOpenDot);
    EXPECT_EQ(arrow->arrowFormParameter().stringValue(), "Offener Punkt");
    // Without this, tests run later in the same process would see the translated name. The checks
    // above are EXPECTs, so a failing one still gets here.
    platform::LocalizedStrings::reset();
}

// The expected bins are sums: 1 for the front end, 2 for the back end, 4 for the two forms here
// other than solid, 8 for a size above 8. The dot at 8.01 with its front end on gives 1 + 4 + 8 =
// 13.
TEST(VLDArrow, HashBins) {
    struct Case {
        std::int32_t form;
        bool front, back;
        double size;
        unsigned bin;
    } cases[] = {
        {kArrowFormSolid, false, false, 8.0, 0},     {kArrowFormOpenCurved, true, true, 8.0, 7},
        {kArrowFormOpenCurved, true, true, 8.5, 15}, {kArrowFormSolid, false, true, 4, 2},
        {kArrowFormDot, true, false, 8.01, 13},
    };
    for (const Case& c : cases) {
        const Ref<const VLDArrow> arrow = arrowArrowWith([&c](VLDMutableArrow& a) {
            a.setArrowForm(c.form);
            a.setArrowAtFrontEnd(c.front);
            a.setArrowAtBackEnd(c.back);
            a.setArrowSize(c.size);
        });
        EXPECT_EQ(arrow->hashIndex(), c.bin) << c.form << " " << c.size;
    }
}

TEST(VLDArrow, StoreMergesOnlyArrowsThatDrawAlike) {
    // An open form in the path's colours with its back end on. With no end on, the arrow's own
    // equality would leave the size out.
    const ArrowEdit base = [](VLDMutableArrow& a) {
        a.setArrowAtBackEnd(true);
        a.setArrowForm(kArrowFormOpen);
    };
    // The base edit runs first, so the extra edit can override it and each candidate differs from
    // the stored arrow in one respect.
    const auto with = [&base](const ArrowEdit& more) {
        return arrowArrowWith([&](VLDMutableArrow& a) {
            base(a);
            more(a);
        });
    };
    const Ref<const VLDArrow> stored = with([](VLDMutableArrow&) {});
    struct Case {
        const char* name;
        Ref<const VLDArrow> candidate;
        bool matches;
    } cases[] = {
        {"size within 0.01", with([](VLDMutableArrow& a) { a.setArrowSize(8.009); }), true},
        {"size beyond", with([](VLDMutableArrow& a) { a.setArrowSize(8.02); }), false},
        {"pitch beyond", with([](VLDMutableArrow& a) { a.setArrowPitchInDegrees(160.02); }), false},
        {"offset by 0.001", with([](VLDMutableArrow& a) { a.setArrowOffset(0.001); }), false},
        {"every vertex", with([](VLDMutableArrow& a) { a.setArrowForEachSegment(true); }), false},
        {"fraction", with([](VLDMutableArrow& a) { a.setArrowLineWidthFraction(0.3); }), false},
        {"own style unused with path colours",
         with([](VLDMutableArrow& a) { a.setArrowGraphicStyle(VLDGraphicStyle::sharedDefaultDefault()); }),
         true},
        {"own colours", with([](VLDMutableArrow& a) { a.setUseCurveFillAndStrokeColor(false); }), false},
        {"a start shape that is off",
         with([](VLDMutableArrow& a) { a.setStartArrowShape(VLDArrowShape::withBezierPath(triangle(3))); }),
         true},
        {"an end shape that is on", with([](VLDMutableArrow& a) { a.setEndArrowShape(onShape(3)); }), false},
    };
    // Sizes may differ by about 0.01, so 8.009 matches 8 and 8.02 does not, while an offset of
    // 0.001 already separates two arrows. A private style matters only once the path's colours are
    // off, and a shape only once it is on.
    for (const Case& c : cases)
        EXPECT_EQ(stored->targetMatches(*c.candidate), c.matches) << c.name;
    // Index 3 is the offset row, so this has to follow if rows are added or moved above it. The
    // match used for storing is stricter than isEqualToArrow here.
    EXPECT_TRUE(stored->isEqualToArrow(*cases[3].candidate))
        << "the offset is not part of the arrow's equality";
}

TEST(VLDArrow, StoreKeepsAlongShapesAtTheirOwnSizes) {
    // Neither end is switched on, so the along shape is the one thing that could be drawn and the
    // size matters through it alone.
    const auto alongOnly = [](double size, bool shapeOn) {
        return arrowArrowWith([=](VLDMutableArrow& a) {
            a.setArrowSize(size);
            Ref<VLDMutableAlongArrowShape> shape =
                VLDMutableAlongArrowShape::withAlongArrowShape(*onAlongShape(15));
            shape->setOnArrowShape(shapeOn);
            a.setAlongArrowShape(VLDAlongArrowShape::withAlongArrowShape(*shape));
        });
    };
    // With no end on, the arrows' own equality leaves the size out, yet the shape is drawn at that size.
    // Sizes 5 and 7 share a hash bin, so only the match keeps them apart.
    EXPECT_TRUE(alongOnly(5, true)->isEqualToArrow(*alongOnly(7, true)));
    EXPECT_EQ(alongOnly(5, true)->hashIndex(), alongOnly(7, true)->hashIndex());
    EXPECT_FALSE(alongOnly(5, true)->targetMatches(*alongOnly(7, true)));
    EXPECT_TRUE(alongOnly(5, true)->targetMatches(*alongOnly(5.005, true)));
    EXPECT_TRUE(alongOnly(5, false)->targetMatches(*alongOnly(7, false))) << "nothing is drawn";

    // Each arrow written through the store comes back as a string that refers to an entry. Equal
    // arrows must get the same string, and sizes 5 and 7 different ones, or one would later be
    // drawn at the other's size.
    auto store = platform::make<VLDArchiveStore>();
    const PlistValue small = alongOnly(5, true)->propertyListRepresentationWithArchiveStore(store.get());
    const PlistValue large = alongOnly(7, true)->propertyListRepresentationWithArchiveStore(store.get());
    const PlistValue again = alongOnly(5, true)->propertyListRepresentationWithArchiveStore(store.get());
    ASSERT_TRUE(small.isString() && large.isString());
    EXPECT_NE(small, large);
    EXPECT_EQ(small, again);

    // Reading goes through a second store filled from the first one's list, so the size of 7 must
    // have come from the written data and not from an arrow still held in memory.
    auto reread = platform::make<VLDArchiveStore>();
    reread->loadPropertyListRepresentation(store->propertyListRepresentation());
    const Ref<const VLDArrow> readLarge = attributeValueFromPropertyValue<VLDArrow>(large, reread.get());
    ASSERT_TRUE(readLarge);
    EXPECT_EQ(readLarge->arrowSize(), 7);
    ASSERT_TRUE(readLarge->alongArrowShape());
    EXPECT_EQ(readLarge->alongArrowShape()->repeatAlongArrowShape(), 15);
}

TEST(VLDArrow, FillFollowsTheFormAndTheColours) {
    struct Case {
        std::int32_t form;
        bool pathColors;
        bool styleFills;
        bool fill;
    } cases[] = {
        {kArrowFormSolid, true, false, true},     {kArrowFormOpen, true, true, false},
        {kArrowFormOpen, false, true, true},      {kArrowFormSolid, false, false, false},
        {kArrowFormFeather, false, true, false},  {kArrowFormFeather, true, true, false},
        {kArrowFormIntegral, false, true, false}, {30, true, true, false},
        {kArrowFormOpenDatum, false, true, true}, {kArrowFormDatum, true, false, true},
    };
    // In the path's colours the form alone decides: solid and datum fill, open and feather do not,
    // whatever the style says. In its own colours an arrow fills if its style does, open forms
    // included, but feather and integral stay unfilled, being line figures. Form 30 is unknown and
    // has no fill.
    for (const Case& c : cases) {
        const Ref<const VLDArrow> arrow = arrowArrowWith([&c](VLDMutableArrow& a) {
            a.setArrowForm(c.form);
            a.setUseCurveFillAndStrokeColor(c.pathColors);
            Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*VLDArrow::defaultArrowGraphicStyle());
            style->setDrawsFill(c.styleFills);
            a.setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        });
        EXPECT_EQ(arrow->arrowHasFill(), c.fill) << c.form << " path colours " << c.pathColors;
    }
}

TEST(VLDArrow, MorphScalesSizeOffsetAndRepeat) {
    VLDTransMorphMethod method;
    // The two factors differ so that the result shows which one is used: 8 becomes 16, the offset
    // 1.5 becomes 3 and the repeat 10 becomes 20, so it is the 2.
    method.setScaleFactorMorphMethod({2, 3});
    method.setScaleArrowsMorphMethod(false);
    Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*arrowArrowWith([](VLDMutableArrow& a) {
        a.setArrowAtBackEnd(true);
        a.setArrowOffset(1.5);
        a.setAlongArrowShape(onAlongShape(10));
    }));
    EXPECT_FALSE(arrow->applyMorphMethod(method)) << "arrows are not scaled unless asked";
    method.setScaleArrowsMorphMethod(true);
    // Line width has a switch of its own. With it on, the style's width goes from 0.25 to 0.5,
    // while the pitch, an angle, and the line width fraction, a ratio, keep their values.
    method.setScaleLineWidthMorphMethod(true);
    EXPECT_TRUE(arrow->applyMorphMethod(method));
    EXPECT_EQ(arrow->arrowSize(), 16);
    EXPECT_EQ(arrow->arrowPitchInDegrees(), 160);
    EXPECT_EQ(arrow->arrowOffset(), 3);
    EXPECT_EQ(arrow->alongArrowShape()->repeatAlongArrowShape(), 20);
    EXPECT_EQ(arrow->arrowGraphicStyle()->lineWidth(), 0.5);
    EXPECT_EQ(arrow->arrowLineWidthFraction(), 0.25);

    // The method still asks for scaling here, so it is the arrow being off that leaves the size at
    // 8 and the result false.
    Ref<VLDMutableArrow> off = platform::make<VLDMutableArrow>();
    EXPECT_FALSE(off->applyMorphMethod(method)) << "an arrow that is off";
    EXPECT_EQ(off->arrowSize(), 8);
}

TEST(VLDArrow, CopiesAreFrozenAndKeepTheirList) {
    Ref<VLDMutableArrowShape> working = VLDMutableArrowShape::withArrowShape(*onShape(4));
    Ref<VLDMutableArrow> twin = platform::make<VLDMutableArrow>();
    // The twin is handed a shape that is still mutable. Freezing the arrow has to freeze that
    // shape as well, or the change made to it after withArrow would reach the frozen arrow.
    twin->setStartArrowShape(working);
    twin->setArrowAtFrontEnd(true);
    const Ref<const VLDArrow> frozen = VLDArrow::withArrow(*twin);
    working->setOnArrowShape(false);
    ASSERT_TRUE(frozen->startArrowShape());
    EXPECT_FALSE(frozen->startArrowShape()->isMutableTwin());
    EXPECT_TRUE(frozen->startArrowShape()->onArrowShape()) << "changing the working copy changes no value";

    const StoredFormScope scope(kReverseCompatibleDefault);
    const PlistValue list = frozen->immutablePropertyList();
    EXPECT_EQ(VLDArrow::withArrow(*frozen)->immutablePropertyList(), list);
    // Switching the stored form rebuilds the cache.
    const StoredFormScope compact(kReverseCompatibleMobileFriendly);
    // The list was already built in the default form above. Returning that one again would leave
    // the version key out.
    EXPECT_FALSE(frozen->immutablePropertyList()["ArrowArchiveVersion"].isNull());
}

TEST(VLDArrow, ParametersForThePanels) {
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    // The panel parameters carry property list values. An integer is accepted where a real is
    // meant, and an unknown form name gives solid instead of an error.
    arrow->setArrowAtBackEndParameter(PlistValue::boolean(true));
    arrow->setArrowSizeParameter(PlistValue::real(11));
    arrow->setArrowOffsetParameter(PlistValue::integer(2));
    arrow->setArrowFormParameter(PlistValue::string("no such form"));
    EXPECT_TRUE(arrow->arrowAtBackEnd());
    EXPECT_TRUE(arrow->arrowAtBackEndParameter().boolValue());
    EXPECT_EQ(arrow->arrowSizeParameter().doubleValue(), 11);
    EXPECT_EQ(arrow->arrowOffset(), 2);
    EXPECT_EQ(arrow->arrowForm(), kArrowFormSolid);
    // The plain setter accepts a code that has no name. Such a form shows as null in the panel,
    // and its key is left out of the list.
    arrow->setArrowForm(30);
    EXPECT_TRUE(arrow->arrowFormParameter().isNull());
    EXPECT_TRUE(arrow->propertyListRepresentation()["ArrowForm"].isNull());
}
