/*
 * Fills the font popups and brings their titles, marks and selection in line with a
 * TextAttributes. buildTextFontActionMenu lays out the action menu once; buildTextFontFamilyMenu
 * is the refresh that then passes the same attributes to the size, kerning and style updaters.
 * Kerning items are found by tag, at any depth, while style items are found by position, so the
 * layout has to match the index constants. The list of installed families is held in one shared
 * menu, which installFontFamilyMenuInPopup builds on demand and releaseFontFamilyMenu drops.
 */
#include "text/VLDFontPopups.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDProgramFonts.h"

#include "platform/Controls.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"

#include <array>
#include <cmath>
#include <cstdio>

using platform::ControlState;
using platform::Ref;

namespace {

// Must stay in ascending order: buildTextFontSizeMenu places an odd size before the first entry
// that is not smaller.
constexpr std::array<int, 15> kStandardPointSizes{9,  10, 11, 12, 13, 14,  18, 24,
                                                  36, 48, 64, 72, 96, 144, 288};

// Underline and strikethrough popups: the items of the line styles, of the patterns and of by-word.
constexpr std::size_t kLineOffItem = 0;
constexpr std::size_t kLineSingleItem = 1;
constexpr std::size_t kLineThickItem = 2;
constexpr std::size_t kLineDoubleItem = 3;
constexpr std::size_t kFirstPatternItem = 4;
// Patterns 0 to 4 take items 4 to 8, which puts the by-word item at 9. A new pattern has to move
// kByWordItem too.
constexpr std::size_t kLastPatternIndex = 4;
constexpr std::size_t kByWordItem = 9;
// Masks the line style in the low four bits and, once the value is shifted right by 8, the pattern
// as well.
constexpr std::int64_t kLineStyleBits = 0xF;
constexpr std::int64_t kSingleStyle = 1;
constexpr std::int64_t kThickStyle = 2;
constexpr std::int64_t kDoubleStyle = 9;
constexpr std::int64_t kByWordBit = 0x8000;

ControlState fontPopupsStateOf(bool on) {
    return on ? ControlState::on : ControlState::off;
}

// The face of font with (or without) trait, and whether it is another face than font.
bool otherFaceExists(const Ref<const platform::Font>& font, platform::FontTraitMask trait, bool has) {
    const Ref<const platform::Font> other =
        has ? platform::FontManager::convertFontToNotHaveTrait(font, trait)
            : platform::FontManager::convertFontToHaveTrait(font, trait);
    // A null result or a font equal to the one passed in both mean that the family offers no face
    // to switch to.
    return other && !other->isEqual(*font);
}

// The item works as a toggle: its title and the direction of the conversion tried both follow from
// whether the font has the trait now. Without a font the title is the plain word and the item is
// disabled.
void updateTraitItem(platform::MenuItem* item, const Ref<const platform::Font>& font,
                     platform::FontTraitMask trait, const char* word) {
    if (!item)
        return;
    const bool has = font && (font->traits() & trait) != 0;
    item->setTitle(has ? localizedAppString("Remove") + localizedAppString(word) : localizedAppString(word));
    item->setEnabled(font && otherFaceExists(font, trait, has));
}

} // namespace

const std::array<int, 15>& standardFontSizes() {
    return kStandardPointSizes;
}

void buildTextFontActionMenu(platform::PopUpButton& popup, std::function<void(platform::MenuItem&)> copyFont,
                             std::function<void(platform::MenuItem&)> pasteFont) {
    platform::Menu& menu = popup.menu();
    menu.removeAllItems();
    // updateTraitItem decides by hand which items are enabled, and automatic enabling would
    // compete with that.
    menu.setAutoenablesItems(false);
    const auto item = [](const char* title, std::int64_t tag) {
        Ref<platform::MenuItem> made = platform::make<platform::MenuItem>(localizedAppString(title));
        made->setTag(tag);
        return made;
    };
    // The order of the items down to Underline, separators included, fixes the positions 0, 2, 3
    // and 4 that updateFontStylePopup uses. Inserting an item here means changing the index
    // constants.
    menu.addItem(item("Regular", kStyleSummaryItemTag));
    menu.addItem(platform::MenuItem::separatorItem());
    menu.addItem(item("Bold", kStyleBoldItemTag));
    menu.addItem(item("Italic", kStyleItalicItemTag));
    menu.addItem(item("Underline", kStyleUnderlineItemTag));
    menu.addItem(platform::MenuItem::separatorItem());
    menu.addItem(item("Bigger", kStyleBiggerItemTag));
    menu.addItem(item("Smaller", kStyleSmallerItemTag));
    menu.addItem(platform::MenuItem::separatorItem());
    Ref<platform::MenuItem> kerning = item("Default Kerning", kKernStateItemTag);
    Ref<platform::Menu> kernMenu = platform::make<platform::Menu>();
    kernMenu->setAutoenablesItems(false);
    kernMenu->addItem(item("Default", kKernDefaultItemTag));
    kernMenu->addItem(item("Tighten", kKernTightenItemTag));
    kernMenu->addItem(item("Loosen", kKernLoosenItemTag));
    kernMenu->addItem(item("None", kKernOffItemTag));
    kerning->setSubmenu(kernMenu);
    menu.addItem(kerning);
    menu.addItem(platform::MenuItem::separatorItem());
    // Tag 0 matches none of the tagged items, so updateKerningMenuItems passes over Copy Font and
    // Paste Font.
    Ref<platform::MenuItem> copy = item("Copy Font", 0);
    copy->setAction(std::move(copyFont));
    menu.addItem(copy);
    Ref<platform::MenuItem> paste = item("Paste Font", 0);
    paste->setAction(std::move(pasteFont));
    menu.addItem(paste);
    popup.selectItemAtIndex(0);
}

