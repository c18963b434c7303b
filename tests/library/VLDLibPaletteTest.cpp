/*
 * Runs a library palette over a real library and document while the application hooks, screens,
 * clock and pasteboard are fakes. The fixture fills the library with three graphic elements and
 * attaches the palette to the document; the tests then call palette actions and read the outcome
 * from the library, the document's edited flag, the requested window frame, the posted
 * notifications or the values left in the fake hooks. Screen frames and the clock are installed
 * through free functions, outside the fixture's own objects, so they must be taken out again
 * before other tests run.
 */
#include "library/VLDLibPalette.h"
#include "platform/ScreenFakes.h"

#include "preferences/AppHooksFakes.h"

#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "foundation/VLDStoredTimeStamp.h"
#include "library/LibPaletteClockHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibNameView.h"
#include "library/VLDLibPaletteMenu.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <regex>

using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

// The tests here look at names, order and edits, so a plain 10 by 10 square is enough of a
// graphic.
Ref<VLDLibElement> paletteSquareElement(const std::string& name) {
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)));
    return VLDLibGraphicElement::withGraphic(graphic, name, nullptr);
}

// Counts a notification's posts while it lives.
struct PalettePostCounter {
    // The observer is registered under this object's address and the handler captures the same
    // pointer, so a counter must stay where it was built; a copy would not be registered itself.
    explicit PalettePostCounter(std::string_view name) {
        platform::NotificationCenter::defaultCenter().addObserver(
            this, name, nullptr, [this](const platform::Notification&) { ++posts; });
    }
    // Unregistering by the same address keeps a later post from running the handler on a counter
    // that has gone out of scope.
    ~PalettePostCounter() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    int posts = 0;
};

// A library palette of a library document, with the application's services faked.
class LibraryPalette : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    // The elements go straight into the library's collection, past the palette, so the name view
    // is told of the new count afterwards. The names are unsorted and differ in case, which gives
    // the sort test something to reorder.
    LibraryPalette() {
        palette->setVLDLibDocument(document.get());
        for (const char* name : {"Charlie", "alpha", "Bravo"})
            library->libCollectionElement().addLibElement(paletteSquareElement(name));
        palette->libNameView().numberOfLibElementsChanged();
    }
    // The document was handed over as a bare pointer, so the palette lets go of it while it still
    // exists. A clock installed by a test is a local of that test's body, so its pointer must not
    // stay installed for the next test.
    ~LibraryPalette() override {
        palette->setVLDLibDocument(nullptr);
        installLibPaletteClockHooks(nullptr);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        library->libCollectionElement().loadElementNames(&found);
        return found;
    }
    // The pop-up action takes the menu's text and not a code. The result is dereferenced
    // unchecked, so the code must be one that has a name.
    std::string presentationName(std::int32_t code) const { return *VLDLib::presentationLibName(code, true); }

    // Members are built in this order and destroyed in reverse: the hooks are in place before the
    // palette exists and outlast it, and the library must precede the palette that is made from
    // it.
    FakeAppHooks hooks;
    Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
    Ref<VLDLib> library = platform::make<VLDLib>();
    Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
};

} // namespace

TEST_F(LibraryPalette, AFrameOffEveryScreenOpensAtTheFirstScreensTopRight) {
    installFakeScreenFrames(
        std::vector<Rect>{platform::makeRect(0, 0, 1440, 900), platform::makeRect(1440, 0, 1024, 768)});
    // The fallback position (1220, 565) is worked out from the first screen's 1440 by 900: 1440 -
    // 200 - 20 = 1220 and 900 - 300 - 35 = 565, which leaves 20 points at the right and 35 at the
    // top.
    struct Case {
        Rect stored;
        Rect placed;
    };
    const Case cases[] = {
        {platform::makeRect(100, 200, 200, 300), platform::makeRect(100, 200, 200, 300)},
        // Wholly on the second screen.
        {platform::makeRect(1500, 100, 200, 300), platform::makeRect(1500, 100, 200, 300)},
        // Partly off: across the two screens' edge, and below the bottom.
        {platform::makeRect(1300, 100, 200, 300), platform::makeRect(1220, 565, 200, 300)},
        {platform::makeRect(100, -10, 200, 300), platform::makeRect(1220, 565, 200, 300)},
    };
    for (const Case& c : cases) {
        library->setPaletteFrameLib(c.stored);
        palette->positionLibPalette();
        // Taking the request uses it up, while windowFrame goes on reporting the same frame, so
        // both are compared.
        EXPECT_EQ(palette->takeRequestedWindowFrame(), c.placed) << platform::stringFromRect(c.stored);
        EXPECT_EQ(palette->windowFrame(), c.placed);
    }
    // The fake frames would otherwise still be in force for tests that run later.
    platform::installScreenFramesHooks(nullptr);
}

