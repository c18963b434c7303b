/*
 * Checks tool sets and single tools by feeding them property lists and comparing what they read,
 * match and write back. The helpers at the top build the inputs: a tool with nothing but an
 * action, a plain grey picture, and that picture in its archived form. Several tests store a set
 * with propertyListRepresentation, load the result into a fresh set and let targetMatches decide
 * whether the two agree. The selected slot is remembered outside the sets, so the test for it
 * depends on the exact order of its calls.
 */
#include "library/VLDUserTools.h"

#include "HeldRangeCases.h"

#include "shapes/VLDBezier.h"
#include "shapes/VLDOval.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

// The string under key; empty when missing.
std::string_view stringAt(const PlistDictionary& list, std::string_view key) {
    const PlistValue* value = list.find(key);
    // An absent key and a stored empty string look the same here, so tests that care about absence
    // ask the list with contains. The result is a view and must not outlive the text it points to;
    // a temporary list lasts to the end of the full expression, which is enough for a comparison.
    return value ? value->stringValue() : std::string_view();
}

// Builds a 4 x 4 picture with four one-byte samples per pixel, every pixel the same opaque grey.
// The grey is cut down to a whole byte: 0.25 gives 63 and 0.75 gives 191, so two greys chosen this
// far apart differ in their pixels.
Ref<platform::Image> solidImage(double grey) {
    Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(4, 4, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    unsigned char* pixels = bitmap->bitmapData();
    // The 64 bytes are filled as one run, 16 to a row. Every fourth byte is the alpha sample and
    // gets 255 whatever the grey.
    for (int i = 0; i < 4 * 4 * 4; ++i)
        pixels[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : grey * 255);
    return platform::Image::imageWithBitmapImageRep(bitmap);
}

PlistValue archived(const platform::Image& image) {
    platform::PlistData data;
    // A failed archive marks the test as failed but does not stop it, so the caller still gets a
    // data value.
    EXPECT_TRUE(platform::archivedDataWithObject(&image, &data, nullptr));
    return PlistValue::data(std::move(data));
}

// The list holds the action alone, so the tool has no class, name, key or picture to disturb a
// comparison.
Ref<const VLDUserTool> actionTool(const char* action) {
    PlistDictionary list;
    list.set("Action", PlistValue::string(action));
    return VLDUserTool::withImmutablePropertyList(list);
}

TEST(VLDUserToolsTest, NewSetIsWrittenWithItsDefaults) {
    const PlistValue stored = platform::make<VLDUserTools>()->propertyListRepresentation();
    // The reference points into stored, which therefore has to be a named value that lives as long
    // as the checks.
    const PlistDictionary& list = *stored.asDictionary();
    EXPECT_EQ(stringAt(list, "NAcrossUserTools"), "2");
    EXPECT_EQ(stringAt(list, "NDownUserTools"), "5");
    EXPECT_EQ(stringAt(list, "SizeUserTools"), "Normal");
    EXPECT_EQ(stringAt(list, "TopLeftCorner"), "{0, 0}");
    // A set with no tools and no name leaves both keys out instead of writing an empty array or
    // string.
    EXPECT_FALSE(list.contains("UserToolsArray"));
    EXPECT_FALSE(list.contains("NameUserTools"));
}

TEST(VLDUserToolsTest, SlotsGrowToALoadedToolAndReadBack) {
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->setNameUserTools(std::string("Shapes"));
    set->setSizeUserTools(VLDUserTools::kSizeSmall);
    // Loading into slot 7 of an empty set makes eight slots, with 0 to 6 left empty.
    set->loadUserTool(actionTool("ArrowActionTool"), 7);
    ASSERT_EQ(set->userTools().size(), 8u);
    const PlistValue stored = set->propertyListRepresentation();
    const platform::PlistArray& slots = *stored["UserToolsArray"].asArray();
    // Empty slots are written as the word None, not skipped, so that the tool behind them keeps
    // its index when the list is read again.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(slots[i].stringValue(), "None") << i;
    EXPECT_EQ(slots[7]["Action"].stringValue(), "ArrowActionTool");

    Ref<VLDUserTools> read = platform::make<VLDUserTools>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_TRUE(read->targetMatches(set.get()));
    EXPECT_EQ(read->sizeUserTools(), VLDUserTools::kSizeSmall);
    // Across is not held to the columns: (2, 0) of a two-column set is the first tool of the second row.
    set->loadUserTool(actionTool("TapeActionTool"), 2);
    // With two columns the slot is across + 2 * down, so (2, 0) and (0, 1) both mean slot 2.
    EXPECT_EQ(set->userToolAcross(2, 0), set->userToolAcross(0, 1));
    // Two nulls would also compare equal above, so the action is read to show that slot 2 holds
    // the tool just loaded.
    EXPECT_EQ(*set->userToolAcross(0, 1)->actionUserTool(), "TapeActionTool");
    EXPECT_EQ(set->userToolAcross(-1, 0), nullptr);
    // Slot 1 + 2 * 5000 = 10001 lies far past the eight slots and answers null like a negative
    // position. The next check gets null for another reason: slot 0 exists but is empty.
    EXPECT_EQ(set->userToolAcross(1, 5000), nullptr);
    EXPECT_EQ(set->userToolAcross(0, 0), nullptr);
}

TEST(VLDUserToolsTest, MatchingIgnoresThePlaceButNotTheTools) {
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->loadUserTool(actionTool("Union"), 1);
    // The changes are made to a copy, and set stays as the reference for each comparison.
    Ref<VLDUserTools> moved = set->copy();
    moved->setTopLeftCornerUserTools({300, 400});
    EXPECT_TRUE(moved->targetMatches(set.get()));
    moved->loadToolTip(std::string("Join them"), 1);
    EXPECT_FALSE(moved->targetMatches(set.get()));
    moved = set->copy();
    moved->removeUserToolAtIndex(1);
    EXPECT_FALSE(moved->targetMatches(set.get()));
    // Slot 9 does not exist and slot 1 was just emptied, so neither call has a tool to work on.
    // The size stays 2: removing a tool empties its slot without shortening the list, and a tip
    // for an empty slot creates no tool.
    moved->removeUserToolAtIndex(9);
    moved->loadToolTip(std::string("nothing there"), 1);
    EXPECT_EQ(moved->userTools().size(), 2u);
}

// Each case loads one dictionary and checks the key and the picture together, so a bad entry for
// one is also seen to leave the other at its empty value.
TEST(VLDUserToolsTest, ToolDictionaryReading) {
    const Ref<platform::Image> icon = solidImage(0.25);
    struct Case {
        const char* name;
        PlistDictionary list;
        std::uint16_t key;
        bool hasImage;
    };
    PlistDictionary oneKey, twoKeys, shortImage, goodImage;
    oneKey.set("QuickKey", PlistValue::string("a"));
    twoKeys.set("QuickKey", PlistValue::string("ab"));
    shortImage.set("Image", PlistValue::data(std::string_view("VLAR")));
    goodImage.set("Image", archived(*icon));
    // A quick key is taken only from a string of exactly one character: "a" gives its code 97,
    // while "ab" gives 0, meaning no key. Data that is not an archived picture leaves the tool
    // without an image but still yields a tool.
    const Case cases[] = {
        {"one character", oneKey, 97, false},
        {"two characters", twoKeys, 0, false},
        {"four bytes of image", shortImage, 0, false},
        {"archived image", goodImage, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<const VLDUserTool> tool = VLDUserTool::withImmutablePropertyList(c.list);
        EXPECT_EQ(tool->quickKey(), c.key);
        EXPECT_EQ(static_cast<bool>(tool->imageUserTool()), c.hasImage);
        EXPECT_FALSE(tool->classStringUserTool());
        EXPECT_FALSE(tool->actionUserTool());
    }
    // Written back, the pictures keep their pixels.
    const Ref<const VLDUserTool> tool = VLDUserTool::withImmutablePropertyList(goodImage);
    const Ref<const VLDUserTool> copy =
        VLDUserTool::withImmutablePropertyList(tool->propertyListRepresentation());
    EXPECT_TRUE(copy->targetMatches(tool.get()));
    // The same tool with grey 191 in place of 63 no longer matches, so the picture's contents take
    // part in matching.
    EXPECT_FALSE(VLDUserTool::withUserImage(*copy, solidImage(0.75))->targetMatches(tool.get()));
    // The key is held as a character code and written as a one-character string, the form the
    // reading cases above expect.
    EXPECT_EQ(stringAt(VLDUserTool::withQuickKey(*tool, 'k')->propertyListRepresentation(), "QuickKey"), "k");
}

TEST(VLDUserToolsTest, ToolFromAPaletteTakesTheClassMenuName) {
    // The shape classes are registered before the dictionary is read, as the tool's name is to
    // come from the class that ToolClass names.
    registerShapeGraphicClasses();
    PlistDictionary oval;
    oval.set("ToolClass", PlistValue::string("VLDOval"));
    oval.set("Name", PlistValue::string("ignored"));
    oval.set("ToolTip", PlistValue::string("Oval"));
    oval.set("ToolIcon", archived(*solidImage(0.5)));
    // The quick key comes from the argument; the palette's dictionary holds none.
    const Ref<const VLDUserTool> created = VLDUserTool::withCreateToolDictionary(oval, 'o');
    EXPECT_EQ(created->nameUserTool(), VLDOval::typeNameForMenu());
    EXPECT_EQ(created->classStringUserTool(), "VLDOval");
    EXPECT_EQ(created->toolTipUserTool(), "Oval");
    EXPECT_TRUE(created->imageUserTool());
    EXPECT_EQ(created->quickKey(), 'o');

    PlistDictionary hand;
    hand.set("ToolAction", PlistValue::string("HandActionTool"));
    hand.set("Name", PlistValue::string("Hand"));
    // With no ToolClass there is no menu name to take, so the dictionary's own Name stands.
    const Ref<const VLDUserTool> acting = VLDUserTool::withCreateToolDictionary(hand);
    EXPECT_EQ(acting->nameUserTool(), "Hand");
    EXPECT_EQ(acting->actionUserTool(), "HandActionTool");
    EXPECT_FALSE(acting->classStringUserTool());
}

TEST(VLDUserToolsTest, DamagedSetFilesReadAsFarAsTheyMakeSense) {
    Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    // One tool is loaded first so that the check below can tell a kept list from an emptied one.
    set->loadUserTool(actionTool("Union"), 0);
    PlistDictionary list;
    list.set("UserToolsArray", PlistValue::string("not a list"));
    list.set("NAcrossUserTools", PlistValue::string("-3"));
    list.set("SizeUserTools", PlistValue::string("Huge"));
    list.set("TopLeftCorner", PlistValue::integer(5));
    // A corner away from the origin shows that an unreadable corner resets to {0, 0} and does not
    // keep the earlier value.
    set->setTopLeftCornerUserTools({10, 10});
    set->loadPropertyListRepresentation(PlistValue::dictionary(list));
    // An array entry of the wrong type leaves the present tools alone, unlike the size and corner,
    // which fall back to their defaults.
    EXPECT_EQ(set->userTools().size(), 1u);
    // A negative count would make a grid of billions of columns.
    EXPECT_EQ(set->nAcrossUserTools(), 0u);
    EXPECT_EQ(set->sizeUserTools(), VLDUserTools::kSizeNormal);
    EXPECT_EQ(set->topLeftCornerUserTools(), (platform::Point{0, 0}));

    // The first entry is no dictionary. It reads as an empty slot and is not dropped, so Join
    // stays at index 1.
    platform::PlistArray slots = {PlistValue::integer(1),
                                  PlistValue::dictionary(actionTool("Join")->propertyListRepresentation())};
    list.set("UserToolsArray", PlistValue::array(slots));
    set->loadPropertyListRepresentation(PlistValue::dictionary(list));
    ASSERT_EQ(set->userTools().size(), 2u);
    EXPECT_FALSE(set->userTools()[0]);
    EXPECT_EQ(set->userTools()[1]->actionUserTool(), "Join");
}

// The counts a file gives are written back as read, however large: a set always reads back equal.
TEST(VLDUserToolsTest, LargeCountsAreWrittenBackExactly) {
    PlistDictionary list;
    list.set("NAcrossUserTools", PlistValue::string("4003012203950112767"));
    // This is 2^53 + 1, the first whole number a double can't hold: passing through one would give
    // 9007199254740992. The count across is also beyond that limit, so both have to stay integers
    // all the way.
    list.set("NDownUserTools", PlistValue::string("9007199254740993"));
    const Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->loadPropertyListRepresentation(PlistValue::dictionary(list));
    EXPECT_EQ(set->propertyListRepresentation()["NAcrossUserTools"].stringValue(), "4003012203950112767");
    EXPECT_EQ(set->propertyListRepresentation()["NDownUserTools"].stringValue(), "9007199254740993");
    const Ref<VLDUserTools> back = platform::make<VLDUserTools>();
    back->loadPropertyListRepresentation(set->propertyListRepresentation());
    EXPECT_TRUE(back->targetMatches(set.get()));
}

// Each row is checked in both directions, code to title and title to code, for the short word and
// for the longer display form.
TEST(VLDUserToolsTest, SizeTitles) {
    struct Case {
        std::int32_t size;
        const char* word;
        const char* display;
        double side;
    };
    const Case cases[] = {{0, "Normal", "Normal 48 x 48", 48},
                          {1, "Small", "Small 34 x 34", 34},
                          {2, "Mini", "Mini 24 x 24", 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(userToolSizeTitle(c.size, false), c.word);
        EXPECT_EQ(userToolSizeTitle(c.size, true), c.display);
        EXPECT_EQ(userToolSizeFromTitle(c.word, false), c.size);
        EXPECT_EQ(userToolSizeFromTitle(c.display, true), c.size);
        EXPECT_EQ(userToolCellSize(c.size), (platform::Size{c.side, c.side}));
    }
    // The flag selects which form is looked up: "Small" is a short word, not a display title, so
    // it is unknown here and reads as Normal.
    EXPECT_EQ(userToolSizeFromTitle("Small", true), VLDUserTools::kSizeNormal);
    EXPECT_EQ(userToolSizeFromTitle("Enormous", false), VLDUserTools::kSizeNormal);
    EXPECT_EQ(userToolSizeTitles(),
              (std::vector<std::string>{"Normal 48 x 48", "Small 34 x 34", "Mini 24 x 24"}));
    // The addresses are compared, so both calls have to return a reference to the same vector.
    EXPECT_EQ(&userToolSizeTitles(), &userToolSizeTitles()) << "made once";
    // A code outside 0 to 2 has no title and an empty cell size, whereas an unknown title above
    // falls back to Normal.
    EXPECT_FALSE(userToolSizeTitle(3, false));
    EXPECT_EQ(userToolCellSize(-1), (platform::Size{}));
}

// The editor's selected slot is remembered for the nine sets named last; a set pushed out, like one never
// seen, answers whatever was answered last.
TEST(VLDUserToolsTest, RememberedSlotsKeepTheNineLatestSets) {
    std::vector<Ref<VLDUserTools>> sets;
    // Ten sets go into nine places: set i is given slot i + 1, and storing set 9 pushes out set 0.
    for (int i = 0; i < 10; ++i) {
        sets.push_back(platform::make<VLDUserTools>());
        sets.back()->setNameUserTools("Remembered " + std::to_string(i));
        setSelectedUserToolSlot(i + 1, *sets.back());
    }
    // The order of these checks matters, because a forgotten set repeats the last answer. Set 9
    // answers 10, so set 0 then answers 10 as well; after set 1 has answered 7, set 0 answers 7.
    EXPECT_EQ(selectedUserToolSlot(*sets[9]), 10);
    EXPECT_EQ(selectedUserToolSlot(*sets[0]), 10) << "the first set is forgotten";
    EXPECT_EQ(selectedUserToolSlot(*sets[1]), 2);
    setSelectedUserToolSlot(7, *sets[1]);
    EXPECT_EQ(selectedUserToolSlot(*sets[1]), 7);
    EXPECT_EQ(selectedUserToolSlot(*sets[0]), 7);
}

TEST(VLDUserToolsTest, SettersHoldTheStoredRanges) {
    using S = VLDUserTools;
    // Each entry changes one coordinate and passes the other back as read, so the two axes of the
    // corner are tested separately.
    const HeldRange<S> fields[] = {
        {"TopLeftCorner",
         [](S& s, double v) {
             s.setTopLeftCornerUserTools({v, s.topLeftCornerUserTools().y});
         },
         [](const S& s) { return s.topLeftCornerUserTools().x; }, vld_stored::kMinStoredReal},
        {"TopLeftCorner",
         [](S& s, double v) {
             s.setTopLeftCornerUserTools({s.topLeftCornerUserTools().x, v});
         },
         [](const S& s) { return s.topLeftCornerUserTools().y; }, vld_stored::kMinStoredReal},
    };
    expectHeldRanges<S>(fields, [] { return platform::make<S>(); });

    // A size code the palette has no buttons for is refused; a stored corner past the largest a drawing
    // stores reads as the nearest.
    const Ref<S> set = platform::make<S>();
    // Small is not the default, so a refused code that leaves it in place can be told from one
    // that falls back to Normal.
    set->setSizeUserTools(S::kSizeSmall);
    for (const std::int32_t code : {-1, 3, 1000})
        set->setSizeUserTools(code);
    EXPECT_EQ(set->sizeUserTools(), S::kSizeSmall);
    PlistValue list = set->propertyListRepresentation();
    // Each axis is held on its own side: the large negative x goes to the lower limit and the
    // large positive y to the upper one.
    list.set("TopLeftCorner", PlistValue::string("{-1e300, 1e300}"));
    set->loadPropertyListRepresentation(list);
    EXPECT_EQ(set->topLeftCornerUserTools(),
              (platform::Point{-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate}));
}

} // namespace
