/*
 * Checks how a wall spec writes, reads, compares and copies its settings. The tests start from the
 * factory spec, change its settings as one struct, and then look at single keys of the written
 * list or read the list onto another spec. When an archive store is set on the spec first, specs
 * that match share one stored entry while each list still carries what belongs to its own wall.
 * The compact-form setting and the stored default wall are shared beyond a single spec: the
 * setting is put back right after writing, and the stored default is left in a state that reads as
 * the factory settings.
 */
#include "attributes/VLDWallSpec.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Takes a plain function pointer, so a lambda passed here cannot capture anything and has to spell
// out its numbers.
Ref<VLDWallSpec> wallSpec(void (*change)(VLDWallSpec::Settings&)) {
    Ref<VLDWallSpec> spec = VLDWallSpec::initDefaultDefault();
    VLDWallSpec::Settings settings = spec->settings();
    change(settings);
    // The change was made to a local copy, so without this call the spec would keep its factory
    // settings.
    spec->setSettings(settings);
    return spec;
}

} // namespace

TEST(VLDWallSpec, FactorySpecWritesItsKeysAsSpelled) {
    const PlistValue list = VLDWallSpec::initDefaultDefault()->propertyListRepresentation();
    // The keys and names are compared letter by letter because lists already written use them,
    // "WallThickesss" with its odd spelling included. Numbers are compared as text, so 4.0 must be
    // written as "4".
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {"WallSpecClass", "VLDWallSpec"},
        {"WallThickesss", "4"},
        {"WallMiterLimit", "4"},
        {"WallCornerPreference", "Half Forward"},
        {"AutoMateWalls", "YES"},
        {"StartWallJoinStyle", "Bevel"},
        {"EndWallJoinStyle", "Bevel"},
        {"NodesWallJoinStyle", "Bevel"},
        {"WallDimension", "Center"},
        {"WindowThicknessFraction", "0.5"},
        {"WindowApproachFraction", "0.15"},
        {"BayWindowOutFraction", "1.5"},
        {"BayWindowAlongFraction", "0.2"},
        {"DoorAngleDegrees", "45"},
        {"DoorArcDegrees", "90"},
        {"DoorHingeRight", "NO"},
        {"StartMatedWalls", "NO"},
        {"EndMatedWalls", "NO"},
        {"StartLeftWallEndStyle", "Half Forward"},
        {"EndRightWallEndStyle", "Half Forward"},
    };
    for (const auto& row : expected)
        EXPECT_EQ(list[row.key].stringValue(), row.value) << row.key;
    // Without a store the meeting points travel in the same dictionary.
    EXPECT_TRUE(list["StartLeftIntersectPoint"].isDictionary());
}

