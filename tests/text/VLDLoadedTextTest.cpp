/*
 * Checks how stamps, text graphics that fill themselves in, get their text from a document.
 * StampFixture installs one set of fake hooks globally and hands out stamps bound to its fake
 * document; a test changes hook fields, has a stamp load its text and compares the characters, the
 * box or the redisplayed areas. The hooks pointer is shared by the whole process, so one fixture
 * may live at a time, and stamps must go before the fixture they came from. The later tests cover
 * refreshing a list of graphics, moving a stamp, and reading stored dates back.
 */
#include "text/LoadedTextHooks.h"
#include "text/PageNofNStamp.h"
#include "text/VLDPathStamp.h"
#include "text/VLDTimeStamps.h"

#include "foundation/VLDStoredTimeStamp.h"
#include "foundation/VLDTimeFormat.h"
#include "model/GraphicFakes.h"
#include "model/VLDGroup.h"

#include "platform/AttributedString.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// 2026-03-01 12:00:00 UTC and a day later.
constexpr platform::Date kCreated{1772366400};
constexpr platform::Date kSaved{1772452800};

// The answers ignore the document they are asked about and read the fields at the moment of the
// call, so a test can change a field between two loads and see the new value in the second.
struct FakeStampHooks : LoadedTextHooks {
    std::optional<std::string> documentFilePath(const GraphicDocument&) const override { return path; }
    std::int64_t numberOfPagesWithGraphics(const GraphicDocument&) const override { return pages; }
    std::optional<platform::Date> createTimeStamp(const GraphicDocument&) const override { return created; }
    std::optional<platform::Date> changeTimeStamp(const GraphicDocument&) const override { return changed; }
    std::optional<platform::Date> saveTimeStamp(const GraphicDocument&) const override { return saved; }
    bool saveWasAutosave(const GraphicDocument&) const override { return autosave; }
    Ref<const VLDTimeFormat> documentTimeFormat(const GraphicDocument&) const override { return format; }

    // No value means the drawing has no file yet; the path stamp then shows its prefix alone.
    std::optional<std::string> path;
    std::int64_t pages = 1;
    std::optional<platform::Date> created = kCreated;
    std::optional<platform::Date> changed = kCreated;
    // Empty until a test sets it, which stands for a drawing that was never saved. The created and
    // changed dates, by contrast, are present from the start.
    std::optional<platform::Date> saved;
    bool autosave = false;
    // Held as a mutable reference although the hook returns it as const, so a test can switch the
    // title off in the very object the stamps are given.
    Ref<VLDTimeFormat> format = platform::make<VLDTimeFormat>();
};

// A drawing of pages 1000 wide side by side, answering stamps through fake hooks.
struct StampFixture {
    FakeDocument doc;
    FakeStampHooks hooks;

    // Runs for each fixture, and the table tests build one per row, so registering the graphic
    // classes has to bear repetition within a process.
    StampFixture() {
        registerTextGraphicClasses();
        installLoadedTextHooks(&hooks);
    }
    // The installed pointer leads to a member of this fixture, so it has to be cleared before that
    // member is gone.
    ~StampFixture() { installLoadedTextHooks(nullptr); }

    // The stamp is given the address of the fixture's document, so a test declares the fixture
    // first and its stamps after it. The default box starts at x 10, inside the first page.
    template <typename Kind> Ref<Kind> stamp(Rect box = platform::makeRect(10, 20, 40, 15)) {
        Ref<Kind> made = platform::make<Kind>();
        made->setGraphicDocument(&doc);
        made->setHiddenBounds(box);
        return made;
    }
    // Hands out the view's own list rather than a copy, so clearing it through this call makes
    // later counts start at zero.
    std::vector<VLDGraphic*>& invalidated() { return doc.controller.view.invalidated; }
};

std::string textOf(const VLDTextArea& area) {
    return area.vldContents()->utf8String();
}

// Expected dates come from a default format instead of being spelled out. The result has no title
// in it; the expectations put one in front where a stamp should show it.
std::string formatted(platform::Date date) {
    return VLDTimeFormat().formatedTime(date);
}

} // namespace

