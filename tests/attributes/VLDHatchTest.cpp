/*
 * Checks whole hatches: their families and settings, the property list and archive forms, equality
 * and hashing, the families as drawn, the DXF fix-ups, colour spaces and the default for new
 * graphics. The helpers build a mutable hatch from the factory one, replace its families and,
 * where a value is needed, freeze it with withHatch. Reading is governed by the family list: the
 * other settings count only when it holds at least one family. The last tests also use
 * process-wide user defaults, whose hatch is cached in a slot until that slot is reloaded.
 */
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchDrawing.h"

#include "attributes/VLDGridRef.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/Color.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::Color;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

PlistValue dict(PlistDictionary entries) {
    return PlistValue::dictionary(std::move(entries));
}

// Starts from the factory family, so whatever is not passed in keeps its factory value: a zero
// seed vector, square caps and dashes of 4, 4. The result is immutable and can be shared between
// hatches.
Ref<const VLDHatchPath> family(Point offset, double angle, const Ref<const Color>& color, double width = 1,
                               bool dashed = true) {
    const Ref<VLDMutableHatchPath> made =
        VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
    made->setOffsetVectorHatchPath(offset);
    made->setAngleHatchPath(angle);
    made->setColorHatchPath(color);
    made->setLinewidthHatchPath(width);
    if (!dashed) {
        // As the hatch panel switches dashes off: the pattern stays, dashing goes off.
        const Ref<VLDMutableDashPattern> off =
            VLDMutableDashPattern::withDashPattern(*made->dashPatternHatchPath());
        off->setDash(false);
        // The edited pattern is frozen again before the family takes it, so the family does not
        // hold the mutable object.
        made->setDashPatternHatchPath(VLDDashPattern::withDashPattern(*off));
    }
    return VLDHatchPath::withHatchPath(*made);
}

// Only the families are replaced; scale 1, angle kPi / 4 and the other settings stay as in the
// factory hatch. An empty list is allowed and gives a hatch without families.
Ref<VLDMutableHatch> hatchWith(VLDHatch::Families families) {
    const Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setPathsHatch(std::move(families));
    return hatch;
}

// Two families, every hatch setting away from the factory values.
Ref<const VLDHatch> richHatch() {
    // The families differ in colour space, width and dashing, so a value that is lost or swapped
    // between them on the way through a list shows up in the comparisons.
    const Ref<VLDMutableHatch> hatch =
        hatchWith({family({10, 4}, 0.3, Color::calibratedRGB(1, 0, 0)),
                   family({0, 8}, 2.0, Color::deviceCMYK(0, 1, 0, 0), 2, false)});
    hatch->setNameHatch("Bricks");
    hatch->setOnHatch(true);
    hatch->setDoubleHatch(true);
    hatch->setSeedHatch(kHatchSeedPage);
    hatch->setGridRefPositionHatch(kGridRefCenter);
    hatch->setAngleHatch(1.25);
    hatch->setScaleHatch(2.5);
    hatch->setSnapAngleHatch(2);
    return VLDHatch::withHatch(*hatch);
}

// Order matters, as families are compared index by index. The size check must come first, because
// the loop indexes both lists; a failing ASSERT leaves only this helper, and the calling test goes
// on.
void expectSameFamilies(const VLDHatch& a, const VLDHatch& b) {
    ASSERT_EQ(a.pathsHatch().size(), b.pathsHatch().size());
    for (std::size_t i = 0; i < a.pathsHatch().size(); ++i)
        EXPECT_TRUE(a.pathsHatch()[i]->targetMatches(*b.pathsHatch()[i])) << "family " << i;
}