void buildTextFontSizeMenu(platform::PopUpButton& popup, const platform::TextAttributes& attributes) {
    popup.removeAllItems();
    const Ref<const platform::Font> font = attributes.font();
    // The fraction is cut off, not rounded: 12.7 points is listed and selected as 12.
    const long current = font ? static_cast<long>(std::trunc(font->pointSize())) : 0;
    bool placed = false;
    std::size_t selected = 0;
    for (const int size : kStandardPointSizes) {
        // Runs once, at the first standard size not below the current one. For 15 that is 18: "15"
        // is added as the seventh item and index 6 is selected. For 12 nothing extra is added, and
        // index 3 is the place "12" takes just after this block.
        if (!placed && size >= current) {
            placed = true;
            if (size != current)
                popup.addItemWithTitle(std::to_string(current));
            selected = popup.numberOfItems() - (size != current ? 1 : 0);
        }
        popup.addItemWithTitle(std::to_string(size));
    }
    // Larger than every standard size, such as 300, so it goes last.
    if (!placed) {
        popup.addItemWithTitle(std::to_string(current));
        selected = popup.numberOfItems() - 1;
    }
    popup.selectItemAtIndex(selected);
}

std::string kernStateWithDict(const platform::TextAttributes& attributes) {
    const platform::AttributeValue* kern = attributes.find(platform::kKernAttributeName);
    if (!kern)
        return localizedAppString("Default Kerning");
    // A stored kerning of zero is a choice of its own, distinct from having no kerning attribute,
    // which is the default.
    if (kern->number() == 0)
        return localizedAppString("Kerning None");
    char title[64];
    std::snprintf(title, sizeof title, "%s: %0.3f", localizedAppString("Kern").c_str(), kern->number());
    return title;
}

void updateKerningMenuItems(platform::Menu& menu, const platform::TextAttributes& attributes) {
    const platform::AttributeValue* kern = attributes.find(platform::kKernAttributeName);
    for (const Ref<platform::MenuItem>& item : menu.items()) {
        if (item->tag() == kKernStateItemTag)
            item->setTitle(kernStateWithDict(attributes));
        else if (item->tag() == kKernDefaultItemTag)
            item->setState(fontPopupsStateOf(!kern));
        else if (item->tag() == kKernOffItemTag)
            item->setState(fontPopupsStateOf(kern && kern->number() == 0));
        // The Default and None items sit in the submenu of the kerning item, so the walk has to go
        // down into it. With a kerning other than zero both end up unmarked, and the value shows
        // only in the parent's title.
        if (item->submenu())
            updateKerningMenuItems(*item->submenu(), attributes);
    }
}

void updateFontStylePopup(platform::PopUpButton& popup, const platform::TextAttributes& attributes) {
    const Ref<const platform::Font> font = attributes.font();
    const bool bold = font && (font->traits() & platform::kBoldFontMask);
    const bool italic = font && (font->traits() & platform::kItalicFontMask);
    const platform::AttributeValue* underline = attributes.find(platform::kUnderlineStyleAttributeName);
    // An underline attribute holding 0 counts as no underline.
    const bool underlined = underline && underline->integer() != 0;
    std::string summary;
    // Only the full combination has a string of its own. Other mixes are joined from single words
    // with spaces, so bold and italic give "Bold Italic".
    if (bold && italic && underlined) {
        summary = localizedAppString("BoldItalic-Underline");
    } else {
        for (const auto& [on, word] :
             {std::pair{bold, "Bold"}, std::pair{italic, "Italic"}, std::pair{underlined, "Underline"}})
            if (on)
                summary += (summary.empty() ? "" : " ") + localizedAppString(word);
        if (summary.empty())
            summary = localizedAppString("Regular");
    }
    // The summary is the selected item, so its title is what the closed popup shows.
    if (platform::MenuItem* item = popup.itemAtIndex(kStyleSummaryMenuIndex)) {
        item->setTitle(summary);
        item->setEnabled(true);
    }
    updateTraitItem(popup.itemAtIndex(kBoldMenuIndex), font, platform::kBoldFontMask, "Bold");
    updateTraitItem(popup.itemAtIndex(kItalicMenuIndex), font, platform::kItalicFontMask, "Italic");
    if (platform::MenuItem* item = popup.itemAtIndex(kUnderlineMenuIndex)) {
        item->setTitle(underlined ? localizedAppString("Remove") + localizedAppString("Underline")
                                  : localizedAppString("Underline"));
        item->setEnabled(true);
    }
    popup.selectItemAtIndex(kStyleSummaryMenuIndex);
}

