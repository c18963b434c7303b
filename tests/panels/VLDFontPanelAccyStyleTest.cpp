// The font panel accessory's style controls: the colour well, the current, default and set-as-default
// buttons, the family pop-up with the favourites first and the selection's families beside it.

#include "panels/MainWindowDocumentFake.h"
#include "panels/VLDFontPanelAccy.h"

#include "canvas/VLDDocumentView.h"
#include "panels/VLDPanel.h"
#include "platform/FontPanelFakes.h"
#include "preferences/AppHooksFakes.h"
#include "text/VLDEditTextView.h"
#include "text/VLDFontPopups.h"
#include "text/VLDTextArea.h"
#include "window/WindowFixture.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Ref;

namespace {

Ref<const platform::Color> red() {
    return platform::Color::calibratedRGB(1, 0, 0);
}

// Converts to calibrated RGB before reading components, as a colour may come in another colour
// space. A null colour or a failed conversion counts as not red.
bool isRed(const platform::Color* color) {
    const Ref<const platform::Color> rgb =
        color ? color->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace) : nullptr;
    return rgb && rgb->redComponent() == 1 && rgb->greenComponent() == 0 && rgb->blueComponent() == 0;
}

// A drawing with one selected text, its window the main one, the shared font panel shown.
class FontPanelAccyStyleTest : public WindowFixture {
    MainWindowDocumentFake frontDocument{document};

protected:
    // Order counts: the base fixture comes first, the hooks then name its document as the front
    // one, and the accessory is shown last, when there is a drawing for it to work on.
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        installMainWindowDocumentHooks(&frontDocument);
        // Event grouping is off so that step alone decides where an undo group begins and ends.
        document->undoManager()->setGroupsByEvent(false);
        text = VLDTextArea::textAreaWithString("hello", 200);
        document->addGraphic(text);
        // The style for new text is shared between tests, so it is reset here and again in
        // TearDown.
        style().reset();
        accessory.toggleFontPanel();
    }
    void TearDown() override {
        // A toggle, not a hide: it closes the panel because SetUp opened it and the tests leave it
        // open.
        accessory.toggleFontPanel();
        style().reset();
        installMainWindowDocumentHooks(nullptr);
        text = nullptr;
        WindowFixture::TearDown();
    }
    VLDTextStyle& style() { return VLDTextStyle::textStyleForNew(); }
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Gives null when the character at index carries no colour attribute, which isRed reads as not
    // red.
    const platform::Color* textColorAt(std::size_t index) {
        const platform::AttributeValue* value =
            text->vldContents()->attributeAtIndex(platform::kForegroundColorAttributeName, index);
        return value ? value->color().get() : nullptr;
    }
    // Everything the action registers lands in one undo group, so a single undo takes it all back.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }

    FakeFontPanelScope fonts;
    FakeAppHooks hooks;
    VLDFontPanelAccy& accessory = VLDFontPanelAccy::sharedFontPanelAccyView();
    Ref<VLDTextArea> text;
};

TEST_F(FontPanelAccyStyleTest, TheSelectionsFamiliesShowTheFirstAndListTheRest) {
    // The first family becomes the selected one and the rest are joined with commas behind "plus:
    // "; a single family leaves that text empty.
    accessory.updateWithSelectedFontFamilies({"Times", "Monaco", "Symbol"});
    EXPECT_EQ(accessory.panelState().selectedFamily, "Times");
    EXPECT_EQ(accessory.panelState().multipleFamilies, "plus: Monaco, Symbol");
    accessory.updateWithSelectedFontFamilies({"Monaco"});
    EXPECT_EQ(accessory.panelState().multipleFamilies, "");
    accessory.updateWithSelectedFontFamilies({});
    EXPECT_EQ(accessory.panelState().selectedFamily, "Monaco") << "no families change nothing";

    // A selected text of two families: both gathered once each, the panel told it shows several.
    const Ref<platform::MutableAttributedString> runs = platform::make<platform::MutableAttributedString>();
    // Appends one run with its own font at 12 points; runs is captured by reference and grows with
    // each call.
    const auto run = [&runs](const char16_t* characters, const char* family) {
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::withFamily(family, 12));
        runs->appendAttributedString(platform::AttributedString(characters, attributes));
    };
    run(u"ab", "DejaVu Serif");
    run(u"cd", "DejaVu Sans");
    run(u"ef", "DejaVu Serif");
    text->setVLDContents(runs->attributedSubstringFromRange(platform::makeRange(0, runs->length())));
    accessory.updateWithSelectedGraphics({text});
    // The runs are Serif, Sans, Serif; the repeated Serif is dropped, so one extra family is left
    // to list.
    EXPECT_EQ(accessory.panelState().selectedFamily, "DejaVu Serif");
    EXPECT_EQ(accessory.panelState().multipleFamilies, "plus: DejaVu Sans");
    EXPECT_TRUE(fonts.panel().isMultiple());
    // Range (1, 4) covers "bcde", which touches all three runs. This function gives one entry per
    // run, so Serif appears twice.
    EXPECT_EQ(VLDFontPanelAccy::fontFamiliesWithAttributedString(*runs, platform::makeRange(1, 4)),
              (std::vector<std::string>{"DejaVu Serif", "DejaVu Sans", "DejaVu Serif"}));
}