TEST(VLDHatch, FactoryHatchAndItsFamily) {
    const VLDHatch& hatch = *VLDHatch::sharedDefaultDefault();
    EXPECT_FALSE(hatch.onHatch());
    EXPECT_FALSE(hatch.doubleHatch());
    EXPECT_FALSE(hatch.nameHatch());
    EXPECT_EQ(hatch.seedHatch(), kHatchSeedBounds);
    EXPECT_EQ(hatch.gridRefPositionHatch(), kGridRefTopLeft);
    // The factory values come back through their stored form, at the archive precision.
    EXPECT_NEAR(hatch.angleHatch(), kPi / 4, 1e-11);
    EXPECT_DOUBLE_EQ(hatch.scaleHatch(), 1);
    EXPECT_EQ(hatch.snapAngleHatch(), 5);
    // The factory hatch already carries a cached list, which fits its values having been read from
    // a stored form.
    EXPECT_TRUE(hatch.hasImmutablePropertyList());
    ASSERT_EQ(hatch.pathsHatch().size(), 1u);

    const VLDHatchPath& line = *hatch.pathsHatch().front();
    EXPECT_EQ(line.offsetVectorHatchPath(), (Point{12, 12}));
    EXPECT_NEAR(line.angleHatchPath(), 3 * kPi / 4, 1e-11);
    EXPECT_DOUBLE_EQ(line.linewidthHatchPath(), 1);
    EXPECT_EQ(line.lineCapStyleHatchPath(), 2u);
    EXPECT_EQ(line.colorHatchPath()->colorSpaceModel(), platform::ColorSpaceModel::gray);
    EXPECT_DOUBLE_EQ(line.colorHatchPath()->whiteComponent(), 0);
    ASSERT_TRUE(line.dashPatternHatchPath());
    EXPECT_TRUE(line.dashPatternHatchPath()->dash());
    EXPECT_EQ(line.dashPatternHatchPath()->patternDash(), (std::vector<double>{4, 4}));
    EXPECT_EQ(line.dashPatternHatchPath()->nameDash(), "Short");
    EXPECT_EQ(line.hashIndex(), 5u);

    const PlistValue stored = line.immutablePropertyList();
    EXPECT_TRUE(stored["DashPatternHatchPath"].isDictionary());
    EXPECT_EQ(stored["LineCapStyleHatchPath"], str("Square"));
}

TEST(VLDHatch, ReadingFollowsTheFamilyList) {
    // Without families nothing else is read: the list describes the factory hatch, off.
    const Ref<const VLDHatch> onlyOn = VLDHatch::withImmutablePropertyList(dict({{"OnHatch", str("YES")}}));
    EXPECT_FALSE(onlyOn->onHatch());
    ASSERT_EQ(onlyOn->pathsHatch().size(), 1u);
    // Comparing pointers shows that the shared factory family itself is used, not an equal copy.
    EXPECT_EQ(onlyOn->pathsHatch().front().get(), VLDHatchPath::sharedDefaultDefault().get());

    // An empty family list: the immutable hatch has none, the mutable one keeps the factory family.
    const PlistValue empty =
        dict({{"PathsHatch", PlistValue::array()}, {"OnHatch", str("YES")}, {"ScaleHatch", str("3")}});
    // OnHatch and ScaleHatch are present but ignored, because the list holds no family: the hatch
    // stays off and its scale stays 1 instead of 3.
    const Ref<const VLDHatch> none = VLDHatch::withImmutablePropertyList(empty);
    EXPECT_TRUE(none->pathsHatch().empty());
    EXPECT_FALSE(none->onHatch());
    EXPECT_DOUBLE_EQ(none->scaleHatch(), 1);
    EXPECT_EQ(VLDMutableHatch::withImmutablePropertyList(empty)->pathsHatch().size(), 1u);

    struct Case {
        const char* on;
        bool expected;
    };
    // Only the exact text "YES" switches a hatch on; other spellings of true, lower case included,
    // read as off.
    const Case cases[] = {{"YES", true}, {"yes", false}, {"1", false}, {"true", false}, {"NO", false}};
    // One family is needed here, since without it OnHatch would not be read and the "YES" row
    // would fail.
    const PlistValue oneFamily =
        PlistValue::array(PlistArray{VLDHatchPath::sharedDefaultDefault()->immutablePropertyList()});
    for (const Case& c : cases) {
        const PlistValue list = dict({{"PathsHatch", oneFamily}, {"OnHatch", str(c.on)}});
        EXPECT_EQ(VLDHatch::withImmutablePropertyList(list)->onHatch(), c.expected) << c.on;
    }
}