// Splits style into three independent parts, each with its own mark. For 0x8109 the low bits give
// 9, the double line (item 3), bits 8 to 11 give pattern 1 (item 5), and 0x8000 marks by-word
// (item 9).
void setUnderlinePopup(platform::PopUpButton& popup, std::int64_t style) {
    const std::int64_t line = style & kLineStyleBits;
    std::size_t lineItem = kLineOffItem;
    // Stays false for a line style without an item, such as 3: the off item is then selected but
    // gets no mark.
    bool lineMarked = line == 0;
    if (line == kSingleStyle || line == kThickStyle || line == kDoubleStyle) {
        lineItem = line == kSingleStyle  ? kLineSingleItem
                   : line == kThickStyle ? kLineThickItem
                                         : kLineDoubleItem;
        lineMarked = true;
    }
    popup.selectItemAtIndex(lineItem);
    // Several items can be marked at once, so marks from the previous style are all cleared before
    // new ones are set.
    for (const Ref<platform::MenuItem>& item : popup.menu().items())
        item->setState(ControlState::off);
    if (lineMarked)
        if (platform::MenuItem* item = popup.itemAtIndex(lineItem))
            item->setState(ControlState::on);
    std::size_t pattern = static_cast<std::size_t>((style >> 8) & kLineStyleBits);
    // A pattern beyond the last item falls back to the first, which keeps the index from reaching
    // the by-word item. The pattern is marked even when the line is off.
    if (pattern > kLastPatternIndex)
        pattern = 0;
    if (platform::MenuItem* item = popup.itemAtIndex(kFirstPatternItem + pattern))
        item->setState(ControlState::on);
    if (style & kByWordBit)
        if (platform::MenuItem* item = popup.itemAtIndex(kByWordItem))
            item->setState(ControlState::on);
}

namespace {

// Made on first use, let go when the installed fonts change.
Ref<platform::Menu>& sharedFamilyMenu() {
    // Handed out by reference so that building and releasing replace the one shared menu in place.
    static Ref<platform::Menu> menu;
    return menu;
}

// The popup's title when the text has no font.
constexpr const char* kNoFamilyTitle = "- - - - - -";

} // namespace

platform::Ref<platform::Menu> fontFamilyMenu() {
    return sharedFamilyMenu();
}

void buildFontFamilyMenu() {
    Ref<platform::Menu> menu = platform::make<platform::Menu>();
    for (std::string& family : platform::FontManager::availableFontFamilies())
        menu->addItem(platform::make<platform::MenuItem>(std::move(family)));
    // The new menu is stored only once it is complete, replacing any earlier one.
    sharedFamilyMenu() = std::move(menu);
}

void releaseFontFamilyMenu() {
    sharedFamilyMenu() = nullptr;
}

void installFontFamilyMenuInPopup(platform::PopUpButton& popup) {
    if (!sharedFamilyMenu())
        buildFontFamilyMenu();
    // Read before setMenu, because the new menu replaces the items this title comes from.
    std::string family = popup.titleOfSelectedItem();
    if (family.empty()) {
        const Ref<const platform::Font> font = defaultFont();
        family = font ? font->familyName() : std::string();
    }
    popup.setMenu(sharedFamilyMenu());
    const std::vector<Ref<platform::MenuItem>>& items = popup.menu().items();
    // Takes the first item whose title is exactly the family name; when none matches, no selection
    // is made here.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->title() == family) {
            popup.selectItemAtIndex(i);
            break;
        }
}

void buildTextFontFamilyMenu(platform::PopUpButton& family, platform::PopUpButton& size,
                             platform::PopUpButton& action, const platform::TextAttributes& attributes) {
    const Ref<const platform::Font> font = attributes.font();
    // A menu of its own: the shared list goes in only when the popup opens.
    family.setMenu(platform::make<platform::Menu>());
    family.addItemWithTitle(font ? font->familyName() : std::string(kNoFamilyTitle));
    family.selectItemAtIndex(0);
    buildTextFontSizeMenu(size, attributes);
    // Both action updates expect the menu that buildTextFontActionMenu filled; they change its
    // existing items and add none.
    updateKerningMenuItems(action.menu(), attributes);
    updateFontStylePopup(action, attributes);
}