TEST_F(FontPanelAccyStyleTest, ThePopupListsTheFavouritesAlphabeticallyThenTheRest) {
    accessory.setFavoriteFamilies({"DejaVu Serif", "Not Installed", "DejaVu Sans"});
    // A null font adds no favourite, and the selected family is then that of the style for new
    // text.
    accessory.buildRecentFontPopupWithFont(nullptr);
    const std::vector<std::string>& shown = accessory.panelState().families;
    std::vector<std::string> rest = platform::FontManager::availableFontFamilies();
    std::erase(rest, "DejaVu Serif");
    std::erase(rest, "DejaVu Sans");
    std::sort(rest.begin(), rest.end());
    // Expected layout: the installed favourites sorted, two fixed titles, then the remaining
    // families sorted, without repeating the favourites.
    std::vector<std::string> expected = {"DejaVu Sans", "DejaVu Serif", std::string(kFontPlaceholderTitle),
                                         std::string(kFontBlankTitle)};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(shown, expected) << "favourites the system lacks are left out";
    EXPECT_EQ(accessory.panelState().selectedFamily, style().fontForNew()->familyName());

    // A font's family becomes the first favourite; a thirteenth pushes the oldest out.
    std::vector<std::string> twelve;
    // Names run from Family 0 to Family 11, so after one insertion at the front Family 11 falls
    // off and Family 10 is last.
    for (int i = 0; i < 12; ++i)
        twelve.push_back("Family " + std::to_string(i));
    accessory.setFavoriteFamilies(twelve);
    accessory.buildRecentFontPopupWithFont(platform::Font::withFamily("DejaVu Serif", 12));
    EXPECT_EQ(accessory.favoriteFamilies().size(), 12u);
    EXPECT_EQ(accessory.favoriteFamilies().front(), "DejaVu Serif");
    EXPECT_EQ(accessory.favoriteFamilies().back(), "Family 10");
    EXPECT_EQ(accessory.panelState().selectedFamily, "DejaVu Serif");
    EXPECT_EQ(style().propertyListRepresentation()["FontFavorites"].at(0).stringValue(), "DejaVu Serif")
        << "the favourites are saved with the style for new text";
}

TEST_F(FontPanelAccyStyleTest, AColourColoursTheSelectedTextOnlyOrTheNewTextStyle) {
    // Nothing selected: the style for new text, undoable.
    step([&] { accessory.fontTextColorAction(red()); });
    EXPECT_TRUE(isRed(style().textColor().get()));
    EXPECT_EQ(undo().undoActionName(), "Change Text Color");
    undo().undo();
    EXPECT_FALSE(isRed(style().textColor().get()));
    EXPECT_TRUE(accessory.panelState().colorWellEnabled);

    // A selected text: only the text.
    view().selectGraphic(text);
    // The undo above took the red out of the style for new text, so a red style after this step
    // would mean the action wrote to both.
    step([&] { accessory.fontTextColorAction(red()); });
    EXPECT_TRUE(isRed(textColorAt(0)));
    EXPECT_FALSE(isRed(style().textColor().get())) << "the style for new text stays";
    EXPECT_TRUE(isRed(accessory.panelState().wellColor.get())) << "the well shows the text's colour";
    undo().undo();
    EXPECT_FALSE(isRed(textColorAt(0)));
}