TEST(VLDHatch, KeepsTheDictionaryItWasReadFrom) {
    const PlistValue written = richHatch()->propertyListRepresentation();
    ASSERT_TRUE(written.asDictionary());
    PlistDictionary entries = *written.asDictionary();
    // A key the reader does not know must survive reading and copying. It has no field of its own,
    // so only the cached list can carry it.
    entries.set("SomethingNewer", str("kept"));
    const PlistValue list = dict(entries);
    const Ref<const VLDHatch> read = VLDHatch::withImmutablePropertyList(list);
    EXPECT_EQ(read->immutablePropertyList(), list);
    // A copy takes the cache over; a mutable twin never caches.
    EXPECT_EQ(VLDHatch::withHatch(*read)->immutablePropertyList(), list);
    EXPECT_FALSE(VLDMutableHatch::withHatch(*read)->hasImmutablePropertyList());
}

// Settings are stored as words or text, not as the numbers the setters take: snap angle 2 is
// written as "60" and has to read back as 2.
TEST(VLDHatch, PropertyListRoundTrip) {
    const Ref<const VLDHatch> hatch = richHatch();
    const PlistValue list = hatch->propertyListRepresentation();
    EXPECT_EQ(list["SeedHatch"], str("Page"));
    EXPECT_EQ(list["GridRefPositionHatch"], str("Center"));
    EXPECT_EQ(list["SnapAngleHatch"], str("60"));
    EXPECT_EQ(list["NameHatch"], str("Bricks"));
    // The undashed family writes no dashes; colours are in the compact form.
    const PlistValue second = list["PathsHatch"].at(1);
    EXPECT_TRUE(second["DashPatternHatchPath"].isNull());
    EXPECT_TRUE(second["ColorHatchPath"].isString());

    // Both the immutable and the mutable reader must accept the list. The cast gives the two
    // elements one type, without which the braced list could not be deduced.
    for (const Ref<const VLDHatch>& back :
         {VLDHatch::withImmutablePropertyList(list),
          static_cast<Ref<const VLDHatch>>(VLDMutableHatch::withImmutablePropertyList(list))}) {
        // The original stands on the left because targetMatches is not symmetric: a mutable hatch
        // on the left would reject an immutable one.
        EXPECT_TRUE(hatch->targetMatches(*back));
        EXPECT_TRUE(hatch->matchesHatch(*back));
        EXPECT_EQ(back->nameHatch(), "Bricks");
        EXPECT_EQ(back->snapAngleHatch(), 2);
        EXPECT_DOUBLE_EQ(back->angleHatch(), 1.25);
        expectSameFamilies(*hatch, *back);
    }
    // The empty hatch's list reads back as the factory hatch, off.
    PlistDictionary nullList;
    // The list written for no hatch holds a single entry, OnHatch "NO". Having no family list, it
    // takes the reader's path to the factory hatch.
    VLDHatch::fillNullHatchPropertyList(&nullList);
    EXPECT_EQ(dict(nullList), dict({{"OnHatch", str("NO")}}));
    EXPECT_TRUE(VLDHatch::sharedDefaultDefault()->targetMatches(
        *VLDHatch::withImmutablePropertyList(dict(nullList))));
}

// Name and snap angle do not count for stored equality, so two hatches that differ only in these
// share one entry in the store.
TEST(VLDHatch, ArchiveStoreKeepsEqualHatchesOnce) {
    VLDArchiveStore store;
    const Ref<const VLDHatch> hatch = richHatch();
    const Ref<VLDMutableHatch> renamed = VLDMutableHatch::withHatch(*hatch);
    renamed->setNameHatch("Other name");
    renamed->setSnapAngleHatch(7);
    const PlistValue first = hatch->propertyListRepresentationWithArchiveStore(&store);
    // The renamed hatch is frozen first, so the store is given an immutable hatch, as in the first
    // call.
    const PlistValue second =
        VLDHatch::withHatch(*renamed)->propertyListRepresentationWithArchiveStore(&store);
    // With a store the hatch is written as a string that refers to the stored object, not as a
    // dictionary.
    ASSERT_TRUE(first.isString());
    EXPECT_EQ(first, second);

    // A second store, filled only from the first one's written list, shows that the reference
    // still resolves after saving and loading.
    VLDArchiveStore reread;
    reread.loadPropertyListRepresentation(store.propertyListRepresentation());
    const Ref<const VLDHatch> back =
        platform::refCast<const VLDHatch>(reread.objectWithClass("VLDHatch", first));
    // Stops the test when the lookup or the cast yields nothing, as the next line dereferences the
    // result.
    ASSERT_TRUE(back);
    EXPECT_TRUE(hatch->targetMatches(*back));
}

