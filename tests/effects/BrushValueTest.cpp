// The brush value's copies, sharing test and names: what makes two brushes (or two sets of artwork) the
// same stored value, how the mutable twin is built, and how lists of brushes get distinct names.

#include "effects/VLDMutableBrush.h"

#include "attributes/VLDGraphicStyle.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::BezierPath;
using platform::PlistValue;
using platform::Ref;

namespace {

// Builds the brush by way of a property list, so each test that uses it also runs the immutable
// reader. The default outline is 12 wide and 30 high; the expected interval of 90 further down is
// three times that 30 and changes if the outline does.
Ref<const VLDBrush> valueBrush(std::vector<std::pair<std::string, std::string>> entries,
                               const char* outline = "M0,0 L12,0 L12,30 L0,30 z") {
    platform::PlistDictionary list;
    for (auto& [key, value] : entries)
        list.set(key, PlistValue::string(value));
    const PlistValue member = PlistValue::dictionary({{"SBrushPath", PlistValue::string(outline)}});
    // The key is nested: the outer "BrushPaths" holds a dictionary whose own "BrushPaths" is the
    // array of members. It is set after the entries, so an entry of the same key would be replaced
    // here.
    list.set("BrushPaths", PlistValue::dictionary({{"BrushPaths", PlistValue::array({member})}}));
    return VLDBrush::withImmutablePropertyList(PlistValue::dictionary(std::move(list)));
}

// A null fill leaves the style null as well, which gives a member with no style at all rather than
// one with a default style. The outline is the same 10 x 10 square in either case, so two members
// can differ in style alone.
Ref<const VLDBrushPath> memberWithStyle(Ref<const platform::Color> fill) {
    Ref<const VLDGraphicStyle> style;
    if (fill) {
        // The fill is set on a mutable style made from the shared default, because the member
        // takes a const style and the shared one serves other users too.
        const Ref<VLDMutableGraphicStyle> s =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        s->setDrawsFill(true);
        s->setFillColor(fill);
        style = VLDGraphicStyle::withGraphicStyle(*s);
    }
    return platform::make<VLDBrushPath>(BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)), style);
}

// Each set holds one unstyled square, so two sets made here differ in nothing but their names.
Ref<const VLDBrushPaths> setNamed(std::optional<std::string> name) {
    return platform::make<VLDBrushPaths>(std::vector<Ref<const VLDBrushPath>>{memberWithStyle(nullptr)},
                                         std::move(name));
}

} // namespace

TEST(BrushValue, ArtworkMatchesWithOrWithoutStylesAndNames) {
    const Ref<const VLDBrushPath> redSquare = memberWithStyle(platform::Color::calibratedRGB(1, 0, 0));
    const Ref<const VLDBrushPath> blueSquare = memberWithStyle(platform::Color::calibratedRGB(0, 0, 1));
    const Ref<const VLDBrushPath> plainSquare = memberWithStyle(nullptr);
    // The second argument decides whether styles count: with false, red and blue squares of equal
    // outline match; with true, the fill tells them apart.
    EXPECT_TRUE(redSquare->targetMatches(*blueSquare, false));
    EXPECT_FALSE(redSquare->targetMatches(*blueSquare, true));
    EXPECT_FALSE(plainSquare->targetMatches(*redSquare, true)) << "a missing style against a present one";

    EXPECT_FALSE(setNamed("Leaf")->targetMatches(*setNamed(std::nullopt)));
    // With false as the last argument the names drop out of the comparison, and the equal artwork
    // is enough for a match.
    EXPECT_TRUE(setNamed("Leaf")->targetMatches(*setNamed(std::nullopt), true, false));

    // Bins: 17 elements fall in bin 1; an empty set in bin 0.
    const Ref<BezierPath> outline = BezierPath::path();
    outline->moveTo({0, 0});
    // The moveTo above is element one and the loop adds 16 lines, for i from 1 to 16, which makes
    // the 17.
    for (int i = 1; i < 17; ++i)
        outline->lineTo({static_cast<double>(i), 0});
    EXPECT_EQ(platform::make<VLDBrushPath>(outline, nullptr)->hashIndex(), 1u);
    EXPECT_EQ(
        platform::make<VLDBrushPaths>(std::vector<Ref<const VLDBrushPath>>{}, std::nullopt)->hashIndex(), 0u);
}