TEST(VLDWallSpec, NamesReadBackWithTheirFallbacks) {
    // Text that names no corner falls back to the open corner, as "Nonsense" does. The flag
    // selects the set of names to go by, yet "Bevel" reads as folded with either.
    const struct {
        const char* text;
        bool localize;
        std::int32_t corner;
    } corners[] = {
        {"Bevel", false, kWallCornerFolded},   {"Bevel", true, kWallCornerFolded},
        {"Miter", true, kWallCornerFolded},    {"Joined Miter", false, kWallCornerJoinedMiter},
        {"Relief", true, kWallCornerHalfBack}, {"Nonsense", false, kWallCornerOpen},
        {"Extend", false, kWallCornerOpen},
    };
    for (const auto& row : corners)
        EXPECT_EQ(VLDWallSpec::WallCornerShapeFromString(row.text, row.localize), row.corner) << row.text;
    // Names and readings are not inverses when the flag is set: a joined bevel is shown as
    // "Miter", but "Miter" reads as the folded corner, so the join does not survive the trip. The
    // other set keeps "Joined Bevel" apart.
    EXPECT_EQ(VLDWallSpec::WallCornerShapeName(kWallCornerJoinedBevel, true), "Miter");
    EXPECT_EQ(VLDWallSpec::WallCornerShapeName(kWallCornerJoinedBevel, false), "Joined Bevel");
    // A number that stands for no corner gives no name at all, whereas unknown text is given a
    // fallback corner.
    EXPECT_EQ(VLDWallSpec::WallCornerShapeName(66239, false), std::nullopt);
    EXPECT_EQ(VLDWallSpec::WallCornerShapeNameStrings(),
              (std::vector<std::string>{"Relief", "Open", "Extend", "Miter", "Round", "Butt"}));
    // "Sharp" and "Middle" are not known names and give the fallbacks, bevel and center; "Outside"
    // is known and gives its own value.
    EXPECT_EQ(VLDWallSpec::wallMatchStyleFromString("Sharp", false), kWallJoinBevel);
    EXPECT_EQ(VLDWallSpec::wallDimensionFromString("Outside", false), kWallDimensionOutside);
    EXPECT_EQ(VLDWallSpec::wallDimensionFromString("Middle", false), kWallDimensionCenter);

    Ref<VLDWallSpec> spec = VLDWallSpec::initDefaultDefault();
    spec->loadPropertyListRepresentation(
        PlistValue::dictionary({{"StartLeftWallEndStyle", PlistValue::string("Bevel")},
                                {"StartWallJoinStyle", PlistValue::string("Pointy")},
                                {"EndWallJoinStyle", PlistValue::string("Round")}}));
    EXPECT_EQ(spec->settings().startLeftWallCornerShape, kWallCornerFolded);
    EXPECT_EQ(spec->settings().startWallJoinStyle, kWallJoinBevel);
    EXPECT_EQ(spec->settings().endWallJoinStyle, kWallJoinRound);
    // Missing keys keep the factory values.
    EXPECT_EQ(spec->settings().wallThickness, 4.0);
}