TEST(VLDHatch, HashBins) {
    const Ref<const Color> black = Color::black();
    const Ref<const VLDHatchPath> across = family({12, 3}, 0, black);
    const Ref<const VLDHatchPath> down = family({0, 9}, 0, black, 1, false);
    struct Case {
        VLDHatch::Families families;
        unsigned bin;
    };
    // The expected bins fit a sum of two parts. A first family of across gives 12 and one of down
    // gives 0; one family adds 0, two add 1, and three or five add 3. So across with down gives 12
    // + 1 = 13, down with two across gives 0 + 3 = 3, and across with four down gives 12 + 3 = 15.
    const Case cases[] = {
        {{}, 0},
        {{across}, 12},
        {{down}, 0},
        {{across, down}, 13},
        {{down, across, across}, 3},
        {{across, down, down, down, down}, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hatchWith(c.families)->hashIndex(), c.bin) << c.families.size() << " families";
}

TEST(VLDHatch, StoredEqualityAndLooseMatching) {
    const Ref<const VLDHatch> hatch = richHatch();
    const Ref<VLDMutableHatch> twin = VLDMutableHatch::withHatch(*hatch);
    // The immutable hatch accepts its equal twin; the twin does not accept the immutable hatch.
    EXPECT_TRUE(hatch->targetMatches(*twin));
    EXPECT_FALSE(twin->targetMatches(*hatch));

    struct Case {
        const char* change;
        void (*apply)(VLDMutableHatch&);
        bool stored;
        bool matches;
    };
    // Neither comparison implies the other. A scale 0.001 off passes targetMatches but fails
    // matchesHatch, while a changed line colour does the reverse. The colour row passes a single
    // value, which serves both families.
    const Case cases[] = {
        {"name", [](VLDMutableHatch& h) { h.setNameHatch("x"); }, true, true},
        {"scale 0.001 off", [](VLDMutableHatch& h) { h.setScaleHatch(h.scaleHatch() + 0.001); }, true, false},
        {"scale 0.003 off", [](VLDMutableHatch& h) { h.setScaleHatch(h.scaleHatch() + 0.003); }, false,
         false},
        {"angle a turn on", [](VLDMutableHatch& h) { h.setAngleHatch(h.angleHatch() + kTwoPi); }, true, true},
        {"doubled", [](VLDMutableHatch& h) { h.setDoubleHatch(false); }, false, false},
        {"line colour",
         [](VLDMutableHatch& h) { h.setLineColorsHatch({colorToPropertyList(Color::white().get())}); }, false,
         true},
        {"one family fewer", [](VLDMutableHatch& h) { h.setPathsHatch({h.pathsHatch().front()}); }, false,
         false},
    };
    for (const Case& c : cases) {
        const Ref<VLDMutableHatch> changed = VLDMutableHatch::withHatch(*hatch);
        c.apply(*changed);
        // Freezing matters for the result too: both sides are then immutable hatches, and only the
        // change under test can make them differ.
        const Ref<const VLDHatch> value = VLDHatch::withHatch(*changed);
        EXPECT_EQ(hatch->targetMatches(*value), c.stored) << c.change;
        EXPECT_EQ(hatch->matchesHatch(*value), c.matches) << c.change;
    }
}

TEST(VLDHatch, FamiliesAsDrawn) {
    // Scales close to 1, close to 0 or below 0 are not applied: the families come back untouched,
    // as the same objects.
    for (double scale : {1.005, 0.002, -3.0}) {
        const Ref<VLDMutableHatch> hatch = hatchWith({VLDHatchPath::sharedDefaultDefault()});
        hatch->setScaleHatch(scale);
        const VLDHatch::Families drawn = hatch->scaleHatchToDraw();
        ASSERT_EQ(drawn.size(), 1u) << scale;
        EXPECT_EQ(drawn.front().get(), VLDHatchPath::sharedDefaultDefault().get()) << scale;
    }
    const Ref<VLDMutableHatch> doubled = hatchWith({VLDHatchPath::sharedDefaultDefault()});
    doubled->setScaleHatch(2);
    const VLDHatch::Families drawn = doubled->scaleHatchToDraw();
    ASSERT_EQ(drawn.size(), 1u);
    // Scale 2 doubles the spacing from 12 to 24 and the dashes from 4 to 8, but the line width
    // stays 1.
    EXPECT_EQ(drawn.front()->offsetVectorHatchPath(), (Point{24, 24}));
    EXPECT_EQ(drawn.front()->dashPatternHatchPath()->patternDash(), (std::vector<double>{8, 8}));
    EXPECT_DOUBLE_EQ(drawn.front()->linewidthHatchPath(), 1);
    // The hatch itself keeps its families.
    EXPECT_EQ(doubled->pathsHatch().front().get(), VLDHatchPath::sharedDefaultDefault().get());
}

TEST(VLDHatch, PerFamilyValues) {
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<VLDMutableHatch> hatch =
        hatchWith({family({1, 1}, 0, red), family({2, 2}, 0, red), family({3, 3}, 0, red)});
    // An empty list changes nothing; there is no last value to spread over the families.
    hatch->setWidthsHatch({});
    EXPECT_EQ(hatch->widthsHatch(), std::vector<PlistValue>(3, PlistValue::real(1)));

    hatch->setWidthsHatch({PlistValue::real(0.5)});
    EXPECT_EQ(hatch->widthsHatch(), std::vector<PlistValue>(3, PlistValue::real(0.5)));

    // A null value leaves its family; the last value serves the families beyond the list.
    hatch->setWidthsHatch({PlistValue::real(2), PlistValue()});
    EXPECT_EQ(hatch->widthsHatch(),
              (std::vector<PlistValue>{PlistValue::real(2), PlistValue::real(0.5), PlistValue::real(0.5)}));

    // Cap styles go in as words and are held as numbers in the families: "Round" becomes 1.
    hatch->setCapStylesHatch({str("Round")});
    EXPECT_EQ(hatch->capStylesHatch(), std::vector<PlistValue>(3, str("Round")));
    EXPECT_EQ(hatch->pathsHatch()[2]->lineCapStyleHatchPath(), 1u);
}

TEST(VLDHatch, AngleAndDxfFixUps) {
    const Ref<VLDMutableHatch> small = hatchWith({family({1, 0}, 3 * kPi / 4, Color::black())});
    // An angle this close to zero is left alone, and the families are not turned either.
    small->setAngleHatch(0.0005);
    small->normalizeAngleForExport();
    EXPECT_DOUBLE_EQ(small->angleHatch(), 0.0005);
    EXPECT_DOUBLE_EQ(small->pathsHatch().front()->angleHatchPath(), 3 * kPi / 4);

    const Ref<VLDMutableHatch> turned =
        hatchWith({family({1, 0}, 3 * kPi / 4, Color::black()), family({1, 0}, kPi, Color::black())});
    turned->setAngleHatch(kHalfPi);
    // The hatch angle moves into the families and becomes 0. With a quarter turn, 3/4 pi becomes
    // 5/4 pi and pi becomes 3/2 pi.
    turned->normalizeAngleForExport();
    EXPECT_DOUBLE_EQ(turned->angleHatch(), 0);
    EXPECT_NEAR(turned->pathsHatch()[0]->angleHatchPath(), 5 * kPi / 4, 1e-12);
    EXPECT_NEAR(turned->pathsHatch()[1]->angleHatchPath(), 3 * kHalfPi, 1e-12);
    // The families are walked as before: their vectors took the turn with their angles.
    const Ref<VLDMutableHatchPath> seeded =
        VLDMutableHatchPath::withHatchPath(*family({2, 1}, kPi / 6, Color::black()));
    // A seed other than zero is needed to notice a seed vector that was not turned; a zero vector
    // looks the same at any angle.
    seeded->setSeedVectorHatchPath({3, -2});
    const Ref<VLDMutableHatch> asDrawn =
        hatchWith({family({1, 0}, 3 * kPi / 4, Color::black()), VLDHatchPath::withHatchPath(*seeded)});
    asDrawn->setAngleHatch(0.7);
    const platform::Rect area = platform::makeRect(-50, -40, 100, 80);
    // The walks have to be taken before the angle is normalised, since that call changes the hatch
    // and its families in place.
    std::vector<HatchFamilyWalk> before;
    for (const Ref<const VLDHatchPath>& one : asDrawn->pathsHatch())
        before.push_back(hatchFamilyWalk(*asDrawn, *one, {5, 7}, area));
    asDrawn->normalizeAngleForExport();
    // From here the hatch adds no rotation of its own, so equal walks mean that the families carry
    // the whole turn.
    ASSERT_EQ(asDrawn->angleHatch(), 0);
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const HatchFamilyWalk after = hatchFamilyWalk(*asDrawn, *asDrawn->pathsHatch()[i], {5, 7}, area);
        EXPECT_NEAR(after.angle, before[i].angle, 1e-12);
        EXPECT_NEAR(after.step.x, before[i].step.x, 1e-12);
        EXPECT_NEAR(after.step.y, before[i].step.y, 1e-12);
        EXPECT_NEAR(after.first.x, before[i].first.x, 1e-9);
        EXPECT_NEAR(after.first.y, before[i].first.y, 1e-9);
        EXPECT_EQ(after.count, before[i].count);
    }

    // The angle was 0 after normalising; rolling back a quarter turn gives 3/2 pi, not a negative
    // angle.
    turned->rollForDouble(-kHalfPi);
    EXPECT_NEAR(turned->angleHatch(), 3 * kHalfPi, 1e-12);

    // The DXF reader's families: drawing multiplies by the scale and turns by the angle, so the fix-ups
    // divide and turn back.
    const Ref<VLDMutableHatch> imported = hatchWith({});
    imported->setScaleHatch(2);
    imported->setAngleHatch(kHalfPi);
    const Ref<VLDMutableHatchPath> line =
        VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
    line->setOffsetVectorHatchPath({4, 0});
    // Divides by the scale 2: the offset 4 becomes 2 and the dashes 4, 4 become 2, 2.
    imported->dxfImportHatchScale({line});
    EXPECT_EQ(line->offsetVectorHatchPath(), (Point{2, 0}));
    EXPECT_EQ(line->dashPatternHatchPath()->patternDash(), (std::vector<double>{2, 2}));
    // Works on the offset already scaled above: turning (2, 0) back by a quarter turn gives (0,
    // -2).
    imported->dxfImportTransformVectors({line});
    EXPECT_NEAR(line->offsetVectorHatchPath().x, 0, 1e-12);
    EXPECT_NEAR(line->offsetVectorHatchPath().y, -2, 1e-12);
}