TEST(BrushValue, BrushesMatchWithinTheirSettingsTolerances) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> a, b;
        bool matches;
    };
    // The interval pairs enclose the tolerance from both sides: a difference of 0.0008 still
    // matches and 0.002 does not. The two synced cycles show that a setting can be left out of the
    // comparison: x scales of 1 and 2 match there, while unsynced 1 and 1.01 do not.
    const std::vector<Case> cases = {
        {"intervals 0.0008 apart",
         {{"BrushType", "Interval"}, {"Interval", "20"}},
         {{"BrushType", "Interval"}, {"Interval", "20.0008"}},
         true},
        {"intervals 0.002 apart",
         {{"BrushType", "Interval"}, {"Interval", "20"}},
         {{"BrushType", "Interval"}, {"Interval", "20.002"}},
         false},
        {"identity transform against none",
         {{"BrushType", "Interval"}, {"Interval", "20"}, {"BrushTransform", "matrix 1 0 0 1 0 0"}},
         {{"BrushType", "Interval"}, {"Interval", "20"}},
         true},
        {"synced cycles of other x scales",
         {{"BrushType", "Cycle"}, {"SyncCycle", "YES"}, {"XScaleCycle", "1"}},
         {{"BrushType", "Cycle"}, {"SyncCycle", "YES"}, {"XScaleCycle", "2"}},
         true},
        {"unsynced cycles 1 and 1.01",
         {{"BrushType", "Cycle"}, {"XScaleCycle", "1"}},
         {{"BrushType", "Cycle"}, {"XScaleCycle", "1.01"}},
         false},
        {"one synced, one not",
         {{"BrushType", "Cycle"}, {"SyncCycle", "YES"}},
         {{"BrushType", "Cycle"}},
         false},
        {"other counts",
         {{"BrushType", "Sequence"}, {"Count", "4"}},
         {{"BrushType", "Sequence"}, {"Count", "5"}},
         false},
        {"other types", {{"BrushType", "Stretch"}}, {{"BrushType", "Artistic"}}, false},
    };
    // Both brushes get the default outline, so the artwork cannot decide a case; the entries do.
    for (const Case& c : cases)
        EXPECT_EQ(valueBrush(c.a)->targetMatches(*valueBrush(c.b)), c.matches) << c.name;
    // These two brushes differ in type alone, so it is the type that moves the index from 4 to 8.
    EXPECT_EQ(valueBrush({{"BrushType", "Proportional"}})->hashIndex(), 4u);
    EXPECT_EQ(valueBrush({{"BrushType", "Cycle"}})->hashIndex(), 8u);
    // The two directions treat unknown input differently: a name that is not known falls back to a
    // style, while a number without a style yields no name.
    EXPECT_EQ(VLDBrush::brushStyleFromName("From Elsewhere", false), kBrushStyleFromPath);
    EXPECT_EQ(VLDBrush::brushStyleName(kBrushStyleFromBrush, false), "From Brush");
    EXPECT_FALSE(VLDBrush::brushStyleName(7, false));
}

