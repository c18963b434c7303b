/*
 * Runs a pair of major and minor grids through its derived values, snapping, drawing, storage and
 * snap sound, starting in each test from the factory pair and changing only what the case needs.
 * The pair decides which grid is snapped to and whether the other kinds of snap may act, while
 * spacing, visibility and node arithmetic are set on the two grids. Loading a property list is
 * also the way the sound tests give a pair its sound. Those tests replace the sound player and the
 * clock, which are shared by the whole process, so their fixture installs both before a test and
 * removes them afterwards.
 */
#include "canvas/grids/VLDGridPair.h"

#include "attributes/PathCapturingContext.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicFakes.h"
#include "shapes/VLDRectangle.h"

#include "platform/Sound.h"
#include "platform/SoundPlayerHooks.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using platform::PlistValue;
using platform::Point;
using platform::Ref;
using platform::Size;

namespace {

PlistValue pairText(std::string_view text) {
    return PlistValue::string(text);
}

// Replaces nothing but the two spacings, so line widths, colours and snap switches stay at their
// factory values.
Ref<VLDGridPair> pairWithSpacings(Size major, Size minor) {
    Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
    pair->majorGrid()->setGridSpacing(major);
    pair->minorGrid()->setGridSpacing(minor);
    return pair;
}

TEST(VLDGridPair, FactorySettings) {
    Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault({true, false});
    EXPECT_EQ(pair->majorGrid()->gridSpacing(), (Size{72, 72}));
    EXPECT_EQ(pair->minorGrid()->gridSpacing(), (Size{18, 18}));
    EXPECT_EQ(pair->majorGrid()->printLineWidth(), 1.1);
    EXPECT_EQ(pair->minorGrid()->printLineWidth(), 0.85);
    EXPECT_TRUE(pair->snapEnds());
    EXPECT_FALSE(pair->softSnap());
    EXPECT_FALSE(pair->showsGrid());
    EXPECT_FALSE(pair->hasSnapSound());
    EXPECT_EQ(pair->snapSound(), localizedNoneString());
}

TEST(VLDGridPair, ANewDrawingsGridPullsToTheNearestNodeFromAnywhere) {
    // Without a choice of the user's, snapping to the grid is not soft: a point 25 points from a node of
    // the inch grid still lands on it.
    const Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
    EXPECT_FALSE(pair->softSnap());
    pair->majorGrid()->setSnapsToGrid(true);
    // 97 / 72 = 1.35 rounds to 1 and 124 / 72 = 1.72 rounds to 2, which gives {72, 144}. The
    // radius is passed along but has no say while soft snap is off.
    EXPECT_EQ(pair->majorGrid()->snapPoint({72 + 25, 144 - 20}, {}, pair->softSnap(), pair->snapRadius()),
              (platform::Point{72, 144}));
}

TEST(VLDGridPair, DerivedValues) {
    struct Case {
        Size major, minor;
        int perMajor;
    };
    // The count is the rounded ratio of the widths, but at least 2: 72 / 18 = 4, while 72 / 72 = 1
    // and 10 / 20 = 0.5 are both raised to 2. 100 / 33.34 = 2.9994 must give 3, so truncating
    // would fail. In the last row the heights have a ratio beyond the range of a double, which
    // must not disturb the count along x.
    const Case cases[] = {{{72, 72}, {18, 18}, 4},
                          {{72, 72}, {72, 72}, 2},
                          {{10, 10}, {20, 20}, 2},
                          {{100, 100}, {33.34, 33.34}, 3},
                          {{72, 1e300}, {72, 1e-300}, 2}};
    for (const Case& c : cases) {
        Ref<VLDGridPair> pair = pairWithSpacings(c.major, {c.minor.width, c.minor.height});
        EXPECT_EQ(pair->numberXMinorPerMajor(), c.perMajor) << c.major.width << "/" << c.minor.width;
    }
    EXPECT_EQ(pairWithSpacings({72, 100}, {18, 25})->numberYMinorPerMajor(), 4);

    // Declared before the pair that is given its plain address, so it is destroyed after that
    // pair.
    FakeDocument document;
    document.controller.halfHandleWidth = 4;
    Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
    pair->setGraphicDocument(&document);
    // The stored radius counts in half handle widths while the dynamic setting is on: 3 × 4 = 12.
    // With the setting off, the same 3 is used as it stands.
    pair->setSnapRadiusGrid(3);
    EXPECT_EQ(pair->snapRadius(), 12);
    pair->setDynamicSnapGrid(false);
    EXPECT_EQ(pair->snapRadius(), 3);

    // Grid snapping excludes the other kinds, though some snapping is on.
    pair->setSnapEnds(true);
    pair->setSnapGuidelines(true);
    EXPECT_TRUE(pair->snappingEnds());
    // Turning on one grid is enough to make the ends and guidelines answer false, although their
    // own switches were set to true just above and are not touched again.
    pair->minorGrid()->setSnapsToGrid(true);
    EXPECT_FALSE(pair->snappingEnds());
    EXPECT_FALSE(pair->snappingGuidelines());
    EXPECT_TRUE(pair->snapsToGrid());
    // Compares addresses: the pair hands out the very grid it holds, here the minor one because
    // that is the one that snaps.
    EXPECT_EQ(&pair->snapGrid(), pair->minorGrid().get());
}

TEST(VLDGridPair, SnapStateRoundTrip) {
    Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
    pair->majorGrid()->setSnapsToGrid(true);
    pair->setSnapEnds(true);
    // Reading the state also switches the snaps off, so the returned number is the only way back
    // and has to be kept for restoreSnapState. Each switch takes one byte: with the major grid and
    // the ends on, bytes 0 and 2 hold 1 and bytes 1 and 3 hold 0, so the low 32 bits are
    // 0x00010001.
    const std::uint64_t state = pair->returnAndClearSnapState();
    EXPECT_EQ(state & 0xFF, 1u);
    EXPECT_EQ((state >> 8) & 0xFF, 0u);
    EXPECT_EQ((state >> 16) & 0xFF, 1u);
    EXPECT_EQ((state >> 24) & 0xFF, 0u);
    EXPECT_FALSE(pair->majorGrid()->snapsToGrid());
    EXPECT_FALSE(pair->snapEnds());
    EXPECT_FALSE(pair->snapsToGrid());
    pair->restoreSnapState(state);
    EXPECT_TRUE(pair->majorGrid()->snapsToGrid());
    EXPECT_FALSE(pair->minorGrid()->snapsToGrid());
    EXPECT_TRUE(pair->snapEnds());
    EXPECT_FALSE(pair->snapGuidelines());
}

TEST(VLDGridPair, GridSnapOfGraphics) {
    FakeDocument document;
    document.controller.halfHandleWidth = 1;
    Ref<VLDGridPair> pair = pairWithSpacings({20, 20}, {5, 5});
    pair->setGraphicDocument(&document);
    // With soft snap off, distance does not matter and a point goes to its nearest node.
    pair->setSoftSnap(false);
    Ref<VLDRectangle> graphic = platform::make<VLDRectangle>();
    Point vector{19, 1};
    // Nothing snaps yet.
    EXPECT_EQ(pair->snapVectorPointer(&vector, {0, 0}, *graphic, 0), (Point{19, 1}));
    pair->majorGrid()->setSnapsToGrid(true);
    // The vector is both input and output: start plus vector is {19, 1}, its node on the 20 grid
    // is {20, 0}, and the vector is rewritten to lead there from the start.
    EXPECT_EQ(pair->snapVectorPointer(&vector, {0, 0}, *graphic, 0), (Point{20, 0}));
    EXPECT_EQ(vector, (Point{20, 0}));
    // The minor grid, when it snaps, is the one snapped to, from the pair's origin.
    pair->minorGrid()->setSnapsToGrid(true);
    // With the origin at 1 the minor nodes lie at 1, 6, 11, and (8 − 1) / 5 = 1.4 rounds to 1,
    // hence 6. The major grid still snaps too, but would have given 1, so the result shows which
    // grid was used.
    pair->setGridOrigin({1, 1});
    EXPECT_EQ(pair->pointSnap({8, 8}, *graphic), (Point{6, 6}));
    // A graphic that wants only orientation snaps keeps its point; the request is used up.
    graphic->snapTarget().setSnapRequest(4);
    EXPECT_EQ(pair->pointSnap({8, 8}, *graphic), (Point{8, 8}));
    // A request holds for one snap only, so a caller has to set it again before the next one.
    EXPECT_EQ(graphic->snapTarget().snapRequest(), 0);
}

// The order matters where lines coincide: the major grid is stroked last and lies on top. Strokes
// 1 and 2 are the last of the minor and the first of the major grid, so checking these two pins
// the change-over.
TEST(VLDGridPair, DrawsMinorThenMajor) {
    Ref<VLDGridPair> pair = pairWithSpacings({20, 20}, {5, 5});
    pair->majorGrid()->setShowsGrid(true);
    pair->minorGrid()->setShowsGrid(true);
    pair->minorGrid()->setPrintsGrid(true);
    Ref<PathCapturingContext> screen = PathCapturingContext::context();
    pair->drawGridPairInRect(*screen, platform::makeRect(0, 0, 40, 40), false);
    // Each grid strokes its vertical, then its horizontal lines.
    ASSERT_EQ(screen->drawn().size(), 4u);
    EXPECT_TRUE(screen->drawn()[1].color->isEqual(*pair->minorGrid()->gridColor()));
    EXPECT_TRUE(screen->drawn()[2].color->isEqual(*pair->majorGrid()->gridColor()));
    // Printing asks for the prints switch instead of the shows switch. The major grid only shows,
    // so just the two strokes of the minor grid remain.
    Ref<PathCapturingContext> print = PathCapturingContext::context();
    pair->drawGridPairInRect(*print, platform::makeRect(0, 0, 40, 40), true);
    ASSERT_EQ(print->drawn().size(), 2u);
    EXPECT_TRUE(print->drawn()[0].color->isEqual(*pair->minorGrid()->gridColor()));
}

TEST(VLDGridPair, PropertyList) {
    Ref<VLDGridPair> pair = pairWithSpacings({50, 50}, {10, 10});
    // Origin and found tangent belong to the running session and are not stored. Both are set away
    // from their defaults here so that the checks on the loaded pair would notice if they
    // travelled.
    pair->setGridOrigin({7, 9});
    pair->setTangentFound(true);
    pair->setSnapDrawing(true);
    pair->setSnapRadiusGrid(4.5);
    pair->majorGrid()->setShowsGrid(true);
    const PlistValue list = pair->propertyListRepresentation();
    EXPECT_EQ(list["SnapDrawing"], pairText("YES"));
    EXPECT_EQ(list["SnapRadiusGrid"], pairText("4.5"));
    EXPECT_TRUE(list["GridOrigin"].isNull());
    Ref<VLDGridPair> back = VLDGridPair::initDefaultDefault();
    back->loadPropertyListRepresentation(list);
    // Comparing the lists covers the stored settings at once; a key that is written but not read
    // back would show up as a difference.
    EXPECT_EQ(back->propertyListRepresentation(), list);
    EXPECT_EQ(back->gridOrigin(), (Point{0, 0}));
    EXPECT_FALSE(back->tangentFound());
    // A copy stores the same and holds grids of its own.
    Ref<VLDGridPair> copy = pair->copy();
    EXPECT_EQ(copy->propertyListRepresentation(), list);
    EXPECT_NE(copy->majorGrid().get(), pair->majorGrid().get());

    // A pair without a major grid makes one for a stored "MajorGrid".
    Ref<VLDGridPair> bare = VLDGridPair::initDefaultDefault();
    bare->setMajorGrid(nullptr);
    // The stored spacing of 50 differs from the factory 72, so the check below tells a loaded grid
    // from one merely created.
    bare->loadPropertyListRepresentation(PlistValue::dictionary({{"MajorGrid", list["MajorGrid"]}}));
    ASSERT_TRUE(bare->majorGrid());
    EXPECT_EQ(bare->majorGrid()->gridSpacing(), (Size{50, 50}));
}

TEST(VLDGridPair, BadStoredValuesKeepSafeOnes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Covers wrong types for both grids, a radius that is not a number, negative or huge, a sound
    // stored as a number, spacings of zero and 1e300, and a plain string in place of the whole
    // dictionary.
    const PlistValue bad[] = {
        PlistValue::dictionary({{"MajorGrid", pairText("grid")}, {"MinorGrid", PlistValue::array()}}),
        PlistValue::dictionary({{"SnapRadiusGrid", pairText("nan")}}),
        PlistValue::dictionary({{"SnapRadiusGrid", PlistValue::real(nan)}}),
        PlistValue::dictionary({{"SnapRadiusGrid", pairText("-4")}}),
        PlistValue::dictionary(
            {{"SnapRadiusGrid", pairText("1e308")}, {"SnapSound", PlistValue::integer(3)}}),
        PlistValue::dictionary(
            {{"MajorGrid", PlistValue::dictionary(
                               {{"GridSpacingX", pairText("0")}, {"GridSpacingY", pairText("1e300")}})}}),
        pairText("VLDGrids"),
    };
    // A fresh pair for each list keeps one bad list from hiding the effect of another, and makes
    // the factory spacings 72 and 18 the values that must survive. A NaN radius would fail the
    // range check too, as it compares false with everything.
    for (const PlistValue& list : bad) {
        Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
        pair->loadPropertyListRepresentation(list);
        // A radius the snap code can use (a word reads as 0, as any number string that is none).
        EXPECT_TRUE(pair->snapRadiusGrid() >= 0 && pair->snapRadiusGrid() <= 1e6) << pair->snapRadiusGrid();
        EXPECT_EQ(pair->majorGrid()->gridSpacing(), (Size{72, 72}));
        EXPECT_EQ(pair->minorGrid()->gridSpacing(), (Size{18, 18}));
        EXPECT_EQ(pair->snapSound(), localizedNoneString());
    }
}

// A player that records what it is asked to play and is "still playing" while told so.
class FakeSound : public platform::Sound {
public:
    // Keeps plain pointers into the fixture, which owns the list and the flag and must outlive the
    // sound.
    explicit FakeSound(std::string name, std::vector<std::string>* played, const bool* playing)
        : Sound(std::move(name)), played(played), playing(playing) {}
    bool play() override {
        played->push_back(name());
        return true;
    }
    // Reads the flag at the time of the call, so a test can change the answer after the sound has
    // been made.
    bool isPlaying() const override { return *playing; }

private:
    std::vector<std::string>* played;
    const bool* playing;
};

// Acts as the sound player itself: once installed as the hooks, it receives the requests for named
// sounds, notes the name and answers with a fake that writes to its own lists.
class VLDGridPairSound : public ::testing::Test, platform::SoundPlayerHooks {
protected:
    Ref<platform::Sound> soundNamed(const std::string& name) override {
        requested.push_back(name);
        return platform::make<FakeSound>(name, &played, &stillPlaying);
    }
    void SetUp() override {
        platform::installSoundPlayerHooks(this);
        // Clock and time of the last sound are static, hence shared by all pairs. Without the
        // reset, a sound from an earlier test could hold back the first one here.
        VLDGridPair::setSnapSoundClock(clock);
        VLDGridPair::resetSnapSoundTime();
    }
    void TearDown() override {
        // The hooks point at this fixture, which is destroyed after the test, so they have to be
        // cleared first.
        platform::installSoundPlayerHooks(nullptr);
        VLDGridPair::setSnapSoundClock(nullptr);
        VLDGridPair::resetSnapSoundTime();
    }
    // Goes through loading, so the stored name passes the same checks as one from a document.
    Ref<VLDGridPair> pairSounding(const std::string& name) {
        Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
        pair->loadPropertyListRepresentation(PlistValue::dictionary({{"SnapSound", pairText(name)}}));
        return pair;
    }