TEST(VLDHatch, SeedPositionFixUps) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    // Flipping swaps top and bottom and keeps left and right. The centre and a user-defined
    // position stay as they are.
    const Case flips[] = {
        {kGridRefTopLeft, kGridRefBottomLeft},   {kGridRefBottomLeft, kGridRefTopLeft},
        {kGridRefTopRight, kGridRefBottomRight}, {kGridRefBottomRight, kGridRefTopRight},
        {kGridRefCenter, kGridRefCenter},        {kGridRefUserDefined, kGridRefUserDefined}};
    for (const Case& c : flips) {
        const Ref<VLDMutableHatch> hatch = hatchWith({});
        hatch->setGridRefPositionHatch(c.before);
        hatch->dxfYFlipFixRefPoint();
        EXPECT_EQ(hatch->gridRefPositionHatch(), c.after) << c.before;
    }
    const platform::Rect bounds = platform::makeRect(0, 0, 100, 60);
    const Ref<VLDMutableHatch> hatch = hatchWith({});
    // The middle of the bounds gives the bottom left position, not kGridRefCenter.
    hatch->setSeedRefWithRefPoint({50, 30}, bounds);
    EXPECT_EQ(hatch->gridRefPositionHatch(), kGridRefBottomLeft);
    // The point is 3 from the right edge and 2 from y = 0. It gives top right, so the edge at y =
    // 0 counts as the top.
    hatch->setSeedRefWithRefPoint({97, 2}, bounds);
    EXPECT_EQ(hatch->gridRefPositionHatch(), kGridRefTopRight);
}

