// The font popups of the panels: point sizes, kerning titles and marks, the style summary with its trait
// items, and the underline popup's marks.

#include "text/VLDFontPopups.h"

#include "foundation/VLDProgramFonts.h"

#include "platform/Controls.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::ControlState;
using platform::Ref;

namespace font_popups_tests {

// A null font leaves the attributes without a font key, and that is how the tests below say "no
// font". The key is not set to an empty value.
platform::TextAttributes withFont(const Ref<const platform::Font>& font) {
    platform::TextAttributes attributes;
    if (font)
        attributes.set(platform::kFontAttributeName, font);
    return attributes;
}

// Reads the popup's current menu in item order, so comparing the result checks count, order and
// wording together. It works the same whether the popup has its own menu or the shared family
// menu.
std::vector<std::string> titlesOf(const platform::PopUpButton& popup) {
    std::vector<std::string> titles;
    for (const Ref<platform::MenuItem>& item : popup.menu().items())
        titles.push_back(item->title());
    return titles;
}

// Each row builds the size menu for one font and compares the whole list, so a missing, doubled or
// misplaced size fails as well as a wrong selection.
TEST(FontPopups, SizesListTheStandardOnesWithTheFontsOwnInOrder) {
    struct Case {
        const char* name;
        double size; // 0: no font
        // Index at which the font's own size is expected among the standard ones; nullopt means
        // the list stays as it is.
        std::optional<std::size_t> insertedAt;
        std::string selected;
    };
    // The sizes 9 to 18 take indexes 0 to 6, so 20 lands at 7, just before 24. The standard list
    // has 15 entries, so index 15 puts 300 after 288. 12.5 adds nothing and selects the 12 already
    // there.
    const Case cases[] = {
        {"12.5 selects 12", 12.5, std::nullopt, "12"},
        {"20 goes between 18 and 24", 20, 7, "20"},
        {"300 is appended", 300, 15, "300"},
        {"no font inserts 0 first", 0, 0, "0"},
    };
    const std::vector<std::string> standard{"9",  "10", "11", "12", "13", "14",  "18", "24",
                                            "36", "48", "64", "72", "96", "144", "288"};
    for (const Case& c : cases) {
        platform::PopUpButton popup;
        // This leftover item has to be gone after the build, since the comparison below allows no
        // extra title.
        popup.addItemWithTitle("stale");
        buildTextFontSizeMenu(popup, withFont(c.size > 0 ? platform::Font::defaultFont(c.size) : nullptr));
        std::vector<std::string> expected = standard;
        // The selected title is also the inserted one, so a row gives the text once.
        if (c.insertedAt)
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(*c.insertedAt), c.selected);
        EXPECT_EQ(titlesOf(popup), expected) << c.name;
        EXPECT_EQ(popup.titleOfSelectedItem(), c.selected) << c.name;
    }
}