// The page rows turn on the box's left edge with pages 1000 wide. A box from 1990 to 2030 reaches
// into page 3, but its corner gives 1990 / 1000 = 1 full page before it, hence page 2. The total
// in "2 of 3" comes from the hooks, not from the box.
TEST(VLDLoadedText, EachKindAssemblesItsTextFromTheDocument) {
    struct Case {
        const char* name;
        // May be left empty when the default hook answers suit the row.
        std::function<void(FakeStampHooks&)> setUp;
        std::function<Ref<VLDLoadedText>(StampFixture&)> make;
        std::string expected;
    };
    const Case cases[] = {
        {"plain loaded text is empty", {}, [](StampFixture& f) { return f.stamp<VLDLoadedText>(); }, ""},
        {"plain time stamp is empty", {}, [](StampFixture& f) { return f.stamp<VLDTimeStamp>(); }, ""},
        {"path of the file", [](FakeStampHooks& h) { h.path = "/home/ann/plan.vld"; },
         [](StampFixture& f) { return f.stamp<VLDPathStamp>(); }, "Path: /home/ann/plan.vld"},
        {"no file yet shows the prefix alone",
         {},
         [](StampFixture& f) { return f.stamp<VLDPathStamp>(); },
         "Path: "},
        {"page of the top-left corner",
         {},
         [](StampFixture& f) { return f.stamp<VLDPageStamp>(platform::makeRect(1990, 0, 40, 15)); },
         "Page: 2"},
        {"single page layout", {}, [](StampFixture& f) { return f.stamp<PageNofNStamp>(); }, "Page: 1 of 1"},
        {"pages with graphics", [](FakeStampHooks& h) { h.pages = 3; },
         [](StampFixture& f) { return f.stamp<PageNofNStamp>(platform::makeRect(1500, 0, 40, 15)); },
         "Page: 2 of 3"},
        {"creation date with its title",
         {},
         [](StampFixture& f) { return f.stamp<VLDCreateTimeStamp>(); },
         "Create Time Stamp: " + formatted(kCreated)},
        {"title switched off gives the date alone",
         [](FakeStampHooks& h) { h.format->setIncludeTitleTimeFormat(false); },
         [](StampFixture& f) { return f.stamp<VLDChangeTimeStamp>(); }, formatted(kCreated)},
        {"never saved",
         {},
         [](StampFixture& f) { return f.stamp<VLDSaveTimeStamp>(); },
         "Save Time Stamp: Document has not been saved."},
        {"saved by hand", [](FakeStampHooks& h) { h.saved = kSaved; },
         [](StampFixture& f) { return f.stamp<VLDSaveTimeStamp>(); },
         "Save Time Stamp: " + formatted(kSaved)},
        {"saved by an autosave",
         [](FakeStampHooks& h) {
             // The date and the flag are set together: the date gives the moment shown, the flag
             // only the suffix, which carries a space on both sides of its parentheses.
             h.saved = kSaved;
             h.autosave = true;
         },
         [](StampFixture& f) { return f.stamp<VLDSaveTimeStamp>(); },
         "Save Time Stamp: " + formatted(kSaved) + " (autosave) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per row keeps one row's hook answers out of the next; the old one has
        // removed its hooks by the time this one installs its own.
        StampFixture fixture;
        // Calling an empty std::function throws, so rows without a set-up are skipped here.
        if (c.setUp)
            c.setUp(fixture.hooks);
        const Ref<VLDLoadedText> stamp = c.make(fixture);
        stamp->loadText();
        EXPECT_EQ(textOf(*stamp), c.expected);
    }
}

// The document's format has its title on, so a date without a title in the result can only come
// from the stamp's own format.
TEST(VLDLoadedText, OwnFormatWinsOverTheDocumentsAndTravelsWithCopies) {
    StampFixture fixture;
    const Ref<VLDCreateTimeStamp> stamp = fixture.stamp<VLDCreateTimeStamp>();
    VLDTimeFormat untitled;
    untitled.setIncludeTitleTimeFormat(false);
    stamp->loadTimeFormat(untitled);
    // Turning the title back on in the caller's object would show through if the stamp had kept a
    // reference to it.
    untitled.setIncludeTitleTimeFormat(true);
    EXPECT_FALSE(stamp->useTimeFormat()->includeTitleTimeFormat()) << "the stamp keeps a copy";
    const auto copied = platform::refCast<VLDCreateTimeStamp>(stamp->copy());
    ASSERT_TRUE(copied);
    // The creation date is asked for through the document, so the copy is bound to one before it
    // loads.
    copied->setGraphicDocument(&fixture.doc);
    copied->loadText();
    EXPECT_EQ(textOf(*copied), formatted(kCreated));
}

TEST(VLDLoadedText, AnUnchangedTextChangesAndRedisplaysNothing) {
    StampFixture fixture;
    const Ref<VLDPathStamp> stamp = fixture.stamp<VLDPathStamp>();
    stamp->loadText();
    // Holding a reference keeps the old text alive, so its address cannot be reused and the
    // pointer comparison below really means the contents were not replaced by an equal text.
    const Ref<const platform::AttributedString> before = stamp->vldContents();
    const Rect box = stamp->hiddenBounds();
    // The first load changed the text, so what it redisplayed is dropped before the second load is
    // measured.
    fixture.invalidated().clear();
    stamp->loadText();
    EXPECT_EQ(stamp->vldContents().get(), before.get());
    EXPECT_EQ(stamp->hiddenBounds(), box);
    EXPECT_TRUE(fixture.invalidated().empty());
}

TEST(VLDLoadedText, AReplacedTextKeepsItsFirstCharacterStyleAndNeverWraps) {
    StampFixture fixture;
    const Ref<VLDPathStamp> stamp = fixture.stamp<VLDPathStamp>(platform::makeRect(30, 40, 20, 15));
    stamp->loadText();
    ASSERT_EQ(textOf(*stamp), "Path: ");
    EXPECT_TRUE(stamp->vldContents()->attributesAtIndex(0).font())
        << "an empty stamp takes the new-text style";
    // The user styles the stamp.
    platform::TextAttributes big;
    big.set(platform::kFontAttributeName, platform::Font::defaultFont(30));
    // A single character carries the user's 30 point font; the load that follows must spread it
    // over the whole replacement.
    stamp->setVLDContents(platform::make<platform::AttributedString>(std::string_view("P"), big));
    stamp->loadText();
    // Measured after the reload at 30 points with the short text, so the same height later shows
    // that only the width grew.
    const double oneLine = stamp->hiddenBounds().size.height;

    fixture.hooks.path = "/a/very/long/folder/name/that/goes/on/and/on/and/on/drawing.vld";
    fixture.invalidated().clear();
    stamp->loadText();
    EXPECT_EQ(textOf(*stamp), "Path: " + *fixture.hooks.path);
    // Character 20 lies beyond the six characters of the old "Path: ", so its font shows that the
    // style reaches newly added text.
    const Ref<const platform::Font> font = stamp->vldContents()->attributesAtIndex(20).font();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pointSize(), 30);
    const Rect box = stamp->hiddenBounds();
    EXPECT_EQ(box.origin, (Point{30, 40})) << "the top-left corner stays";
    EXPECT_GT(box.size.width, 600);
    EXPECT_DOUBLE_EQ(box.size.height, oneLine) << "one line, not wrapped";
    EXPECT_EQ(fixture.invalidated().size(), 2u) << "old and new areas";
}