TEST(VLDHatch, ColorSpaces) {
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    // Without families there is no colour, and so no name; with families in different spaces the
    // name is "Various".
    EXPECT_FALSE(hatchWith({})->vldColorSpaceName());
    EXPECT_EQ(hatchWith({family({1, 1}, 0, red), family({1, 1}, 0, Color::black())})->vldColorSpaceName(),
              "Various");
    const Ref<const VLDHatch> reds =
        VLDHatch::withHatch(*hatchWith({family({1, 1}, 0, red), family({2, 2}, 0, red)}));
    EXPECT_EQ(reds->vldColorSpaceName(), "RGB");

    // Already in the space: the hatch itself. Another space: converted families in a new hatch.
    EXPECT_EQ(reds->mapToColorSpace(platform::kCalibratedRGBColorSpace).get(), reds.get());
    const Ref<const VLDHatch> cmyk = reds->mapToColorSpace(platform::kDeviceCMYKColorSpace);
    // The result must be a new object, because the original is immutable and keeps its RGB
    // families.
    ASSERT_NE(cmyk.get(), reds.get());
    EXPECT_EQ(cmyk->vldColorSpaceName(), "Device CMYK");
    EXPECT_DOUBLE_EQ(cmyk->pathsHatch().front()->colorHatchPath()->magentaComponent(), 1);
}