TEST(BrushValue, TheMutableTwinsInitialisersFollowTheirRules) {
    // Picking "Repeat Sequence" for an interval brush without an interval: three times the larger side of
    // the 12 x 30 artwork, and 5 copies.
    const Ref<VLDMutableBrush> picked =
        VLDMutableBrush::withBrushType(*valueBrush({{"BrushType", "Interval"}}), kBrushTypeRepeatSequence);
    EXPECT_DOUBLE_EQ(picked->intervalSequenceBrush(), 90);
    EXPECT_EQ(picked->countSequenceBrush(), 5u);

    // The mutable reader resolves a cycle start above its end by moving the end; the brush reader by
    // moving the start.
    const PlistValue backwards = PlistValue::dictionary({{"BrushType", PlistValue::string("Cycle")},
                                                         {"StartCycleFraction", PlistValue::string("0.7")},
                                                         {"EndCycleFraction", PlistValue::string("0.3")}});
    // The end of 0.3 is kept and the start drops to 0, not to the end's value.
    const Ref<const VLDBrush> read = VLDBrush::withImmutablePropertyList(backwards);
    EXPECT_EQ(std::make_pair(read->startCycleFraction(), read->endCycleFraction()), std::make_pair(0.0, 0.3));
    // From the same list the start of 0.7 is kept and the end goes to 1.
    const Ref<VLDMutableBrush> mutableRead = VLDMutableBrush::withImmutablePropertyList(backwards);
    EXPECT_EQ(std::make_pair(mutableRead->startCycleFraction(), mutableRead->endCycleFraction()),
              std::make_pair(0.7, 1.0));

    // A named "None" brush loses its name in an immutable copy; a setter's change reaches the copy.
    const Ref<VLDMutableBrush> named =
        VLDMutableBrush::withBrushType(*valueBrush({{"BrushType", "Stretch"}}), kBrushTypeStretch);
    named->setNameBrush("Rope");
    // Checked before the type changes, so that the name missing from the later copy can be put
    // down to the "None" type and not to a setter that had no effect.
    EXPECT_EQ(VLDBrush::withBrush(*named)->nameBrush(), "Rope");
    named->setBrushType(kBrushTypeNone);
    EXPECT_FALSE(VLDBrush::withBrush(*named)->nameBrush());
    const Ref<VLDMutableBrush> spaced = VLDMutableBrush::withBrush(*valueBrush({{"BrushType", "Interval"}}));
    spaced->setIntervalSequenceBrush(25);
    // This asks merely whether the interval is stored as a string; its value is checked through
    // the getter below.
    EXPECT_EQ(VLDBrush::withBrush(*spaced)->propertyListRepresentation()["Interval"].asString() != nullptr,
              true);
    EXPECT_DOUBLE_EQ(VLDBrush::withBrush(*spaced)->intervalSequenceBrush(), 25);
}

TEST(BrushValue, ListsGetDistinctNames) {
    std::vector<Ref<const VLDBrushPaths>> sets = {setNamed("Leaf"), setNamed(std::nullopt), setNamed("Leaf"),
                                                  setNamed("Leaf"), setNamed(std::nullopt)};
    // The result is read back from the same vector, so the list passed in is itself changed.
    makeBrushPathSetNamesUnique(sets);
    std::vector<std::optional<std::string>> names;
    for (const Ref<const VLDBrushPaths>& set : sets)
        names.push_back(set->nameBrushPath());
    // The first "Leaf" keeps its name and the repeats count up from _01 in list order. Sets
    // without a name stay nameless and use up no number.
    EXPECT_EQ(names, (std::vector<std::optional<std::string>>{"Leaf", std::nullopt, "Leaf_01", "Leaf_02",
                                                              std::nullopt}));

    // No name is given in these lists, yet the brushes end up named after their types, unlike the
    // nameless sets above. The suffix then goes to the second "Interval", and "Cycle" needs none.
    std::vector<Ref<const VLDBrush>> brushes = {valueBrush({{"BrushType", "Interval"}}),
                                                valueBrush({{"BrushType", "Interval"}}),
                                                valueBrush({{"BrushType", "Cycle"}})};
    makeBrushNamesUnique(brushes);
    EXPECT_EQ(brushes[0]->nameBrush(), "Interval");
    EXPECT_EQ(brushes[1]->nameBrush(), "Interval_01");
    EXPECT_EQ(brushes[2]->nameBrush(), "Cycle");
}

// The dragged picture of a set keeps its proportions on a side of 90, the shorter side at least 10.
TEST(BrushValue, TheDragImageOfASetIsFittedTo90) {
    const Ref<const VLDBrushPaths> wide = platform::make<VLDBrushPaths>(
        std::vector<Ref<const VLDBrushPath>>{platform::make<VLDBrushPath>(
            BezierPath::pathWithRect(platform::makeRect(0, 0, 200, 20)), nullptr)},
        std::nullopt);
    const Ref<platform::Image> image = brushPathsDragImage(wide.get());
    // An assertion that ends the test, since the lines below dereference the image.
    ASSERT_TRUE(image);
    // The scale is 90 / 200 = 0.45, which would make the height 20 * 0.45 = 9; the minimum raises
    // it to 10.
    EXPECT_EQ(image->size(), (platform::Size{90, 10}));
    ASSERT_TRUE(image->isValid());
    EXPECT_EQ(image->representations().front()->pixelsWide(), 90);
    // With nothing to draw, be it a null set or one without members, the result is a null image
    // and not an empty picture.
    EXPECT_FALSE(brushPathsDragImage(nullptr));
    EXPECT_FALSE(brushPathsDragImage(
        platform::make<VLDBrushPaths>(std::vector<Ref<const VLDBrushPath>>{}, std::nullopt).get()));
}