TEST_F(LibraryPalette, SwitchingToButtonsAndBackKeepsEachSizeAndTheTopLeftCorner) {
    // The starting presentation is set on the library directly, before the counters exist, so the
    // posts counted below come from the menu action alone.
    library->setPresentationLib(VLDLib::kPresentationName);
    library->setButtonPaletteSize({150, 600});
    palette->setWindowFrame(platform::makeRect(300, 100, 250, 400));
    PalettePostCounter drops(VLDLibPalette::kDropAcceptanceCapabilityNotification);
    PalettePostCounter selections(VLDLibPalette::kLibraryViewSelectionDidChangeNotification);

    palette->presentationMainLibPopUpAction(presentationName(VLDLib::kPresentationButton));
    EXPECT_TRUE(palette->showsButtons());
    // Leaving the names stores the window's current size, 250 by 400, which is what the switch
    // back restores. The top edge stays at 100 + 400 = 500 whatever height the buttons bring.
    EXPECT_EQ(library->nonButtonPaletteSize(), (platform::Size{250, 400}));
    EXPECT_DOUBLE_EQ(platform::maxY(*palette->windowFrame()), 500);
    EXPECT_EQ(drops.posts, 1);
    EXPECT_EQ(selections.posts, 1);
    EXPECT_FALSE(palette->acceptsPropertyDrag());

    palette->presentationMainLibPopUpAction(presentationName(VLDLib::kPresentationName));
    EXPECT_EQ(&palette->currentPresentationLibView(), &palette->libNameView());
    // The bottom is found again from the kept top: 500 - 400 = 100. Taking the request here also
    // clears the way for the last check, which expects that no new one was made.
    EXPECT_EQ(palette->takeRequestedWindowFrame(), platform::makeRect(300, 100, 250, 400));
    EXPECT_EQ(drops.posts, 2);
    EXPECT_EQ(selections.posts, 2);
    EXPECT_TRUE(palette->acceptsPropertyDrag());

    // Between the names and the elements nothing is posted and the window keeps its frame.
    palette->presentationMainLibPopUpAction(presentationName(VLDLib::kPresentationElement));
    EXPECT_EQ(library->presentationLib(), VLDLib::kPresentationElement);
    palette->presentationMainLibPopUpAction(presentationName(VLDLib::kPresentationName));
    EXPECT_EQ(drops.posts, 2);
    EXPECT_EQ(selections.posts, 2);
    EXPECT_FALSE(palette->takeRequestedWindowFrame());
}

TEST_F(LibraryPalette, ChoosingThePresentationShownChangesAndMarksNothing) {
    library->setPresentationLib(VLDLib::kPresentationName);
    palette->setWindowFrame(platform::makeRect(300, 100, 250, 400));
    PalettePostCounter drops(VLDLibPalette::kDropAcceptanceCapabilityNotification);
    palette->presentationMainLibPopUpAction(presentationName(VLDLib::kPresentationName));
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(library->changeTimeStamp());
    EXPECT_FALSE(palette->takeRequestedWindowFrame());
    EXPECT_EQ(drops.posts, 0);
    // A real change raises the edited flag, which shows that the checks above were not passing on
    // a flag that cannot rise.
    palette->presentationMainLibPopUpAction(presentationName(VLDLib::kPresentationElement));
    EXPECT_TRUE(document->isDocumentEdited());
}

