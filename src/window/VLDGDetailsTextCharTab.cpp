/*
 * Matches three character popups and a family popup to one character of a text, and turns a choice
 * in them into an edit of that text. Loading runs from the character's font to the family list,
 * then to the pickers, which are rebuilt for a new family and otherwise just moved to another
 * item. lastFamily, lastCharSelected and lastIndexes carry that cache between loads, and
 * generation tells readers that items were replaced. After an edit the text stops counting as
 * inspected before the drawer syncs.
 */
#include "window/VLDGDetailsTextCharTab.h"

#include "document/VLDDocument.h"
#include "model/GraphicView.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDFontPopups.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextStyle.h"
#include "text/VLDUnichar.h"
#include "window/VLDGDetailsDrawer.h"

#include "foundation/VLDLocalization.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/MutableAttributedString.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cstdio>

using platform::Range;
using platform::Ref;

namespace {

// Leaves exactly one item, a count that buildAllCharactersPopupWithChar takes as not yet built.
void fillWithPlaceholder(platform::PopUpButton& popup) {
    popup.removeAllItems();
    popup.addItemWithTitle(std::string(kFontPlaceholderTitle));
    popup.selectItemAtIndex(0);
}

// The source arrays are handed out by reference, so the pickers get items of their own:
// findCharacterInPickers then changes their state without touching the source.
Ref<platform::MenuItem> copyOfItem(const platform::MenuItem& item) {
    Ref<platform::MenuItem> copy = platform::make<platform::MenuItem>(item.title());
    copy->setAttributedTitle(item.attributedTitle());
    copy->setTag(item.tag());
    copy->setEnabled(true);
    copy->setState(platform::ControlState::off);
    return copy;
}

// Null without a document; the callers then change the text without registering an undo.
platform::UndoManager* undoManagerOf(const VLDGDetailsDrawer& drawer) {
    VLDDocument* document = drawer.document();
    return document ? document->undoManager() : nullptr;
}

void invalidate(VLDTextArea& text) {
    if (GraphicView* view = text.graphicView())
        view->invalidateGraphic(text);
}

} // namespace

// The index must lie inside the string. The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600. A high surrogate without its low half, or an index on the low half, gives that single
// unit back.
char32_t VLDGDetailsTextCharTab::characterAt(const std::u16string& string, std::size_t index) {
    const char16_t unit = string[index];
    if (unit >= 0xD800 && unit < 0xDC00 && index + 1 < string.size()) {
        const char16_t low = string[index + 1];
        if (low >= 0xDC00 && low < 0xE000)
            return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
    }
    return unit;
}

VLDGDetailsTextCharTab::VLDGDetailsTextCharTab(VLDGDetailsDrawer& owner) : drawer(owner) {
    disableForEmptyText();
}

// lastCharSelected and lastIndexes can stay as they are, because clearing lastFamily forces a
// rebuild that sets them again.
void VLDGDetailsTextCharTab::disableForEmptyText() {
    enabled = false;
    for (const Ref<platform::PopUpButton>& popup : pickers)
        fillWithPlaceholder(*popup);
    fillWithPlaceholder(*familyPopup);
    // What the pickers held is gone: the next text builds them again.
    lastFamily.clear();
    ++generation;
}

// An index at or past the end, such as a caret after the last character, is treated like an empty
// text.
void VLDGDetailsTextCharTab::loadWithCharacter(VLDTextArea& text, std::size_t index) {
    const Ref<const platform::AttributedString> contents = text.vldContents();
    if (!contents || index >= contents->length()) {
        disableForEmptyText();
        return;
    }
    enabled = true;
    Ref<const platform::Font> font = contents->attributesAtIndex(index).font();
    // A character without a font attribute is shown with the font new text would get, and failing
    // that with the platform's default.
    if (!font)
        font = VLDTextStyle::textStyleForNew().fontForNew();
    if (!font)
        font = platform::Font::defaultFont();
    loadTextCharFontFamilyPopupWithFont(*font, text);
    buildAllCharactersPopupWithChar(characterAt(contents->string(), index), font.get());
}