// Runs in two rounds over the same stamps. While they are selected, changed hook answers reach
// only the save stamp; once they are deselected, the path, page and change stamps catch up and the
// user stamp still keeps its moment.
TEST(VLDLoadedText, DrawingRefreshesOnlyUnselectedStampsAndTheSaveStamp) {
    StampFixture fixture;
    fixture.hooks.saved = kSaved;
    const Ref<VLDPathStamp> path = fixture.stamp<VLDPathStamp>();
    const Ref<PageNofNStamp> page = fixture.stamp<PageNofNStamp>();
    const Ref<VLDChangeTimeStamp> change = fixture.stamp<VLDChangeTimeStamp>();
    const Ref<VLDSaveTimeStamp> save = fixture.stamp<VLDSaveTimeStamp>();
    const Ref<VLDUserTimeStamp> user = fixture.stamp<VLDUserTimeStamp>();
    const std::vector<Ref<VLDGraphic>> all{path, page, change, save, user};
    for (const Ref<VLDGraphic>& graphic : all)
        static_cast<VLDLoadedText&>(*graphic).loadText();
    const std::string userText = textOf(*user);
    for (const Ref<VLDGraphic>& graphic : all)
        graphic->setSelected(true);

    fixture.hooks.path = "/b.vld";
    fixture.hooks.pages = 4;
    fixture.hooks.changed = kSaved;
    // One day after the date already shown, so an unrefreshed save stamp would fail the
    // comparison.
    fixture.hooks.saved = platform::Date{kSaved.secondsSince1970 + 86400};
    VLDLoadedText::reloadLoadedTexts(all);
    EXPECT_EQ(textOf(*path), "Path: ");
    EXPECT_EQ(textOf(*page), "Page: 1 of 1");
    EXPECT_EQ(textOf(*change), "Change Time Stamp: " + formatted(kCreated));
    EXPECT_EQ(textOf(*save), "Save Time Stamp: " + formatted(*fixture.hooks.saved));

    for (const Ref<VLDGraphic>& graphic : all)
        graphic->setSelected(false);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGraphicDocument(&fixture.doc);
    // The path stamp is passed on only inside the group, so its new text proves that the refresh
    // looks into groups.
    group->setGroupArray({path});
    VLDLoadedText::reloadLoadedTexts({group, page, change, user});
    EXPECT_EQ(textOf(*path), "Path: /b.vld") << "a stamp inside a group";
    EXPECT_EQ(textOf(*page), "Page: 1 of 4");
    EXPECT_EQ(textOf(*change), "Change Time Stamp: " + formatted(kSaved));
    EXPECT_EQ(textOf(*user), userText) << "the user's moment is never redrawn";
    // A level of zero shows that the refresh closed whatever undo grouping it may have opened.
    EXPECT_EQ(fixture.doc.undo->groupingLevel(), 0);
    EXPECT_FALSE(fixture.doc.undo->canUndo()) << "a refresh is no edit";
    EXPECT_FALSE(path->typingWatch().typingWatchArmed());
}