// The date moves through its whole life here: absent, so removal only warns; a day ahead, so
// removal goes through; passed, so it is dropped and the warning returns; then set far ahead and
// cleared by unticking the box.
TEST_F(LibraryPalette, RemovingWarnsUnlessABoxSetADateNotYetPassed) {
    constexpr double kNow = 1'700'000'000;
    struct Clock final : LibPaletteClockHooks {
        platform::Date now() const override { return platform::Date{seconds}; }
        double seconds = kNow;
    } clock;
    // A reference into the installed clock, so assigning to it moves the time the palette sees.
    double& now = clock.seconds;
    installLibPaletteClockHooks(&clock);
    int warnings = 0;
    palette->setDeleteWarningHandler([&warnings] { ++warnings; });
    palette->libNameView().selectLibElement(0);

    // With no date stored the action calls the handler and stops, so all three elements are still
    // there.
    palette->removeLibElementButtonAction();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(names().size(), 3u);

    // "Today": a day from now, in the shared time-stamp text.
    palette->todayShowAgainWarnLibDeleteAction(true);
    ASSERT_TRUE(hooks.nextWarnDate);
    EXPECT_DOUBLE_EQ(hooks.nextWarnDate->secondsSince1970, kNow + 86400);
    const std::string stamp(hooks.states.value("NextWarnLibNoUndoDeleteDate").stringValue());
    EXPECT_EQ(stamp, storedTimeStampString(platform::Date{kNow + 86400}));
    // The comparison above formats both sides with the same function and would pass for any
    // layout; the pattern pins the digits, the separators and the zero offset.
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \+0000)"))) << stamp;
    // The sheet was cancelled: the box stays in force and the next removal goes without a warning.
    now += 3600;
    // At 3600 seconds the limit of 86400 is still ahead, so the element at index 0, Charlie, goes
    // at once.
    palette->removeLibElementButtonAction();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Bravo"}));
    EXPECT_TRUE(document->isDocumentEdited());

    // A day later the warning is back, and the date is gone until a box is ticked again.
    now = kNow + 86401;
    // One second past the limit is enough: this call warns and wipes the date but removes nothing.
    // The confirmation below does the removal and takes alpha, now the first element.
    palette->removeLibElementButtonAction();
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(hooks.nextWarnDate);
    EXPECT_TRUE(hooks.states.value("NextWarnLibNoUndoDeleteDate").isNull());
    palette->okDeleteWarnLibDeleteAction();
    EXPECT_EQ(names(), (std::vector<std::string>{"Bravo"}));

    // Never is kept under the same key as an ordinary date far in the future, and unticking the
    // box deletes it like any other.
    palette->neverShowAgainWarnLibDeleteAction(true);
    EXPECT_EQ(hooks.states.value("NextWarnLibNoUndoDeleteDate").stringValue(), "4001-01-01 00:00:00 +0000");
    palette->neverShowAgainWarnLibDeleteAction(false);
    EXPECT_FALSE(hooks.nextWarnDate);
    EXPECT_TRUE(hooks.states.value("NextWarnLibNoUndoDeleteDate").isNull());
}