void VLDGDetailsTextCharTab::loadTextCharFontFamilyPopupWithFont(const platform::Font& font,
                                                                 VLDTextArea& text) {
    // Favourites A, B and used families B, C join as A, B, B, C; the pass below keeps the first of
    // each, giving A, B, C, before the used ones are put in front.
    std::vector<std::string> families = VLDTextStyle::textStyleForNew().favoritesWithFont(font);
    const Ref<const platform::AttributedString> contents = text.vldContents();
    const std::vector<std::string> used =
        contents ? fontFamiliesInRange(*contents, platform::makeRange(0, contents->length()), {})
                 : std::vector<std::string>();
    families.insert(families.end(), used.begin(), used.end());
    std::vector<std::string> distinct;
    for (std::string& family : families)
        if (std::find(distinct.begin(), distinct.end(), family) == distinct.end())
            distinct.push_back(std::move(family));
    familyPopup->removeAllItems();
    for (std::string& family : familiesWithLeadingFirst(std::move(distinct), used))
        familyPopup->addItemWithTitle(std::move(family));
    for (std::size_t i = 0; i < familyPopup->numberOfItems(); ++i)
        if (familyPopup->itemAtIndex(i)->title() == font.familyName())
            familyPopup->selectItemAtIndex(i);
    // With automatic enabling on, the menu would decide the items' state itself and override the
    // explicit enabling that follows.
    familyPopup->menu().setAutoenablesItems(false);
    enableFamilyMenuItemsForPopup(*familyPopup);
}

void VLDGDetailsTextCharTab::enableFamilyMenuItemsForPopup(platform::PopUpButton& popup) {
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        popup.itemAtIndex(i)->setEnabled(true);
}

// A picker without the code keeps its earlier index, so a character found just among the extended
// ones moves that picker and leaves the other two where they stood.
void VLDGDetailsTextCharTab::findCharacterInPickers(char32_t code) {
    for (std::size_t which = 0; which < kPickerCount; ++which) {
        platform::PopUpButton& popup = *pickers[which];
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i) {
            platform::MenuItem* item = popup.itemAtIndex(i);
            item->setEnabled(true);
            item->setState(platform::ControlState::off);
            if (item->tag() == static_cast<std::int64_t>(code))
                lastIndexes[which] = i;
        }
    }
    // Recorded even when no picker holds the code, which spares a repeated load of that character
    // another search.
    lastCharSelected = code;
}

// A null font counts as an empty family, which never passes the reuse test, so its pickers are
// rebuilt on every call.
void VLDGDetailsTextCharTab::buildAllCharactersPopupWithChar(char32_t code, const platform::Font* font) {
    const std::string family = font ? font->familyName() : std::string();
    if (family == lastFamily && !lastFamily.empty() && pickers[kBasePicker]->numberOfItems() > 1) {
        if (code != lastCharSelected)
            findCharacterInPickers(code);
        selectStoredIndexes();
        return;
    }
    // The order must follow the Picker values, since the same index addresses sets, pickers and
    // lastIndexes.
    const std::vector<Ref<platform::MenuItem>>* sets[kPickerCount] = {
        &VLDUnichar::alphanumericCodesMenuItemArrayWithFontFamily(family),
        &VLDUnichar::extendedCodesMenuItemArrayWithFontFamily(family),
        &VLDUnichar::controlCodesMenuItemArrayWithFontFamily(family)};
    for (std::size_t which = 0; which < kPickerCount; ++which) {
        platform::PopUpButton& popup = *pickers[which];
        popup.removeAllItems();
        popup.menu().setAutoenablesItems(false);
        for (const Ref<platform::MenuItem>& item : *sets[which])
            popup.menu().addItem(copyOfItem(*item));
        // The old index belongs to the previous family's items; position 0 stands unless the
        // search below finds the code.
        lastIndexes[which] = 0;
    }
    findCharacterInPickers(code);
    lastFamily = family;
    ++generation;
    selectStoredIndexes();
}

