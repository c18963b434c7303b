/*
 * Checks how the application's settings turn names into codes and back, how changes are recorded
 * as application state, and how a later launch restores them. The first three tests call static
 * lookups or use a bare settings object; the others go through a delegate from makeDelegate(). The
 * restart tests follow one path: record a state or store one by hand, make a delegate, call
 * restoreAppStates() and look at the result. VLDTextStyle::textStyleForNew() is shared by the
 * whole process, so the tests that use it reset it at their start and end.
 */
#include "PlistText.h"
#include "ShellFixture.h"

#include "app/AppSettingsObjectHooks.h"
#include "app/VLDAppSettings.h"
#include "app/VLDNumeratePanel.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDCopyPasteSpec.h"
#include "text/VLDTextStyle.h"

#include "platform/Font.h"

#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;
using S = VLDAppSettings;

namespace {

// A name that isn't known gives a fallback code, not an error: "Sideways" gives 2378, the same as
// "None", and "Top" gives 9332. Letter case doesn't matter for orders, so "down" is found as 2478.
TEST(VLDAppSettingsNames, CodesFromNames) {
    struct Case {
        // Label printed when a row fails; the lookup's real argument stands in the next column.
        const char* name;
        std::int64_t got;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"order DownUp", S::distributeAlongOrderFromName("DownUp"), 2482},
        {"order in lower case", S::distributeAlongOrderFromName("down"), 2478},
        {"order LeftRight", S::distributeAlongOrderFromName("LeftRight"), 2479},
        {"orient None", S::distributeAlongOrientFromName("None"), 2378},
        {"orient PerpendicularCW", S::distributeAlongOrientFromName("PerpendicularCW"), 2382},
        {"orient unknown", S::distributeAlongOrientFromName("Sideways"), 2378},
        {"compatibility 2001 v0", S::reverseCompatibleFromName("2001 v0", false), 0},
        {"compatibility Mobile Friendly", S::reverseCompatibleFromName("Mobile Friendly", false), 1},
        {"compatibility x", S::reverseCompatibleFromName("x", false), 0},
        {"arc Median", S::arcReportFromName("Median", false), 3},
        {"arc unknown", S::arcReportFromName("Diameter", false), 0},
        {"line Delta", S::lineReportFromName("Delta", false), 2},
        {"pixels 90", S::svgPixelSizeFromName("90 Pixels Per Inch", false), 1},
        {"pixels unknown", S::svgPixelSizeFromName("96 Pixels Per Inch", false), 0},
        {"creation Box Create", S::circleAndSquareCreateFromName("Box Create", false), 9835},
        {"creation unknown has no name", S::circleAndSquareCreateFromName("Corner", false), 0},
        {"drawer Right", S::drawerEdgePreferenceWithName("Right", false), 9334},
        {"drawer unknown", S::drawerEdgePreferenceWithName("Top", false), 9332},
    };
    // EXPECT_EQ lets the loop go on, so one wrong row doesn't hide the others.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

// Codes outside a setting's range are answered differently by each lookup. Pixel size 5 gives the
// bare "Pixels Per Inch", compatibility 7 gives "?V?" and order 9 gives "Nearest", while arc 5 and
// creation 0 give no name at all. A caller must therefore test the optional results before using
// them.
TEST(VLDAppSettingsNames, NamesFromCodes) {
    struct Case {
        const char* name;
        std::optional<std::string> got;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"pixels 5", S::nameFromSVGPixelSize(5, false), "Pixels Per Inch"},
        {"pixels 0", S::nameFromSVGPixelSize(0, false), "72 Pixels Per Inch"},
        {"compatibility 7", S::nameFromReverseCompatible(7, false), "?V?"},
        {"order 9", S::nameFromDistributeAlongOrder(9), "Nearest"},
        {"order 2480", S::nameFromDistributeAlongOrder(2480), "RightLeft"},
        {"orient 1", S::nameFromDistributeAlongOrient(1), "None"},
        {"arc 5", S::nameFromArcReport(5, false), std::nullopt},
        {"creation 0", S::nameFromCircleAndSquareCreate(0, false), std::nullopt},
        {"drawer 1", S::nameWithDrawerEdgePreference(1, false), "Auto"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
    // The order of this list matters, because a name's position is its code: "72 Pixels Per Inch"
    // is code 0 and "90 Pixels Per Inch" is code 1 in the lookups above.
    EXPECT_EQ(S::allSVGPixelSizeNames(),
              (std::vector<std::string>{"72 Pixels Per Inch", "90 Pixels Per Inch"}));
    EXPECT_EQ(S::arcReportNames().size(), 5u);
}

// The separator is a set of bits: 1 is a comma, 2 a tab and 4 a space, so 5 (1 + 4) gives a comma
// and a space. Two values don't follow the sum: 0 still gives comma and tab, and 7 gives the same
// tab and space as 6.
TEST(VLDAppSettingsValues, TextTableSeparatorAndDragSelect) {
    struct Case {
        std::int32_t bits;
        const char* separator;
    };
    const Case cases[] = {{1, ","},   {2, "\t"}, {4, " "},   {0, ",\t"},
                          {3, ",\t"}, {5, ", "}, {6, "\t "}, {7, "\t "}};
    S settings;
    for (const Case& c : cases) {
        settings.textTableSeparator = c.bits;
        EXPECT_EQ(settings.textTableSeparatorString(), c.separator) << c.bits;
    }
    // Without the alternate flag the mode comes back unchanged. With it, 0 becomes 1, and both 1
    // and 2 become 0, so mode 2 can't be reached through the flag.
    for (const std::int32_t mode : {0, 1, 2}) {
        settings.dragSelect = mode;
        settings.alternateDragSelect = false;
        EXPECT_EQ(settings.returnDragSelect(), mode);
        settings.alternateDragSelect = true;
        EXPECT_EQ(settings.returnDragSelect(), mode == 0 ? 1 : 0) << mode;
    }
}

// Gives these tests a suite name of their own; set-up and tear-down are those of ShellFixture.
class VLDAppSettingsTest : public ShellFixture {};

// The stored value is a thousand times the setting, so 3 is written as the integer 3000. A setting
// of 1 leaves nothing under the key. As 3000 was stored just before, the second half also shows
// that an old entry is taken away and not merely left unwritten.
TEST_F(VLDAppSettingsTest, ToolTipDelay) {
    VLDAppDelegate& app = makeDelegate();
    app.settings().toolTipDelay = 3;
    app.postToolTipDelay();
    // Read through a newly made UserDefaults object on the same path, not through the delegate, so
    // the value must have left the delegate.
    EXPECT_EQ(platform::UserDefaults(path).objectForKey(kInitialToolTipDelayKey), PlistValue::integer(3000));
    app.settings().toolTipDelay = 1;
    app.postToolTipDelay();
    EXPECT_TRUE(platform::UserDefaults(path).objectForKey(kInitialToolTipDelayKey).isNull());
}

TEST_F(VLDAppSettingsTest, TheSeparatorIsCheckedInTheMenuAndRecorded) {
    using platform::Menu;
    using platform::MenuItem;
    // Edit menu → text-table separator submenu → comma, tab and space items.
    Ref<Menu> separators = platform::make<Menu>();
    for (const std::int64_t tag : {310010, 310009, 310008}) {
        Ref<MenuItem> item = platform::make<MenuItem>("item");
        item->setTag(tag);
        separators->addItem(item);
    }
    Ref<MenuItem> separatorItem = platform::make<MenuItem>("Table Separator");
    separatorItem->setTag(310000);
    separatorItem->setSubmenu(separators);
    Ref<Menu> edit = platform::make<Menu>("Edit");
    edit->addItem(separatorItem);
    Ref<MenuItem> editItem = platform::make<MenuItem>("Edit");
    editItem->setTag(300000);
    editItem->setSubmenu(edit);
    Ref<Menu> mainMenu = platform::make<Menu>();
    mainMenu->addItem(editItem);
    // The delegate isn't handed this menu, so it can find the items by way of the main menu alone.
    // It must be installed before the separator is updated.
    Menu::setMainMenu(mainMenu);

    VLDAppDelegate& app = makeDelegate();
    // Comma and space are bits 1 and 4, which is why the recorded state below is the text "5" and
    // the tab item between them stays unchecked.
    app.setAndUpdatetextTableSeparator(S::kSeparatorComma | S::kSeparatorSpace);
    // The item found is used without a null check, so ask just for the three tags added above.
    auto checked = [&](std::int64_t tag) {
        return separators->itemWithTag(tag)->state() == platform::ControlState::on;
    };
    EXPECT_TRUE(checked(310010));
    EXPECT_FALSE(checked(310009));
    EXPECT_TRUE(checked(310008));
    EXPECT_EQ(VLDAppDelegate::appStateObjectForKey("TextTableSeparator"), str("5"));
    // The main menu is set through a static call and would outlast this test, leaving its items
    // for the tests that follow.
    Menu::setMainMenu(nullptr);
}

TEST_F(VLDAppSettingsTest, CopyPastePreferencesForOneCopy) {
    VLDAppDelegate& app = makeDelegate();
    // A reference to the application's own preferences, not a copy: the two flags set next change
    // what the application uses until the last line of the test restores them.
    VLDCopyPastePref& shared = VLDAppDelegate::vldCopeePastePref();
    shared.plainTextCopeePasteSpec()->setIncludeCopy(true);
    shared.richTextCopeePasteSpec()->setIncludeCopy(false);

    // Neither content, plain copying on: a copy with both text kinds off.
    const Ref<VLDCopyPastePref> none = app.vldCopeePastePrefWithString(false, false);
    // The result is either the shared object or a separate one, and comparing addresses tells
    // which. Had the flags been switched off on the shared object, the application's preferences
    // would have changed, so the test stops here in that case.
    ASSERT_NE(none.get(), &shared);
    EXPECT_FALSE(none->plainTextCopeePasteSpec()->includeCopy());
    EXPECT_FALSE(none->richTextCopeePasteSpec()->includeCopy());
    EXPECT_TRUE(shared.plainTextCopeePasteSpec()->includeCopy()) << "the application's stay as they were";

    // Both given, or a plain string alone while rich text is off: the application's own.
    EXPECT_EQ(app.vldCopeePastePrefWithString(true, true).get(), &shared);
    EXPECT_EQ(app.vldCopeePastePrefWithString(false, true).get(), &shared);
    // The same two flags in the other order give a separate object, so the arguments can't be
    // swapped. Plain copying stays on in it, as in the shared preferences.
    const Ref<VLDCopyPastePref> plain = app.vldCopeePastePrefWithString(true, false);
    EXPECT_NE(plain.get(), &shared);
    EXPECT_TRUE(plain->plainTextCopeePasteSpec()->includeCopy());
    // Loads the values of a newly made object into the shared one, so the flags set above don't
    // reach later tests.
    shared.loadPropertyListRepresentation(platform::make<VLDCopyPastePref>()->propertyListRepresentation());
}

// The first flag is the value to set and the second the one that undo brings back. Redo can return
// to true because undoing the swap records the opposite swap.
TEST_F(VLDAppSettingsTest, TextLinksSwapWithUndo) {
    VLDAppDelegate& app = makeDelegate();
    platform::UndoManager undo(&loop);
    // With grouping by event off, the test must open and close the group itself, and close it
    // before undo() is called.
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    app.swapWithUndoAllowTextLink(true, false, undo);
    undo.endUndoGrouping();
    EXPECT_TRUE(app.settings().allowTextLink);
    undo.undo();
    EXPECT_FALSE(app.settings().allowTextLink);
    undo.redo();
    EXPECT_TRUE(app.settings().allowTextLink);
}

TEST_F(VLDAppSettingsTest, SettingsObjectsOfOtherPartsAreRegisteredAndRestored) {
    // A stand-in for a settings class of another part: a count stored as "Count".
    class CountSettings : public VLDAppSettingsObject {
    public:
        platform::PlistValue propertyListRepresentation() const override {
            return PlistValue::dictionary({{"Count", str(std::to_string(count))}});
        }
        // The count is written as text and read as a number, so "12" in the list becomes 12.
        void loadPropertyListRepresentation(const PlistValue& list) override {
            count = static_cast<int>(list["Count"].integerValue());
        }
        // What a new object holds, and so what registration records as the default: the text "7"
        // is expected under the key.
        int count = 7;
    };
    struct CountMaker : AppSettingsObjectHooks {
        platform::Ref<VLDAppSettingsObject> makeSettingsObject() override {
            return platform::make<CountSettings>();
        }
    } counts;
    // The maker has to be in place before the defaults are registered, because registration takes
    // the default from an object it makes.
    installAppSettingsObjectHooks(VLDAppSettingsObjectKind::numerate, &counts);
    VLDAppDelegate::registerApplicationStateDefaults();
    EXPECT_EQ(VLDAppDelegate::appStateObjectForKey("DefaultNumerate.Tobrenn"),
              PlistValue::dictionary({{"Count", str("7")}}));

    // The kept 12 differs from the default 7, so finding 12 after the restore shows that the
    // stored state won over the registered one.
    storeStates({{"DefaultNumerate.Tobrenn", PlistValue::dictionary({{"Count", str("12")}})}});
    VLDAppDelegate& app = makeDelegate();
    app.restoreAppStates();
    ASSERT_TRUE(app.settings().vldNumerate);
    EXPECT_EQ(app.settings().vldNumerate->propertyListRepresentation()["Count"], str("12"));
    // A kind without a maker is left empty by the restore instead of failing, so code that uses
    // these settings objects must test them first.
    EXPECT_FALSE(app.settings().vldExport) << "no maker installed";
    // The hook holds the address of the local counts object and must be removed before that object
    // goes out of scope.
    installAppSettingsObjectHooks(VLDAppSettingsObjectKind::numerate, nullptr);
}

TEST_F(VLDAppSettingsTest, TheDefaultTextStyleIsRecordedAndTheNextLaunchLoadsItForNewText) {
    VLDTextStyle& forNew = VLDTextStyle::textStyleForNew();
    forNew.reset();
    VLDTextStyle chosen;
    chosen.applyUnderlineOrStrike(1, 1, platform::kUnderlineStyleAttributeName);
    chosen.setOblique(0.25);
    {
        VLDAppDelegate& app = makeDelegate();
        app.restoreAppStates();
        ASSERT_TRUE(appHooks());
        // Records the style for the next launch and leaves the style in use alone, which is why
        // the underline bits of forNew are still 0 afterwards.
        appHooks()->setDefaultTextStyle(chosen.propertyListRepresentation());
        EXPECT_EQ(VLDAppDelegate::appStateObjectForKey("DefaultTextStyle.Tobrenn")["UnderlineBits"],
                  str("1"));
        EXPECT_EQ(forNew.underlineBits(), 0u) << "recording leaves the running style to its caller";
    }
    // A second delegate plays the part of the next launch. It shares no settings object with the
    // first, so the style has to travel through the recorded state.
    VLDAppDelegate& next = makeDelegate();
    next.restoreAppStates();
    EXPECT_EQ(forNew.underlineBits(), 1u);
    // 0.25 is exact in binary and in its text form "0.25", so nothing is lost on the way through
    // the property list.
    EXPECT_DOUBLE_EQ(forNew.oblique(), 0.25);
    EXPECT_EQ(appHooks()->defaultTextStyle()["Oblique"], str("0.25"));
    forNew.reset();
}

TEST_F(VLDAppSettingsTest, TheStyleForNewTextAndItsFavouritesComeBackAfterARestart) {
    // The launch installs what the text commands tell the application.
    VLDAppDelegate::installLowerLayerHooks();
    VLDTextStyle& forNew = VLDTextStyle::textStyleForNew();
    forNew.reset();
    const Ref<const platform::Font> plain = forNew.fontForNew();
    std::string bold;
    {
        VLDAppDelegate& app = makeDelegate();
        app.restoreAppStates();
        // Bold and an underline chosen with nothing selected, a family used from a text's context menu.
        forNew.boldTextFont();
        forNew.applyUnderlineOrStrike(1, 1, platform::kUnderlineStyleAttributeName);
        bold = forNew.fontForNew()->fontName();
        const Ref<const platform::Font> used = platform::Font::defaultFont(12);
        forNew.favoritesWithFont(*used);
        ASSERT_EQ(forNew.fontFavorites().front(), used->familyName());
        // No save was asked for: the changes made above were recorded as they happened, through
        // the hooks installed at the top of the test.
        EXPECT_TRUE(VLDAppDelegate::appStateObjectForKey(kTextStyleForNewStateKey).isDictionary());
    }
    // Copied by value before the reset, so the reset can't alter the list that is expected later.
    const std::vector<std::string> favourites = forNew.fontFavorites();
    // Empties the running style so that what is found after the restart must come from the stored
    // state. The reset itself must not be recorded, or it would replace the bold style.
    forNew.reset();
    VLDAppDelegate& next = makeDelegate();
    next.restoreAppStates();
    EXPECT_EQ(forNew.fontForNew()->fontName(), bold);
    // Without this check the comparison of names above would also hold if boldTextFont() had
    // changed nothing.
    EXPECT_NE(bold, plain->fontName()) << "the font took the bold face";
    EXPECT_EQ(forNew.underlineBits(), 1u);
    EXPECT_EQ(forNew.fontFavorites(), favourites);
    forNew.reset();
}

// A kept style is taken whole or not at all. The list of 100000 favourites makes it unacceptable,
// and the launch then gives the complete factory style.
TEST_F(VLDAppSettingsTest, ADamagedKeptStyleForNewTextGivesTheFactoryStyleAtLaunch) {
    VLDTextStyle& forNew = VLDTextStyle::textStyleForNew();
    forNew.reset();
    const PlistValue factory = forNew.propertyListRepresentation();
    PlistValue damaged = factory;
    damaged.set("FontFavorites",
                PlistValue::array(platform::PlistArray(100000, PlistValue::string("Times"))));
    // A valid entry beside the bad one: if the style were loaded entry by entry, the underline
    // would be 1 and the comparison with the factory style would fail.
    damaged.set("UnderlineBits", PlistValue::string("1"));
    platform::PlistDictionary states;
    states.set(std::string(kTextStyleForNewStateKey), damaged);
    // Text where a dictionary belongs, so the recorded default style can't step in for the damaged
    // one.
    states.set("DefaultTextStyle.Tobrenn", PlistValue::string("not a style"));
    // A style for new text left from before, which the damaged one must not keep either.
    forNew.applyUnderlineOrStrike(2, 2, platform::kUnderlineStyleAttributeName);
    storeStates(std::move(states));
    VLDAppDelegate& app = makeDelegate();
    app.restoreAppStates();
    EXPECT_EQ(forNew.propertyListRepresentation(), factory);
    forNew.reset();
}

} // namespace