// The order is by character code, in which capitals come before small letters: B and C precede a.
TEST_F(LibraryPalette, SortReordersAndMarksTheLibraryEdited) {
    palette->sortLibraryPopUpAction();
    EXPECT_EQ(names(), (std::vector<std::string>{"Bravo", "Charlie", "alpha"}));
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(LibraryPalette, PasteItemsFollowThePasteboardsTypes) {
    const Ref<platform::MemoryPasteboard> pasteboard = platform::make<platform::MemoryPasteboard>("menu");
    // An empty pasteboard switches off Paste and the value items, while Copy below does not depend
    // on what the pasteboard holds.
    for (std::int64_t tag = VLDLibPaletteMenu::kPasteTag; tag <= VLDLibPaletteMenu::kLastValueTag; ++tag)
        EXPECT_FALSE(VLDLibPaletteMenu::validateMenuItemTag(tag, *pasteboard)) << tag;
    EXPECT_TRUE(VLDLibPaletteMenu::validateMenuItemTag(VLDLibPaletteMenu::kCopyTag, *pasteboard));

    // A plain colour: Paste and "Fill Color", and nothing that needs a graphic style.
    pasteboard->setData({1, 2, 3}, kColorPasteboardType);
    EXPECT_TRUE(VLDLibPaletteMenu::validateMenuItemTag(VLDLibPaletteMenu::kPasteTag, *pasteboard));
    EXPECT_TRUE(VLDLibPaletteMenu::validateMenuItemTag(VLDLibPaletteMenu::kFillColorTag, *pasteboard));
    EXPECT_FALSE(VLDLibPaletteMenu::validateMenuItemTag(VLDLibPaletteMenu::kLineStyleTag, *pasteboard));

    // Each of these types must enable its own item and no other value item. The tags are written
    // as numbers, so a renumbered menu constant shows up as a failure.
    const std::pair<std::int64_t, std::string_view> byType[] = {
        {221, kGradientFillPasteboardType}, {222, kPatternPasteboardType},   {223, kHatchPasteboardType},
        {224, kArrowPasteboardType},        {225, kBrushPasteboardType},     {226, kDashesPasteboardType},
        {227, kCrossoverPasteboardType},    {228, kShadowPasteboardType},    {229, kAnnotationPasteboardType},
        {230, kDimensionPasteboardType},
    };
    for (const auto& [tag, type] : byType) {
        // Types add up on a pasteboard, so without clearing it the previous type would keep its
        // item enabled.
        pasteboard->clearContents();
        pasteboard->setData({1}, type);
        for (std::int64_t other = VLDLibPaletteMenu::kFillColorTag; other <= VLDLibPaletteMenu::kLastValueTag; ++other)
            EXPECT_EQ(VLDLibPaletteMenu::validateMenuItemTag(other, *pasteboard), other == tag) << type << " " << other;
        EXPECT_TRUE(VLDLibPaletteMenu::validateMenuItemTag(VLDLibPaletteMenu::kPasteTag, *pasteboard)) << type;
    }
    // A graphic style is a fill colour, a line style and a graphic style.
    pasteboard->clearContents();
    pasteboard->setData({1}, kGraphicStylePasteboardType);
    for (std::int64_t tag : {218, 219, 220})
        EXPECT_TRUE(VLDLibPaletteMenu::validateMenuItemTag(tag, *pasteboard)) << tag;
}

TEST_F(LibraryPalette, TheMenuHoldsThePresentationsTheCopyAndPasteItemsSortAndMakeDefault) {
    const Ref<platform::Menu> menu = palette->buildMainLibPopup();
    std::vector<std::string> titles;
    for (const Ref<platform::MenuItem>& item : menu->items())
        titles.push_back(item->title());
    // The checks below index up to 9, so a shorter menu has to end the test here.
    ASSERT_EQ(titles.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3), VLDLib::presentationLibStrings());
    EXPECT_EQ(menu->itemWithTag(VLDLibPaletteMenu::kCopyTag)->title(), titles[4]);
    EXPECT_EQ(menu->itemWithTag(VLDLibPaletteMenu::kPasteTag)->title(), titles[5]);
    const Ref<platform::Menu>& special = menu->items()[6]->submenu();
    ASSERT_TRUE(special);
    for (std::int64_t tag = VLDLibPaletteMenu::kFillColorTag; tag <= VLDLibPaletteMenu::kLastValueTag; ++tag)
        EXPECT_NE(special->itemWithTag(tag), nullptr) << tag;
    EXPECT_EQ(titles[8], "Sort");
    EXPECT_EQ(titles[9], "Make Default");
    // The shown presentation is checked.
    EXPECT_EQ(menu->items()[1]->state(), platform::ControlState::on);
}

TEST_F(LibraryPalette, MakeDefaultHandsTheFrameAndFileOverAndRecordsTheLayoutState) {
    library->setPathLib("/tmp/libraries");
    library->setTitleLib("Doors");
    library->setPaletteFrameLib(platform::makeRect(40, 50, 200, 300));
    palette->makeDefaultPopUpAction();
    ASSERT_EQ(hooks.defaultLibraries.size(), 1u);
    const PlistValue& configuration = hooks.defaultLibraries.front();
    for (const char* key : {"xFrame", "yFrame", "FilePath"})
        EXPECT_FALSE(configuration[key].isNull()) << key;
    EXPECT_TRUE(hooks.states.value("OpenPalettesInfo").isDictionary());
}

// A new palette counts as still loading. The frame is stored either way; the flag decides whether
// storing it also marks the document.
TEST_F(LibraryPalette, AResizeDuringTheInitialLoadStoresTheFrameWithoutMarkingTheDocument) {
    ASSERT_TRUE(palette->initialLoadInProcess());
    palette->paletteResize(platform::makeRect(10, 20, 300, 400));
    EXPECT_EQ(library->paletteFrameLib(), platform::makeRect(10, 20, 300, 400));
    EXPECT_FALSE(document->isDocumentEdited());
    palette->setInitialLoadInProcess(false);
    palette->paletteResize(platform::makeRect(10, 20, 320, 400));
    EXPECT_TRUE(document->isDocumentEdited());
}

// With neither a title nor a file there is no name at all. The file gives its last path component
// without the extension, and a title set on the library wins over it.
TEST_F(LibraryPalette, TheTitleFallsBackToTheDocumentsName) {
    EXPECT_FALSE(palette->titleOrDisplayNameLib());
    document->setFileURL("/tmp/Furniture.vmdrawlib");
    EXPECT_EQ(palette->titleOrDisplayNameLib(), "Furniture");
    library->setTitleLib("Doors");
    EXPECT_EQ(palette->titleOrDisplayNameLib(), "Doors");
}