TEST(FontPopups, KerningItemsTellTheKerning) {
    struct Case {
        const char* name;
        std::optional<double> kern;
        std::string title;
        bool defaultMarked;
        bool noneMarked;
    };
    // A missing kerning attribute and a kerning of 0 are different states: the first is the
    // default, the second is kerning turned off. Other values appear with three decimals, so -0.25
    // reads -0.250, and mark neither of the two items checked.
    const Case cases[] = {
        {"no kerning", std::nullopt, "Default Kerning", true, false},
        {"kerning off", 0.0, "Kerning None", false, true},
        {"some kerning", -0.25, "Kern: -0.250", false, false},
    };
    for (const Case& c : cases) {
        platform::TextAttributes attributes;
        // Tests whether the optional holds a value, not whether that value is non-zero, so the 0.0
        // row still sets the attribute.
        if (c.kern)
            attributes.set(platform::kKernAttributeName, *c.kern);
        platform::Menu menu;
        auto state = platform::make<platform::MenuItem>("gets filled in");
        // The update receives the outer menu alone and must find this item in it; the tag marks
        // it, as the title is a placeholder to be replaced.
        state->setTag(kKernStateItemTag);
        auto kerning = platform::make<platform::Menu>();
        // The order fixes the indexes read below: the default item is at 0 and the off item at 3.
        for (std::int64_t tag :
             {kKernDefaultItemTag, std::int64_t{6752}, std::int64_t{6751}, kKernOffItemTag}) {
            auto item = platform::make<platform::MenuItem>("k");
            item->setTag(tag);
            kerning->addItem(item);
        }
        state->setSubmenu(kerning);
        menu.addItem(state);
        updateKerningMenuItems(menu, attributes);
        EXPECT_EQ(state->title(), c.title) << c.name;
        EXPECT_EQ(kernStateWithDict(attributes), c.title) << c.name;
        // Comparing the state with a bool checks both directions, so a mark that should be absent
        // fails too.
        EXPECT_EQ(kerning->itemAtIndex(0)->state() == ControlState::on, c.defaultMarked) << c.name;
        EXPECT_EQ(kerning->itemAtIndex(3)->state() == ControlState::on, c.noneMarked) << c.name;
    }
}

TEST(FontPopups, TheStyleSummaryAndTraitItemsFollowTheFontAndItsFamily) {
    // The order of the titles matters, because the trait items are looked up afterwards by the
    // fixed indexes kBoldMenuIndex, kItalicMenuIndex and kUnderlineMenuIndex.
    const auto fill = [](platform::PopUpButton& popup) {
        for (const char* title : {"Regular", "", "Bold", "Italic", "Underline"})
            popup.addItemWithTitle(title);
    };
    platform::PopUpButton popup;
    fill(popup);
    platform::TextAttributes attributes =
        withFont(platform::FontManager::fontWithFamily("DejaVu Sans", platform::kBoldFontMask, 9, 12));
    // Without this font on the machine the checks below would mean nothing, so the test stops
    // here.
    ASSERT_TRUE(attributes.font());
    attributes.set(platform::kUnderlineStyleAttributeName, 1);
    updateFontStylePopup(popup, attributes);
    // The traits that are on are joined into one summary title. Their items turn into the matching
    // Remove titles, so the same item switches a trait on or off.
    EXPECT_EQ(popup.titleOfSelectedItem(), "Bold Underline");
    EXPECT_EQ(popup.itemAtIndex(kBoldMenuIndex)->title(), "RemoveBold");
    EXPECT_TRUE(popup.itemAtIndex(kBoldMenuIndex)->isEnabled()) << "the family has a regular face";
    EXPECT_EQ(popup.itemAtIndex(kUnderlineMenuIndex)->title(), "RemoveUnderline");

    // A fresh popup is needed, since the update above has rewritten item titles in the first one.
    platform::PopUpButton plain;
    fill(plain);
    updateFontStylePopup(plain,
                         withFont(platform::FontManager::fontWithFamily("DejaVu Math TeX Gyre", 0, 5, 12)));
    EXPECT_EQ(plain.titleOfSelectedItem(), "Regular");
    EXPECT_FALSE(plain.itemAtIndex(kItalicMenuIndex)->isEnabled()) << "no italic face to turn to";
}