TEST_F(FontPanelAccyStyleTest, AColourWhileEditingColoursTheTextAndTheNewTextStyleAsOneStep) {
    view().selectGraphic(text);
    view().startEditingGraphic(*text, nullptr);
    ASSERT_TRUE(text->isBeingEdited());
    // Selects all five characters of "hello", so the check at index 0 falls inside the coloured
    // range.
    text->editTextView()->setSelectedRange(platform::makeRange(0, 5));
    step([&] { accessory.fontTextColorAction(red()); });
    // Reads the edit view's storage rather than the text's own contents, as that is what is being
    // edited.
    const platform::AttributeValue* edited =
        text->editTextView()->textStorage()->contents()->attributeAtIndex(
            platform::kForegroundColorAttributeName, 0);
    EXPECT_TRUE(edited && isRed(edited->color().get()));
    EXPECT_TRUE(isRed(style().textColor().get()));
    EXPECT_EQ(undo().undoActionName(), "Change Text Color");
    undo().undo();
    EXPECT_FALSE(isRed(style().textColor().get()));
    // The attribute is fetched again after the undo, as the earlier pointer may belong to replaced
    // contents. It may now be null or hold another colour; both pass.
    const platform::AttributeValue* undone =
        text->editTextView()->textStorage()->contents()->attributeAtIndex(
            platform::kForegroundColorAttributeName, 0);
    EXPECT_FALSE(undone && isRed(undone->color().get())) << "one step undoes both";
    // Editing ends before TearDown drops the text and takes the window down.
    view().endEditing();
}

TEST_F(FontPanelAccyStyleTest, TheCurrentButtonTakesTheSelectedTextsLookWithThePanelsFont) {
    platform::TextAttributes look;
    look.set(platform::kForegroundColorAttributeName, red());
    look.set(platform::kObliquenessAttributeName, 0.3);
    // Underline is 1 and strikethrough 2, so mixing up the two would show in the checks below.
    look.set(platform::kUnderlineStyleAttributeName, std::int64_t{1});
    look.set(platform::kStrikethroughStyleAttributeName, std::int64_t{2});
    look.set(platform::kFontAttributeName, platform::Font::withFamily("DejaVu Sans", 20));
    text->setVLDContents(platform::make<platform::AttributedString>(std::string_view("styled"), look));
    view().selectGraphic(text);
    accessory.setFavoriteFamilies({"DejaVu Sans Mono"});
    // The panel's font differs from the text's in family and size (Serif 30 against Sans 20), so
    // the checks below tell which of them was taken.
    fonts.panel().setPanelFont(platform::Font::withFamily("DejaVu Serif", 30), false);

    accessory.fontCurrentAction();
    EXPECT_TRUE(isRed(style().textColor().get()));
    EXPECT_DOUBLE_EQ(style().oblique(), 0.3);
    EXPECT_EQ(style().underlineBits(), 1u);
    EXPECT_EQ(style().strikeThroughBits(), 2u);
    EXPECT_EQ(style().fontForNew()->familyName(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(style().fontForNew()->pointSize(), 30);
    EXPECT_EQ(accessory.favoriteFamilies(), (std::vector<std::string>{"DejaVu Sans Mono"}))
        << "the user's favourites stay";
    EXPECT_FALSE(hooks.states.contains("DefaultTextStyle.Tobrenn")) << "only set-as-default records";

    // Writes the style to the stored states, from which fontDefaultAction brings it back below.
    accessory.setCurrentAsDefaultAction();
    const platform::PlistValue recorded = hooks.states.value("DefaultTextStyle.Tobrenn");
    ASSERT_TRUE(recorded.isDictionary());
    EXPECT_EQ(recorded["UnderlineBits"].stringValue(), "1");

    // With no selection and the style reset, the red and the Serif seen below have to come from
    // the recorded default.
    view().clearSelection();
    style().reset();
    accessory.fontDefaultAction();
    EXPECT_TRUE(isRed(style().textColor().get())) << "the default style comes back";
    EXPECT_EQ(style().fontForNew()->familyName(), "DejaVu Serif");
}

} // namespace