TEST(VLDWallSpec, MatchingLeavesOutWhatIsPerWall) {
    const Ref<VLDWallSpec> plain = VLDWallSpec::initDefaultDefault();
    // The tolerance depends on the field. Against the factory thickness of 4, 4.0004 still matches
    // and 4.001 does not; against the factory door angle of 45, 45.9 matches and 46.5 does not.
    const struct {
        const char* name;
        void (*change)(VLDWallSpec::Settings&);
        bool matches;
    } cases[] = {
        {"corners and mates differ",
         [](VLDWallSpec::Settings& s) {
             s.startLeftWallCornerShape = kWallCornerRound;
             s.startMated = true;
             s.endLeftWallMatchPoint = {3, 4};
         },
         true},
        {"thickness 4.0004", [](VLDWallSpec::Settings& s) { s.wallThickness = 4.0004; }, true},
        {"thickness 4.001", [](VLDWallSpec::Settings& s) { s.wallThickness = 4.001; }, false},
        {"miter limit 4.02", [](VLDWallSpec::Settings& s) { s.miterLimit = 4.02; }, false},
        {"door angle 45.9", [](VLDWallSpec::Settings& s) { s.doorAngleDegrees = 45.9; }, true},
        {"door angle 46.5", [](VLDWallSpec::Settings& s) { s.doorAngleDegrees = 46.5; }, false},
        {"hinge", [](VLDWallSpec::Settings& s) { s.doorHingeRight = true; }, false},
        {"node join", [](VLDWallSpec::Settings& s) { s.nodesWallJoinStyle = kWallJoinMiter; }, false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(plain->targetMatches(*wallSpec(row.change)), row.matches) << row.name;
}

TEST(VLDWallSpec, EqualSpecsAreStoredOnceAndEachWallKeepsItsOwnCorners) {
    auto store = platform::make<VLDArchiveStore>();
    // The two walls differ only in corners, mates and meeting points, which matching leaves out.
    // That is why they can share one entry below.
    Ref<VLDWallSpec> first = wallSpec([](VLDWallSpec::Settings& s) {
        s.startMated = true;
        s.startLeftWallCornerShape = kWallCornerJoinedMiter;
        s.startLeftWallMatchPoint = {10, 20};
    });
    Ref<VLDWallSpec> second =
        wallSpec([](VLDWallSpec::Settings& s) { s.endRightWallCornerShape = kWallCornerRound; });
    // The store has to be set before writing; without it the meeting points and all other settings
    // go into the list itself.
    first->setArchiveStoreRef(store.get());
    second->setArchiveStoreRef(store.get());
    // The first wall is written first, so the shared entry is made from its settings and the
    // second wall only refers to it.
    const PlistValue a = first->propertyListRepresentation();
    const PlistValue b = second->propertyListRepresentation();
    ASSERT_TRUE(a.isDictionary());
    ASSERT_TRUE(b.isDictionary());
    EXPECT_EQ(a["index"], b["index"]);

    // The second wall must not read back the first wall's mates, although the shared entry holds them.
    Ref<VLDWallSpec> read = VLDWallSpec::initDefaultDefault();
    read->setArchiveStoreRef(store.get());
    read->loadPropertyListRepresentation(b);
    EXPECT_EQ(read->settings(), second->settings());
    // Read onto the same spec on purpose: the round end corner taken from the second wall must
    // give way to the first wall's own corners.
    read->loadPropertyListRepresentation(a);
    EXPECT_EQ(read->settings(), first->settings());
}

TEST(VLDWallSpec, CompactFormLeavesOutUnsetMeetingPoints) {
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    Ref<VLDWallSpec> spec = wallSpec([](VLDWallSpec::Settings& s) { s.endLeftWallMatchPoint = {1.5, -2}; });
    const PlistValue list = spec->propertyListRepresentation();
    // Put back before anything is read, so the list below is read under the default setting and
    // must be understood without the compact one.
    setReverseCompatible(kReverseCompatibleDefault);
    EXPECT_TRUE(list["StartLeftIntersectSVGPoint"].isNull());
    EXPECT_TRUE(list["StartLeftIntersectPoint"].isNull());
    EXPECT_EQ(list["EndLeftIntersectSVGPoint"].stringValue(), "{1.5, -2}");

    // Starts with a point of its own to show that an absent meeting point is reset to Point(). An
    // absent thickness, by contrast, leaves the spec's value as it was.
    Ref<VLDWallSpec> read = wallSpec([](VLDWallSpec::Settings& s) { s.startLeftWallMatchPoint = {7, 7}; });
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->settings().startLeftWallMatchPoint, Point());
    EXPECT_EQ(read->settings().endLeftWallMatchPoint, (Point{1.5, -2}));
}

TEST(VLDWallSpec, ValuesFromFilesAreBroughtIntoRange) {
    Ref<VLDWallSpec> spec = VLDWallSpec::initDefaultDefault();
    // 1e300 is a finite double and is held to the bound, while 1e999 is beyond what a double can
    // hold. In the meeting point the overflowing X discards the whole point, although Y is a
    // usable 2.
    spec->loadPropertyListRepresentation(PlistValue::dictionary({
        {"WallThickesss", PlistValue::string("-3")},
        {"WallMiterLimit", PlistValue::string("0")},
        {"WindowThicknessFraction", PlistValue::string("7")},
        {"DoorArcDegrees", PlistValue::string("1e300")},
        {"DoorAngleDegrees", PlistValue::string("1e999")},
        {"StartLeftIntersectPoint",
         PlistValue::dictionary({{"X", PlistValue::string("1e999")}, {"Y", PlistValue::string("2")}})},
    }));
    const VLDWallSpec::Settings& s = spec->settings();
    EXPECT_EQ(s.wallThickness, 0);
    EXPECT_EQ(s.miterLimit, VLDWallSpec::kMinMiterLimit);
    EXPECT_EQ(s.windowThicknessFraction, 1);
    EXPECT_EQ(s.doorArcDegrees, VLDWallSpec::kMaxDoorDegrees);
    EXPECT_EQ(s.doorAngleDegrees, 45); // an overflowing number is no number
    EXPECT_EQ(s.startLeftWallMatchPoint, Point());
}

TEST(VLDWallSpec, UnmatingAndStyleLoading) {
    Ref<VLDWallSpec> spec = wallSpec([](VLDWallSpec::Settings& s) {
        s.startMated = s.endMated = true;
        s.startLeftWallCornerShape = kWallCornerJoinedMiter;
        s.endLeftWallCornerShape = kWallCornerJoinedRelief;
        s.startRightWallCornerShape = kWallCornerJoinedBevel;
        s.endRightWallCornerShape = kWallCornerJoinedRound;
    });
    // Ends the mating but leaves the corner shapes as they are, so the joined miter is still there
    // afterwards.
    spec->deleteConnections();
    EXPECT_FALSE(spec->settings().startMated);
    EXPECT_EQ(spec->settings().startLeftWallCornerShape, kWallCornerJoinedMiter);
    // Goes further and gives each joined corner its free counterpart: miter becomes half forward,
    // relief half back, bevel folded and round plain round.
    clearWallSpecMates(*spec);
    EXPECT_EQ(spec->settings().startLeftWallCornerShape, kWallCornerHalfForward);
    EXPECT_EQ(spec->settings().endLeftWallCornerShape, kWallCornerHalfBack);
    EXPECT_EQ(spec->settings().startRightWallCornerShape, kWallCornerFolded);
    EXPECT_EQ(spec->settings().endRightWallCornerShape, kWallCornerRound);

    Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    // The line width becomes the wall thickness, join style 1 a round join at the nodes, and cap
    // style 0 a closed corner in place of the round one left by the step above.
    style->setLineWidth(6);
    style->setLineJoinStyle(1);
    style->setLineCapStyle(0);
    spec->loadWallAttributesWithGraphicStyle(*style);
    EXPECT_EQ(spec->settings().wallThickness, 6);
    EXPECT_EQ(spec->settings().nodesWallJoinStyle, kWallJoinRound);
    EXPECT_EQ(spec->settings().endRightWallCornerShape, kWallCornerClosed);
}

TEST(VLDWallSpec, NewWallsStartFromTheStoredDefaultUnmated) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.registerDefaults(
        {{std::string(kWallSpecDefaultsKey),
          PlistValue::dictionary({{"WallThickesss", PlistValue::string("9")},
                                  {"StartMatedWalls", PlistValue::string("YES")},
                                  {"StartLeftWallEndStyle", PlistValue::string("Joined Round")}})}});
    // Each registration is followed by a reload so that the slot takes up the new list.
    defaultWallSpecSlot().reload();
    // The new wall takes the thickness of 9 from the stored default but not its mates: the flag is
    // off and "Joined Round" has become plain round.
    const Ref<VLDWallSpec> fresh = makeArchiveTarget<VLDWallSpec>();
    EXPECT_EQ(fresh->settings().wallThickness, 9);
    EXPECT_FALSE(fresh->settings().startMated);
    EXPECT_EQ(fresh->settings().startLeftWallCornerShape, kWallCornerRound);
    // A copy takes the receiver's settings, not the default's.
    Ref<VLDWallSpec> own = VLDWallSpec::initDefaultDefault();
    EXPECT_EQ(own->copy()->settings().wallThickness, 4);

    // A string where a dictionary belongs must give the factory settings, not an error. It also
    // replaces the list registered above, so the thickness of 9 does not stay behind as the
    // default.
    defaults.registerDefaults({{std::string(kWallSpecDefaultsKey), PlistValue::string("none")}});
    defaultWallSpecSlot().reload();
    EXPECT_EQ(defaultWallSpec()->settings(), VLDWallSpec::initDefaultDefault()->settings());
}