TEST(FontPopups, UnderlineMarksTheLineThePatternAndByWord) {
    struct Case {
        const char* name;
        std::int64_t style;
        std::size_t selected;
        std::vector<std::size_t> marked;
    };
    // The style packs three choices, each with its own items: the line at 0 to 3, the pattern from
    // 4, by word at 9. For 9 | 0x300 | 0x8000 the double line marks 3, pattern 3 marks 4 + 3 = 7,
    // and the word flag marks 9. The selected index follows the line item and falls back to 0 for
    // an unknown line.
    const Case cases[] = {
        {"off", 0, 0, {0, 4}},
        {"double, dash-dot, by word", 9 | 0x300 | 0x8000, 3, {3, 7, 9}},
        {"thick dotted", 2 | 0x100, 2, {2, 5}},
        {"an unknown line style marks no line item", 5, 0, {4}},
        {"a pattern past the last counts as solid", 1 | 0x700, 1, {1, 4}},
    };
    for (const Case& c : cases) {
        platform::PopUpButton popup;
        for (int i = 0; i < 10; ++i)
            popup.addItemWithTitle("item " + std::to_string(i));
        setUnderlinePopup(popup, c.style);
        EXPECT_EQ(popup.indexOfSelectedItem(), c.selected) << c.name;
        // Collecting every marked index, instead of testing the expected ones, also catches marks
        // left on by mistake.
        std::vector<std::size_t> marked;
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
            if (popup.itemAtIndex(i)->state() == ControlState::on)
                marked.push_back(i);
        EXPECT_EQ(marked, c.marked) << c.name;
    }
}

TEST(FontPopups, TheFamilyPopupShowsOneFamilyUntilItOpensOnTheSharedMenu) {
    const std::vector<std::string> families = platform::FontManager::availableFontFamilies();
    // With a single family the full list would look the same as the closed popup's one title, and
    // the checks could not tell them apart.
    ASSERT_GT(families.size(), 1u);
    // The family menu is shared state that outlives a popup, so it is dropped first to make the
    // later "not made yet" check independent of earlier tests.
    releaseFontFamilyMenu();
    platform::PopUpButton family;
    platform::PopUpButton size;
    platform::PopUpButton action;
    for (const char* title : {"Regular", "", "Bold", "Italic", "Underline"})
        action.addItemWithTitle(title);
    buildTextFontFamilyMenu(family, size, action,
                            withFont(platform::FontManager::fontWithFamily("DejaVu Sans", 0, 5, 20)));
    EXPECT_EQ(titlesOf(family), (std::vector<std::string>{"DejaVu Sans"}));
    EXPECT_EQ(size.titleOfSelectedItem(), "20");
    EXPECT_EQ(action.titleOfSelectedItem(), "Regular");
    EXPECT_FALSE(fontFamilyMenu()) << "the shared list is made only when a popup opens";

    // Opening it makes the shared menu at once and keeps the family shown.
    installFontFamilyMenuInPopup(family);
    ASSERT_TRUE(fontFamilyMenu());
    EXPECT_EQ(titlesOf(family), families);
    EXPECT_EQ(family.titleOfSelectedItem(), "DejaVu Sans");
    EXPECT_FALSE(family.selectedItem()->action()) << "choosing sends the popup's own action";

    // A second popup shares the same menu; one without a selection shows the default font's family.
    platform::PopUpButton other;
    installFontFamilyMenuInPopup(other);
    // Compares addresses, not contents: both popups must hold the very same menu object.
    EXPECT_EQ(&other.menu(), &family.menu());
    EXPECT_EQ(other.titleOfSelectedItem(), defaultFont()->familyName());

    // No font: the placeholder title, and a rebuild after a release makes a new menu.
    buildTextFontFamilyMenu(family, size, action, withFont(nullptr));
    EXPECT_EQ(titlesOf(family), (std::vector<std::string>{"- - - - - -"}));
    EXPECT_NE(&family.menu(), &other.menu()) << "the shared menu is not emptied for one popup";
    EXPECT_EQ(titlesOf(other), families);
    // Holding a reference keeps the old menu alive, so the new one cannot reuse its address and
    // the comparison below is meaningful.
    const Ref<platform::Menu> before = fontFamilyMenu();
    releaseFontFamilyMenu();
    installFontFamilyMenuInPopup(other);
    EXPECT_NE(fontFamilyMenu(), before);
    EXPECT_EQ(other.titleOfSelectedItem(), defaultFont()->familyName());
    // Leaves no shared menu behind for tests that run later.
    releaseFontFamilyMenu();
}

} // namespace font_popups_tests
