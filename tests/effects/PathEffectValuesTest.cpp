// The crossover and brush values: what their stored forms read as, what they write, and when two
// crossovers store as one.

#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "geometry/VLDBezSegment.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

// Every value goes in as a string, so numbers and switches built with this helper exercise the
// readers' text parsing. Cases that need a true real number, such as a NaN, build their
// PlistDictionary by hand instead.
PlistValue dict(std::initializer_list<std::pair<const char*, const char*>> entries) {
    platform::PlistDictionary list;
    for (const auto& [key, value] : entries)
        list.set(key, PlistValue::string(value));
    return PlistValue::dictionary(std::move(list));
}

} // namespace

// A missing key leaves the setting the crossover had; names that match nothing fall back; the width sets
// the whole size and a height alone says nothing.
TEST(VLDCrossOver, StoredKeysReadOntoTheFactorySettings) {
    // One row of the table: name labels a failure, list is what gets loaded over the factory
    // settings, and check looks at the crossover afterwards. Each check tests only the settings
    // its row is about.
    struct Case {
        const char* name;
        PlistValue list;
        std::function<void(const VLDCrossOver&)> check;
    };
    const Case cases[] = {
        {"only on", dict({{"ActiveCrossOver", "YES"}}),
         [](const VLDCrossOver& c) {
             // The list holds a single key, so everything checked after the switch must be the
             // factory value: Jumper, Percent, a size of 8 by 8 and 0.5 along the path.
             EXPECT_TRUE(c.activeCrossOver());
             EXPECT_EQ(c.styleCrossOver(), kCrossOverStyleJumper);
             EXPECT_EQ(c.positionCrossOver(), kCrossOverPositionPercent);
             EXPECT_EQ(c.sizeCrossOver(), (platform::Size{8, 8}));
             EXPECT_EQ(c.alongCrossOver(), 0.5);
         }},
        {"unknown names",
         dict(
             {{"StyleCrossOver", "Zigzag"}, {"PositionCrossOver", "Sideways"}, {"DirectionCrossOver", "Up"}}),
         [](const VLDCrossOver& c) {
             EXPECT_EQ(c.styleCrossOver(), kCrossOverStyleJumper);
             // Position is the telling one here. The factory value is Percent, yet an unknown name
             // gives Automatic, so an unknown name is not treated like a missing key. For the
             // style, the fallback and the factory value are both Jumper, so that check alone
             // could not tell the two apart.
             EXPECT_EQ(c.positionCrossOver(), kCrossOverPositionAutomatic);
             EXPECT_EQ(c.directionCrossOver(), kCrossOverDirectionRight);
         }},
        {"known names",
         dict({{"StyleCrossOver", "Z Break"},
               {"PositionCrossOver", "Across"},
               {"DirectionCrossOver", "Alternate"},
               {"ActiveCrossOver", "yes"}}),
         [](const VLDCrossOver& c) {
             // The switch is case sensitive: "YES" turns the crossover on in the first case, while
             // "yes" leaves it off here. The names beside it are still read normally.
             EXPECT_FALSE(c.activeCrossOver());
             EXPECT_EQ(c.styleCrossOver(), kCrossOverStyleZBreak);
             EXPECT_EQ(c.positionCrossOver(), kCrossOverPositionAcross);
             EXPECT_EQ(c.directionCrossOver(), kCrossOverDirectionAlternate);
         }},
        {"width alone", dict({{"WidthCrossOver", "5"}}),
         [](const VLDCrossOver& c) {
             // The presence of a width decides that a size was stored. The missing height then
             // reads as 0 rather than keeping the factory 8, which gives 5 by 0.
             EXPECT_EQ(c.sizeCrossOver(), (platform::Size{5, 0}));
         }},
        {"height alone", dict({{"HeightCrossOver", "5"}}),
         [](const VLDCrossOver& c) {
             // Without a width the stored height is ignored, so 8 by 8 stays instead of becoming 8
             // by 5.
             EXPECT_EQ(c.sizeCrossOver(), (platform::Size{8, 8}));
         }},
        {"positions", dict({{"XCrossOver", "12.5"}, {"YCrossOver", "-3"}, {"AlongCrossOver", "0.25"}}),
         [](const VLDCrossOver& c) {
             EXPECT_EQ(c.acrossCrossOver(), 12.5);
             EXPECT_EQ(c.downCrossOver(), -3);
             EXPECT_EQ(c.alongCrossOver(), 0.25);
         }},
        {"not a dictionary", PlistValue::string("ActiveCrossOver"),
         [](const VLDCrossOver& c) { EXPECT_FALSE(c.activeCrossOver()); }},
        {"sizes and positions that are no finite numbers keep theirs",
         [] {
             // The values that are not finite arrive in both forms a list can hold: as reals, and
             // as the text "1e400", which is beyond the largest double (about 1.8e308).
             const double nan = std::numeric_limits<double>::quiet_NaN();
             const double inf = std::numeric_limits<double>::infinity();
             platform::PlistDictionary list;
             list.set("WidthCrossOver", PlistValue::real(inf));
             list.set("HeightCrossOver", PlistValue::real(nan));
             list.set("XCrossOver", PlistValue::string("1e400"));
             list.set("YCrossOver", PlistValue::real(-inf));
             list.set("AlongCrossOver", PlistValue::real(nan));
             return PlistValue::dictionary(std::move(list));
         }(),
         [](const VLDCrossOver& c) {
             // A width that is present but infinite does not count as a stored size, so the NaN
             // height beside it changes nothing either. The positions fall back one by one to 0, 0
             // and 0.5.
             EXPECT_EQ(c.sizeCrossOver(), (platform::Size{8, 8}));
             EXPECT_EQ(c.acrossCrossOver(), 0);
             EXPECT_EQ(c.downCrossOver(), 0);
             EXPECT_EQ(c.alongCrossOver(), 0.5);
         }},
        {"a finite width with a height that is no number",
         [] {
             platform::PlistDictionary list;
             list.set("WidthCrossOver", PlistValue::string("6"));
             list.set("HeightCrossOver", PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
             return PlistValue::dictionary(std::move(list));
         }(),
         [](const VLDCrossOver& c) {
             // A height that is present but not a number keeps the 8 it had, unlike a missing
             // height, which reads as 0 once a width is given. Code that merges these two paths
             // would break either this case or "width alone".
             EXPECT_EQ(c.sizeCrossOver(), (platform::Size{6, 8}));
         }},
        {"negative sizes by their magnitude", dict({{"WidthCrossOver", "-5"}, {"HeightCrossOver", "-3"}}),
         [](const VLDCrossOver& c) {
             EXPECT_EQ(c.sizeCrossOver(), (platform::Size{5, 3}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading changes the crossover in place, so each row needs a new one. Sharing one would
        // let the settings of an earlier row stand in for the factory values that later rows
        // expect.
        const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
        crossOver->loadPropertyListRepresentation(c.list);
        c.check(*crossOver);
    }
}

// A crossover made for a path read from a file starts from the user's default for new items, not the
// factory settings: a list that only switches it on gives that default, on.
TEST(VLDCrossOver, AFreshCrossOverReadsOntoTheUsersDefault) {
    // The three settings changed here all differ from the factory ones (Jumper, Percent, 8 by 8),
    // so the checks at the end can tell which default the new crossover started from. The switch
    // is left off here, so that the "on" can only come from the list.
    const Ref<VLDCrossOver> users = VLDCrossOver::initDefaultDefault();
    users->setStyleCrossOver(kCrossOverStyleHop);
    users->setPositionCrossOver(kCrossOverPositionAutomatic);
    users->setSizeCrossOver({12, 3});
    // The slot is shared by the whole program. The previous default is held in a Ref so that it
    // can be put back, otherwise later tests would start from this one's Hop style.
    const Ref<const VLDCrossOver> before = defaultCrossOver();
    defaultCrossOverSlot().set(users);
    // init() has to run while the slot holds the changed default, since that is where it takes its
    // starting values from. The slot is restored before the checks, so a failing one cannot leave
    // the changed default behind.
    const Ref<VLDCrossOver> read = VLDCrossOver::init();
    read->loadPropertyListRepresentation(dict({{"ActiveCrossOver", "YES"}}));
    defaultCrossOverSlot().set(before);
    EXPECT_TRUE(read->activeCrossOver());
    EXPECT_EQ(read->styleCrossOver(), kCrossOverStyleHop);
    EXPECT_EQ(read->positionCrossOver(), kCrossOverPositionAutomatic);
    EXPECT_EQ(read->sizeCrossOver(), (platform::Size{12, 3}));
}

// Switching the position mode by name keeps the jump where the last drawing put it.
TEST(VLDCrossOver, ChangingThePositionByNameKeepsTheJumpInPlace) {
    // One switch of position mode: from is the mode before, to is the name switched to, and along
    // is the fraction held before the switch, which shows whether the switch overwrote it or left
    // it alone.
    struct Case {
        const char* name;
        std::int32_t from;
        const char* to;
        // What the last drawing found: nothing, a crossing at the very start, or one at (30, 40) and 0.2
        // of the length.
        enum { nothing, atTheStart, crossing } found;
        double along;
        std::function<void(const VLDCrossOver&)> check;
    };
    const Case cases[] = {
        {"automatic to down: the line through the first crossing", kCrossOverPositionAutomatic, "Down",
         Case::crossing, 0.5, [](const VLDCrossOver& c) { EXPECT_EQ(c.downCrossOver(), 40); }},
        {"automatic to across: its x", kCrossOverPositionAutomatic, "Across", Case::crossing, 0.5,
         [](const VLDCrossOver& c) { EXPECT_EQ(c.acrossCrossOver(), 30); }},
        {"automatic to percent: its fraction", kCrossOverPositionAutomatic, "Percent", Case::crossing, 0.7,
         [](const VLDCrossOver& c) { EXPECT_EQ(c.alongCrossOver(), 0.2); }},
        {"down to percent without a crossing ever found: the middle", kCrossOverPositionDown, "Percent",
         Case::nothing, 0.7, [](const VLDCrossOver& c) { EXPECT_EQ(c.alongCrossOver(), 0.5); }},
        {"a first crossing at the very start: the middle", kCrossOverPositionAcross, "Percent",
         Case::atTheStart, 0.7, [](const VLDCrossOver& c) { EXPECT_EQ(c.alongCrossOver(), 0.5); }},
        {"a first crossing at the very start and an along at the start: left alone", kCrossOverPositionAcross,
         "Percent", Case::atTheStart, 0.0005,
         [](const VLDCrossOver& c) { EXPECT_EQ(c.alongCrossOver(), 0.0005); }},
        {"percent to percent changes nothing", kCrossOverPositionPercent, "Percent", Case::crossing, 0.7,
         [](const VLDCrossOver& c) { EXPECT_EQ(c.alongCrossOver(), 0.7); }},
        {"an unknown name is automatic", kCrossOverPositionDown, "Sideways", Case::crossing, 0.7,
         [](const VLDCrossOver& c) {
             // An unknown name does change the mode, but carries no position over: along stays 0.7
             // although a crossing at 0.2 was found.
             EXPECT_EQ(c.positionCrossOver(), kCrossOverPositionAutomatic);
             EXPECT_EQ(c.alongCrossOver(), 0.7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
        // The mode is set by number here and by name only further down, so that the carrying over
        // under test happens once, after the crossing has been put in place.
        crossOver->setPositionCrossOver(c.from);
        crossOver->setAlongCrossOver(c.along);
        // A first fraction of 0 is not used as a jump position. Switching to Percent then replaces
        // an along of 0.7 with 0.5, but an along of 0.0005, itself practically at the start, is
        // kept.
        if (c.found == Case::atTheStart)
            crossOver->setFirstFractionAutoCrossOver(0);
        if (c.found == Case::crossing) {
            // A path from (10, 40) to (110, 40) crossed at x = 30.
            const Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo({10, 40});
            path->lineTo({110, 40});
            SegmentList segments = VLDBezSegment::segmentsWithControlsForPath(path.get());
            // The line is 100 long and starts at x = 10, so a split at 0.2 lies at 10 + 0.2 * 100
            // = 30 with y = 40. Those are the numbers the cases expect: 30 for Across, 40 for Down
            // and 0.2 for Percent.
            segments.front()->addSplit(0.2);
            // The segments must be handed over before the first fraction is computed, because the
            // computation works on the splits they carry. They are moved, so the local list must
            // not be used afterwards.
            crossOver->setCrossOverBezSegs(std::move(segments));
            crossOver->computeFirstFractionAutoCrossOver();
        }
        crossOver->setPositionCrossOverWithName(c.to);
        // A known name has to come back unchanged from the getter. "Sideways" is left out because
        // it is stored as the automatic mode and so cannot read back as itself.
        if (std::string_view(c.to) != "Sideways") {
            EXPECT_EQ(crossOver->positionCrossOverName(), c.to);
        }
        c.check(*crossOver);
    }
}

// What the crossover panel applies through: numbers, names and the menus' lists.
TEST(VLDCrossOver, NumbersNamesAndMenuLists) {
    const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
    crossOver->setActiveCrossOverWithNumber(PlistValue::integer(1));
    crossOver->setIncludeOtherLayersCrossOverWithNumber(PlistValue::integer(1));
    // Length and height set the two halves of one size separately: after 5 and 3 the size is 5 by
    // 3. The second setter must therefore keep what the first one wrote.
    crossOver->setLengthCrossOverWithNumber(PlistValue::real(5));
    crossOver->setHeightCrossOverWithNumber(PlistValue::real(3));
    crossOver->setAlongCrossOverWithNumber(PlistValue::real(0.25));
    crossOver->setAcrossCrossOverWithNumber(PlistValue::real(7));
    crossOver->setDownCrossOverWithNumber(PlistValue::real(-2));
    EXPECT_TRUE(crossOver->activeCrossOver());
    EXPECT_TRUE(crossOver->includeOtherLayers());
    EXPECT_EQ(crossOver->sizeCrossOver(), (platform::Size{5, 3}));
    EXPECT_EQ(crossOver->alongCrossOver(), 0.25);
    EXPECT_EQ(crossOver->acrossCrossOver(), 7);
    EXPECT_EQ(crossOver->downCrossOver(), -2);
    EXPECT_EQ(crossOver->activeCrossOverNumber().integerValue(), 1);
    EXPECT_EQ(crossOver->lengthCrossOverNumber().doubleValue(), 5);
    EXPECT_EQ(crossOver->heightCrossOverNumber().doubleValue(), 3);
    // Switching off again shows that the number's value is used, not merely its presence.
    crossOver->setActiveCrossOverWithNumber(PlistValue::integer(0));
    EXPECT_EQ(crossOver->activeCrossOverNumber().integerValue(), 0);

    crossOver->setStyleCrossOverWithName("Z Break");
    crossOver->setDirectionCrossOverWithName("Alternate");
    EXPECT_EQ(crossOver->styleCrossOver(), kCrossOverStyleZBreak);
    EXPECT_EQ(crossOver->directionCrossOverName(), "Alternate");
    // The style is Z Break and the direction Alternate at this point, so ending at Jumper and Path
    // Right proves that an unknown name is replaced by a fixed fallback and does not keep the
    // current setting.
    crossOver->setStyleCrossOverWithName("Zigzag");
    crossOver->setDirectionCrossOverWithName("Up");
    EXPECT_EQ(crossOver->styleCrossOverName(), "Jumper");
    EXPECT_EQ(crossOver->directionCrossOver(), kCrossOverDirectionRight);
    crossOver->setStyleCrossOver(9999);
    EXPECT_EQ(crossOver->styleCrossOverName(), "");

    // The comparison covers order as well as spelling. These strings are also what is stored in a
    // list, as "Z Break" and "Dash" are elsewhere in these tests, so respelling one would stop
    // existing lists from being recognised.
    EXPECT_EQ(VLDCrossOver::allNamesStyleCrossOver(),
              (std::vector<std::string>{"Open", "Dash", "Bar", "Break", "Jumper", "Bridge", "Hop", "Dot",
                                        "Square", "Eye", "Block", "Z Break", "S Break", "N Break"}));
    EXPECT_EQ(VLDCrossOver::allNamesPositionCrossOver(),
              (std::vector<std::string>{"Percent", "Across", "Down", "Automatic"}));
    EXPECT_EQ(VLDCrossOver::allNamesDirectionCrossOver(),
              (std::vector<std::string>{"Path Right", "Path Left", "Alternate"}));
}

// Writes a crossover, reads it onto factory settings and compares. A changed setting that failed
// to be written would come back as the factory value and break the match.
TEST(VLDCrossOver, WrittenSettingsReadBackAndMatchWithinTheStoreTolerance) {
    const Ref<VLDCrossOver> written = VLDCrossOver::initDefaultDefault();
    written->setActiveCrossOver(true);
    written->setStyleCrossOver(kCrossOverStyleDash);
    written->setPositionCrossOver(kCrossOverPositionDown);
    written->setDirectionCrossOver(kCrossOverDirectionLeft);
    written->setIncludeOtherLayers(true);
    written->setSizeCrossOver({3.5, 0.75});
    written->setDownCrossOver(41.125);
    const PlistValue list = written->propertyListRepresentation();
    EXPECT_EQ(list["StyleCrossOver"].stringValue(), "Dash");
    const Ref<VLDCrossOver> read = VLDCrossOver::initDefaultDefault();
    read->loadPropertyListRepresentation(list);
    EXPECT_TRUE(read->targetMatches(*written));
    EXPECT_EQ(read->sizeCrossOver(), (platform::Size{3.5, 0.75}));
    // Writing the copy must give the same list again, so repeated saving does not make the values
    // drift.
    EXPECT_EQ(read->propertyListRepresentation(), list);

    // Two crossovers count as equal when their fractions differ by 0.0004, but not by 0.0006. Both
    // steps are taken from the written value, so they do not add up. The position mode is Down
    // here, so the fraction is compared even when the mode does not place the jump by it.
    read->setAlongCrossOver(written->alongCrossOver() + 0.0004);
    EXPECT_TRUE(read->targetMatches(*written));
    read->setAlongCrossOver(written->alongCrossOver() + 0.0006);
    EXPECT_FALSE(read->targetMatches(*written));
}

// Walks one crossover through several states, so the order of the steps matters: each group of
// checks builds on the settings left by the one before.
TEST(VLDCrossOver, FlagsFollowTheStyleAndTheOnSwitch) {
    const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
    crossOver->setPositionCrossOver(kCrossOverPositionAutomatic);
    crossOver->setStyleCrossOver(kCrossOverStyleDot);
    EXPECT_FALSE(crossOver->crossOverHasActiveBounds());
    EXPECT_FALSE(crossOver->crossOverRequiresOverlayFill());
    crossOver->setActiveCrossOver(true);
    // Being on and placed automatically are both needed for active bounds: the check fails while
    // the crossover is off, holds here, and fails again once the position becomes Percent.
    EXPECT_TRUE(crossOver->crossOverHasActiveBounds());
    EXPECT_TRUE(crossOver->crossOverRequiresOverlayFill());
    EXPECT_FALSE(crossOver->crossOverRequiresInlineStroke());
    crossOver->setPositionCrossOver(kCrossOverPositionPercent);
    EXPECT_FALSE(crossOver->crossOverHasActiveBounds());
    // A style number outside the known ones must be answered with "no" by the flag queries, so a
    // lookup by style has to allow for numbers it does not hold.
    crossOver->setStyleCrossOver(9999);
    EXPECT_FALSE(crossOver->crossOverRequiresInlineStroke());
    EXPECT_FALSE(crossOver->heightAppliesCrossOver());
}

TEST(VLDCrossOver, BoundsGrowByTheLineOnlyOnceTheyHoldSomething) {
    const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
    // Nothing has been added yet, so growing must leave the bounds clear. Otherwise the line width
    // alone would create an area around no drawing at all.
    crossOver->expandCrossOverBoundsWithLineWidth(2);
    EXPECT_TRUE(crossOver->crossOverBoundsClear());
    // A rectangle 0.05 on a side is too small to count as content, so it is kept as it is and not
    // grown.
    crossOver->addRectToCrossOverBounds(platform::makeRect(10, 10, 0.05, 0.05));
    crossOver->expandCrossOverBoundsWithLineWidth(2);
    EXPECT_EQ(crossOver->crossOverVisibleBounds(), platform::makeRect(10, 10, 0.05, 0.05));
    // The point stretches the bounds to run from (10, 10) to (20, 30), or 10 by 20. Growing by 2
    // on every side moves the origin to (8, 8) and makes the size 14 by 24, so the full width is
    // added on each side, not half of it.
    crossOver->addPointToCrossOverBounds({20, 30});
    crossOver->expandCrossOverBoundsWithLineWidth(2);
    EXPECT_EQ(crossOver->crossOverVisibleBounds(), platform::makeRect(8, 8, 14, 24));
}

// Guides and cycle fractions are brought into range; a brush whose guides were changed keeps no copy of
// what it read.
TEST(VLDBrush, ReadingBringsGuidesAndCycleFractionsIntoRange) {
    struct Case {
        const char* name;
        PlistValue list;
        std::function<void(const VLDBrush&)> check;
    };
    const Case cases[] = {
        {"guides beyond the edges",
         dict({{"BrushType", "Stretch Between"}, {"StartGuide", "0.01"}, {"EndGuide", "0.99"}}),
         [](const VLDBrush& b) {
             EXPECT_EQ(b.startGuideFraction(), 0.05);
             EXPECT_EQ(b.endGuideFraction(), 0.95);
             // The list the brush hands out must agree with the guide it holds: 0.05, not the 0.01
             // that was read.
             EXPECT_EQ(b.immutablePropertyList()["StartGuide"].doubleValue(), 0.05);
         }},
        {"guides crossed",
         dict({{"BrushType", "Stretch Between"}, {"StartGuide", "0.9"}, {"EndGuide", "0.5"}}),
         [](const VLDBrush& b) {
             // With 0.9 after 0.5 the end guide is kept and the start guide goes to its lowest
             // value, 0.05. Cycle fractions that cross follow the same rule, with 0 as the lowest
             // start.
             EXPECT_EQ(b.startGuideFraction(), 0.05);
             EXPECT_EQ(b.endGuideFraction(), 0.5);
         }},
        {"cycle crossed",
         dict({{"BrushType", "Cycle"}, {"StartCycleFraction", "0.7"}, {"EndCycleFraction", "0.3"}}),
         [](const VLDBrush& b) {
             EXPECT_EQ(b.startCycleFraction(), 0);
             EXPECT_EQ(b.endCycleFraction(), 0.3);
         }},
        {"no style", dict({{"BrushType", "Interval"}}),
         [](const VLDBrush& b) {
             // A missing style and an unknown one differ: a missing one means From Brush, while
             // "From Elsewhere" in the next case reads as From Path.
             EXPECT_EQ(b.brushStyle(), kBrushStyleFromBrush);
             EXPECT_EQ(b.endCycleFraction(), 1);
         }},
        {"unknown style", dict({{"BrushType", "Interval"}, {"BrushStyle", "From Elsewhere"}}),
         [](const VLDBrush& b) { EXPECT_EQ(b.brushStyle(), kBrushStyleFromPath); }},
        {"unknown type", dict({{"BrushType", "Spray"}}),
         [](const VLDBrush& b) {
             // An unknown type becomes 0 but still counts as a brush that is on, so brushIsOn()
             // alone does not tell whether any artwork will be laid. The bounds are empty in that
             // case.
             EXPECT_EQ(b.brushType(), 0);
             EXPECT_TRUE(b.brushIsOn());
             EXPECT_EQ(
                 b.brushBoundsWithBezier(*platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 5, 5))),
                 platform::Rect{});
         }},
        {"count of a sequence only", dict({{"BrushType", "Interval"}, {"Count", "7"}, {"Interval", "20"}}),
         [](const VLDBrush& b) {
             // Interval is used by this type and is read as 20, whereas Count is skipped and stays
             // 0. A Sequence does read Count, limited to 1000000 even when 1e300 is stored.
             EXPECT_EQ(b.countSequenceBrush(), 0u);
             EXPECT_EQ(b.intervalSequenceBrush(), 20);
         }},
        {"huge count", dict({{"BrushType", "Sequence"}, {"Count", "1e300"}}),
         [](const VLDBrush& b) { EXPECT_EQ(b.countSequenceBrush(), 1000000u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The brush lives only until the end of this statement, which is long enough for the check
        // but means that a check must not keep the reference.
        c.check(*VLDBrush::withImmutablePropertyList(c.list));
    }
}

TEST(VLDBrush, WritesOnlyTheKeysOfItsType) {
    const Ref<const VLDBrush> cycle = VLDBrush::withImmutablePropertyList(dict(
        {{"BrushType", "Cycle"}, {"XScaleCycle", "1.0005"}, {"YScaleCycle", "1.002"}, {"Interval", "5"}}));
    // This builds the list from the settings held. immutablePropertyList() would not do here,
    // because a brush read without changes hands back the dictionary it was given, foreign keys
    // included.
    const PlistValue written = cycle->propertyListRepresentation();
    // A scale close enough to 1 is left out: 1.0005 is not written, while 1.002 is.
    EXPECT_TRUE(written["XScaleCycle"].isNull());
    EXPECT_EQ(written["YScaleCycle"].doubleValue(), 1.002);
    EXPECT_TRUE(written["Interval"].isNull());
    EXPECT_EQ(written["BrushStyle"].stringValue(), "From Brush");
    EXPECT_EQ(VLDBrush::sharedDefaultDefault()->propertyListRepresentation(),
              dict({{"BrushType", "None"}, {"BrushStyle", "From Brush"}}));
}

namespace {

// Changes a copy of the shared default and returns a constant copy of that, so the shared style is
// never touched. Whatever change does not set keeps its default, including whether a line is
// drawn.
Ref<const VLDGraphicStyle> styleOf(const std::function<void(VLDMutableGraphicStyle&)>& change) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    change(*style);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// What painting square leaves in the log, fills and strokes only.
std::vector<std::string> painted(const std::function<void(platform::GraphicsContext&)>& paint) {
    // Each entry is cut down to its first word and its colour, so the expected lists need no
    // geometry. This relies on every fill and stroke entry containing " rgba": without it, rfind
    // returns npos and substr throws.
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    paint(*context);
    std::vector<std::string> kept;
    for (const std::string& entry : context->log())
        if (entry.rfind("fill", 0) == 0 || entry.rfind("stroke", 0) == 0)
            kept.push_back(entry.substr(0, entry.find(' ')) + entry.substr(entry.rfind(" rgba")));
    return kept;
}

} // namespace

// Which style paints an outline, in which order, and with whose transparency.
TEST(VLDBrushPaths, DrawBrushPathPicksTheStyleAndOrder) {
    const Ref<platform::BezierPath> square =
        platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10));
    const Ref<const VLDGraphicStyle> host = styleOf([](VLDMutableGraphicStyle& s) {
        s.setDrawsFill(true);
        s.setFillColor(platform::Color::calibratedRGB(1, 0, 0));
        s.setLineColor(platform::Color::calibratedRGB(0, 0, 1));
    });
    // Its line is switched off so that only one entry appears when this style paints. The alpha of
    // 0.5 is there for the From Path case, where it shows up on the host's red fill.
    const Ref<const VLDGraphicStyle> halfGreen = styleOf([](VLDMutableGraphicStyle& s) {
        s.setDrawsFill(true);
        s.setDrawsLine(false);
        s.setFillColor(platform::Color::calibratedRGB(0, 1, 0, 0.5));
    });
    const Ref<const VLDGraphicStyle> backStroke = styleOf([](VLDMutableGraphicStyle& s) {
        s.setDrawsFill(true);
        s.setFillColor(platform::Color::calibratedRGB(1, 1, 0));
        s.setLineColor(platform::Color::calibratedRGB(0, 0, 0));
        s.setStrokePosition(kStrokePositionBack);
    });
    // The styles are plain pointers, so the Refs above must stay alive while the table is in use.
    // A null own or host stands for a missing style.
    struct Case {
        const char* name;
        std::int32_t brushStyle;
        const VLDGraphicStyle* own;
        const VLDGraphicStyle* host;
        std::vector<std::string> expected;
    };
    // From Path takes the host's colours but the fill alpha of the brush's own style: red at 1
    // becomes red at 0.5, while the blue line stays opaque. From Brush falls back to the host when
    // the brush has no style of its own. With neither, the outline is filled in opaque black
    // without a line.
    const Case cases[] = {
        {"from brush, none of its own",
         kBrushStyleFromBrush,
         nullptr,
         host.get(),
         {"fill rgba(1, 0, 0, 1)", "stroke rgba(0, 0, 1, 1)"}},
        {"from brush", kBrushStyleFromBrush, halfGreen.get(), host.get(), {"fill rgba(0, 1, 0, 0.5)"}},
        {"from path takes the brush's alpha",
         kBrushStyleFromPath,
         halfGreen.get(),
         host.get(),
         {"fill rgba(1, 0, 0, 0.5)", "stroke rgba(0, 0, 1, 1)"}},
        {"line at the back",
         kBrushStyleFromBrush,
         backStroke.get(),
         nullptr,
         {"stroke rgba(0, 0, 0, 1)", "fill rgba(1, 1, 0, 1)"}},
        {"no style", kBrushStyleFromPath, nullptr, nullptr, {"fill rgba(0, 0, 0, 1)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(painted([&](platform::GraphicsContext& context) {
                      drawBrushPath(context, *square, c.brushStyle, c.own, c.host);
                  }),
                  c.expected)
            << c.name;
}

// A repeat brush whose settings allow no copies (no interval, no artwork) paints nothing, has no bounds
// and is never hit; it does not fall back on the host path.
TEST(VLDBrush, ARepeatBrushThatAllowsNoCopiesPaintsNothing) {
    // The square spans 5 to 15 both ways, so (10, 10) is its centre and (5, 10) lies on its left
    // edge. Both hit tests would succeed if the brush fell back on this path, and the red fill
    // would appear in the log.
    const Ref<platform::BezierPath> square =
        platform::BezierPath::pathWithRect(platform::makeRect(5, 5, 10, 10));
    const Ref<const VLDGraphicStyle> red = styleOf([](VLDMutableGraphicStyle& s) {
        s.setDrawsFill(true);
        s.setDrawsLine(false);
        s.setFillColor(platform::Color::calibratedRGB(1, 0, 0));
    });
    const Ref<const VLDBrush> brush = VLDBrush::withImmutablePropertyList(dict({{"BrushType", "Interval"}}));
    EXPECT_EQ(painted([&](platform::GraphicsContext& context) {
                  brush->applyBrushWithBezier(context, *square, *red);
              }),
              std::vector<std::string>{});
    EXPECT_EQ(brush->brushBoundsWithBezier(*square), platform::Rect{});
    EXPECT_FALSE(brush->pathContainsPoint(*square, {10, 10}));
    EXPECT_FALSE(brush->pathPointIsClose(*square, {5, 10}, 2));
}

// A path whose brush is of a type this program does not know looks, measures and hits as it does without
// the brush: a thick horizontal line keeps its stroke in its bounds.
TEST(VLDBrush, APathWithABrushThatLaysNoArtworkStaysItself) {
    // Each call builds a separate path, so giving one a brush cannot affect the other.
    const auto line = [] {
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->moveTo({10, 50});
        outline->lineTo({110, 50});
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(outline);
        path->setGraphicStyle(styleOf([](VLDMutableGraphicStyle& s) { s.setLineWidth(8); }));
        return path;
    };
    const Ref<VLDBezier> plain = line();
    const Ref<VLDBezier> brushed = line();
    brushed->setBrush(VLDBrush::withImmutablePropertyList(dict({{"BrushType", "Spray"}})));
    // Without a brush that is on, both paths would be the same by construction and the comparisons
    // would prove nothing, so the test stops here if that fails.
    ASSERT_TRUE(brushed->brushIsOn());
    const auto drawn = [](const VLDBezier& path) {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        path.drawWithRect(*context, platform::makeRect(0, 0, 200, 200), VLDColorModification::noColorMod());
        return context->log();
    };
    EXPECT_EQ(drawn(*brushed), drawn(*plain));
    EXPECT_EQ(brushed->exactBounds(), plain->exactBounds());
    // The bare outline has no height, so at least 8 can only come from the stroke. It reaches 4 to
    // either side of y = 50, from 46 to 54, which is why the point at y = 53 is a hit.
    EXPECT_GE(brushed->exactBounds().size.height, 8);
    EXPECT_TRUE(brushed->graphicHitPoint({60, 53}, 0));
}

// A cycle's outlines run left to right: one drawn the other way is turned round (the end point comes
// from the last line or curve, a trailing move aside), and the brush then writes the turned
// outline. Other types keep their outlines as drawn.
TEST(VLDBrush, ACycleTurnsItsRightToLeftOutlinesRound) {
    // The key BrushPaths occurs twice on purpose: the brush's entry is a dictionary, which in turn
    // holds the array of members under the same name.
    const auto brushOf = [](const char* type, const char* outline) {
        const PlistValue member = dict({{"SBrushPath", outline}});
        return VLDBrush::withImmutablePropertyList(PlistValue::dictionary(
            {{"BrushType", PlistValue::string(type)},
             {"BrushPaths", PlistValue::dictionary({{"BrushPaths", PlistValue::array({member})}})}}));
    };
    // Element 0 is the opening move, so its end point is where the outline starts, and that tells
    // whether it was turned round.
    const auto firstPoint = [](const VLDBrush& brush) {
        return brush.brushPaths()->brushPathWithIndex(0)->pathBrushPath()->elementEndPoint(0);
    };
    struct Case {
        const char* name;
        const char* type;
        const char* outline;
        double startX;
    };
    // In the first case the outline runs from x = 100 to x = 10, so it is turned and starts at 10.
    // The left to right one already starts at 10 and is left alone, and the Stretch brush keeps
    // its start at 100 although it runs the same way as the first.
    const Case cases[] = {
        {"right to left", "Cycle", "M100,0 L50,5 L10,0", 10},
        {"move after the last curve", "Cycle", "M100,0 C80,5 30,5 10,0 M3,3", 10},
        {"left to right", "Cycle", "M10,0 L100,0", 10},
        {"not a cycle", "Stretch", "M100,0 L10,0", 100},
    };
    for (const Case& c : cases) {
        const Ref<const VLDBrush> brush = brushOf(c.type, c.outline);
        EXPECT_EQ(firstPoint(*brush).x, c.startX) << c.name;
        // Reading the written list must leave the direction settled: a turned outline now runs
        // left to right and must not be turned back.
        const Ref<const VLDBrush> again = VLDBrush::withImmutablePropertyList(brush->immutablePropertyList());
        EXPECT_EQ(firstPoint(*again).x, c.startX) << c.name << ", written and read again";
    }
}