// A picker left without items has no position 0 to select, hence the bound check.
void VLDGDetailsTextCharTab::selectStoredIndexes() {
    for (std::size_t which = 0; which < kPickerCount; ++which)
        if (lastIndexes[which] < pickers[which]->numberOfItems())
            pickers[which]->selectItemAtIndex(lastIndexes[which]);
}

void VLDGDetailsTextCharTab::textCharPopupAction(Picker which, std::size_t index) {
    const platform::MenuItem* item = pickers[which]->itemAtIndex(index);
    VLDTextArea* text = drawer.focusText();
    if (!item || !text || item->tag() == VLDUnichar::kNoneItemTag)
        return;
    const auto code = static_cast<char32_t>(item->tag());
    Range range;
    const std::optional<platform::TextAttributes> attributes = text->inspectingCharRange(&range);
    if (!attributes)
        return;
    // A caret has no character to replace, so the chosen one is inserted there instead.
    if (range.length > 0) {
        text->changeCharacterWithIndex(range.location, code, &*attributes);
    } else {
        // The insertion takes the code as hexadecimal text: 0x1F600 becomes 1F600. A 32-bit value
        // needs at most eight digits and the terminator, which 16 bytes hold.
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(code));
        text->insertCharacterWithIndex(range.location, std::string_view(hex), *attributes);
    }
    text->setRangeInspected(false);
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsTextCharTab::textCharFontFamilyPopupAction(const std::string& family) {
    VLDTextArea* text = drawer.focusText();
    const Ref<const platform::AttributedString> kept = text ? text->vldContents() : nullptr;
    if (!kept || family == kFontPlaceholderTitle || family == kFontBlankTitle)
        return;
    Range range;
    if (!text->inspectingCharRange(&range) || range.length == 0 || platform::maxRange(range) > kept->length())
        return;
    // Taken before the contents are replaced and restored afterwards, so that the selection
    // outlasts the swap.
    const Range selection = text->recordEditingSelectRange();
    invalidate(*text);
    // Editing a copy keeps the old contents unchanged for the comparison below and for the undo
    // step.
    const Ref<platform::MutableAttributedString> edited = kept->mutableCopy();
    // A pair of surrogates is one character: its font changes whole.
    const std::size_t length = characterAt(kept->string(), range.location) > 0xFFFF ? 2 : 1;
    applyFontFamilyInRange(family, range.location, length, edited.get());
    // Choosing the family the character already has must not leave an undo step that changes
    // nothing.
    if (edited->isEqualToAttributedString(*kept))
        return;
    text->setVLDContentsWithMutableAttributedString(*edited);
    text->restoreEditingSelectRange(selection);
    text->didChange();
    if (platform::UndoManager* undo = undoManagerOf(drawer)) {
        const Ref<VLDTextArea> target = Ref<VLDTextArea>::retaining(text);
        // The closure holds references to the text and its old contents, so both live as long as
        // the step does.
        undo->registerUndo(&drawer, [this, target, kept] { callSwapText(*target, kept); });
        undo->setActionName(localizedAppString("Change Character Font"));
    }
    text->setRangeInspected(false);
    drawer.syncGDetailsDrawer();
}

// Registers its own reverse before swapping: undoing from B to A records B, and redoing puts B
// back and records A.
void VLDGDetailsTextCharTab::callSwapText(VLDTextArea& text,
                                          const Ref<const platform::AttributedString>& contents) {
    const Ref<const platform::AttributedString> current = text.vldContents();
    const Range selection = text.recordEditingSelectRange();
    if (platform::UndoManager* undo = undoManagerOf(drawer)) {
        const Ref<VLDTextArea> target = Ref<VLDTextArea>::retaining(&text);
        undo->registerUndo(&drawer, [this, target, current] { callSwapText(*target, current); });
    }
    invalidate(text);
    text.setVLDContentsWithMutableAttributedString(*contents->mutableCopy());
    text.restoreEditingSelectRange(selection);
    text.didChange();
    text.setRangeInspected(false);
    drawer.syncGDetailsDrawer();
}