    Ref<platform::TestClock> clock = platform::make<platform::TestClock>(100);
    std::vector<std::string> requested;
    std::vector<std::string> played;
    bool stillPlaying = false;
};

TEST_F(VLDGridPairSound, SoundsOncePerSnap) {
    Ref<VLDGridPair> pair = pairSounding("Ping");
    pair->doSnapSound(true);
    clock->setNow(101);
    pair->doSnapSound(true);
    EXPECT_EQ(played.size(), 1u) << "a snap that stays found sounds once";
    pair->doSnapSound(false);
    pair->doSnapSound(true);
    EXPECT_EQ(played.size(), 2u) << "losing the snap re-arms the sound";
    // The last sound came at 101. At 104 only 3 s have passed and the pair stays silent; at 106.5
    // it is 5.5 s, past the limit of 5.
    clock->setNow(104);
    pair->doSnapSound(true);
    EXPECT_EQ(played.size(), 2u);
    clock->setNow(106.5);
    pair->doSnapSound(true);
    EXPECT_EQ(played.size(), 3u) << "a lasting snap sounds again after 5 s";
    // Not over itself.
    pair->doSnapSound(false);
    // The snap was lost just before, so the sound is armed again and only the one still playing
    // can hold it back. That applies to the direct call of playSnapSound as well.
    stillPlaying = true;
    pair->doSnapSound(true);
    pair->playSnapSound();
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(VLDGridPairSound, NamesThatAreNoSound) {
    // No "SnapSound" keeps the sound; the interface's "None" silences.
    Ref<VLDGridPair> pair = pairSounding("Ping");
    pair->loadPropertyListRepresentation(PlistValue::dictionary({{"SoftSnap", pairText("NO")}}));
    EXPECT_TRUE(pair->hasSnapSound());
    pair->loadPropertyListRepresentation(
        PlistValue::dictionary({{"SnapSound", pairText(localizedNoneString())}}));
    EXPECT_FALSE(pair->hasSnapSound());
    // Names that could reach a file never reach the player.
    for (const char* name : {"../../etc/passwd", "/usr/share/sounds/x.oga", "a/b", "..", "", "bell\n"}) {
        Ref<VLDGridPair> unsafe = pairSounding(name);
        EXPECT_FALSE(unsafe->hasSnapSound()) << name;
        unsafe->doSnapSound(true);
    }
    // "Ping" was requested while loading, without any snap, and loading a list that has no
    // "SnapSound" did not request it again.
    EXPECT_EQ(requested, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(played.size(), 0u);
}

} // namespace