TEST(VLDLoadedText, AMovedPageStampShowsItsNewPageAtOnce) {
    StampFixture fixture;
    const Ref<VLDPageStamp> stamp = fixture.stamp<VLDPageStamp>(platform::makeRect(900, 0, 40, 15));
    stamp->loadText();
    ASSERT_EQ(textOf(*stamp), "Page: 1");
    // The move adds 200 to a left edge of 900, giving 1100 and so page 2. No load is asked for
    // afterwards; the move itself has to bring the text up to date.
    fixture.doc.controller.view.moveGraphic(*stamp, {0, 0}, {200, 0});
    EXPECT_EQ(textOf(*stamp), "Page: 2");
}

TEST(VLDLoadedText, StoredDatesAndFormatsReadBackOrAreDropped) {
    StampFixture fixture;
    const Ref<VLDUserTimeStamp> user = fixture.stamp<VLDUserTimeStamp>();
    user->setTimeStampDate(kCreated);
    VLDTimeFormat untitled;
    untitled.setIncludeTitleTimeFormat(false);
    user->loadTimeFormat(untitled);
    const PlistValue stored = user->propertyListRepresentation();
    EXPECT_EQ(stored["TimeStampDate"].stringValue(), storedTimeStampString(kCreated));
    ASSERT_TRUE(stored["TimeFormat"].isDictionary());

    const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    const auto readUser = platform::refCast<VLDUserTimeStamp>(read);
    ASSERT_TRUE(readUser);
    readUser->setGraphicDocument(&fixture.doc);
    // Emptying the contents first makes sure that the text checked below is built from the stored
    // date and format, not read back with the characters.
    readUser->setVLDContents(platform::make<platform::AttributedString>());
    readUser->loadText();
    EXPECT_EQ(textOf(*readUser), formatted(kCreated)) << "the stored moment, not the moment of reading";

    // Each row spoils both entries at once. A bad entry must cost only itself: the stamp still
    // reads, just without a date.
    struct Bad {
        const char* name;
        PlistValue date;
        PlistValue format;
    };
    const Bad bad[] = {
        {"not a date", PlistValue::string("yesterday at noon"), PlistValue::string("short")},
        {"wrong kinds", PlistValue::integer(12), PlistValue::array()},
        {"empty", PlistValue::string(""), PlistValue::dictionary()},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        // Both keys are overwritten in each row, so no damage is carried over from the row before.
        PlistValue damaged = stored;
        damaged.mutableDictionary()->set("TimeStampDate", b.date);
        damaged.mutableDictionary()->set("TimeFormat", b.format);
        const auto stamp = platform::refCast<VLDUserTimeStamp>(
            VLDGraphic::graphicWithPropertyListRepresentation(damaged, nullptr));
        ASSERT_TRUE(stamp);
        EXPECT_FALSE(stamp->timeStampDate());
        stamp->setGraphicDocument(&fixture.doc);
        // Asking for the text is what gives the stamp its date, so the check for a missing date
        // has to come before this line.
        EXPECT_FALSE(stamp->theLoadedText().value_or("").empty());
        EXPECT_TRUE(stamp->timeStampDate()) << "takes the moment it is first shown";
    }
}