TEST(VLDHatch, DefaultForNewGraphicsComesFromTheUserDefaults) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Two calls return the same object: the slot holds on to the hatch instead of reading the
    // defaults on each call.
    EXPECT_EQ(defaultHatch().get(), defaultHatch().get());

    defaults.registerDefaults({{std::string(kHatchDefaultsKey), richHatch()->propertyListRepresentation()}});
    // Registering new defaults does not reach the cached hatch; only the reload below makes the
    // slot read them again.
    EXPECT_NE(defaultHatch()->nameHatch(), "Bricks");
    defaultHatchSlot().reload();
    const Ref<const VLDHatch> stored = defaultHatch();
    EXPECT_EQ(stored->nameHatch(), "Bricks");
    EXPECT_EQ(defaultHatch().get(), stored.get());

    // Anything but a dictionary gives the factory hatch.
    defaults.registerDefaults({{std::string(kHatchDefaultsKey), str("hatched")}});
    // This also leaves the slot on the factory hatch, so "Bricks" is no longer the default for
    // code that runs later in the same process.
    defaultHatchSlot().reload();
    EXPECT_EQ(defaultHatch().get(), VLDHatch::sharedDefaultDefault().get());
}

// A list may name more families than a hatch takes: of the 5000 elements only the first
// kMaxFamilies are read. Good and bad elements alternate, so index 1 is a string.
TEST(VLDHatch, CountsReadFromFilesAreBounded) {
    PlistArray families;
    for (int i = 0; i < 5000; ++i)
        families.push_back(i % 2 ? str("not a family")
                                 : VLDHatchPath::sharedDefaultDefault()->immutablePropertyList());
    const Ref<const VLDHatch> hatch =
        VLDHatch::withImmutablePropertyList(dict({{"PathsHatch", PlistValue::array(std::move(families))}}));
    // The size is asserted before the checks below index the second family.
    ASSERT_EQ(hatch->pathsHatch().size(), VLDHatch::kMaxFamilies);
    // An element that is not a dictionary reads as a family of zero values.
    EXPECT_DOUBLE_EQ(hatch->pathsHatch()[1]->linewidthHatchPath(), 0);
    // Even a family read from a plain string has a dash pattern object, switched off, so it can be
    // dereferenced.
    EXPECT_FALSE(hatch->pathsHatch()[1]->dashPatternHatchPath()->dash());

    // A family list that is not an array is no family list: the factory hatch.
    const Ref<const VLDHatch> malformed = VLDHatch::withImmutablePropertyList(
        dict({{"PathsHatch", dict({{"0", str("x")}})}, {"OnHatch", str("YES")}}));
    // OnHatch "YES" has no effect here either, as the hatch still equals the factory one, which is
    // off.
    EXPECT_TRUE(VLDHatch::sharedDefaultDefault()->targetMatches(*malformed));
}

} // namespace
